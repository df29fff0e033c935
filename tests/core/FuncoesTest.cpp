// The shared routines: search filters run on a real database (quotes, accents and typed
// wildcards), the text helpers, the help file and starting a program without a shell.
#include "core/Funcoes.h"
#include "support/RecordingPrompter.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

// Readable QStrings in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe;
using tcepe::testing::RecordingPrompter;

namespace {

// One database serves the whole suite: the ten PESSOA rows are inserted once, and every test only
// reads them, so no test can disturb another.
class FiltroTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        base = new tcepe::testing::TempDatabase;
        base->run(QStringLiteral("CREATE TABLE PESSOA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), TIPO VARCHAR(4));"));
        // Names mix quotes, accents, letter case, a literal % and _, and a null in row 10. Each
        // row's id is its index plus one.
        const char *nomes[] = {"D'ÁVILA",  "d'ávila neto", "JOÃO DA SILVA", "100% ALGODÃO", "100 ALGODÃO",
                               "A_B",      "AXB",          "ANA BELA",      "maria",        nullptr};
        // The types hold a null in row 5 and a quote in row 6, for the tick filters.
        const char *tipos[] = {"FM", "FO", "EI", "EF", nullptr, "D'X", "FM", "EI", "FO", "FM"};
        for (int i = 0; i < 10; ++i)
            base->connection().execute(QStringLiteral("INSERT INTO PESSOA VALUES (?, ?, ?)"),
                                       {i + 1, nomes[i] ? db::Value(QString::fromUtf8(nomes[i])) : db::Value(),
                                        tipos[i] ? db::Value(QString::fromUtf8(tipos[i])) : db::Value()});
    }
    static void TearDownTestSuite()
    {
        delete base;
        base = nullptr;
    }
    // Runs a condition as the WHERE clause with its bound values and returns the matching ids as
    // text in id order, so expectations are plain lists.
    static QStringList ids(const CondicaoSql &c)
    {
        QStringList out;
        for (const db::Row &r : base->connection().query(
                 QStringLiteral("SELECT ID FROM PESSOA WHERE ") + c.sql + QStringLiteral(" ORDER BY ID"), c.valores))
            out << r[0].toString();
        return out;
    }
    // A static pointer, so the database outlives each test and is freed once in TearDownTestSuite.
    static tcepe::testing::TempDatabase *base;
};

tcepe::testing::TempDatabase *FiltroTest::base = nullptr;

TEST_F(FiltroTest, FiltroTextoMatchesWhatWasTyped)
{
    struct Caso {
        const char *texto;
        QStringList esperado;
    } casos[] = {
        {"d'ávila", {"1", "2"}},                 // quote and accent, typed in lower case
        {"D'ÁVILA NETO", {"2"}},
        {"100%", {"4"}},                         // a typed % is literal
        {"a_b", {"6"}},                          // so is _
        {"", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}}, // every non-null name
        {"jo;silva", {"3"}},                     // starts with JO and contains SILVA
        {";algod", {"4", "5"}},                  // an empty first part: contains only
        {"a; b", {"8"}},                         // the last part keeps its blank: " B"
        {"a ; b", {"8"}},                        // a part ending at ";" is trimmed
        {"x'; DROP TABLE PESSOA; --", {}},
    };
    // Each typed text is filtered on NOME, and the ids are compared in order.
    for (const auto &c : casos)
        EXPECT_EQ(ids(FiltroTexto(QStringLiteral("NOME"), QString::fromUtf8(c.texto))), c.esperado) << c.texto;
    // The text with a quote and DROP is bound as a value, so the table still has all ten rows
    // after every filter has run.
    EXPECT_EQ(base->connection().scalar(QStringLiteral("SELECT COUNT(*) FROM PESSOA")).intOr(), 10);
}

