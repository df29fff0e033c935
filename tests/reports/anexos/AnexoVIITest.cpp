// Annex VII on the hand-built bank movements: each account starts from its own opening balance,
// the three kinds of movement (a movement of no kind stays out), the running balance and the
// date groups, the payment order's commitments from the report's own period (a typed period
// too), the signs as printed, and the statements it runs do not grow with the rows.
#include "reports/anexos/AnexoVII.h"
#include "reports/engine/Formato.h"

#include "FixtureAnexosExtra.h"

namespace {

using namespace tcepe::reports;
using tcepe::Decimal;
using tcepe::testing::parametrosExtra;

class AnexoVIITeste : public tcepe::testing::SuiteAnexosExtra {};

QString v(const Decimal &d)
{
    return formataValor(d);
}

TEST_F(AnexoVIITeste, RunningBalanceAndDateGroupsPerAccount)
{
    const AnexoVII a = base_->calcula(calculaAnexoVII, parametrosExtra(periodoDoMes(3, 2024)));
    ASSERT_EQ(a.contas.size(), 2u); // account 3 moved only by a movement of no kind
    const ContaAnexoVII &c1 = a.contas[0];
    EXPECT_EQ(c1.conta, QStringLiteral("1"));
    EXPECT_EQ(c1.banco, QStringLiteral("001"));
    EXPECT_EQ(c1.bancoNome, QStringLiteral("BANCO DO BRASIL"));
    EXPECT_EQ(v(c1.saldoAnterior), QStringLiteral("1.000,00"));
    ASSERT_EQ(c1.dias.size(), 2u);
    EXPECT_EQ(c1.dias[0].data, QDate(2024, 3, 5));
    ASSERT_EQ(c1.dias[0].movimentos.size(), 2u);
    const struct {
        const MovimentoAnexoVII *m;
        qint64 reg;
        const char *saldo;
    } linhas[] = {{&c1.dias[0].movimentos[0], 10, "950,00"}, {&c1.dias[0].movimentos[1], 11, "1.150,00"},
                  {&c1.dias[1].movimentos[0], 12, "1.120,00"}};
    for (const auto &l : linhas) {
        EXPECT_EQ(l.m->reg, l.reg);
        EXPECT_EQ(v(l.m->saldo), QString::fromLatin1(l.saldo)) << l.reg;
    }
    EXPECT_EQ(v(c1.dias[0].saldo), QStringLiteral("1.150,00"));
    EXPECT_EQ(v(c1.dias[1].saldo), QStringLiteral("1.120,00"));
    EXPECT_EQ(v(c1.debitos), QStringLiteral("80,00"));
    EXPECT_EQ(v(c1.creditos), QStringLiteral("200,00"));
    EXPECT_EQ(v(c1.saldoAtual), QStringLiteral("1.120,00"));
    // The cheque of order 7001: its supplier, commitment and document.
    const MovimentoAnexoVII &cheque = c1.dias[0].movimentos[0];
    EXPECT_EQ(cheque.ordpg, 7001);
    EXPECT_EQ(cheque.fornecedor, QStringLiteral("PAPELARIA ALFA"));
    EXPECT_EQ(cheque.empSub, QStringLiteral("15/0"));
    EXPECT_EQ(cheque.docum, QStringLiteral("NF 55"));
    EXPECT_TRUE(c1.dias[0].movimentos[1].empSub.isEmpty());

    // The second account starts from its own opening balance.
    const ContaAnexoVII &c2 = a.contas[1];
    EXPECT_EQ(c2.conta, QStringLiteral("2"));
    EXPECT_EQ(v(c2.saldoAnterior), QStringLiteral("300,00"));
    EXPECT_EQ(v(c2.saldoAtual), QStringLiteral("330,00"));
}

TEST_F(AnexoVIITeste, TypedPeriodTakesTheOrderTextsFromItsOwnDates)
{
    // A period typed from the 2nd, formerly an invalid bound for the payment-order texts.
    const AnexoVII a = base_->calcula(calculaAnexoVII, parametrosExtra(periodoDigitado(QDate(2024, 3, 2), QDate(2024, 3, 6), 2024)));
    ASSERT_EQ(a.contas.size(), 1u);
    ASSERT_EQ(a.contas[0].dias.size(), 1u);
    EXPECT_EQ(a.contas[0].dias[0].movimentos[0].empSub, QStringLiteral("15/0"));
    EXPECT_EQ(a.contas[0].dias[0].movimentos[0].docum, QStringLiteral("NF 55"));
    // A period without movement of the three kinds: no account.
    const AnexoVII nada = base_->calcula(calculaAnexoVII, parametrosExtra(periodoDigitado(QDate(2024, 3, 10), QDate(2024, 3, 30), 2024)));
    EXPECT_TRUE(nada.contas.empty());
}

TEST_F(AnexoVIITeste, TableShowsSignsAsPrinted)
{
    const tcepe::reports::ClienteExtra cliente = base_->cliente();
    const Periodo p = periodoDoMes(3, 2024);
    const AnexoVII a = base_->calcula(calculaAnexoVII, parametrosExtra(p));
    const QString texto = tabelaComoTexto(tabelaAnexoVII(a, molduraAnexoVII(cliente.dados, p, brasaoPadrao()), cliente.dados));
    for (const char *esperado : {"Conta: 1 | 001 FPM BANCO DO BRASIL", "Saldo Anterior: | 1.000,00+", "05/03/2024",
                                 "10 | PAGTO OP 7001 | NF 55 | 15/0 | PAPELARIA ALFA | 50,00-", "11 | RECEITA FPM |  |  | RECEITA FPM | 200,00+",
                                 "Saldo Atual: | 1.150,00+", "Débitos = 80,00 | Créditos = 200,00", "Saldo Atual = 1.120,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("SEM TIPO")));
    EXPECT_EQ(valorComSinal(*Decimal::parse(QStringLiteral("-50"))), QStringLiteral("50,00-"));
    EXPECT_EQ(valorComSinal(Decimal{}), QStringLiteral("0,00+"));
}

TEST_F(AnexoVIITeste, StatementsDoNotGrowWithTheRows)
{
    int antes = 0;
    base_->banco.connection().setRunObserver([&](const QString &, const tcepe::db::Params &) { ++antes; });
    base_->calcula(calculaAnexoVII, parametrosExtra(periodoDoMes(3, 2024)));
    base_->banco.connection().setRunObserver({});
    // Ten more cheque movements of order 7001.
    tcepe::testing::TempDatabase &b = base_->banco;
    for (int i = 0; i < 10; ++i)
        b.run(QStringLiteral("INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME, CHEQORD) VALUES (%1, '1', '2024-03-07', 1, 0, 'X', 1);")
                  .arg(100 + i));
    int depois = 0;
    base_->banco.connection().setRunObserver([&](const QString &, const tcepe::db::Params &) { ++depois; });
    const AnexoVII a = base_->calcula(calculaAnexoVII, parametrosExtra(periodoDoMes(3, 2024)));
    base_->banco.connection().setRunObserver({});
    b.run(QStringLiteral("DELETE FROM ORDCAI WHERE REG >= 100 AND REG < 110;"));
    EXPECT_EQ(depois, antes);
    EXPECT_GT(antes, 0);
    EXPECT_EQ(v(a.contas[0].saldoAtual), QStringLiteral("1.110,00"));
}

} // namespace
