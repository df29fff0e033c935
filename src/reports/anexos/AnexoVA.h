// The carried-over commitment lists (restos a pagar): Annex V-A (commitments of the year still
// payable at the month's end, by function, entity and kind of resource), V-B (the same for the own
// pension regime, a flat list) and VI (earlier years' commitments paid or cancelled in the year).
// calculaRestos is the computed list, a pure function of one snapshot; the renderers lay it out.
#pragma once

#include "reports/engine/Moldura.h"
#include "reports/engine/Parametros.h"
#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include "core/Decimal.h"
#include "core/db/Database.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace tcepe::reports {

enum class AnexoRestos { VA, VB, VI };

// One commitment of the list.
struct EmpenhoRestos {
    int ordem = 3;       // 1 health ("10"), 2 education ("12"), 3 the others
    int ordemFundo = 2;  // 1 for an entity of TIPO 4
    QString funcao;      // two digits
    QString nomeFuncao;  // "10 - Saúde"
    QString entidade;    // TABEMPRESA.NOME
    int ordemRecurso = 4;
    QString tipoRecurso; // the resource heading
    QString nomeFonte;   // the court's funding-source name
    qint64 pkemp = 0;
    std::optional<qint64> nempg;
    std::optional<QDate> emissao;
    std::optional<QDate> liquidacao; // the earliest liquidation of the commitment
    QString funcional;
    QString credor;
    // V-A, V-B: processed, non-processed (and the payable VADEM, not printed);
    // VI: paid processed, paid non-processed, cancelled processed, cancelled non-processed.
    std::vector<Decimal> valores;
};

struct RestosAPagar {
    AnexoRestos anexo = AnexoRestos::VA;
    QDate dataFim; // the month's last day
    std::vector<EmpenhoRestos> linhas; // in the printed order
    std::vector<Decimal> total;         // one per printed amount column
    // Subtotals of the printed amount columns: per function, and per function, entity and
    // resource heading (V-A and VI).
    std::map<QString, std::vector<Decimal>> porFuncao;
    std::map<std::tuple<QString, QString, QString>, std::vector<Decimal>> porRecurso;
};

// Rules of a row, by themselves (tested as tables of cases).
// The court's funding-source name of a VINCODIGO_TCE (null reads as "99"); unknown codes: "".
QString nomeFonteTce(const std::optional<QString> &codigo);
// ORDER_RECUR and TIPO_RECUR: `ordem` 1..3, the item's TIPO, the link's TIPO, the entity's name.
std::pair<int, QString> tipoDeRecurso(int ordem, const QString &tipoItem, const std::optional<QString> &tipoVinculo,
                                      const QString &entidade);

// Reads everything in `tx` (open it as a read-only snapshot). `dataFim`: the month's last day.
RestosAPagar calculaRestos(db::Transaction &tx, AnexoRestos anexo, const QDate &dataFim);

// The annex's window name (its legacy layout file), label, title lines and report name.
QString janelaRestos(AnexoRestos a);
QString nomeRelatorioRestos(AnexoRestos a);
Moldura molduraRestos(AnexoRestos a, const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao);

// The closing block: the city and the long date at the left, then PREN/PRE left and CONN/CON right.
struct FechoRestos {
    QString cidade; // CADCLI.CID
    QDate data;     // today
    DadosCliente cliente;
};

// Group and subtotal lines around the commitments, the grand total, the frame's lines.
Tabela tabelaRestos(const RestosAPagar &r, const Moldura &moldura, const FechoRestos &fecho);
// V-A and VI: A4 landscape, one page per function; V-B: A4 portrait, one list.
Report relatorioRestos(const RestosAPagar &r, const Moldura &moldura, const FechoRestos &fecho);

} // namespace tcepe::reports
