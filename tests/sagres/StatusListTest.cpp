// ESCREVE_ESTATUS: "2" opens a file's line, the final code fills it in from the file on disk
// (line count, date, size, path) or turns it to "3" when the file has no line.
#include "sagres/ListaStatus.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Readable texts in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe::sagres;

namespace {

// Tests ListaStatus, the table model ESCREVE_ESTATUS fills. Code "2" adds a row for a file name. A
// later code for that name updates the same row: "1" and "0" read the file from the folder set by
// limpar and fill in line count, date, size and path, while "1" for a file with no line shows "3"
// and no details. The fixture points the list at a temporary folder, fixes its clock and runs
// QAbstractItemModelTester over it. contaLinhas and tamanhoEmKb are also tested on their own.
class ListaStatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The trailing slash lets pasta + nome form the file path that the Caminho column must
        // show.
        pasta = dir.path() + QLatin1Char('/');
        // limpar both sets the folder that final codes read from and empties the list.
        lista.limpar(pasta);
        // A fixed clock makes the Data column predictable: 29/02/2016.
        lista.setRelogio([] { return QDate(2016, 2, 29); });
    }
    void grava(const QString &nome, const QByteArray &conteudo)
    {
        QFile f(pasta + nome);
        // An ASSERT inside a void helper only returns from the helper; the test body goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // celula reads the displayed text of a column, while codigo reads the status code through
    // CodigoRole on column 0.
    QString celula(int linha, ListaStatus::Coluna c) const { return lista.index(linha, int(c)).data().toString(); }
    QString codigo(int linha) const { return lista.index(linha, 0).data(ListaStatus::CodigoRole).toString(); }

    QTemporaryDir dir;
    QString pasta;
    ListaStatus lista;
    // Declared after lista, so it is built after the model and destroyed before it. Warning mode
    // reports model inconsistencies as warnings.
    QAbstractItemModelTester tester{&lista, QAbstractItemModelTester::FailureReportingMode::Warning};
};

} // namespace

TEST(StatusList, CountsLinesAsTheListDoes)
{
    const struct {
        QByteArray conteudo;
        int linhas;
    } casos[] = {
        {"", 0},          {"a", 1},         {"a\r\n", 1},        {"a\r\nb", 2}, {"a\r\nb\r\n", 2},
        {"\r\n", 1},      {"a\nb\n", 2},    {"a\rb", 2},         {"\r\n\r\n", 2},
    };
    // CRLF, LF and a lone CR each end a line. A final terminator adds no line, so "a\r\nb\r\n" has
    // 2 lines and "\r\n" has 1.
    for (const auto &c : casos)
        EXPECT_EQ(contaLinhas(c.conteudo), c.linhas) << c.conteudo.toStdString();
}

TEST(StatusList, SizeInKilobytesWithADecimalComma)
{
    const struct {
        qint64 bytes;
        const char *texto;
    } casos[] = {{1024, "1 Kb"}, {1536, "1,5 Kb"}, {100, "0,1 Kb"}, {2058, "2,01 Kb"}, {5, "0 Kb"},
                 {1048576, "1024 Kb"}, {1029, "1 Kb"}, {1030, "1,01 Kb"}};
    // Bytes are divided by 1024 and rounded to two decimals, with trailing zeros dropped: 1536
    // gives 1,5; 2058 gives 2,0098, which rounds to 2,01; 1029 gives 1,0049, which rounds to 1.
    for (const auto &c : casos)
        EXPECT_EQ(tamanhoEmKb(c.bytes), QString::fromLatin1(c.texto)) << c.bytes;
}

