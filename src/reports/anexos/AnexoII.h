// Annex II, the revenue budget trial balance ("ANEXO TC-02", "BALANCETE ORÇAMENTÁRIO DAS
// RECEITAS"): the revenue classification tree (the union of its seven levels) with the updated
// forecast, the collection of the period and up to its end, and what remains to collect,
// optionally for one link group and code. calculaAnexoII is the computed table.
#pragma once

#include "AnexosReceita.h"

#include "reports/engine/Moldura.h"
#include "reports/engine/Parametros.h"
#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include <QString>

#include <vector>

namespace tcepe::reports {

struct ParametrosAnexoII {
    Periodo periodo;
    FiltroVinculoReceita vinculo; // blank: every item
};

struct LinhaAnexoII {
    LinhaNivelReceita nivel;
    Decimal arrecadar() const { return nivel.previsto - nivel.atual; } // "Por Arrecadar"
};

struct AnexoII {
    std::vector<LinhaAnexoII> linhas;
    // Over the items with a level-7 code (the same filter).
    Decimal previsto, mes, atual;
    Decimal arrecadar() const { return previsto - atual; }
};

// Reads everything in `tx` (open it as a read-only snapshot): one statement.
AnexoII calculaAnexoII(db::Transaction &tx, const ParametrosAnexoII &p);

inline const QString kJanelaAnexoII = QStringLiteral("TFrmAnexo_II");

Moldura molduraAnexoII(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao);
// Code, title, forecast, month, to date, to collect; the "TOTAIS" line; the frame's lines above.
Tabela tabelaAnexoII(const AnexoII &anexo, const Moldura &moldura);
// A4 landscape, the court's heading, no signature block.
Report relatorioAnexoII(const AnexoII &anexo, const Moldura &moldura);

} // namespace tcepe::reports
