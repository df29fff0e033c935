// The amount field, the account level, the line assembler and the choices of a run, as tables.
#include "cop/CampoCOP.h"
#include "cop/PeriodoCOP.h"

#include <gtest/gtest.h>

using namespace tcepe;
using namespace tcepe::cop;

namespace {

// A decimal as text and the 18-byte amount field expected for it.
struct CasoValor {
    const char *valor;
    const char *esperado;
};

// Two implied decimals whatever the value's scale: 1234.5 and 123.45 no longer meet, nor do
// 0.10 and 0.01.
TEST(FormataValorCOP, SinalECentavosComZerosAte17)
{
    // Worked: "1234.5" is 123450 cents, written as the sign and then 17 digits filled with zeros:
    // "+00000000000123450". The largest amount, 999999999999999.99, fills all 17 digits with
    // nines.
    const CasoValor casos[] = {
        {"0.01", "+00000000000000001"},
        {"0.10", "+00000000000000010"},
        {"0.1", "+00000000000000010"},
        {"1234.50", "+00000000000123450"},
        {"1234.5", "+00000000000123450"},
        {"123.45", "+00000000000012345"},
        {"100", "+00000000000010000"},
        {"-5.00", "-00000000000000500"},
        {"-7.25", "-00000000000000725"},
        {"-0.01", "-00000000000000001"},
        {"0", "+00000000000000000"},
        {"0.00", "+00000000000000000"},
        {"9999999999999.99", "+00999999999999999"},
        {"999999999999999.99", "+99999999999999999"},
        {"-999999999999999.99", "-99999999999999999"},
    };
    for (const CasoValor &c : casos) {
        // Every row must parse; a failed parse stops that row with its text.
        const auto v = Decimal::parse(QString::fromLatin1(c.valor));
        ASSERT_TRUE(v) << c.valor;
        EXPECT_EQ(FormataValorCOP(*v), QString::fromLatin1(c.esperado)) << c.valor;
        EXPECT_EQ(FormataValorCOP(*v).size(), 18) << c.valor;
    }
}

// 10^17 cents has 18 digits, one more than the field holds, so both signs are refused with
// ErroCOP.
TEST(FormataValorCOP, ValorQueNaoCabeEm17DigitosEhRecusado)
{
    EXPECT_THROW(FormataValorCOP(Decimal::fromCentavos(100000000000000000LL)), ErroCOP);
    EXPECT_THROW(FormataValorCOP(Decimal::fromCentavos(-100000000000000000LL)), ErroCOP);
}

// Same code, different entity: "1111011000" is level 6 for entity 1 and 5 for entity 0. The short
// code "11" and "1111100000" both give 6.
TEST(NivelConta, UltimoTesteQueValeVence)
{
    const struct {
        const char *balco;
        qint64 empresa;
        const char *nivel;
    } casos[] = {
        {"1110000000", 1, "3"}, {"1000000000", 1, "1"}, {"1111000000", 1, "4"}, {"1111011000", 1, "6"},
        {"1100000000", 1, "2"}, {"1111011000", 0, "5"}, {"1000000000", 0, "1"}, {"11", 1, "6"},
        {"1111100000", 1, "6"}, {"2110000000", 1, "3"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(NivelConta(QString::fromLatin1(c.balco), c.empresa), QString::fromLatin1(c.nivel))
            << c.balco << " empresa " << c.empresa;
}

TEST(LinhaCOP, CortaCompletaLimpaECodificaUmaVez)
{
    // The record type character is the first byte of the line.
    LinhaCOP l(u'X');
    l.texto(5, QStringLiteral("SÃO PAULO"))
        .limpo(8, QStringLiteral("ação-é"))
        .digitos(6, QStringLiteral("12.3/4"))
        .valor(Decimal::fromCentavos(-1))
        .brancos(2)
        .constante(QStringLiteral("Ou"));
    // Traced: "SÃO PAULO" cut to 5 is "SÃO P", with Ã as one byte. "ação-é" is upper-cased,
    // stripped of accents and the hyphen, and padded to 8. "12.3/4" keeps its digits "1234",
    // padded to 6. -1 cent becomes "-" and 17 digits. Then 2 blanks, "Ou" and CR LF.
    const QByteArray esperado = QByteArray("XS") + char(0xC3) + "O P" + "ACAOE   " + "1234  " + "-00000000000000001" +
                                "  " + "Ou" + "\r\n";
    // The width passed is 1 + 5 + 8 + 6 + 18 + 2 + 2 = 42, the type byte plus every field.
    EXPECT_EQ(l.bytes(1 + 5 + 8 + 6 + 18 + 2 + 2), esperado);
}

TEST(LinhaCOP, QuebraDeLinhaNoValorNaoPartiORegistro)
{
    LinhaCOP l(u'A');
    l.texto(6, QStringLiteral("AB\r\nCD"));
    // CR and LF each become a blank, so "AB\r\nCD" stays 6 bytes and the record stays on one line.
    EXPECT_EQ(l.bytes(7), QByteArray("AAB  CD\r\n"));
}

TEST(LinhaCOP, LarguraDiferenteDaDeclaradaEhErroDoLayout)
{
    LinhaCOP l(u'B');
    l.texto(10, QStringLiteral("1"));
    // The fields add up to 1 + 10 = 11, so only a declared width of 11 is accepted.
    EXPECT_THROW(l.bytes(12), std::logic_error);
    EXPECT_NO_THROW(l.bytes(11));
}

TEST(PeriodoCOP, MesDoExercicio)
{
    const struct {
        int ano, mes;
        QDate inicio, fim;
    } casos[] = {
        {2024, 2, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {2023, 2, QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {2024, 1, QDate(2024, 1, 1), QDate(2024, 1, 31)},
        {2024, 12, QDate(2024, 12, 1), QDate(2024, 12, 31)},
        {2024, 4, QDate(2024, 4, 1), QDate(2024, 4, 30)},
    };
    // February has 29 days in 2024 and 28 in 2023. Months 0 and 13 give no period.
    for (const auto &c : casos) {
        const auto p = periodoDoMes(c.ano, c.mes);
        ASSERT_TRUE(p) << c.mes;
        EXPECT_EQ(p->inicio, c.inicio);
        EXPECT_EQ(p->fim, c.fim);
    }
    EXPECT_FALSE(periodoDoMes(2024, 0));
    EXPECT_FALSE(periodoDoMes(2024, 13));
}

TEST(PeriodoCOP, PeriodoInvertidoEhRecusadoComMensagem)
{
    const auto invertido = periodoDeDatas(QDate(2024, 3, 31), QDate(2024, 3, 1));
    ASSERT_TRUE(std::holds_alternative<QString>(invertido));
    EXPECT_EQ(std::get<QString>(invertido),
              QStringLiteral("O período informado está invertido: a data inicial (31/03/2024) é posterior à data final (01/03/2024)."));
    // A period of a single day, with start equal to end, is accepted.
    const auto umDia = periodoDeDatas(QDate(2024, 3, 5), QDate(2024, 3, 5));
    ASSERT_TRUE(std::holds_alternative<Periodo>(umDia));
    EXPECT_EQ(std::get<Periodo>(umDia).inicio, QDate(2024, 3, 5));
}

TEST(PeriodoCOP, DatasEEntidadeDigitadas)
{
    // Only dd/mm/yyyy of a real date passes, and blanks around it are dropped. Single-digit parts,
    // ISO order, the empty mask and trailing text are refused.
    EXPECT_EQ(leData(QStringLiteral("29/02/2024")), QDate(2024, 2, 29));
    EXPECT_EQ(leData(QStringLiteral(" 01/03/2024 ")), QDate(2024, 3, 1));
    for (const char *invalida : {"31/02/2024", "2024-03-01", "1/3/2024", "", "__/__/____", "01/03/2024' OR 1=1"})
        EXPECT_FALSE(leData(QString::fromLatin1(invalida))) << invalida;
    // Leading zeros and blanks are accepted. Signs, decimals, words and "123456" are refused.
    EXPECT_EQ(leEntidade(QStringLiteral("1")), 1);
    EXPECT_EQ(leEntidade(QStringLiteral(" 02 ")), 2);
    for (const char *invalida : {"", "abc", "1 OR 1=1", "-1", "1.5", "123456"})
        EXPECT_FALSE(leEntidade(QString::fromLatin1(invalida))) << invalida;
}

} // namespace
