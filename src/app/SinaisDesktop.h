// SIGTERM and Ctrl+C (SIGINT) end the desktop program as "Sair" does, not as the database client
// would. The handler only writes a byte to a pipe; a socket notifier reads it on the Qt thread,
// where the program asks a running export to cancel and closes the main window.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace tcepe {

class SinaisDesktop : public QObject {
public:
    // Installs the handlers (with sigaction, replacing whatever was there: the Firebird client
    // installs its own on its first attach, so call it again after opening the session).
    static void instalaTratadores();

    // From the event loop after this object exists, each signal received (also one received
    // before) calls `encerra`.
    explicit SinaisDesktop(std::function<void()> encerra, QObject *parent = nullptr);

private:
    std::function<void()> encerra_;
    QSocketNotifier *notificador_ = nullptr;
};

} // namespace tcepe
