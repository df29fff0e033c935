// tcepe-cli report anexo-i on a minimal installation with a small journal: the spreadsheet and
// the PDF, the legacy layout file reported once and never applied, the replaceable emblem, and
// the parameters that are refused with a message.
#include "LeituraXlsx.h"
#include "support/ExecutaCli.h"
#include "support/InstalacaoMinima.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using tcepe::testing::SaidaCli;

// The whole suite shares one minimal installation and the journal rows written once in
// SetUpTestSuite. Tests that add files to it must remove them again.
class CliAnexoI : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The directory is allocated on the heap so it outlives each test and is deleted only in
        // TearDownTestSuite.
        pasta_ = new QTemporaryDir;
        tcepe::testing::criaInstalacaoMinima(pasta_->path());
        tcepe::db::Connection c = tcepe::db::Connection::open(pasta_->filePath(QStringLiteral("ARQ2024/ORVA2024.FDB")));
        // Two March credits to account 221101, 300.25 for entity 1 and 1000 for entity 2, are the
        // tax revenue the spreadsheet cases expect. The January debit of 251101 falls outside
        // March.
        c.execute(QStringLiteral("INSERT INTO CONDIA (BALCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('221101', 1, '2024-03-05', 0, 300.25, 2)"));
        c.execute(QStringLiteral("INSERT INTO CONDIA (BALCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('221101', 2, '2024-03-05', 0, 1000, 2)"));
        c.execute(QStringLiteral("INSERT INTO CONDIA (BALCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('251101', 1, '2024-01-01', 50, 0, 1)"));
        c.close();
    }
    static void TearDownTestSuite()
    {
        delete pasta_;
        pasta_ = nullptr;
    }
    static SaidaCli cli(const QStringList &args)
    {
        // Each run points --home at the shared installation and starts with "report anexo-i", so
        // the cases pass only the period and output options.
        return tcepe::testing::executaCli(QStringList{QStringLiteral("--home"), pasta_->path(), QStringLiteral("report"),
                                                      QStringLiteral("anexo-i")} +
                                          args);
    }
    static QTemporaryDir *pasta_;
};
QTemporaryDir *CliAnexoI::pasta_ = nullptr;

TEST_F(CliAnexoI, SpreadsheetOfTheMonthForOneEntityOrAll)
{
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("anexo.xlsx"));
    // Each case pairs its arguments with the value expected in B12, the tax revenue row.
    const struct {
        QStringList args;
        double receitaTributaria;
    } casos[] = {
        {{QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--entity"), QStringLiteral("1")}, 300.25},
        {{QStringLiteral("--month"), QStringLiteral("3")}, 1300.25},
        {{QStringLiteral("--from"), QStringLiteral("01/03/2024"), QStringLiteral("--to"), QStringLiteral("31/03/2024"),
          QStringLiteral("--entity"), QStringLiteral("1")},
         300.25},
    };
    // All cases write to the same xlsx path, and each run overwrites the previous file.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const SaidaCli s = cli(c.args + QStringList{QStringLiteral("--xlsx"), xlsx});
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
        EXPECT_EQ(s.out.trimmed(), QStringLiteral("Planilha gravada em %1.").arg(xlsx));
        const auto celulas = tcepe::testing::celulasXlsx(xlsx);
        // The entity's name in the header comes from the minimal installation, not from the rows
        // added here.
        EXPECT_EQ(celulas.value(QStringLiteral("A3")).valor, QStringLiteral("PREFEITURA MUNICIPAL DE SÃO BENTO DO ARARIPE"));
        // "--month 03", "--month 3" and the explicit from/to range must all print the same period
        // line.
        EXPECT_EQ(celulas.value(QStringLiteral("A6")).valor, QStringLiteral("01/03/2024 até 31/03/2024"));
        EXPECT_EQ(celulas.value(QStringLiteral("A12")).valor, QStringLiteral("  Receita Tributária"));
        ASSERT_TRUE(celulas.value(QStringLiteral("B12")).numero);
        // With --entity 1 only the first credit counts. Without it both entities are summed:
        // 300.25 + 1000 = 1300.25.
        EXPECT_DOUBLE_EQ(celulas.value(QStringLiteral("B12")).valor.toDouble(), c.receitaTributaria);
    }
}

