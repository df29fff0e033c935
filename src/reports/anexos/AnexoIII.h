// Annex III, the collection targets' trial balance ("ANEXO TC-03", "BALANCETE DE METAS DE
// ARRECADAÇÃO"): each forecast line with its target and collection for the bimester and the
// year, and a summary of bimesters 1 to the chosen one with the accumulated difference.
// calculaAnexoIII is the computed table.
#pragma once

#include "reports/engine/Moldura.h"
#include "reports/engine/Parametros.h"
#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include "core/Decimal.h"
#include "core/db/Database.h"

#include <QString>

#include <optional>
#include <vector>

namespace tcepe::reports {

struct ParametrosAnexoIII {
    Periodo periodo; // a bimester (periodoDoBimestre): its bounds and number
};

struct LinhaAnexoIII {
    QString codre;
    QString nomre;
    bool semValores = false; // a first-level line ("X000.00.00.00"): printed without amounts
    Decimal previsto;        // PREREC.TOTAL
    Decimal metaAno;         // the twelve monthly targets
    Decimal metaBim;         // the two targets of the chosen bimester
    // The collection of the code at level 1 or 2 of RECEITA_NIVEL; none when the code is at neither.
    std::optional<Decimal> arrecBim, arrecAno;
    Decimal difBim() const { return arrecBim.value_or(Decimal{}) - metaBim; }
    Decimal difAno() const { return arrecAno.value_or(Decimal{}) - metaAno; }
};

struct ResumoAnexoIII {
    int bimestre = 0;
    Decimal meta;       // every forecast line's targets of the bimester
    Decimal arrecadado; // budget receipts within the bimester's bounds
    Decimal acumulada;  // the differences of bimesters 1 to this one
    Decimal diferenca() const { return arrecadado - meta; }
};

struct AnexoIII {
    int bimestre = 0;
    std::vector<LinhaAnexoIII> linhas;
    // The sums of the lines printed with amounts.
    Decimal previsto, metaBim, arrecBim, difBim, metaAno, arrecAno, difAno;
    std::vector<ResumoAnexoIII> resumo; // bimesters 1 .. bimestre
    Decimal resumoMeta, resumoArrecadado, resumoDiferenca;
};

// Reads everything in `tx` (open it as a read-only snapshot): four statements.
AnexoIII calculaAnexoIII(db::Transaction &tx, const ParametrosAnexoIII &p);

inline const QString kJanelaAnexoIII = QStringLiteral("TFrmAnexo_III");

Moldura molduraAnexoIII(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao);
// Two sheets: the forecast lines with their totals, and the summary by bimester with the signatures.
std::vector<Tabela> tabelasAnexoIII(const AnexoIII &anexo, const Moldura &moldura, const DadosCliente &cliente);
// A4 landscape, two lines per forecast line, "Total", the summary "Resumo", signatures.
Report relatorioAnexoIII(const AnexoIII &anexo, const Moldura &moldura, const DadosCliente &cliente);

} // namespace tcepe::reports
