// tcepe-cli info: opens the year's database as the desktop does and shows what it found.
#include "Command.h"
#include "Sinais.h"

#include "core/Session.h"
#include "core/config/Configuracao.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

namespace tcepe::cli {

namespace {

int info(Contexto &ctx)
{
    const auto env = QProcessEnvironment::systemEnvironment();
    config::Configuracao cfg(config::resolveProgramFolder(ctx.home, env, QCoreApplication::applicationDirPath()), env);
    PrompterLinhaComando prompter(ctx.respostas);
    Tdm dm(cfg, prompter, connectionSettingsFromEnvironment(env));
    {
        SinaisAdiados adiados;
        dm.abrir();
    }
    escreve(QStringLiteral("Pasta do programa: ") + cfg.programFolder());
    escreve(QStringLiteral("Base do exercício: ") + dm.nomeBase());
    escreve(QStringLiteral("Exercício: ") + dm.exercicio());
    escreve(QStringLiteral("Cliente: ") + dm.cliente()[QStringLiteral("CLNT1")].toString());
    escreve(QStringLiteral("Estado: ") + dm.cliente()[QStringLiteral("EST")].toString());
    return Sucesso;
}

const bool registrado = registrar({QStringLiteral("info"), QStringLiteral("info"),
                                   QStringLiteral("abre a base do exercício e mostra o cliente, o ano e as bases"),
                                   info});

} // namespace
} // namespace tcepe::cli
