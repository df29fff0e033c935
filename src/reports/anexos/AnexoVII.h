// Annex VII, the bank and cash ledger ("ANEXO TC-07", "RAZÃO DE BANCO/CAIXA"): per account, its
// balance before the period, the period's movements (payment-order cheques, credit orders,
// transfers) grouped by date with the running balance after each, and the account's summary.
#pragma once

#include "AnexosExtra.h"

#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include <vector>

namespace tcepe::reports {

struct MovimentoAnexoVII {
    qint64 reg = 0;
    qint64 ordpg = 0; // 0: not a payment order's cheque
    QString nome;      // the history
    QString docum;     // the commitments' document numbers, one per line
    QString empSub;    // "NEMPG/NUMSUB" of the order's payments, one per line
    QString fornecedor;
    Decimal debit, credi;
    Decimal saldo; // the account's balance after this row
};

struct DiaAnexoVII {
    QDate data;
    std::vector<MovimentoAnexoVII> movimentos;
    Decimal saldo; // after the day's last row
};

struct ContaAnexoVII {
    QString conta, banco, recur, bancoNome;
    Decimal saldoAnterior;
    std::vector<DiaAnexoVII> dias;
    Decimal debitos, creditos, saldoAtual;
};

struct AnexoVII {
    std::vector<ContaAnexoVII> contas; // accounts moved in the period, in order
};

AnexoVII calculaAnexoVII(db::Transaction &tx, const ParametrosExtra &p);

inline const QString kJanelaAnexoVII = QStringLiteral("TFrmAnexo_VII");
Moldura molduraAnexoVII(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao);
Tabela tabelaAnexoVII(const AnexoVII &a, const Moldura &moldura, const DadosCliente &cliente);
// Letter; account and date groups as rows of the table, each account closed by its summary.
Report relatorioAnexoVII(const AnexoVII &a, const Moldura &moldura, const DadosCliente &cliente);

} // namespace tcepe::reports
