// The pension-fund accounting statement on the sample installation: May has journal rows on
// both sides of the balance sheet and of the variations; each "SOMA: " line is what the journal
// itself gives for the classes of its side (so every journal account reaches a top-level chart
// row); the fund's revenue variation is its receipts of the month; the printed statement lists
// the fund's accounts.
#include "reports/anexos/FunPrev.h"

#include "support/AmostraCompartilhada.h"

#include "core/db/Database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <set>

namespace {

using namespace tcepe::reports;
using tcepe::Decimal;

int anoDaAmostra(const QString &amostra)
{
    return QSettings(QDir(amostra).filePath(QStringLiteral("ORVA.INI")), QSettings::IniFormat).value(QStringLiteral("ORVA/ano")).toInt();
}

// Debit minus credit of the journal rows whose account begins with one of the classes, in
// [inicio, fim] (or up to `fim` when `inicio` is null).
Decimal saldoDevedor(tcepe::db::Transaction &tx, const QStringList &classes, const QDate &inicio, const QDate &fim)
{
    Decimal s;
    for (const QString &k : classes)
        s += tx.scalar(QStringLiteral("SELECT SUM(DEBIT - CREDI) FROM CONDIA WHERE BALCO STARTING WITH ? AND DATAE >= ? AND DATAE <= ?"),
                       {k, inicio.isValid() ? inicio : QDate(1900, 1, 1), fim})
                 .decimalOr();
    return s;
}

const LinhaFunPrevII *linha(const std::vector<LinhaFunPrevII> &l, const QString &balco)
{
    for (const LinhaFunPrevII &x : l)
        if (!x.soma && x.balco == balco)
            return &x;
    return nullptr;
}

// Amounts compared as their two-decimal text (the sums may carry another scale).
std::string t(const Decimal &d)
{
    return d.rounded(2).withScale(2).toString().toStdString();
}

bool temMovimento(const std::vector<LinhaFunPrevII> &l, bool devedora)
{
    for (const LinhaFunPrevII &x : l)
        if (!x.soma && !(devedora ? x.devMes : x.creMes).isZero())
            return true;
    return false;
}

TEST(AmostraFunPrev, MayHasBothSidesAndEachSumIsTheJournals)
{
    const QString amostra = tcepe::testing::amostraCompartilhada();
    ASSERT_FALSE(amostra.isEmpty());
    const int ano = anoDaAmostra(amostra);
    ASSERT_GT(ano, 2000);
    tcepe::db::Connection c = tcepe::db::Connection::open(QDir(amostra).filePath(QStringLiteral("ARQ%1/ORVA%1.FDB").arg(ano)));
    tcepe::db::Transaction tx(c, tcepe::db::TransactionOptions::snapshotReadOnly());
    const Periodo maio = periodoDoMes(5, ano);
    const FunPrevII f = calculaFunPrevII(tx, maio);

    EXPECT_TRUE(temMovimento(f.ativo, true));
    EXPECT_TRUE(temMovimento(f.passivo, false));
    EXPECT_TRUE(temMovimento(f.varAtivas, true));
    EXPECT_TRUE(temMovimento(f.varPassivas, false));

    // The period and the accumulated amounts of each sum line, from the journal: the side's
    // classes plus the net-worth or result account on the side its period movement chooses.
    const struct {
        const char *nome;
        const std::vector<LinhaFunPrevII> &fim;
        QStringList devedoras, credoras;
        QString resultado;
    } lados[] = {
        {"balanço", f.passivo, {"31", "33", "35", "37"}, {"32", "34", "36", "38"}, QStringLiteral("391101")},
        {"variações", f.varPassivas, {"41", "43", "45", "47"}, {"42", "44", "46", "48"}, QStringLiteral("491101")},
    };
    for (const auto &lado : lados) {
        SCOPED_TRACE(lado.nome);
        ASSERT_FALSE(lado.fim.empty());
        const LinhaFunPrevII &soma = lado.fim.back();
        ASSERT_TRUE(soma.soma);
        Decimal devMes = saldoDevedor(tx, lado.devedoras, maio.inicio, maio.fim);
        Decimal devAcu = saldoDevedor(tx, lado.devedoras, {}, maio.fim);
        Decimal creMes = -saldoDevedor(tx, lado.credoras, maio.inicio, maio.fim);
        Decimal creAcu = -saldoDevedor(tx, lado.credoras, {}, maio.fim);
        const Decimal resMes = saldoDevedor(tx, {lado.resultado}, maio.inicio, maio.fim);
        const Decimal resAcu = saldoDevedor(tx, {lado.resultado}, {}, maio.fim);
        if (resMes > Decimal{}) {
            devMes += resMes;
            devAcu += resAcu;
        } else if (resMes < Decimal{} || lado.resultado == u"491101") {
            creMes -= resMes;
            creAcu -= resAcu;
        }
        EXPECT_EQ(t(soma.devMes), t(devMes));
        EXPECT_EQ(t(soma.creMes), t(creMes));
        EXPECT_EQ(t(soma.devAcu), t(devAcu));
        EXPECT_EQ(t(soma.creAcu), t(creAcu));
    }

    // The fund's budget revenue of the month, as its receipts give it, is its revenue variation.
    const LinhaFunPrevII *receita = linha(f.varPassivas, QStringLiteral("422000"));
    ASSERT_NE(receita, nullptr);
    const Decimal recebido = tx.scalar(QStringLiteral("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA "
                                                      "WHERE D.TIPO = 'PR' AND COALESCE(D.EXTRA, 'N') <> 'S' "
                                                      "AND R.DTLAN >= ? AND R.DTLAN <= ?"),
                                       {maio.inicio, maio.fim})
                                 .decimalOr();
    EXPECT_GT(recebido, Decimal{});
    EXPECT_EQ(t(receita->creMes), t(recebido));
    tx.commit();
    c.close();
}

// The fund's own entries are balanced (each day and kind of entry debits what it credits; the
// extra-budget registrations, kind 6, are one-sided by design) and reach every month, in both
// exercises of the sample.
TEST(AmostraFunPrev, TheFundsEntriesBalanceAndReachEveryMonth)
{
    const QString amostra = tcepe::testing::amostraCompartilhada();
    ASSERT_FALSE(amostra.isEmpty());
    const int atual = anoDaAmostra(amostra);
    ASSERT_GT(atual, 2000);
    for (const int ano : {atual - 1, atual}) {
        SCOPED_TRACE(ano);
        tcepe::db::Connection c = tcepe::db::Connection::open(QDir(amostra).filePath(QStringLiteral("ARQ%1/ORVA%1.FDB").arg(ano)));
        const tcepe::db::Value fundo = c.scalar(QStringLiteral("SELECT MIN(EMPRESA) FROM DESDIS WHERE TIPO = 'PR'"));
        ASSERT_FALSE(fundo.isNull());
        std::set<int> meses;
        for (const tcepe::db::Row &r : c.query(QStringLiteral("SELECT DATAE, IE, SUM(DEBIT), SUM(CREDI) FROM CONDIA "
                                                              "WHERE EMPRESA = ? AND (BALCO STARTING WITH '3' OR BALCO STARTING WITH '4') "
                                                              "AND IE <> 6 GROUP BY 1, 2"),
                                               {fundo})) {
            const QDate dia = *r[0].toDate();
            EXPECT_EQ(t(r[2].decimalOr()), t(r[3].decimalOr())) << dia.toString(Qt::ISODate).toStdString() << " IE " << r[1].intOr();
            EXPECT_EQ(dia.year(), ano);
            meses.insert(dia.month());
        }
        EXPECT_EQ(meses.size(), 12u);
        c.close();
    }
}

TEST(AmostraFunPrev, ThePrintedMayStatementListsTheFundsAccounts)
{
    const QString amostra = tcepe::testing::amostraCompartilhada();
    ASSERT_FALSE(amostra.isEmpty());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("funprev.pdf"));
    const tcepe::testing::SaidaCli s = tcepe::testing::executaCli({QStringLiteral("--home"), amostra, QStringLiteral("report"),
                                                                  QStringLiteral("funprev-ii"), QStringLiteral("--month"),
                                                                  QStringLiteral("05"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    QProcess p;
    p.start(QStringLiteral(TCEPE_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(-1));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *titulo : {"BANCOS CONTA MOVIMENTO", "APLICAÇÕES DOS RECURSOS DO REGIME PRÓPRIO", "BENEFÍCIOS E FORNECEDORES A PAGAR",
                          "PROVISÃO PARA BENEFÍCIOS CONCEDIDOS", "PESSOAL E ENCARGOS SOCIAIS", "RECEITA DE CONTRIBUIÇÕES",
                          "VALORIZAÇÃO DOS INVESTIMENTOS", "SOMA:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(titulo))) << titulo;
}

} // namespace
