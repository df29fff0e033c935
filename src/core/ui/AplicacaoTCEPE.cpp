// The application object whose event delivery sends escaped errors to the handler.
#include "AplicacaoTCEPE.h"

#include "core/TratadorErros.h"

namespace tcepe::ui {

AplicacaoTCEPE::AplicacaoTCEPE(int &argc, char **argv) : QApplication(argc, argv) {}

bool AplicacaoTCEPE::notify(QObject *receptor, QEvent *evento)
{
    return entregaGuardada([&] { return QApplication::notify(receptor, evento); });
}

bool entregaGuardada(const std::function<bool()> &entrega) noexcept
{
    try {
        return entrega();
    } catch (...) {
        TratadorErros::atual().tratar(std::current_exception());
        return false;
    }
}

void encerraPrograma(int codigo)
{
    // exit() ends the main loop and every nested one; a loop started afterwards returns at once.
    QCoreApplication::exit(codigo);
}

} // namespace tcepe::ui
