// A throwaway embedded database per test: created in its own temporary folder and removed
// with it, so tests never share a file (embedded Firebird lets one process open a file).
#pragma once

#include "core/db/Database.h"
#include "core/db/SqlScript.h"

#include <QTemporaryDir>

namespace tcepe::testing {

class TempDatabase {
public:
    explicit TempDatabase(const QString &name = QStringLiteral("TEST.FDB"))
    {
        path_ = dir_.filePath(name);
        connection_ = db::Connection::create(path_);
    }
    db::Connection &connection() { return connection_; }
    const QString &path() const { return path_; }
    QString folder() const { return dir_.path(); }
    void run(const QString &script) { db::runScript(connection_, script, QStringLiteral("teste")); }
    void runFile(const QString &relative) { db::runScriptFile(connection_, QStringLiteral(TCEPE_DB_DIR "/") + relative); }

private:
    QTemporaryDir dir_;
    QString path_;
    db::Connection connection_;
};

} // namespace tcepe::testing
