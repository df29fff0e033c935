// Annex I on the sample installation: its host journal carries what the journal variant reads,
// consistent with the receipts and bank lines the other variants read (the same budget revenue,
// the same opening and closing cash), and every month balances in every variant.
#include "reports/anexos/AnexoI.h"

#include "LeituraXlsx.h"
#include "support/AmostraCompartilhada.h"

#include "core/db/Database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

namespace {

using tcepe::testing::SaidaCli;

// The cells of the computed table: row 10 on, the left total in D and the right one in H of
// the TOTAL line, a row's amount by its title.
struct Folha {
    QHash<QString, tcepe::testing::CelulaXlsx> c;
    double valor(const QString &coluna, int linha) const { return c.value(coluna + QString::number(linha)).valor.toDouble(); }
    int linhaDe(const QString &colunaTitulo, const QString &titulo) const
    {
        for (int l = 10; l < 200; ++l)
            if (c.value(colunaTitulo + QString::number(l)).valor == titulo)
                return l;
        return -1;
    }
    double soma(const QString &colunaTitulo, const QString &titulo) const
    {
        const int l = linhaDe(colunaTitulo, titulo);
        const QString base = colunaTitulo == u"A" ? QStringLiteral("BCD") : QStringLiteral("FGH");
        double s = 0;
        for (const QChar k : base)
            s += valor(QString(k), l);
        return s;
    }
};

Folha anexo(const QString &amostra, const QStringList &args)
{
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("a.xlsx"));
    const SaidaCli s = tcepe::testing::executaCli(QStringList{QStringLiteral("--home"), amostra, QStringLiteral("report"),
                                                              QStringLiteral("anexo-i")} +
                                                  args + QStringList{QStringLiteral("--xlsx"), xlsx});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    return {tcepe::testing::celulasXlsx(xlsx)};
}

TEST(AmostraAnexoI, TheHostJournalAgreesWithReceiptsAndBankLines)
{
    const QString amostra = tcepe::testing::amostraCompartilhada();
    ASSERT_FALSE(amostra.isEmpty());
    for (const char *mes : {"1", "3", "12"}) {
        SCOPED_TRACE(mes);
        const Folha jornal = anexo(amostra, {QStringLiteral("--month"), QString::fromLatin1(mes)});
        const Folha funcao = anexo(amostra, {QStringLiteral("--month"), QString::fromLatin1(mes), QStringLiteral("--variante"),
                                             QStringLiteral("1")});
        // Budget revenue: the journal's 22 is the receipts' current + capital revenue + deductions.
        const double receitaJornal = jornal.soma(QStringLiteral("A"), QStringLiteral("ORÇAMENTÁRIO"));
        const double receitaRecebida = funcao.soma(QStringLiteral("A"), QStringLiteral(" Receitas Correntes")) +
                                       funcao.soma(QStringLiteral("A"), QStringLiteral(" Receita de Capital")) +
                                       funcao.soma(QStringLiteral("A"), QStringLiteral(" Deduções da Receita Corrente"));
        EXPECT_GT(receitaJornal, 0.0);
        EXPECT_NEAR(receitaJornal, receitaRecebida, 0.005);
        // Cash: the journal's 25 before and after the period is what the bank lines hold.
        EXPECT_GT(jornal.soma(QStringLiteral("A"), QStringLiteral("SALDO MES ANTERIOR")), 0.0);
        EXPECT_NEAR(jornal.soma(QStringLiteral("A"), QStringLiteral("SALDO MES ANTERIOR")),
                    funcao.soma(QStringLiteral("A"), QStringLiteral("SALDO MES ANTERIOR")), 0.005);
        EXPECT_NEAR(jornal.soma(QStringLiteral("E"), QStringLiteral("SALDO PARA O MES SEGUINTE")),
                    funcao.soma(QStringLiteral("E"), QStringLiteral("SALDO MES SEGUINTE")), 0.005);
        // Expenditure committed by function, in the journal.
        EXPECT_GT(jornal.soma(QStringLiteral("E"), QStringLiteral("ORÇAMENTÁRIO")), 0.0);
        // Money in and out of the function variant balance: receipts + opening cash = payments + closing cash.
        const int total = funcao.linhaDe(QStringLiteral("A"), QStringLiteral("TOTAL"));
        ASSERT_GT(total, 0);
        EXPECT_NEAR(funcao.valor(QStringLiteral("D"), total), funcao.valor(QStringLiteral("H"), total), 0.005);
    }
}

// Money in and out of each side: the payables lines take every payment of the month's budget
// commitments exactly once (new payables on the left, earlier ones paid on the right), so the
// two totals meet. Computed in this process on one snapshot per month and variant, for the whole
// installation, and in the journal variant for each entity alone (money passed between entities
// is in each one's journal as well as in its bank lines).
TEST(AmostraAnexoI, EveryMonthBalancesInEveryVariant)
{
    using namespace tcepe::reports;
    const QString amostra = tcepe::testing::amostraCompartilhada();
    ASSERT_FALSE(amostra.isEmpty());
    const int ano = QSettings(QDir(amostra).filePath(QStringLiteral("ORVA.INI")), QSettings::IniFormat)
                        .value(QStringLiteral("ORVA/ano"))
                        .toInt();
    ASSERT_GT(ano, 2000);
    tcepe::db::Connection c = tcepe::db::Connection::open(
        QDir(amostra).filePath(QStringLiteral("ARQ%1/ORVA%1.FDB").arg(ano)));
    tcepe::Decimal restosPagos; // the sample pays carried-over commitments: the journal shows them as such
    for (int mes = 1; mes <= 12; ++mes)
        for (const VarianteAnexoI v : {VarianteAnexoI::Orcamentario, VarianteAnexoI::Funcao, VarianteAnexoI::Grupo}) {
            SCOPED_TRACE(QStringLiteral("mês %1, %2").arg(mes).arg(nomeDaVariante(v)).toStdString());
            tcepe::db::Transaction tx(c, tcepe::db::TransactionOptions::snapshotReadOnly());
            const AnexoI a = calculaAnexoI(tx, {periodoDoMes(mes, ano), std::nullopt, v});
            EXPECT_GT(a.receita.total, tcepe::Decimal{});
            EXPECT_EQ(a.receita.total.toString().toStdString(), a.despesa.total.toString().toStdString());
            if (const LinhaAnexoI *l = a.despesa.linha(QStringLiteral("231")); l && v == VarianteAnexoI::Orcamentario)
                restosPagos += l->valor.value_or(tcepe::Decimal{});
            if (v != VarianteAnexoI::Orcamentario)
                continue;
            for (const int entidade : {1, 2, 3}) {
                SCOPED_TRACE(entidade);
                const AnexoI e = calculaAnexoI(tx, {periodoDoMes(mes, ano), entidade, v});
                EXPECT_EQ(e.receita.total.toString().toStdString(), e.despesa.total.toString().toStdString());
            }
        }
    c.close();
    EXPECT_GT(restosPagos, tcepe::Decimal{});
}

} // namespace
