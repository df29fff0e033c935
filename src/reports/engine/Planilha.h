// The spreadsheet renderer: computed tables written as a real .xlsx (libxlsxwriter), one sheet per
// table, amounts and integers as numeric cells with pt-BR display formats, dates as dates.
// The file is written beside its name and renamed when whole.
#pragma once

#include "Tabela.h"

#include <QString>

#include <stdexcept>
#include <vector>

namespace tcepe::reports {

struct ErroPlanilha : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void salvaPlanilha(const std::vector<Tabela> &tabelas, const QString &arquivo);

} // namespace tcepe::reports
