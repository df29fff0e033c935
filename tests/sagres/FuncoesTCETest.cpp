// The SAGRES field routines as tables of cases: the worked examples of the record conventions
// and the boundaries that decide whether the court's collector accepts a field.
#include "sagres/FuncoesTCE.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>

// Readable texts in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe::sagres;
using tcepe::Decimal;

namespace {

// Turns a literal into a Decimal. The parse result is dereferenced directly, so every text given
// here must be a valid decimal.
Decimal dec(const char *texto)
{
    return *Decimal::parse(QString::fromLatin1(texto));
}

// One table row: a label for the failure message, the call to make, and the text it must return.
// The call is kept as a function so that it runs inside confere, where the failure can be tied to
// its label.
struct CasoTexto {
    const char *rotina;
    std::function<QString()> chamada;
    QString esperado;
};

// Uses EXPECT rather than ASSERT, so one wrong row does not hide the rows after it. Each failure
// carries the row's label.
void confere(const std::vector<CasoTexto> &casos)
{
    for (const CasoTexto &c : casos)
        EXPECT_EQ(c.chamada(), c.esperado) << c.rotina;
}

} // namespace

// The width is a hard limit for the padding routines. Longer texts are cut and shorter ones are
// filled: blanks on the right for CompletaEspacos, zeros on the left or right for the Zeros
// routines. PreencheZeros is the exception: it only pads, and leaves a text longer than the width
// as it is.
TEST(FuncoesTCE, CutAndPadToWidth)
{
    confere({
        {"CompletaEspacos corta", [] { return CompletaEspacos(6, QStringLiteral("ABCDEFGH")); }, QStringLiteral("ABCDEF")},
        {"CompletaEspacos completa", [] { return CompletaEspacos(6, QStringLiteral("AB")); }, QStringLiteral("AB    ")},
        {"CompletaEspacos vazio", [] { return CompletaEspacos(3, QString()); }, QStringLiteral("   ")},
        {"CompletaEspacos largura 0", [] { return CompletaEspacos(0, QStringLiteral("AB")); }, QString()},
        {"ZerosEsquerda corta", [] { return ZerosEsquerda(QStringLiteral("12345678"), 5); }, QStringLiteral("12345")},
        {"ZerosEsquerda completa", [] { return ZerosEsquerda(QStringLiteral("12"), 5); }, QStringLiteral("00012")},
        {"ZerosEsquerda vazio", [] { return ZerosEsquerda(QString(), 3); }, QStringLiteral("000")},
        {"ZerosDireita completa", [] { return ZerosDireita(QStringLiteral("12"), 5); }, QStringLiteral("12000")},
        {"ZerosDireita corta", [] { return ZerosDireita(QStringLiteral("1234567"), 5); }, QStringLiteral("12345")},
        {"PreencheZeros completa", [] { return PreencheZeros(QStringLiteral("123"), 6); }, QStringLiteral("000123")},
        {"PreencheZeros mantém o texto maior", [] { return PreencheZeros(QStringLiteral("1234567"), 6); },
         QStringLiteral("1234567")},
    });
}

