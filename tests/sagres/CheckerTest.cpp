// The remittance checker on small hand-written folders: a clean remittance passes, and each kind
// of fault the court's collector would reject is reported once, at its file, line and field.
#include "sagres/Checker.h"
#include "sagres/FuncoesTCE.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

using namespace tcepe::sagres;

namespace {

// Builds small remittance folders in temporary directories from fixed-width lines typed after the
// record tables, runs checkFolder over them and inspects its CheckReport: violations with file,
// line, field and problem text, one summary per file with layout, prefix and line count, and
// warnings. Each parameterized Falha case carries one fault in an otherwise well-formed file and
// expects exactly one violation, at its place. The other tests cover splitting names into prefix
// and layout, reading fields by column, Windows-1252 decoding, agreement between LimpaTexto and
// the CleanText kind, and empty files. grava writes the files; todas prints every violation when a
// count check fails.
const QByteArray kCrLf("\r\n");
// Twelve characters: the Falha cases keep the first six and supply their own last six, the month
// and year, which is how they put month 14 into a name; checkFolder hands the whole twelve back as
// each file's prefix.
const QString kPrefixo = QStringLiteral("000123052024");

// Lines typed from the record tables.
// 13. NormaAtualizacao.txt (43): frame, year, decree, law, decree date, decree type, frame.
QByteArray norma(const QByteArray &data = "29022024", const QByteArray &fim = "000000")
{
    // 6 + 4 + 9 + 9 + 8 + 1 + 6 = 43 bytes, so the decree date sits at columns 29 to 36, the
    // decree type at 37 and the closing frame at 38 to 43; data replaces only the date and fim
    // only the closing frame, so the line stays at 43.
    return "000000" "2024" "001232024" "000452023" + data + "1" + fim;
}

// 2. UnidadeOrcamentaria.txt (78): frame, unit, name (50), court unit, frame.
QByteArray unidade(const QByteArray &nome, const QByteArray &codigo = "0000000101")
{
    // leftJustified pads the name with blanks to 50 bytes and leaves a longer one whole, so a name
    // of up to 50 bytes gives 6 + 10 + 50 + 6 + 6 = 78; the name starts at column 17, so the 19th
    // byte of SECRETARIA DE SAUDe is column 35 and the hyphen of SECRETARIA DE SAUDE - PE, its
    // 21st byte, is column 37.
    return "000000" + codigo + nome.leftJustified(50, ' ') + "000123" "000000";
}

// 1. Orcamento.txt (67), written without a line end.
const QByteArray kOrcamento("000000" "2024" "15122023" "000452023" "10072023" "000302023" "20122021" "000122021"
                            "000000");

// 20. Retencao.txt (59): the amount keeps its sign.
QByteArray retencao(const QByteArray &valor = "-000000001234,50", const QByteArray &tipo = "01")
{
    // 6 + 4 + 10 + 7 + 7 + 16 + 2 + 1 + 6 = 59: valor must keep its 16 bytes and tipo its 2 for
    // the line to stay at the record length, which keeps each amount or type case down to a single
    // fault.
    return "000000" "2024" "0000000101" "0000123" "0000001" + valor + tipo + "2" "000000";
}

// Writes the bytes as they are, without text-mode line-end translation, so CR LF and a lone LF
// reach the checker unchanged; an empty QByteArray leaves a 0-byte file. The ASSERT returns from
// this helper only, so the calling test goes on after a failed open.
void grava(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(conteudo);
}

// One single-fault case: the file name from the month on, its bytes, and where and what the one
// expected violation is; problema is matched as a UTF-8 substring of the reported problem.
struct Caso {
    const char *descricao;
    QString arquivo; // after the prefix
    QByteArray conteudo;
    int linha;         // 0: the file as a whole
    const char *campo; // "": the line as a whole
    const char *problema;
};

// Lets gtest print a case by its description instead of dumping its fields when a parameterized
// test fails.
std::ostream &operator<<(std::ostream &os, const Caso &c)
{
    return os << c.descricao;
}

// Formats every violation as file:line field: problem, one per line, so a failed count shows all
// of them.
std::string todas(const CheckReport &r)
{
    std::string s;
    for (const Violation &v : r.violations)
        s += v.file.toStdString() + ":" + std::to_string(v.line) + " " + v.field.toStdString() + ": "
             + v.problem.toStdString() + "\n";
    return s;
}

// Fixture of the parameterized suite; each instance receives one Caso through GetParam.
class Falha : public ::testing::TestWithParam<Caso> {};

} // namespace

