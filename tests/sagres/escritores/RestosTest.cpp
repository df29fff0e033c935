// The carried-over commitment writers (files 24 to 28, 35, 43 and 44) on the hand-built
// fixture (tests/fixtures/restos.sql names the case of each row): lines typed field by field
// from the record tables, every problem the files log, the payment file 27 hands to file 28,
// and February's period.
#include "FixtureEscritores.h"

#include "core/db/Database.h"

#include <gtest/gtest.h>

#include <QFile>

#include <map>
#include <set>

using namespace tcepe::sagres;
using tcepe::testing::ErroEsperado;
using tcepe::testing::comparaLinhas;
using tcepe::testing::Linha;
using tcepe::testing::Resultado;
using tcepe::testing::t;

namespace {

const std::vector<int> kArquivos = {24, 25, 26, 27, 28, 35, 43, 44};

class RestosTest : public tcepe::testing::FixtureEscritores {
protected:
    RestosTest()
        : FixtureEscritores({QStringLiteral("planejamento.sql"), QStringLiteral("despesa.sql"), QStringLiteral("restos.sql")})
    {
    }

    // The files in the run's order through one writing context, as a run writes them: what
    // file 27 selects reaches file 28.
    std::map<int, Resultado> escreveEmOrdem(const EstadoExecucao &e, const std::vector<int> &arquivos = kArquivos)
    {
        std::map<int, Resultado> r;
        tcepe::db::Transaction leitura(db.connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
        ContextoEscrita contexto(leitura, progresso, *log, status);
        contexto.tabelas = tabelas.get();
        contexto.pastaTrabalho = saida.path();
        for (const int n : arquivos) {
            const FabricaEscritor *fabrica = escritorRegistrado(n);
            if (!fabrica) {
                ADD_FAILURE() << "no writer registered for file " << n;
                continue;
            }
            const std::unique_ptr<Escritor> escritor = (*fabrica)(e);
            r[n].status = escreveArquivo(e, contexto, *escritor);
            QFile f(e.caminhoFinal(e.PREFIXO + escritor->layout().fileName));
            if (f.open(QIODevice::ReadOnly))
                r[n].conteudo = f.readAll();
        }
        return r;
    }
};

const QByteArray kFrame = "000000";
const QByteArray kCnpj = "12345678000195";
const QByteArray kOrdenador = "11144477735";
const QByteArray kItemFixo = "00000000000" "000" "000000" "000000000000";
const QByteArray kSemHistorico = "NADA INFORMADO";

TEST_F(RestosTest, JanuaryLinesAsTheRecordTablesGiveThem)
{
    std::map<int, Resultado> arquivos = escreveEmOrdem(estadoDoMes(1));

    const std::vector<Linha> casos = {
        // 24, ordered by unit (none first), number. Frame, year of the commitment, unit,
        // function, subfunction, program, action, action type, reserved, category, group,
        // modality, element, sub-element, bidding modality, number, type, date, amount, history,
        // creditor, source, processed, not processed, authoriser, bidding number, element, fixed,
        // frame.
        // despesa.sql's 90: no previous-year unit nor classification; pregao 88/23 (the year begins
        // with 2: the number alone)
        {24, 0, kFrame + "2023" "0000000000" "00" "000" "0000" "000000" "0" "000000" "0" "0" "00" "00" "999" "00"
                    "0000000090" "1" "15122023" "0000000000400,00" +
                    t("CONTRATACAO DE SERVICOS DE LIMPEZA PARA O PREDIO DA PREFEITURA", 510) + kCnpj +
                    "001100" "0000000000000,00" "0000000000400,00" + t("", 11) + "000000088" "00" "00000000" + kFrame},
        // 201: type EX is 1; the history's line break removed
        {24, 1, kFrame + "2023" "0000002001" "04" "122" "0002" "002001" "2" "000000" "3" "3" "90" "30" "001" "00"
                    "0000000201" "1" "10112023" "0000000001000,00" +
                    t("MANUTENCAO DA FROTA MUNICIPALNO EXERCICIO DE 2023, CONFORME CONTRATO", 510) + kCnpj +
                    "001101" "0000000000500,00" "0000000000400,00" + kOrdenador + "001232015" "30" "00000000" + kFrame},
        // 202: personnel (14 zeros), dispensa (06, no bidding number), GL, no breakdown, an
        // action of type 5 (0)
        {24, 2, kFrame + "2023" "0000002001" "04" "122" "0002" "000005" "0" "000000" "3" "1" "90" "11" "999" "06"
                    "0000000202" "3" "20122023" "0000000000500,00" + t("FOLHA DE DEZEMBRO", 510) + "00000000000000"
                    "001100" "0000000000000,00" "0000000000500,00" + kOrdenador + t("", 9) + "11" "00000000" + kFrame},
        // 205: breakdown 88 written as informed; no document: the creditor's code; 12/22 keeps 12
        {24, 3, kFrame + "2023" "0000002001" "04" "122" "0002" "002001" "2" "000000" "4" "4" "90" "52" "088" "02"
                    "0000000205" "1" "15082023" "0000000000250,00" + t("", 510) + "00000000000003"
                    "001100" "0000000000000,00" "0000000000250,00" + kOrdenador + "000000012" "52" "00000000" + kFrame},
        // 204: the later of two authorisers; breakdown 01 not listed, 999; convite without a
        // process; action type 3 is 9
        {24, 7, kFrame + "2023" "0000002003" "04" "122" "0002" "000003" "9" "000000" "3" "3" "90" "39" "999" "03"
                    "0000000204" "1" "01092023" "0000000000150,00" +
                    t("SERVICOS DE CONSULTORIA CONTABIL PRESTADOS AO MUNICIPIO NO EXERCICIO DE 2023", 510) + kCnpj +
                    "001101" "0000000000000,00" "0000000000150,00" "52998224725" "000000000" "39" "00000000" + kFrame},
        // 203: unit 99 (the creditor computed all the same), inexigibilidade 08 with 45/2015,
        // type XX blank, breakdown 05 written 999, no authoriser
        {24, 8, kFrame + "2023" "0000099001" "04" "122" "0002" "002001" "2" "000000" "3" "3" "90" "39" "999" "08"
                    "0000000203" " " "05102023" "0000000000300,00" +
                    t("AQUISICAO DE MATERIAL PERMANENTE PARA A UNIDADE EXTINTA NO EXERCICIO DE 2023", 510) +
                    "00000000000003" "001101" "0000000000000,00" "0000000000300,00" + t("", 11) + "000000045" "39"
                    "00000000" + kFrame},
        // 25: year of the cancelled commitment, unit, its number, the annulment's, date, amount
        // made positive, history, fixed
        {25, 0, kFrame + "2023" "0000002001" "0000000205" "0000206" "15012024" "0000000000100,00" +
                    t("NAO INFORMADO", 120) + "0" + kFrame},
        // 26, by number: year, unit, number, payment, date
        {26, 0, kFrame + "2023" "0000000000" "0000000090" "0000006" "30012024" + kFrame},
        {26, 1, kFrame + "2023" "0000002001" "0000000201" "0000041" "10012024" + kFrame},
        {26, 2, kFrame + "2023" "0000002001" "0000000201" "0000043" "12012024" + kFrame},
        {26, 3, kFrame + "2023" "0000002001" "0000000202" "0000042" "11012024" + kFrame},
        {26, 4, kFrame + "2023" "0000000000" "0000000211" "0000048" "29012024" + kFrame},
        // 27, by unit, number and payment (202's payment 42 no longer between 201's): year,
        // unit, number, payment, amount, account, cheque, fixed, source, classification, item
        {27, 0, kFrame + "2023" "0000000000" "0000000090" "0000006" "0000000000390,00" "00000012345X" "000125" + kItemFixo +
                    "000000" "1" "0000001" + kFrame},
        {27, 1, kFrame + "2023" "0000000000" "0000000211" "0000048" "0000000000020,00" "00000012345X" "000148" + kItemFixo +
                    "000101" "1" "0000001" + kFrame},
        {27, 2, kFrame + "2023" "0000002001" "0000000201" "0000041" "0000000000250,00" "00000012345X" "000141" + kItemFixo +
                    "000101" "1" "0000001" + kFrame},
        // the cash: account zeros, no cheque, classification 1
        {27, 3, kFrame + "2023" "0000002001" "0000000201" "0000043" "0000000000100,00" "000000000000" "000000" + kItemFixo +
                    "000101" "1" "0000001" + kFrame},
        {27, 4, kFrame + "2023" "0000002001" "0000000202" "0000042" "0000000000200,00" "00000012345X" "000142" + kItemFixo +
                    "000000" "1" "0000001" + kFrame},
        // 28, by commitment and type: year, unit, number, payment, amount, type, entry type
        {28, 0, kFrame + "2023" "0000002001" "0000000201" "0000041" "0000000000015,00" "01" "1" + kFrame},
        {28, 1, kFrame + "2023" "0000002001" "0000000201" "0000041" "0000000000008,00" "02" "1" + kFrame},
        {28, 2, kFrame + "2023" "0000002001" "0000000202" "0000042" "0000000000004,00" "01" "2" + kFrame},
        {28, 3, kFrame + "2023" "0000002001" "0000000205" "0000000" "0000000000007,00" "05" "1" + kFrame},
        // 35: year, unit, number, the payment cancelled, date, amount made positive, history
        {35, 0, kFrame + "2023" "0000002001" "0000000201" "0000041" "25012024" "0000000000030,00" +
                    t("NADA INFORMADO", 150) + kFrame},
        {35, 1, kFrame + "2023" "0000002001" "0000000202" "0000000" "26012024" "0000000000020,00" +
                    t("NADA INFORMADO", 150) + kFrame},
        // 43: year of the commitment, unit, number, parcel, date, amount, source, history
        {43, 0, kFrame + "2023" "0000000000" "0000000090" "0000001" "27012024" "0000000000400,00" "001100" +
                    t("LIMPEZA DE JANEIRO", 510) + kFrame},
        {43, 1, kFrame + "2023" "0000002001" "0000000201" "0000002" "08012024" "0000000000400,00" "001101" +
                    t("SEGUNDA MEDICAO DA FROTA", 510) + kFrame},
        // 44: year of the commitment, unit, number, parcel, date, amount made positive
        {44, 0, kFrame + "2023" "0000000000" "0000000090" "0000002" "29012024" "0000000000010,00" +
                    t("NADA INFORMADO", 150) + kFrame},
        {44, 1, kFrame + "2023" "0000002001" "0000000201" "0000003" "20012024" "0000000000050,00" +
                    t("NADA INFORMADO", 150) + kFrame},
    };
    comparaLinhas(arquivos, casos);

    // Entity 2's commitment 207, its payment 45 and the months' other rows are in no file.
    const std::map<int, int> quantas = {{24, 9}, {25, 1}, {26, 5}, {27, 5}, {28, 4}, {35, 2}, {43, 2}, {44, 2}};
    for (const auto &[n, q] : quantas)
        EXPECT_EQ(arquivos[n].linhas().size(), q) << "file " << n;
    for (const int n : {24, 26, 27, 35})
        EXPECT_EQ(arquivos[n].status, QStringLiteral("0")) << "file " << n;
    for (const int n : {25, 28, 43, 44})
        EXPECT_EQ(arquivos[n].status, QStringLiteral("1")) << "file " << n;
}

TEST_F(RestosTest, EveryProblemIsLoggedAndEveryRowWritten)
{
    escreveEmOrdem(estadoDoMes(1));
    const QString e90 = QStringLiteral("EMPENHO: 90  - ENTIDADE: 1");
    const QString inscritos = QStringLiteral("RESTOS INSCRITOS");
    // The log keeps the first problem of each kind (TIPO) and ID.
    comparaErros({
        // 24: commitment 90, no unit at all (its classification and project are merged away)
        {24, inscritos, QStringLiteral("EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA"), e90},
        {24, inscritos, QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"), QString()},
        {24, inscritos, QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [ (999) ] NÃO É VÁLIDO"), QStringLiteral("90")},
        {24, inscritos, QStringLiteral("HISTÓRIO MENOR QUE 50 CARACTERES"), QStringLiteral("EMPENHO: 202  - ENTIDADE: 1")},
        {24, inscritos, QStringLiteral("CPF/CNPJ CREDOR INVALIDO"), QStringLiteral("3")},
        {24, inscritos, QStringLiteral("HISTÓRICO É DE PREENCHIMENTO OBRIGATÓRIO"), QStringLiteral("EMPENHO: 205  - ENTIDADE: 1")},
        {24, inscritos, QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [52 (088) ] NÃO É VÁLIDO"), QStringLiteral("205")},
        {24, inscritos, QStringLiteral("EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO"), QStringLiteral("EMPENHO: 208  - ENTIDADE: 1")},
        {24, inscritos, QStringLiteral("EMPENHO - PROJETO ATIVIDADE INVALIDO(9999)"), QStringLiteral("EMPENHO: 209  - ENTIDADE: 1")},
        {24, inscritos, QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"), QStringLiteral("EMPENHO: 210  - ENTIDADE: 1")},
        {24, inscritos, QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [AB (001) ] NÃO É VÁLIDO"), QStringLiteral("210")},
        // 204: two authorisers never end the run
        {24, inscritos, QStringLiteral("UNIDADE ORÇ. COM MAIS DE UM ORDENADOR DE DESPESA"), QStringLiteral("EMPENHO: 204  - ENTIDADE: 1")},
        // 203: the unit beginning 99, and no check that depends on the unit
        {24, inscritos, QStringLiteral("EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA"), QStringLiteral("EMPENHO: 203  - ENTIDADE: 1")},
        {26, QStringLiteral("PAGAMENTOSRESTOS"), QStringLiteral("UNINADE NÃO INFORMADA NO CADASTRO DO EMPENHO"), QStringLiteral("EMPENHO: 90")},
        {26, QStringLiteral("PAGAMENTOSRESTOS"), QStringLiteral("UNINADE NÃO INFORMADA NO CADASTRO DO EMPENHO"), QStringLiteral("EMPENHO: 211")},
        {27, QStringLiteral("PAGAMENTOS RESTOS"), QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"),
         QStringLiteral("EMPENHO: 90")},
        {27, QStringLiteral("PAGAMENTOS RESTOS"), QStringLiteral("UNINADE NÃO INFORMADA NO CADASTRO DO EMPENHO"), QStringLiteral("EMPENHO: 211")},
        {27, QStringLiteral("PAGAMENTOS RESTOS"), QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"),
         QStringLiteral("EMPENHO: 202")},
        {35, QStringLiteral("ESTORNO PAGAMENTOS RESTOS"), QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"),
         QStringLiteral("EMPENHO: 202")},
    });
}

// The solutions of the problems, each as the system words it.
TEST_F(RestosTest, EachProblemCarriesItsSolution)
{
    escreveEmOrdem(estadoDoMes(1));
    const std::map<QString, QString> solucoes = {
        {QStringLiteral("EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA"),
         QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA A UNIDADE ORÇAMENTÁRIA")},
        {QStringLiteral("CPF/CNPJ CREDOR INVALIDO"), QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES")},
        {QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"),
         QStringLiteral("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE DESPESA")},
        {QStringLiteral("UNIDADE ORÇ. COM MAIS DE UM ORDENADOR DE DESPESA"),
         QStringLiteral("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE DESPESA")},
        {QStringLiteral("EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO"), QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\"")},
        {QStringLiteral("EMPENHO - PROJETO ATIVIDADE INVALIDO(9999)"), QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\"")},
        {QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"),
         QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA O ELEMENTO DE DESPESA")},
        {QStringLiteral("HISTÓRICO É DE PREENCHIMENTO OBRIGATÓRIO"),
         QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA O HISTORICO DE DESPESA")},
        {QStringLiteral("HISTÓRIO MENOR QUE 50 CARACTERES"),
         QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA O HISTORICO DE DESPESA")},
        {QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [52 (088) ] NÃO É VÁLIDO"),
         QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS")},
        {QStringLiteral("UNINADE NÃO INFORMADA NO CADASTRO DO EMPENHO"),
         QStringLiteral("INFORME NO MÓDULO CONTAS \"DESPESA\"> \"EMPENHO\"> CAMPO \"LOCAL\"")},
        {QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"),
         QStringLiteral("INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> \"RELACIONAMENTO DOS VINCULOS DE "
                        "APLICAÇÃO\"")},
    };
    std::set<QString> vistos;
    for (int i = 0; i < log->quantidade(); ++i) {
        const auto &e = log->erro(i);
        const auto s = solucoes.find(e.erro);
        if (s == solucoes.end())
            continue;
        vistos.insert(e.erro);
        EXPECT_EQ(e.solucao, s->second) << e.erro.toStdString();
    }
    EXPECT_EQ(vistos.size(), solucoes.size());
}

// File 28 names the first payment that file 27 wrote for the commitment: run without it, no
// withholding has a payment.
TEST_F(RestosTest, WithoutThePaymentItemsTheWithholdingsNameNoPayment)
{
    std::map<int, Resultado> arquivos = escreveEmOrdem(estadoDoMes(1), {28});
    const QList<QByteArray> linhas = arquivos[28].linhas();
    ASSERT_EQ(linhas.size(), 4);
    for (const QByteArray &l : linhas)
        EXPECT_EQ(l.mid(30, 7), QByteArray("0000000")) << l.toStdString();
}

TEST_F(RestosTest, FebruaryWritesOnlyTheMonthsMovements)
{
    std::map<int, Resultado> arquivos = escreveEmOrdem(estadoDoMes(2));
    // The registration is January's alone: the other months write it empty, as written.
    EXPECT_TRUE(arquivos[24].conteudo.isEmpty());
    EXPECT_EQ(arquivos[24].status, QStringLiteral("1"));
    for (const int n : {25, 28, 35, 44}) {
        EXPECT_EQ(arquivos[n].status, QStringLiteral("3")) << "file " << n;
        EXPECT_TRUE(arquivos[n].conteudo.isEmpty()) << "file " << n;
    }
    const std::vector<Linha> casos = {
        {26, 0, kFrame + "2023" "0000002003" "0000000204" "0000046" "07022024" + kFrame},
        {27, 0, kFrame + "2023" "0000002003" "0000000204" "0000046" "0000000000150,00" "00000012345X" "000146" + kItemFixo +
                    "000101" "1" "0000001" + kFrame},
        // the parcel without history: the commitment's
        {43, 0, kFrame + "2023" "0000002003" "0000000204" "0000001" "05022024" "0000000000150,00" "001101" +
                    t("SERVICOS DE CONSULTORIA CONTABIL PRESTADOS AO MUNICIPIO NO EXERCICIO DE 2023", 510) + kFrame},
    };
    comparaLinhas(arquivos, casos);
    for (const int n : {26, 27, 43}) {
        EXPECT_EQ(arquivos[n].linhas().size(), 1) << "file " << n;
        EXPECT_EQ(arquivos[n].status, QStringLiteral("1")) << "file " << n;
    }
    EXPECT_EQ(log->quantidade(), 0);
}

// Without the court's sub-element list the breakdown is written as informed and nothing is
// checked against it; a breakdown that is not a number is still written 999 and logged.
TEST_F(RestosTest, WithoutTheSubElementListTheBreakdownIsWrittenUnchecked)
{
    ASSERT_TRUE(QFile::remove(listas.filePath(QStringLiteral("VUZUD_SUBELEMDESP_2015.XML"))));
    db.run(QStringLiteral("UPDATE DESPES SET CATEC_ANT = '3.3.90.39.X1' WHERE PKEMP = 201"));
    std::map<int, Resultado> arquivos = escreveEmOrdem(estadoDoMes(1), {24});
    const QList<QByteArray> linhas = arquivos[24].linhas();
    ASSERT_EQ(linhas.size(), 9);
    // 201: X1 is no number; 205: 88 as informed; 210: element AB, 001; 204: 01; 203: 05.
    EXPECT_EQ(linhas[1].mid(48, 3), QByteArray("999"));
    EXPECT_EQ(linhas[3].mid(48, 3), QByteArray("088"));
    EXPECT_EQ(linhas[6].mid(48, 3), QByteArray("001"));
    EXPECT_EQ(linhas[7].mid(48, 3), QByteArray("001"));
    EXPECT_EQ(linhas[8].mid(48, 3), QByteArray("005"));
    QStringList subelementos;
    for (const ErroEsperado &e : errosDoLog())
        if (e.erro.startsWith(QLatin1String("SUBELEMENTO")))
            subelementos << e.erro + QStringLiteral(" / ") + e.id;
    EXPECT_EQ(subelementos, QStringList{QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [39 (0X1) ] NÃO É VÁLIDO / 201")});
}

} // namespace
