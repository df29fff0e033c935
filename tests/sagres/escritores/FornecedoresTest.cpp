// The suppliers and agents writers (files 32, 36 to 39, 47 and 48) on the hand-built fixture
// (tests/fixtures/fornecedores.sql names the case of each row): lines typed field by field from
// the record tables, every problem they log, and the bookkeeping of SAGRES_FORNECEDOR from one
// reference to the next, including a store the database refuses in part or waits on.
#include "FixtureEscritores.h"

#include "core/Erros.h"
#include "core/db/Database.h"
#include "sagres/Exportacao.h"

#include <gtest/gtest.h>

#include <QFile>

#include <map>
#include <utility>

using namespace tcepe::sagres;
using tcepe::testing::ErroEsperado;
using tcepe::testing::comparaLinhas;
using tcepe::testing::Linha;
using tcepe::testing::Resultado;
using tcepe::testing::t;

namespace {

const QByteArray kFrame = "000000";
const QString kFornecedores = QStringLiteral("FORNECEDORES");

// frame, CPF/CNPJ (14), name (80), type, UF, city (60), frame
QByteArray fornecedor(const char *chave, const char *nome, const char *tipo, const char *uf, const char *cidade)
{
    return kFrame + chave + t(nome, 80) + tipo + t(uf, 2) + t(cidade, 60) + kFrame;
}

// SAGRES_FORNECEDOR as (CPFCNPJ, REF), by key.
using Tabela = std::vector<std::pair<QString, QString>>;

class FornecedoresTest : public tcepe::testing::FixtureEscritores {
protected:
    FornecedoresTest()
        : FixtureEscritores({QStringLiteral("planejamento.sql"), QStringLiteral("despesa.sql"), QStringLiteral("remessa.sql"),
                             QStringLiteral("fornecedores.sql")})
    {
    }

    // One file as a run writes it: the run's snapshot, and its connection for the supplier
    // file's store, committed as the run does once its files are written (`confirma` false: a
    // run that stops after this file).
    Resultado grava(int numero, const EstadoExecucao &e, int esperaBloqueio = tcepe::db::kDefaultLockTimeout,
                    bool confirma = true)
    {
        return escreve(numero, e, {.gravaNoBanco = true, .esperaBloqueio = esperaBloqueio, .confirma = confirma});
    }

    Tabela tabela()
    {
        Tabela r;
        for (const tcepe::db::Row &l :
             db.connection().query(QStringLiteral("SELECT CPFCNPJ, REF FROM SAGRES_FORNECEDOR ORDER BY CPFCNPJ")))
            r.emplace_back(l[0].toString(), l[1].toString());
        return r;
    }

