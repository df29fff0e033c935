// Where the installation keeps its files: the folder of the host's ORVA.INI (`PastaIni`,
// with the per-user copy under Terminal Services) and the folders derived from it
// (`CaminhoSistema`). ORVA.INI is re-read at every call; nothing is cached.
#pragma once

#include <QProcessEnvironment>
#include <QString>

#include "core/config/ConfigError.h"
#include "core/config/IniFile.h"

namespace tcepe::config {

class Configuracao {
public:
    // `programFolder` is where the program and the installation's ORVA.INI live; a trailing
    // separator is added when missing. `env` supplies APPDATA.
    explicit Configuracao(QString programFolder,
                          QProcessEnvironment env = QProcessEnvironment::systemEnvironment());

    // With a trailing separator.
    const QString &programFolder() const { return programFolder_; }

    // The folder, with a trailing separator, from which `fileName` is to be read: the
    // program's folder, or the user's copy under APPDATA when ORVA.INI there says
    // TERMINAL_SERVICES=S (the copy is made once, from the program's folder).
    QString PastaIni(const QString &fileName = QStringLiteral("ORVA.INI")) const;

    // Folder of a code ("B", "BA", "D", "DA", "TB", "TD", "RTM"), ending with a separator.
    // "TD" (with a server) and "RTM" are created when missing; throws ConfigError
    // "Não é possível criar o diretório: " + folder when that fails, ConfigError when the year
    // is not a number for "BA" and "DA", std::invalid_argument for an unknown code.
    QString CaminhoSistema(const QString &code) const;

    // ORVA.INI in PastaIni's folder.
    IniFile orvaIni() const;
    // Key "ano" of section "ORVA" (empty when missing).
    QString ano() const;
    // The program's TCEPEPARAM.INI in the year's data folder (code "D").
    IniFile tcepeParam() const;

private:
    QString programFolder_;
    QProcessEnvironment env_;
};

// The program's folder, with a trailing separator: the --home option when given, else
// TCEPE_HOME when set and not blank, else the executable's folder.
QString resolveProgramFolder(const QString &homeOption, const QProcessEnvironment &env,
                             const QString &executableFolder);

} // namespace tcepe::config
