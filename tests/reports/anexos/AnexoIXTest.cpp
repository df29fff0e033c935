// Annex IX's computed table on the small expenditure fixture, up to the end date of the period:
// budget and special credits in their own columns, what was committed, the difference, the
// functional title by action or project, the nested totals.
#include "BaseAnexosDespesa.h"

#include "reports/anexos/AnexoIX.h"
#include "reports/engine/Painter.h"

namespace {

using namespace tcepe::reports;
using namespace tcepe::testing;
using Tipo = LinhaQuadro::Tipo;

QuadroDespesa calculaAte(TempDatabase &b, const Periodo &p)
{
    const ContextoDespesa c = contextoDespesa(b, p);
    tcepe::db::Transaction tx(b.connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
    return calculaAnexoIX(tx, c);
}

TEST(AnexoIX, AuthorisedAndRealisedUpToTheEndDate)
{
    TempDatabase b;
    criaBaseDespesa(b);
    const QuadroDespesa q = calculaAte(b, periodoDoMes(3, 2024));
    const auto ficha = [&](int f) { return q.detalhe(QStringLiteral("FICHA"), QString::number(f)); };
    // Budget allocation: 1,000 + 100 + 200 - 50 - 500; committed 400 + 250 - 300.
    confereValores(ficha(10), {{"Orcamentario", "750"}, {"Extraorcamentario", "0"}, {"Total", "750"}, {"Realizada", "350"},
                               {"Diferenca", "400"}});
    // Opened by a special credit (DOTAC 0): its alteration only under "Especiais e Extraorçamentário".
    confereValores(ficha(12), {{"Orcamentario", "0"}, {"Extraorcamentario", "300"}, {"Total", "300"}, {"Realizada", "120"},
                               {"Diferenca", "180"}});
    confereValores(ficha(13), {{"Total", "500"}, {"Realizada", "999"}, {"Diferenca", "-499"}});
    confereValores(&q.totalGeral, {{"Orcamentario", "3290"}, {"Extraorcamentario", "300"}, {"Total", "3590"}});
    EXPECT_EQ(q.totalGeral.titulo, QStringLiteral("Total Orçamentário"));
    EXPECT_EQ(q.moldura.periodo, QStringLiteral("Março/2024"));
    // The functional title: the project's name, or the action's when the code names one.
    EXPECT_NE(linhaDoQuadro(q, Tipo::Titulo, QStringLiteral("10.301.0001.2001.0000 - MANUTENÇÃO DO FUNDO")), nullptr);
    EXPECT_NE(linhaDoQuadro(q, Tipo::Titulo, QStringLiteral("10.302.0001.2002.0005 - COMBATE À DENGUE")), nullptr);
    // Nested totals: two units, one power and organ.
    for (const char *total : {"Total Funcional (Projeto/Atividade)", "Total Local"}) {
        EXPECT_NE(linhaDoQuadro(q, Tipo::Total, QString::fromUtf8(total), 1), nullptr) << total;
        EXPECT_EQ(linhaDoQuadro(q, Tipo::Total, QString::fromUtf8(total), 2), nullptr) << total;
    }
    confereValores(linhaDoQuadro(q, Tipo::Total, QStringLiteral("Total Orgão")), {{"Total", "3590"}, {"Realizada", "3569"}});
    EXPECT_NE(linhaDoQuadro(q, Tipo::Total, QStringLiteral("Total Unidade")), nullptr);
}

TEST(AnexoIX, ATypedPeriodEndsOnItsLastDay)
{
    TempDatabase b;
    criaBaseDespesa(b);
    const QuadroDespesa q = calculaAte(b, periodoDigitado(QDate(2024, 2, 10), QDate(2024, 3, 10), 2024));
    // Up to 10 March: the February alterations, the special credit of the 10th, not those of
    // the 15th and 20th; commitments up to the 10th.
    confereValores(q.detalhe(QStringLiteral("FICHA"), QStringLiteral("10")), {{"Orcamentario", "1050"}, {"Realizada", "650"}});
    confereValores(q.detalhe(QStringLiteral("FICHA"), QStringLiteral("12")), {{"Extraorcamentario", "300"}});
    confereValores(q.detalhe(QStringLiteral("FICHA"), QStringLiteral("11")), {{"Orcamentario", "2000"}});
    EXPECT_EQ(q.moldura.periodo, QStringLiteral("Março/2024"));
    const QString t = toText(buildPageModel(relatorioAnexoIX(q)));
    for (const char *esperado : {"COMPARATIVO DA DESPESA AUTORIZADA COM A REALIZADA", "ANEXO TC-09", "Autorizada", "Orçamentário e",
                                 "Especiais e", "Diferença", "Total Orçamentário"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
}

} // namespace