// FormataNumero keeps only the digits and left-pads them with zeros to n, so "1.234-5" at 8
// becomes 00012345. A longer result is not cut. FormataNumeroSinal moves a minus found anywhere to
// the front and pads the digits to n-1, so "1-2" at 5 becomes -0012. FormataValor fills 16
// columns, comma included, and drops the sign. FormataValorSinal puts the minus in the first
// column in place of a zero.
TEST(FuncoesTCE, NumbersAndAmounts)
{
    confere({
        {"FormataNumero 1.234-5", [] { return FormataNumero(QStringLiteral("1.234-5"), 8); }, QStringLiteral("00012345")},
        {"FormataNumero brancos e barras", [] { return FormataNumero(QStringLiteral(" 12 / 3 "), 5); },
         QStringLiteral("00123")},
        {"FormataNumero vazio", [] { return FormataNumero(QString(), 4); }, QStringLiteral("0000")},
        {"FormataNumero maior que n", [] { return FormataNumero(QStringLiteral("1234567"), 4); },
         QStringLiteral("1234567")},
        {"FormataNumeroSinal -12", [] { return FormataNumeroSinal(QStringLiteral("-12"), 5); }, QStringLiteral("-0012")},
        {"FormataNumeroSinal positivo", [] { return FormataNumeroSinal(QStringLiteral("12"), 5); }, QStringLiteral("00012")},
        {"FormataNumeroSinal sinal no meio", [] { return FormataNumeroSinal(QStringLiteral("1-2"), 5); },
         QStringLiteral("-0012")},
        {"FormataValor zero", [] { return FormataValor(ValorTexto(2, Decimal()), 16); },
         QStringLiteral("000000000000") + QStringLiteral("0,00")},
        {"FormataValor 1234.5", [] { return FormataValor(ValorTexto(2, dec("1234.5")), 16); },
         QStringLiteral("000000000") + QStringLiteral("1234,50")},
        {"FormataValor perde o sinal", [] { return FormataValor(ValorTexto(2, dec("-1234.5")), 16); },
         QStringLiteral("000000000") + QStringLiteral("1234,50")},
        {"FormataValorSinal -1234.5", [] { return FormataValorSinal(ValorTexto(2, dec("-1234.5")), 16); },
         QStringLiteral("-00000000") + QStringLiteral("1234,50")},
        {"FormataValorSinal positivo", [] { return FormataValorSinal(ValorTexto(2, dec("1234.5")), 16); },
         QStringLiteral("000000000") + QStringLiteral("1234,50")},
        {"FormataValor grande", [] { return FormataValor(ValorTexto(2, dec("123456789012.34")), 16); },
         QStringLiteral("0123456789012,34")},
    });
}

// Half-way values round away from zero: 2.675 gives 2,68 and -0.005 gives -0,01. A negative value
// that rounds to zero prints without a sign, as -0.004 giving 0,00 shows. With zero decimals no
// comma is written, so 7.5 gives 8.
TEST(FuncoesTCE, ValorTextoRoundsHalfAwayFromZeroWithADecimalCommaWhateverTheLocale)
{
    const QLocale antes;
    // Sets a default locale whose decimal separator is a point, so these cases show that the comma
    // does not come from the locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        const char *valor;
        int decimais;
        const char *esperado;
    } casos[] = {
        {"2.675", 2, "2,68"},      {"-2.675", 2, "-2,68"},   {"2.665", 2, "2,67"},      {"2.6649", 2, "2,66"},
        {"0.005", 2, "0,01"},      {"-0.005", 2, "-0,01"},   {"-0.004", 2, "0,00"},     {"1234.5", 2, "1234,50"},
        {"1234567.891", 2, "1234567,89"}, {"0", 2, "0,00"},  {"7", 0, "7"},             {"7.5", 0, "8"},
        {"-7.5", 0, "-8"},         {"1.23456", 4, "1,2346"}, {"12", 3, "12,000"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ValorTexto(c.decimais, dec(c.valor)), QString::fromLatin1(c.esperado)) << c.valor;
    // Puts back the default captured in antes, so later tests in the same process see the locale
    // they started with.
    QLocale::setDefault(antes);

    // Arredonda applies the same half-away-from-zero rule but returns a Decimal. Its scale equals
    // the requested decimals even when padding is needed, so 10 comes back with scale 2.
    EXPECT_EQ(Arredonda(2, dec("2.675")), dec("2.68"));
    EXPECT_EQ(Arredonda(2, dec("-2.675")), dec("-2.68"));
    EXPECT_EQ(Arredonda(2, dec("-2.674")), dec("-2.67"));
    EXPECT_EQ(Arredonda(2, dec("10")).scale(), 2) << "brought to exactly that many decimals";
    EXPECT_EQ(Arredonda(0, dec("0.5")), dec("1"));
}

