// The session a command works in: the program folder (--home, else the environment's, else the
// program's own), the command line's prompter and the year's database, opened with the signals
// held back while the database client attaches.
#pragma once

#include "PrompterLinhaComando.h"

#include "core/Session.h"
#include "core/config/Configuracao.h"

#include <QProcessEnvironment>

namespace tcepe::cli {

class SessaoComando {
public:
    // Opens the session (Tdm::abrir: SessionEnded when the year's database is missing).
    SessaoComando(const QString &home, Respostas respostas);
    SessaoComando(const SessaoComando &) = delete;
    SessaoComando &operator=(const SessaoComando &) = delete;

    config::Configuracao cfg;
    PrompterLinhaComando prompter;
    Tdm dm;

private:
    SessaoComando(const QString &home, Respostas respostas, const QProcessEnvironment &env);
};

} // namespace tcepe::cli
