// The relationship windows with the session's services.
#include "relationships/ui/AbreRelacionamentos.h"

#include "core/Session.h"
#include "relationships/ui/TFM9.h"
#include "relationships/ui/TFSagreEntidade.h"
#include "relationships/ui/TFrmRelacionarFonte.h"

namespace tcepe::relationships::ui {

// Returns an unparented dialog owned by the caller. The entity window gets no reference folder.
std::unique_ptr<QDialog> criaRelacionamentoEntidades(Tdm &dm)
{
    return std::make_unique<TFSagreEntidade>(dm.Conexao(), dm.prompter());
}

std::unique_ptr<QDialog> criaRelacionamentoFontes(Tdm &dm)
{
    // The folder is read from the configuration at each call, so a changed setting applies to the
    // next window opened.
    return std::make_unique<TFrmRelacionarFonte>(dm.Conexao(), dm.prompter(),
                                                  dm.configuracao().CaminhoSistema(QStringLiteral("TD")));
}

std::unique_ptr<QDialog> criaRelacionamentoTabelas(Tdm &dm, PaginaTFM9 pagina)
{
    return std::make_unique<TFM9>(dm.Conexao(), dm.prompter(), dm.configuracao().CaminhoSistema(QStringLiteral("TD")),
                                  pagina);
}

} // namespace tcepe::relationships::ui
