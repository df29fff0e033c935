// The line assembler: each field kind formatted by its routine, lines always of the layout's
// length in Windows-1252 bytes, and layouts or values that can't give such a line refused.
#include "sagres/Registro.h"

#include "sagres/FuncoesTCE.h"

#include <gtest/gtest.h>

#include <functional>

// Readable texts in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe::sagres;
using tcepe::Decimal;

namespace {

// Checks the record assembler, montaRegistro for text and linhaDoArquivo for bytes. It runs
// against a ten-field test layout, against NULL and database-typed values, against values that are
// too long or outside Windows-1252, and against every layout from layouts(). campo and constante
// build the FieldLayout entries, arquivoDeTeste joins them into one contiguous 72-character line,
// and dec turns literals into Decimal. Each value list holds one Campo per field in layout order,
// with an empty Campo for constant fields. Broken layouts and misplaced values make both
// verificaLayout and montaRegistro throw ErroLayout.
FieldLayout campo(int posicao, int largura, FieldKind tipo, const char *nome = "campo")
{
    FieldLayout f;
    f.name = QString::fromLatin1(nome);
    f.position = posicao;
    f.width = largura;
    f.kind = tipo;
    return f;
}

// Every constant field gets the name "frame". Its text must fit in its width, or the layout is
// refused, as the "constante mais larga" case shows.
FieldLayout constante(int posicao, int largura, const char *valor)
{
    FieldLayout f = campo(posicao, largura, FieldKind::Constant, "frame");
    f.constant = QString::fromLatin1(valor);
    return f;
}

// Every kind once: frame, year, digits, clean text, amount, signed amount, date, raw text,
// enumeration, frame.
FileLayout arquivoDeTeste()
{
    // Fields are contiguous and 1-based. Each position is the previous position plus its width
    // (1+6=7, 7+4=11, 11+5=16, … 66+1=67), so the last field ends at 67+6-1=72, the recordLength
    // the first test asserts.
    FileLayout l;
    l.number = 99;
    l.fileName = QStringLiteral("Teste.txt");
    l.title = QStringLiteral("99. TESTE");
    FieldLayout data = campo(50, 8, FieldKind::Date, "data");
    FieldLayout tipo = campo(66, 1, FieldKind::Enumeration, "tipo");
    tipo.allowed = {QStringLiteral("1"), QStringLiteral("2")};
    l.fields = {constante(1, 6, "000000"),
                campo(7, 4, FieldKind::Year, "ano"),
                campo(11, 5, FieldKind::Digits, "codigo"),
                campo(16, 10, FieldKind::CleanText, "nome"),
                campo(26, 12, FieldKind::Amount, "valor"),
                campo(38, 12, FieldKind::SignedAmount, "saldo"),
                data,
                campo(58, 8, FieldKind::RawText, "conta"),
                tipo,
                constante(67, 6, "000000")};
    return l;
}

// Precondition: the literal must parse, because the optional from Decimal::parse is dereferenced
// unchecked. Literals use a point as decimal separator, and the record writes a comma.
Decimal dec(const char *t)
{
    return *Decimal::parse(QString::fromLatin1(t));
}

} // namespace

TEST(Registro, EachKindByItsRoutine)
{
    const FileLayout l = arquivoDeTeste();
    ASSERT_EQ(l.recordLength(), 72);
    // Traced by field: "1.234-5" keeps only digits to give "12345". "Ação - Saúde" loses accents
    // and the dash and is upper-cased to exactly 10 characters. Amount drops the sign of -1234.5
    // while SignedAmount keeps it ahead of the zeros. The date is written ddMMyyyy. RawText is
    // kept as given, padded with blanks to 8.
    const QList<Campo> valores{{}, "2015", "1.234-5", QStringLiteral("Ação - Saúde"), dec("-1234.5"), dec("-1234.5"),
                               QDate(2016, 2, 29), "ab-12", "2", {}};
    const QString esperado = QStringLiteral("000000"
                                            "2015"
                                            "12345"
                                            "ACAO SAUDE"
                                            "000001234,50"
                                            "-00001234,50"
                                            "29022016"
                                            "ab-12   "
                                            "2"
                                            "000000");
    EXPECT_EQ(montaRegistro(l, valores), esperado);
    // The layout leaves lineEnd unset, so the default adds CRLF. For this ASCII-only line the
    // Windows-1252 bytes equal toLatin1.
    EXPECT_EQ(linhaDoArquivo(l, valores), esperado.toLatin1() + "\r\n");

    FileLayout semFim = l;
    semFim.lineEnd = LineEnd::None;
    EXPECT_EQ(linhaDoArquivo(semFim, valores), esperado.toLatin1()) << "the budget file's record has no line end";
}

