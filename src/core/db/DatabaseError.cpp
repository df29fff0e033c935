/*
 * Builds the error; what() carries the engine's lines joined by line feeds, or the operation when
 * there are none.
 */
#include "DatabaseError.h"

namespace tcepe::db {

DatabaseError::DatabaseError(QString operation, long gdsCode, int sqlCode, QStringList lines)
    : std::runtime_error((lines.isEmpty() ? operation : lines.join(QLatin1Char('\n'))).toStdString()),
      operation_(std::move(operation)), gdsCode_(gdsCode), sqlCode_(sqlCode), lines_(std::move(lines))
{
}

} // namespace tcepe::db