// Accents go, letters are upper-cased, quotes and slashes become blanks, and hyphens, backquotes,
// acute accents, en dashes, underscores and bullets vanish. CR becomes a blank while LF stays
// inside the text. Blanks and control characters are trimmed from both ends, and digits, points
// and commas pass unchanged.
TEST(FuncoesTCE, LimpaTexto)
{
    confere({
        {"exemplo", [] { return LimpaTexto(QStringLiteral("Ação - Saúde/Educação")); }, QStringLiteral("ACAO SAUDE EDUCACAO")},
        {"aspas e barras viram brancos", [] { return LimpaTexto(QStringLiteral("a'b\"c\\d/e")); },
         QStringLiteral("A B C D E")},
        {"removidos", [] { return LimpaTexto(QStringLiteral("a-b`c\u00B4d\u2013e_f\u2022g")); }, QStringLiteral("ABCDEFG")},
        {"CR vira branco", [] { return LimpaTexto(QStringLiteral("linha1\rlinha2")); }, QStringLiteral("LINHA1 LINHA2")},
        {"LF fica", [] { return LimpaTexto(QStringLiteral("linha1\nlinha2")); }, QStringLiteral("LINHA1\nLINHA2")},
        {"apara brancos e controles", [] { return LimpaTexto(QStringLiteral("\t\n  abc \r\n")); }, QStringLiteral("ABC")},
        {"maiúsculas de Windows-1252; ß não tem", [] { return LimpaTexto(QStringLiteral("æble ß")); },
         QStringLiteral("\u00C6BLE \u00DF")},
        {"vazio", [] { return LimpaTexto(QString()); }, QString()},
        {"números e vírgula ficam", [] { return LimpaTexto(QStringLiteral("1.234,50")); }, QStringLiteral("1.234,50")},
    });
}

TEST(FuncoesTCE, LimpaTextoHalvesRunsOfBlanksTwiceOnly)
{
    // A run of n blanks ends as ceil(ceil(n/2)/2) blanks: the host's rule, not a full collapse.
    const int esperado[] = {0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3};
    // Index n holds the expected count for n blanks; index 0 is never read. For example, 5 blanks
    // halve to 3 and then to 2, and 9 halve to 5 and then to 3.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(LimpaTexto(QStringLiteral("A") + QString(n, u' ') + QStringLiteral("B")),
                  QStringLiteral("A") + QString(esperado[n], u' ') + QStringLiteral("B"))
            << n << " brancos";
    // Removing the hyphen leaves two blanks side by side, and halving them leaves one.
    EXPECT_EQ(LimpaTexto(QStringLiteral("A - B")), QStringLiteral("A B")) << "the blanks around a removed hyphen merge";
}

// RetiraAcentos maps only the listed accented vowels, ç, ñ and ý/ÿ to plain letters, in both
// cases. Every other character is kept. RetiraQuebras deletes CR and LF outright, where LimpaTexto
// turns CR into a blank. SoNumeros keeps only the ASCII digits, so a digit from another script is
// dropped.
TEST(FuncoesTCE, RetiraAcentosQuebrasESoNumeros)
{
    confere({
        {"minúsculas", [] { return RetiraAcentos(QStringLiteral("áâãàäå éêèë íîìï óôõòö úûùü ç ñ ýÿ")); },
         QStringLiteral("aaaaaa eeee iiii ooooo uuuu c n yy")},
        {"maiúsculas", [] { return RetiraAcentos(QStringLiteral("ÁÂÃÀÄÅ ÉÊÈË ÍÎÌÏ ÓÔÕÒÖ ÚÛÙÜ Ç Ñ Ý")); },
         QStringLiteral("AAAAAA EEEE IIII OOOOO UUUU C N Y")},
        {"outros ficam", [] { return RetiraAcentos(QStringLiteral("ø Ø º ª € ß")); }, QStringLiteral("ø Ø º ª € ß")},
        {"RetiraQuebras", [] { return RetiraQuebras(QStringLiteral("a\r\nb\nc\rd")); }, QStringLiteral("abcd")},
        {"SoNumeros", [] { return SoNumeros(QStringLiteral("12.345-6/x ٣7")); }, QStringLiteral("1234567")},
    });
}

