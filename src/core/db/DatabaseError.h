// The one error type of the data layer. Only the data layer reads Firebird's status vectors;
// everything above it sees the gds code, the SQL code and the engine's message lines.
#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace tcepe::db {

class DatabaseError : public std::runtime_error {
public:
    DatabaseError(QString operation, long gdsCode, int sqlCode, QStringList lines);

    // First gds code of the status vector (e.g. 335544665 for a unique key); 0 when the
    // failure did not come from the engine.
    long gdsCode() const { return gdsCode_; }
    int sqlCode() const { return sqlCode_; }
    // The engine's message lines, in order.
    const QStringList &lines() const { return lines_; }
    // What the data layer was doing ("conectar a /x/ORVA2024.FDB", "executar: SELECT ...").
    const QString &operation() const { return operation_; }
    // The engine's lines joined by line feeds.
    QString message() const { return lines_.join(QLatin1Char('\n')); }

private:
    QString operation_;
    long gdsCode_;
    int sqlCode_;
    QStringList lines_;
};

// Well-known gds codes that the system chooses its messages by.
namespace gds {
constexpr long uniqueKeyViolation = 335544665; // violation of PRIMARY or UNIQUE KEY
constexpr long foreignKeyViolation = 335544466; // violation of FOREIGN KEY
constexpr long deadlock = 335544336;
constexpr long lockConflict = 335544345; // lock conflict on no wait transaction
constexpr long updateConflict = 335544451; // update conflicts with concurrent update
constexpr long lockTimeout = 335544510; // lock time-out on wait transaction
constexpr long ioError = 335544344; // I/O error during file operation (missing file)
constexpr long unavailable = 335544375;
constexpr long networkError = 335544721;
constexpr long connectionShutdown = 335544856;
constexpr long dsqlError = 335544569; // Dynamic SQL Error (its lines say which)
constexpr long checkConstraint = 335544558;
constexpr long notNull = 335544347; // validation error for column
} // namespace gds

} // namespace tcepe::db
