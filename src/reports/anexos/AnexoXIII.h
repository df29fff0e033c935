// Annex XIII, the payments of the period by payment order ("ANEXO TC-13", "RELAÇÃO DOS
// PAGAMENTOS EFETUADOS NO MÊS"): per payment day and order, its object, its supplier, the first
// cheque's account and number, and the amount.
#pragma once

#include "AnexosExtra.h"

#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include <vector>

namespace tcepe::reports {

struct LinhaAnexoXIII {
    QDate dtpag;
    qint64 ordpg = 0;
    QString conta;
    QString cheqn;
    QString produ;
    QString credor;
    Decimal vapag;
};

struct AnexoXIII {
    std::vector<LinhaAnexoXIII> linhas;
    Decimal total;
};

AnexoXIII calculaAnexoXIII(db::Transaction &tx, const ParametrosExtra &p);

inline const QString kJanelaAnexoXIII = QStringLiteral("TFrmAnexo_XIII");
Moldura molduraAnexoXIII(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao);
Tabela tabelaAnexoXIII(const AnexoXIII &a, const Moldura &moldura, const ClienteExtra &cliente, const QDate &hoje);
Report relatorioAnexoXIII(const AnexoXIII &a, const Moldura &moldura, const ClienteExtra &cliente, const QDate &hoje);

} // namespace tcepe::reports