// A date is valid only if it exists and is not the host's day zero. The day after day zero already
// counts as valid.
TEST(FuncoesTCE, DatesAndMonthEnds)
{
    EXPECT_FALSE(DataValida(QDate())) << "no date";
    EXPECT_FALSE(DataValida(QDate(1899, 12, 30))) << "the host's day zero";
    EXPECT_FALSE(DataValida(std::optional<QDate>()));
    EXPECT_FALSE(DataValida(QDate(2015, 2, 29))) << "not a calendar date";
    EXPECT_TRUE(DataValida(QDate(2016, 2, 29)));
    EXPECT_TRUE(DataValida(QDate(1899, 12, 31)));

    EXPECT_EQ(FormataData(QDate(2016, 2, 29)), QStringLiteral("29022016"));
    EXPECT_EQ(FormataData(QDate(2015, 1, 2)), QStringLiteral("02012015"));
    // FormataData writes DDMMYYYY. A null QDate and an empty optional print as day zero rather
    // than as blanks.
    EXPECT_EQ(FormataData(QDate()), QStringLiteral("30121899")) << "a missing date prints as day zero";
    EXPECT_EQ(FormataData(std::optional<QDate>()), QStringLiteral("30121899"));

    const struct {
        int mes, ano, dias;
    } meses[] = {{2, 2016, 29}, {2, 2015, 28}, {2, 2000, 29}, {2, 1900, 28}, {12, 2015, 31}, {4, 2015, 30}, {1, 2015, 31}};
    // The leap-year cases cover all three rules: 2016 divisible by 4, 1900 a century that is not a
    // leap year, and 2000 a century divisible by 400.
    for (const auto &m : meses)
        EXPECT_EQ(UltimoDiaMes(m.mes, m.ano), m.dias) << m.mes << "/" << m.ano;
    // Months outside 1 to 12 raise std::invalid_argument instead of returning a day count.
    EXPECT_THROW(UltimoDiaMes(13, 2015), std::invalid_argument);
    EXPECT_THROW(UltimoDiaMes(0, 2015), std::invalid_argument);
}

