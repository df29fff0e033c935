// The expenditure execution writers (files 14 to 20, 33 and 34) on the hand-built fixture
// (tests/fixtures/despesa.sql names the case of each row): lines typed field by field from the
// record tables, the commitment file's problems, February's period, and the failures.
#include "FixtureEscritores.h"

#include "core/Erros.h"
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

class DespesaTest : public tcepe::testing::FixtureEscritores {
protected:
    DespesaTest() : FixtureEscritores({QStringLiteral("planejamento.sql"), QStringLiteral("despesa.sql")}) {}
};

const QByteArray kFrame = "000000";
const QByteArray kCnpj = "12345678000195";
const QByteArray kOrdenador = "11144477735";
// Unit 02001, function 04, subfunction 122, program 0002, action 002001 of type 2, reserved.
const QByteArray kFicha1 = "0000002001" "04" "122" "0002" "002001" "2" "000000";
const QByteArray kItemFixo = "00000000000" "000" "000000" "000000000000";

const QByteArray kHistorico101 = "AQUISICAO DE MATERIAL DE CONSUMO PARA A SECRETARIADE ADMINISTRACAO, CONFORME O PROCESSO";

const std::vector<int> kArquivos = {14, 15, 16, 17, 18, 19, 20, 33, 34};

TEST_F(DespesaTest, JanuaryLinesAsTheRecordTablesGiveThem)
{
    const EstadoExecucao janeiro = estadoDoMes(1);
    std::map<int, Resultado> arquivos;
    for (const int n : kArquivos)
        arquivos[n] = escreve(n, janeiro);

    const std::vector<Linha> casos = {
        // frame, year of the commitment, unit .. reserved, category, group, modality, element of
        // the appropriation, sub-element, bidding modality, number, type, date, amount, history,
        // creditor, process, source, authoriser, element, frame
        {14, 0, kFrame + "2024" + kFicha1 + "3" "3" "90" "39" "001" "00" "0000101" "1" "10012024" "0000000001500,00" +
                    t(kHistorico101, 510) + kCnpj + "001232015" "001100" + kOrdenador + "30" + kFrame},
        // a CPF; sub-element 77 not listed: 999; tomada with 123/95
        {14, 1, kFrame + "2024" + kFicha1 + "3" "3" "90" "39" "999" "02" "0000102" "2" "12012024" "0000000000250,50" +
                    t("SERVICO DE MANUTENCAO PREDIAL NO MES DE JANEIRO X", 510) + "00012345678909" "001231995" "001100" +
                    kOrdenador + "39" + kFrame},
        // no document: the creditor's code; 12345/2015 keeps the number alone
        {14, 2, kFrame + "2024" + kFicha1 + "4" "4" "90" "39" "999" "01" "0000103" "3" "15012024" "0000000000080,00" +
                    t("AQUISICAO DE COMPUTADORES PARA A SECRETARIA DE EDUCACAO DO MUNICIPIO", 510) + "00000000000003"
                    "000012345" "001100" + kOrdenador + "52" + kFrame},
        // personnel: 14 zeros; dispensa: no process; type XX blank; no authoriser; element 00 is 99
        {14, 3, kFrame + "2024" "0000002002" "99" "999" "0003" "000003" "9" "000000" "3" "1" "90" "99" "999" "09"
                    "0000104" " " "18012024" "0000000003000,00" +
                    t("FOLHA DE PAGAMENTO DOS SERVIDORES EFETIVOS REFERENTE AO MES DE JANEIRO", 510) +
                    "00000000000000" "         " "001100" "00000000000" "11" + kFrame},
        // element AB: written, sub-element 999; convite with a process without a slash
        {14, 4, kFrame + "2024" "0000002001" "30" "122" "0002" "002001" "2" "000000" "3" "3" "90" "AB" "999" "03"
                    "0000105" "1" "19012024" "0000000000099,99" +
                    t("AQUISICAO DE CARTUCHOS DE TINTA PARA AS IMPRESSORAS DO GABINETE", 510) + kCnpj + "000000055"
                    "001100" + kOrdenador + "AB" + kFrame},
        // 9/24: the number alone
        {14, 5, kFrame + "2024" + kFicha1 + "3" "3" "90" "39" "999" "00" "0000114" "1" "26012024" "0000000000400,00" +
                    t("NADA INFORMADO", 510) + kCnpj + "000000009" "001100" + kOrdenador + "39" + kFrame},
        // frame, exercise year, unit, annulled commitment, this entry, date, amount (positive,
        // two rows summed), history of the first row (150), frame
        {15, 0, kFrame + "2024" "0000002001" "0000101" "0000109" "25012024" "0000000000350,00" +
                    t("ANULACAO PARCIAL DO EMPENHO 101", 150) + kFrame},
        {16, 0, kFrame + "2024" "0000002001" "0000101" "0000108" "22012024" "0000000000200,00" +
                    t("REFORCO DO EMPENHO 101 PARA O ADITIVO DO CONTRATO", 150) + kFrame},
        // frame, year, unit, commitment, parcel, date, amount, 9, 20 + 5 + 2 zeros, history,
        // source, frame
        {17, 0, kFrame + "2024" "0000002001" "0000101" "0000001" "15012024" "0000000000600,00" "9" +
                    QByteArray(27, '0') + t("LIQUIDACAO DA NOTA FISCAL 10", 510) + "001100" + kFrame},
        // a parcel without history: the commitment's, on one line
        {17, 1, kFrame + "2024" "0000002001" "0000101" "0000002" "28012024" "0000000000500,00" "9" +
                    QByteArray(27, '0') + t(kHistorico101, 510) + "001100" + kFrame},
        // liquidated whole on the commitment: parcel 0
        {17, 2, kFrame + "2024" "0000002001" "0000105" "0000000" "19012024" "0000000000099,99" "9" +
                    QByteArray(27, '0') + t("AQUISICAO DE CARTUCHOS DE TINTA PARA AS IMPRESSORAS DO GABINETE", 510) +
                    "001100" + kFrame},
        {17, 3, kFrame + "2024" "0000002002" "0000104" "0000001" "31012024" "0000000003000,00" "9" +
                    QByteArray(27, '0') + t("FOLHA DE JANEIRO", 510) + "001100" + kFrame},
        // frame, year, unit, commitment, parcel, date, frame; by unit and date
        {18, 0, kFrame + "2024" "0000002001" "0000101" "0000001" "16012024" + kFrame},
        {18, 1, kFrame + "2024" "0000002001" "0000101" "0000002" "29012024" + kFrame},
        // the carried-over item's payment is a payment
        {18, 2, kFrame + "2024" "0000002001" "0000090" "0000001" "30012024" + kFrame},
        // the INSS given back is a payment settled by a revenue entry
        {18, 3, kFrame + "2024" "0000002001" "0000101" "0000002" "31012024" + kFrame},
        {18, 4, kFrame + "2024" "0000002002" "0000104" "0000001" "31012024" + kFrame},
        // frame, year, unit, commitment, parcel, amount, account, cheque, fixed zeros, source,
        // classification, item, frame
        {19, 0, kFrame + "2024" "0000002001" "0000101" "0000001" "0000000000610,00" "00000012345X" "000123" + kItemFixo +
                    "001100" "1" "0000001" + kFrame},
        {19, 1, kFrame + "2024" "0000002001" "0000101" "0000002" "0000000000300,00" "00000012345X" "000124" + kItemFixo +
                    "001100" "1" "0000001" + kFrame},
        // the cash: the account is 12 zeros; no cheque number
        {19, 2, kFrame + "2024" "0000002002" "0000104" "0000001" "0000000002500,00" "000000000000" "000000" + kItemFixo +
                    "001100" "6" "0000001" + kFrame},
        // frame, year, unit, commitment, parcel, signed amount, retention type, entry type, frame
        {20, 0, kFrame + "2024" "0000002001" "0000101" "0000001" "0000000000015,00" "01" "1" + kFrame},
        {20, 1, kFrame + "2024" "0000002001" "0000101" "0000001" "0000000000030,00" "02" "1" + kFrame},
        {20, 2, kFrame + "2024" "0000002001" "0000101" "0000002" "0000000000000,00" "05" "0" + kFrame},
        // frame, year of the commitment, unit, commitment, parcel, date, amount, history, frame
        {33, 0, kFrame + "2024" "0000002001" "0000101" "0000002" "31012024" "0000000000050,00" + t("NADA INFORMADO", 150) +
                    kFrame},
        {34, 0, kFrame + "2024" "0000002001" "0000101" "0000003" "30012024" "0000000000120,00" + t("NADA INFORMADO", 150) +
                    kFrame},
    };
    comparaLinhas(arquivos, casos);

    // Whatever else the query might bring (the other entity's, the extra-budget item's, the
    // carried-over item's parcels and items, the discount) would show as extra lines.
    const std::map<int, int> quantas = {{14, 6}, {15, 1}, {16, 1}, {17, 4}, {18, 5}, {19, 3}, {20, 3}, {33, 1}, {34, 1}};
    for (const auto &[n, q] : quantas) {
        SCOPED_TRACE(n);
        EXPECT_EQ(arquivos[n].conteudo.count("\r\n"), q);
        EXPECT_EQ(arquivos[n].status, n == 14 ? QStringLiteral("0") : QStringLiteral("1"));
    }
}

