// Runs an isql-style schema script through the data layer: statements end with the current
// terminator, "SET TERM" changes it (for procedure and trigger bodies), comments and quoted
// text are respected. Used to build the stand-in databases for the sample and the tests.
#pragma once

#include "core/db/Database.h"

#include <QString>

namespace tcepe::db {

struct ScriptStatement {
    QString sql;
    int line = 0; // line where the statement starts, for error messages
};

// Splits a script into its statements (without terminators, "SET ..." lines dropped).
std::vector<ScriptStatement> splitScript(const QString &script);

// Runs every statement; DDL is committed as it goes, data in one transaction per run of rows.
// A failing statement raises DatabaseError naming the script and its line.
void runScript(Connection &connection, const QString &script, const QString &scriptName = {});
void runScriptFile(Connection &connection, const QString &path);

} // namespace tcepe::db