// A well-formed remittance covering each line-end rule: CR LF after every line, the budget file
// without any, and a 0-byte file for a layout with nothing found.
TEST(Checker, CleanHandWrittenRemittancePasses)
{
    QTemporaryDir dir;
    grava(dir.filePath(kPrefixo + QStringLiteral("Orcamento.txt")), kOrcamento);
    grava(dir.filePath(kPrefixo + QStringLiteral("UnidadeOrcamentaria.txt")),
          unidade("SECRETARIA DE SAUDE") + kCrLf + unidade("GABINETE DO PREFEITO", "0000000102") + kCrLf);
    grava(dir.filePath(kPrefixo + QStringLiteral("NormaAtualizacao.txt")), norma() + kCrLf);
    grava(dir.filePath(kPrefixo + QStringLiteral("Retencao.txt")),
          retencao() + kCrLf + retencao("0000000000010,00", "05") + kCrLf);
    grava(dir.filePath(kPrefixo + QStringLiteral("Programas.txt")), {}); // nothing found: empty file

    const CheckReport r = checkFolder(dir.path());
    EXPECT_TRUE(r.passed()) << todas(r);
    // One summary per .txt file, each matched to a layout and carrying the prefix split off its
    // name.
    ASSERT_EQ(r.files.size(), 5);
    QMap<int, int> linhas;
    for (const FileSummary &s : r.files) {
        ASSERT_NE(s.layout, nullptr) << s.fileName.toStdString();
        EXPECT_EQ(s.prefix, kPrefixo);
        // Keyed by layout number, so the comparison below does not depend on the order of r.files.
        linhas[s.layout->number] = s.lines;
    }
    // Orcamento counts 1 line although it has no line end, and Programas, layout 3, counts 0.
    EXPECT_EQ(linhas, (QMap<int, int>{{1, 1}, {2, 2}, {3, 0}, {13, 1}, {20, 2}}));
}

TEST_P(Falha, IsReportedOnceWhereItIs)
{
    const Caso &c = GetParam();
    QTemporaryDir dir;
    // The first six prefix characters plus the case's own month, year and file name, so a case can
    // also break the prefix itself.
    const QString nome = kPrefixo.left(6) + c.arquivo;
    grava(dir.filePath(nome), c.conteudo);

    const CheckReport r = checkFolder(dir.path());
    // One violation is enough to fail; warnings alone do not, as the empty-file test shows.
    EXPECT_FALSE(r.passed());
    ASSERT_EQ(r.violations.size(), 1) << todas(r);
    const Violation &v = r.violations.first();
    EXPECT_EQ(v.file, nome);
    EXPECT_EQ(v.line, c.linha);
    EXPECT_EQ(v.field.toStdString(), c.campo);
    // contains rather than equality: the problem texts carry details such as the column or the
    // expected length beyond the quoted part.
    EXPECT_TRUE(v.problem.contains(QString::fromUtf8(c.problema))) << v.problem.toStdString();
    // Only the case's file is in the folder, and its summary counts that same one violation.
    ASSERT_EQ(r.files.size(), 1);
    EXPECT_EQ(r.files.first().violations, 1);
}

