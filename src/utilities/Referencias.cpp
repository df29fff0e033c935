// References of sending: the year's list and the strict reading of one.
#include "utilities/Referencias.h"

#include <QRegularExpression>

namespace tcepe::utilities {

QStringList referenciasDoAno(const QString &ano)
{
    QStringList r;
    // The month is zero-padded to two digits and the year is trimmed, so each item is "MM."
    // followed by the year without surrounding blanks.
    for (int mes = 1; mes <= 12; ++mes)
        r << QStringLiteral("%1.%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano.trimmed());
    return r;
}

std::optional<QDate> dataDaReferencia(const QString &referencia)
{
    static const QRegularExpression formato(QStringLiteral("^(\\d{2})\\.(\\d{4})$"));
    const QRegularExpressionMatch m = formato.match(referencia.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern accepts months such as "00" or "13"; QDate is invalid for those, so nothing is
    // returned.
    const QDate d(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace tcepe::utilities
