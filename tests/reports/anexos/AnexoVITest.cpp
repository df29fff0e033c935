// Annex VI's computed table on the small expenditure fixture: per allocation the credits, the
// commitments, annulments, liquidations and payments of the month and of the year, what is left
// to pay of each, the groups by unit and functional code.
#include "BaseAnexosDespesa.h"

#include "reports/anexos/AnexoVI.h"
#include "reports/engine/Painter.h"

namespace {

using namespace tcepe::reports;
using namespace tcepe::testing;
using Tipo = LinhaQuadro::Tipo;

const LinhaQuadro *ficha(const QuadroDespesa &q, int f)
{
    return q.detalhe(QStringLiteral("FICHA"), QString::number(f));
}

TEST(AnexoVI, EveryAmountRulePerAllocation)
{
    TempDatabase b;
    criaBaseDespesa(b);
    const QuadroDespesa q = calculaDespesa(b, calculaAnexoVI, 3);
    // Ficha 10: an annulment of -300 in March shows as annulled in the month and the year;
    // "Saldo Disponível" = 750 - (-300 + 650); "A Pagar do Ano" = 650 - |-300| - 350.
    // Nothing liquidated in March: "A Pagar do Mês" is 0 although 350 was paid.
    confereValores(ficha(q, 10), {{"Dotac", "1000"}, {"SuplePosMes", "200"}, {"SupleNegMes", "-500"}, {"TotalCreditos", "750"},
                                  {"EmpMes", "250"}, {"EmpAcu", "650"}, {"EmpAnuMes", "-300"}, {"EmpAnuAcu", "-300"},
                                  {"SaldoDisponivel", "400"}, {"LiquidadoMes", "0"}, {"LiquidadoAcu", "400"}, {"PagosMes", "350"},
                                  {"PagosAcu", "350"}, {"RestosPagar", "0"}, {"PagtoEfetuar", "0"}});
    // Ficha 11: every commitment counts (no reserve rule here); the parcel of March not yet
    // liquidated as a whole is liquidated by its own date: 300 liquidated, 100 paid, 200 to pay.
    confereValores(ficha(q, 11), {{"TotalCreditos", "2040"}, {"EmpMes", "2100"}, {"LiquidadoMes", "300"}, {"PagosMes", "100"},
                                  {"RestosPagar", "200"}, {"PagtoEfetuar", "2000"}, {"SaldoDisponivel", "-60"}});
    // The extra-budget ficha: its payment is no budget payment.
    confereValores(ficha(q, 13), {{"EmpMes", "999"}, {"PagosMes", "0"}, {"PagtoEfetuar", "999"}});
    // Each allocation on four lines: category and name, then three lines of five amounts.
    int porLinha[4] = {};
    for (const ColunaQuadro &c : q.colunas)
        if (c.tipo == TipoColuna::Valor)
            ++porLinha[c.linha];
    EXPECT_EQ(porLinha[0], 0);
    EXPECT_EQ(porLinha[1], 5);
    EXPECT_EQ(porLinha[2], 5);
    EXPECT_EQ(porLinha[3], 5);
    confereValores(linhaDoQuadro(q, Tipo::Total, QStringLiteral("TOTAIS"), 0),
                   {{"TotalCreditos", "3290"}, {"EmpMes", "3349"}, {"EmpAnuMes", "-300"}, {"PagosMes", "450"}, {"RestosPagar", "200"}});
    confereValores(&q.totalGeral, {{"TotalCreditos", "3590"}, {"EmpMes", "3469"}, {"PagtoEfetuar", "3119"}});
    // Unit title, functional title, fichas 10 and 13 (3.3.90.30) then 11, TOTAIS; then the hospital.
    ASSERT_GE(q.linhas.size(), 6u);
    EXPECT_EQ(q.linhas[0].tipo, Tipo::Titulo);
    EXPECT_EQ(q.linhas[1].titulo, QStringLiteral("10.301.0001.2001.0000 - MANUTENÇÃO DO FUNDO"));
    EXPECT_EQ(q.linhas[2].texto(QStringLiteral("FICHA")), QStringLiteral("10"));
    EXPECT_EQ(q.linhas[3].texto(QStringLiteral("FICHA")), QStringLiteral("13"));
    EXPECT_EQ(q.linhas[4].texto(QStringLiteral("FICHA")), QStringLiteral("11"));
    EXPECT_EQ(q.linhas[5].titulo, QStringLiteral("TOTAIS"));
}

TEST(AnexoVI, TheAnnulmentLowersWhatIsLeftToPayOfTheYearBy300)
{
    const struct {
        const char *caso;
        bool anulacao;
        const char *anuladoMes, *saldo, *aPagarAno;
    } casos[] = {
        {"without the annulment", false, "0", "100", "300"},
        {"with the annulment of -300", true, "-300", "400", "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TempDatabase b;
        criaBaseDespesa(b);
        if (!c.anulacao)
            b.run(QStringLiteral("DELETE FROM DESPES WHERE PKEMP = 3;"));
        const QuadroDespesa q = calculaDespesa(b, calculaAnexoVI, 3);
        confereValores(ficha(q, 10), {{"EmpAnuMes", c.anuladoMes}, {"SaldoDisponivel", c.saldo}, {"PagtoEfetuar", c.aPagarAno}});
    }
}

TEST(AnexoVI, PagesShowTheThreeLinesOfAnAllocation)
{
    TempDatabase b;
    criaBaseDespesa(b);
    const QuadroDespesa q = calculaDespesa(b, calculaAnexoVI, 3);
    const QString t = toText(buildPageModel(relatorioAnexoVI(q)));
    for (const char *esperado : {"BALANCETE DA DESPESA", "ANEXO TC-06", "Março/2024", "Anulado no Mês", "A Pagar do Mês",
                                 "A Pagar do Ano", "TOTAIS", "TOTAL GERAL", "CARLA CONTADORA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
}

} // namespace
