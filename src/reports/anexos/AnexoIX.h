// Annex IX ("ANEXO TC-09", "COMPARATIVO DA DESPESA AUTORIZADA COM A REALIZADA"): per allocation,
// up to the end date of the period, the budget authorised (initial plus supplements and
// reductions), the special and extra-budget credits, their total, what was committed and the
// difference; grouped by power, organ, unit and functional code.
#pragma once

#include "QuadroDespesa.h"

#include "core/db/Database.h"

namespace tcepe::reports {

inline const QString kJanelaAnexoIX = QStringLiteral("TFrmAnexo_IX");

// Detail keys: FICHA, CATEC, CATEGORIA, CFPRO, Orcamentario, Extraorcamentario, Total, Realizada,
// Diferenca, and OrcaMais, OrcaMenos, ExtraMais, ExtraMenos, DOTAC.
QuadroDespesa calculaAnexoIX(db::Transaction &tx, const ContextoDespesa &c);
Report relatorioAnexoIX(const QuadroDespesa &q);

} // namespace tcepe::reports
