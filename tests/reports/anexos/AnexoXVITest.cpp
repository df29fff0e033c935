// Annex XVI's computed table on the small expenditure fixture: one line per month and kind of
// source, the latest decree of each, supplementary and special credits apart, the source names,
// and a period without any credit.
#include "BaseAnexosDespesa.h"

#include "reports/anexos/AnexoXVI.h"
#include "reports/engine/Formato.h"
#include "reports/engine/Painter.h"

namespace {

using namespace tcepe::reports;
using namespace tcepe::testing;

// Lines come ordered by month, then by source kind: February's kind 1, March's kind 1, then
// March's kind 2.
TEST(AnexoXVI, OneLinePerMonthAndSourceWithTheLatestDecree)
{
    TempDatabase b;
    criaBaseDespesa(b);
    const QuadroDespesa q = calculaDespesa(b, calculaAnexoXVI, 3);
    ASSERT_EQ(q.linhas.size(), 3u);
    // VALOR is the sum of the two credit columns: 200 supplementary + 300 special = 500 for
    // March's excess revenue, and 100 + 0 for February's.
    const struct {
        int mes, ie;
        const char *decreto, *data, *especie, *valor, *suplementar, *especial;
    } esperado[] = {
        {2, 1, "D-01", "2024-02-05", "Anulação", "100", "100", "0"},
        {3, 1, "D-04", "2024-03-15", "Anulação", "40", "40", "0"},
        // Two decrees of March from excess revenue: the latest (D-03 of the 20th) though stored first;
        // the special credit's 300 apart.
        {3, 2, "D-03", "2024-03-20", "Excesso", "500", "200", "300"},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const LinhaQuadro &l = q.linhas[i];
        // MES and IE are read as integers, and DTLAN is the decree's date, checked against the ISO
        // strings above.
        EXPECT_EQ(l.campos.value(QStringLiteral("MES")).intOr(), esperado[i].mes);
        EXPECT_EQ(l.campos.value(QStringLiteral("IE")).intOr(), esperado[i].ie);
        EXPECT_EQ(l.texto(QStringLiteral("DECRETO")), QLatin1String(esperado[i].decreto));
        EXPECT_EQ(l.campos.value(QStringLiteral("DTLAN")).toDate(), QDate::fromString(QLatin1String(esperado[i].data), Qt::ISODate));
        EXPECT_EQ(l.texto(QStringLiteral("ESPECIE")), QString::fromUtf8(esperado[i].especie));
        // Every line carries the same budget law, LEI 123 of 2023-12-20; the last-but-one test
        // shows that it comes from PARAMORC.
        EXPECT_EQ(l.texto(QStringLiteral("LEI")), QStringLiteral("LEI 123"));
        EXPECT_EQ(l.campos.value(QStringLiteral("DTLEI")).toDate(), QDate(2023, 12, 20));
        confereValores(&l, {{"VALOR", esperado[i].valor}, {"SUPLEMENTAR", esperado[i].suplementar}, {"ESPECIAL", esperado[i].especial}});
    }
    // The report is laid out as pages and flattened to text with toText before the headings are
    // searched.
    const QString t = toText(buildPageModel(relatorioAnexoXVI(q)));
    for (const char *esperado : {"QUADRO DE DETALHAMENTO DE CRÉDITOS ADICIONAIS", "ANEXO TC-16", "Março/2024", "AUTORIZAÇÃO LEGISLATIVA",
                                 "DECRETO DE ABERTURA", "FONTE DE RECURSOS", "VALORES", "Suplementar", "Especial",
                                 "TESTELÂNDIA, 10 de Abril de 2024", "CARLA CONTADORA", "ANA PREFEITA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // With lines present, the page shows no kSemMovimento.
    EXPECT_FALSE(t.contains(kSemMovimento));
}

TEST(AnexoXVI, NoCreditUpToTheMonthPrintsSemMovimento)
{
    TempDatabase b;
    criaBaseDespesa(b);
    // January has no additional credit up to its end, so the table is empty.
    const QuadroDespesa q = calculaDespesa(b, calculaAnexoXVI, 1);
    EXPECT_TRUE(q.linhas.empty());
    // The notice sits in the table's footer, and the city and date line still follows it on the
    // page.
    EXPECT_TRUE(tabelaDoQuadro(q).rodape.contains(kSemMovimento));
    const QString t = toText(buildPageModel(relatorioAnexoXVI(q)));
    EXPECT_TRUE(t.contains(kSemMovimento)) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("TESTELÂNDIA, 10 de Abril de 2024"))) << t.toStdString();
}

TEST(AnexoXVI, WithoutABudgetLawTheCreditsStillPrint)
{
    TempDatabase b;
    criaBaseDespesa(b);
    // Without PARAMORC the law fields come back null, yet the same three lines are built.
    b.run(QStringLiteral("DELETE FROM PARAMORC;"));
    const QuadroDespesa q = calculaDespesa(b, calculaAnexoXVI, 3);
    ASSERT_EQ(q.linhas.size(), 3u);
    EXPECT_TRUE(q.linhas[0].campos.value(QStringLiteral("LEI")).isNull());
}

TEST(AnexoXVI, SourceNamesByKind)
{
    // Kinds 1 to 5 each have a name, while 0 and 8 lie outside that range and give an empty
    // string.
    const struct {
        int ie;
        const char *nome;
    } casos[] = {{1, "Anulação"}, {2, "Excesso"}, {3, "Superávit Financeiro"}, {4, "Operação Crédito"}, {5, "Superávit de Previsão"},
                 {0, ""}, {8, ""}};
    for (const auto &c : casos)
        EXPECT_EQ(especieDaFonte(c.ie), QString::fromUtf8(c.nome)) << c.ie;
}

} // namespace
