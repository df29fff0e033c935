// The host's own journal (CONDIA) and chart (CONPLA_ORVA) of the sample, derived from the rows
// the sample already holds (receipts, commitments, payments, bank lines), so the annexes that
// read the host's financial-statement codes (21... to 25...) have data consistent with the rest.
#pragma once

#include "core/db/Database.h"

namespace tcepe::demo {

// Fills CONDIA and CONPLA_ORVA of the exercise database `conexao` (its CADCLI gives the year).
void escreverDiarioHost(db::Connection &conexao);
// The same on the database file, opened for it and closed after.
void escreverDiarioHostDoArquivo(const QString &arquivo);

} // namespace tcepe::demo
