// Annex X ("ANEXO TC-10", "SUPLEMENTAÇÕES E REDUÇÕES ORÇAMENTÁRIAS"): per allocation altered up to
// the month, its supplements and reductions in the month and in the year, reductions shown as
// positive amounts, grouped by unit.
#pragma once

#include "QuadroDespesa.h"

#include "core/db/Database.h"

namespace tcepe::reports {

inline const QString kJanelaAnexoX = QStringLiteral("TFrmAnexo_X");

// Detail keys: FICHA, CATEC, CATEGORIA, CODLO, SuplePosPer, SuplePosAtu, SupleNegPer, SupleNegAtu.
QuadroDespesa calculaAnexoX(db::Transaction &tx, const ContextoDespesa &c);
Report relatorioAnexoX(const QuadroDespesa &q);

} // namespace tcepe::reports
