// Annex XII, the payments of the period by commitment ("ANEXO TC-12", "RELAÇÃO DOS PAGAMENTOS
// EFETUADOS NO MÊS"): one row per commitment parcel paid on a day, by day and commitment number,
// with the account of the payment order's first cheque.
#pragma once

#include "AnexosExtra.h"

#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include <vector>

namespace tcepe::reports {

struct LinhaAnexoXII {
    int dia = 0;
    QString proc;
    qint64 nempg = 0;
    QDate datae;
    QString catec;
    QString projativ;
    QString conta;
    QDate venci;
    QDate dtpag;
    QString credor;
    Decimal vapag;
};

struct AnexoXII {
    std::vector<LinhaAnexoXII> linhas;
    Decimal total;
};

AnexoXII calculaAnexoXII(db::Transaction &tx, const ParametrosExtra &p);

inline const QString kJanelaAnexoXII = QStringLiteral("TFrmAnexo_XII");
Moldura molduraAnexoXII(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao);
Tabela tabelaAnexoXII(const AnexoXII &a, const Moldura &moldura, const ClienteExtra &cliente, const QDate &hoje);
// Letter landscape; "TOTAL GERAL", the city and date, the accountant and the head of the entity.
Report relatorioAnexoXII(const AnexoXII &a, const Moldura &moldura, const ClienteExtra &cliente, const QDate &hoje);

} // namespace tcepe::reports