// Every case keeps its line at the record length except the two length cases, so each fault yields
// one violation; the written-empty case, whose name carries month 13, expects only its line to be
// reported, so month 13 passes the prefix check while month 14 does not.
INSTANTIATE_TEST_SUITE_P(
    Checker, Falha,
    ::testing::Values(
        Caso{"a line one byte short", QStringLiteral("052024NormaAtualizacao.txt"),
             norma() + kCrLf + norma().left(42) + kCrLf, 2, "", "Linha com 42 bytes; o registro deste arquivo tem 43"},
        Caso{"a lower-case letter in a cleaned field", QStringLiteral("052024UnidadeOrcamentaria.txt"),
             unidade("SECRETARIA DE SAUDe") + kCrLf, 1, "unit name", "Letra minúscula 'e' na coluna 35"},
        Caso{"31 February", QStringLiteral("052024NormaAtualizacao.txt"), norma("31022024") + kCrLf, 1, "decree date",
             "Data inválida"},
        Caso{"29 February of a common year", QStringLiteral("052024NormaAtualizacao.txt"), norma("29022023") + kCrLf, 1,
             "decree date", "Data inválida"},
        Caso{"a zero date where the file has none", QStringLiteral("052024NormaAtualizacao.txt"),
             norma("00000000") + kCrLf, 1, "decree date", "Data inválida"},
        Caso{"a line feed without carriage return", QStringLiteral("052024NormaAtualizacao.txt"), norma() + "\n", 1, "",
             "Fim de linha sem CR"},
        Caso{"a last line without line end", QStringLiteral("052024NormaAtualizacao.txt"),
             norma() + kCrLf + norma(), 2, "", "Última linha sem fim de linha"},
        Caso{"a wrong closing frame", QStringLiteral("052024NormaAtualizacao.txt"), norma("29022024", "000001") + kCrLf,
             1, "frame", "Esperado \"000000\""},
        Caso{"an unknown file name", QStringLiteral("052024Dotacoes.txt"), {}, 0, "", "Nome de arquivo desconhecido"},
        Caso{"the budget file with a line end", QStringLiteral("052024Orcamento.txt"), kOrcamento + kCrLf, 1, "",
             "Fim de linha não permitido"},
        Caso{"an accented letter in Windows-1252", QStringLiteral("052024UnidadeOrcamentaria.txt"),
             unidade("SECRETARIA DE SA\xDA" "DE") + kCrLf, 1, "unit name", "Letra acentuada"},
        // Padded by characters, then written as UTF-8: the accent takes a second byte.
        Caso{"a name written in UTF-8", QStringLiteral("052024UnidadeOrcamentaria.txt"),
             unidade("SECRETARIA DE SAUDE").replace("SAUDE", "SAÚDE") + kCrLf, 1, "", "Linha com 79 bytes"},
        Caso{"a hyphen that LimpaTexto removes", QStringLiteral("052024UnidadeOrcamentaria.txt"),
             unidade("SECRETARIA DE SAUDE - PE") + kCrLf, 1, "unit name", "limpeza do texto retira '-' na coluna 37"},
        Caso{"a tab in a cleaned field", QStringLiteral("052024UnidadeOrcamentaria.txt"),
             unidade("SECRETARIA\tDE SAUDE") + kCrLf, 1, "unit name", "Caractere de controle '\\t'"},
        Caso{"a letter in a code of digits", QStringLiteral("052024UnidadeOrcamentaria.txt"),
             unidade("SECRETARIA DE SAUDE", "00000A0101") + kCrLf, 1, "budget unit", "Esperados só dígitos"},
        Caso{"an amount with a decimal point", QStringLiteral("052024Retencao.txt"),
             retencao("-000000001234.50") + kCrLf, 1, "amount", "Valor inválido"},
        Caso{"an amount cut by its width", QStringLiteral("052024Retencao.txt"), retencao("12345678901234,5") + kCrLf,
             1, "amount", "Valor inválido"},
        Caso{"a sign in an amount without sign", QStringLiteral("052024PrevisaoReceita.txt"),
             QByteArray("000000" "2024" "11120100000" "-000001234567,89" "000123" "000000") + kCrLf, 1, "forecast",
             "sem sinal"},
        Caso{"a value outside the enumeration", QStringLiteral("052024Retencao.txt"),
             retencao("-000000001234,50", "03") + kCrLf, 1, "retention type", "Valor fora dos permitidos (01, 02, 05)"},
        Caso{"month 14 in the run prefix", QStringLiteral("142024NormaAtualizacao.txt"), norma() + kCrLf, 0, "",
             "Prefixo inválido"},
        Caso{"a line in a file written empty", QStringLiteral("132024RemuneracaoAgentesEletivos.txt"),
             norma() + kCrLf, 1, "", "gravado vazio"}));

