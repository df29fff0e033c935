// tcepe-cli report anexo-ii, anexo-iii and anexo-viii on a minimal installation with one revenue
// item: the period kinds each accepts (the period line written) and refuses (its message), the
// help saying which, the link filter, and each annex's PDF read back for one month.
#include "LeituraXlsx.h"
#include "support/ExecutaCli.h"
#include "support/InstalacaoMinima.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using tcepe::testing::SaidaCli;

// The suite shares one installation with one revenue item. Ficha 1 is IPTU, linked to group 001
// code 100, with a budget of 1000 and one March receipt of 300.25.
class CliAnexosReceita : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta_ = new QTemporaryDir;
        tcepe::testing::criaInstalacaoMinima(pasta_->path());
        tcepe::db::Connection c = tcepe::db::Connection::open(pasta_->filePath(QStringLiteral("ARQ2024/ORVA2024.FDB")));
        c.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1100.00.00.00', 'RECEITA TRIBUTÁRIA')"));
        c.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.01.00.00', 'IPTU')"));
        c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, VINGRUPO, VINCODIGO, TOTOR) "
                                 "VALUES (1, 1, '1112.01.00.00', 'N', '001', '100', 1000)"));
        c.execute(QStringLiteral("INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (1, 1, '2024-03-05', 300.25)"));
        // Forecast for RECEITA TRIBUTÁRIA: March 200 and April 300. Annex III's second bimester
        // therefore expects 500, and with 300.25 collected it prints −199.75.
        c.execute(QStringLiteral("INSERT INTO PREREC (CODRE, TOTAL, VMARCO, VABRIL) VALUES ('1100.00.00.00', 1000, 200, 300)"));
        c.execute(QStringLiteral("INSERT INTO PARAMORC (LEI) VALUES ('1/2024')"));
        c.close();
    }
    static void TearDownTestSuite()
    {
        delete pasta_;
        pasta_ = nullptr;
    }
    static SaidaCli cli(const QString &relatorio, const QStringList &args)
    {
        return tcepe::testing::executaCli(QStringList{QStringLiteral("--home"), pasta_->path(), QStringLiteral("report"), relatorio} + args);
    }
    static QTemporaryDir *pasta_;
};
QTemporaryDir *CliAnexosReceita::pasta_ = nullptr;

