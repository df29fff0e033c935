// tcepe: the desktop program. Started by the host with the operator's name as argument.
// Order: application and title, the error handler, the data module (which connects), the main
// window, the loop. Every error that no window handles is shown by the handler.

#include "core/Session.h"
#include "core/TratadorErros.h"
#include "core/config/Configuracao.h"
#include "core/ui/AplicacaoTCEPE.h"
#include "core/ui/MessageBoxPrompter.h"
#include "core/ui/TFrmPrincipalPE2016.h"
#include "sagres/ui/AbreExportacao.h"

#include <QLocale>
#include <QProcessEnvironment>

#include <memory>

using namespace tcepe;

int main(int argc, char **argv)
{
    ui::AplicacaoTCEPE app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TCE-PE"));
    QApplication::setApplicationDisplayName(QStringLiteral("TCE-PE"));
    // pt-BR for every number and date shown (dd/MM/yyyy).
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    const QStringList args = app.arguments();
    QString home;
    QString operador;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--home") && i + 1 < args.size())
            home = args[++i];
        else if (operador.isEmpty())
            operador = args[i];
    }

    ui::MessageBoxPrompter prompter;
    TratadorErros tratador(prompter);
    tratador.instalar();
    // A deadlock or a session that can't go on: every loop ends, the stack unwinds (each
    // open transaction rolls back), then the session closes below.
    tratador.setEncerramento([] { ui::encerraPrograma(1); });
    const auto env = QProcessEnvironment::systemEnvironment();
    try {
        config::Configuracao cfg(config::resolveProgramFolder(home, env, QApplication::applicationDirPath()), env);
        Tdm dm(cfg, prompter, connectionSettingsFromEnvironment(env));
        dm.abrir();
        tratador.setSessao(&dm);
        int codigo = 0;
        {
            ui::TFrmPrincipalPE2016 principal(dm, operador);
            principal.defineJanelaFilha(QStringLiteral("spGerar"),
                                        [&dm] { return sagres::ui::criaJanelaExportacao(dm); });
            prompter.setParent(&principal);
            principal.showMaximized();
            codigo = app.exec();
            prompter.setParent(nullptr);
        }
        tratador.setSessao(nullptr);
        dm.Conexao().close();
        return tratador.encerramentoPedido() ? 1 : codigo;
    } catch (const SessionEnded &) {
        return 1;
    } catch (...) {
        tratador.tratar(std::current_exception());
        return 1;
    }
}
