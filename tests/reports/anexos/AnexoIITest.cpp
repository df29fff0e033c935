// Annex II's computed table on a small hand-built revenue: the union of the seven levels (one row
// per code, identical rows of two levels listed once, items without a code left out), the link
// filter (group, code, both, a value with a quote bound as data), the totals of the items with a
// level-7 code, "Por Arrecadar", a statement count that does not grow with the items, and the
// pages read back.
#include "BaseAnexosReceita.h"

#include "reports/anexos/AnexoII.h"
#include "reports/engine/Painter.h"

#include <QTemporaryDir>

namespace {

using namespace tcepe::reports;
using namespace tcepe::testing::receita;
using tcepe::testing::TempDatabase;

// March 2024. 1: IPTU, link 001/100, forecast 1,000, 100 in March and 50 in February.
// 2: ITBI, link 002/100, forecast 500 re-estimated to 600, 30 in March. 3: no code, 7 in March.
// 4: extra-budget, never a revenue level. 5: 1700.00.00.00, link 001/200, 200 forecast, 20 in
// March; its levels 2 to 7 are one code with the same sums.
class AnexoIIBase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        b_ = new TempDatabase;
        criaBase(*b_);
        item(*b_, 1, QStringLiteral("1112.01.00.00"), QStringLiteral("001"), QStringLiteral("100"), "1000");
        item(*b_, 2, QStringLiteral("1112.02.00.00"), QStringLiteral("002"), QStringLiteral("100"), "500");
        b_->run(QStringLiteral("UPDATE RECDIS SET TOTAT = 600 WHERE FICHA = 2;"));
        item(*b_, 3, QString(), QStringLiteral("001"), QStringLiteral("100"), "70");
        item(*b_, 4, QStringLiteral("1112.01.00.00"), QStringLiteral("001"), QStringLiteral("100"), "999", true);
        item(*b_, 5, QStringLiteral("1700.00.00.00"), QStringLiteral("001"), QStringLiteral("200"), "200");
        recebe(*b_, 1, 1, "2024-03-10", "100");
        recebe(*b_, 2, 1, "2024-02-10", "50");
        recebe(*b_, 3, 2, "2024-03-15", "30");
        recebe(*b_, 4, 3, "2024-03-05", "7");
        recebe(*b_, 5, 4, "2024-03-05", "9");
        recebe(*b_, 6, 5, "2024-03-20", "20");
        recebe(*b_, 7, 1, "2024-04-01", "1000"); // after the period
    }
    static void TearDownTestSuite()
    {
        delete b_;
        b_ = nullptr;
    }
    static AnexoII calcula(const QString &grupo = {}, const QString &codigo = {})
    {
        tcepe::db::Transaction tx(b_->connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
        return calculaAnexoII(tx, {periodoDoMes(3, 2024), {grupo, codigo}});
    }
    // "code | name | forecast | month | to date | to collect" per row.
    static QStringList linhas(const AnexoII &a)
    {
        QStringList l;
        for (const LinhaAnexoII &x : a.linhas)
            l << QStringList{x.nivel.nivel, x.nivel.nome, r$(x.nivel.previsto), r$(x.nivel.mes), r$(x.nivel.atual), r$(x.arrecadar())}
                     .join(QStringLiteral(" | "));
        return l;
    }
    static TempDatabase *b_;
};
TempDatabase *AnexoIIBase::b_ = nullptr;

TEST_F(AnexoIIBase, TheSevenLevelsAsOneRowPerCodeWithoutTheItemsWithoutCode)
{
    const AnexoII a = calcula();
    EXPECT_EQ(linhas(a), (QStringList{
                             "1000.00.00.00 | RECEITAS CORRENTES | 1.800,00 | 150,00 | 200,00 | 1.600,00",
                             "1100.00.00.00 | RECEITA TRIBUTÁRIA | 1.600,00 | 130,00 | 180,00 | 1.420,00",
                             "1110.00.00.00 |  | 1.600,00 | 130,00 | 180,00 | 1.420,00", // no name in RECTAB: still its row
                             "1112.00.00.00 | IMPOSTOS SOBRE O PATRIMÔNIO | 1.600,00 | 130,00 | 180,00 | 1.420,00",
                             "1112.01.00.00 | IPTU | 1.000,00 | 100,00 | 150,00 | 850,00", // levels 5, 6, 7: once
                             "1112.02.00.00 | ITBI | 600,00 | 30,00 | 30,00 | 570,00",
                             "1700.00.00.00 | TRANSFERÊNCIAS CORRENTES | 200,00 | 20,00 | 20,00 | 180,00", // levels 2 to 7: once
                         }))
        << linhas(a).join(QLatin1Char('\n')).toStdString();
    // The totals: the items with a level-7 code, so neither the uncoded nor the extra-budget one.
    EXPECT_EQ(r$(a.previsto), QStringLiteral("1.800,00"));
    EXPECT_EQ(r$(a.mes), QStringLiteral("150,00"));
    EXPECT_EQ(r$(a.atual), QStringLiteral("200,00"));
    EXPECT_EQ(r$(a.arrecadar()), QStringLiteral("1.600,00"));
}

