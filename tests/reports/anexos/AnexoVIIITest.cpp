// Annex VIII's computed table: the split of each row's difference as a table of cases (the
// forecast's sign, a deduction's, a zero forecast taking the collection's), the union of the
// levels without the items that have no code, the totals' "PARA (+)" and "PARA (-)", and the
// pages and spreadsheet read back.
#include "BaseAnexosReceita.h"

#include "LeituraXlsx.h"

#include "reports/anexos/AnexoVIII.h"
#include "reports/engine/Painter.h"
#include "reports/engine/Planilha.h"

#include <QTemporaryDir>

namespace {

using namespace tcepe::reports;
using namespace tcepe::testing::receita;
using tcepe::Decimal;
using tcepe::testing::TempDatabase;

Decimal valor(const char *texto)
{
    return *Decimal::parse(QString::fromLatin1(texto));
}

TEST(AnexoVIIIDiferencas, TheSignFollowsTheForecastOrTheCollectionWhenTheForecastIsZero)
{
    const struct {
        const char *previsto, *arrecadado, *mais, *menos;
    } casos[] = {
        {"100", "120", "20,00", ""},    // collected beyond the forecast
        {"100", "80", "", "20,00"},     // short of it
        {"100", "100", "", ""},         // neither
        {"-50", "-30", "", "-20,00"},   // a deduction short of its forecast keeps its sign under "less"
        {"-50", "-70", "-20,00", ""},   // a deduction beyond it, under "more"
        {"0", "10", "10,00", ""},       // no forecast: what was collected is "more", not a negative "less"
        {"0", "-10", "-10,00", ""},     // a deduction without forecast, likewise with its sign
        {"0", "0", "", ""},
        {"100", "0", "", "100,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.previsto) + " / " + c.arrecadado);
        const DiferencasReceita d = diferencasDaLinha(valor(c.previsto), valor(c.arrecadado));
        EXPECT_EQ(r$(d.mais), QString::fromLatin1(c.mais));
        EXPECT_EQ(r$(d.menos), QString::fromLatin1(c.menos));
    }
}

// 1: IPTU forecast 100, 120 collected in March. 2: a deduction (9100...) forecast −50, −30 in
// March. 3: 1300... without forecast, 10 in March. 4: no code, 5 in March. 5: extra-budget.
class AnexoVIIIBase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        b_ = new TempDatabase;
        criaBase(*b_);
        item(*b_, 1, QStringLiteral("1112.01.00.00"), {}, {}, "100");
        item(*b_, 2, QStringLiteral("9100.00.00.00"), {}, {}, "-50");
        item(*b_, 3, QStringLiteral("1300.00.00.00"), {}, {}, "0");
        item(*b_, 4, QString(), {}, {}, "0");
        item(*b_, 5, QStringLiteral("1300.00.00.00"), {}, {}, "777", true);
        recebe(*b_, 1, 1, "2024-03-10", "120");
        recebe(*b_, 2, 2, "2024-03-11", "-30");
        recebe(*b_, 3, 3, "2024-03-12", "10");
        recebe(*b_, 4, 4, "2024-03-13", "5");
        recebe(*b_, 5, 5, "2024-03-13", "99");
        tcepe::db::Transaction tx(b_->connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
        cliente_ = new DadosCliente(dadosDoCliente(tx.query(QStringLiteral("SELECT * FROM CADCLI")).front()));
    }
    static void TearDownTestSuite()
    {
        delete b_;
        delete cliente_;
        b_ = nullptr;
    }
    static AnexoVIII calcula(const Periodo &p)
    {
        tcepe::db::Transaction tx(b_->connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
        return calculaAnexoVIII(tx, {p});
    }
    static TempDatabase *b_;
    static DadosCliente *cliente_;
};
TempDatabase *AnexoVIIIBase::b_ = nullptr;
DadosCliente *AnexoVIIIBase::cliente_ = nullptr;

TEST_F(AnexoVIIIBase, RowsOfEveryLevelWithTheirDifferencesAndNoUntitledRow)
{
    const AnexoVIII a = calcula(periodoDoMes(3, 2024));
    QStringList l;
    for (const LinhaAnexoVIII &x : a.linhas)
        l << QStringList{x.nivel.nivel, x.nivel.nome, r$(x.nivel.previsto), r$(x.nivel.mes), r$(x.nivel.atual), r$(x.diferencas.mais),
                         r$(x.diferencas.menos)}
                 .join(QStringLiteral(" | "));
    EXPECT_EQ(l, (QStringList{
                     "1000.00.00.00 | RECEITAS CORRENTES | 100,00 | 130,00 | 130,00 | 30,00 | ",
                     "1100.00.00.00 | RECEITA TRIBUTÁRIA | 100,00 | 120,00 | 120,00 | 20,00 | ",
                     "1110.00.00.00 |  | 100,00 | 120,00 | 120,00 | 20,00 | ",
                     "1112.00.00.00 | IMPOSTOS SOBRE O PATRIMÔNIO | 100,00 | 120,00 | 120,00 | 20,00 | ",
                     "1112.01.00.00 | IPTU | 100,00 | 120,00 | 120,00 | 20,00 | ",
                     "1300.00.00.00 | RECEITA PATRIMONIAL | 0,00 | 10,00 | 10,00 | 10,00 | ",
                     "9000.00.00.00 | DEDUÇÕES DA RECEITA | -50,00 | -30,00 | -30,00 |  | -20,00",
                     "9100.00.00.00 | DEDUÇÕES DA RECEITA CORRENTE | -50,00 | -30,00 | -30,00 |  | -20,00",
                 }))
        << l.join(QLatin1Char('\n')).toStdString();
}

TEST_F(AnexoVIIIBase, TotalsPutTheExcessUnderMoreAndTheShortfallUnderLess)
{
    const struct {
        const char *caso;
        Periodo periodo;
        const char *previsto, *atual, *mais, *menos;
    } casos[] = {
        // Every item of the procedure, the uncoded one too: 100 − 50 + 0 + 0; 120 − 30 + 10 + 5.
        {"collection above the forecast", periodoDoMes(3, 2024), "50,00", "105,00", "55,00", "0,00"},
        {"nothing collected yet", periodoDoMes(2, 2024), "50,00", "0,00", "0,00", "50,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const AnexoVIII a = calcula(c.periodo);
        EXPECT_EQ(r$(a.previsto), QString::fromLatin1(c.previsto));
        EXPECT_EQ(r$(a.atual), QString::fromLatin1(c.atual));
        EXPECT_EQ(r$(a.mais), QString::fromLatin1(c.mais));
        EXPECT_EQ(r$(a.menos), QString::fromLatin1(c.menos));
    }
}

TEST_F(AnexoVIIIBase, PagesAndSpreadsheetOfTheMonth)
{
    const Periodo p = periodoDoMes(3, 2024);
    const AnexoVIII a = calcula(p);
    const Moldura m = molduraAnexoVIII(*cliente_, p, brasaoPadrao());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("anexo.pdf"));
    savePdf(buildPageModel(relatorioAnexoVIII(a, m, *cliente_)), pdf);
    const QString t = textoDoPdf(pdf);
    for (const char *esperado : {"COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA", "ANEXO TC-08", "01/03/2024 até 31/03/2024",
                                 "TÍTULOS", "ORÇADA (R$)", "ARRECADADA (R$)", "NO MÊS", "ATÉ O MÊS", "DIFERENÇAS (R$)", "PARA (+)",
                                 "PARA (-)", "ANA PREFEITA", "BRUNO TESOUREIRO", "CONTADORA CRC-PE 1234"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // A zero forecast prints blank; the collection beyond it under "PARA (+)".
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("RECEITA PATRIMONIAL\\s+10,00\\s+10,00\\s+10,00\\n")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("TOTAIS\\s+50,00\\s+105,00\\s+105,00\\s+55,00\\s+0,00")))) << t.toStdString();

    const QString xlsx = dir.filePath(QStringLiteral("anexo.xlsx"));
    salvaPlanilha({tabelaAnexoVIII(a, m, *cliente_)}, xlsx);
    const auto c = tcepe::testing::celulasXlsx(xlsx);
    // Six heading lines, a blank line, the column headings on row 8, the rows from row 9.
    EXPECT_EQ(c.value(QStringLiteral("A6")).valor, QStringLiteral("01/03/2024 até 31/03/2024"));
    EXPECT_EQ(c.value(QStringLiteral("E8")).valor, QStringLiteral("PARA (+)"));
    EXPECT_EQ(c.value(QStringLiteral("A14")).valor, QStringLiteral("RECEITA PATRIMONIAL"));
    ASSERT_TRUE(c.value(QStringLiteral("E14")).numero);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("E14")).valor.toDouble(), 10.0);
    EXPECT_FALSE(c.contains(QStringLiteral("F14")));
    EXPECT_EQ(c.value(QStringLiteral("A17")).valor, QStringLiteral("TOTAIS"));
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("E17")).valor.toDouble(), 55.0);
}

} // namespace
