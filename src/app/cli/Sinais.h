// Ctrl+C (SIGINT) and SIGTERM belong to tcepe-cli, not to the database client: the program stops
// at once with a message on standard error and exit code 128 + the signal (130, 143). The export
// writes into a working folder and moves its files into place only at its end, so nothing is
// left under a remittance name; what the run committed to the database stays committed.
#pragma once

namespace tcepe::cli {

enum class Interrupcao {
    Operacao,  // "Operação interrompida."
    Exportacao // "Exportação interrompida."
};

// Installs the handlers with sigaction, replacing whatever handled the signals before.
void instalaSinais(Interrupcao mensagem);

// Open every database session inside one. The Firebird client installs its own handlers when it
// first attaches a database (they shut the engine down under the program's feet); while this
// lives the two signals wait, and at its end the handlers are installed again and a signal that
// came meanwhile is handled. Threads the client starts meanwhile keep the signals blocked.
class SinaisAdiados {
public:
    SinaisAdiados();
    ~SinaisAdiados();
    SinaisAdiados(const SinaisAdiados &) = delete;
    SinaisAdiados &operator=(const SinaisAdiados &) = delete;
};

} // namespace tcepe::cli
