// tcepe-cli report erros on a sample installation: the header from its client record, the log
// of its program folder or the one given, the reference chosen, and the mistakes that stop it.
#include "reports/LeituraXlsx.h"
#include "support/AmostraCompartilhada.h"
#include "support/ExecutaCli.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using tcepe::testing::SaidaCli;

// tcepe-cli with no display, as it runs on a server.
SaidaCli cli(const QStringList &args)
{
    // These three variables are removed from the child's environment, so it starts with no display
    // and no platform override.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(v));
    return tcepe::testing::executaCli(args, env);
}

// Runs pdftotext at the path fixed at build time, in -layout mode, writing to stdout ("-"). A
// failed run is recorded as a test failure, but whatever output was read is still returned.
QString textoDoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral(TCEPE_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A timeout of -1 waits for as long as the process runs.
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        ADD_FAILURE() << "pdftotext falhou: " << TCEPE_PDFTOTEXT << " " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The sample installation shared by the tests of this binary.
class CliErros : public ::testing::Test {
protected:
    // Runs once per suite: it locates the shared sample installation and reads the client name
    // from the "Cliente:" line of the info command, the name the report header must show.
    static void SetUpTestSuite()
    {
        instalacao_ = tcepe::testing::amostraCompartilhada();
        ASSERT_FALSE(instalacao_.isEmpty());
        const SaidaCli info = cli({QStringLiteral("--home"), instalacao_, QStringLiteral("info")});
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Cliente: (.+)")).match(info.out);
        ASSERT_TRUE(m.hasMatch()) << info.out.toStdString() << info.err.toStdString();
        // Trimmed so a trailing carriage return or spaces do not break the later contains checks.
        cliente_ = m.captured(1).trimmed();
    }
    // The log the report reads when --log is not given.
    static QString logDaPasta() { return QDir(instalacao_).filePath(QStringLiteral("LOG_ERROS.XML")); }

    static QString instalacao_;
    static QString cliente_;
};

QString CliErros::instalacao_;
QString CliErros::cliente_;

TEST_F(CliErros, RendersTheLogOfTheProgramFolderWithTheClientAndTheReference)
{
    ASSERT_FALSE(cliente_.isEmpty());
    // QFile::copy does not overwrite an existing file, so the old log is removed first.
    QFile::remove(logDaPasta());
    ASSERT_TRUE(QFile::copy(QStringLiteral(TCEPE_LOG_EXEMPLO), logDaPasta()));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("erros.pdf"));

    // The month is given with and without a leading zero, and as 13.
    const struct {
        QStringList mes;
        const char *referencia;
    } casos[] = {
        {{QStringLiteral("--month"), QStringLiteral("02")}, "Referência: 02 - Fevereiro"},
        {{QStringLiteral("--month"), QStringLiteral("3")}, "Referência: 03 - Março"},
        {{QStringLiteral("--month"), QStringLiteral("13")}, "Referência: 13 - Final Anual"},
    };
    for (const auto &c : casos) {
        // Every case writes to the same PDF path; each run overwrites the previous file.
        const SaidaCli s = cli(QStringList{QStringLiteral("--home"), instalacao_, QStringLiteral("report"), QStringLiteral("erros")} +
                            c.mes + QStringList{QStringLiteral("--pdf"), pdf});
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
        // The run reports the path it wrote and the page count, one page here.
        EXPECT_EQ(s.out.trimmed(), QStringLiteral("Relatório gravado em %1 (1 página).").arg(pdf));
        const QString texto = textoDoPdf(pdf);
        const std::string t = texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.referencia))) << c.referencia << "\n" << t;
        EXPECT_TRUE(texto.contains(cliente_)) << cliente_.toStdString() << "\n" << t;
        EXPECT_TRUE(texto.contains(QStringLiteral("Exercício: 2024"))) << t;
        EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"))) << t;
        // The pattern allows any whitespace after "Erro:", since -layout can spread the columns
        // apart.
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Erro:\\s+LEI DO ORÇAMENTO NÃO INFORMADA")))) << t;
        EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1"))) << t;
    }
}