TEST_F(DespesaTest, TheCommitmentFileLogsItsProblemsAndWritesEveryCommitment)
{
    escreve(14, estadoDoMes(1));
    const QString tipo = QStringLiteral("EMPENHOS");
    const QString historico = QStringLiteral("HISTÓRIO MENOR QUE 50 CARACTERES");
    // One problem per (TIPO, ID): 103's creditor has its own ID, its sub-element shares the
    // number's ID with nothing before it.
    comparaErros({
        {14, tipo, historico, "102"},
        {14, tipo, "CPF/CNPJ DO CREDOR INVALIDO", "3"},
        {14, tipo, "SUBELEMENTO INFORMADO NO EMPENHO - [4.4.90.52 (999) ] NÃO É VÁLIDO", "103"},
        {14, tipo, "UNIDADE ORÇ. SEM ORDENADOR DE DESPESA", "02002"},
        {14, tipo, "ELEMENTO DE DESPESA INVÁLIDO", "EMPENHO: 105"},
        {14, tipo, "SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.AB (999) ] NÃO É VÁLIDO", "105"},
        {14, tipo, historico, "114"},
    });
    EXPECT_EQ(log->erro(0).solucao, QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS"));
    EXPECT_EQ(log->erro(1).solucao, QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
    EXPECT_EQ(log->erro(3).solucao, QStringLiteral("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE "
                                                   "ORDENADORES DE DESPESA\""));
    EXPECT_EQ(log->erro(4).solucao, QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E "
                                                   "CORRIJA O ELEMENTO DE DESPESA"));
}

TEST_F(DespesaTest, FebruaryWritesOnlyTheMonthsMovements)
{
    const EstadoExecucao fevereiro = estadoDoMes(2);
    std::map<int, Resultado> arquivos;
    for (const int n : kArquivos)
        arquivos[n] = escreve(n, fevereiro);
    const std::vector<Linha> casos = {
        // leilao with 45/08; sub-element 33 found for 52, which has no 999; type AD
        {14, 0, kFrame + "2024" "0000002001" "10" "301" "0010" "001001" "1" "000000" "4" "4" "90" "52" "033" "05"
                    "0000111" "1" "05022024" "0000000001234,56" +
                    t("AQUISICAO DE EQUIPAMENTOS DE AUDIO E VIDEO PARA A PRACA CENTRAL", 510) + "00012345678909"
                    "000452008" "001100" + kOrdenador + "52" + kFrame},
        // concurso with 1/1; type RD; the history cleaned once (a run of five blanks leaves two)
        {14, 1, kFrame + "2024" + kFicha1 + "3" "3" "90" "39" "999" "04" "0000113" "2" "12022024" "0000000000700,00" +
                    t("PREMIACAO DO CONCURSO  DE PROJETOS ARQUITETONICOS DA PRACA CENTRAL", 510) + kCnpj + "000001201"
                    "001100" + kOrdenador + "39" + kFrame},
        {15, 0, kFrame + "2024" "0000002001" "0000101" "0000112" "10022024" "0000000000100,00" + t("NAO INFORMADO", 150) +
                    kFrame},
        {17, 0, kFrame + "2024" "0000002001" "0000102" "0000001" "02022024" "0000000000250,50" "9" +
                    QByteArray(27, '0') + t("SERVICO PRESTADO", 510) + "001100" + kFrame},
        {18, 0, kFrame + "2024" "0000002001" "0000102" "0000001" "05022024" + kFrame},
        {18, 1, kFrame + "2024" "0000002001" "0000101" "0000001" "06022024" + kFrame},
        {19, 0, kFrame + "2024" "0000002001" "0000102" "0000001" "0000000000250,50" "00000012345X" "000127" + kItemFixo +
                    "001100" "1" "0000001" + kFrame},
        // income tax given back: the sign kept, entry type 2
        {20, 0, kFrame + "2024" "0000002001" "0000101" "0000001" "-000000000015,00" "01" "2" + kFrame},
    };
    comparaLinhas(arquivos, casos);
    const std::map<int, int> quantas = {{14, 2}, {15, 1}, {16, 0}, {17, 1}, {18, 2}, {19, 1}, {20, 1}, {33, 0}, {34, 0}};
    for (const auto &[n, q] : quantas) {
        SCOPED_TRACE(n);
        EXPECT_EQ(arquivos[n].conteudo.count("\r\n"), q);
        EXPECT_EQ(arquivos[n].status, q == 0 ? QStringLiteral("3") : QStringLiteral("1"));
    }
    EXPECT_EQ(log->quantidade(), 0);
}

// Annulments carry the year of the commitment, not the exercise's; a discount entered twice in
// DESCSUB (which has no key) still counts its retention once.
TEST_F(DespesaTest, AnnulmentsCarryTheCommitmentsYearAndARepeatedDiscountCountsOnce)
{
    db.run(QStringLiteral(
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU, VINGRUPO, VINCODIGO) VALUES (40, 95, "
        "1, 1, '2023-11-20', 500.00, 'OR', 'EMPENHO DE NOVEMBRO DO ANO ANTERIOR', '001', '100');\n"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (40, 1, NULL, '2024-01-05', 500.00);\n"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (40, 2, 1, '2024-01-08', -200.00);\n"
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, ITEM, VALOR, DTLAN, EMPRESA) "
        "VALUES (20, 8, 40, 95, 1, '12345-X', '000200', 1, -100.00, '2024-01-09', 1);\n"
        "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (10, 1, 101, 'S', 15.00);\n"));
    const EstadoExecucao janeiro = estadoDoMes(1);
    std::map<int, Resultado> arquivos;
    for (const int n : {20, 33, 34})
        arquivos[n] = escreve(n, janeiro);
    comparaLinhas(arquivos,
                  {
                      {33, 0, kFrame + "2023" "0000002001" "0000095" "0000001" "09012024" "0000000000100,00" +
                                  t("NADA INFORMADO", 150) + kFrame},
                      {34, 0, kFrame + "2023" "0000002001" "0000095" "0000002" "08012024" "0000000000200,00" +
                                  t("NADA INFORMADO", 150) + kFrame},
                      {20, 0, kFrame + "2024" "0000002001" "0000101" "0000001" "0000000000015,00" "01" "1" + kFrame},
                  });
    EXPECT_EQ(arquivos[20].conteudo.count("\r\n"), 3);
}

