// Annex XI's computed table on the small expenditure fixture: alterations before and in the month,
// the updated allocation, commitments and payments of the month and up to it, the balance and
// what is left to pay; the city and date before the two signatures.
#include "BaseAnexosDespesa.h"

#include "reports/anexos/AnexoXI.h"
#include "reports/engine/Painter.h"

namespace {

using namespace tcepe::reports;
using namespace tcepe::testing;

TEST(AnexoXI, EvolutionAndExecutionPerAllocation)
{
    TempDatabase b;
    criaBaseDespesa(b);
    const QuadroDespesa q = calculaDespesa(b, calculaAnexoXI, 3);
    const auto ficha = [&](int f) { return q.detalhe(QStringLiteral("FICHA"), QString::number(f)); };
    confereValores(ficha(10), {{"DOTAC", "1000"}, {"SupleAnt", "50"}, {"SupleMes", "-300"}, {"SuplementacaoAcu", "-250"},
                               {"DotacaoAtu", "750"}, {"EmpMes", "-50"}, {"EmpAcu", "350"}, {"SaldoDisponivel", "400"},
                               {"PagosMes", "350"}, {"PagosAcu", "350"}, {"RestosPagar", "0"}});
    // Payments of parcels count; the extra-budget allocation's do not.
    confereValores(ficha(11), {{"EmpMes", "2100"}, {"PagosMes", "100"}, {"RestosPagar", "2000"}});
    confereValores(ficha(13), {{"EmpMes", "999"}, {"PagosMes", "0"}, {"RestosPagar", "999"}});
    confereValores(&q.totalGeral, {{"DOTAC", "3500"}, {"DotacaoAtu", "3590"}, {"PagosAcu", "450"}});

    const Tabela t = tabelaDoQuadro(q);
    EXPECT_TRUE(t.rodape.contains(QStringLiteral("TESTELÂNDIA, 10 de Abril de 2024"))) << t.rodape.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(t.rodape.contains(QStringLiteral("CARLA CONTADORA - CONTADORA CRC-PE 1234")));
    EXPECT_FALSE(t.rodape.contains(QStringLiteral("BRUNO TESOUREIRO - TESOUREIRO")));
    const QString texto = toText(buildPageModel(relatorioAnexoXI(q)));
    for (const char *esperado : {"DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA", "ANEXO TC-11", "O R Ç A M E N T O",
                                 "Despesa Empenhada", "Despesa Paga", "TOTAIS", "TOTAL GERAL", "TESTELÂNDIA, 10 de Abril de 2024",
                                 "ANA PREFEITA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

} // namespace
