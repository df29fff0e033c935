// The pt-BR formats of the printed statements, as tables of cases.
#include <gtest/gtest.h>

#include "reports/engine/Formato.h"

#include <QLocale>

using tcepe::Decimal;
using namespace tcepe::reports;

namespace {

// Every literal passed here must be a valid decimal, because the result of Decimal::parse is
// dereferenced without a check.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// One row of the amount table: the input as decimal text, the format to apply, and the exact text
// expected.
struct CasoValor {
    const char *valor;
    Formato formato;
    const char *esperado;
};

// Amount format with the minus printed after the digits, so -50 gives "50,00-" and a positive
// value gets no trailing mark.
Formato sinalDepois()
{
    Formato f = Formato::valor();
    f.sinalDepois = true;
    return f;
}

// Amount format with n decimal places, for example 12.5 with 0 places rounds half away from zero
// to "13", and 1234.5 with 4 places pads to "1.234,5000".
Formato casas(int n)
{
    Formato f = Formato::valor();
    f.casas = n;
    return f;
}

TEST(Formato, ValoresComoOsRelatoriosImprimem)
{
    // Dots group thousands and a comma marks the decimals. Values round to two places half away
    // from zero, so 999.999 becomes 1000,00 and gains a separator. A value that rounds to zero,
    // such as -0.004, prints without a minus. valor(true) blanks anything that rounds to zero
    // (0.001) but still prints 0.01. The last two rows check that very large magnitudes keep every
    // digit.
    const CasoValor casos[] = {
        {"1234.56", Formato::valor(), "1.234,56"},
        {"-1234.56", Formato::valor(), "-1.234,56"},
        {"1234567.891", Formato::valor(), "1.234.567,89"},
        {"999.999", Formato::valor(), "1.000,00"},
        {"0.005", Formato::valor(), "0,01"},     // half away from zero
        {"-0.005", Formato::valor(), "-0,01"},
        {"-0.004", Formato::valor(), "0,00"},    // rounds to zero: no minus
        {"0", Formato::valor(), "0,00"},
        {"0", Formato::valor(true), ""},         // blank for zero where asked
        {"0.001", Formato::valor(true), ""},
        {"0.01", Formato::valor(true), "0,01"},
        {"-50", sinalDepois(), "50,00-"},        // the bank statement's debit
        {"50", sinalDepois(), "50,00"},
        {"12.5", casas(0), "13"},
        {"1234.5", casas(4), "1.234,5000"},
        {"90071992547409.93", Formato::valor(), "90.071.992.547.409,93"},
        {"-9000000000000000.00", Formato::valor(), "-9.000.000.000.000.000,00"},
    };
    // The input text is streamed on failure so the failing row can be identified.
    for (const auto &c : casos)
        EXPECT_EQ(formataValor(dec(c.valor), c.formato), QString::fromUtf8(c.esperado)) << c.valor;
}

TEST(Formato, ValoresPorExtensoEmReais)
{
    // Amounts are rounded to centavos before being spelled, so 0.999 reads "um real" and 0.004
    // reads "zero reais". The singular forms apply only to exactly 1. "de reais" follows a whole
    // number of millions or billions. "cem" is used alone and "cento" before more words. A
    // negative value is spelled as its magnitude.
    const std::pair<const char *, const char *> casos[] = {
        {"1234.56", "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {"1", "um real"},
        {"2", "dois reais"},
        {"0.01", "um centavo"},
        {"0.56", "cinquenta e seis centavos"},
        {"1.01", "um real e um centavo"},
        {"0", "zero reais"},
        {"0.004", "zero reais"},
        {"0.999", "um real"},
        {"14", "quatorze reais"},
        {"16", "dezesseis reais"},
        {"21", "vinte e um reais"},
        {"100", "cem reais"},
        {"101", "cento e um reais"},
        {"110", "cento e dez reais"},
        {"999", "novecentos e noventa e nove reais"},
        {"1000", "mil reais"},
        {"1001", "mil e um reais"},
        {"1100", "mil e cem reais"},
        {"2300", "dois mil e trezentos reais"},
        {"100000", "cem mil reais"},
        {"1000000", "um milhão de reais"},
        {"2000000", "dois milhões de reais"},
        {"1000000.50", "um milhão de reais e cinquenta centavos"},
        {"1500000", "um milhão e quinhentos mil reais"},
        {"1000001", "um milhão e um reais"},
        {"1234567", "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete reais"},
        {"3000000000", "três bilhões de reais"},
        {"-1234.56", "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"}, // the magnitude
    };
    for (const auto &[valor, esperado] : casos)
        EXPECT_EQ(valorPorExtenso(dec(valor)), QString::fromUtf8(esperado)) << valor;
}

// Invalid dates give an empty string. formataData zero-pads the day and month, while
// dataPorExtenso prints the bare day number. Month numbers outside 1 to 12 give an empty name.
TEST(Formato, DatasEMeses)
{
    EXPECT_EQ(formataData(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(formataData(QDate()), QString());
    EXPECT_EQ(dataPorExtenso(QDate(2024, 12, 31)), QStringLiteral("31 de Dezembro de 2024"));
    EXPECT_EQ(dataPorExtenso(QDate(2024, 3, 1)), QStringLiteral("1 de Março de 2024"));
    EXPECT_EQ(dataPorExtenso(QDate()), QString());
    EXPECT_EQ(nomeDoMes(1), QStringLiteral("Janeiro"));
    EXPECT_EQ(nomeDoMes(3), QStringLiteral("Março"));
    EXPECT_EQ(nomeDoMes(12), QStringLiteral("Dezembro"));
    EXPECT_EQ(nomeDoMes(0), QString());
    EXPECT_EQ(nomeDoMes(13), QString());
    EXPECT_EQ(paginaDe(3, 12), QStringLiteral("Página 3 de 12"));
}

// With a default Formato, formata chooses by the Value's kind: a Decimal as an amount, an integer
// plainly, a date as dd/MM/yyyy. An explicit format converts the value, so an integer under valor
// gets ",00", the text "12,5" is read as a comma decimal, and non-numeric text is returned
// unchanged.
TEST(Formato, ValoresDaBaseConformeOFormato)
{
    using tcepe::db::Value;
    Formato data = Formato::data();
    // A default-constructed Formato with only its type switched to the spelled-out date.
    Formato extenso;
    extenso.tipo = Formato::Tipo::DataExtenso;
    Formato inteiroBranco = Formato::inteiro();
    inteiroBranco.brancoSeZero = true;
    const struct {
        Value valor;
        Formato formato;
        const char *esperado;
    } casos[] = {
        {Value(), Formato::valor(), ""},
        {Value(dec("1234.5")), {}, "1.234,50"},                // a Decimal prints as an amount
        {Value(1234), {}, "1234"},                             // an integer (a commitment number) plainly
        {Value(1234), Formato::inteiro(true), "1.234"},
        {Value(0), inteiroBranco, ""},
        {Value(1234), Formato::valor(), "1.234,00"},
        {Value(QStringLiteral("12,5")), Formato::valor(), "12,50"},
        {Value(QStringLiteral("ABC")), Formato::valor(), "ABC"}, // not a number: its own text
        {Value(QDate(2024, 2, 29)), {}, "29/02/2024"},
        {Value(QDateTime(QDate(2024, 2, 29), QTime(13, 5))), data, "29/02/2024"},
        {Value(QDate(2024, 2, 29)), extenso, "29 de Fevereiro de 2024"},
        {Value(QStringLiteral("texto")), {}, "texto"},
    };
    // The expected text is streamed instead of the input, because a Value has no stream operator
    // here.
    for (const auto &c : casos)
        EXPECT_EQ(formata(c.valor, c.formato), QString::fromUtf8(c.esperado)) << c.esperado;
}

TEST(Formato, NaoDependeDaLocalidadeDaMaquina)
{
    // The previous default locale is kept and restored at the end. EXPECT failures do not return
    // early, so the restore always runs and later tests in the same process see the original
    // locale.
    const QLocale antes;
    // An English default locale would print "1,234.50" if the formatters followed the machine's
    // locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(formataValor(dec("-1234.5")), QStringLiteral("-1.234,50"));
    EXPECT_EQ(dataPorExtenso(QDate(2024, 5, 1)), QStringLiteral("1 de Maio de 2024"));
    QLocale::setDefault(antes);
}

} // namespace
