// The data module `Tdm`: the session's connections (`Conexao` for the year, `ConexaoAnt` on
// demand, `ConexaoPCASP` per use), the host's client record CADCLI and the exercise year.
// It never shows a window: messages go through the Prompter.
#pragma once

#include "core/Prompter.h"
#include "core/config/Configuracao.h"
#include "core/db/Database.h"

#include <QString>

#include <functional>
#include <optional>

namespace tcepe {

// The session could not start (the message has already been shown); the program ends.
class SessionEnded : public std::runtime_error {
public:
    explicit SessionEnded(const QString &why) : std::runtime_error(why.toStdString()) {}
};

// Database user and password: settings whose defaults are the host's. Read from the
// environment (ISC_USER, ISC_PASSWORD, as Firebird's own tools do); never logged or shown.
db::ConnectionSettings connectionSettingsFromEnvironment(const QProcessEnvironment &env);

// Why the engine could not open a database, in the user's words: missing, truncated, not a
// database, no permission, in use by another program; else the engine's own first line.
QString causaDaAbertura(const db::DatabaseError &erro);

// The embedded engine's lock folder for the databases in `pastaBase`: a folder of the
// installation, so a program killed on one installation never blocks programs of another (the
// machine-wide default is shared by every Firebird process). Set in the environment, where the
// engine reads it, before its first attachment; an explicit FIREBIRD_LOCK is kept, and nothing
// is set for a database on a server or for a data folder that does not exist. Returns the folder used (empty when none was set).
QString preparaTravasFirebird(const QString &pastaBase);

class Tdm {
public:
    Tdm(config::Configuracao configuracao, Prompter &prompter, db::ConnectionSettings settings = {});

    // Opens `Conexao` and reads CADCLI. When the year's database is missing: shows the message,
    // then throws SessionEnded.
    void abrir();

    config::Configuracao &configuracao() { return configuracao_; }
    Prompter &prompter() { return prompter_; }
    // The database user and password of this session (separate connections use them too).
    const db::ConnectionSettings &settings() const { return settings_; }

    db::Connection &Conexao() { return conexao_; }
    // Closes `Conexao` and opens it again (after a lost connection). Throws DatabaseError.
    void reconectar();
    // The previous year's database, opened on first use. When it is missing: the warning, and
    // nullptr (reports that need it are incomplete).
    db::Connection *ConexaoAnt();
    // Runs `work` on a connection to TCE_PCASP.FDB opened for this use and closed right after.
    // When the database is missing: the message, then SessionEnded.
    void comConexaoPCASP(const std::function<void(db::Connection &)> &work);

    // A throw-away connection to the file in the folder of `code` ("D" reads as "B") opens.
    bool BaseExiste(const QString &fileName, const QString &code) const;
    // The same, with why it didn't: empty when it opened.
    QString motivoBaseInacessivel(const QString &fileName, const QString &code) const;

    // The host's single client record (SELECT * FROM CADCLI), read at opening.
    const db::Row &cliente() const { return cliente_; }
    // CADCLI.MEXER as text: the exercise year.
    QString exercicio() const;

    // Full names of the session's databases.
    QString nomeBase() const;
    QString nomeBaseAnterior() const;
    QString nomeBasePCASP() const;

private:
    config::Configuracao configuracao_;
    Prompter &prompter_;
    db::ConnectionSettings settings_;
    db::Connection conexao_;
    db::Connection conexaoAnt_;
    db::Row cliente_;
};

} // namespace tcepe
