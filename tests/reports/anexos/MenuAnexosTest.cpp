// The annex menu's run rules as one table: the month forcing the period (January from the 2nd),
// a typed period, the refusals and their focus, the month-only reports, the rows "...", and the
// Tag (the bimester for Annex III).
#include "reports/anexos/MenuAnexos.h"

#include <gtest/gtest.h>

namespace {

using namespace tcepe::reports;
using R = ExecucaoMenuAnexos::Resultado;
using F = ExecucaoMenuAnexos::Foco;

// An empty text parses to an invalid QDate, which the cases use for a date not typed.
QDate d(const char *t)
{
    return QDate::fromString(QString::fromLatin1(t), QStringLiteral("dd/MM/yyyy"));
}

// 26 rows. Row 18 is the cover letter, and the last row's title is checked exactly as spelled.
TEST(MenuAnexos, TheListOfReports)
{
    const auto &itens = itensMenuAnexos();
    ASSERT_EQ(itens.size(), 26u);
    EXPECT_EQ(itens[0].anexo, QStringLiteral("ANEXO I"));
    EXPECT_EQ(itens[0].demonstrativo, QStringLiteral("Balancete Financeiro"));
    EXPECT_EQ(itens[18].demonstrativo, QStringLiteral("OFÍCIO DE ENCAMINHAMENTO"));
    EXPECT_EQ(itens[25].demonstrativo, QStringLiteral("Restos a Pagar Procressados e não Processado Anteriores"));
}

TEST(MenuAnexos, RunRules)
{
    // Inputs are month (0 for none), typed start and end, fiscal year and menu row. Expected are
    // the result, the report's dates, tag, message and the field to focus.
    const struct {
        const char *caso;
        int mes;
        const char *inicio, *fim;
        int ano, linha;
        R resultado;
        const char *dtaInicio, *dtaFim;
        int tag;
        const char *mensagem;
        F foco;
    } casos[] = {
        {"março de 2016", 3, "", "", 2016, 0, R::Executa, "01/03/2016", "31/03/2016", 3, "", F::Nenhum},
        {"janeiro de 2017 começa no dia 2", 1, "", "", 2017, 0, R::Executa, "02/01/2017", "31/01/2017", 1, "", F::Nenhum},
        {"o mês manda sobre o período digitado", 2, "10/05/2024", "20/05/2024", 2024, 0, R::Executa, "01/02/2024",
         "29/02/2024", 2, "", F::Nenhum},
        {"período digitado em janeiro, dia 1", 0, "01/01/2017", "31/01/2017", 2017, 0, R::Executa, "02/01/2017",
         "31/01/2017", 0, "", F::Nenhum},
        {"período digitado em janeiro, dia 10 mantido", 0, "10/01/2017", "31/01/2017", 2017, 0, R::Executa, "10/01/2017",
         "31/01/2017", 0, "", F::Nenhum},
        {"sem mês nem início", 0, "", "31/01/2017", 2017, 0, R::Recusa, "", "", 0,
         "Especifique um Periodo ou Escolha o Mês de Referência!", F::DataInicial},
        {"sem mês nem fim", 0, "01/01/2017", "", 2017, 0, R::Recusa, "", "", 0,
         "Especifique um Periodo ou Escolha o Mês de Referência!", F::DataFinal},
        {"período invertido", 0, "20/03/2017", "10/03/2017", 2017, 0, R::Recusa, "", "", 0,
         "Período inválido: a data inicial (20/03/2017) é posterior à final (10/03/2017).", F::DataInicial},
        {"período fora do exercício", 0, "01/03/2016", "10/03/2016", 2017, 0, R::Recusa, "", "", 0,
         "O período deve estar dentro do exercício de 2017.", F::DataInicial},
        {"anexo III no mês 12 é o bimestre 6", 12, "", "", 2024, 2, R::Executa, "01/12/2024", "31/12/2024", 6, "", F::Nenhum},
        {"anexo III no mês 3 é o bimestre 2", 3, "", "", 2024, 2, R::Executa, "01/03/2024", "31/03/2024", 2, "", F::Nenhum},
        {"anexo III sem mês", 0, "01/03/2024", "31/03/2024", 2024, 2, R::Recusa, "", "", 0,
         "É Necessário Escolher o Mês de Referência para Esse Relatório!", F::Mes},
        {"anexo VI sem mês", 0, "01/03/2024", "31/03/2024", 2024, 5, R::Recusa, "", "", 0,
         "É Necessário Escolher o Mês de Referência para Esse Relatório!", F::Mes},
        {"linha ... 17", 3, "", "", 2024, 17, R::Nada, "", "", 0, "", F::Nenhum},
        {"linha ... 22", 3, "", "", 2024, 22, R::Nada, "", "", 0, "", F::Nenhum},
    };
    // January's start moves to the 2nd whether it comes from a month or a typed day 1; a typed 10
    // January is kept. A chosen month overrides typed dates.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Tag is the month for ordinary rows and 0 for a typed period. For Annex III (row 2) it is
        // the bimester: month 3 gives 2, month 12 gives 6.
        const ExecucaoMenuAnexos x = regrasMenuAnexos({c.mes, d(c.inicio), d(c.fim), c.ano, c.linha});
        EXPECT_EQ(x.resultado, c.resultado);
        EXPECT_EQ(x.mensagem, QString::fromUtf8(c.mensagem));
        // Refusals put focus on the offending field: the missing end goes to DataFinal, while a
        // missing start, an inverted period or a period outside the year go to DataInicial. Rows 2
        // and 5 without a month go to Mes.
        EXPECT_EQ(x.foco, c.foco);
        // Only an executed run carries a period and tag; refusals and the "..." rows 17 and 22
        // stop after the message and focus.
        if (c.resultado != R::Executa)
            continue;
        EXPECT_EQ(x.periodo.inicio, d(c.dtaInicio));
        EXPECT_EQ(x.periodo.fim, d(c.dtaFim));
        EXPECT_EQ(x.tag, c.tag);
    }
    // A month shows the whole month in the date edits; the report still starts January on the 2nd.
    const ExecucaoMenuAnexos jan = regrasMenuAnexos({1, {}, {}, 2017, 0});
    // The date edits show 1 January while periodo.inicio is 2 January.
    EXPECT_EQ(jan.inicioMostrado, QDate(2017, 1, 1));
    EXPECT_EQ(jan.fimMostrado, QDate(2017, 1, 31));
    EXPECT_EQ(jan.periodo.linha(FormaPeriodo::Mes), QStringLiteral("Janeiro/2017"));
}

} // namespace

