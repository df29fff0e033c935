// Annex IV on the hand-built journal: which accounts are rows, the four sums by date, the side
// the current balance takes by its sign, the entity filter, and the pages read back.
#include "reports/anexos/AnexoIV.h"
#include "reports/engine/Formato.h"
#include "reports/engine/Painter.h"

#include "FixtureAnexosExtra.h"

#include <QTemporaryDir>

namespace {

using namespace tcepe::reports;
using tcepe::testing::parametrosExtra;

class AnexoIVTeste : public tcepe::testing::SuiteAnexosExtra {};

QString v(const tcepe::Decimal &d)
{
    return formataValor(d);
}

TEST_F(AnexoIVTeste, RowsAndBalancesOfTheExtraBudgetAccounts)
{
    const AnexoIV a = base_->calcula(calculaAnexoIV, parametrosExtra(periodoDoMes(3, 2024), 1));
    ASSERT_EQ(a.linhas.size(), 2u); // the budget allocation's account is no row
    const struct {
        const char *caso;
        size_t linha;
        const char *balco, *antCre, *antDeb, *inscricao, *baixa, *atuDev, *atuCred;
    } casos[] = {
        // 500 - 100 + 300 - 50 = 650 >= 0: "Saldo Atual" / "Credor" (AtuDev); April's 999 and
        // entity 2's 7 count nowhere.
        {"credits above debits", 0, "2188101", "500,00", "100,00", "300,00", "50,00", "650,00", "0,00"},
        // Only a debit in the period: -80 goes to the debit side as 80.
        {"debits above credits", 1, "2188102", "0,00", "0,00", "0,00", "80,00", "0,00", "80,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const LinhaAnexoIV &l = a.linhas[c.linha];
        EXPECT_EQ(l.balco, QString::fromLatin1(c.balco));
        EXPECT_EQ(v(l.antCre), QString::fromLatin1(c.antCre));
        EXPECT_EQ(v(l.antDeb), QString::fromLatin1(c.antDeb));
        EXPECT_EQ(v(l.inscricao), QString::fromLatin1(c.inscricao));
        EXPECT_EQ(v(l.baixa), QString::fromLatin1(c.baixa));
        EXPECT_EQ(v(l.atuDev), QString::fromLatin1(c.atuDev));
        EXPECT_EQ(v(l.atuCred), QString::fromLatin1(c.atuCred));
    }
    EXPECT_EQ(v(a.total.baixa), QStringLiteral("130,00"));
    EXPECT_EQ(v(a.total.atuDev), QStringLiteral("650,00"));
    EXPECT_EQ(v(a.total.atuCred), QStringLiteral("80,00"));

    // Every entity: entity 2's credit of 7 joins the registrations.
    const AnexoIV todas = base_->calcula(calculaAnexoIV, parametrosExtra(periodoDoMes(3, 2024)));
    ASSERT_EQ(todas.linhas.size(), 2u);
    EXPECT_EQ(v(todas.linhas[0].inscricao), QStringLiteral("307,00"));

    // A typed period ending before March's movement: all is before or outside it.
    const AnexoIV fev = base_->calcula(calculaAnexoIV, parametrosExtra(periodoDigitado(QDate(2024, 2, 1), QDate(2024, 2, 29), 2024), 1));
    ASSERT_EQ(fev.linhas.size(), 2u);
    EXPECT_EQ(v(fev.linhas[0].inscricao), QStringLiteral("500,00"));
    EXPECT_EQ(v(fev.linhas[0].baixa), QStringLiteral("100,00"));
    EXPECT_EQ(v(fev.linhas[0].atuDev), QStringLiteral("400,00"));
}

TEST_F(AnexoIVTeste, PagesReadBack)
{
    const tcepe::reports::ClienteExtra cliente = base_->cliente();
    const Periodo p = periodoDoMes(3, 2024);
    const AnexoIV a = base_->calcula(calculaAnexoIV, parametrosExtra(p, 1));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("iv.pdf"));
    savePdf(buildPageModel(relatorioAnexoIV(a, molduraAnexoIV(cliente.dados, p, brasaoPadrao()), cliente.dados)), pdf);
    const QString texto = tcepe::testing::textoDoPdfExtra(pdf);
    for (const char *esperado : {"BALANCETE EXTRA ORÇAMENTARIO", "ANEXO TC-04", "01/03/2024 até 31/03/2024", "Saldo Anterior",
                                 "Movimento do Período", "Saldo Atual", "CONSIGNACOES INSS", "DEPOSITOS DIVERSOS", "Total Geral",
                                 "BRUNO TESOUREIRO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("CONSIGNACOES INSS\\s+500,00\\s+100,00\\s+300,00\\s+50,00\\s+650,00"))))
        << texto.toStdString();
}

} // namespace
