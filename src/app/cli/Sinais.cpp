#include "Sinais.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
// The console's Ctrl+C ends the process by itself there; the export's files are moved into
// place only at its end, so nothing is left under a remittance name either way.
namespace tcepe::cli {
void instalaSinais(Interrupcao) {}
SinaisAdiados::SinaisAdiados() {}
SinaisAdiados::~SinaisAdiados() {}
} // namespace tcepe::cli
#else

#include <csignal>
#include <cstring>
#include <initializer_list>

#include "core/Interrupcoes.h"

#include <unistd.h>

namespace tcepe::cli {

namespace {

// Whole lines, written by the handler with one write(2).
const char kOperacao[] = "[TCE-PE] Operação interrompida.\n";
const char kExportacao[] = "[TCE-PE] Exportação interrompida.\n";

volatile std::sig_atomic_t mensagem_ = 0; // 0 Operacao, 1 Exportacao

// Only async-signal-safe calls: write(2) and _exit(2). Nothing is flushed or unwound; the
// output the program printed so far was flushed line by line.
extern "C" void interrompe(int sinal)
{
    if (mensagem_ == 1) {
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, kExportacao, sizeof kExportacao - 1);
    } else {
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, kOperacao, sizeof kOperacao - 1);
    }
    ::_exit(128 + sinal);
}

void instala()
{
    struct sigaction acao;
    std::memset(&acao, 0, sizeof acao);
    acao.sa_handler = interrompe;
    acao.sa_mask = sinaisDeInterrupcao();
    for (const int sinal : {SIGINT, SIGTERM})
        ::sigaction(sinal, &acao, nullptr);
}

} // namespace

void instalaSinais(Interrupcao mensagem)
{
    mensagem_ = mensagem == Interrupcao::Exportacao ? 1 : 0;
    instala();
}

SinaisAdiados::SinaisAdiados()
{
    seguraInterrupcoes();
}

SinaisAdiados::~SinaisAdiados()
{
    instala();
    liberaInterrupcoes();
}

} // namespace tcepe::cli

#endif // Q_OS_WIN