// The spreadsheet is the report's computed table: the header lines, then one row per record in
// print order (DOTAÇÃO's two records before ORÇAMENTO's, as the log first names them), SEQ a number.
TEST_F(CliErros, TheSpreadsheetHoldsTheRecordsInPrintOrder)
{
    QFile::remove(logDaPasta());
    ASSERT_TRUE(QFile::copy(QStringLiteral(TCEPE_LOG_EXEMPLO), logDaPasta()));
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("erros.xlsx"));
    const SaidaCli s = cli({QStringLiteral("--home"), instalacao_, QStringLiteral("report"), QStringLiteral("erros"),
                            QStringLiteral("--month"), QStringLiteral("02"), QStringLiteral("--xlsx"), xlsx});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // celulasXlsx maps each cell reference to its text and a flag for whether it is numeric.
    const auto c = tcepe::testing::celulasXlsx(xlsx);
    EXPECT_EQ(c.value(QStringLiteral("A1")).valor, cliente_);
    EXPECT_EQ(c.value(QStringLiteral("A5")).valor, QStringLiteral("Referência: 02 - Fevereiro"));
    // The title row is the first of rows 1 to 19 whose column E reads ERRO; titulos stays 0 if
    // none does, and that fails the assert below.
    int titulos = 0;
    for (int l = 1; l < 20 && !titulos; ++l)
        if (c.value(QStringLiteral("E%1").arg(l)).valor == u"ERRO")
            titulos = l;
    ASSERT_GT(titulos, 0) << "sem a linha de títulos";
    const struct {
        int linha;
        const char *seq, *tipo, *erro;
    } linhas[] = {
        {1, "3", "DOTAÇÃO", "ELEMENTO DE DESPESA INVÁLIDO"},
        {2, "3", "DOTAÇÃO", "FONTE DE RECURSO NÃO RELACIONADA"},
        {3, "1", "ORÇAMENTO", "LEI DO ORÇAMENTO NÃO INFORMADA"},
    };
    for (const auto &l : linhas) {
        // Record rows are counted from just below the title row: with titles in row 8, the first
        // record is row 9.
        const int n = titulos + l.linha;
        SCOPED_TRACE(n);
        EXPECT_TRUE(c.value(QStringLiteral("A%1").arg(n)).numero);
        EXPECT_EQ(c.value(QStringLiteral("A%1").arg(n)).valor, QString::fromLatin1(l.seq));
        EXPECT_EQ(c.value(QStringLiteral("C%1").arg(n)).valor, QString::fromUtf8(l.tipo));
        EXPECT_EQ(c.value(QStringLiteral("E%1").arg(n)).valor, QString::fromUtf8(l.erro));
    }
    // Nothing follows the third record row.
    EXPECT_FALSE(c.contains(QStringLiteral("A%1").arg(titulos + 4)));
}

TEST_F(CliErros, AnotherLogFileAndAnEmptyOne)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("erros.pdf"));
    const QString vazio = dir.filePath(QStringLiteral("vazio.xml"));
    QFile f(vazio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A log whose fields are declared but whose ROWDATA holds no rows.
    f.write("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/><FIELD attrname=\"STATUS\" fieldtype=\"string\" WIDTH=\"1\"/>"
            "<FIELD attrname=\"TIPO\" fieldtype=\"string\" WIDTH=\"60\"/><FIELD attrname=\"ID\" fieldtype=\"string\" WIDTH=\"60\"/>"
            "<FIELD attrname=\"ERRO\" fieldtype=\"string\" WIDTH=\"256\"/>"
            "<FIELD attrname=\"SOLUCAO\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/></FIELDS><PARAMS/></METADATA>"
            "<ROWDATA></ROWDATA></DATAPACKET>");
    f.close();
    // The program folder's log says something else, so the file read is the one given.
    QFile::remove(logDaPasta());
    ASSERT_TRUE(QFile::copy(QStringLiteral(TCEPE_LOG_EXEMPLO), logDaPasta()));

    // --log takes precedence over the program folder's log copied above.
    const SaidaCli s = cli({QStringLiteral("--home"), instalacao_, QStringLiteral("report"), QStringLiteral("erros"),
                         QStringLiteral("--log"), vazio, QStringLiteral("--month"), QStringLiteral("01"),
                         QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const QString texto = textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Referência: 01 - Janeiro"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1"))) << texto.toStdString();
    // With no records there are no "Erro:" lines, yet one page with the header is still printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("Erro:"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("LEI DO ORÇAMENTO"))) << texto.toStdString();
}