// Three .txt files under two prefixes, two of them differing only in case, and a .pdf that is not
// counted; the repeat is reported first, then a folder-wide violation with no file that lists both
// prefixes, sorted, as its value.
TEST(Checker, FilesOfTwoRemittancesOrTwiceTheSameFileAreReported)
{
    QTemporaryDir dir;
    grava(dir.filePath(QStringLiteral("000123052024NormaAtualizacao.txt")), norma() + kCrLf);
    grava(dir.filePath(QStringLiteral("000123062024NormaAtualizacao.txt")), norma() + kCrLf);
    grava(dir.filePath(QStringLiteral("000123062024NORMAATUALIZACAO.TXT")), norma() + kCrLf);
    grava(dir.filePath(QStringLiteral("LEIAME.pdf")), "not a remittance file");

    const CheckReport r = checkFolder(dir.path());
    EXPECT_EQ(r.files.size(), 3) << "only .txt files are remittance files";
    ASSERT_EQ(r.violations.size(), 2) << todas(r);
    // The second of the two names of one file is reported, naming the first.
    EXPECT_TRUE(r.violations[0].problem.startsWith(QStringLiteral("Arquivo repetido")));
    // Compared as sets: which of the two spellings is taken as the repeat and which is named in
    // value is left open.
    EXPECT_EQ(QSet<QString>({r.violations[0].file, r.violations[0].value}),
              QSet<QString>({QStringLiteral("000123062024NormaAtualizacao.txt"),
                             QStringLiteral("000123062024NORMAATUALIZACAO.TXT")}));
    EXPECT_TRUE(r.violations[1].file.isEmpty());
    EXPECT_EQ(r.violations[1].problem, QStringLiteral("Arquivos de remessas diferentes na mesma pasta"));
    EXPECT_EQ(r.violations[1].value, QStringLiteral("000123052024, 000123062024"));
}

// An empty folder is one violation, not a pass with nothing checked.
TEST(Checker, AFolderWithoutRemittanceFilesDoesNotPass)
{
    QTemporaryDir dir;
    const CheckReport r = checkFolder(dir.path());
    ASSERT_EQ(r.violations.size(), 1);
    EXPECT_EQ(r.violations.first().problem, QStringLiteral("Nenhum arquivo da remessa (.txt) na pasta"));
}

TEST(Checker, NamesAreSplitAtTheLongestRemittanceFileName)
{
    // "RelacionamentoReceitaOrcamentaria.txt" also ends with "ReceitaOrcamentaria.txt".
    const RemittanceName r = parseRemittanceName(QStringLiteral("000123052024RelacionamentoReceitaOrcamentaria.txt"));
    ASSERT_NE(r.layout, nullptr);
    // The longest matching ending wins, giving layout 8 rather than the layout of
    // ReceitaOrcamentaria.txt, and the prefix is what remains before it.
    EXPECT_EQ(r.layout->number, 8);
    EXPECT_EQ(r.prefix, kPrefixo);
    // Matching ignores case, so dotacao.TXT still finds layout 5.
    const RemittanceName d = parseRemittanceName(QStringLiteral("000123132024dotacao.TXT"));
    ASSERT_NE(d.layout, nullptr);
    EXPECT_EQ(d.layout->number, 5);
    EXPECT_TRUE(isValidRunPrefix(d.prefix));
    // Rejected: eleven and thirteen characters, month 00, a letter among the first six, and the
    // empty string.
    for (const char *p : {"00012305202", "0001230520245", "000123002024", "00012A052024", ""})
        EXPECT_FALSE(isValidRunPrefix(QString::fromLatin1(p))) << p;
}

TEST(Checker, FieldsAreReadAtTheirColumnsEvenOnAShortLine)
{
    // Layout 13 is the one norma writes; readFields returns one FieldValue per field, in layout
    // order, with the value cut at the field's columns.
    const FileLayout &l = *layoutByNumber(13);
    const QList<FieldValue> inteira = readFields(l, norma("15032024"));
    ASSERT_EQ(inteira.size(), l.fields.size());
    EXPECT_EQ(inteira[2].field->name, QStringLiteral("decree number"));
    EXPECT_EQ(inteira[2].value, QStringLiteral("001232024"));
    EXPECT_EQ(inteira[4].value, QStringLiteral("15032024"));
    for (const FieldValue &c : inteira)
        EXPECT_TRUE(c.problem.isEmpty()) << c.field->name.toStdString();

    // 40 bytes stop inside the closing frame at columns 38 to 43: the type at column 37 is whole,
    // and the frame still gets a FieldValue, holding its first three bytes and a problem.
    const QList<FieldValue> curta = readFields(l, norma().left(40));
    EXPECT_EQ(curta[5].problem, QString()); // decree type, column 37
    EXPECT_EQ(curta[6].value, QStringLiteral("000"));
    EXPECT_EQ(curta[6].problem, QStringLiteral("A linha termina antes do fim do campo"));
}

