// ANUAIS II, "Relação da Receita": every revenue receipt of a period, one line each, with its
// annulment date, its FUNDEB deduction, the health share (SAUDE) and the net amount. Each
// receipt's shares are its own: SAUDE is 15 % of the receipt's amount and FUNDEB the deductions
// posted in the receipt's own entry (NLANC), never a day's total repeated on every receipt.
#pragma once

#include "reports/engine/Moldura.h"
#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include "core/Decimal.h"
#include "core/db/Database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace tcepe::reports {

struct ParametrosAnuais {
    QDate inicio;
    QDate fim;
};

struct LinhaAnuaisII {
    QString codre;
    std::optional<QDate> dtrec, dtlan, dtanulado;
    QString historico;
    Decimal arrecadado;
    Decimal anulado; // −VAREC of a negative receipt
    Decimal fundeb;
    Decimal saude;
    Decimal liquido;
    QString banco, agencia, conta, fonte;
    std::optional<int> entidade;
};

struct AnuaisII {
    std::vector<LinhaAnuaisII> linhas;
};

// Reads everything in `tx` (open it as a read-only snapshot), in three queries whatever the rows.
AnuaisII calculaAnuaisII(db::Transaction &tx, const ParametrosAnuais &p);

// The health share of a receipt: 15 % of its own amount for codes "1721.01.02...", else zero.
Decimal saudeDaReceita(const QString &codre, const Decimal &valor);

Tabela tabelaAnuaisII(const AnuaisII &a);
Report relatorioAnuaisII(const AnuaisII &a, const Moldura &moldura);

} // namespace tcepe::reports
