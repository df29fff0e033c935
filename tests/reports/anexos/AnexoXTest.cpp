// Annex X's computed table on the small expenditure fixture: supplements and reductions of the
// month and of the year per allocation, reductions shown positive, unit totals.
#include "BaseAnexosDespesa.h"

#include "reports/anexos/AnexoX.h"
#include "reports/engine/Painter.h"

namespace {

using namespace tcepe::reports;
using namespace tcepe::testing;
using Tipo = LinhaQuadro::Tipo;

TEST(AnexoX, SupplementsAndReductionsOfTheMonthAndTheYear)
{
    TempDatabase b;
    criaBaseDespesa(b);
    const struct {
        int mes;
        int ficha;
        const char *posPer, *posAtu, *negPer, *negAtu;
    } casos[] = {
        // A reduction of -500 in March shows as 500; the year adds February's -50.
        {3, 10, "200", "300", "500", "550"},
        {3, 11, "40", "40", "0", "0"},
        {3, 12, "300", "300", "0", "0"},
        {2, 10, "100", "100", "50", "50"},
        {4, 10, "70", "370", "0", "550"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << "mês " << c.mes << ", ficha " << c.ficha);
        const QuadroDespesa q = calculaDespesa(b, calculaAnexoX, c.mes);
        confereValores(q.detalhe(QStringLiteral("FICHA"), QString::number(c.ficha)),
                       {{"SuplePosPer", c.posPer}, {"SuplePosAtu", c.posAtu}, {"SupleNegPer", c.negPer}, {"SupleNegAtu", c.negAtu}});
    }
    // Before any alteration of theirs, allocations are not listed.
    const QuadroDespesa fevereiro = calculaDespesa(b, calculaAnexoX, 2);
    EXPECT_EQ(fevereiro.detalhes().size(), 1u);
    const QuadroDespesa marco = calculaDespesa(b, calculaAnexoX, 3);
    confereValores(linhaDoQuadro(marco, Tipo::Total, QStringLiteral("Total "), 0),
                   {{"SuplePosPer", "240"}, {"SupleNegPer", "500"}, {"SuplePosAtu", "340"}, {"SupleNegAtu", "550"}});
    confereValores(&marco.totalGeral, {{"SuplePosPer", "540"}, {"SupleNegAtu", "550"}});
    const QString t = toText(buildPageModel(relatorioAnexoX(marco)));
    for (const char *esperado : {"SUPLEMENTAÇÕES E REDUÇÕES ORÇAMENTÁRIAS", "ANEXO TC-10", "Março/2024",
                                 "----------------- Suplementações ---------------", "----------------- Reduções ---------------",
                                 "No Período", "No Ano", "TOTAL GERAL"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
}

} // namespace
