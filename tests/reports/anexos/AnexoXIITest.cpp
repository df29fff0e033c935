// Annexes XII and XIII on the hand-built payments: the period's payments by commitment (two
// parcels of one commitment on one day are two rows) and by payment order (the first cheque's
// account and number), totals, and Annex XII's pages read back for one month.
#include "reports/anexos/AnexoXII.h"
#include "reports/anexos/AnexoXIII.h"
#include "reports/engine/Formato.h"
#include "reports/engine/Painter.h"

#include "FixtureAnexosExtra.h"

#include <QTemporaryDir>

namespace {

using namespace tcepe::reports;
using tcepe::Decimal;
using tcepe::testing::parametrosExtra;

// Each test here reads the hand-built payments through base_, inherited from SuiteAnexosExtra, and
// none of them changes that data.
class PagamentosTeste : public tcepe::testing::SuiteAnexosExtra {};

// Amounts are compared as formataValor prints them, so 1050 reads "1.050,00" and 50 reads "50,00".
QString v(const Decimal &d)
{
    return formataValor(d);
}

TEST_F(PagamentosTeste, AnnexXIIOneRowPerParcelByDayAndCommitment)
{
    const AnexoXII a = base_->calcula(calculaAnexoXII, parametrosExtra(periodoDoMes(3, 2024)));
    ASSERT_EQ(a.linhas.size(), 3u); // January's payment of commitment 16 is outside March
    // Expected rows in their order: commitment 17 appears twice, once for each parcel (600 and
    // 400) paid on the same day, and both of its rows carry an empty account.
    const struct {
        qint64 nempg;
        const char *valor, *conta, *credor, *catec, *proc;
    } casos[] = {
        {15, "50,00", "1", "PAPELARIA ALFA", "3.3.90.30", "P-1"},
        {17, "600,00", "", "SERVIDORES MUNICIPAIS", "3.1.90.11", "P-3"},
        {17, "400,00", "", "SERVIDORES MUNICIPAIS", "3.1.90.11", "P-3"},
    };
    // Every March row has day 5 and payment date 2024-03-05, so those two checks sit inside the
    // loop.
    for (size_t i = 0; i < 3; ++i) {
        const LinhaAnexoXII &l = a.linhas[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(l.dia, 5);
        EXPECT_EQ(l.nempg, casos[i].nempg);
        EXPECT_EQ(v(l.vapag), QString::fromLatin1(casos[i].valor));
        EXPECT_EQ(l.conta, QString::fromLatin1(casos[i].conta));
        EXPECT_EQ(l.credor, QString::fromLatin1(casos[i].credor));
        EXPECT_EQ(l.catec, QString::fromLatin1(casos[i].catec));
        EXPECT_EQ(l.proc, QString::fromLatin1(casos[i].proc));
        EXPECT_EQ(l.dtpag, QDate(2024, 3, 5));
    }
    // Emission and due dates are checked on the first row only.
    EXPECT_EQ(a.linhas[0].datae, QDate(2024, 3, 1));
    EXPECT_EQ(a.linhas[0].venci, QDate(2024, 3, 4));
    // 50 + 600 + 400 = 1,050, the sum of the three rows.
    EXPECT_EQ(v(a.total), QStringLiteral("1.050,00"));

    // Asking for January instead returns only commitment 16, paid on the 31st.
    const AnexoXII jan = base_->calcula(calculaAnexoXII, parametrosExtra(periodoDoMes(1, 2024)));
    ASSERT_EQ(jan.linhas.size(), 1u);
    EXPECT_EQ(jan.linhas[0].nempg, 16);
    EXPECT_EQ(jan.linhas[0].dia, 31);
}

TEST_F(PagamentosTeste, AnnexXIIIByOrderWithTheFirstCheque)
{
    // Annex XIII reads the same March payments, grouped by payment order.
    const AnexoXIII a = base_->calcula(calculaAnexoXIII, parametrosExtra(periodoDoMes(3, 2024)));
    ASSERT_EQ(a.linhas.size(), 3u);
    const LinhaAnexoXIII &o = a.linhas[0];
    EXPECT_EQ(o.ordpg, 7001);
    EXPECT_EQ(o.conta, QStringLiteral("1"));
    EXPECT_EQ(o.cheqn, QStringLiteral("000123")); // not the second cheque 000999
    EXPECT_EQ(o.produ, QStringLiteral("MATERIAL DE EXPEDIENTE"));
    EXPECT_EQ(o.credor, QStringLiteral("PAPELARIA ALFA"));
    EXPECT_EQ(v(o.vapag), QStringLiteral("50,00"));
    // The second order has no cheque, so its cheque number stays empty.
    EXPECT_EQ(a.linhas[1].ordpg, 7002);
    EXPECT_TRUE(a.linhas[1].cheqn.isEmpty());
    // The total matches Annex XII's, since both cover the same three March payments.
    EXPECT_EQ(v(a.total), QStringLiteral("1.050,00"));
    // Another entity's orders are left out.
    EXPECT_TRUE(base_->calcula(calculaAnexoXIII, parametrosExtra(periodoDoMes(3, 2024), 2)).linhas.empty());
}

TEST_F(PagamentosTeste, AnnexXIIPagesReadBackForOneMonth)
{
    const tcepe::reports::ClienteExtra cliente = base_->cliente();
    const Periodo p = periodoDoMes(3, 2024);
    const AnexoXII a = base_->calcula(calculaAnexoXII, parametrosExtra(p));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("xii.pdf"));
    // The frame, the client and the signing date of 2 April are passed in, and that date appears
    // as "Recife, 2 de Abril de 2024" in the text.
    savePdf(buildPageModel(relatorioAnexoXII(a, molduraAnexoXII(cliente.dados, p, brasaoPadrao()), cliente, QDate(2024, 4, 2))), pdf);
    const QString texto = tcepe::testing::textoDoPdfExtra(pdf);
    for (const char *esperado : {"RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS", "ANEXO TC-12", "01/03/2024 até 31/03/2024", "EMPENHO",
                                 "PAPELARIA ALFA", "TOTAL GERAL", "1.050,00", "Recife, 2 de Abril de 2024", "CARLA CONTADORA",
                                 "ANA PREFEITA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The treasurer's signature is left off this annex, while the accountant's and the mayor's are
    // printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("BRUNO TESOUREIRO"))) << texto.toStdString();
    // Commitment 15's row reads in column order: day, process, commitment, emission date,
    // category.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("5\\s+P-1\\s+15\\s+01/03/2024\\s+3\\.3\\.90\\.30"))))
        << texto.toStdString();
}

} // namespace
