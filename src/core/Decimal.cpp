/*
 * Exact decimal arithmetic on a 64-bit integer raw_ scaled by ten to the power scale_, so 12.34 is
 * raw 1234 at scale 2. Text enters through parse and leaves through toString. Addition and
 * comparison first bring both operands to the larger scale through withScale. Raw values that grow
 * go through checked helpers that throw std::overflow_error instead of wrapping, while parse
 * reports overflow by returning no value.
 */
#include "Decimal.h"

#include <cstdint>
#include <stdexcept>

namespace tcepe {

namespace {

std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

std::int64_t checkedMul(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        throw std::overflow_error("Decimal overflow");
    return r;
}

std::int64_t checkedAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        throw std::overflow_error("Decimal overflow");
    return r;
}

} // namespace

// Example: "-0,10" builds raw 0, -1, -10 while scale counts 1 and 2 digits after the comma, giving
// raw -10 at scale 2; a second separator, a lone sign or any other character gives no value.
std::optional<Decimal> Decimal::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        i = 1;
    }
    std::int64_t raw = 0;
    int scale = -1;
    bool digits = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit()) {
            // Accumulate negatively so the most negative value still fits.
            if (__builtin_mul_overflow(raw, 10, &raw) || __builtin_sub_overflow(raw, c.digitValue(), &raw))
                return std::nullopt;
            digits = true;
            if (scale >= 0)
                ++scale;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && scale < 0) {
            scale = 0;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    // INT64_MIN has no positive counterpart, so it is accepted only with a minus sign.
    if (!negative && raw == INT64_MIN)
        return std::nullopt;
    return Decimal(negative ? raw : -raw, scale < 0 ? 0 : scale);
}

Decimal Decimal::withScale(int scale) const
{
    if (scale <= scale_)
        return rounded(scale);
    return Decimal(checkedMul(raw_, pow10(scale - scale_)), scale);
}

Decimal Decimal::rounded(int scale) const
{
    if (scale >= scale_)
        return *this;
    const std::int64_t div = pow10(scale_ - scale);
    std::int64_t q = raw_ / div;
    const std::int64_t rem = raw_ % div;
    // Example: raw 125 at scale 2 to scale 1 gives q 12 and rem 5, and 10 >= 10 rounds to 13
    // (1.3); for -125 truncation gives q -12 and rem -5, so the result is -13.
    if (2 * (rem < 0 ? -rem : rem) >= div)
        q += raw_ < 0 ? -1 : 1;
    return Decimal(q, scale);
}

Decimal Decimal::operator+(const Decimal &o) const
{
    const int s = std::max(scale_, o.scale_);
    return Decimal(checkedAdd(withScale(s).raw_, o.withScale(s).raw_), s);
}

Decimal Decimal::operator-(const Decimal &o) const
{
    return *this + (-o);
}

Decimal Decimal::operator*(const Decimal &o) const
{
    Decimal r(checkedMul(raw_, o.raw_), scale_ + o.scale_);
    return r.scale_ > 8 ? r.rounded(8) : r;
}

int Decimal::compare(const Decimal &o) const
{
    const int s = std::max(scale_, o.scale_);
    const std::int64_t a = withScale(s).raw_;
    const std::int64_t b = o.withScale(s).raw_;
    return a < b ? -1 : (a > b ? 1 : 0);
}

QString Decimal::toString() const
{
    const bool negative = raw_ < 0;
    // Work on the unsigned magnitude so INT64_MIN cannot overflow.
    const std::uint64_t mag = negative ? std::uint64_t(0) - std::uint64_t(raw_) : std::uint64_t(raw_);
    QString digits = QString::number(mag);
    if (scale_ > 0) {
        // Example: raw 5 at scale 2 becomes "005" and then "0.05", keeping a zero before the
        // point.
        if (digits.size() <= scale_)
            digits = QString(scale_ - digits.size() + 1, QLatin1Char('0')) + digits;
        digits.insert(digits.size() - scale_, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

double Decimal::toDouble() const
{
    return double(raw_) / double(pow10(scale_));
}

} // namespace tcepe