// The shape is checked directly: ';' splits the text into an upper-cased prefix pattern and an
// upper-cased contains pattern, each bound as a parameter.
TEST_F(FiltroTest, FiltroTextoShape)
{
    const CondicaoSql c = FiltroTexto(QStringLiteral("NOME"), QStringLiteral("jo;silva"));
    EXPECT_EQ(c.valores, (db::Params{QStringLiteral("JO%"), QStringLiteral("%SILVA%")}));
    EXPECT_EQ(c.sql.count(QLatin1Char('?')), 2);
    EXPECT_TRUE(c.sql.contains(QStringLiteral(" AND  (Upper(NOME) like ?")));
    // The column is written into the SQL rather than bound, so anything but a plain or dotted name
    // must be refused with invalid_argument.
    EXPECT_THROW(FiltroTexto(QStringLiteral("NOME) OR (1=1"), QStringLiteral("x")), std::invalid_argument);
    EXPECT_NO_THROW(FiltroTexto(QStringLiteral("T.NOME"), QStringLiteral("x")));
}

// No ticks give an empty condition. A null tick becomes IS NULL instead of a bound value, so only
// the non-null ticks appear in valores.
TEST_F(FiltroTest, FiltroMarcadosTicksAndNulls)
{
    EXPECT_TRUE(FiltroMarcados(QStringLiteral("TIPO"), {}).vazia());
    EXPECT_EQ(ids(FiltroMarcados(QStringLiteral("TIPO"), {QStringLiteral("FM"), QStringLiteral("EF")})),
              (QStringList{"1", "4", "7", "10"}));
    // Row 5 matches through the null tick and row 6 through the quoted value.
    EXPECT_EQ(ids(FiltroMarcados(QStringLiteral("TIPO"), {QString(), QStringLiteral("D'X")})), (QStringList{"5", "6"}));
    const CondicaoSql c = FiltroMarcados(QStringLiteral("TIPO"), {QStringLiteral("FM"), QString()});
    EXPECT_EQ(c.sql, QStringLiteral("(  TIPO = ? or   TIPO IS NULL)"));
    EXPECT_EQ(c.valores, (db::Params{QStringLiteral("FM")}));
}

// Twenty unmatched ticks come before EI, so EI is the 21st line and must still match rows 3 and 8.
TEST_F(FiltroTest, FiltroMarcadosTakesEveryTickedLine)
{
    QStringList muitos;
    for (int i = 0; i < 20; ++i)
        muitos << QStringLiteral("Z%1").arg(i);
    muitos << QStringLiteral("EI");
    EXPECT_EQ(ids(FiltroMarcados(QStringLiteral("TIPO"), muitos)), (QStringList{"3", "8"}))
        << "the 21st ticked line still counts";
}

// NumeroComZeros keeps only the digits, then pads with zeros on the left or keeps the rightmost
// digits to fit the width. So "12.3" becomes 123, and width 2 keeps "23".
TEST(TextHelpers, Table)
{
    struct Caso {
        const char *texto;
        int largura;
        const char *esperado;
    } zeros[] = {{"12.3", 2, "23"}, {"7", 2, "07"}, {"abc", 3, "000"}, {"123456", 4, "3456"}, {"", 1, "0"},
                 {"1.234/5-6", 8, "00123456"}};
    for (const auto &c : zeros)
        EXPECT_EQ(NumeroComZeros(QString::fromUtf8(c.texto), c.largura), QString::fromUtf8(c.esperado)) << c.texto;
    // The width must be in 1..255: 0 and 256 throw, and 255 works.
    EXPECT_THROW(NumeroComZeros(QStringLiteral("1"), 0), std::invalid_argument);
    EXPECT_THROW(NumeroComZeros(QStringLiteral("1"), 256), std::invalid_argument);
    EXPECT_EQ(NumeroComZeros(QStringLiteral("9"), 255).size(), 255);

    EXPECT_TRUE(TextoEmBranco(QString()));
    EXPECT_TRUE(TextoEmBranco(QStringLiteral("   ")));
    EXPECT_FALSE(TextoEmBranco(QStringLiteral(" a ")));
    EXPECT_EQ(RetiraPontos(QStringLiteral("1.2.3.4")), QStringLiteral("1234"));
    EXPECT_EQ(TrocaEspacos(QStringLiteral(" a b ")), QStringLiteral("_a_b_"));
    EXPECT_EQ(nomeMes(3), QStringLiteral("Março"));
    EXPECT_EQ(nomeMes(12), QStringLiteral("Dezembro"));
    EXPECT_TRUE(nomeMes(13).isEmpty());
}

