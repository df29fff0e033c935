// tcepe-cli planilha-tribunal and tcepe-cli report anuais-ii on a minimal installation: the
// spreadsheet written for a month or a period, the empty period, the refused choices.
#include "LeituraPlanilha.h"
#include "support/ExecutaCli.h"
#include "support/InstalacaoMinima.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using tcepe::testing::SaidaCli;

// One installation is shared by every test of the suite. It is built once in SetUpTestSuite and
// removed in TearDownTestSuite, so tests must leave its folder as they found it.
class CliPlanilhaTribunal : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The directory lives on the heap because it must outlive each test. When it is deleted at
        // the end of the suite, QTemporaryDir removes the folder.
        pasta_ = new QTemporaryDir;
        tcepe::testing::criaInstalacaoMinima(pasta_->path());
        tcepe::db::Connection c = tcepe::db::Connection::open(pasta_->filePath(QStringLiteral("ARQ2024/ORVA2024.FDB")));
        // Ficha 10 belongs to entity 1 and ficha 20 to entity 2. That is why commitment 5 appears
        // under the prefeitura heading and commitment 7 under the câmara heading in column A.
        c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (10, 1, 'N', '0201')"));
        c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (20, 2, 'N', '0101')"));
        c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM) VALUES (1, 5, 10, '2024-03-04', 1000, 'OR')"));
        c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM) VALUES (2, 7, 20, '2024-03-05', 300, 'OR')"));
        // This is the only payment: 400 with 25 discounted on PKEMP 1, dated 2024-03-20. It falls
        // inside the 20/03–31/03 period used with --somente-pagamentos.
        c.execute(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, VALOR, DESCO, DTLAN) VALUES (1, 9, 1, 0, 400, 25, '2024-03-20')"));
        c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (1, 1, '1721.01.02.01')"));
        // These two receipts of 1000 and 2000 on the health transfer item give the 150/850 and
        // 300/1700 rows that ReportAnuaisIIPerReceipt reads.
        c.execute(QStringLiteral("INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN, NLANC) VALUES (1, 1, 1000, '2024-03-10', 1)"));
        c.execute(QStringLiteral("INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN, NLANC) VALUES (2, 1, 2000, '2024-03-10', 2)"));
        // The connection is closed before any CLI run opens the same database through --home.
        c.close();
    }
    static void TearDownTestSuite()
    {
        delete pasta_;
        pasta_ = nullptr;
    }
    static SaidaCli cli(const QStringList &args)
    {
        // Every invocation is pointed at the shared installation, so each case passes only its own
        // arguments.
        return tcepe::testing::executaCli(QStringList{QStringLiteral("--home"), pasta_->path()} + args);
    }
    static QTemporaryDir *pasta_;
};
QTemporaryDir *CliPlanilhaTribunal::pasta_ = nullptr;

