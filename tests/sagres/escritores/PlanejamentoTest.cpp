// The planning and budget writers (files 1 to 5, 12 and 13) on a small hand-built database where
// each row exercises a case: lines typed from the record tables, the problems logged with their
// SEQ, TIPO, ERRO and ID, and the month's period filter.
#include "FixtureEscritores.h"

#include <gtest/gtest.h>

#include <QFile>

#include <map>

using namespace tcepe::sagres;
using tcepe::testing::ErroEsperado;
using tcepe::testing::Resultado;
using tcepe::testing::TempDatabase;

namespace {

class PlanejamentoTest : public tcepe::testing::FixtureEscritores {
protected:
    PlanejamentoTest() : FixtureEscritores({QStringLiteral("planejamento.sql")}) {}
};

// Lines typed field by field from the record tables, January (every item counts as new).
TEST_F(PlanejamentoTest, JanuaryLinesAsTheRecordTablesGiveThem)
{
    const EstadoExecucao janeiro = estadoDoMes(1);
    const struct {
        int arquivo;
        QString status;
        int linha;
        QByteArray esperada;
    } casos[] = {
        // frame, year, LOA date (the PPA's), LOA law + year, LDO date, LDO law, PPA date, PPA law, frame
        {1, "0", 0, "000000" "2024" "14122021" "034562024" "10072023" "023452024" "14122021" "012342024" "000000"},
        // frame, unit to 10, name to 50, jurisdictional unit to 6, frame
        {2, "0", 0, "000000" "0000002001" "GABINETE DO PREFEITO" + QByteArray(30, ' ') + "001101" "000000"},
        // the units missing from TABUNIDADE: written without name
        {2, "0", 3, "000000" "0000009999" + QByteArray(50, ' ') + "001101" "000000"},
        // program, name (69 + a blank), objectives on one line (149 + a blank)
        {3, "0", 0, "000000" "0002" "GESTAO ADMINISTRATIVA" + QByteArray(49, ' ') + "MANTER A ESTRUTURA ADMINISTRATIVA" +
                      QByteArray(117, ' ') + "000000"},
        {3, "0", 1, "000000" "0003" "PROGRAMA SEM OBJETIVO" + QByteArray(49, ' ') + "NADA INFORMADO" + QByteArray(136, ' ') +
                      "000000"},
        // action, name to 70, type, frame; a line feed in the name never reaches the record
        {4, "0", 1, "000000" "000005" "OPERACAO ESPECIAL" + QByteArray(53, ' ') + "9" "000000"},
        {4, "0", 2, "000000" "001001" "PRACA CENTRAL" + QByteArray(57, ' ') + "1" "000000"},
        // year, unit, function, subfunction, program, action, action type, source, reserved,
        // category, group, modality, element, appropriation (fichas 1 and 2 summed), 38 zeros
        {5, "0", 0, "000000" "2024" "0000002001" "04" "122" "0002" "002001" "2" "001100" "000000" "3" "3" "90" "39"
                    "0000000001500,75" + QByteArray(38, '0')},
        // element 00 written 99; action type 3 is 9
        {5, "0", 4, "000000" "2024" "0000002002" "99" "999" "0003" "000003" "9" "001100" "000000" "9" "9" "99" "99"
                    "0000000000000,00" + QByteArray(38, '0')},
        // ..., decree type, decree + year, change type, category, group, modality, element, amount, frame
        {12, "0", 0, "000000" "2024" "0000002001" "04" "122" "0002" "002001" "2" "001100" "000000" "1" "000122024" "04"
                     "3" "3" "90" "39" "0000000000200,00" "000000"},
        {12, "0", 1, "000000" "2024" "0000002001" "04" "122" "0002" "002001" "2" "001100" "000000" "1" "000142024" "00"
                     "3" "3" "90" "39" "0000000000050,00" "000000"},
        {12, "0", 2, "000000" "2024" "0000002001" "30" "122" "0002" "002001" "2" "001100" "000000" "1" "000122024" "12"
                     "3" "3" "90" "AB" "0000000000030,00" "000000"},
        {12, "0", 3, "000000" "2024" "0000002002" "99" "999" "0003" "000003" "9" "001100" "000000" "1" "000132024" "06"
                     "9" "9" "99" "99" "0000000000100,00" "000000"},
        // year, decree + year, law + year, date, decree type, frame; no law: the budget law
        {13, "0", 0, "000000" "2024" "000122024" "034562024" "15012024" "1" "000000"},
        {13, "0", 1, "000000" "2024" "000132024" "034562024" "20012024" "1" "000000"},
        {13, "0", 2, "000000" "2024" "000142024" "000002024" "25012024" "1" "000000"},
    };
    std::map<int, Resultado> arquivos;
    for (const int n : {1, 2, 3, 4, 5, 12, 13})
        arquivos[n] = escreve(n, janeiro);
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("file %1 line %2").arg(c.arquivo).arg(c.linha).toStdString());
        const Resultado &r = arquivos[c.arquivo];
        EXPECT_EQ(r.status, c.status);
        const QList<QByteArray> linhas = r.linhas();
        ASSERT_GT(linhas.size(), c.linha);
        EXPECT_EQ(linhas[c.linha], c.esperada);
    }
    // The budget file's single record has no line end; every other line ends with CR LF.
    EXPECT_EQ(arquivos[1].conteudo.size(), 67);
    EXPECT_EQ(arquivos[2].conteudo.count("\r\n"), 4) << "02001, 02002 (once, from two sources), 09998, 09999";
    EXPECT_EQ(arquivos[5].conteudo.count("\r\n"), 5) << "fichas 1+2, 3, 4, 5, 8; not 6 (entity), 7 (extra)";
    EXPECT_EQ(arquivos[12].conteudo.count("\r\n"), 4) << "not the other entity's change, nor February's";
}

