// The references of sending ("MM.YYYY") offered by the correction windows: the twelve months of
// the financial year, in order, and the first day of a chosen one as a date.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace tcepe::utilities {

// "01." + ano ... "12." + ano.
QStringList referenciasDoAno(const QString &ano);
// "MM.YYYY" with a month 01 to 12 and a four-digit year: its first day; nothing otherwise.
std::optional<QDate> dataDaReferencia(const QString &referencia);

} // namespace tcepe::utilities
