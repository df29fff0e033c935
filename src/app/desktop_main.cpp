// tcepe: the desktop program. Started by the host with the operator's name as argument.
// Order: application and title, the data module (which connects), the main window, the loop.

#include "core/Session.h"
#include "core/config/Configuracao.h"
#include "core/ui/MessageBoxPrompter.h"
#include "core/ui/TFrmPrincipalPE2016.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QProcessEnvironment>

using namespace tcepe;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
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
    const auto env = QProcessEnvironment::systemEnvironment();
    try {
        config::Configuracao cfg(config::resolveProgramFolder(home, env, QApplication::applicationDirPath()), env);
        Tdm dm(cfg, prompter, connectionSettingsFromEnvironment(env));
        dm.abrir();
        ui::TFrmPrincipalPE2016 principal(dm, operador);
        prompter.setParent(&principal);
        principal.showMaximized();
        return app.exec();
    } catch (const SessionEnded &) {
        return 1;
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Erro"),
                              ui::textoDaMensagem(QStringLiteral("O seguinte erro ocorreu...\rErro:"))
                                  + QString::fromUtf8(e.what()));
        return 1;
    }
}
