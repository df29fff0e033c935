// Hands the register windows to the main window: "Agentes Políticos", "Gestores por Unidade",
// "Ordenadores por Unidade" and "Técnico Resp. Envio", each modal over the backdrop.
#pragma once

#include "core/Session.h"

namespace tcepe::ui {
class TFrmPrincipalPE2016;
}

namespace tcepe::registers::ui {

void defineJanelasCadastro(tcepe::ui::TFrmPrincipalPE2016 &principal, Tdm &dm);

} // namespace tcepe::registers::ui