// Without the sub-element list the breakdown is written as it stands, unchecked.
TEST_F(DespesaTest, WithoutTheSubElementListTheBreakdownIsWrittenUnchecked)
{
    ASSERT_TRUE(QFile::remove(listas.filePath(QStringLiteral("VUZUD_SUBELEMDESP_2015.XML"))));
    const QList<QByteArray> linhas = escreve(14, estadoDoMes(1)).linhas();
    ASSERT_EQ(linhas.size(), 6);
    const QStringList subElementos = [&] {
        QStringList s;
        for (const QByteArray &l : linhas)
            s << QString::fromLatin1(l.mid(48, 3));
        return s;
    }();
    EXPECT_EQ(subElementos, (QStringList{"001", "077", "088", "999", "001", "999"}));
    for (const ErroEsperado &e : errosDoLog())
        EXPECT_FALSE(e.erro.startsWith(QStringLiteral("SUBELEMENTO"))) << e.id.toStdString();
}

// The run sets a missing classification to "1" after its snapshot is taken; the payment items
// read it as the run leaves it, never as a blank the court refuses.
TEST_F(DespesaTest, AnAccountWithoutClassificationIsWrittenAsTheRunLeavesIt)
{
    db.run(QStringLiteral("UPDATE DESCON SET CLASSPI = NULL WHERE CONTA = '12345-X';"));
    const QList<QByteArray> linhas = escreve(19, estadoDoMes(1)).linhas();
    ASSERT_EQ(linhas.size(), 3);
    for (int i : {0, 1})
        EXPECT_EQ(linhas[i].mid(106, 1), QByteArray("1")) << linhas[i].toStdString();
    EXPECT_EQ(linhas[2].mid(106, 1), QByteArray("6")) << "the cash keeps its own";
}

// Two authorisers of one unit on one date: the query fails, the run ends, and no file is left
// under the real name (the run's checks refuse such a run before writing).
TEST_F(DespesaTest, TwoAuthorisersOnOneDateFailTheCommitmentFile)
{
    db.run(QStringLiteral("INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES "
                          "(2, 1, '02001', '2024-01-01', '2024-01-31');"));
    const EstadoExecucao janeiro = estadoDoMes(1);
    EXPECT_THROW(escreve(14, janeiro), tcepe::ErroComContexto) << "the failure names the file it stopped";
    EXPECT_FALSE(QFile::exists(janeiro.caminhoFinal(janeiro.PREFIXO + QStringLiteral("Empenhos.txt"))));
}

} // namespace
