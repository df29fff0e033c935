// The period rules of every report, as one table: a month of the exercise, a typed period (the
// January start, a reversed period, a period outside the exercise), the bimester, the period
// lines, and the options of tcepe-cli report that carry them.
#include "reports/engine/Parametros.h"
#include "reports/engine/Registry.h"

#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace tcepe::reports;

// A request with no database: session() throws std::logic_error, which the catch blocks in the
// option test do not take. If parsing the period ever opened the base, the error would escape and
// gtest would report it, so the table also proves that period options are read without a session.
class PedidoSemBase : public ReportRequest {
public:
    tcepe::Tdm &session() override { throw std::logic_error("a base não devia ser aberta"); }
    tcepe::Prompter &prompter() override { return prompter_; }

private:
    // Owned by the request and living as long as it, so the reference returned by prompter() stays
    // valid for the whole call.
    tcepe::testing::RecordingPrompter prompter_;
};

// Parses with the exact pattern dd/MM/yyyy. An empty string or an impossible day gives an invalid
// QDate, which is how the "data que falta" case hands a missing start date to periodoDigitado.
QDate d(const char *texto)
{
    return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy"));
}

TEST(PeriodoRelatorio, RulesOfMonthsAndTypedPeriods)
{
    // Each case takes one of two paths. When mes is non-zero it goes to periodoDoMes; month 13
    // also takes this path and is refused there. When mes is 0 it goes to periodoDigitado with the
    // two typed dates.
    const struct {
        const char *caso;
        int mes;                    // 0: the typed period below
        const char *inicio, *fim;   // typed
        int ano;
        const char *esperadoInicio; // nullptr: refused with `recusa`
        const char *esperadoFim;
        const char *recusa;
    } casos[] = {
        {"março", 3, "", "", 2016, "01/03/2016", "31/03/2016", nullptr},
        {"janeiro começa no dia 2", 1, "", "", 2017, "02/01/2017", "31/01/2017", nullptr},
        {"fevereiro bissexto", 2, "", "", 2024, "01/02/2024", "29/02/2024", nullptr},
        {"fevereiro comum", 2, "", "", 2023, "01/02/2023", "28/02/2023", nullptr},
        {"dezembro", 12, "", "", 2024, "01/12/2024", "31/12/2024", nullptr},
        {"mês 13 recusado", 13, "", "", 2024, nullptr, nullptr, "Mês de referência inválido: 13 (de 1 a 12)."},
        {"1º de janeiro vai para o dia 2", 0, "01/01/2024", "31/01/2024", 2024, "02/01/2024", "31/01/2024", nullptr},
        {"início posterior a 2 de janeiro é mantido", 0, "15/01/2024", "20/02/2024", 2024, "15/01/2024", "20/02/2024", nullptr},
        {"2 de janeiro é mantido", 0, "02/01/2024", "02/01/2024", 2024, "02/01/2024", "02/01/2024", nullptr},
        {"período de um dia", 0, "10/05/2024", "10/05/2024", 2024, "10/05/2024", "10/05/2024", nullptr},
        {"período invertido", 0, "31/03/2024", "01/03/2024", 2024, nullptr, nullptr,
         "Período inválido: a data inicial (31/03/2024) é posterior à final (01/03/2024)."},
        {"só o dia 1º de janeiro", 0, "01/01/2024", "01/01/2024", 2024, nullptr, nullptr,
         "Período inválido: a data inicial (02/01/2024) é posterior à final (01/01/2024)."},
        {"início fora do exercício", 0, "15/12/2023", "31/01/2024", 2024, nullptr, nullptr,
         "O período deve estar dentro do exercício de 2024."},
        {"fim fora do exercício", 0, "01/12/2024", "05/01/2025", 2024, nullptr, nullptr,
         "O período deve estar dentro do exercício de 2024."},
        {"data que falta", 0, "", "31/01/2024", 2024, nullptr, nullptr,
         "Especifique um Periodo ou Escolha o Mês de Referência!"},
    };
    // Every case runs for the exercise year in ano. A refused case must throw InvalidOption with
    // exactly the message in recusa.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Captures c by reference so each iteration computes its own case. It is a lambda because
        // the refused branch and the accepted branch both need the same call.
        const auto calcula = [&] { return c.mes ? periodoDoMes(c.mes, c.ano) : periodoDigitado(d(c.inicio), d(c.fim), c.ano); };
        if (!c.esperadoInicio) {
            try {
                calcula();
                // ADD_FAILURE rather than FAIL: FAIL would return from the whole test and skip the
                // remaining cases.
                ADD_FAILURE() << "aceito";
            } catch (const InvalidOption &e) {
                // Both sides are compared as QString built from UTF-8, so accented messages
                // compare by text and a mismatch prints readably.
                EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.recusa));
            }
            continue;
        }
        const Periodo p = calcula();
        EXPECT_EQ(p.inicio, d(c.esperadoInicio));
        EXPECT_EQ(p.fim, d(c.esperadoFim));
        // A typed period keeps mes at 0, even when it covers exactly one month. For example,
        // 01/01/2024–31/01/2024 comes back moved to the 2nd but still with mes 0.
        EXPECT_EQ(p.mes, c.mes);
        EXPECT_EQ(p.ano, c.ano);
    }
}

