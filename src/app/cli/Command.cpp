/*
 * Keeps the command registry in a function-local static, which is built on first use by any
 * source's static initialiser, whatever their order, plus the two printing helpers.
 */
#include "Command.h"

#include <cstdio>

namespace tcepe::cli {

namespace {
std::vector<Comando> &lista()
{
    static std::vector<Comando> l;
    return l;
}
} // namespace

bool registrar(Comando comando)
{
    lista().push_back(std::move(comando));
    // The true result lets each command register itself by initialising a const bool.
    return true;
}

const std::vector<Comando> &comandos()
{
    return lista();
}

void escreve(const QString &linha)
{
    std::fprintf(stdout, "%s\n", linha.toUtf8().constData());
    // Flushed per line so standard output stays in order with the messages written to standard
    // error.
    std::fflush(stdout);
}

void mensagem(const QString &titulo, const QString &texto)
{
    std::fprintf(stderr, "%s\n", PrompterLinhaComando::linha(titulo, texto).toUtf8().constData());
}

} // namespace tcepe::cli