TEST_F(CliAnexosReceita, PeriodKindsEachAnnexAcceptsAndRefuses)
{
    // Short names for the period options used in the case table.
    const QString m = QStringLiteral("--month"), b = QStringLiteral("--bimestre"), de = QStringLiteral("--from"),
                  ate = QStringLiteral("--to");
    // In each case exactly one of linha and mensagem is set, and that choice decides which branch
    // of the loop checks it.
    const struct {
        const char *relatorio;
        QStringList args;
        const char *linha;    // accepted: the period line (A6 of the spreadsheet)
        const char *mensagem; // refused
    } casos[] = {
        {"anexo-ii", {m, "03"}, "01/03/2024 até 31/03/2024", nullptr},
        {"anexo-ii", {m, "1"}, "02/01/2024 até 31/01/2024", nullptr},
        {"anexo-ii", {de, "10/03/2024", ate, "20/03/2024"}, "10/03/2024 até 20/03/2024", nullptr},
        {"anexo-ii", {m, "3", "--vingrupo", "001", "--vincodigo", "100"}, "01/03/2024 até 31/03/2024", nullptr},
        {"anexo-ii", {b, "2"}, nullptr, "[TCE-PE] Opção desconhecida: --bimestre"},
        {"anexo-ii", {"--entity", "1"}, nullptr, "[TCE-PE] Opção desconhecida: --entity"},
        {"anexo-ii", {}, nullptr, "[TCE-PE] Especifique um Periodo ou Escolha o Mês de Referência!"},
        {"anexo-ii", {m, "13"}, nullptr, "[TCE-PE] Valor inválido para --month: 13"},
        {"anexo-ii", {m, "3", de, "01/03/2024", ate, "31/03/2024"}, nullptr,
         "[TCE-PE] Escolha o mês (--month) ou o período (--from e --to), não os dois."},
        {"anexo-ii", {de, "01/12/2023", ate, "31/01/2024"}, nullptr, "[TCE-PE] O período deve estar dentro do exercício de 2024."},
        {"anexo-iii", {b, "3"}, "3º Bimestre de 2024", nullptr},
        {"anexo-iii", {m, "04"}, "2º Bimestre de 2024", nullptr},
        {"anexo-iii", {m, "12"}, "6º Bimestre de 2024", nullptr},
        {"anexo-iii", {b, "7"}, nullptr, "[TCE-PE] Valor inválido para --bimestre: 7"},
        {"anexo-iii", {b, "0"}, nullptr, "[TCE-PE] Valor inválido para --bimestre: 0"},
        {"anexo-iii", {b, "2", m, "04"}, nullptr, "[TCE-PE] Escolha o bimestre (--bimestre) ou o mês (--month), não os dois."},
        {"anexo-iii", {}, nullptr, "[TCE-PE] É Necessário Escolher o Mês de Referência para Esse Relatório!"},
        {"anexo-iii", {de, "01/03/2024", ate, "31/03/2024"}, nullptr, "[TCE-PE] Opção desconhecida: --from"},
        {"anexo-viii", {m, "3"}, "01/03/2024 até 31/03/2024", nullptr},
        {"anexo-viii", {de, "01/01/2024", ate, "31/12/2024"}, "02/01/2024 até 31/12/2024", nullptr},
        {"anexo-viii", {b, "1"}, nullptr, "[TCE-PE] Opção desconhecida: --bimestre"},
        {"anexo-viii", {de, "31/03/2024", ate, "01/03/2024"}, nullptr,
         "[TCE-PE] Período inválido: a data inicial (31/03/2024) é posterior à final (01/03/2024)."},
        {"anexo-viii", {de, "31/02/2024", ate, "01/03/2024"}, nullptr, "[TCE-PE] Data inválida para --from: \"31/02/2024\" (dd/mm/aaaa)."},
    };
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("anexo.xlsx"));
    // Every case writes the same xlsx path, removed first so the not-exists check on refused cases
    // reflects only this run.
    for (const auto &c : casos) {
        SCOPED_TRACE((QString::fromLatin1(c.relatorio) + QLatin1Char(' ') + c.args.join(QLatin1Char(' '))).toStdString());
        QFile::remove(xlsx);
        const SaidaCli s = cli(QString::fromLatin1(c.relatorio), c.args + QStringList{QStringLiteral("--xlsx"), xlsx});
        if (c.linha) {
            ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
            // For accepted cases only the period line in A6 is checked, for example "--month 1"
            // gives "02/01/2024 até 31/01/2024" and "--month 04" gives "2º Bimestre de 2024".
            EXPECT_EQ(tcepe::testing::celulasXlsx(xlsx).value(QStringLiteral("A6")).valor, QString::fromUtf8(c.linha));
        } else {
            EXPECT_EQ(s.codigo, 3);
            EXPECT_EQ(s.err.trimmed(), QString::fromUtf8(c.mensagem));
            EXPECT_FALSE(QFile::exists(xlsx));
        }
    }
}

TEST_F(CliAnexosReceita, HelpSaysWhichPeriodEachTakes)
{
    // Help runs without --home and must succeed.
    const SaidaCli s = tcepe::testing::executaCli({QStringLiteral("report"), QStringLiteral("--help")});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // Each annex name must be followed by a newline and a six-space indented title naming the
    // period it takes. The link option must also be listed.
    for (const char *esperado : {"anexo-ii\n      ANEXO TC-02: Balancete da Receita (período: --month ou --from e --to)",
                                 "anexo-iii\n      ANEXO TC-03: Balancete de Metas de Arrecadação (período: --bimestre, ou --month e o seu bimestre)",
                                 "anexo-viii\n      ANEXO TC-08: Comparativo da Receita Orçada com a Arrecadada (período: --month ou --from e --to)",
                                 "--vingrupo GRUPO"})
        EXPECT_TRUE(s.out.contains(QString::fromUtf8(esperado))) << esperado << "\n" << s.out.toStdString();
}

