// Annex VIII, forecast against collection ("ANEXO TC-08", "COMPARATIVO DA RECEITA ORÇADA COM A
// ARRECADADA"): the union of the seven revenue levels with the differences split into "PARA (+)"
// (collected beyond the forecast) and "PARA (-)" (short of it), and the totals with theirs.
// calculaAnexoVIII is the computed table.
#pragma once

#include "AnexosReceita.h"

#include "reports/engine/Moldura.h"
#include "reports/engine/Parametros.h"
#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include <QString>

#include <optional>
#include <vector>

namespace tcepe::reports {

struct ParametrosAnexoVIII {
    Periodo periodo;
};

// The split of a row's difference. The sign follows the forecast (the collection when the
// forecast is zero): "more" and "less" compare magnitudes, so a deduction (negative) keeps its
// sign in the column it falls in.
struct DiferencasReceita {
    std::optional<Decimal> mais;  // "PARA (+)": collection − forecast
    std::optional<Decimal> menos; // "PARA (-)": forecast − collection
};
DiferencasReceita diferencasDaLinha(const Decimal &previsto, const Decimal &arrecadado);

struct LinhaAnexoVIII {
    LinhaNivelReceita nivel;
    DiferencasReceita diferencas;
};

struct AnexoVIII {
    std::vector<LinhaAnexoVIII> linhas;
    // Over every item of RECEITA_NIVEL.
    Decimal previsto, mes, atual;
    // From the totals: the excess under "PARA (+)", the shortfall under "PARA (-)", the other 0.
    Decimal mais, menos;
};

// Reads everything in `tx` (open it as a read-only snapshot): one statement.
AnexoVIII calculaAnexoVIII(db::Transaction &tx, const ParametrosAnexoVIII &p);

inline const QString kJanelaAnexoVIII = QStringLiteral("TFrmAnexo_VIII");

Moldura molduraAnexoVIII(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao);
Tabela tabelaAnexoVIII(const AnexoVIII &anexo, const Moldura &moldura, const DadosCliente &cliente);
// A4 landscape, the court's heading, "TOTAIS", signatures.
Report relatorioAnexoVIII(const AnexoVIII &anexo, const Moldura &moldura, const DadosCliente &cliente);

} // namespace tcepe::reports
