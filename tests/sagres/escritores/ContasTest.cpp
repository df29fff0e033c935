// The chart of accounts (6), bank accounts (7), revenue relationship (8) and revenue forecast
// (11) writers on the hand-built fixture (tests/fixtures/contas.sql names the case of each row):
// lines typed field by field from the record tables, the levels and superior accounts of the
// chart, every problem these files log, and the options and months that empty them.
#include "FixtureEscritores.h"

#include "core/db/Database.h"

#include <gtest/gtest.h>

#include <map>

using namespace tcepe::sagres;
using tcepe::testing::comparaLinhas;
using tcepe::testing::Linha;
using tcepe::testing::Resultado;
using tcepe::testing::t;

namespace {

class ContasTest : public tcepe::testing::FixtureEscritores {
protected:
    ContasTest() : FixtureEscritores({QStringLiteral("planejamento.sql"), QStringLiteral("contas.sql")}) {}

    // The month with the options its choice sets (January: the chart, and the initial files).
    EstadoExecucao mes(int referencia)
    {
        EstadoExecucao e = estadoDoMes(referencia);
        e.chElenco = e.periodo.chElenco;
        return e;
    }
};

const QByteArray kFrame = "000000";
const QByteArray kUnidade = "001101";

// ---- 6. ElencoContas.txt ------------------------------------------------------------------

// The dotted account's function text, cleaned and on one line: 213 characters, cut to the two
// fields' widths.
const QByteArray kFuncao120 = "REGISTRA OS VALORES EM MOEDA NACIONAL DEPOSITADOS EM BANCOS, EM CONTAS DE LIVRE "
                              "MOVIMENTACAO, DE TITULARIDADE DA ENTIDAD";
const QByteArray kFuncao200 = kFuncao120 + "E, MANTIDOS PARA ATENDER AOS PAGAMENTOS DE CURTO PRAZO E AOS DEMAIS "
                                           "COMPROMISSOS";

// frame, year, account (20), title, account (8), function text, nature, function text (200),
// bookkeeping, system, class, superior account (20), level, kind, frame
QByteArray elenco(const QByteArray &conta20, const char *titulo, const QByteArray &funcao120, const char *natureza,
                  const QByteArray &funcao200, const char *escrituracao, const char *sistema, const QByteArray &superior20,
                  const char *nivel, const char *especific)
{
    return kFrame + "2024" + conta20 + t(titulo, 80) + conta20.left(8) + funcao120 + natureza + funcao200 + escrituracao +
           sistema + conta20.left(1) + superior20 + nivel + especific + kFrame;
}

TEST_F(ContasTest, TheChartGivesEachAccountItsLevelAndSuperiorAccount)
{
    const Resultado r = escreve(6, mes(1));
    comparaLinhas(r,
                  {
                      // digits of the dotted code; level 6 under 11111; kind (6)
                      elenco("11111020000000000000", "BANCOS CONTA MOVIMENTO", kFuncao120, "0", kFuncao200, "S", "3",
                             "11111000000000000000", "06", "06"),
                      // level 1, no superior account; no kind: 99
                      elenco("10000000000000000000", "ATIVO", t("AGRUPA AS CONTAS DO ATIVO", 120), "0",
                             t("AGRUPA AS CONTAS DO ATIVO", 200), "N", "3", "00000000000000000000", "01", "99"),
                      // level 3 under 10, digit 2 is 0: level 2; nature 2; no function text
                      elenco("10100000000000000000", "ATIVO DE TESTE", t("SEM DESCRICAO INFORMADA", 120), "2",
                             t("SEM DESCRICAO INFORMADA", 200), "N", "3", "10000000000000000000", "02", "99"),
                      // level 6 under 11101, digit 4 is 0: level 5
                      elenco("11101010000000000000", "CONTA COM O QUARTO DIGITO ZERO",
                             t("REGISTRA OS VALORES DE TESTE", 120), "0", t("REGISTRA OS VALORES DE TESTE", 200), "S",
                             "3", "11101000000000000000", "05", "01"),
                      // (2111 is not written) level 7 under 2111001, digit 5 is 0: level 6; system 4
                      elenco("21110010100000000000", "PESSOAL A PAGAR DETALHE", t("REGISTRA O DETALHE", 120), "1",
                             t("REGISTRA O DETALHE", 200), "S", "4", "21110010000000000000", "06", "99"),
                      // level 7 under 2111101; system 1
                      elenco("21111010100000000000", "SALARIOS A PAGAR", t("REGISTRA OS SALARIOS", 120), "1",
                             t("REGISTRA OS SALARIOS", 200), "S", "1", "21111010000000000000", "07", "02"),
                  },
                  472);
    // The short account is logged under the file's SEQ and the file ends with "0".
    EXPECT_EQ(r.status, QStringLiteral("0"));
    comparaErros({{6, "ELENCO CONTA CONTABIL",
                   "CONTA CONTÁBIL COM MENOS DE 9 DÍGITOS, NÍVEL E CONTA SUPERIOR NÃO IDENTIFICADOS", "CONTA: 2111"}});
    EXPECT_EQ(log->erro(0).solucao,
              QStringLiteral("INFORME NO MODULO CONTAS, PLANO DE CONTAS DO TCE, O CÓDIGO DA CONTA COM 9 DÍGITOS"));
}

// Without "Exportar Elenco Contábil" (off outside January, or unticked) the file is empty.
TEST_F(ContasTest, TheChartIsWrittenOnlyWithItsOption)
{
    EstadoExecucao janeiro = mes(1);
    janeiro.chElenco = false;
    for (const EstadoExecucao &e : {mes(2), janeiro}) {
        SCOPED_TRACE(e.referencia());
        const Resultado r = escreve(6, e);
        EXPECT_EQ(r.status, QStringLiteral("3"));
        EXPECT_TRUE(r.conteudo.isEmpty());
    }
    EXPECT_EQ(log->quantidade(), 0);
}

// ---- 7. CadastroContas.txt ----------------------------------------------------------------

// frame, account number, bank, branch, title, ledger account (20), class, unit, frame
QByteArray conta(const char *numero, const char *banco, const char *agencia, const char *titulo, const char *razao,
                 const char *classe)
{
    return kFrame + numero + banco + agencia + t(titulo, 60) + razao + classe + kUnidade + kFrame;
}

const char *const kMovimento = "11111020000000000000";
const char *const kVinculada = "11111060000000000000";

TEST_F(ContasTest, JanuarySendsEveryBankAccountOfTheEntity)
{
    const Resultado r = escreve(7, mes(1));
    comparaLinhas(r,
                  {
                      // 15 characters cut to 12: the line keeps its 120
                      conta("123456789012", "001", "012340", "CONTA DE NUMERO LONGO", kMovimento, "1"),
                      conta("000000234567", "001", "012340", "CONTA MOVIMENTO DA PREFEITURA", kMovimento, "1"),
                      conta("00000024680X", "001", "012340", "CONTA APLICACAO ABERTA EM FEVEREIRO",
                            "11411010000000000000", "3"),
                      conta("000000345678", "000", "033110", "CONTA DO BANCO ZERO", kMovimento, "2"),
                      conta("000000456789", "001", "000000", "", kMovimento, "1"),
                      conta("000000000005", "104", "021540", "CONTA DE UM DIGITO", kVinculada, "2"),
                      conta("000000567890", "001", "012340", "CTA", kVinculada, "3"),
                      conta("000000678901", "001", "012346", "CONTA CLASSIFICADA FORA", kMovimento, "7"),
                      conta("000000789012", "001", "012340", "CONTA SEM CLASSIFICACAO", kMovimento, " "),
                      // no class: the run's 1
                      conta("000000890123", "001", "012340", "CONTA COM CLASSIFICACAO NULA", kMovimento, "1"),
                  },
                  120);
    EXPECT_EQ(r.status, QStringLiteral("0"));

    const char *tipo = "CADASTRO DE CONTA BANCARIA";
    comparaErros({
        {7, tipo, "NÚMERO DA CONTA INVALIDO 123456789012345(MAIOR QUE 12 CARACTERES), CONSIDERAR NÚMEROS!",
         "12345678901234-5 ENTIDADE = 1"},
        {7, tipo, "NUMERO DO BANCO INVALIDO", "34567-8"},
        // the missing title shares the ID: only the branch is logged
        {7, tipo, "NUMERO DA AGENCIA INVALIDO", "45678-9"},
        {7, tipo, "NÚMERO DA CONTA INVALIDO 5(MENOR QUE 3 CARACTERES), CONSIDERAR NÚMEROS!", "5 ENTIDADE = 1"},
        {7, tipo, "TITULO DA CONTA INVALIDO", "56789-0"},
        {7, tipo, "CLASSIF. PE INVÁLIDA", "67890-1"},
        {7, tipo, "CLASSIF. PE NÃO INFORMADA", "78901-2"},
    });
    for (int i = 0; i < log->quantidade(); ++i)
        EXPECT_EQ(log->erro(i).solucao, QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO")) << i;
}

TEST_F(ContasTest, OtherMonthsSendTheAccountsInsertedInTheMonth)
{
    const Resultado fevereiro = escreve(7, mes(2));
    comparaLinhas(fevereiro,
                  {conta("00000024680X", "001", "012340", "CONTA APLICACAO ABERTA EM FEVEREIRO", "11411010000000000000", "3")},
                  120);
    EXPECT_EQ(fevereiro.status, QStringLiteral("1"));
    const Resultado marco = escreve(7, mes(3));
    EXPECT_EQ(marco.status, QStringLiteral("3"));
    EXPECT_TRUE(marco.conteudo.isEmpty());
    EXPECT_EQ(log->quantidade(), 0);
}

// ---- 8. RelacionamentoReceitaOrcamentaria.txt ---------------------------------------------

// frame, revenue item (11), name (80), court code (11, left-aligned), 621200000 (20), frame
QByteArray relacionamento(const char *codigo, const char *nome, const char *origem)
{
    return kFrame + codigo + t(nome, 80) + t(origem, 11) + "62120000000000000000" + kFrame;
}

const char *const kFpm = "COTAPARTE DO FUNDO DE PARTICIPACAO DOS MUNICIPIOS";
const char *const kIrrf = "IRRF IMPOSTO DE RENDA RETIDO NA FONTE";

TEST_F(ContasTest, TheRevenueTableAndItsFundebDeductionsAreRelated)
{
    const Resultado r = escreve(8, mes(1));
    comparaLinhas(r,
                  {
                      relacionamento("11120431000", kIrrf, "11120431"),
                      relacionamento("11130501000", "IS.......", "11130501"),
                      relacionamento("13250000000", "REMUNERACAO DE DEPOSITOS BANCARIOS", "13250000"),
                      relacionamento("17210102000", kFpm, "17210102"),
                      // 1721.33.99.00 (court code 7332.99.00) is not written
                      relacionamento("19990000000", "OUTRAS RECEITAS", ""),
                      // the deductions: another entity's too; two of one nature on one line
                      relacionamento("91120431000", kIrrf, "91120431"),
                      relacionamento("97210102000", kFpm, "97210102"),
                  },
                  134);
    EXPECT_EQ(r.status, QStringLiteral("1"));
    EXPECT_EQ(log->quantidade(), 0);
}

TEST_F(ContasTest, UnderTheInitialFilesOptionOnlyTheItemsInsertedInTheMonthAreRelated)
{
    const Resultado r = escreve(8, mes(2));
    comparaLinhas(r, {relacionamento("13250000000", "REMUNERACAO DE DEPOSITOS BANCARIOS", "13250000")}, 134);
    EXPECT_EQ(r.status, QStringLiteral("1"));
}

// The relationship describes the revenue table, not the month: its lines alone don't make the
// run one that exported something (nor do they undo another file's).
TEST_F(ContasTest, TheRevenueRelationshipAloneExportsNothing)
{
    const EstadoExecucao janeiro = mes(1);
    tcepe::db::Transaction leitura(db.connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
    ContextoEscrita contexto(leitura, progresso, *log, status);
    contexto.pastaTrabalho = saida.path();
    const auto escreveNumero = [&](int numero) {
        const std::unique_ptr<Escritor> escritor = (*escritorRegistrado(numero))(janeiro);
        return escreveArquivo(janeiro, contexto, *escritor);
    };
    EXPECT_EQ(escreveNumero(8), QStringLiteral("1"));
    EXPECT_FALSE(contexto.ARQUIVOEXPORTAR);
    EXPECT_EQ(escreveNumero(11), QStringLiteral("1"));
    EXPECT_TRUE(contexto.ARQUIVOEXPORTAR);
    escreveNumero(8);
    EXPECT_TRUE(contexto.ARQUIVOEXPORTAR);
}

// ---- 11. PrevisaoReceita.txt --------------------------------------------------------------

// frame, year, revenue item (11), forecast (16), unit, frame
QByteArray previsao(const char *codigo, const char *valor)
{
    return kFrame + "2024" + codigo + valor + kUnidade + kFrame;
}

TEST_F(ContasTest, TheForecastSumsTheEntitysItemsPerCodeAndInJanuaryItsDeductions)
{
    const Resultado r = escreve(11, mes(1));
    comparaLinhas(r,
                  {
                      previsao("11120431000", "0000000001500,00"),
                      // inserted in February, forecast from the start
                      previsao("13250000000", "0000000000010,00"),
                      // the widest amount, to the centavo
                      previsao("17210102000", "9999999999999,99"),
                      previsao("97210102000", "1000000000000,00"),
                  },
                  49);
    EXPECT_EQ(r.status, QStringLiteral("1"));
}

TEST_F(ContasTest, OutsideJanuaryTheForecastHasNoDeductionsAndTheInitialOptionEmptiesIt)
{
    const Resultado fevereiro = escreve(11, mes(2));
    EXPECT_EQ(fevereiro.status, QStringLiteral("3")) << "the initial files are not sent";
    EXPECT_TRUE(fevereiro.conteudo.isEmpty());

    EstadoExecucao marco = mes(3);
    marco.chINICIAL = false;
    comparaLinhas(escreve(11, marco),
                  {previsao("11120431000", "0000000001500,00"), previsao("13250000000", "0000000000010,00"),
                   previsao("17210102000", "9999999999999,99")},
                  49);

    EstadoExecucao janeiro = mes(1);
    janeiro.chINICIAL = true;
    EXPECT_EQ(escreve(11, janeiro).status, QStringLiteral("3"));
}

} // namespace