TEST_F(CliAnexoI, ALegacyLayoutIsReportedAndNotAppliedAndTheEmblemIsReplaceable)
{
    // Puts a legacy layout file and a 40×40 red BRASAO.PNG into the installation's RTM folder
    // before the run.
    const QString rtm = pasta_->filePath(QStringLiteral("RTM"));
    QDir().mkpath(rtm);
    QFile legado(QDir(rtm).filePath(QStringLiteral("VUZUD_FrmAnexo_I.RTM")));
    ASSERT_TRUE(legado.open(QIODevice::WriteOnly));
    legado.write("object ppReport1: TppReport\r\n  Template.Format = ftASCII\r\nend\r\n");
    legado.close();
    QImage brasao(40, 40, QImage::Format_RGB32);
    brasao.fill(Qt::red);
    ASSERT_TRUE(brasao.save(QDir(rtm).filePath(QStringLiteral("BRASAO.PNG"))));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("anexo.pdf"));
    const SaidaCli s = cli({QStringLiteral("--month"), QStringLiteral("1"), QStringLiteral("--pdf"), pdf});
    // Both files are removed before any assertion, so a failing ASSERT does not leave them for the
    // other tests of the shared installation.
    QFile::remove(legado.fileName());
    QFile::remove(QDir(rtm).filePath(QStringLiteral("BRASAO.PNG")));
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const QString tudo = s.out + s.err;
    // The warning is counted over standard output and error together, and must appear exactly
    // once.
    EXPECT_EQ(tudo.count(QStringLiteral("VUZUD_FrmAnexo_I.RTM: layout personalizado ignorado")), 1) << tudo.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("Relatório gravado em %1 (1 página).").arg(pdf))) << s.out.toStdString();

    QProcess texto;
    texto.start(QStringLiteral(TCEPE_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    texto.waitForFinished(-1);
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    // For month 1 the period line is expected to start on 02/01/2024, not 01/01.
    EXPECT_TRUE(t.contains(QStringLiteral("02/01/2024 até 31/01/2024"))) << t.toStdString();
    // The layout file asks for an ASCII template, yet the built-in PDF layout is still used and
    // its title printed.
    EXPECT_TRUE(t.contains(QStringLiteral("BALANCETE FINANCEIRO"))) << t.toStdString();
}

TEST_F(CliAnexoI, ParametersThatAreRefused)
{
    // Each refused case must exit with code 3, print exactly its message on standard error and
    // write no PDF.
    const struct {
        QStringList args;
        const char *mensagem;
    } casos[] = {
        {{QStringLiteral("--from"), QStringLiteral("31/03/2024"), QStringLiteral("--to"), QStringLiteral("01/03/2024")},
         "[TCE-PE] Período inválido: a data inicial (31/03/2024) é posterior à final (01/03/2024)."},
        {{QStringLiteral("--from"), QStringLiteral("01/12/2023"), QStringLiteral("--to"), QStringLiteral("31/01/2024")},
         "[TCE-PE] O período deve estar dentro do exercício de 2024."},
        {{QStringLiteral("--month"), QStringLiteral("13")}, "[TCE-PE] Valor inválido para --month: 13"},
        {{QStringLiteral("--month"), QStringLiteral("3"), QStringLiteral("--variante"), QStringLiteral("3")},
         "[TCE-PE] Valor inválido para --variante: 3"},
        {{QStringLiteral("--month"), QStringLiteral("3"), QStringLiteral("--entity"), QStringLiteral("x")},
         "[TCE-PE] Valor inválido para --entity: x"},
        {{}, "[TCE-PE] Especifique um Periodo ou Escolha o Mês de Referência!"},
    };
    QTemporaryDir dir;
    for (const auto &c : casos) {
        // Every case uses the same PDF path. Since no case may create it, the exists check after
        // each run holds for that run alone.
        const SaidaCli s = cli(c.args + QStringList{QStringLiteral("--pdf"), dir.filePath(QStringLiteral("x.pdf"))});
        EXPECT_EQ(s.codigo, 3) << c.mensagem;
        EXPECT_EQ(s.err.trimmed(), QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.pdf"))));
    }
}

} // namespace
