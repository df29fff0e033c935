// The desktop application object. Its event delivery is the backstop of error reporting:
// whatever escapes a window's own guards during an event is shown by the application-wide
// handler instead of ending the program.
#pragma once

#include <QApplication>
#include <QIcon>

#include <functional>

namespace tcepe::ui {

class AplicacaoTCEPE : public QApplication {
    Q_OBJECT
public:
    AplicacaoTCEPE(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;
};

// Runs one event delivery; an error that escapes it goes to the installed handler and the
// event counts as not handled.
bool entregaGuardada(const std::function<bool()> &entrega) noexcept;

// The program's settings of the application: name and display name "TCE-PE" (the window
// system shows every caption as "Atenção — TCE-PE"; the titles themselves stay as the system
// writes them), the program's icon for every window, pt-BR numbers and dates, and Qt's own
// texts in Portuguese.
void configuraAplicacao();

// Loads Qt's Brazilian Portuguese texts ("Cancelar", "Imprimir" ...) from Qt's translations
// folder or a "translations" folder beside the program; false when none is installed.
bool instalaTraducoesQt();

// The program's icon: "TCE PE" on the court's blue.
QIcon iconePrograma();

// Asks every event loop to end, so the program leaves `exec` and closes its session (the end
// after a deadlock). Modal windows still open return at once.
void encerraPrograma(int codigo = 1);

} // namespace tcepe::ui
