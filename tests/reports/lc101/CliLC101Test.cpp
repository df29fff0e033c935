// tcepe-cli report rcl and despesa-pessoal on a minimal installation of two exercises: the pages
// read back with pdftotext (heading, bimester or period line, amounts, signatures), the
// spreadsheet read back, the files named by bimester and month, and the options refused.
#include "InstalacaoLC101.h"
#include "LeituraXlsx.h"
#include "support/ExecutaCli.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using tcepe::testing::SaidaCli;

// Same call as the error report's tests; -layout keeps each row's label and amounts on one line.
QString pdfComoTexto(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral(TCEPE_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        ADD_FAILURE() << "pdftotext falhou";
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One installation serves every test in the suite, and each test runs the command-line program
// against it.
class CliLC101 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Static and on the heap, so the installation outlives each test; deleting it in
        // TearDownTestSuite removes the directory.
        pasta_ = new QTemporaryDir;
        tcepe::testing::criaInstalacaoLC101(pasta_->path());
    }
    static void TearDownTestSuite()
    {
        delete pasta_;
        pasta_ = nullptr;
    }
    static SaidaCli cli(const QString &relatorio, const QStringList &args)
    {
        // Every call points --home at the shared installation and runs "report" with the report's
        // name ahead of the test's own options.
        return tcepe::testing::executaCli(QStringList{QStringLiteral("--home"), pasta_->path(), QStringLiteral("report"), relatorio} +
                                          args);
    }
    // Result files are looked for under ARQ2024 of the installation.
    static QString dados(const QString &arquivo) { return QDir(pasta_->path()).filePath(QStringLiteral("ARQ2024/") + arquivo); }
    static QTemporaryDir *pasta_;
};
QTemporaryDir *CliLC101::pasta_ = nullptr;

TEST_F(CliLC101, NetCurrentRevenuePdfNamesTheBimesterAndSavesItsResult)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rcl.pdf"));
    const SaidaCli s = cli(QStringLiteral("rcl"), {QStringLiteral("--bimestre"), QStringLiteral("1"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString() << s.out.toStdString();
    const QString texto = pdfComoTexto(pdf);
    for (const char *esperado : {"RECEITA CORRENTE LÍQUIDA", "- Modelo 3 -", "1º BIMESTRE DE 2024", "MUNICIPIO: SÃO BENTO",
                                 "ADMINISTRACAO DIRETA", "Fevereiro/2024", "Marco/2023", "10.000,00", "9.780,00", "Total"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // Besides the bimester's own result file, the annex files of both exercises are left in the
    // data folder.
    EXPECT_TRUE(QFile::exists(dados(QStringLiteral("LC101_RCL1.XML"))));
    EXPECT_TRUE(QFile::exists(dados(QStringLiteral("LC101_Anexo3_2024.xml"))));
    EXPECT_TRUE(QFile::exists(dados(QStringLiteral("LC101_Anexo3_2023.xml"))));
}

TEST_F(CliLC101, PersonnelExpenseOfDecemberPdfAndSpreadsheet)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("dtp.pdf"));
    SaidaCli s = cli(QStringLiteral("despesa-pessoal"), {QStringLiteral("--month"), QStringLiteral("12"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString() << s.out.toStdString();
    const QString texto = pdfComoTexto(pdf);
    for (const char *esperado : {"DEMONSTRATIVO DAS DESPESAS COM PESSOAL E PREVIDENCIÁRIAS", "Anexo I - Modelo 10 - RGF",
                                 "PODER EXECUTIVO MUNICIPAL - Janeiro/2024 a Dezembro/2024", "Despesas com Pessoal Ativo",
                                 "TOTAL DAS DESPESAS LÍQUIDAS", "1.000,00", "ANA", "PREFEITA", "Totais"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The retired staff's block on the second page.
    const qsizetype quebra = texto.indexOf(QLatin1Char('\f'));
    ASSERT_GT(quebra, 0);
    EXPECT_FALSE(texto.left(quebra).contains(QStringLiteral("DESPESAS C/ PESSOAL INAT. E PENSIONISTA")));
    EXPECT_TRUE(texto.mid(quebra).contains(QStringLiteral("DESPESAS C/ PESSOAL INAT. E PENSIONISTA")));
    EXPECT_TRUE(QFile::exists(dados(QStringLiteral("LC101_DP12.XML"))));
    // Only the month's result file is left behind; the other file named here is not.
    EXPECT_FALSE(QFile::exists(dados(QStringLiteral("LC101_ANX10C.XML"))));

    const QString xlsx = dir.filePath(QStringLiteral("dtp.xlsx"));
    // A month written with a leading zero is accepted.
    s = cli(QStringLiteral("despesa-pessoal"), {QStringLiteral("--month"), QStringLiteral("02"), QStringLiteral("--xlsx"), xlsx});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // The row of active staff: its caption and, in the last column, the window's total.
    const auto celulas = tcepe::testing::celulasXlsx(xlsx);
    bool achou = false;
    for (auto it = celulas.begin(); it != celulas.end(); ++it) {
        if (it.value().valor != QStringLiteral("  Despesas com Pessoal Ativo"))
            continue;
        // Cell keys are like "A12"; dropping the first character leaves the row number "12", used
        // to find columns M and N of the same row.
        const QString linha = it.key().mid(1);
        achou = true;
        // Column N holds a numeric cell; 1700 is February's 1000 in column M plus the 700 of
        // another month in the window.
        EXPECT_TRUE(celulas.value(QStringLiteral("N") + linha).numero);
        EXPECT_EQ(celulas.value(QStringLiteral("N") + linha).valor.toDouble(), 1700.0);
        EXPECT_EQ(celulas.value(QStringLiteral("M") + linha).valor.toDouble(), 1000.0); // February 2024
    }
    EXPECT_TRUE(achou);
}

TEST_F(CliLC101, OptionsRefusedWithTheirMessage)
{
    const struct {
        const char *relatorio;
        QStringList args;
        const char *mensagem;
    } casos[] = {
        {"rcl", {QStringLiteral("--bimestre"), QStringLiteral("7")}, "--bimestre"},
        {"rcl", {}, "Especifique o Bimestre!"},
        {"despesa-pessoal", {QStringLiteral("--month"), QStringLiteral("13")}, "--month"},
        {"despesa-pessoal", {}, "Especifique o Mês!"},
    };
    QTemporaryDir dir;
    for (const auto &c : casos) {
        // --pdf is added to every case, so only the bimester or month option can be the cause of
        // refusal.
        const SaidaCli s = cli(QString::fromLatin1(c.relatorio), c.args + QStringList{QStringLiteral("--pdf"), dir.filePath(QStringLiteral("x.pdf"))});
        EXPECT_NE(s.codigo, 0) << c.mensagem;
        // The message is searched in standard error and standard output together.
        EXPECT_TRUE((s.err + s.out).contains(QString::fromUtf8(c.mensagem))) << c.mensagem << ": " << (s.err + s.out).toStdString();
    }
}

} // namespace
