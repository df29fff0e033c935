// Writes one planned exercise into its database: the registers, then every event of the year
// in date order (with the journal entries it makes), then the year-end closing and the
// monthly balances. All rows go through one bulk load.
#pragma once

#include "demo/Plano.h"

#include <QString>

#include <map>
#include <vector>

namespace tcepe::demo {

struct Fechamento {
    SaldosPatrimoniais saldos;          // balance-sheet accounts after the closing
    std::vector<Centavos> saldoFinalContas; // each bank account's book balance on 31 December
    std::map<QString, long> linhas;       // rows per table
};

// `base` already holds the host schema.
Fechamento escreverExercicio(const QString &base, const Cadastro &cad, const Plano &plano);

// The current-account columns of a bank account's journal lines (bank, agency, number, digits).
Dimensao dimensaoConta(const ContaBancaria &conta);

// Court revenue code of a revenue nature ("1721.01.02.00" gives "1721.01.02").
QString origemReceita(const QString &codre);

} // namespace tcepe::demo
