// The register windows' buttons of the main window.
#include "AbreCadastros.h"

#include "core/ui/TFrmPrincipalPE2016.h"
#include "registers/ui/JanelaPeriodo.h"
#include "registers/ui/TFrmAgPolitico.h"
#include "registers/ui/TFrmTecnicoResponsavel.h"

namespace tcepe::registers::ui {

void defineJanelasCadastro(tcepe::ui::TFrmPrincipalPE2016 &principal, Tdm &dm)
{
    // The windows belong to the main window, so editing turns its buttons off.
    auto *p = &principal;
    principal.defineJanelaModal(QStringLiteral("spAgentes"), [&dm, p] {
        return std::make_unique<TFrmAgPolitico>(dm.Conexao(), dm.prompter(), p);
    });
    // The main window's own handler runs the managers check first, then this opens the window.
    principal.defineJanelaModal(QStringLiteral("spUnidadeOrc"), [&dm, p] {
        return std::make_unique<TFrmAgPoliticoGestorUnidade>(dm.Conexao(), dm.prompter(), p);
    });
    principal.defineJanelaModal(QStringLiteral("spOrdenadores"), [&dm, p] {
        return std::make_unique<TFrmAgPoliticoOrdenador>(dm.Conexao(), dm.prompter(), p);
    });
    principal.defineJanelaModal(QStringLiteral("SpeedButton1"), [&dm, p] {
        return std::make_unique<TFrmTecnicoResponsavel>(dm.Conexao(), dm.prompter(), p);
    });
}

} // namespace tcepe::registers::ui
