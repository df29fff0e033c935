// The revenue, extra-budget and transfer writers (files 21, 22, 23, 40, 41 and 42) on the
// hand-built fixture (tests/fixtures/receita.sql names the case of each row): lines typed field
// by field from the record tables, every error text of these files, the months that select
// other rows, and what the funding-source file tells the run.
#include "FixtureEscritores.h"

#include "core/db/Database.h"

#include <gtest/gtest.h>

#include <QFile>

#include <map>

using namespace tcepe::sagres;
using tcepe::testing::ErroEsperado;
using tcepe::testing::comparaLinhas;
using tcepe::testing::Linha;
using tcepe::testing::Resultado;
using tcepe::testing::t;

namespace {

class ReceitaTest : public tcepe::testing::FixtureEscritores {
protected:
    ReceitaTest() : FixtureEscritores({QStringLiteral("planejamento.sql"), QStringLiteral("receita.sql")}) {}

    void SetUp() override
    {
        FixtureEscritores::SetUp();
        // The run loads the funding-source list with the element list; file 42 checks by it.
        ASSERT_TRUE(tabelas->carrega(ListaTCE::FonteRecurso));
    }
};

const QByteArray kFrame = "000000";
const QByteArray kUnidade = "001101";

const std::vector<int> kArquivos = {21, 22, 23, 40, 41, 42};

TEST_F(ReceitaTest, JanuaryLinesAsTheRecordTablesGiveThem)
{
    const EstadoExecucao janeiro = estadoDoMes(1);
    std::map<int, Resultado> arquivos;
    for (const int n : kArquivos)
        arquivos[n] = escreve(n, janeiro);

    const std::vector<Linha> casos = {
        // frame, nature (digits, zero-filled on the right to 11), type, amount, court unit,
        // the item's own source link, frame; by nature, unit, source
        {21, 0, kFrame + "11120200000" "1" "0000000000150,25" + kUnidade + "001100" + kFrame},
        {21, 1, kFrame + "11120200000" "1" "0000000000070,00" + kUnidade + "001101" + kFrame},
        // collected less than given back: type 2, the amount without its sign
        {21, 2, kFrame + "13250000000" "2" "0000000000020,00" + kUnidade + "001100" + kFrame},
        {21, 3, kFrame + "17210102000" "1" "0000000001000,00" + kUnidade + "001100" + kFrame},
        // a 95 nature, negative: type 1
        {21, 4, kFrame + "95110100000" "1" "0000000000040,00" + kUnidade + "001100" + kFrame},
        // FPM's FUNDEB deduction under 9721.01.02.00
        {21, 5, kFrame + "97210102000" "1" "0000000000200,00" + kUnidade + "001100" + kFrame},
        // frame, court account zero-filled on the right to 20, type, amount, unit, court code
        // zero-filled to 8, frame; by account, code
        {22, 0, kFrame + "21881010200000000000" "1" "0000000000300,00" + kUnidade + "10000074" + kFrame},
        {22, 1, kFrame + "21881010400000000000" "1" "0000000000045,50" + kUnidade + "10000077" + kFrame},
        {22, 2, kFrame + "21881010500000000000" "2" "0000000000030,00" + kUnidade + "10000055" + kFrame},
        {22, 3, kFrame + "45112010000000000000" "1" "0000000000080,00" + kUnidade + "10000079" + kFrame},
        {22, 4, kFrame + "45112010000000000000" "1" "0000000000012,00" + kUnidade + "00000056" + kFrame},
        // file 23: the court code as read (blank when missing, sorted first)
        {23, 0, kFrame + "21881010200000000000" "1" "0000000000300,00" + kUnidade + "20000074" + kFrame},
        {23, 1, kFrame + "21881010500000000000" "1" "0000000000060,00" + kUnidade + "99999999" + kFrame},
        {23, 2, kFrame + "21881010800000000000" "2" "0000000000025,00" + kUnidade + "20000056" + kFrame},
        {23, 3, kFrame + "35112010000000000000" "1" "0000000000030,00" + kUnidade + "        " + kFrame},
        {23, 4, kFrame + "35112010000000000000" "1" "0000000000080,00" + kUnidade + "20000079" + kFrame},
        {23, 5, kFrame + "53120000000000000000" "1" "0000000000150,00" + kUnidade + "20000064" + kFrame},
        {23, 6, kFrame + "53220000000000000000" "1" "0000000000250,00" + kUnidade + "20000064" + kFrame},
        // frame, receiving unit, granting unit, type, amount, source of the receiving account,
        // frame. The council's return: type 1. The other unit's entity (TIPO "AU", which only a
        // comparison as text reads without failing): 4 for the negative one, then 5.
        {40, 0, kFrame + kUnidade + "002202" "1" "0000000000200,00" "001100" + kFrame},
        {40, 1, kFrame + kUnidade + "003303" "4" "0000000000050,00" "001100" + kFrame},
        {40, 2, kFrame + kUnidade + "003303" "5" "0000000000300,00" "001100" + kFrame},
        // frame, granting unit, receiving unit, type, amount, source of the granting account,
        // frame. The two monthly shares summed; the fund's own transfer under its own source.
        {41, 0, kFrame + kUnidade + "002202" "1" "0000000001500,00" "001100" + kFrame},
        {41, 1, kFrame + kUnidade + "002202" "1" "0000000000090,00" "001101" + kFrame},
        // frame, link code, cleaned description (80), court code as read (2), frame: every
        // funding source in January
        {42, 0, kFrame + "001100" + t("RECURSOS ORDINARIOS", 80) + "13" + kFrame},
        {42, 1, kFrame + "001101" + t("CONVENIOS COM O ESTADO", 80) + "28" + kFrame},
        {42, 2, kFrame + "002001" + t("TRANSFERENCIAS DO SUS", 80) + "09" + kFrame},
        {42, 3, kFrame + "002002" + t("SUS", 80) + "09" + kFrame},
        {42, 4, kFrame + "002003" + t("FUNDEB MAGISTERIO", 80) + "  " + kFrame},
        {42, 5, kFrame + "002004" + t("ALIENACAO DE BENS", 80) + "5 " + kFrame},
        {42, 6, kFrame + "002005" + t("RECURSOS DO RPPS", 80) + "12" + kFrame},
    };
    comparaLinhas(arquivos, casos);

    // Whatever else a query might bring (the 9510 item, the deductions left out, sums of zero,
    // items not sent, other entities' and other units' rows) would show as extra lines.
    const std::map<int, std::pair<int, const char *>> quantas = {
        {21, {6, "1"}}, {22, {5, "1"}}, {23, {7, "0"}}, {40, {3, "1"}}, {41, {2, "1"}}, {42, {7, "0"}}};
    for (const auto &[n, q] : quantas) {
        SCOPED_TRACE(n);
        EXPECT_EQ(arquivos[n].conteudo.count("\r\n"), q.first);
        EXPECT_EQ(arquivos[n].status, QLatin1String(q.second));
    }
}

TEST_F(ReceitaTest, EveryErrorTextOfTheseFiles)
{
    const EstadoExecucao janeiro = estadoDoMes(1);
    for (const int n : kArquivos)
        escreve(n, janeiro);
    const QString despesaExtra = QStringLiteral("DESPESA EXTRA");
    const QString codigoInvalido = QStringLiteral("CÓDIGO TCE INVÁLIDO");
    const QString fontes = QStringLiteral("RELACIONAMENTO DAS FONTES DE RECURSO");
    const QString relacionamento = QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDO OU INVÁLIDO");
    // The extra-budget code under its own file's SEQ, 23; the records are written all the same.
    comparaErros({
        {23, despesaExtra, codigoInvalido, "CÓDIGO TCE: 99999999"},
        {23, despesaExtra, codigoInvalido, "CÓDIGO TCE: "},
        {42, fontes, "NOME DADO AO VINCULO É MUITO CURTO, DEVE TER DE 5 A 80 CARACTERES", "DESCRIÇÃO: SUS"},
        {42, fontes, relacionamento, "RELACIONAMENTO: VÁZIO"},
        {42, fontes, relacionamento, "RELACIONAMENTO: 5"},
    });
    EXPECT_EQ(log->erro(0).solucao, QStringLiteral("INFORME NO MODULO [TCE PE] MENU \"Relacionamentos SAGRES\" > "
                                                   "\"Relacionamento das Despesas Extra\", ALTERE E CORRIJA O CÓDIGO TCE"));
    EXPECT_EQ(log->erro(2).solucao, QStringLiteral("INFORME NO MÓDULO CONTAS NO MENU \"CADASTROS AUXILIARES\"> \"6- "
                                                   "VINCULOS(CÓDIGO DE APLICAÇÃO)\""));
    EXPECT_EQ(log->erro(3).solucao, QStringLiteral("INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> "
                                                   "\"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\""));
}

TEST_F(ReceitaTest, FebruaryWritesOnlyTheMonthsMovementsAndSources)
{
    const EstadoExecucao fevereiro = estadoDoMes(2);
    std::map<int, Resultado> arquivos;
    for (const int n : kArquivos)
        arquivos[n] = escreve(n, fevereiro);
    comparaLinhas(arquivos, {
                                {21, 0, kFrame + "11120200000" "1" "0000000000005,00" + kUnidade + "001100" + kFrame},
                                {22, 0, kFrame + "21881010200000000000" "1" "0000000000010,00" + kUnidade + "10000074" + kFrame},
                                {23, 0, kFrame + "21881010200000000000" "1" "0000000000010,00" + kUnidade + "20000074" + kFrame},
                                {41, 0, kFrame + kUnidade + "003303" "5" "0000000000400,00" "001100" + kFrame},
                                // only the source created in February
                                {42, 0, kFrame + "002001" + t("TRANSFERENCIAS DO SUS", 80) + "09" + kFrame},
                            });
    const std::map<int, int> quantas = {{21, 1}, {22, 1}, {23, 1}, {40, 0}, {41, 1}, {42, 1}};
    for (const auto &[n, q] : quantas) {
        SCOPED_TRACE(n);
        EXPECT_EQ(arquivos[n].conteudo.count("\r\n"), q);
        EXPECT_EQ(arquivos[n].status, q == 0 ? QStringLiteral("3") : QStringLiteral("1"));
    }
    EXPECT_EQ(log->quantidade(), 0);
}

// March sends the sources created from its first to its last day, each checked; April has
// none: the file is empty and, like any file without a line, does not count as exported data.
TEST_F(ReceitaTest, TheFundingSourcesOfAMonthAndAMonthWithNone)
{
    const Resultado marco = escreve(42, estadoDoMes(3));
    const QList<QByteArray> linhas = marco.linhas();
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0].mid(6, 6), QByteArray("002002"));
    EXPECT_EQ(linhas[3], kFrame + "002005" + t("RECURSOS DO RPPS", 80) + "12" + kFrame) << "the month's last day";
    EXPECT_EQ(marco.status, QStringLiteral("0"));
    EXPECT_EQ(log->quantidade(), 3);

    EXPECT_FALSE(escreve(42, estadoDoMes(4)).exportouAlgo);
    EXPECT_EQ(escreve(42, estadoDoMes(4)).status, QStringLiteral("3"));
    EXPECT_TRUE(escreve(42, estadoDoMes(2)).exportouAlgo);
}

