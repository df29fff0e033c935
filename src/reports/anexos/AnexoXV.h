// Annex XV, the balances per bank account at the end of a month ("ANEXO TC-15", "QUADRO DE
// DETALHAMENTO POR CONTA BANCÁRIA"), grouped by bank, followed in the same document by the
// "TERMO DE CONFERÊNCIA DE SALDO": the whole cash balance at that date in figures and in words.
#pragma once

#include "AnexosExtra.h"

#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include <vector>

namespace tcepe::reports {

struct ContaAnexoXV {
    QString conta;
    QString recur;
    Decimal total; // credits minus debits up to the date
};

struct BancoAnexoXV {
    QString banco;
    QString sigla;
    std::vector<ContaAnexoXV> contas;
    Decimal total;
};

struct AnexoXV {
    QDate data; // the month's last day
    std::vector<BancoAnexoXV> bancos;
    Decimal totalGeral; // the sum of the rows
    Decimal totalTermo; // every movement of ORDCAI up to the date, as the Termo states it
};

// Needs a month (periodo.mes 1..12).
AnexoXV calculaAnexoXV(db::Transaction &tx, const ParametrosExtra &p);

// The Termo's paragraph: "         Em 31 de Maio de 2024, procedeu-se ... R$ -1.234,56 ( mil ...
// "devedor" ), conforme ...".
QString textoTermoAnexoXV(const QDate &data, const Decimal &total);

inline const QString kJanelaAnexoXV = QStringLiteral("TFrmAnexo_XV");
Moldura molduraAnexoXV(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao);
// The bank groups as rows (title, accounts, bank total), "TOTAL GERAL", then the Termo's lines.
Tabela tabelaAnexoXV(const AnexoXV &a, const Moldura &moldura, const DadosCliente &cliente);
// Letter: the annex, then the Termo on a page of its own with its own title and two signatures.
Report relatorioAnexoXV(const AnexoXV &a, const Moldura &moldura, const DadosCliente &cliente);

} // namespace tcepe::reports
