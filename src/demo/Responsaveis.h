// The technical officers and the interim manager of the sample: what the technical officer
// and manager files have to show beyond the plan's whole-year periods (an officer deactivated,
// one active, one never touched; a manager's period that starts and ends within one month).
#pragma once

#include "demo/Carga.h"
#include "demo/Plano.h"

namespace tcepe::demo {

// Writes every TCEPI_RESPOSANVEL row, and the interim manager after the plan's `gestores`
// periods (numbered from gestores + 1).
void escreverResponsaveis(Carga &carga, const Cadastro &cad, int ano, int gestores);

} // namespace tcepe::demo
