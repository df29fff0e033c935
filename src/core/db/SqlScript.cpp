/*
 * Splits isql-style script text into statements and runs them in order. splitScript scans one
 * character at a time, skipping comments, copying quoted text whole and cutting at the current
 * terminator. The finish lambda turns each collected piece into a statement, a terminator change,
 * or nothing. runScript executes the pieces, commits and opens a new transaction after each DDL
 * statement and at each COMMIT, and re-raises any DatabaseError with the script name and line.
 */
#include "SqlScript.h"

#include <QFile>
#include <QRegularExpression>

namespace tcepe::db {

std::vector<ScriptStatement> splitScript(const QString &script)
{
    std::vector<ScriptStatement> out;
    // The terminator starts as ";" and changes only through SET TERM.
    QString term = QStringLiteral(";");
    QString current;
    int line = 1;
    // Line of the first non-blank character of the statement being collected; set when started
    // turns true.
    int startLine = 0;
    const qsizetype n = script.size();
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression setOther(QStringLiteral("^\\s*SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|LIST|STATS)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);

    bool started = false;
    // An empty piece, such as two terminators in a row, is dropped after the reset.
    auto finish = [&] {
        const QString sql = current.trimmed();
        current.clear();
        started = false;
        if (sql.isEmpty())
            return;
        // "SET TERM ^ ;" arrives here as "SET TERM ^" under the old terminator.
        const auto m = setTerm.match(sql);
        if (m.hasMatch()) {
            term = m.captured(1);
            return;
        }
        // Other client-side SET commands are dropped and never sent to the engine.
        if (setOther.match(sql).hasMatch())
            return;
        out.push_back({sql, startLine});
    };

    for (qsizetype i = 0; i < n;) {
        const QChar c = script[i];
        if (c == QLatin1Char('\n'))
            ++line;
        // A line comment stops on its newline without consuming it, so the next pass still counts
        // that line.
        if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            while (i < n && script[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed block comment swallows the rest of the script.
            const qsizetype stop = end < 0 ? n : end + 2;
            for (qsizetype k = i; k < stop; ++k)
                if (script[k] == QLatin1Char('\n'))
                    ++line;
            // Keep a blank in place of the comment so words around it stay apart.
            current += QLatin1Char(' ');
            i = stop;
            continue;
        }
        // Comments never set started, so a statement's line is that of its first real word.
        if (!started && !c.isSpace()) {
            started = true;
            startLine = line;
        }
        // A doubled quote stays inside the literal ('it''s' is one piece), and terminators inside
        // quotes are not seen; an unclosed quote runs to the end of the script.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype k = i + 1;
            while (k < n) {
                if (script[k] == c) {
                    if (k + 1 < n && script[k + 1] == c) {
                        k += 2;
                        continue;
                    }
                    break;
                }
                if (script[k] == QLatin1Char('\n'))
                    ++line;
                ++k;
            }
            current += script.mid(i, k - i + 1);
            i = k + 1;
            continue;
        }
        // With the terminator "^", "SET TERM ; ^" reaches finish as "SET TERM ;", and ";" becomes
        // the terminator.
        if (QStringView(script).mid(i, term.size()) == term) {
            finish();
            i += term.size();
            continue;
        }
        current += c;
        ++i;
    }
    // A last statement without a terminator is still emitted.
    finish();
    return out;
}

namespace {

bool isDdl(const QString &sql)
{
    // Only the first word counts; finish already trimmed the statement.
    static const QRegularExpression ddl(QStringLiteral("^(CREATE|ALTER|DROP|RECREATE|DECLARE|COMMENT|GRANT|REVOKE)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return ddl.match(sql).hasMatch();
}

bool isCommit(const QString &sql)
{
    return sql.compare(QStringLiteral("COMMIT"), Qt::CaseInsensitive) == 0
           || sql.compare(QStringLiteral("COMMIT WORK"), Qt::CaseInsensitive) == 0;
}

} // namespace

void runScript(Connection &connection, const QString &script, const QString &scriptName)
{
    const auto statements = splitScript(script);
    // Held by pointer so it can be replaced; on an exception its destructor rolls back uncommitted
    // data, while DDL already committed stays.
    auto tx = std::make_unique<Transaction>(connection);
    for (const auto &s : statements) {
        // COMMIT is not sent to the engine; it closes the current transaction and opens a new one.
        if (isCommit(s.sql)) {
            tx->commit();
            tx = std::make_unique<Transaction>(connection);
            continue;
        }
        try {
            tx->execute(s.sql);
            if (isDdl(s.sql)) {
                tx->commit();
                tx = std::make_unique<Transaction>(connection);
            }
        } catch (const DatabaseError &e) {
            // The gds and SQL codes are kept, so callers still tell the error apart; the operation
            // and an extra line name the script and line.
            throw DatabaseError(QStringLiteral("%1, linha %2").arg(scriptName).arg(s.line), e.gdsCode(),
                                e.sqlCode(),
                                QStringList(e.lines()) << QStringLiteral("(%1, linha %2)").arg(scriptName).arg(s.line));
        }
    }
    // Commits the data left after the last DDL or COMMIT.
    tx->commit();
}

void runScriptFile(Connection &connection, const QString &path)
{
    QFile f(path);
    // Gds code 0 marks a failure that did not come from the engine.
    if (!f.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("ler ") + path, 0, 0,
                            {QStringLiteral("Não foi possível ler o arquivo: ") + path});
    // The file is read as UTF-8, and its path names the script in errors.
    runScript(connection, QString::fromUtf8(f.readAll()), path);
}

} // namespace tcepe::db
