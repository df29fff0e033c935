// The sample's extra-budget accounts in the host journal (CONDIA): each extra-budget receipt
// registers (credits) the liability account of its revenue item, each payment under an
// extra-budget allocation settles (debits) the allocation's account, so the extra-budget trial
// balance and the extra-budget revenue list print real rows every month.
#pragma once

#include "core/db/Database.h"

#include <QString>

namespace tcepe::demo {

// Adds the entries to CONDIA of the exercise database `conexao` (its CADCLI gives the year).
void escreverDiarioExtraOrcamentario(db::Connection &conexao);
// The same on the database file, opened for it and closed after.
void escreverDiarioExtraOrcamentarioDoArquivo(const QString &arquivo);

} // namespace tcepe::demo
