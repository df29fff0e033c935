// Annex XV and its Termo: the accounts by bank up to the month's end, the bank and general
// totals, the Termo's total (accounts without a bank included), its text in figures and words
// with "devedor" for a negative total, and the Termo on its own last page.
#include "reports/anexos/AnexoXV.h"
#include "reports/engine/Formato.h"
#include "reports/engine/Painter.h"

#include "FixtureAnexosExtra.h"

#include <QTemporaryDir>

namespace {

using namespace tcepe::reports;
using tcepe::Decimal;
using tcepe::testing::parametrosExtra;

// Tests on the fixture read base_ from SuiteAnexosExtra and leave its data unchanged.
class AnexoXVTeste : public tcepe::testing::SuiteAnexosExtra {};

// Amounts are compared as formataValor prints them, with negatives keeping a leading minus as in
// "-2.000,00".
QString v(const Decimal &d)
{
    return formataValor(d);
}

TEST_F(AnexoXVTeste, AccountsByBankAndTheTermoTotal)
{
    const AnexoXV a = base_->calcula(calculaAnexoXV, parametrosExtra(periodoDoMes(3, 2024)));
    // The annex's date is the last day of the requested month: 31 March here, and 29 February for
    // February in the leap year 2024.
    EXPECT_EQ(a.data, QDate(2024, 3, 31));
    // Banks come in order, 001 (BB) before CEF.
    ASSERT_EQ(a.bancos.size(), 2u);
    EXPECT_EQ(a.bancos[0].banco, QStringLiteral("001"));
    EXPECT_EQ(a.bancos[0].sigla, QStringLiteral("BB"));
    ASSERT_EQ(a.bancos[0].contas.size(), 2u);
    // 1000 - 50 + 200 - 30 + 999 (a movement of no kind counts); April's 5 does not.
    EXPECT_EQ(a.bancos[0].contas[0].conta, QStringLiteral("1"));
    EXPECT_EQ(a.bancos[0].contas[0].recur, QStringLiteral("FPM"));
    EXPECT_EQ(v(a.bancos[0].contas[0].total), QStringLiteral("2.119,00"));
    EXPECT_EQ(v(a.bancos[0].contas[1].total), QStringLiteral("330,00"));
    // The bank total adds its accounts: 2,119 + 330 = 2,449.
    EXPECT_EQ(v(a.bancos[0].total), QStringLiteral("2.449,00"));
    EXPECT_EQ(a.bancos[1].sigla, QStringLiteral("CEF"));
    EXPECT_EQ(v(a.bancos[1].total), QStringLiteral("-2.000,00"));
    // The general total adds the bank totals: 2,449 - 2,000 = 449.
    EXPECT_EQ(v(a.totalGeral), QStringLiteral("449,00"));
    // The Termo: every movement up to the date, the account without a bank's 40 included.
    EXPECT_EQ(v(a.totalTermo), QStringLiteral("489,00"));

    const AnexoXV fev = base_->calcula(calculaAnexoXV, parametrosExtra(periodoDoMes(2, 2024)));
    EXPECT_EQ(fev.data, QDate(2024, 2, 29));
    // February's Termo stops at 29 February and comes to 1,300.
    EXPECT_EQ(v(fev.totalTermo), QStringLiteral("1.300,00"));
}

// textoTermoAnexoXV writes the amount in figures, then in words in parentheses; a negative total
// keeps its minus in figures, drops it in words and adds "devedor".
TEST(AnexoXVTermo, TextInFiguresAndWordsWithDevedorWhenNegative)
{
    const QString inicio = QStringLiteral("         Em 31 de Março de 2024, procedeu-se a apuração de saldo das operações registradas até a "
                                          "data, que acusa a existência de R$ ");
    const QString fim = QStringLiteral(" ), conforme discriminamos no ANEXO TC-15 - Quadro de Detalhamento por Conta Bancária que integra "
                                       "o PRESENTE TERMO.");
    // Under one real only centavos are named (-0.01 gives "um centavo"), zero reads "zero reais",
    // and whole amounts stop at "reais".
    const struct {
        const char *total;
        const char *meio;
    } casos[] = {
        {"489", "489,00 ( quatrocentos e oitenta e nove reais"},
        {"-1234.56", "-1.234,56 ( mil duzentos e trinta e quatro reais e cinquenta e seis centavos \"devedor\""},
        {"0", "0,00 ( zero reais"},
        {"-0.01", "-0,01 ( um centavo \"devedor\""},
    };
    // Each case string is a valid decimal, so the parse result is dereferenced directly.
    for (const auto &c : casos)
        EXPECT_EQ(textoTermoAnexoXV(QDate(2024, 3, 31), *Decimal::parse(QString::fromLatin1(c.total))),
                  inicio + QString::fromUtf8(c.meio) + fim)
            << c.total;
}

TEST_F(AnexoXVTeste, TermoFollowsOnItsOwnLastPage)
{
    const tcepe::reports::ClienteExtra cliente = base_->cliente();
    const Periodo p = periodoDoMes(3, 2024);
    const AnexoXV a = base_->calcula(calculaAnexoXV, parametrosExtra(p));
    const PageModel m = buildPageModel(relatorioAnexoXV(a, molduraAnexoXV(cliente.dados, p, brasaoPadrao()), cliente.dados));
    // The annex fills one page and the Termo takes a second one.
    ASSERT_EQ(m.pages.size(), 2u);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("xv.pdf"));
    savePdf(m, pdf);
    const QString texto = tcepe::testing::textoDoPdfExtra(pdf);
    // The first form feed in the extracted text ends the first page: everything before it is the
    // annex, and everything from it on is the Termo.
    const int quebra = int(texto.indexOf(QLatin1Char('\f')));
    ASSERT_GT(quebra, 0) << texto.toStdString();
    const QString anexo = texto.left(quebra), termo = texto.mid(quebra);
    for (const char *esperado : {"QUADRO DE DETALHAMENTO POR CONTA BANCÁRIA", "ANEXO TC-15", "Março/2024", "Banco: 001 - BB", "FPM",
                                 "2.119,00", "Total: BB", "2.449,00", "Total: CEF", "-2.000,00", "TOTAL GERAL", "449,00"})
        EXPECT_TRUE(anexo.contains(QString::fromUtf8(esperado))) << esperado << "\n" << anexo.toStdString();
    // The Termo's heading must not spill onto the annex page.
    EXPECT_FALSE(anexo.contains(QStringLiteral("TERMO DE CONFERÊNCIA")));
    // The Termo repeats the annex's number and states the total of 489 in figures and in words.
    for (const char *esperado : {"TERMO DE CONFERÊNCIA DE SALDO", "ANEXO TC-15", "PREFEITURA MUNICIPAL DE TESTE", "R$ 489,00",
                                 "quatrocentos e oitenta e nove reais", "PE, 31 de Março de 2024", "BRUNO TESOUREIRO", "TESOUREIRO",
                                 "ANA PREFEITA"})
        EXPECT_TRUE(termo.contains(QString::fromUtf8(esperado))) << esperado << "\n" << termo.toStdString();
    // The Termo is signed by the treasurer and the mayor, not by the accountant.
    EXPECT_FALSE(termo.contains(QStringLiteral("CARLA CONTADORA"))) << termo.toStdString();
}

} // namespace
