/*
 * Builds the window's services: an entity picker bound to the session's connection and a save
 * dialog that forces a .txt name. It then returns a new TfrmCOP with no prompter, so the window
 * creates its own message boxes.
 */
#include "cop/ui/AbreCOP.h"

#include "cop/ui/TfrmCOP.h"
#include "core/Session.h"
#include "relationships/ui/TFrmPesquisaEmpresa.h"

#include <QFileDialog>

namespace tcepe::cop::ui {

QWidget *criaJanelaCOP(Tdm &dm, QWidget *parent)
{
    ServicosCOP s;
    db::Connection &conexao = dm.Conexao();
    // The connection is captured by reference, so the picker must not outlive dm's connection.
    s.pesquisaEmpresa = [&conexao](QWidget *pai) { return relationships::ui::escolheEmpresa(conexao, pai); };
    s.salvaArquivo = [](QWidget *pai, const QString &atual) -> std::optional<QString> {
        // The overwrite question is the window's own, asked when the run starts.
        const QString escolhido = QFileDialog::getSaveFileName(pai, QStringLiteral("Salvando Arquivo Texto"), atual,
                                                               QStringLiteral("Arquivo Texto (*.txt)"), nullptr,
                                                               QFileDialog::DontConfirmOverwrite);
        // An empty answer means the dialog was cancelled, and the window keeps its current path.
        if (escolhido.isEmpty())
            return std::nullopt;
        // ".txt" is added unless the name already ends in it in any case: "saida" gives
        // "saida.txt", and "SAIDA.TXT" is kept as is.
        return escolhido.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ? escolhido : escolhido + QStringLiteral(".txt");
    };
    return new TfrmCOP(dm.Conexao(), dm.configuracao(), std::move(s), nullptr, parent);
}

} // namespace tcepe::cop::ui