// Records what would be started instead of starting it. The lookup lambda each test passes decides
// which viewer exists.
class AbreAjudaTest : public ::testing::Test {
protected:
    void criaArquivo(const QString &nome)
    {
        QFile f(dir.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
    RecordingPrompter prompter;
    QString iniciado;
    QStringList argumentos;
    IniciadorPrograma inicia = [this](const QString &p, const QStringList &a) {
        iniciado = p;
        argumentos = a;
        return true;
    };
};

TEST_F(AbreAjudaTest, MissingHelpFileIsTold)
{
    // With no help file in the folder, a warning is shown and nothing is started.
    AbreAjuda(QStringLiteral("::/IDH_Topic30.htm"), dir.path(), prompter, [](const QString &) { return QString(); }, inicia);
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Arquivo de Ajuda"));
    EXPECT_EQ(prompter.mensagens[0].texto,
              QStringLiteral("O Arquivo de Ajuda do ORVA 8.0 (ORVA9.chm), \r\nNão foi Encontrado, Faça uma Atualização do "
                             "Item \"Arquivo de Ajuda do ORVA 8.0\"."));
    EXPECT_EQ(prompter.mensagens[0].icone, Icon::Warning);
    EXPECT_TRUE(iniciado.isEmpty());
}

TEST_F(AbreAjudaTest, NoViewerIsToldClearly)
{
    criaArquivo(QStringLiteral("ORVA9.chm"));
    // The file exists but the lookup finds no viewer, so the message says so and names the file.
    AbreAjuda(QStringLiteral("::/IDH_Topic30.htm"), dir.path(), prompter, [](const QString &) { return QString(); }, inicia);
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Arquivo de Ajuda"));
    EXPECT_TRUE(prompter.mensagens[0].texto.startsWith(QStringLiteral("Não há um visualizador de arquivos de ajuda")));
    EXPECT_TRUE(prompter.mensagens[0].texto.contains(QStringLiteral("ORVA9.chm")));
    EXPECT_TRUE(iniciado.isEmpty());
}

// The file is found whatever the case of its name. The viewer gets one argument: "file:" and the
// found path, with the topic after '#'.
TEST_F(AbreAjudaTest, ViewerOpensTheTopicOfAFileNamedInAnyCase)
{
    criaArquivo(QStringLiteral("orva9.CHM"));
    AbreAjuda(QStringLiteral("::/IDH_Topic30.htm"), dir.path(), prompter,
              [](const QString &nome) { return nome == QLatin1String("xchm") ? QStringLiteral("/opt/xchm") : QString(); },
              inicia);
    EXPECT_TRUE(prompter.mensagens.empty());
    EXPECT_EQ(iniciado, QStringLiteral("/opt/xchm"));
    EXPECT_EQ(argumentos,
              QStringList{QStringLiteral("file:") + dir.filePath(QStringLiteral("orva9.CHM")) + QStringLiteral("#xchm:/IDH_Topic30.htm")});
}

TEST_F(AbreAjudaTest, ViewerThatFailsToStartIsTold)
{
    criaArquivo(QStringLiteral("ORVA9.chm"));
    // A viewer that is found but fails to start is reported with its path.
    AbreAjuda(QStringLiteral("::/IDH_Topic30.htm"), dir.path(), prompter,
              [](const QString &nome) { return nome == QLatin1String("kchmviewer") ? QStringLiteral("/opt/k") : QString(); },
              [](const QString &, const QStringList &) { return false; });
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_TRUE(prompter.mensagens[0].texto.contains(QStringLiteral("/opt/k")));
}

// The single argument contains "; touch b". If a shell read it, a file named b would also appear.
TEST(ExecutaPrograma, ArgumentsAreNeverReadByAShell)
{
    QTemporaryDir dir;
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    ASSERT_FALSE(touch.isEmpty());
    const QString literal = dir.filePath(QStringLiteral("a; touch b"));
    ASSERT_TRUE(ExecutaPrograma(touch, {literal}, dir.path()));
    // Detached: wait until the file shows up.
    QElapsedTimer espera;
    espera.start();
    while (!QFile::exists(literal) && espera.elapsed() < 30000)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(literal));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("b"))));
    // A missing program and an empty path both report failure.
    EXPECT_FALSE(ExecutaPrograma(dir.filePath(QStringLiteral("nao-existe"))));
    EXPECT_FALSE(ExecutaPrograma(QString()));
}

} // namespace
