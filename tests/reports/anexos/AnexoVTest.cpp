// Annex V's computed table on the small expenditure fixture: credits, commitments without the
// reserves and the numbers they share, the reserve column, payments with and without parcels,
// unit totals and the general total; the pages and the spreadsheet read back for March.
#include "BaseAnexosDespesa.h"
#include "LeituraXlsx.h"

#include "reports/anexos/AnexoV.h"
#include "reports/engine/Painter.h"
#include "reports/engine/Planilha.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace tcepe::reports;
using namespace tcepe::testing;
using Tipo = LinhaQuadro::Tipo;

const LinhaQuadro *linhaV(const QuadroDespesa &q, const char *codlo, const char *catec)
{
    for (const LinhaQuadro *l : q.detalhes())
        if (l->texto(QStringLiteral("CODLO")) == QLatin1String(codlo) && l->texto(QStringLiteral("CATEC")) == QLatin1String(catec))
            return l;
    return nullptr;
}

class AnexoVBase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        banco_ = new TempDatabase;
        criaBaseDespesa(*banco_);
    }
    static void TearDownTestSuite()
    {
        delete banco_;
        banco_ = nullptr;
    }
    static TempDatabase *banco_;
};
TempDatabase *AnexoVBase::banco_ = nullptr;

TEST_F(AnexoVBase, EveryAmountRuleByUnitAndCategory)
{
    const QuadroDespesa q = calculaDespesa(*banco_, calculaAnexoV, 3);
    // Ficha 10 (the extra-budget ficha 13 of the same unit and category is left out): 1,000 + 100
    // - 50 before March + 200 - 500 in March; committed 250 - 300 in March, 400 before; paid 100
    // + 250 in March without parcels.
    confereValores(linhaV(q, "02001", "3.3.90.30"), {{"Dotac", "1000"}, {"DotacaoAtu", "750"}, {"Suplementacao", "-300"},
                                                    {"EmpMes", "-50"}, {"EmpAcu", "350"}, {"SaldoDisponivel", "400"},
                                                    {"PagosMes", "350"}, {"PagosAcu", "350"}, {"EmpReserva", "0"}, {"RestosPagar", "0"}});
    // Ficha 11: the reserve of 700 counts only as reserved, the ordinary commitment sharing its
    // number (600) nowhere; 800 committed, 100 paid of its parcels.
    confereValores(linhaV(q, "02001", "3.3.90.39"), {{"DotacaoAtu", "2040"}, {"EmpMes", "800"}, {"EmpAcu", "800"},
                                                    {"EmpReserva", "700"}, {"SaldoDisponivel", "1240"}, {"PagosMes", "100"},
                                                    {"PagosAcu", "100"}, {"RestosPagar", "700"}});
    // The special credit's allocation: its alteration is its whole credit.
    confereValores(linhaV(q, "02002", "3.3.90.39"), {{"Dotac", "0"}, {"DotacaoAtu", "300"}, {"EmpMes", "120"}, {"SaldoDisponivel", "180"}});
    EXPECT_EQ(q.detalhes().size(), 3u);

    confereValores(linhaDoQuadro(q, Tipo::Total, QStringLiteral("Total Unidade"), 0),
                   {{"DotacaoAtu", "2790"}, {"EmpMes", "750"}, {"EmpAcu", "1150"}, {"EmpReserva", "700"}, {"PagosMes", "450"}});
    confereValores(linhaDoQuadro(q, Tipo::Total, QStringLiteral("Total Unidade"), 1), {{"DotacaoAtu", "300"}, {"EmpAcu", "120"}});
    confereValores(&q.totalGeral, {{"DotacaoAtu", "3090"}, {"EmpAcu", "1270"}, {"SaldoDisponivel", "1820"}, {"EmpReserva", "700"}});
    EXPECT_EQ(q.totalGeral.titulo, QStringLiteral("TOTAL GERAL"));

    // Title, two categories, total; title, one category, total.
    ASSERT_EQ(q.linhas.size(), 7u);
    const Tipo esperado[] = {Tipo::Titulo, Tipo::Detalhe, Tipo::Detalhe, Tipo::Total, Tipo::Titulo, Tipo::Detalhe, Tipo::Total};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(q.linhas[i].tipo, esperado[i]) << i;
    EXPECT_EQ(q.linhas[0].titulo,
              QStringLiteral("02 - PODER EXECUTIVO\n02001 - SECRETARIA DE SAÚDE\n02001 - FUNDO MUNICIPAL DE SAÚDE"));
    EXPECT_EQ(q.moldura.periodo, QStringLiteral("Março/2024"));
}

