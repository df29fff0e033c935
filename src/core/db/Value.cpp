/*
 * Converts a Value's stored alternative into the kind a caller asks for. Each to* method tries the
 * alternatives it accepts in turn and gives an empty optional for every other one, NULL included.
 * toString alone covers every alternative and gives NULL as the empty string.
 */
#include "Value.h"

namespace tcepe::db {

std::optional<std::int64_t> Value::toInt() const
{
    if (auto p = std::get_if<std::int64_t>(&v_))
        return *p;
    if (auto p = std::get_if<Decimal>(&v_))
        return p->rounded(0).raw();
    // The cast truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto p = std::get_if<double>(&v_))
        return std::int64_t(*p);
    if (auto p = std::get_if<bool>(&v_))
        return *p ? 1 : 0;
    // Text is trimmed, then parsed as a whole integer: " 42 " gives 42, while "4.2" or "abc" falls
    // through to the empty optional.
    if (auto p = std::get_if<QString>(&v_)) {
        bool ok = false;
        const qlonglong n = p->trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

std::optional<Decimal> Value::toDecimal() const
{
    if (auto p = std::get_if<Decimal>(&v_))
        return *p;
    if (auto p = std::get_if<std::int64_t>(&v_))
        return Decimal::fromInteger(*p);
    if (auto p = std::get_if<QString>(&v_))
        return Decimal::parse(*p);
    if (auto p = std::get_if<double>(&v_))
        // A DOUBLE PRECISION column (some host casts): keep what its text shows.
        return Decimal::parse(QString::number(*p, 'f', 8));
    return std::nullopt;
}

std::optional<double> Value::toDouble() const
{
    if (auto p = std::get_if<double>(&v_))
        return *p;
    if (auto p = std::get_if<Decimal>(&v_))
        return p->toDouble();
    if (auto p = std::get_if<std::int64_t>(&v_))
        return double(*p);
    // Text and bool give no double.
    return std::nullopt;
}

std::optional<QDate> Value::toDate() const
{
    if (auto p = std::get_if<QDate>(&v_))
        return *p;
    if (auto p = std::get_if<QDateTime>(&v_))
        return p->date();
    // A QTime alone gives no date.
    return std::nullopt;
}

std::optional<QDateTime> Value::toDateTime() const
{
    if (auto p = std::get_if<QDateTime>(&v_))
        return *p;
    // A plain date becomes midnight of that day, in local time.
    if (auto p = std::get_if<QDate>(&v_))
        return QDateTime(*p, QTime(0, 0));
    return std::nullopt;
}

QString Value::toString() const
{
    // Doubles use 15 significant digits, so very large or small ones show an exponent; the final
    // branch can only be bool, shown as "1" or "0".
    return std::visit(
        [](const auto &x) -> QString {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return QString::number(x);
            else if constexpr (std::is_same_v<T, Decimal>)
                return x.toString();
            else if constexpr (std::is_same_v<T, double>)
                return QString::number(x, 'g', 15);
            else if constexpr (std::is_same_v<T, QString>)
                return x;
            else if constexpr (std::is_same_v<T, QDate>)
                return x.toString(Qt::ISODate);
            else if constexpr (std::is_same_v<T, QDateTime>)
                return x.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else if constexpr (std::is_same_v<T, QTime>)
                return x.toString(QStringLiteral("HH:mm:ss"));
            else
                return x ? QStringLiteral("1") : QStringLiteral("0");
        },
        v_);
}

} // namespace tcepe::db
