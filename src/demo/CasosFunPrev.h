// The sample pension fund's own accounts in the host journal (CONDIA): its opening, its
// receipts and commitments, their payments, the application of its money, the valuation of its
// investments, the actuarial provision and a few contracts under the compensated accounts, each
// as a balanced entry (one debit and one credit row of the same amount and day) under the
// fund's entity, so the fund's accounting statement prints real rows on both sides every month.
#pragma once

#include "core/db/Database.h"

#include <QString>

#include <cstdint>

namespace tcepe::demo {

// Adds the entries to CONDIA of the exercise database `conexao` (its CADCLI gives the year,
// its pension-fund items the entity), with the chart's accounts to CONPLA and the entity's
// to CONPLA_ORVA. `semente` feeds the sample's generator; nothing is written without a fund.
void escreverDiarioFunPrev(db::Connection &conexao, std::uint64_t semente);
// The same on the database file, opened for it and closed after.
void escreverDiarioFunPrevDoArquivo(const QString &arquivo, std::uint64_t semente);

} // namespace tcepe::demo