    void novoLog()
    {
        log->iniciar();
    }
};

// The January rows of the fixture, as the supplier file writes them (table order: the order of
// the suppliers' codes).
const std::vector<QByteArray> kJaneiro = {
    // the payroll's internal supplier: a CNPJ of zeros, no city
    fornecedor("00000000000000", "FOLHA DE PAGAMENTO INTERNA", "2", "PE", ""),
    fornecedor("12345678000195", "CONSTRUTORA ALFA LTDA", "2", "PE", "RECIFE"),
    // a punctuated CPF: 11 digits zero-filled to 14; the state cleaned to upper case
    fornecedor("00012345678909", "JOSE DA SILVA", "1", "PE", "PETROLINA"),
    // no document: the code is the key, type 3
    fornecedor("00000000000003", "FORNECEDOR SEM DOCUMENTO", "3", "PE", "OLINDA"),
    // 11 bare digits: kind 2, zero-filled to 14; the name without its accent
    fornecedor("00011122233396", "JOAO SEM PONTOS", "2", "PE", "CARUARU"),
    // the duplicated INSMF: the lower code only
    fornecedor("22333444000181", "COMERCIAL BETA LTDA", "2", "PE", "RECIFE"),
    fornecedor("00012345678900", "MARIA DIGITO ERRADO", "1", "PE", "RECIFE"),
    fornecedor("00022233344405", "", "1", "PE", "RECIFE"),
    // the entity itself; its city is the client's
    fornecedor("11222333000181", "PREFEITURA MUNICIPAL DE TESTE", "2", "PE", "CIDADE DO CLIENTE"),
};

// A CPF's key is its 11 digits; the other keys have 14.
const Tabela kTabelaJaneiro = {
    {"00000000000000", "01.2024"}, {"00000000000003", "01.2024"}, {"00011122233396", "01.2024"},
    {"11222333000181", "01.2024"}, {"12345678000195", "01.2024"}, {"12345678900", "01.2024"},
    {"12345678909", "01.2024"},    {"22233344405", "01.2024"},    {"22333444000181", "01.2024"},
};

ErroEsperado fornecedorErro(const char *erro, const char *id)
{
    return {32, kFornecedores, QString::fromUtf8(erro), QString::fromUtf8(id)};
}

TEST_F(FornecedoresTest, JanuaryEmptiesTheTableAndSendsEverySupplierOfTheMonth)
{
    const Resultado r = grava(32, estadoDoMes(1));
    EXPECT_EQ(r.linhas(), QList<QByteArray>(kJaneiro.begin(), kJaneiro.end()));
    EXPECT_EQ(r.status, QStringLiteral("0"));
    // Earlier references (February's, March's) are gone: January starts the year over.
    EXPECT_EQ(tabela(), kTabelaJaneiro);
    comparaErros({
        fornecedorErro("FORNECEDOR NÃO CADASTRADO [CAMARA]", "98.765.432/0001-98"),
        fornecedorErro("FORNECEDOR EM DUPLICIDADE", "22.333.444/0001-81"),
        fornecedorErro("CIDADE DO FORNECEDOR INVALIDO", "FOLHA (INTERNO)"),
        fornecedorErro("CPF/CNPJ DO FORNECEDOR INVALIDO", "3"),  // no document
        fornecedorErro("CPF/CNPJ DO FORNECEDOR INVALIDO", "50"), // shorter than 14
        fornecedorErro("CPF/CNPJ DO FORNECEDOR INVALIDO", "53"), // CPF check digit
        fornecedorErro("NOME DO FORNECEDOR INVALIDO", "59"),
    });
    const QString padrao = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
    EXPECT_EQ(log->erro(0).solucao, QStringLiteral("FAÇA O CADASTRO NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
    EXPECT_EQ(log->erro(1).solucao, QStringLiteral("INFORME NESSE MESMO MÓDULO EM UTILITÁRIOS > ACERTA CADASTRO DUPLICADOS"));
    EXPECT_EQ(log->erro(2).solucao,
              QStringLiteral("*INFORME NO MODULO CONTAS MENU PARAMETROS 5-SISTEMA >> 2-INFORMAÇÕES DA ENTIDADE"));
    for (int i = 3; i < 7; ++i)
        EXPECT_EQ(log->erro(i).solucao, padrao) << i;
}

// February after an earlier January: no catch-up; February's own rows are recomputed (the
// supplier moved to February is sent, the one February no longer finds is dropped), January's
// and March's stay.
TEST_F(FornecedoresTest, FebruaryRecomputesItsOwnRowsAndLeavesTheOthers)
{
    const Resultado r = grava(32, estadoDoMes(2));
    EXPECT_EQ(r.linhas(), (QList<QByteArray>{
                              fornecedor("00012345678909", "JOSE DA SILVA", "1", "PE", "PETROLINA"),
                              fornecedor("00000000000003", "FORNECEDOR SEM DOCUMENTO", "3", "PE", "OLINDA"),
                              fornecedor("55666777000180", "CNPJ DIGITO ERRADO LTDA", "2", "PE", "RECIFE"),
                              // no city nor state: the client's
                              fornecedor("44555666000181", "SEM CIDADE E SEM UF LTDA", "2", "PE", "CIDADE DO CLIENTE"),
                              fornecedor("00055566677720", "ANA SEM UF", "1", "", "GARANHUNS"),
                              fornecedor("00066677788830", "PEDRO SEM ENDERECO", "1", "", ""),
                          }));
    EXPECT_EQ(r.status, QStringLiteral("0"));
    EXPECT_EQ(tabela(), (Tabela{{"00000000000003", "02.2024"},
                                {"12345678000195", "01.2024"},
                                {"12345678909", "02.2024"},
                                {"44455566619", "03.2024"},
                                {"44555666000181", "02.2024"},
                                {"55566677720", "02.2024"},
                                {"55666777000180", "02.2024"},
                                {"66677788830", "02.2024"}}));
    comparaErros({
        fornecedorErro("FORNECEDOR NÃO CADASTRADO [CAMARA]", "98.765.432/0001-98"),
        fornecedorErro("FORNECEDOR EM DUPLICIDADE", "22.333.444/0001-81"),
        fornecedorErro("CPF/CNPJ DO FORNECEDOR INVALIDO", "3"),
        fornecedorErro("CPF/CNPJ DO FORNECEDOR INVALIDO", "54"), // CNPJ check digit
        fornecedorErro("UF DO FORNECEDOR INVALIDO", "56"),
        fornecedorErro("CIDADE DO FORNECEDOR INVALIDO", "61"), // and no state: one problem per ID
    });
}

// One installation exported for January, then February, then January again: the table after
// each run, and what each file sends.
TEST_F(FornecedoresTest, JanuaryThenFebruaryThenJanuaryAgain)
{
    EXPECT_EQ(grava(32, estadoDoMes(1)).linhas().size(), 9);
    EXPECT_EQ(tabela(), kTabelaJaneiro);

    // January's suppliers are not sent again; February's new ones are.
    novoLog();
    const Resultado fevereiro = grava(32, estadoDoMes(2));
    ASSERT_EQ(fevereiro.linhas().size(), 4);
    EXPECT_EQ(fevereiro.linhas()[0], fornecedor("55666777000180", "CNPJ DIGITO ERRADO LTDA", "2", "PE", "RECIFE"));
    Tabela depois = kTabelaJaneiro;
    for (const char *chave : {"44555666000181", "55566677720", "55666777000180", "66677788830"})
        depois.emplace_back(QLatin1String(chave), QStringLiteral("02.2024"));
    std::sort(depois.begin(), depois.end());
    EXPECT_EQ(tabela(), depois);

    // February again: the same.
    EXPECT_EQ(grava(32, estadoDoMes(2)).linhas(), fevereiro.linhas());
    EXPECT_EQ(tabela(), depois);

    // January again empties the year: February's suppliers will be sent again with February.
    novoLog();
    const Resultado janeiro = grava(32, estadoDoMes(1));
    EXPECT_EQ(janeiro.linhas(), QList<QByteArray>(kJaneiro.begin(), kJaneiro.end()));
    EXPECT_EQ(tabela(), kTabelaJaneiro);
}

// The first export of the year made for February: February's suppliers are recorded under
// January first (the same queries), so February's file is empty.
TEST_F(FornecedoresTest, TheFirstExportOfTheYearForFebruaryRecordsItsSuppliersUnderJanuary)
{
    db.run(QStringLiteral("DELETE FROM SAGRES_FORNECEDOR;"));
    const Resultado r = grava(32, estadoDoMes(2));
    EXPECT_EQ(r.status, QStringLiteral("3"));
    EXPECT_TRUE(r.conteudo.isEmpty());
    EXPECT_EQ(tabela(), (Tabela{{"00000000000003", "01.2024"},
                                {"12345678000195", "01.2024"},
                                {"12345678909", "01.2024"},
                                {"44555666000181", "01.2024"},
                                {"55566677720", "01.2024"},
                                {"55666777000180", "01.2024"},
                                {"66677788830", "01.2024"}}));
    EXPECT_FALSE(errosDoLog().empty()) << "the problems are logged all the same";
}

// Whether the database holds a personnel commitment decides, for all suppliers of
// commitments, whether only kinds 01 and 02 count: supplier 4 has no kind.
TEST_F(FornecedoresTest, APersonnelCommitmentAnywhereLeavesOutSuppliersOfOtherKinds)
{
    const struct {
        const char *caso;
        const char *mudanca; // on commitment 104 (3.1.90.11), the fixture's only personnel one
        bool comQuatro;
    } casos[] = {
        {"personnel by its classification", "UPDATE DESPES SET ELEMENTO = ELEMENTO WHERE PKEMP = 13;", false},
        {"no personnel commitment", "UPDATE DESPES SET ELEMENTO = '39' WHERE PKEMP = 13;", true},
        {"personnel by its previous-structure code",
         "UPDATE DESPES SET ELEMENTO = '39', CATEC_ANT = '3.3.90.46.00' WHERE PKEMP = 13;", false},
        {"a personnel group 3 element 18", "UPDATE DESPES SET GRUPO = '3', ELEMENTO = '18', CATEC_ANT = NULL WHERE PKEMP = 13;",
         false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        db.run(QString::fromUtf8(c.mudanca));
        novoLog();
        const QList<QByteArray> linhas = grava(32, estadoDoMes(1)).linhas();
        const QByteArray quatro = fornecedor("00000000000004", "FOLHA DE PAGAMENTO", "3", "PE", "CIDADE DO CLIENTE");
        EXPECT_EQ(linhas.contains(quatro), c.comQuatro);
        EXPECT_EQ(linhas.size(), c.comQuatro ? 10 : 9);
    }
}

// The internal supplier's state and a supplier's state alone: the other two variants of the
// city and state checks.
TEST_F(FornecedoresTest, TheStateCheckOfThePayrollAndOfASupplier)
{
    db.run(QStringLiteral("UPDATE DESFOR SET CEPCI = 'Recife', UF = '' WHERE CODIF = 0;\n"
                          "UPDATE DESFOR SET CEPCI = '' WHERE CODIF = 2;"));
    grava(32, estadoDoMes(1));
    const std::vector<ErroEsperado> erros = errosDoLog();
    auto tem = [&](const char *erro, const char *id) {
        for (const ErroEsperado &e : erros)
            if (e.erro == QString::fromUtf8(erro) && e.id == QString::fromUtf8(id))
                return true;
        return false;
    };
    EXPECT_TRUE(tem("UF DO FORNECEDOR INVALIDO", "FOLHA (INTERNO)"));
    EXPECT_TRUE(tem("CIDADE DO FORNECEDOR INVALIDO", "2"));
}

// A row the database refuses is undone alone: logged with its key and the database's
// message, left out of the table and of the file; the rest is stored.
TEST_F(FornecedoresTest, ARowTheDatabaseRefusesIsSkippedAlone)
{
    db.run(QStringLiteral("ALTER TABLE SAGRES_FORNECEDOR ADD CONSTRAINT CK_RECUSA_TESTE CHECK (CPFCNPJ <> '00011122233396');"));
    const Resultado r = grava(32, estadoDoMes(1));
    QList<QByteArray> esperadas(kJaneiro.begin(), kJaneiro.end());
    esperadas.removeAt(4);
    EXPECT_EQ(r.linhas(), esperadas);
    EXPECT_EQ(r.status, QStringLiteral("0"));
    Tabela esperada = kTabelaJaneiro;
    esperada.erase(esperada.begin() + 2); // 00011122233396
    EXPECT_EQ(tabela(), esperada);
    const std::vector<ErroEsperado> erros = errosDoLog();
    ASSERT_FALSE(erros.empty());
    const ErroEsperado &recusa = erros.back();
    EXPECT_EQ(recusa.seq, 32);
    EXPECT_EQ(recusa.tipo, kFornecedores);
    EXPECT_EQ(recusa.id, QStringLiteral("00011122233396"));
    EXPECT_TRUE(recusa.erro.contains(QStringLiteral("CK_RECUSA_TESTE"))) << recusa.erro.toStdString();
}

// Another user holds a row February's export must remove, longer than the wait: the file ends
// naming the table, nothing of the store is kept and no file is left.
TEST_F(FornecedoresTest, AStoreThatCannotFinishLeavesTheTableAsItWas)
{
    const Tabela antes = tabela();
    tcepe::db::Connection outroUsuario = tcepe::db::Connection::open(db.path());
    tcepe::db::Transaction segura(outroUsuario);
    segura.execute(QStringLiteral("UPDATE SAGRES_FORNECEDOR SET NOME = 'JOSE' WHERE CPFCNPJ = '12345678909'"));
    const EstadoExecucao fevereiro = estadoDoMes(2);
    QString mensagem;
    try {
        grava(32, fevereiro, 1);
        ADD_FAILURE() << "the wait did not end the file";
    } catch (const tcepe::ErroComContexto &e) {
        mensagem = e.mensagem();
    }
    segura.rollback();
    EXPECT_EQ(mensagem,
              QStringLiteral("ao gerar Fornecedores.txt: Registro em uso por outro usuário: a tabela dos fornecedores "
                             "enviados ao SAGRES (SAGRES_FORNECEDOR) está sendo alterada em outro programa ou estação, e a "
                             "espera passou de 1 segundos.\rNada foi alterado nessa tabela e o arquivo Fornecedores.txt não "
                             "foi gerado.\rTente novamente quando o outro usuário concluir."));
    EXPECT_EQ(tabela(), antes);
    EXPECT_FALSE(QFile::exists(fevereiro.caminhoFinal(fevereiro.PREFIXO + QStringLiteral("Fornecedores.txt"))));
}

// A run that stops after the supplier file (a later file fails, or Cancelar) leaves the table
// as it was: the store waits for the whole remittance.
TEST_F(FornecedoresTest, ARunStoppedAfterTheFileLeavesTheTableAsItWas)
{
    const Tabela antes = tabela();
    const Resultado r = grava(32, estadoDoMes(1), tcepe::db::kDefaultLockTimeout, false);
    EXPECT_EQ(r.linhas(), QList<QByteArray>(kJaneiro.begin(), kJaneiro.end()));
    EXPECT_EQ(tabela(), antes);
    ASSERT_NE(antes, kTabelaJaneiro);
}

// Another user's supplier not yet committed under a key February would add: the engine
// reports the key taken, and that row alone is skipped.
TEST_F(FornecedoresTest, AKeyAnotherUserIsAddingIsSkippedAlone)
{
    tcepe::db::Connection outroUsuario = tcepe::db::Connection::open(db.path());
    tcepe::db::Transaction segura(outroUsuario);
    segura.execute(QStringLiteral("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF) VALUES ('55666777000180', '05.2024')"));
    const Resultado r = grava(32, estadoDoMes(2), 1);
    segura.rollback();
    EXPECT_EQ(r.linhas().size(), 5);
    EXPECT_FALSE(r.conteudo.contains("55666777000180"));
    EXPECT_EQ(tabela().size(), 7u);
    const ErroEsperado recusa = errosDoLog().back();
    EXPECT_EQ(recusa.id, QStringLiteral("55666777000180"));
    EXPECT_TRUE(recusa.erro.contains(QStringLiteral("PK_SAGRES_FORNECEDOR"))) << recusa.erro.toStdString();
}

// The CPF and CNPJ check digits, as the agents file and the supplier file apply them.
TEST_F(FornecedoresTest, CheckDigitsOfCpfAndCnpj)
{
    const struct {
        const char *documento;
        bool valido;
    } cpfs[] = {
        {"987.654.321-00", true},  {"98765432100", true},     {" 987.654.321-00", true}, // trimmed
        {"987.654.321-01", false}, {"987.654.321-10", false}, {"111.111.111-11", false},  // one digit repeated
        {"987.654.321-0", false},  {"987.654.321-0X", false}, {"987 654 321 00", false},
    };
    for (const auto &c : cpfs) {
        SCOPED_TRACE(c.documento);
        db.connection().execute(QStringLiteral("UPDATE TCEPI_AGENTEPOLITICO SET CPF = ? WHERE CODIGO = 2"),
                                {QString::fromUtf8(c.documento)});
        novoLog();
        grava(36, estadoDoMes(1));
        bool logado = false;
        for (const ErroEsperado &e : errosDoLog())
            logado = logado || (e.erro == QStringLiteral("CPF AGENTE POLITICO INVALIDO") && e.id == QString::fromUtf8(c.documento));
        EXPECT_EQ(logado, !c.valido);
    }
    const struct {
        const char *documento;
        bool valido;
    } cnpjs[] = {
        {"22.333.444/0001-81", true}, {"22.333.444/0001-82", false}, {"22.333.444/0001-91", false},
        {"11.111.111/1111-11", false}, // one digit repeated
    };
    for (const auto &c : cnpjs) {
        SCOPED_TRACE(c.documento);
        db.connection().execute(QStringLiteral("UPDATE DESFOR SET INSMF = ? WHERE CODIF = 51"), {QString::fromUtf8(c.documento)});
        novoLog();
        grava(32, estadoDoMes(1));
        bool logado = false;
        for (const ErroEsperado &e : errosDoLog())
            logado = logado || (e.erro == QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO") && e.id == QStringLiteral("51"));
        EXPECT_EQ(logado, !c.valido);
    }
}

// ---- agents, authorisers, managers, technical officer --------------------------------------

TEST_F(FornecedoresTest, JanuaryLinesOfTheAgentsFilesAsTheRecordTablesGiveThem)
{
    const EstadoExecucao janeiro = estadoDoMes(1);
    std::map<int, Resultado> r;
    for (const int n : {36, 37, 38, 39})
        r[n] = grava(n, janeiro);

    // frame, CPF (11), RG FormataNumero (11), issuer (10), name (60), city (60), UF, e-mail (50),
    // kind, frame
    const QByteArray agente2 = kFrame + "98765432100" "00007654321" + t("SDSPE", 10) + t("JOSE VICEPREFEITO", 60) +
                               t("SAO BENTO", 60) + "PE" + t("VICE@TESTE.PE.GOV.BR", 50) + "2" + kFrame;
    const QList<QByteArray> agentes = r[36].linhas();
    ASSERT_EQ(agentes.size(), 7) << "agents 2 to 8; MARIA has no date";
    EXPECT_EQ(agentes[0], agente2);
    // another year's January, sent all the same
    EXPECT_EQ(agentes[6], kFrame + "77788899941" "00005555555" + t("SDS PE", 10) + t("DE OUTRO ANO", 60) + t("TESTE", 60) +
                              "PE" + t("A@B.C", 50) + "4" + kFrame);
    EXPECT_EQ(r[36].status, QStringLiteral("0"));

    // frame, CPF, unit (10), date, kind, frame: MARIA's whole year from January, the authoriser
    // of a period within January (once, kind 1), another year's January.
    EXPECT_EQ(r[37].linhas(), (QList<QByteArray>{kFrame + "11144477735" "0000002001" "01012024" "1" + kFrame,
                                                 kFrame + "32165498791" "0000002002" "20012024" "1" + kFrame,
                                                 kFrame + "98765432100" "0000002002" "05012023" "1" + kFrame}));
    EXPECT_EQ(r[37].status, QStringLiteral("1"));
    // frame, CPF, date, kind, unit, frame
    EXPECT_EQ(r[38].linhas(), (QList<QByteArray>{kFrame + "11144477735" "01012024" "1" "0000002001" + kFrame,
                                                 kFrame + "98765432100" "01012024" "1" "0000002002" + kFrame}));

    // frame, CPF, name (60), firm (70), software house (70), e-mail (50), street (50),
    // number (4), complement (50), district (30), city (60), UF, CEP (8), DDD (2), phone (8),
    // mobile (9), CNPJ (14), CRC (10), kind, frame
    const QByteArray tecnico = kFrame + "33344455508" + t("CARLOS CONTADOR", 60) + t("CONTABIL LTDA", 70) +
                               t("ORVA SISTEMAS", 70) + t("CARLOS@CONTABIL.COM.BR", 50) + t("RUA DO SOL", 50) + t("12", 4) +
                               t("SALA 2", 50) + t("CENTRO", 30) + t("PETROLINA", 60) + "PE" + "56300000" + "87" +
                               "38001234" + "099876543" + "55666777000181" + "0PE012345O" + "1" + kFrame;
    const QList<QByteArray> tecnicos = r[39].linhas();
    ASSERT_EQ(tecnicos.size(), 4) << "the active ones and those never touched; never the deactivated one";
    EXPECT_EQ(tecnicos[0], tecnico);
    EXPECT_EQ(tecnicos[1].mid(6, 11), QByteArray("44455566619"));
    EXPECT_EQ(tecnicos[2].mid(6, 11), QByteArray("12345678900"));
    EXPECT_EQ(tecnicos[3].mid(6, 11), QByteArray("55566677720"));
    EXPECT_EQ(r[39].status, QStringLiteral("0"));

    const QString agente = QStringLiteral("AGENTE POLITICO");
    const QString tecnicoTipo = QStringLiteral("TÉCNICO RESPONSÁVEL");
    comparaErros({
        {36, agente, "TIPO INVÁLIDO OU NÃO INFORMADO", "321.654.987-91"},
        {36, agente, "EMAIL NO CADASTRO INVALIDA", "147.258.369-82"},
        {36, agente, "CPF AGENTE POLITICO INVALIDO", "111.111.111-12"},
        {36, agente, "RG NO CADASTRO INVALIDA", "258.369.147-37"},
        {36, agente, "ORGAO EXPEDITOR NO CADASTRO INVALIDA", "666.777.888-30"},
        {39, tecnicoTipo, "TIPO INVÁLIDO OU NÃO INFORMADO", "44455566619"},
        {39, tecnicoTipo, "CPF DO TÉCNICO INVALIDO", "12345678900"},
        {39, tecnicoTipo, "EMAIL NO CADASTRO INVALIDA", "55566677720"},
    });
    EXPECT_EQ(log->erro(0).solucao, QStringLiteral("INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS"));
    EXPECT_EQ(log->erro(5).solucao,
              QStringLiteral("INFORME NESSE MODULO CADASTRO AUXILIARES MENU CADASTRO DO TÉCNICO RESPONSÁVEL"));
}

// February: the agent of February; the authoriser starting in February; the manager whose
// period ends in February, with its start date and kind 2.
TEST_F(FornecedoresTest, FebruaryAgentsAndPeriodsEndingInTheMonth)
{
    const EstadoExecucao fevereiro = estadoDoMes(2);
    const QList<QByteArray> agentes = grava(36, fevereiro).linhas();
    ASSERT_EQ(agentes.size(), 1);
    EXPECT_EQ(agentes[0].mid(6, 11), QByteArray("55566677720"));
    EXPECT_EQ(grava(37, fevereiro).linhas(),
              QList<QByteArray>{kFrame + "98765432100" "0000002002" "01022024" "1" + kFrame});
    EXPECT_EQ(grava(38, fevereiro).linhas(),
              QList<QByteArray>{kFrame + "98765432100" "01012024" "2" "0000002002" + kFrame});
}

// An empty agents or officers file is logged in January only; the status list shows "3" for
// any file without lines.
TEST_F(FornecedoresTest, NoAgentOrOfficerIsAProblemOnlyInJanuary)
{
    db.run(QStringLiteral("DELETE FROM TCEPI_AGENTEPOLITICO WHERE CODIGO > 1;\n"
                          "UPDATE TCEPI_RESPOSANVEL SET ATIVO = 'N';"));
    const struct {
        int arquivo, mes;
        const char *status;
    } casos[] = {{36, 1, "3"}, {36, 2, "3"}, {39, 1, "3"}, {39, 2, "3"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivo * 100 + c.mes);
        const Resultado r = grava(c.arquivo, estadoDoMes(c.mes));
        EXPECT_EQ(r.status, QLatin1String(c.status));
        EXPECT_TRUE(r.conteudo.isEmpty());
    }
    comparaErros({
        {36, "AGENTE POLITICO", "NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!", "VÁZIO"},
        {39, "TÉCNICO RESPONSÁVEL", "NENHUM TÉCNICO RESPONSÁVEL CADASTRADO!", "VÁZIO"},
    });
}

// The annual files 47 and 48: always empty, status "3".
TEST_F(FornecedoresTest, TheAnnualFilesAreWrittenEmpty)
{
    const EstadoExecucao anual = estadoDoMes(13);
    for (const int n : {47, 48}) {
        SCOPED_TRACE(n);
        const Resultado r = grava(n, anual);
        EXPECT_EQ(r.status, QStringLiteral("3"));
        EXPECT_TRUE(r.conteudo.isEmpty());
        EXPECT_TRUE(QFile::exists(anual.caminhoFinal(anual.PREFIXO + layoutDoArquivo(n).fileName)));
    }
    EXPECT_EQ(log->quantidade(), 0);
}

} // namespace