TEST_F(AnexoVBase, ACommitmentOfAnotherMonthMovesBetweenMonthAndYear)
{
    // February: only the commitment of February, nothing paid yet; the alterations of February.
    const QuadroDespesa q = calculaDespesa(*banco_, calculaAnexoV, 2);
    confereValores(linhaV(q, "02001", "3.3.90.30"),
                   {{"DotacaoAtu", "1050"}, {"EmpMes", "400"}, {"EmpAcu", "400"}, {"PagosMes", "0"}, {"PagosAcu", "0"}});
    confereValores(linhaV(q, "02001", "3.3.90.39"), {{"EmpReserva", "0"}, {"EmpAcu", "0"}});
}

QString textoDoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral(TCEPE_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        ADD_FAILURE() << "pdftotext falhou";
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(AnexoVBase, PagesAndSpreadsheetReadBack)
{
    const QuadroDespesa q = calculaDespesa(*banco_, calculaAnexoV, 3);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("v.pdf"));
    savePdf(buildPageModel(relatorioAnexoV(q)), pdf);
    const QString t = textoDoPdf(pdf);
    for (const char *esperado : {"ESTADO DE PERNAMBUCO", "TRIBUNAL DE CONTAS", "PREFEITURA MUNICIPAL DE TESTE",
                                 "DEMONSTRATIVO DA DESPESA REALIZADA POR CATEGORIA ECONOMICA", "ANEXO TC-05", "Março/2024",
                                 "Total de Créditos", "Empenhado Mês", "Valor Reservado", "02 - PODER EXECUTIVO",
                                 "02002 - HOSPITAL MUNICIPAL", "Total Unidade", "TOTAL GERAL", "ANA PREFEITA", "BRUNO TESOUREIRO",
                                 "CONTADORA CRC-PE 1234"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // A category on two lines: credits and commitments, then payments and the reserve.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("3\\.3\\.90\\.39\\s+OUTROS SERVIÇOS DE TERCEIROS\\s+2\\.040,00\\s+800,00\\s+800,00\\s+1\\.240,00\\s*\\n\\s+100,00\\s+100,00\\s+700,00"))))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("TOTAL GERAL\\s+3\\.090,00\\s+870,00\\s+1\\.270,00\\s+1\\.820,00"))))
        << t.toStdString();

    const QString xlsx = dir.filePath(QStringLiteral("v.xlsx"));
    salvaPlanilha({tabelaDoQuadro(q)}, xlsx);
    const auto c = celulasXlsx(xlsx);
    EXPECT_EQ(c.value(QStringLiteral("A5")).valor, QStringLiteral("ANEXO TC-05"));
    EXPECT_EQ(c.value(QStringLiteral("A6")).valor, QStringLiteral("Março/2024"));
    EXPECT_EQ(c.value(QStringLiteral("B8")).valor, QStringLiteral("Categoria"));
    EXPECT_EQ(c.value(QStringLiteral("D8")).valor, QStringLiteral("Total de Créditos"));
    // Row 9: the unit's title; row 10: the first category.
    EXPECT_TRUE(c.value(QStringLiteral("A9")).valor.startsWith(QStringLiteral("02 - PODER EXECUTIVO"))) << c.value(QStringLiteral("A9")).valor.toStdString();
    EXPECT_EQ(c.value(QStringLiteral("B10")).valor, QStringLiteral("3.3.90.30"));
    ASSERT_TRUE(c.value(QStringLiteral("D10")).numero);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("D10")).valor.toDouble(), 750.0);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("E10")).valor.toDouble(), -50.0);
    EXPECT_EQ(c.value(QStringLiteral("A12")).valor, QStringLiteral("Total Unidade"));
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("D12")).valor.toDouble(), 2790.0);
}

} // namespace
