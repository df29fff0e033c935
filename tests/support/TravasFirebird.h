// Tests open installations in one process, each in a folder removed when its test ends, and
// opening an installation points the engine's lock folder at it. The process's lock folder is
// pinned first to one that lives as long as the process, so a removed installation never takes
// it away from the databases that later tests create.
#pragma once

#include <QFile>
#include <QTemporaryDir>

namespace tcepe::testing {

inline const bool travasDoProcesso = [] {
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return false;
    static QTemporaryDir pasta;
    qputenv("FIREBIRD_LOCK", QFile::encodeName(pasta.path()));
    return true;
}();

} // namespace tcepe::testing
