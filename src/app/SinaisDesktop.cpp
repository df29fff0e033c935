#include "SinaisDesktop.h"

#include <QSocketNotifier>

#ifdef Q_OS_WIN
// Windows sends no SIGTERM; the session's end closes the windows through Qt itself.
namespace tcepe {
SinaisDesktop::Adiados::Adiados() {}
SinaisDesktop::Adiados::~Adiados() {}
void SinaisDesktop::instalaTratadores() {}
SinaisDesktop::SinaisDesktop(QObject *parent) : QObject(parent) {}
} // namespace tcepe
#else

#include <cerrno>
#include <csignal>
#include <cstring>
#include <initializer_list>

#include "core/Interrupcoes.h"

#include <fcntl.h>
#include <unistd.h>

namespace tcepe {

namespace {

int tubo_[2] = {-1, -1}; // read end, write end

// Async-signal-safe: one write(2) to a non-blocking pipe; a full pipe already holds a request.
extern "C" void anotaSinal(int)
{
    const int erro = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(tubo_[1], &byte, 1);
    errno = erro;
}

} // namespace

SinaisDesktop::Adiados::Adiados()
{
    seguraInterrupcoes();
}

SinaisDesktop::Adiados::~Adiados()
{
    instalaTratadores();
    liberaInterrupcoes();
}

void SinaisDesktop::instalaTratadores()
{
    if (tubo_[0] < 0) {
        if (::pipe(tubo_) != 0)
            return; // no pipe: the signals keep their default action, which also ends the program
        for (const int fd : tubo_) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    struct sigaction acao;
    std::memset(&acao, 0, sizeof acao);
    acao.sa_handler = anotaSinal;
    acao.sa_flags = SA_RESTART;
    sigemptyset(&acao.sa_mask);
    for (const int sinal : {SIGINT, SIGTERM})
        ::sigaction(sinal, &acao, nullptr);
}

SinaisDesktop::SinaisDesktop(QObject *parent) : QObject(parent)
{
    if (tubo_[0] < 0)
        return;
    notificador_ = new QSocketNotifier(tubo_[0], QSocketNotifier::Read, this);
    connect(notificador_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(tubo_[0], bytes, sizeof bytes) > 0) {
        }
        if (encerra_)
            encerra_();
    });
}

} // namespace tcepe

#endif // Q_OS_WIN
