// The known data problems that `demo create --faults` adds to the year's database, so the
// export's error log and its checks have something to show. Each is a small change to rows the
// sample already holds, chosen the same way on every run.
#pragma once

#include "core/db/Database.h"

#include <QString>
#include <QStringList>

namespace tcepe::demo {

// Applies the problems and returns one line per problem, in Portuguese, for the summary.
QStringList aplicarFalhas(db::Connection &conexao, int ano);

} // namespace tcepe::demo
