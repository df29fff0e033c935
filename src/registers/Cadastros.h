// What the three register windows share without widgets: the queries of each register (its
// list, its record, the column a name search reads), the searches by code and by name with
// bound values, and the kinds of agent and of officer with their codes.
#pragma once

#include "core/Funcoes.h"
#include "core/db/Database.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace tcepe::registers {

// The queries of one register. `lista` and `registro` are program constants; `registro` takes
// the key as its one parameter.
struct SqlCadastro {
    QString tabela;
    QString lista;                // every row, without ordering (the window's first list)
    QString registro;             // the row whose CODIGO is the parameter
    QStringList somenteLeitura;   // shown in the record, never written (joined columns)
    QString colunaCodigo;         // the list's code column, as the list names it
    QString colunaNome;           // what a search by name reads (qualified when the list joins)
};

SqlCadastro sqlAgentes();
SqlCadastro sqlTecnicos();
enum class Periodo { Gestor, Ordenador };
SqlCadastro sqlPeriodos(Periodo periodo);

struct Consulta {
    QString sql;
    db::Params params;
    QString ordenadaPor;
};

// The whole list ordered by its code (navigation "first" and "last").
Consulta listaOrdenada(const SqlCadastro &cadastro);

// A code typed for a search or a look-up: digits only, at most an INTEGER. Anything else throws
// ErroConversao with a message that says so.
qint64 codigoDigitado(const QString &texto, const QString &onde);

// The list searched: by code ("&Código", the whole number) or by name ("&Descrição": the name
// contains the text, through `FiltroTexto`), ordered by code. An empty text lists everything.
enum class BuscaCadastro { Codigo, Descricao };
Consulta pesquisaCadastro(const SqlCadastro &cadastro, BuscaCadastro busca, const QString &texto);

// Codes and texts of a drop-down: (text shown, code stored).
using Opcoes = std::vector<std::pair<QString, QString>>;
// "PREFEITO" "1" ... "OUTROS" "6".
const Opcoes &tiposAgente();
// "Contador" "1", "Técnico de Contabilidade" "2".
const Opcoes &tiposTecnico();

// The register's messages.
inline const QString kTituloCadastro = QStringLiteral("TCE-PE");
inline const QString kCpfInvalido = QStringLiteral("CPF do Agente Político Inválido!");
inline const QString kErroAbrirRegistro = QStringLiteral("Erro ao Abrir o Registro!");

} // namespace tcepe::registers