TEST(Checker, Windows1252IsDecodedOneByteACharacter)
{
    // One byte gives one character: 0x80 and 0x96 become the euro sign and en dash, 0xC7 becomes
    // Ç, and 0x81, which the code page leaves undefined, becomes the control U+0081.
    EXPECT_EQ(decodeWindows1252(QByteArray("A\x80\x96\xC7\x81")), QStringLiteral("A€–Ç\u0081"));
    // printable writes the carriage return and the undefined byte as escapes, so problem texts can
    // show them.
    EXPECT_EQ(printable(decodeWindows1252(QByteArray("A\r\x81"))), QStringLiteral("A\\r\\x81"));
}

// LimpaTexto and the checker agree on letters: every cleaned text passes as a CleanText field,
// and no letter whose upper-case form Windows-1252 has is left, or accepted, in lower case.
TEST(Checker, CleanTextAgreesWithLimpaTexto)
{
    // A field layout built by hand lets fieldProblem be called without a file or a line.
    FieldLayout campo;
    campo.name = QStringLiteral("texto");
    campo.position = 1;
    campo.width = 4;
    campo.kind = FieldKind::CleanText;
    // Pads a text with CompletaEspacos to the 4-character width and returns fieldProblem's text,
    // empty when the field is accepted.
    const auto problema = [&](const QString &texto) { return fieldProblem(campo, CompletaEspacos(campo.width, texto)); };

    struct Caso {
        QString entrada;
        QString limpo;             // LimpaTexto of the entrada
        const char *problemaCru;   // the checker on the entrada itself; "" accepted
    };
    // Each row gives what LimpaTexto must make of the input and what the checker says of the raw
    // input.
    const Caso casos[] = {
        {QStringLiteral("a"), QStringLiteral("A"), "Letra minúscula"},
        {QStringLiteral("z"), QStringLiteral("Z"), "Letra minúscula"},
        {QStringLiteral("š"), QStringLiteral("Š"), "Letra minúscula"},
        {QStringLiteral("ž"), QStringLiteral("Ž"), "Letra minúscula"},
        {QStringLiteral("œ"), QStringLiteral("Œ"), "Letra minúscula"},
        {QStringLiteral("æ"), QStringLiteral("Æ"), "Letra minúscula"},
        {QStringLiteral("ð"), QStringLiteral("Ð"), "Letra minúscula"},
        {QStringLiteral("ø"), QStringLiteral("Ø"), "Letra minúscula"},
        {QStringLiteral("þ"), QStringLiteral("Þ"), "Letra minúscula"},
        // Accents go first, where the accent table says so.
        {QStringLiteral("ÿ"), QStringLiteral("Y"), "Letra acentuada"},
        {QStringLiteral("à"), QStringLiteral("A"), "Letra acentuada"},
        {QStringLiteral("ç"), QStringLiteral("C"), "Letra acentuada"},
        {QStringLiteral("É"), QStringLiteral("E"), "Letra acentuada"},
        {QStringLiteral("Ý"), QStringLiteral("Y"), "Letra acentuada"},
        // Letters the accent table does not name stay, in upper case.
        {QStringLiteral("Š"), QStringLiteral("Š"), ""},
        {QStringLiteral("Ž"), QStringLiteral("Ž"), ""},
        {QStringLiteral("Ÿ"), QStringLiteral("Ÿ"), ""},
        {QStringLiteral("Æ"), QStringLiteral("Æ"), ""},
        // No upper-case form in Windows-1252: left as they are, and accepted.
        {QStringLiteral("ß"), QStringLiteral("ß"), ""},
        {QStringLiteral("µ"), QStringLiteral("µ"), ""},
        {QStringLiteral("ƒ"), QStringLiteral("ƒ"), ""},
        {QStringLiteral("ª"), QStringLiteral("ª"), ""},
        {QStringLiteral("º"), QStringLiteral("º"), ""},
        {QStringLiteral("-"), QString(), "limpeza do texto retira"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.entrada.toStdString());
        EXPECT_EQ(LimpaTexto(c.entrada), c.limpo);
        // Whatever LimpaTexto writes must pass, including the empty text it makes of a hyphen,
        // which the padding turns into four blanks.
        EXPECT_EQ(problema(c.limpo), QString()) << "the checker must accept what LimpaTexto writes";
        const QString cru = problema(c.entrada);
        // An empty problemaCru means the raw input must be accepted as it stands.
        if (*c.problemaCru == '\0')
            EXPECT_EQ(cru, QString());
        else
            EXPECT_TRUE(cru.contains(QString::fromUtf8(c.problemaCru))) << cru.toStdString();
    }

    // Every printable character of the code page, cleaned, passes. (DEL and the five bytes the
    // code page leaves undefined are control characters, which LimpaTexto keeps inside a text
    // and the checker rejects: not a matter of letters.)
    for (int b = 0x20; b <= 0xFF; ++b) {
        // Each byte decoded on its own, as the checker reads a file one byte to a character.
        const QString c = decodeWindows1252(QByteArray(1, char(b)));
        // DEL and the undefined bytes decode to control characters, which fall under the
        // control-character rule instead.
        if (c.front().category() == QChar::Other_Control)
            continue;
        // Every other byte from 0x20 to 0xFF must give an empty problem once cleaned.
        EXPECT_EQ(problema(LimpaTexto(c)).toStdString(), "") << "byte 0x" << std::hex << b << " " << c.toStdString();
    }
}