namespace {

// What a direct row hands its registered report: the same options tcepe-cli report takes.
TEST(MenuAnexos, OptionsOfADirectRow)
{
    using Opcoes = QHash<QString, QString>;
    // Each case gives the menu choice, the typed link group and code, and the exact option map
    // expected.
    const struct {
        const char *caso;
        int mes;
        const char *inicio, *fim;
        int linha;
        const char *grupo, *codigo;
        Opcoes esperado;
    } casos[] = {
        {"mês", 3, nullptr, nullptr, 1, "", "", Opcoes{{opcao::kMes, "3"}}},
        {"período digitado (janeiro desde o dia 2)", 0, "01/01/2024", "20/01/2024", 1, " ", "",
         Opcoes{{opcao::kInicio, "02/01/2024"}, {opcao::kFim, "20/01/2024"}}},
        {"Anexo III: o bimestre do mês", 4, nullptr, nullptr, kLinhaAnexoIII, "", "", Opcoes{{opcao::kBimestre, "2"}}},
        {"filtro de vínculo", 5, nullptr, nullptr, 1, " 001 ", "100",
         Opcoes{{opcao::kMes, "5"}, {opcao::kGrupoVinculo, "001"}, {opcao::kCodigoVinculo, "100"}}},
        {"só o código do vínculo", 5, nullptr, nullptr, 1, "", "100", Opcoes{{opcao::kMes, "5"}, {opcao::kCodigoVinculo, "100"}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A null text stands for an untyped date; the fiscal year is fixed at 2024.
        const EscolhaMenuAnexos e{c.mes, c.inicio ? d(c.inicio) : QDate(), c.fim ? d(c.fim) : QDate(), 2024, c.linha};
        const ExecucaoMenuAnexos x = regrasMenuAnexos(e);
        // The options are only built from a choice the rules let run.
        ASSERT_EQ(x.resultado, R::Executa) << x.mensagem.toStdString();
        // Link values are trimmed (" 001 " gives "001") and each is added only when non-empty.
        // Annex III passes kBimestre instead of kMes.
        EXPECT_EQ(opcoesDoMenu(e, x, QString::fromUtf8(c.grupo), QString::fromUtf8(c.codigo)), c.esperado);
    }
    // Every row that runs something names its report.
    for (const ItemMenuAnexos &i : itensMenuAnexos())
        EXPECT_EQ(i.modo == ModoAnexo::Nenhum, i.relatorio.isEmpty()) << i.anexo.toStdString();
}

} // namespace
