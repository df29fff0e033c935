/*
 * Checks the fixed-point decimal type: parsing accepts '.' or ',' as the separator and an optional
 * sign, and printing keeps the typed scale. Rounding to a chosen scale goes half away from zero.
 * Sums, differences and products stay exact, and overflow is thrown as std::overflow_error.
 */
#include "core/Decimal.h"

#include <gtest/gtest.h>

using tcepe::Decimal;

TEST(Decimal, ParsesAndPrintsExactly)
{
    struct Case {
        const char *text;
        const char *printed;
    } cases[] = {
        {"9999999999999.99", "9999999999999.99"}, {"-0,10", "-0.10"}, {"12", "12"},
        {"0.005", "0.005"},                       {"+3.5", "3.5"},   {"-9223372036854775.808", "-9223372036854775.808"},
    };
    // Each text must parse and print back as given, except that ',' becomes '.' and a leading '+'
    // is dropped.
    for (const auto &c : cases) {
        auto d = Decimal::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->toString(), QString::fromUtf8(c.printed)) << c.text;
    }
    // Each of these must be rejected: no digits, letters, an exponent, more than one separator, a
    // bare sign, and integer parts too large for 64 bits.
    for (const char *bad : {"", "abc", "1.2.3", "1,2,3", "-", "1e5", "9223372036854775808", "99999999999999999999"})
        EXPECT_FALSE(Decimal::parse(QString::fromUtf8(bad))) << bad;
}

TEST(Decimal, RoundsHalfAwayFromZero)
{
    struct Case {
        const char *in;
        int scale;
        const char *out;
    } cases[] = {{"0.005", 2, "0.01"}, {"-0.005", 2, "-0.01"}, {"0.0049", 2, "0.00"},
                 {"2.5", 0, "3"},      {"-2.5", 0, "-3"},       {"1.25", 4, "1.25"}};
    // Rounding to a scale above the value's own scale keeps the digits as they are: 1.25 at scale
    // 4 still prints 1.25.
    for (const auto &c : cases)
        EXPECT_EQ(Decimal::parse(QString::fromUtf8(c.in))->rounded(c.scale).toString(), QString::fromUtf8(c.out))
            << c.in;
}

TEST(Decimal, ArithmeticStaysExact)
{
    Decimal sum;
    // A thousand additions of 0.10 must give exactly 100, with no drift.
    for (int i = 0; i < 1000; ++i)
        sum += Decimal::fromCentavos(10);
    EXPECT_EQ(sum, Decimal::fromInteger(100));
    // 1.50 minus 1.505 gives -0.005, printed at the larger of the two scales, 3.
    EXPECT_EQ((Decimal::fromCentavos(150) - Decimal::fromScaled(1505, 3)).toString(), QStringLiteral("-0.005"));
    // 2.50 times 1.5 prints 3.750, so a product's scale is the sum of both scales, 2 + 1.
    EXPECT_EQ((Decimal::fromCentavos(250) * Decimal::fromScaled(15, 1)).toString(), QStringLiteral("3.750"));
    // Equality compares values, not scales: 1.00 equals 1.
    EXPECT_TRUE(Decimal::fromScaled(100, 2) == Decimal::fromInteger(1));
    EXPECT_LT(Decimal::fromCentavos(-1), Decimal());
    // Adding 1 to the largest representable raw value must throw instead of wrapping around.
    EXPECT_THROW(Decimal::fromScaled(INT64_MAX, 0) + Decimal::fromInteger(1), std::overflow_error);
}