TEST_F(CliPlanilhaTribunal, WritesTheMonthOrThePeriod)
{
    // Each test gets its own directory, and all its cases overwrite the same xlsx path.
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("tribunal.xlsx"));
    const struct {
        QStringList args;
        QStringList colunaA; // column A from row 2
    } casos[] = {
        {{"--month", "03"}, {"ENTIDADE: PREFEITURA MUNICIPAL DE SÃO BENTO DO ARARIPE", "5", "5", "5",
                             "ENTIDADE: CÂMARA MUNICIPAL DE SÃO BENTO DO ARARIPE", "7"}},
        {{"--month", "3", "--entity", "2"}, {"ENTIDADE: CÂMARA MUNICIPAL DE SÃO BENTO DO ARARIPE", "7"}},
        {{"--from", "20/03/2024", "--to", "31/03/2024", "--somente-pagamentos"},
         {"ENTIDADE: PREFEITURA MUNICIPAL DE SÃO BENTO DO ARARIPE", "5", "5"}},
        // Two dates win over a month.
        {{"--month", "01", "--de", "05/03/2024", "--ate", "05/03/2024"},
         {"ENTIDADE: CÂMARA MUNICIPAL DE SÃO BENTO DO ARARIPE", "7"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const SaidaCli s = cli(QStringList{"planilha-tribunal"} + c.args + QStringList{"--xlsx", xlsx});
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
        EXPECT_TRUE(s.out.contains(QStringLiteral("Planilha gravada em"))) << s.out.toStdString();
        const auto celulas = tcepe::testing::celulasXlsx(xlsx);
        QStringList a;
        // Row 1 is skipped because it holds the heading. Column A is then gathered from row 2 on,
        // in the order linhasXlsx gives the rows.
        for (int l : tcepe::testing::linhasXlsx(celulas))
            if (l > 1)
                a << celulas.value(QStringLiteral("A%1").arg(l)).valor;
        EXPECT_EQ(a, c.colunaA);
    }
}

TEST_F(CliPlanilhaTribunal, EmptyPeriodAndRefusedChoices)
{
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("tribunal.xlsx"));
    // Exit code 2 marks an empty period and 3 marks a refused choice. The message may arrive on
    // either stream, so both are searched.
    const struct {
        QStringList args;
        int codigo;
        const char *mensagem;
    } casos[] = {
        {{"--month", "07", "--xlsx", xlsx}, 2, "Sem Dados para Exportar..."},
        {{"--xlsx", xlsx}, 3, "Escolha o Mês de Referência ou Informe um Período !"},
        {{"--month", "13", "--xlsx", xlsx}, 3, "Escolha o Mês de Referência ou Informe um Período !"},
        {{"--from", "31/02/2024", "--to", "31/03/2024", "--xlsx", xlsx}, 3, "Data inválida: \"31/02/2024\""},
        {{"--month", "03", "--entity", "x", "--xlsx", xlsx}, 3, "Entidade inválida"},
        {{"--month", "03"}, 3, "--xlsx ARQUIVO"},
        {{"--month", "03", "--xlsx", xlsx, "--bogus"}, 3, "Opção inválida: --bogus"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const SaidaCli s = cli(QStringList{"planilha-tribunal"} + c.args);
        EXPECT_EQ(s.codigo, c.codigo) << s.err.toStdString();
        EXPECT_TRUE((s.err + s.out).contains(QString::fromUtf8(c.mensagem))) << (s.err + s.out).toStdString();
        // No case may leave a file behind, so an empty period and every refusal must stop before
        // anything is written.
        EXPECT_FALSE(QFile::exists(xlsx));
    }
}

TEST_F(CliPlanilhaTribunal, ReportAnuaisIIPerReceipt)
{
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("anuais.xlsx"));
    const SaidaCli s = cli({"report", "anuais-ii", "--from", "01/03/2024", "--to", "31/03/2024", "--xlsx", xlsx});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const auto c = tcepe::testing::celulasXlsx(xlsx);
    // Heading in row 1 (no lines above it), SAUDE in column I, VLR_LIQPG in J.
    EXPECT_EQ(c.value("I1").valor, "SAUDE");
    EXPECT_EQ(c.value("J1").valor, "VLR_LIQPG");
    EXPECT_EQ(c.value("I2").valor, "150");
    EXPECT_EQ(c.value("J2").valor, "850");
    EXPECT_EQ(c.value("I3").valor, "300");
    EXPECT_EQ(c.value("J3").valor, "1700");
    const QString pdf = dir.filePath(QStringLiteral("anuais.pdf"));
    // Without --from/--to, the PDF run still exits with 0 and writes its file.
    EXPECT_EQ(cli({"report", "anuais-ii", "--pdf", pdf}).codigo, 0);
    EXPECT_TRUE(QFile::exists(pdf));
    // With the start date after the end date, the run is refused with code 3 before any file is
    // written.
    const SaidaCli invertido = cli({"report", "anuais-ii", "--from", "31/03/2024", "--to", "01/03/2024", "--xlsx", xlsx});
    EXPECT_EQ(invertido.codigo, 3);
    EXPECT_TRUE(invertido.err.contains(QStringLiteral("A Data Inicial não deve ser posterior a Data Final")));
}

TEST_F(CliPlanilhaTribunal, RegionalTablesNeedTheMonthAndReportALegacyLayout)
{
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("tabela.xlsx"));
    const SaidaCli semMes = cli({"report", "tabela-ii", "--xlsx", xlsx});
    EXPECT_EQ(semMes.codigo, 3);
    EXPECT_TRUE(semMes.err.contains(QStringLiteral("Escolha o Mês de Referência !"))) << semMes.err.toStdString();

    // A legacy layout is written into the installation's RTM folder. It is removed right after the
    // run and before the assertions, so a failed assertion cannot leave it for the other tests of
    // the shared installation.
    const QString rtm = pasta_->filePath(QStringLiteral("RTM"));
    QDir().mkpath(rtm);
    QFile legado(QDir(rtm).filePath(QStringLiteral("VUZUD_Tabela_I.RTM")));
    ASSERT_TRUE(legado.open(QIODevice::WriteOnly));
    legado.write("object ppReport1: TppReport\r\nend\r\n");
    legado.close();
    const SaidaCli s = cli({"report", "tabela-i", "--month", "03", "--xlsx", xlsx});
    QFile::remove(legado.fileName());
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // The ignored layout must be reported exactly once, whichever stream carries the message.
    EXPECT_EQ((s.out + s.err).count(QStringLiteral("VUZUD_Tabela_I.RTM: layout personalizado ignorado")), 1)
        << (s.out + s.err).toStdString();
    // Table I of March: no commitment here has a current-expenditure nature, so the headings alone.
    const auto c = tcepe::testing::celulasXlsx(xlsx);
    // Only the headings in row 1 are present; A2 must be absent.
    EXPECT_EQ(c.value("A1").valor, "Razão Social");
    EXPECT_EQ(c.value("D1").valor, "Nº do Processo Licitatório de Origem");
    EXPECT_FALSE(c.contains("A2"));
}

} // namespace
