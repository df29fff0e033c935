// One value read from or bound to a statement. NULL is its own state, never zero or "".
#pragma once

#include "core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>
#include <optional>
#include <variant>

namespace tcepe::db {

// A text value bound for a BLOB SUB_TYPE TEXT column is plain text; this marks text read
// from such a column, so callers can tell (they seldom need to).
class Value {
public:
    using Storage = std::variant<std::monostate, std::int64_t, Decimal, double, QString, QDate,
                                 QDateTime, QTime, bool>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(std::int64_t(v)) {}
    Value(long v) : v_(std::int64_t(v)) {}
    Value(long long v) : v_(std::int64_t(v)) {}
    Value(Decimal v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(const QString &v) : v_(v) {}
    Value(const char *v) : v_(QString::fromUtf8(v)) {}
    Value(QDate v) : v_(v) {}
    Value(QDateTime v) : v_(v) {}
    Value(QTime v) : v_(v) {}
    Value(bool v) : v_(v) {}
    template <typename T> Value(const std::optional<T> &v)
    {
        if (v)
            *this = Value(*v);
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    const Storage &storage() const { return v_; }

    // Conversions follow what the host's columns hold; a NULL gives the empty optional.
    std::optional<std::int64_t> toInt() const;
    std::optional<Decimal> toDecimal() const;
    std::optional<double> toDouble() const;
    std::optional<QDate> toDate() const;
    std::optional<QDateTime> toDateTime() const;
    // Text of any value: numbers as plain text with a point, dates as yyyy-MM-dd; NULL → "".
    QString toString() const;

    // Shorthands for the common "NULL counts as zero / empty" reads.
    std::int64_t intOr(std::int64_t fallback = 0) const { return toInt().value_or(fallback); }
    Decimal decimalOr(Decimal fallback = {}) const { return toDecimal().value_or(fallback); }

    bool operator==(const Value &o) const { return v_ == o.v_; }

private:
    Storage v_;
};

// The text of a column as the files and messages use it: NULL is "", nothing trimmed
// (CHAR padding never reaches a Value).
inline QString texto(const Value &v)
{
    return v.toString();
}
// The same without blanks around it, for codes and keys typed by people (TIPO, CODLO, NEMPG).
inline QString textoAparado(const Value &v)
{
    return v.toString().trimmed();
}

} // namespace tcepe::db