TEST_F(PlanejamentoTest, JanuaryProblemsAreLoggedWithTheirTexts)
{
    const EstadoExecucao janeiro = estadoDoMes(1);
    for (const int n : {1, 2, 3, 4, 5, 12, 13})
        escreve(n, janeiro);
    const QString dotacao = QStringLiteral("DOTAÇÃO");
    const QString funcao = QStringLiteral("CODIGO DA FUNÇÃO INVÁLIDO-CONFORME TABELA INTERNA 05 DO TCE-PE");
    const std::vector<ErroEsperado> esperados = {
        // Only the first PPA/LDO problem: the LOA's date is the same and merges with it.
        {1, "PPA/LDO", "DATA DA APROVAÇÃO DO PPA INVALIDA", "VÁZIO"},
        {2, "UNIDADE ORCAMENTARIA", "DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO", "(02002)"},
        // 09998 and 09999: one problem for both.
        {2, "UNIDADE ORCAMENTARIA", "CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL", "VÁZIO"},
        {3, "PROGRAMAS", "DENOMINACAO DO PROGRAMA INVALIDO", "VÁZIO"},
        {4, "ACAO", "DENOMINACAO DA ACAO INVALIDA", "0003"},
        {5, dotacao, "ELEMENTO DE DESPESA INVÁLIDO", "CATEC: 3.3.90.AB  - UNIDADE: 02001"},
        // After the records; 99 is not logged, a code that is no number is.
        {6, dotacao, funcao, "\"ENTIDADE \"1, \"FICHA. \"4, \"FUNCAO. \"30"},
        {6, dotacao, funcao, "\"ENTIDADE \"1, \"FICHA. \"5, \"FUNCAO. \"XY"},
        {12, "ATUALIZACAO ORCAMENTARIA", "TIPO DE ALTERAÇÃO ORÇAMENTÁRIA NÃO IDENTIFICADO",
         "DECRETO: 14 - IE: 7 - UNIDADE: 02001"},
        {13, "DECRETOS", "NUMERO DA LEI INVALIDO", "14"},
    };
    comparaErros(esperados);
    EXPECT_EQ(log->erro(0).solucao, QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA"));
    EXPECT_EQ(log->erro(9).solucao,
              QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 6-MONUTENCAO DE DOTACAO, 1-SUPLEMENTACAO"));
}

// Outside January the register files list what was inserted in the month; the budget file is
// not sent (initial files not exported) and the month without changes has no decree.
TEST_F(PlanejamentoTest, FebruaryListsOnlyTheMonthsItems)
{
    const EstadoExecucao fevereiro = estadoDoMes(2);
    const struct {
        int arquivo;
        QString status;
        QList<QByteArray> linhas;
    } casos[] = {
        {1, "3", {}},
        {2, "3", {}},
        {3, "1", {"000000" "0010" "PROGRAMA DE FEVEREIRO" + QByteArray(49, ' ') + "NADA INFORMADO" + QByteArray(136, ' ') + "000000"}},
        {4, "1", {"000000" "001001" "PRACA CENTRAL" + QByteArray(57, ' ') + "1" "000000"}},
        {5, "1", {"000000" "2024" "0000002001" "10" "301" "0010" "001001" "1" "001100" "000000" "4" "4" "90" "52"
                  "0000000012345,67" + QByteArray(38, '0')}},
        {12, "1", {"000000" "2024" "0000002001" "04" "122" "0002" "002001" "2" "001100" "000000" "1" "000122024" "04"
                   "3" "3" "90" "39" "0000000000080,00" "000000"}},
        {13, "3", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivo);
        const Resultado r = escreve(c.arquivo, fevereiro);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.linhas(), c.linhas);
    }
    EXPECT_EQ(log->quantidade(), 0) << "the budget file skipped logs nothing";
}

TEST_F(PlanejamentoTest, BudgetFileCases)
{
    const struct {
        const char *nome;
        const char *sql;
        QString status;
        QByteArray linha;
        QStringList erros;
    } casos[] = {
        {"no PPA row", "DELETE FROM PPA_CADASTRO WHERE MODULO = 'PPA'", "3", "", {"CADASTRO NÃO ENCONTRADO"}},
        // The date missing and the LDO law missing: the PPA date is the one problem logged, and
        // the record carries the zero date.
        {"PPA date and LDO law missing",
         "UPDATE PPA_CADASTRO SET DTAPROV = CASE WHEN MODULO = 'PPA' THEN NULL ELSE DTAPROV END, "
         "LEI = CASE WHEN MODULO = 'LDO' THEN NULL ELSE LEI END",
         "0",
         "000000" "2024" "30121899" "034562024" "10072023" "000002024" "30121899" "012342024" "000000",
         {"DATA DA APROVAÇÃO DO PPA INVALIDA"}},
        // Two years before the exercise is already too old.
        {"PPA approved two years before",
         "UPDATE PPA_CADASTRO SET DTAPROV = '2022-12-31' WHERE MODULO = 'PPA'",
         "0",
         "000000" "2024" "31122022" "034562024" "10072023" "023452024" "31122022" "012342024" "000000",
         {"DATA DA APROVAÇÃO DO PPA INVALIDA"}},
        {"dates of the year before, budget law missing",
         "UPDATE PPA_CADASTRO SET DTAPROV = '2023-12-01' WHERE MODULO = 'PPA'; UPDATE PARAMORC SET LEI = NULL",
         "0",
         "000000" "2024" "01122023" "000002024" "10072023" "023452024" "01122023" "012342024" "000000",
         {"NUMERO DA LEI ORÇAMENTARIA INVALIDO"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TempDatabase outro;
        outro.runFile(QStringLiteral("host/schema.sql"));
        outro.run(tcepe::testing::textoDaFixture(QStringLiteral("planejamento.sql")));
        for (const QString &s : QString::fromUtf8(c.sql).split(u';'))
            outro.connection().execute(s);
        log->iniciar();
        const EstadoExecucao e = estadoDoMes(1);
        const Resultado r = escreve(1, e, {.conexao = &outro.connection()});
        EXPECT_EQ(r.status, c.status);
        ASSERT_TRUE(QFile::exists(e.caminhoFinal(e.PREFIXO + QStringLiteral("Orcamento.txt"))));
        EXPECT_EQ(r.conteudo, c.linha);
        QStringList erros;
        for (int i = 0; i < log->quantidade(); ++i)
            erros << log->erro(i).erro;
        EXPECT_EQ(erros, c.erros);
    }
}

} // namespace