// Runs each annex for March and reads its PDF back as text.
TEST_F(CliAnexosReceita, EachAnnexPrintsItsMonth)
{
    const struct {
        const char *relatorio;
        QStringList args;
        QStringList esperados;
    } casos[] = {
        {"anexo-ii", {QStringLiteral("--month"), QStringLiteral("3")},
         {"BALANCETE ORÇAMENTÁRIO DAS RECEITAS", "ANEXO TC-02", "01/03/2024 até 31/03/2024", "IPTU", "300,25", "699,75"}},
        // Another link: the rows and totals of nothing.
        {"anexo-ii", {QStringLiteral("--month"), QStringLiteral("3"), QStringLiteral("--vingrupo"), QStringLiteral("002")},
         {"ANEXO TC-02", "TOTAIS"}},
        {"anexo-iii", {QStringLiteral("--month"), QStringLiteral("3")},
         {"BALANCETE DE METAS DE ARRECADAÇÃO", "ANEXO TC-03", "2º Bimestre de 2024", "RECEITA TRIBUTÁRIA", "500,00", "300,25", "-199,75"}},
        {"anexo-viii", {QStringLiteral("--month"), QStringLiteral("3")},
         {"COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA", "ANEXO TC-08", "01/03/2024 até 31/03/2024", "IPTU", "699,75"}},
    };
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("anexo.pdf"));
    for (const auto &c : casos) {
        SCOPED_TRACE((QString::fromLatin1(c.relatorio) + QLatin1Char(' ') + c.args.join(QLatin1Char(' '))).toStdString());
        const SaidaCli s = cli(QString::fromLatin1(c.relatorio), c.args + QStringList{QStringLiteral("--pdf"), pdf});
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
        QProcess texto;
        texto.start(QStringLiteral(TCEPE_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        texto.waitForFinished(-1);
        const QString t = QString::fromUtf8(texto.readAllStandardOutput());
        for (const QString &e : c.esperados)
            EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.toStdString();
        // Only the group 002 case is checked here: its only item belongs to group 001, so IPTU
        // must be absent.
        if (c.args.contains(QStringLiteral("002"))) {
            EXPECT_FALSE(t.contains(QStringLiteral("IPTU"))) << t.toStdString();
        }
    }
}

// Shares the suite's installation and writes into its RTM folder, which is removed at the end.
TEST_F(CliAnexosReceita, ALegacyLayoutIsReportedOnceAndTheBuiltInLayoutPrintsTheSameData)
{
    const QString rtm = pasta_->filePath(QStringLiteral("RTM"));
    QDir().mkpath(rtm);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("anexo.pdf"));
    // Reads the current content of the PDF path, which every run below overwrites.
    const auto texto = [&] {
        QProcess p;
        p.start(QStringLiteral(TCEPE_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(-1);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QStringList args{QStringLiteral("--month"), QStringLiteral("3"), QStringLiteral("--pdf"), pdf};
    // A first Annex II run before any layout file exists gives the reference text.
    const SaidaCli semLayout = cli(QStringLiteral("anexo-ii"), args);
    ASSERT_EQ(semLayout.codigo, 0) << semLayout.err.toStdString();
    const QString esperado = texto();

    // Writes a minimal legacy layout for each of the three annexes. Each QFile is closed when it
    // leaves scope at the end of the iteration.
    for (const char *janela : {"VUZUD_FrmAnexo_II.RTM", "VUZUD_FrmAnexo_III.RTM", "VUZUD_FrmAnexo_VIII.RTM"}) {
        QFile f(QDir(rtm).filePath(QString::fromLatin1(janela)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("object ppReport1: TppReport\r\nend\r\n");
    }
    const struct {
        const char *relatorio, *opcao, *valor, *aviso;
    } casos[] = {{"anexo-ii", "--month", "3", "VUZUD_FrmAnexo_II.RTM: layout personalizado ignorado"},
                 {"anexo-iii", "--bimestre", "2", "VUZUD_FrmAnexo_III.RTM: layout personalizado ignorado"},
                 {"anexo-viii", "--month", "3", "VUZUD_FrmAnexo_VIII.RTM: layout personalizado ignorado"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.relatorio);
        const SaidaCli s = cli(QString::fromLatin1(c.relatorio),
                               {QString::fromLatin1(c.opcao), QString::fromLatin1(c.valor), QStringLiteral("--pdf"), pdf});
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
        // Each run must warn exactly once, and only about its own annex's layout.
        EXPECT_EQ((s.out + s.err).count(QString::fromLatin1(c.aviso)), 1) << (s.out + s.err).toStdString();
        if (QLatin1String(c.relatorio) == QLatin1String("anexo-ii")) {
            // Only Annex II is compared with the reference, because the reference came from the
            // same annex and arguments.
            EXPECT_EQ(texto(), esperado);
        }
    }
    // The RTM folder is removed so later tests of the suite run without legacy layouts.
    QDir(rtm).removeRecursively();
}

} // namespace
