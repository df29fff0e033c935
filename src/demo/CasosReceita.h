// The revenue, extra-budget and transfer cases the main exercise of the sample holds besides
// its ordinary year: guarantee deposits under a 3237 chart account, received and given back,
// a transfer between two entities of one court unit (the city hall's contribution to its
// pension fund), a deduction nature collected as negative amounts and a negative transfer to
// the council.
#pragma once

#include "demo/Plano.h"

namespace tcepe::demo {

// The plan with those cases added, when it is the installation's exercise; otherwise as given.
Plano comCasosDeReceita(const Cadastro &cad, const Plano &plano);

} // namespace tcepe::demo
