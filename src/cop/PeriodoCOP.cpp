/*
 * Parses and checks the user's period and entity input, giving either the checked value or
 * nothing. When the date pair is rejected, it gives a message for the user instead. Each function
 * works alone and has no state.
 */
#include "cop/PeriodoCOP.h"

#include <QRegularExpression>

namespace tcepe::cop {

std::optional<Periodo> periodoDoMes(int ano, int mes)
{
    const QDate inicio(ano, mes, 1);
    // Month 13 gives none, and so does a year QDate rejects, such as 0.
    if (mes < 1 || mes > 12 || !inicio.isValid())
        return std::nullopt;
    // For example, 2024 and 2 give 01/02/2024 to 29/02/2024.
    return Periodo{inicio, QDate(ano, mes, inicio.daysInMonth())};
}

std::variant<Periodo, QString> periodoDeDatas(const QDate &de, const QDate &ate)
{
    if (!de.isValid() || !ate.isValid())
        return QStringLiteral("Informe as duas datas do período (dd/mm/aaaa).");
    // Equal dates pass, giving a one-day period.
    if (de > ate)
        return QStringLiteral("O período informado está invertido: a data inicial (%1) é posterior à data final (%2).")
            .arg(de.toString(QStringLiteral("dd/MM/yyyy")), ate.toString(QStringLiteral("dd/MM/yyyy")));
    return Periodo{de, ate};
}

std::optional<QDate> leData(const QString &texto)
{
    const QString t = texto.trimmed();
    // Day and month need exactly two digits and the year four, so "1/2/2024" is refused.
    static const QRegularExpression formato(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
    const QRegularExpressionMatch m = formato.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    // The captures come day, month, year, while QDate takes year, month, day. "31/04/2024" matches
    // the pattern but fails isValid.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<int> leEntidade(const QString &texto)
{
    const QString t = texto.trimmed();
    // At most five characters keeps the value at or under 99999. Leading zeros pass, so "007"
    // gives 7.
    if (t.isEmpty() || t.size() > 5)
        return std::nullopt;
    // Only the ASCII digits 0 to 9 are accepted, so signs and spaces inside the text are refused.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return t.toInt();
}

} // namespace tcepe::cop
