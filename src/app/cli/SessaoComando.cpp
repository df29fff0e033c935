// The session of a command.
#include "SessaoComando.h"

#include "Sinais.h"

#include <QCoreApplication>

namespace tcepe::cli {

SessaoComando::SessaoComando(const QString &home, Respostas respostas)
    : SessaoComando(home, std::move(respostas), QProcessEnvironment::systemEnvironment())
{
}

// dm takes cfg and prompter, so the class must keep declaring both before dm.
SessaoComando::SessaoComando(const QString &home, Respostas respostas, const QProcessEnvironment &env)
    : cfg(config::resolveProgramFolder(home, env, QCoreApplication::applicationDirPath()), env), prompter(std::move(respostas)),
      dm(cfg, prompter, connectionSettingsFromEnvironment(env))
{
    // The signals wait only while abrir runs; leaving the constructor reinstalls the handlers.
    SinaisAdiados adiados;
    dm.abrir();
}

} // namespace tcepe::cli