TEST_F(AnexoIIBase, TheLinkFilterRestrictsRowsAndTotals)
{
    const struct {
        const char *grupo, *codigo;
        QStringList codigos;
        const char *previsto, *mes;
    } casos[] = {
        {"001", "", {"1000.00.00.00", "1100.00.00.00", "1110.00.00.00", "1112.00.00.00", "1112.01.00.00", "1700.00.00.00"}, "1.200,00", "120,00"},
        {"", "100", {"1000.00.00.00", "1100.00.00.00", "1110.00.00.00", "1112.00.00.00", "1112.01.00.00", "1112.02.00.00"}, "1.600,00", "130,00"},
        {"001", "200", {"1000.00.00.00", "1700.00.00.00"}, "200,00", "20,00"},
        {"002", "200", {}, "0,00", "0,00"},
        // Bound as data: a quote neither breaks the statement nor widens the filter.
        {"0' OR '1'='1", "", {}, "0,00", "0,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.grupo) + "/" + c.codigo);
        const AnexoII a = calcula(QString::fromUtf8(c.grupo), QString::fromUtf8(c.codigo));
        QStringList codigos;
        for (const LinhaAnexoII &l : a.linhas)
            codigos << l.nivel.nivel;
        EXPECT_EQ(codigos, c.codigos) << linhas(a).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(r$(a.previsto), QString::fromUtf8(c.previsto));
        EXPECT_EQ(r$(a.mes), QString::fromUtf8(c.mes));
    }
}

TEST_F(AnexoIIBase, TheUnionListsAnIdenticalRowOnceAndKeepsRowsThatDiffer)
{
    // Two items whose level-1 and level-2 codes are the same text ("1000.00.00.00" for "10..")
    // but with different sums at each level: both rows stay; the identical ones go.
    ItemReceitaNivel a, b;
    const QString n[] = {QStringLiteral("1000.00.00.00"), QStringLiteral("1000.00.00.00"), QStringLiteral("1010.00.00.00")};
    for (int k = 0; k < kNiveisReceita; ++k) {
        a.nivel[size_t(k)] = n[std::min(k, 2)];
        a.nome[size_t(k)] = QStringLiteral("X");
    }
    b.nivel = a.nivel;
    b.nome = a.nome;
    b.nivel[1] = QStringLiteral("1100.00.00.00");
    for (int k = 2; k < kNiveisReceita; ++k)
        b.nivel[size_t(k)] = QStringLiteral("1110.00.00.00");
    a.previsto = tcepe::Decimal::fromInteger(10);
    b.previsto = tcepe::Decimal::fromInteger(5);
    const std::vector<LinhaNivelReceita> u = uniaoDosNiveis({a, b});
    QStringList l;
    for (const LinhaNivelReceita &x : u)
        l << x.nivel + QLatin1Char(' ') + r$(x.previsto);
    EXPECT_EQ(l, (QStringList{"1000.00.00.00 10,00", "1000.00.00.00 15,00", "1010.00.00.00 10,00", "1100.00.00.00 5,00",
                              "1110.00.00.00 5,00"}));
}

TEST_F(AnexoIIBase, OneStatementWhateverTheNumberOfItems)
{
    const auto conta = [&] {
        int n = 0;
        b_->connection().setRunObserver([&](const QString &, const tcepe::db::Params &) { ++n; });
        calcula(QStringLiteral("001"));
        b_->connection().setRunObserver({});
        return n;
    };
    const int antes = conta();
    TempDatabase &b = *b_;
    for (int f = 100; f < 130; ++f) {
        item(b, f, QStringLiteral("1112.02.00.00"), QStringLiteral("001"), QStringLiteral("100"), "1");
        recebe(b, f, f, "2024-03-02", "1");
    }
    const int depois = conta();
    b.run(QStringLiteral("DELETE FROM RECEIT WHERE PKREC >= 100; DELETE FROM RECDIS WHERE FICHA >= 100;"));
    EXPECT_EQ(antes, 1);
    EXPECT_EQ(depois, antes);
}

TEST_F(AnexoIIBase, PagesReadBackWithHeadingPeriodAndTotals)
{
    tcepe::db::Transaction tx(b_->connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
    const DadosCliente cliente = dadosDoCliente(tx.query(QStringLiteral("SELECT * FROM CADCLI")).front());
    tx.commit();
    const Periodo p = periodoDoMes(3, 2024);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("anexo.pdf"));
    savePdf(buildPageModel(relatorioAnexoII(calcula(), molduraAnexoII(cliente, p, brasaoPadrao()))), pdf);
    const QString t = textoDoPdf(pdf);
    for (const char *esperado : {"ESTADO DE PERNAMBUCO", "TRIBUNAL DE CONTAS", "PREFEITURA MUNICIPAL DE TESTE",
                                 "BALANCETE ORÇAMENTÁRIO DAS RECEITAS", "ANEXO TC-02", "01/03/2024 até 31/03/2024",
                                 "Página 1 de 1", "Classificação Orçamentária", "Arrecadação", "Arrecadar", "Prevista"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("1112\\.01\\.00\\.00\\s+IPTU\\s+1\\.000,00\\s+100,00\\s+150,00\\s+850,00"))))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("TOTAIS\\s+1\\.800,00\\s+150,00\\s+200,00\\s+1\\.600,00")))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("ANA PREFEITA"))) << "no signature block";
}

} // namespace