// A 0-byte file is what a failed write leaves, but also what the export writes when it finds no
// rows: suspect, reported as a warning that does not fail the check, and only where the layout
// has records at all.
TEST(Checker, AnEmptyFileIsSuspectWhereItsLayoutHasRecords)
{
    struct Caso {
        const char *arquivo;
        QByteArray conteudo;
        bool suspeito;
    };
    // Three layouts with records left empty, one written empty by its layout, and a non-empty file
    // for comparison.
    const Caso casos[] = {
        {"Programas.txt", {}, true},
        {"Orcamento.txt", {}, true},
        {"Empenhos.txt", {}, true},
        {"RemuneracaoAgentesEletivos.txt", {}, false}, // written empty by its layout
        {"NormaAtualizacao.txt", norma() + kCrLf, false},
    };
    QTemporaryDir dir;
    for (const Caso &c : casos)
        grava(dir.filePath(kPrefixo + QLatin1String(c.arquivo)), c.conteudo);

    const CheckReport r = checkFolder(dir.path());
    // Suspect empty files are warnings only, so the check still passes.
    EXPECT_TRUE(r.passed()) << todas(r);
    QStringList esperados;
    for (const Caso &c : casos) {
        const QString nome = kPrefixo + QLatin1String(c.arquivo);
        if (c.suspeito)
            esperados << nome;
        // Looked up by name, since the order of r.files is not what this test checks.
        const auto s = std::find_if(r.files.cbegin(), r.files.cend(), [&](const FileSummary &f) { return f.fileName == nome; });
        ASSERT_NE(s, r.files.cend()) << c.arquivo;
        EXPECT_EQ(s->suspect, c.suspeito) << c.arquivo;
    }
    QStringList avisados;
    for (const Violation &w : r.warnings) {
        avisados << w.file;
        EXPECT_EQ(w.problem, emptyFileWarning(w.file));
    }
    // Both sorted, so only which files are warned about counts, not the order of r.warnings.
    esperados.sort();
    avisados.sort();
    EXPECT_EQ(avisados, esperados);
    // The whole text for one name, pinning the wording that every warning above was compared with.
    EXPECT_EQ(emptyFileWarning(QStringLiteral("000123052024Empenhos.txt")),
              QStringLiteral("Arquivo vazio (0 bytes): 000123052024Empenhos.txt — suspeito: o leiaute deste arquivo tem "
                             "registros; vazio só está certo quando a exportação não encontrou dados para ele "
                             "(\"Nenhuma Informação Encontrada\") ou não o exportou por opção; fora disso, a gravação "
                             "pode ter falhado."));
}
