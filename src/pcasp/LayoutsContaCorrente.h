// Current-account layouts as data: per state of the chart (`F_UF_PLANO`), exercise range and
// kind, the columns of CONDIA_TCE that make the current account (mode "A") and the modes that
// answer. The SELECT ("S") and grouping ("G") texts follow from the columns by each state's rules,
// except where a state's text is written by hand. A pure function: no database.
#pragma once

#include "pcasp/IPCASP.h"

namespace tcepe::pcasp {

// Empty optional: no layout for this kind, mode or exercise in the state's table.
std::optional<ContaCorrenteResult> layoutContaCorrente(const QString &ufPlano, int exercicio, int tipo,
                                                       const QString &modo);

// The financial/permanent indicator of an entry: its own, or its account's default.
inline const QString kIndicadorISF = QStringLiteral("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");

} // namespace tcepe::pcasp