TEST_F(CliErros, MistakesStopWithAMessage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("erros.pdf"));
    const QString semLog = dir.filePath(QStringLiteral("nao_existe.xml"));
    const QString quebrado = dir.filePath(QStringLiteral("quebrado.xml"));
    QFile f(quebrado);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A truncated, unparseable log.
    f.write("<DATAPACKET><ROWDATA><ROW");
    f.close();
    const QStringList base{QStringLiteral("--home"), instalacao_, QStringLiteral("report"), QStringLiteral("erros"),
                           QStringLiteral("--pdf"), pdf};
    // Bad months and a missing log exit with 3 and an exact message; the unparseable log exits
    // with 4 and only has to name its file.
    const struct {
        QStringList args;
        int codigo;
        QString mensagem;
    } casos[] = {
        {{QStringLiteral("--month"), QStringLiteral("14")}, 3,
         QStringLiteral("[TCE-PE] Mês de referência inválido: 14 (de 01 a 13)")},
        {{QStringLiteral("--month"), QStringLiteral("fev")}, 3,
         QStringLiteral("[TCE-PE] Mês de referência inválido: fev (de 01 a 13)")},
        {{QStringLiteral("--month"), QStringLiteral("0")}, 3,
         QStringLiteral("[TCE-PE] Mês de referência inválido: 0 (de 01 a 13)")},
        {{QStringLiteral("--log"), semLog}, 3, QStringLiteral("[TCE-PE] Log de erros não encontrado: ") + semLog},
        {{QStringLiteral("--log"), quebrado}, 4, {}},
    };
    for (const auto &c : casos) {
        // The PDF is removed before each run, so the final check shows that this run wrote
        // nothing.
        QFile::remove(pdf);
        const SaidaCli s = cli(base + c.args);
        EXPECT_EQ(s.codigo, c.codigo) << c.args.join(QLatin1Char(' ')).toStdString() << "\n" << s.err.toStdString();
        // An empty expected message means only the path of the broken file is checked.
        if (!c.mensagem.isEmpty())
            EXPECT_EQ(s.err.trimmed(), c.mensagem);
        else
            EXPECT_TRUE(s.err.contains(quebrado)) << s.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << c.args.join(QLatin1Char(' ')).toStdString();
    }

    // Without a log in the program folder there is nothing to print.
    QFile::remove(logDaPasta());
    // base alone has no --month or --log, and the run stops on the missing program-folder log,
    // naming its path.
    const SaidaCli s = cli(base);
    EXPECT_EQ(s.codigo, 3);
    EXPECT_EQ(s.err.trimmed(), QStringLiteral("[TCE-PE] Log de erros não encontrado: ") + logDaPasta());
}

TEST(CliErrosAjuda, HelpListsTheReportAndItsOptions)
{
    // No --home is passed: the help text needs no installation.
    const SaidaCli s = cli({QStringLiteral("report"), QStringLiteral("--help")});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    // The report is listed on its own line with a two-space indent, and each option with its
    // placeholder.
    for (const char *texto : {"  erros\n", "--month MM", "--log ARQUIVO"})
        EXPECT_TRUE(s.out.contains(QString::fromUtf8(texto))) << texto << "\n" << s.out.toStdString();
}

} // namespace
