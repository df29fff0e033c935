// Amounts in words as the Termo of Annex XV writes them: the cases where Brazilian wording is
// easy to get wrong ("de" only before a round million's currency, "e" between the last groups,
// "cem" against "cento e um", singular and plural of reais and centavos).
#include "reports/engine/Formato.h"

#include <gtest/gtest.h>

namespace {

using namespace tcepe::reports;

TEST(ValorPorExtenso, BrazilianRealsAndCentavos)
{
    const std::pair<const char *, const char *> casos[] = {
        {"0.01", "um centavo"},
        {"0.10", "dez centavos"},
        {"1.00", "um real"},
        {"2345.67", "dois mil trezentos e quarenta e cinco reais e sessenta e sete centavos"},
        {"1000000.00", "um milhão de reais"},
        {"1000000.01", "um milhão de reais e um centavo"},
        {"2000000.00", "dois milhões de reais"},
        {"100000000.00", "cem milhões de reais"},
        {"1200000.00", "um milhão e duzentos mil reais"},
        {"1000100.00", "um milhão e cem reais"},
        {"2500321.00", "dois milhões quinhentos mil trezentos e vinte e um reais"},
        {"1000000000.00", "um bilhão de reais"},
        {"100.00", "cem reais"},
        {"101.00", "cento e um reais"},
        {"200.00", "duzentos reais"},
        {"1101.00", "mil cento e um reais"},
        {"10000.00", "dez mil reais"},
        {"15.15", "quinze reais e quinze centavos"},
        {"489.00", "quatrocentos e oitenta e nove reais"},
        {"-2345.67", "dois mil trezentos e quarenta e cinco reais e sessenta e sete centavos"},
    };
    for (const auto &[valor, esperado] : casos)
        EXPECT_EQ(valorPorExtenso(*tcepe::Decimal::parse(QString::fromLatin1(valor))), QString::fromUtf8(esperado)) << valor;
}

} // namespace
