// Annex XVII on the hand-built journal: the accounts of groups 313 and 321 to 324 per entity,
// "Inscrição e Baixa" against "Só Inscrição" (debits ignored in both balances, no "Baixa"
// column), and the empty period's text.
#include "reports/anexos/AnexoXVII.h"
#include "reports/engine/Formato.h"
#include "reports/engine/PageModel.h"

#include "FixtureAnexosExtra.h"

namespace {

using namespace tcepe::reports;
using tcepe::testing::BaseAnexosExtra;
using tcepe::testing::parametrosExtra;

// Amounts are compared in formataValor's text form, for example "240,00".
QString v(const tcepe::Decimal &d)
{
    return formataValor(d);
}

TEST(AnexoXVIITeste, BothWaysOfProcessing)
{
    BaseAnexosExtra base;
    const Periodo marco = periodoDoMes(3, 2024);
    // Each case pairs a variant flag with its expected balances. The current balance is the
    // previous one plus inscription minus write-off: 150 + 120 - 30 = 240 with write-offs, and 200
    // + 120 - 0 = 320 without them.
    const struct {
        const char *caso;
        int variante;
        const char *anterior, *inscricao, *baixa, *atual;
    } casos[] = {
        {"Inscrição e Baixa", 1, "150,00", "120,00", "30,00", "240,00"},
        {"Só Inscrição", 0, "200,00", "120,00", "0,00", "320,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // No entity is passed, so rows of every entity, and rows without one, are listed; the
        // third argument picks the variant.
        const AnexoXVII a = base.calcula(calculaAnexoXVII, parametrosExtra(marco, std::nullopt, c.variante));
        ASSERT_EQ(a.linhas.size(), 2u); // account 411 is of no group of the annex
        const LinhaAnexoXVII &l = a.linhas[0];
        EXPECT_EQ(l.balco, QStringLiteral("313101"));
        EXPECT_EQ(l.empresa, 1);
        // The previous balance also differs between the variants (150 against 200), so the variant
        // shapes what came before March too.
        EXPECT_EQ(v(l.anterior), QString::fromLatin1(c.anterior));
        EXPECT_EQ(v(l.inscricao), QString::fromLatin1(c.inscricao));
        EXPECT_EQ(v(l.baixa), QString::fromLatin1(c.baixa));
        EXPECT_EQ(v(l.atual), QString::fromLatin1(c.atual));
        // A row without entity counts as entity 0.
        EXPECT_EQ(a.linhas[1].balco, QStringLiteral("321001"));
        EXPECT_EQ(a.linhas[1].empresa, 0);
        EXPECT_EQ(v(a.linhas[1].atual), QStringLiteral("10,00"));
        const tcepe::reports::ClienteExtra cliente = base.cliente();
        // The table is built with the signing date of 2 April, as on the pages in the next test.
        const Tabela t = tabelaAnexoXVII(a, molduraAnexoXVII(cliente.dados, marco, brasaoPadrao()), cliente, QDate(2024, 4, 2));
        // A missing column gives coluna a negative index, and the BAIXA column exists only in
        // variant 1.
        EXPECT_EQ(t.coluna(QStringLiteral("BAIXA")) >= 0, c.variante == 1);
    }
    // Entity 1 alone: the row without entity is left out.
    EXPECT_EQ(base.calcula(calculaAnexoXVII, parametrosExtra(marco, 1, 1)).linhas.size(), 1u);
}

TEST(AnexoXVIITeste, PagesWithoutBaixaAndTheEmptyPeriod)
{
    BaseAnexosExtra base;
    const tcepe::reports::ClienteExtra cliente = base.cliente();
    const Periodo marco = periodoDoMes(3, 2024);
    // Variant 0 is used so that no Baixa column or heading reaches the pages checked below.
    const AnexoXVII so = base.calcula(calculaAnexoXVII, parametrosExtra(marco, std::nullopt, 0));
    const QString texto =
        toText(buildPageModel(relatorioAnexoXVII(so, molduraAnexoXVII(cliente.dados, marco, brasaoPadrao()), cliente, QDate(2024, 4, 2))));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELAÇÃO ANALÍTICA DE RECEITA EXTRA-ORÇAMENTÁRIA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Inscrição"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Baixa"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Recife, 2 de Abril de 2024"))) << texto.toStdString();

    // Emptying CONDIA leaves March without any row; the base is local to this test, so no other
    // test sees the deletion.
    base.banco.run(QStringLiteral("DELETE FROM CONDIA;"));
    const AnexoXVII vazio = base.calcula(calculaAnexoXVII, parametrosExtra(marco, std::nullopt, 1));
    EXPECT_TRUE(vazio.linhas.empty());
    const QString semMovimento = toText(
        buildPageModel(relatorioAnexoXVII(vazio, molduraAnexoXVII(cliente.dados, marco, brasaoPadrao()), cliente, QDate(2024, 4, 2))));
    // With no rows the pages still print, carrying kSemMovimento.
    EXPECT_TRUE(semMovimento.contains(kSemMovimento)) << semMovimento.toStdString();
}

} // namespace
