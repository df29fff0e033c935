// SIGTERM and Ctrl+C (SIGINT) end the desktop program as "Sair" does, not as the database client
// would. The handler only writes a byte to a pipe; a socket notifier reads it on the Qt thread
// and calls what the program set for the moment (before the main window: end every loop; with
// it: ask a running export to cancel and close the main window).
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace tcepe {

class SinaisDesktop : public QObject {
public:
    // Installs the handlers with sigaction, replacing whatever was there.
    static void instalaTratadores();

    // Open the session inside one. The Firebird client installs its own handlers when it first
    // attaches a database (they shut the engine down under the program's feet); while this lives
    // the two signals wait, and at its end our handlers are installed again and a signal that came
    // meanwhile is handled. Threads the client starts meanwhile keep the signals blocked.
    class Adiados {
    public:
        Adiados();
        ~Adiados();
        Adiados(const Adiados &) = delete;
        Adiados &operator=(const Adiados &) = delete;
    };

    // From the event loop (the main one or a dialog's), each signal received, also one received
    // before this object existed, calls the function set last.
    explicit SinaisDesktop(QObject *parent = nullptr);
    void setEncerra(std::function<void()> encerra) { encerra_ = std::move(encerra); }

private:
    std::function<void()> encerra_;
    QSocketNotifier *notificador_ = nullptr;
};

} // namespace tcepe
