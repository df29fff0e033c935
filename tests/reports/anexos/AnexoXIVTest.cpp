// Annex XIV on the hand-built personnel allocations: the organs with personnel allocations, the
// month's and the year-to-month's commitments and payments (parcels included), other
// expenditure left out, and the four totals.
#include "reports/anexos/AnexoXIV.h"
#include "reports/engine/Formato.h"

#include "FixtureAnexosExtra.h"

namespace {

using namespace tcepe::reports;
using tcepe::testing::BaseAnexosExtra;
using tcepe::testing::parametrosExtra;

QString v(const tcepe::Decimal &d)
{
    return formataValor(d);
}

TEST(AnexoXIVTeste, PersonnelSumsInAndUpToTheMonth)
{
    BaseAnexosExtra base;
    const struct {
        int mes;
        const char *orgao;
        const char *empNo, *empAte, *pagNo, *pagAte;
    } casos[] = {
        // Organ 02001: only allocation 62 is personnel (60's material stays out).
        {3, "02001", "0,00", "300,00", "300,00", "300,00"},
        // Organ 02002: January's 1000 and March's 1200 up to March; March's two parcels paid.
        {3, "02002", "1.200,00", "2.200,00", "1.000,00", "2.000,00"},
        {1, "02002", "1.000,00", "1.000,00", "1.000,00", "1.000,00"},
        {2, "02001", "300,00", "300,00", "0,00", "0,00"},
        // April's commitment 19 joins in April.
        {4, "02002", "999,00", "3.199,00", "0,00", "2.000,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.mes << " " << c.orgao);
        const AnexoXIV a = base.calcula(calculaAnexoXIV, parametrosExtra(periodoDoMes(c.mes, 2024)));
        ASSERT_EQ(a.linhas.size(), 2u); // organ 003 has no personnel allocation
        const auto it = std::find_if(a.linhas.begin(), a.linhas.end(), [&](const LinhaAnexoXIV &l) { return l.orgao == QLatin1String(c.orgao); });
        ASSERT_NE(it, a.linhas.end());
        EXPECT_EQ(v(it->empNoMes), QString::fromLatin1(c.empNo));
        EXPECT_EQ(v(it->empAteMes), QString::fromLatin1(c.empAte));
        EXPECT_EQ(v(it->pagNoMes), QString::fromLatin1(c.pagNo));
        EXPECT_EQ(v(it->pagAteMes), QString::fromLatin1(c.pagAte));
    }
    const AnexoXIV marco = base.calcula(calculaAnexoXIV, parametrosExtra(periodoDoMes(3, 2024)));
    EXPECT_EQ(marco.linhas[0].nome, QStringLiteral("SECRETARIA DE ADMINISTRACAO"));
    EXPECT_EQ(v(marco.total.empNoMes), QStringLiteral("1.200,00"));
    EXPECT_EQ(v(marco.total.empAteMes), QStringLiteral("2.500,00"));
    EXPECT_EQ(v(marco.total.pagNoMes), QStringLiteral("1.300,00"));
    EXPECT_EQ(v(marco.total.pagAteMes), QStringLiteral("2.300,00"));
    const tcepe::reports::ClienteExtra cliente = base.cliente();
    const QString texto = tabelaComoTexto(
        tabelaAnexoXIV(marco, molduraAnexoXIV(cliente.dados, periodoDoMes(3, 2024), brasaoPadrao()), cliente, QDate(2024, 4, 2)));
    EXPECT_TRUE(texto.contains(QStringLiteral("Março/2024"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL |  | 1.200,00 | 2.500,00 | 1.300,00 | 2.300,00"))) << texto.toStdString();
}

} // namespace