TEST(Registro, ValuesAsTheDatabaseGivesThem)
{
    const FileLayout l = arquivoDeTeste();
    // NULLs: no amount is zero, no date is day zero, no text is blanks.
    const QString vazio = montaRegistro(l, {{}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
    // Each NULL gives a fixed filler: blanks for year, text, raw text and enumeration; zeros for
    // digits and both amounts (with no sign); and 30121899 for the date unless the layout allows a
    // zero date.
    EXPECT_EQ(vazio, QStringLiteral("000000") + QStringLiteral("    ") + QStringLiteral("00000") + QString(10, u' ')
                         + QStringLiteral("000000000,00") + QStringLiteral("000000000,00") + QStringLiteral("30121899")
                         + QString(8, u' ') + QStringLiteral(" ") + QStringLiteral("000000"));

    // Database-typed values go through the same routines. The int 2015 fills the year, and a
    // Decimal with scale 0 fills the digits field as "00042". fromCentavos(5) is 0,05. The text
    // "-3,5" is read as an amount with a decimal comma.
    const QList<Campo> doBanco{tcepe::db::Value(), tcepe::db::Value(2015), tcepe::db::Value(Decimal::fromScaled(42, 0)),
                               tcepe::db::Value("x"), tcepe::db::Value(Decimal::fromCentavos(5)),
                               tcepe::db::Value("-3,5"), tcepe::db::Value(QDate(2015, 1, 2)), tcepe::db::Value(),
                               tcepe::db::Value("1"), tcepe::db::Value()};
    EXPECT_EQ(montaRegistro(l, doBanco), QStringLiteral("000000") + QStringLiteral("2015") + QStringLiteral("00042")
                                             + QStringLiteral("X         ") + QStringLiteral("000000000,05")
                                             + QStringLiteral("-00000003,50") + QStringLiteral("02012015")
                                             + QString(8, u' ') + QStringLiteral("1") + QStringLiteral("000000"));
}

TEST(Registro, ZeroDateWhereTheLayoutAllowsIt)
{
    FileLayout l;
    l.number = 1;
    l.fileName = QStringLiteral("D.txt");
    FieldLayout d = campo(1, 8, FieldKind::Date);
    d.zeroDateAllowed = true;
    l.fields = {d};
    // With zeroDateAllowed, a NULL date and 30/12/1899 both give eight zeros, while a real date
    // still gives ddMMyyyy.
    EXPECT_EQ(montaRegistro(l, {Campo()}), QStringLiteral("00000000"));
    EXPECT_EQ(montaRegistro(l, {QDate(1899, 12, 30)}), QStringLiteral("00000000"));
    EXPECT_EQ(montaRegistro(l, {QDate(2015, 12, 31)}), QStringLiteral("31122015"));
}

TEST(Registro, LineLengthCannotChange)
{
    const FileLayout l = arquivoDeTeste();
    // Too long, line breaks, characters outside Windows-1252, a huge amount: still 72 bytes.
    const QList<QList<Campo>> dificeis{
        {{}, "20155", "12345678901", QStringLiteral("nome\ncom quebra muito longa"), dec("99999999999.99"),
         dec("-99999999999.99"), QDate(2015, 1, 1), QStringLiteral("a\r\nb\tc"), "12", {}},
        {{}, "", "", QStringLiteral("\U0001F600\U0001F600 x"), dec("0.001"), dec("-0.001"), QDate(),
         QStringLiteral("中文€\U0001F600"), "", {}},
    };
    // Each hard row must come out as exactly 72 bytes plus CRLF, with no CR or LF inside the
    // record.
    for (const QList<Campo> &valores : dificeis) {
        const QByteArray bytes = linhaDoArquivo(l, valores);
        ASSERT_EQ(bytes.size(), l.recordLength() + 2);
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_FALSE(bytes.left(l.recordLength()).contains('\n')) << "a record is one line";
        EXPECT_FALSE(bytes.left(l.recordLength()).contains('\r'));
    }
    // mid is 0-based, so index 15 is position 16, the 10-character nome field.
    EXPECT_EQ(montaRegistro(l, dificeis[0]).mid(15, 10), QStringLiteral("NOME COM Q")) << "a line feed becomes a blank";
    EXPECT_EQ(montaRegistro(l, dificeis[1]).mid(15, 10), QStringLiteral("?? X      ")) << "one substitute per character";
    // Index 57 is position 58, the conta field. Each of the two CJK characters and the emoji
    // becomes one "?". € is byte 0x80 in Windows-1252.
    EXPECT_EQ(linhaDoArquivo(l, dificeis[1]).mid(57, 8), QByteArray("??\x80?    "));
    // -0.001 rounds to 0,00, and a zero amount is written without a minus sign.
    EXPECT_EQ(montaRegistro(l, dificeis[1]).mid(37, 12), QStringLiteral("000000000,00")) << "rounds to an unsigned zero";
    // "99999999999,99" has 14 characters and the field has 12, so the last two are dropped.
    EXPECT_EQ(montaRegistro(l, dificeis[0]).mid(25, 12), QStringLiteral("99999999999,"))
        << "an amount wider than its field loses its last characters, as CompletaEspacos cuts";
}

TEST(Registro, ReadyTextAndBlankPaddedCodes)
{
    FileLayout l;
    l.number = 2;
    l.fileName = QStringLiteral("U.txt");
    FieldLayout esquerda = campo(11, 6, FieldKind::Digits, "cpf");
    esquerda.blankPadded = true;
    FieldLayout texto = campo(17, 20, FieldKind::Constant, "historico");
    texto.constant = QStringLiteral("NADA INFORMADO");
    l.fields = {campo(1, 10, FieldKind::Digits, "unidade"), esquerda, texto};
    // A pronto value is written as given, dot included, and left-aligned with blank padding:
    // "0002.001" plus 2 blanks makes 10. The blank-padded digits field turns "12.3" into "123"
    // plus 3 blanks. A NULL in the constant field writes the constant padded to 20.
    EXPECT_EQ(montaRegistro(l, {Campo::pronto(ZerosEsquerda(QStringLiteral("2.001"), 8)), "12.3", {}}),
              QStringLiteral("0002.001  123   NADA INFORMADO      "));
    // A value equal to the constant's own text is accepted. An empty value in the blank-padded
    // code gives 6 blanks.
    EXPECT_EQ(montaRegistro(l, {Campo::pronto(QStringLiteral("02.001")), "", QStringLiteral("NADA INFORMADO")}),
              QStringLiteral("02.001    ") + QStringLiteral("      ") + QStringLiteral("NADA INFORMADO      "));
}

TEST(Registro, InconsistentLayoutsAndMisplacedValuesAreRefused)
{
    const FileLayout bom = arquivoDeTeste();
    const QList<Campo> valores{{}, "2015", "1", "a", dec("1"), dec("1"), QDate(2015, 1, 1), "x", "1", {}};
    ASSERT_NO_THROW(montaRegistro(bom, valores));

    const struct {
        const char *caso;
        std::function<void(FileLayout &)> estraga;
    } layouts[] = {
        {"lacuna", [](FileLayout &l) { l.fields[2].position = 12; }},
        {"sobreposição", [](FileLayout &l) { l.fields[3].width = 11; }},
        {"largura zero", [](FileLayout &l) { l.fields[8].width = 0; }},
        {"constante mais larga", [](FileLayout &l) { l.fields[9].constant = QStringLiteral("0000000"); }},
    };
    // Each case copies the valid layout and breaks one field. fields[2] moved to 12 leaves
    // position 11 uncovered. fields[3] widened to 11 reaches position 26, where valor starts.
    // fields[8] gets width 0. fields[9] gets a 7-character constant in 6 columns.
    for (const auto &c : layouts) {
        FileLayout l = bom;
        c.estraga(l);
        EXPECT_THROW(verificaLayout(l), ErroLayout) << c.caso;
        EXPECT_THROW(montaRegistro(l, valores), ErroLayout) << c.caso;
    }

    const struct {
        const char *caso;
        int indice;
        Campo valor;
    } valoresErrados[] = {
        {"valor num campo constante (valores desalinhados)", 0, Campo("2015")},
        {"texto que não é número num valor", 4, Campo("12a")},
        {"data num valor", 5, Campo(QDate(2015, 1, 1))},
        {"texto num campo de data", 6, Campo("01012015")},
        {"valor com decimais num código", 2, Campo(dec("1.5"))},
    };
    // Each case puts one wrong value into an otherwise valid list: text in a constant field,
    // non-numeric text or a date in an amount, text in a date, and a fractional value in a digits
    // code.
    for (const auto &c : valoresErrados) {
        QList<Campo> v = valores;
        v[c.indice] = c.valor;
        EXPECT_THROW(montaRegistro(bom, v), ErroLayout) << c.caso;
    }
    FileLayout semCampos = bom;
    semCampos.fields.clear();
    // A layout with no fields passes verification but cannot build a record.
    EXPECT_NO_THROW(verificaLayout(semCampos)) << "a file always written empty";
    EXPECT_THROW(montaRegistro(semCampos, {}), ErroLayout) << "but it has no record";

    QList<Campo> curto = valores;
    curto.removeLast();
    EXPECT_THROW(montaRegistro(bom, curto), ErroLayout) << "one value per field";
    // The EXPECT_THROW above ensures this call throws, so the message check always runs.
    try {
        montaRegistro(bom, curto);
    } catch (const ErroLayout &e) {
        EXPECT_TRUE(e.mensagem.contains(QStringLiteral("Teste.txt"))) << e.mensagem.toStdString();
    }
}

TEST(Registro, EveryRemittanceLayoutGivesLinesOfItsLength)
{
    ASSERT_FALSE(layouts().isEmpty());
    for (const FileLayout &l : layouts()) {
        ASSERT_NO_THROW(verificaLayout(l)) << l.fileName.toStdString();
        if (l.fields.isEmpty())
            continue; // written empty
        // Empty values and values far too long: the line length never moves.
        QList<Campo> vazios;
        QList<Campo> longos;
        // Every field gets a NULL for vazios and an oversized value for longos, so both lines must
        // keep the layout's exact length.
        for (const FieldLayout &f : l.fields) {
            vazios << Campo();
            switch (f.kind) {
            case FieldKind::Constant: longos << Campo(); break;
            case FieldKind::Amount:
            case FieldKind::SignedAmount: longos << Campo(dec("-123456789012345.67")); break;
            case FieldKind::Date: longos << Campo(QDate(2016, 2, 29)); break;
            // Width plus 7 nines, then a line feed and a Ç, overflows the field and tests both the
            // break and the encoding.
            default: longos << Campo(QString(f.width + 7, u'9') + QStringLiteral("\nÇ")); break;
            }
        }
        // Only CrLf adds bytes; any other lineEnd adds none.
        const int fim = l.lineEnd == LineEnd::CrLf ? 2 : 0;
        EXPECT_EQ(linhaDoArquivo(l, vazios).size(), l.recordLength() + fim) << l.fileName.toStdString();
        EXPECT_EQ(linhaDoArquivo(l, longos).size(), l.recordLength() + fim) << l.fileName.toStdString();
    }
}
