// The sending-reference corrections of the budget registers (`TfrmAcerto`): six groups, each a
// host table whose DT_INSERIR moves to the first day of a chosen month for the item of a code.
// The code is a bound value; the UPDATE is its own existence test, so what is found is exactly
// what changes. A link (VINCODIGO) is keyed by its group and code.
#pragma once

#include "core/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

namespace tcepe::utilities {

enum class GrupoAcerto { Acao, Unidade, Programa, Dotacao, Vinculo, Receita };
inline constexpr std::array<GrupoAcerto, 6> kGruposAcerto{GrupoAcerto::Acao,    GrupoAcerto::Unidade,
                                                          GrupoAcerto::Programa, GrupoAcerto::Dotacao,
                                                          GrupoAcerto::Vinculo,  GrupoAcerto::Receita};

// The look-up of a group (`TfrmCosulta`): its caption, the base query, the search condition's
// prefix (the bound pattern follows it) and the column copied into the code field.
struct ConsultaAcerto {
    QString titulo;
    QString filtro;
    QString campo;
    QString coluna;
};

struct DefinicaoAcerto {
    QString nome;          // control names: "Acao", "Unidade" ...
    QString titulo;        // the group's caption
    QString rotulo;        // "Informe a Ação:"
    QString semCodigo;     // "Digite uma Ação Antes de Executar ..."
    QString naoEncontrado; // the not-found text
    QString tabela;        // program constants
    QString chave;
    bool numerico = false; // FICHA: an integer code
    ConsultaAcerto consulta;
};
const DefinicaoAcerto &definicaoAcerto(GrupoAcerto grupo);

// The link group column of the link look-up (a code may exist in several groups).
inline const QString kColunaGrupoVinculo = QStringLiteral("GRUPO");

struct PedidoAcerto {
    GrupoAcerto grupo = GrupoAcerto::Acao;
    QString codigo;   // as typed; blanks around it are not part of the code
    QDate data;       // the first day of the chosen reference
    QString vingrupo; // links only: the group; empty when the code alone decides
};

enum class ResultadoAcerto {
    Alterado,      // the item's DT_INSERIR now holds the date (committed)
    NaoEncontrado, // no item with that code: nothing changed
    VariosGrupos,  // a link code present in several groups and no group given: nothing changed
};

// Runs one correction in its own transaction. `grupos` receives the groups of an ambiguous link
// code. Throws ErroConversao for a code that is not a number where one is needed, and
// DatabaseError (nothing changed).
ResultadoAcerto executaAcerto(db::Connection &conexao, const PedidoAcerto &pedido, QStringList *grupos = nullptr);

// The query of a look-up search: the base with, for a non-empty text, the condition and its
// bound pattern (contains, upper-cased, LIKE's own characters escaped).
struct ConsultaMontada {
    QString sql;
    db::Params params;
};
ConsultaMontada montaConsulta(const QString &filtro, const db::Params &paramsFiltro, const QString &campo,
                              const QString &texto);

} // namespace tcepe::utilities
