// The file sequence of a SAGRES run and the writers registered for it by file number. The run
// asks the registry for each number in order; a file whose writer is not built yet has no entry
// and is skipped (the run says so). Writers register themselves from their own sources, so a new
// writer never touches the run.
#pragma once

#include "sagres/Escritor.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace tcepe::sagres {

struct EstadoExecucao;

// Makes the writer of one file for one run; it reads the run's state, which it can't change
// and which outlives it.
using FabricaEscritor = std::function<std::unique_ptr<Escritor>(const EstadoExecucao &)>;

// The files of a reference, in writing order: 1 to 8 and 11 to 46 for references 1 to 12;
// 45 and 46, then 47 to 50, for 13. Throws std::invalid_argument outside 1 to 13.
QList<int> sequenciaDeArquivos(int referencia);

// The run's progress maximum: 41 for references 1 to 12, 2 for 13.
int maximoProgressoGeral(int referencia);

// Registers the writer of file `numero` (a static initialiser in the writer's source). A second
// registration of the same number replaces the first; an empty one sets the file's writer aside.
// Returns true, for the initialiser. Writers' sources register only if the program links them:
// the library must be linked whole (an object library, or WHOLE_ARCHIVE).
bool registraEscritor(int numero, FabricaEscritor fabrica);
// The registered writer of a file; nullptr when none is built yet.
const FabricaEscritor *escritorRegistrado(int numero);

// A registration that lasts for a scope and then gives back what was there (tests, tools).
class RegistroTemporario {
public:
    RegistroTemporario(int numero, FabricaEscritor fabrica);
    ~RegistroTemporario();
    RegistroTemporario(const RegistroTemporario &) = delete;
    RegistroTemporario &operator=(const RegistroTemporario &) = delete;

private:
    int numero_;
    std::optional<FabricaEscritor> anterior_;
};

} // namespace tcepe::sagres