// Without the court's list of extra-budget expenditure codes there is nothing to check the
// codes against: they are written as read and nothing is logged.
TEST_F(ReceitaTest, WithoutTheExtraBudgetListTheCodesAreWrittenUnchecked)
{
    ASSERT_TRUE(QFile::remove(listas.filePath(QStringLiteral("VUZUD_DESPESAEXT_2015.XML"))));
    const Resultado r = escreve(23, estadoDoMes(1));
    EXPECT_EQ(r.linhas().size(), 7);
    EXPECT_EQ(r.status, QStringLiteral("1"));
    EXPECT_EQ(log->quantidade(), 0);
}

// The transfers are chosen by the court unit, not by the entity filter: a run of the council's
// unit sees the same transfers from the other side, with the city hall's type.
TEST_F(ReceitaTest, TransfersAreSeenFromTheRunsCourtUnit)
{
    EstadoExecucao camara = estadoDoMes(1);
    camara.unidade = QStringLiteral("2202");
    camara.codigoUnidade = 2202;
    camara.empresa = 2;
    camara.filtro.empresas = {2};
    camara.PREFIXO = prefixoDosArquivos(camara.unidade, 1, camara.ANO);
    std::map<int, Resultado> arquivos;
    for (const int n : {40, 41})
        arquivos[n] = escreve(n, camara);
    comparaLinhas(arquivos, {
                                // received from the city hall and from the fund (unit 1101, both
                                // "5": neither grants as a council), by source of the council's account
                                {40, 0, kFrame + "002202" + kUnidade + "5" "0000000001590,00" "001101" + kFrame},
                                // returned to the city hall, and granted to the other unit
                                {41, 0, kFrame + "002202" + kUnidade + "5" "0000000000200,00" "001101" + kFrame},
                                {41, 1, kFrame + "002202" "003303" "5" "0000000000060,00" "001101" + kFrame},
                            });
    EXPECT_EQ(arquivos[40].conteudo.count("\r\n"), 1);
    EXPECT_EQ(arquivos[41].conteudo.count("\r\n"), 2);
}

} // namespace