// Per the table, a trimmed natureza C gives 1 when the value is zero or negative and 0 when it is
// positive. Any other non-blank natureza gives 0. A blank natureza falls back to the account's
// first character: odd digits 1, 3, 5 and 7 give 0, even digits 2, 4, 6 and 8 give 1, and 9, a
// letter or an empty account give an empty text.
TEST(FuncoesTCE, IndicadorNatureza)
{
    const struct {
        const char *natureza, *conta, *valor, *esperado;
    } casos[] = {
        {"", "9", "0", ""},        {"C", "1", "-0.01", "1"}, {"C", "2", "0.01", "0"}, {"C", "", "0", "1"},
        {" C ", "", "0", "1"},     {"D", "2", "0", "0"},     {"X", "2", "0", "0"},    {"", "1111", "0", "0"},
        {"", "3", "0", "0"},       {"", "5", "0", "0"},      {"", "7", "0", "0"},     {"", "2", "0", "1"},
        {"", "4", "0", "1"},       {"", "6", "0", "1"},      {"", "8", "0", "1"},     {"", "", "0", ""},
        {"  ", "21", "0.00", "1"}, {"", "A", "0", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(IndicadorNatureza(QString::fromLatin1(c.natureza), QString::fromLatin1(c.conta), dec(c.valor)),
                  QString::fromLatin1(c.esperado))
            << "natureza '" << c.natureza << "' conta '" << c.conta << "' valor " << c.valor;
}

// FormataConta drops punctuation and upper-cases a letter check digit. A trailing blank or an
// empty input yields an empty text. Per the cases, FormataAgencia pads the first four digits to
// five and appends the sixth digit, or 0 when there is none: 1234567 becomes 012346.
TEST(FuncoesTCE, BankAccountsAndBranches)
{
    confere({
        {"FormataConta", [] { return FormataConta(QStringLiteral("1234-5")); }, QStringLiteral("12345")},
        {"FormataConta dígito letra", [] { return FormataConta(QStringLiteral("12.345-x")); }, QStringLiteral("12345X")},
        {"FormataConta último branco", [] { return FormataConta(QStringLiteral("12345 ")); }, QString()},
        {"FormataConta vazio", [] { return FormataConta(QString()); }, QString()},
        {"FormataConta um caractere", [] { return FormataConta(QStringLiteral("x")); }, QStringLiteral("X")},
        {"FormataAgencia sem sexto dígito", [] { return FormataAgencia(QStringLiteral("1234-5")); }, QStringLiteral("012340")},
        {"FormataAgencia seis dígitos", [] { return FormataAgencia(QStringLiteral("123456")); }, QStringLiteral("012346")},
        {"FormataAgencia curta", [] { return FormataAgencia(QStringLiteral("12")); }, QStringLiteral("000120")},
        {"FormataAgencia vazia", [] { return FormataAgencia(QString()); }, QStringLiteral("000000")},
        {"FormataAgencia sete dígitos", [] { return FormataAgencia(QStringLiteral("1234567")); }, QStringLiteral("012346")},
    });
}

// The result depends on both the length and the format letter. Under D, 1230567 is reshaped to
// 0123567 while 1234567 is kept. Eight or nine digits under D are cut to 2015123. An empty number
// stays empty, and six digits under M gain a leading zero.
TEST(FuncoesTCE, FormataNEMPGByLengthAndFormat)
{
    const struct {
        const char *numero, *formato, *esperado;
    } casos[] = {
        {"12345", "D", "12345"},       {"12345", "M", "12345"},       {"123456", "P", "123456"},
        {"1234567", "X", "1234567"},   {"123456", "D", "123456"},     {"1230567", "D", "0123567"},
        {"1234567", "D", "1234567"},   {"20150123", "D", "2015123"},  {"201501234", "D", "2015123"},
        {"123456", "M", "0123456"},    {"1234567", "M", "1234567"},   {"12345678", "M", "12345678"},
        {"", "D", ""},                 {"123456", "d", "123456"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormataNEMPG(QString::fromLatin1(c.numero), QString::fromLatin1(c.formato)),
                  QString::fromLatin1(c.esperado))
            << c.numero << " formato " << c.formato;
}

TEST(FuncoesTCE, Windows1252IsOneBytePerCharacter)
{
    const QString texto = QStringLiteral("Ação € “x” ĉ 中");
    const QByteArray bytes = CodificaWindows1252(texto);
    EXPECT_EQ(bytes, QByteArray("A\xE7\xE3o \x80 \x93x\x94 ? ?"));
    // The byte count equals the character count: every character becomes exactly one byte, and a
    // character with no Windows-1252 byte becomes a question mark.
    EXPECT_EQ(bytes.size(), texto.size());

    // A character outside the Basic Multilingual Plane is one character, one substitute.
    const QString emoji = QStringLiteral("a\U0001F600b");
    // An emoji is one character but two UTF-16 units. ParaWindows1252 replaces the whole pair with
    // a single ?, and encoding that result keeps the length at three.
    EXPECT_EQ(ParaWindows1252(emoji), QStringLiteral("a?b"));
    EXPECT_EQ(CodificaWindows1252(ParaWindows1252(emoji)), QByteArray("a?b"));
    // The C1 control is not kept, even though a byte value could be found for it, while the
    // Latin-1 letter after it is.
    EXPECT_EQ(ParaWindows1252(QStringLiteral("\u0085x\u00FF")), QStringLiteral("?x\u00FF")) << "C1 controls";
    EXPECT_EQ(CodificaWindows1252(QString()), QByteArray());
}