TEST(PeriodoRelatorio, BimesterAndPeriodLines)
{
    // Indexed by mes - 1: month 3 reads index 2, which holds bimester 2; month 12 reads index 11,
    // which holds 6.
    const int bimestres[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    for (int mes = 1; mes <= 12; ++mes)
        EXPECT_EQ(periodoDoMes(mes, 2024).bimestre(), bimestres[mes - 1]) << mes;
    // A typed period has no bimester, even when it lies wholly inside March.
    EXPECT_EQ(periodoDigitado(d("05/03/2024"), d("10/03/2024"), 2024).bimestre(), 0);

    EXPECT_EQ(periodoDoMes(3, 2016).linha(FormaPeriodo::Mes), QStringLiteral("Março/2016"));
    EXPECT_EQ(periodoDoMes(3, 2016).linha(FormaPeriodo::Datas), QStringLiteral("01/03/2016 até 31/03/2016"));
    // The January rule reaches the printed line too: the month's line starts on the 2nd.
    EXPECT_EQ(periodoDoMes(1, 2017).linha(FormaPeriodo::Datas), QStringLiteral("02/01/2017 até 31/01/2017"));
    // December is month 12, so bimester 6. April is month 4, so bimester 2.
    EXPECT_EQ(periodoDoMes(12, 2024).linha(FormaPeriodo::Bimestre), QStringLiteral("6º Bimestre de 2024"));
    EXPECT_EQ(periodoDoMes(4, 2024).linha(FormaPeriodo::Bimestre), QStringLiteral("2º Bimestre de 2024"));
}

TEST(PeriodoRelatorio, BimesterBounds)
{
    const struct {
        int bimestre;
        int ano;
        const char *inicio;
        const char *fim;
    } casos[] = {
        {1, 2024, "02/01/2024", "29/02/2024"}, // from the 2nd; leap February
        {1, 2023, "02/01/2023", "28/02/2023"},
        {2, 2024, "01/03/2024", "30/04/2024"},
        {3, 2024, "01/05/2024", "30/06/2024"},
        {4, 2024, "01/07/2024", "31/08/2024"},
        {5, 2024, "01/09/2024", "31/10/2024"},
        {6, 2024, "01/11/2024", "31/12/2024"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.bimestre);
        const Periodo p = periodoDoBimestre(c.bimestre, c.ano);
        EXPECT_EQ(p.inicio, d(c.inicio));
        EXPECT_EQ(p.fim, d(c.fim));
        // A bimester is not a month, so mes stays 0. Even so, bimestre() below still gives the
        // bimester, unlike a typed period.
        EXPECT_EQ(p.mes, 0);
        EXPECT_EQ(p.bimestre(), c.bimestre);
        // The expected line is built from the case: bimester 3 of 2024 gives "3º Bimestre de
        // 2024".
        EXPECT_EQ(p.linha(FormaPeriodo::Bimestre), QStringLiteral("%1º Bimestre de %2").arg(c.bimestre).arg(c.ano));
    }
    // 0 and 7 are the values just outside 1 to 6, and both must be refused.
    for (int fora : {0, 7})
        EXPECT_THROW(periodoDoBimestre(fora, 2024), InvalidOption) << fora;
}

TEST(PeriodoRelatorio, EndOfMonthUsesTheExerciseYear)
{
    // Leaving the start date: the month's last day in the exercise, not in the year typed.
    EXPECT_EQ(fimDoMesNoExercicio(d("10/02/2023"), 2024), d("29/02/2024"));
    // The reverse of the case above: a 2024 date in exercise 2023 ends on 28/02, because 2023 is
    // not a leap year.
    EXPECT_EQ(fimDoMesNoExercicio(d("10/02/2024"), 2023), d("28/02/2023"));
    EXPECT_EQ(fimDoMesNoExercicio(d("01/04/2024"), 2024), d("30/04/2024"));
    // An invalid start date comes back as an invalid date rather than a throw.
    EXPECT_FALSE(fimDoMesNoExercicio(QDate(), 2024).isValid());
}

// periodoDoPedido reads kMes, kBimestre, kInicio and kFim from the request's options, always for
// exercise 2024 here. Choosing more than one kind of period is refused, as is choosing none. Month
// values are trimmed, but a sign or letters are refused.
TEST(PeriodoRelatorio, OptionsOfTheCommandLine)
{
    const struct {
        const char *caso;
        QHash<QString, QString> opcoes;
        const char *esperadoInicio; // nullptr: refused
        const char *esperadoFim;
        const char *recusa;
    } casos[] = {
        {"mês", {{opcao::kMes, QStringLiteral("03")}}, "01/03/2024", "31/03/2024", nullptr},
        {"período", {{opcao::kInicio, QStringLiteral("01/01/2024")}, {opcao::kFim, QStringLiteral("15/01/2024")}},
         "02/01/2024", "15/01/2024", nullptr},
        {"nada", {}, nullptr, nullptr, "Especifique um Periodo ou Escolha o Mês de Referência!"},
        {"os dois", {{opcao::kMes, QStringLiteral("3")}, {opcao::kInicio, QStringLiteral("01/03/2024")}}, nullptr, nullptr,
         "Escolha o mês (--month) ou o período (--from e --to), não os dois."},
        {"mês não numérico", {{opcao::kMes, QStringLiteral("março")}}, nullptr, nullptr, "Valor inválido para --month: março"},
        {"mês 0", {{opcao::kMes, QStringLiteral("0")}}, nullptr, nullptr, "Valor inválido para --month: 0"},
        {"mês com sinal", {{opcao::kMes, QStringLiteral("+3")}}, nullptr, nullptr, "Valor inválido para --month: +3"},
        {"bimestre", {{opcao::kBimestre, QStringLiteral("2")}}, "01/03/2024", "30/04/2024", nullptr},
        {"bimestre 7", {{opcao::kBimestre, QStringLiteral("7")}}, nullptr, nullptr, "Valor inválido para --bimestre: 7"},
        {"bimestre e mês", {{opcao::kBimestre, QStringLiteral("2")}, {opcao::kMes, QStringLiteral("3")}}, nullptr, nullptr,
         "Escolha o bimestre (--bimestre), o mês (--month) ou o período (--from e --to), só um deles."},
        {"mês com brancos em volta", {{opcao::kMes, QStringLiteral(" 12 ")}}, "01/12/2024", "31/12/2024", nullptr},
        {"data inválida", {{opcao::kInicio, QStringLiteral("31/02/2024")}, {opcao::kFim, QStringLiteral("01/03/2024")}},
         nullptr, nullptr, "Data inválida para --from: \"31/02/2024\" (dd/mm/aaaa)."},
        {"fim que falta", {{opcao::kInicio, QStringLiteral("01/03/2024")}}, nullptr, nullptr,
         "Data inválida para --to: \"\" (dd/mm/aaaa)."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A fresh request for each case, so options from one case never leak into the next.
        PedidoSemBase pedido;
        pedido.options = c.opcoes;
        if (!c.esperadoInicio) {
            try {
                periodoDoPedido(pedido, 2024);
                ADD_FAILURE() << "aceito";
            } catch (const InvalidOption &e) {
                EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.recusa));
            }
            continue;
        }
        // Only the dates are checked here. How mes and bimestre are set for each kind of period is
        // covered by the tests above.
        const Periodo p = periodoDoPedido(pedido, 2024);
        EXPECT_EQ(p.inicio, d(c.esperadoInicio));
        EXPECT_EQ(p.fim, d(c.esperadoFim));
    }
}

} // namespace
