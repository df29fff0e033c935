// tcepe-cli info: opens the year's database as the desktop does and shows what it found.
#include "Command.h"
#include "SessaoComando.h"
#include "Sinais.h"

#include "core/Session.h"
#include "core/config/Configuracao.h"

namespace tcepe::cli {

namespace {

// The session is built before anything is printed, and every line after it reads from that
// session's configuration or its database object.
int info(Contexto &ctx)
{
    SessaoComando sessao(ctx.home, ctx.respostas);
    auto &[cfg, prompter, dm] = sessao;
    escreve(QStringLiteral("Pasta do programa: ") + cfg.programFolder());
    escreve(QStringLiteral("Base do exercício: ") + dm.nomeBase());
    escreve(QStringLiteral("Exercício: ") + dm.exercicio());
    // CLNT1 and EST are looked up by key in the client record and printed as their string values.
    escreve(QStringLiteral("Cliente: ") + dm.cliente()[QStringLiteral("CLNT1")].toString());
    escreve(QStringLiteral("Estado: ") + dm.cliente()[QStringLiteral("EST")].toString());
    return Sucesso;
}

// Registration happens while this file's static constants are initialized; the usage text is just
// the name, since info reads no options of its own.
const bool registrado = registrar({QStringLiteral("info"), QStringLiteral("info"),
                                   QStringLiteral("abre a base do exercício e mostra o cliente, o ano e as bases"),
                                   info});

} // namespace
} // namespace tcepe::cli
