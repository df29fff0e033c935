// The two signals that interrupt a program (SIGINT, SIGTERM), held back where an interruption
// must wait: while a database session opens (the Firebird client installs its own handlers on
// its first attachment; the programs install theirs again before letting the signals through)
// and while a remittance set is moved into place. POSIX only; Windows sends neither.
#pragma once

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <csignal>

#include <pthread.h>

namespace tcepe {

inline sigset_t sinaisDeInterrupcao()
{
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGINT);
    sigaddset(&s, SIGTERM);
    return s;
}

// Threads started meanwhile inherit the blocked signals.
inline void seguraInterrupcoes()
{
    const sigset_t s = sinaisDeInterrupcao();
    ::pthread_sigmask(SIG_BLOCK, &s, nullptr);
}

// A signal that came while they were held is handled now.
inline void liberaInterrupcoes()
{
    const sigset_t s = sinaisDeInterrupcao();
    ::pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
}

} // namespace tcepe
#endif
