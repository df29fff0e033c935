// Exact decimal amounts: a scaled 64-bit integer, as Firebird keeps NUMERIC and DECIMAL.
// Money never passes through double; rounding is a named call that returns a new value.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace tcepe {

class Decimal {
public:
    constexpr Decimal() = default;

    static constexpr Decimal fromScaled(std::int64_t raw, int scale) { return Decimal(raw, scale); }
    static constexpr Decimal fromCentavos(std::int64_t centavos) { return Decimal(centavos, 2); }
    static constexpr Decimal fromInteger(std::int64_t value) { return Decimal(value, 0); }
    // Parses "1234.56", "-0,10", "12" (either separator, no thousands separator).
    static std::optional<Decimal> parse(const QString &text);

    std::int64_t raw() const { return raw_; }
    int scale() const { return scale_; }

    // Same value with more digits after the point; exact.
    Decimal withScale(int scale) const;
    // Fewer digits: rounds half away from zero.
    Decimal rounded(int scale) const;
    // Centavos, rounded half away from zero.
    std::int64_t centavos() const { return rounded(2).withScale(2).raw_; }

    bool isZero() const { return raw_ == 0; }
    bool isNegative() const { return raw_ < 0; }
    Decimal abs() const { return Decimal(raw_ < 0 ? -raw_ : raw_, scale_); }

    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const;
    Decimal operator-() const { return Decimal(-raw_, scale_); }
    Decimal &operator+=(const Decimal &o) { return *this = *this + o; }
    Decimal &operator-=(const Decimal &o) { return *this = *this - o; }
    // Product of exact values, kept at the sum of scales (capped at 8 then rounded).
    Decimal operator*(const Decimal &o) const;

    int compare(const Decimal &o) const;
    bool operator==(const Decimal &o) const { return compare(o) == 0; }
    bool operator<(const Decimal &o) const { return compare(o) < 0; }
    bool operator<=(const Decimal &o) const { return compare(o) <= 0; }
    bool operator>(const Decimal &o) const { return compare(o) > 0; }
    bool operator>=(const Decimal &o) const { return compare(o) >= 0; }

    // Plain text with a point and exactly scale() decimals: "-1234.50".
    QString toString() const;
    // Only for display and statistics; never for money arithmetic.
    double toDouble() const;

private:
    constexpr Decimal(std::int64_t raw, int scale) : raw_(raw), scale_(scale) {}
    std::int64_t raw_ = 0;
    int scale_ = 0;
};

} // namespace tcepe
