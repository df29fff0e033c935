// How tcepe-cli reports an error that ended a command: as "[title] text" on standard error,
// with the exit code it stands for.
#pragma once

#include <exception>

namespace tcepe::cli {

int reportarErro(std::exception_ptr erro);

} // namespace tcepe::cli
