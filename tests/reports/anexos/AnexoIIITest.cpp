// Annex III's computed table: the bimester's bounds (a receipt of 1 January is outside the
// first), the forecast lines with their targets and the collection of levels 1 and 2 (a code
// deeper than level 2 shows no collection), the first-level lines without amounts, the totals,
// the summary of bimesters 1 to b with the accumulated difference, a fixed number of statements,
// and the pages and spreadsheet read back.
#include "BaseAnexosReceita.h"

#include "LeituraXlsx.h"

#include "reports/anexos/AnexoIII.h"
#include "reports/engine/Painter.h"
#include "reports/engine/Planilha.h"

#include <QTemporaryDir>

namespace {

using namespace tcepe::reports;
using namespace tcepe::testing::receita;
using tcepe::testing::TempDatabase;

// Forecast lines: 1000.00.00.00 (first level, 15 a month), 1100.00.00.00 (10 a month, 120 in
// the year), 1112.01.00.00 (10 a month: a level-5 code). Item 1 (1112.01.00.00): 100 on 1 January,
// 10 on 2 January, 20 on 29 February, 40 in March, 80 on 31 May, 1,000 in July. Item 2
// (1300.00.00.00): 5 on 30 April. Item 3, extra-budget: 500 in May.
class AnexoIIIBase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        b_ = new TempDatabase;
        criaBase(*b_);
        const auto previsao = [](const char *codre, const char *total, const char *mes) {
            QString v;
            for (int i = 0; i < 12; ++i)
                v += QStringLiteral(", %1").arg(QString::fromLatin1(mes));
            b_->run(QStringLiteral("INSERT INTO PREREC (CODRE, TOTAL, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, "
                                   "VAGOSTO, VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO) VALUES ('%1', %2%3);")
                        .arg(QString::fromLatin1(codre), QString::fromLatin1(total), v));
        };
        previsao("1000.00.00.00", "180", "15");
        previsao("1100.00.00.00", "120", "10");
        previsao("1112.01.00.00", "120", "10");
        item(*b_, 1, QStringLiteral("1112.01.00.00"), {}, {}, "120");
        item(*b_, 2, QStringLiteral("1300.00.00.00"), {}, {}, "60");
        item(*b_, 3, QStringLiteral("1112.01.00.00"), {}, {}, "0", true);
        recebe(*b_, 1, 1, "2024-01-01", "100");
        recebe(*b_, 2, 1, "2024-01-02", "10");
        recebe(*b_, 3, 1, "2024-02-29", "20");
        recebe(*b_, 4, 1, "2024-03-10", "40");
        recebe(*b_, 5, 1, "2024-05-31", "80");
        recebe(*b_, 6, 1, "2024-07-01", "1000");
        recebe(*b_, 7, 2, "2024-04-30", "5");
        recebe(*b_, 8, 3, "2024-05-10", "500");
        tcepe::db::Transaction tx(b_->connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
        cliente_ = new DadosCliente(dadosDoCliente(tx.query(QStringLiteral("SELECT * FROM CADCLI")).front()));
    }
    static void TearDownTestSuite()
    {
        delete b_;
        delete cliente_;
        b_ = nullptr;
    }
    static AnexoIII calcula(int bimestre)
    {
        tcepe::db::Transaction tx(b_->connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
        return calculaAnexoIII(tx, {periodoDoBimestre(bimestre, 2024)});
    }
    static QStringList linhas(const AnexoIII &a)
    {
        QStringList l;
        for (const LinhaAnexoIII &x : a.linhas)
            l << (x.semValores ? QStringList{x.codre, x.nomre, QStringLiteral("sem valores")}
                               : QStringList{x.codre, x.nomre, r$(x.previsto), r$(x.metaBim), r$(x.arrecBim), r$(x.difBim()),
                                             r$(x.metaAno), r$(x.arrecAno), r$(x.difAno())})
                     .join(QStringLiteral(" | "));
        return l;
    }
    static QStringList resumo(const AnexoIII &a)
    {
        QStringList l;
        for (const ResumoAnexoIII &s : a.resumo)
            l << QStringLiteral("%1 | %2 | %3 | %4 | %5")
                     .arg(s.bimestre)
                     .arg(r$(s.meta), r$(s.arrecadado), r$(s.diferenca()), r$(s.acumulada));
        return l;
    }
    static TempDatabase *b_;
    static DadosCliente *cliente_;
};
TempDatabase *AnexoIIIBase::b_ = nullptr;
DadosCliente *AnexoIIIBase::cliente_ = nullptr;

TEST_F(AnexoIIIBase, ThirdBimesterLinesTotalsAndSummary)
{
    const AnexoIII a = calcula(3);
    EXPECT_EQ(linhas(a), (QStringList{
                             "1000.00.00.00 | RECEITAS CORRENTES | sem valores",
                             // level 2: collected 80 in May-June, 250 from 1 January (the procedure's year)
                             "1100.00.00.00 | RECEITA TRIBUTÁRIA | 120,00 | 20,00 | 80,00 | 60,00 | 120,00 | 250,00 | 130,00",
                             // level 5: not among the collected codes of levels 1 and 2
                             "1112.01.00.00 | IPTU | 120,00 | 20,00 |  | -20,00 | 120,00 |  | -120,00",
                         }))
        << linhas(a).join(QLatin1Char('\n')).toStdString();
    // The lines printed with amounts.
    EXPECT_EQ((QStringList{r$(a.previsto), r$(a.metaBim), r$(a.arrecBim), r$(a.difBim), r$(a.metaAno), r$(a.arrecAno), r$(a.difAno)}),
              (QStringList{"240,00", "40,00", "80,00", "40,00", "240,00", "250,00", "10,00"}));
    // Targets of every forecast line (35 a month); budget receipts only, 1 January left out.
    EXPECT_EQ(resumo(a), (QStringList{"1 | 70,00 | 30,00 | -40,00 | -40,00", "2 | 70,00 | 45,00 | -25,00 | -65,00",
                                      "3 | 70,00 | 80,00 | 10,00 | -55,00"}))
        << resumo(a).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ((QStringList{r$(a.resumoMeta), r$(a.resumoArrecadado), r$(a.resumoDiferenca)}),
              (QStringList{"210,00", "155,00", "-55,00"}));
}

TEST_F(AnexoIIIBase, BimesterBoundsLeaveOutTheFirstOfJanuaryAndWhatComesAfter)
{
    const struct {
        int bimestre;
        const char *arrecBim; // 1100.00.00.00
        int resumo;
        const char *ultimoArrecadado;
    } casos[] = {
        {1, "30,00", 1, "30,00"},   // 2 January and 29 February; not 1 January
        {2, "40,00", 2, "45,00"},   // March; the summary takes item 2's April too
        {4, "1.000,00", 4, "1.000,00"},
        {6, "0,00", 6, "0,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.bimestre);
        const AnexoIII a = calcula(c.bimestre);
        ASSERT_EQ(a.linhas.size(), 3u);
        EXPECT_EQ(r$(a.linhas[1].arrecBim), QString::fromLatin1(c.arrecBim));
        ASSERT_EQ(a.resumo.size(), size_t(c.resumo));
        EXPECT_EQ(r$(a.resumo.back().arrecadado), QString::fromLatin1(c.ultimoArrecadado));
        EXPECT_EQ(r$(a.linhas[1].metaBim), QStringLiteral("20,00"));
    }
}

TEST_F(AnexoIIIBase, AFixedNumberOfStatements)
{
    const auto conta = [&](int bimestre) {
        int n = 0;
        b_->connection().setRunObserver([&](const QString &, const tcepe::db::Params &) { ++n; });
        calcula(bimestre);
        b_->connection().setRunObserver({});
        return n;
    };
    // The forecast lines, the collection by level, the summary's targets and its receipts.
    EXPECT_EQ(conta(1), 4);
    EXPECT_EQ(conta(6), 4);
}

TEST_F(AnexoIIIBase, PagesAndSpreadsheetOfTheBimester)
{
    const Periodo p = periodoDoBimestre(3, 2024);
    const AnexoIII a = calcula(3);
    const Moldura m = molduraAnexoIII(*cliente_, p, brasaoPadrao());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("anexo.pdf"));
    savePdf(buildPageModel(relatorioAnexoIII(a, m, *cliente_)), pdf);
    const QString t = textoDoPdf(pdf);
    for (const char *esperado : {"BALANCETE DE METAS DE ARRECADAÇÃO", "ANEXO TC-03", "3º Bimestre de 2024", "Descrição da Receita",
                                 "Valor Previsto", "Meta Bimestre", "Arrec. Bimestre", "Dif. Bimestre", "Meta no Ano", "Arrec. no Ano",
                                 "Dif. no Ano", "Resumo", "Período", "Arrecadado", "do Período", "Acumulada", "Total .....",
                                 "ANA PREFEITA", "CARLA CONTADORA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // Two lines per forecast line: the bimester's amounts, then the year's.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("RECEITA TRIBUTÁRIA\\s+120,00\\s+20,00\\s+80,00\\s+60,00\\n\\s+120,00\\s+250,00\\s+130,00"))))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("RECEITAS CORRENTES\\s*\\n")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("3º Bimestre\\s+70,00\\s+80,00\\s+10,00\\s+-55,00")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Total \\.{5}\\s+210,00\\s+155,00\\s+-55,00\\s+-55,00")))) << t.toStdString();

    const QString xlsx = dir.filePath(QStringLiteral("anexo.xlsx"));
    salvaPlanilha(tabelasAnexoIII(a, m, *cliente_), xlsx);
    const auto c = tcepe::testing::celulasXlsx(xlsx);
    EXPECT_EQ(c.value(QStringLiteral("A6")).valor, QStringLiteral("3º Bimestre de 2024"));
    EXPECT_EQ(c.value(QStringLiteral("A10")).valor, QStringLiteral("1100.00.00.00"));
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("E10")).valor.toDouble(), 80.0);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("H10")).valor.toDouble(), 250.0);
    EXPECT_FALSE(c.contains(QStringLiteral("C9"))); // the first-level line: no amounts
    EXPECT_FALSE(c.contains(QStringLiteral("E11"))); // no collection at levels 1 and 2
    const auto r = tcepe::testing::celulasXlsx(xlsx, 2);
    EXPECT_EQ(r.value(QStringLiteral("A7")).valor, QStringLiteral("Resumo"));
    EXPECT_EQ(r.value(QStringLiteral("A12")).valor, QStringLiteral("3º Bimestre"));
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("E12")).valor.toDouble(), -55.0);
}

} // namespace
