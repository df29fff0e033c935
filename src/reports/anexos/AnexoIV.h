// Annex IV, the extra-budget trial balance ("ANEXO TC-04", "BALANCETE EXTRA ORÇAMENTARIO"): per
// journal account of the extra-budget allocations, the balance before the period, the period's
// registrations and settlements, and the current balance on the side its sign puts it.
#pragma once

#include "AnexosExtra.h"

#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include <vector>

namespace tcepe::reports {

struct LinhaAnexoIV {
    QString balco;
    QString titco;
    Decimal antCre, antDeb;      // credits and debits before the period
    Decimal inscricao, baixa;    // credits and debits of the period
    Decimal atuDev, atuCred;     // the current balance: AtuDev when >= 0, else its magnitude in AtuCred
};

struct AnexoIV {
    std::vector<LinhaAnexoIV> linhas; // by account
    LinhaAnexoIV total;
};

AnexoIV calculaAnexoIV(db::Transaction &tx, const ParametrosExtra &p);

inline const QString kJanelaAnexoIV = QStringLiteral("TFrmAnexo_IV");
Moldura molduraAnexoIV(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao);
Tabela tabelaAnexoIV(const AnexoIV &a, const Moldura &moldura, const DadosCliente &cliente);
// A4 landscape, the court's heading, "Total Geral" and the signature block.
Report relatorioAnexoIV(const AnexoIV &a, const Moldura &moldura, const DadosCliente &cliente);

} // namespace tcepe::reports