TEST_F(ListaStatusTest, WrittenFileShowsItsDetails)
{
    const QStringList titulos{QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                              QStringLiteral("Tamanho"), QStringLiteral("Arquivo Gerado em...")};
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(lista.headerData(c, Qt::Horizontal).toString(), titulos[c]);

    const QString nome = QStringLiteral("000123052015Dotacao.txt");
    lista.ESCREVE_ESTATUS(nome, QStringLiteral("2"));
    ASSERT_EQ(lista.rowCount(), 1);
    EXPECT_EQ(codigo(0), QStringLiteral("2"));
    EXPECT_EQ(celula(0, ListaStatus::Coluna::Arquivo), nome);
    EXPECT_TRUE(celula(0, ListaStatus::Coluna::Linhas).isEmpty());

    // 1534 bytes plus CRLF is 1536 bytes, one line, so 1,5 Kb.
    grava(nome, QByteArray(1534, 'x') + "\r\n");
    lista.ESCREVE_ESTATUS(nome, QStringLiteral("1"));
    EXPECT_EQ(codigo(0), QStringLiteral("1"));
    EXPECT_EQ(celula(0, ListaStatus::Coluna::Linhas), QStringLiteral("1"));
    EXPECT_EQ(celula(0, ListaStatus::Coluna::Data), QStringLiteral("29/02/2016"));
    EXPECT_EQ(celula(0, ListaStatus::Coluna::Tamanho), QStringLiteral("1,5 Kb"));
    EXPECT_EQ(celula(0, ListaStatus::Coluna::Caminho), pasta + nome);
}

TEST_F(ListaStatusTest, FinalCodesApplyToTheCurrentFile)
{
    // 67 bytes with no terminator still count as one line.
    grava(QStringLiteral("P_Orcamento.txt"), QByteArray(67, '0')); // one record, no line end
    grava(QStringLiteral("P_Empenhos.txt"), "a\r\nb\r\nc\r\n");
    grava(QStringLiteral("P_Vazio.txt"), "");

    lista.ESCREVE_ESTATUS(QStringLiteral("P_Orcamento.txt"), QStringLiteral("2"));
    lista.ESCREVE_ESTATUS(QStringLiteral("P_Orcamento.txt"), QStringLiteral("1"));
    lista.ESCREVE_ESTATUS(QStringLiteral("P_Empenhos.txt"), QStringLiteral("2"));
    lista.ESCREVE_ESTATUS(QStringLiteral("P_Empenhos.txt"), QStringLiteral("0"));
    lista.ESCREVE_ESTATUS(QStringLiteral("P_Vazio.txt"), QStringLiteral("2"));
    lista.ESCREVE_ESTATUS(QStringLiteral("P_Vazio.txt"), QStringLiteral("1"));
    // P_Nada.txt is never written, yet code "3" is accepted for it.
    lista.ESCREVE_ESTATUS(QStringLiteral("P_Nada.txt"), QStringLiteral("2"));
    lista.ESCREVE_ESTATUS(QStringLiteral("P_Nada.txt"), QStringLiteral("3"));

    ASSERT_EQ(lista.rowCount(), 4);
    EXPECT_EQ(codigo(0), QStringLiteral("1"));
    EXPECT_EQ(celula(0, ListaStatus::Coluna::Linhas), QStringLiteral("1")) << "a record without line end is a line";
    EXPECT_EQ(codigo(1), QStringLiteral("0"));
    EXPECT_EQ(celula(1, ListaStatus::Coluna::Linhas), QStringLiteral("3"));
    EXPECT_EQ(codigo(2), QStringLiteral("3")) << "\"1\" for a file with no line shows \"3\"";
    EXPECT_TRUE(celula(2, ListaStatus::Coluna::Linhas).isEmpty());
    EXPECT_TRUE(celula(2, ListaStatus::Coluna::Caminho).isEmpty()) << "and no details";
    EXPECT_EQ(codigo(3), QStringLiteral("3"));
    // linhaAtual is the index of the last row added.
    EXPECT_EQ(lista.linhaAtual(), 3);

    lista.limpar(pasta);
    EXPECT_EQ(lista.rowCount(), 0);
    EXPECT_EQ(lista.linhaAtual(), -1);
}

TEST_F(ListaStatusTest, AFileThatCantBeReadEndsTheRun)
{
    lista.ESCREVE_ESTATUS(QStringLiteral("P_Sumiu.txt"), QStringLiteral("2"));
    // A file that cannot be read throws ErroArquivo and leaves its row at "2".
    EXPECT_THROW(lista.ESCREVE_ESTATUS(QStringLiteral("P_Sumiu.txt"), QStringLiteral("1")), ErroArquivo);
    EXPECT_EQ(codigo(0), QStringLiteral("2")) << "the line keeps \"being written\"";
    // A code outside the handled set throws std::invalid_argument.
    EXPECT_THROW(lista.ESCREVE_ESTATUS(QStringLiteral("P_Sumiu.txt"), QStringLiteral("9")), std::invalid_argument);
}
