// `TrataErroBanco` on the host's messages (every matching rule shows its own box, the separate
// connection reads the real database), and the application-wide handler: the box, the quiet
// cancellation, the reconnection of the session and the end of the program.
#include "core/Session.h"
#include "core/TratadorErros.h"
#include "support/RecordingPrompter.h"
#include "support/TravasFirebird.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Readable QStrings in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe;
using tcepe::testing::Mensagem;
using tcepe::testing::RecordingPrompter;

namespace {

// Box titles are compared verbatim: error boxes use "Erro", the discount and shutdown boxes use
// "Atenção".
const QString erro = QStringLiteral("Erro");
const QString atencao = QStringLiteral("Atenção");

// A duplicate in the discount-detail unique index. Rule A appends it unchanged; the key rule
// appends it upper-cased.
const QString detalheDesconto = QStringLiteral(
    "attempt to store duplicate value (visible to active transactions) in unique index \"UNQ1_DESCON_DETALHE\"\n"
    "Problematic key value is (\"TRG_RECEIT_DESCON_DETALHE_DESCSUB_SUBORD\" = 3)");
const QString textoDesconto = QStringLiteral(
    "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\rConforme parametrizado, o sistema está "
    "controlando o saldo financeiro do desconto pelo Detalhamento da Ficha de Receita. \r\rVerifique se existe Detalhamento "
    "da Conta Corrente igual o Detalhamento da Ficha de Receita. \r\rOBS: Esta verificação ocorre independente do "
    "Detalhamento da Conta Corrente possuir data de encerramento. \r\rDescrição do problema: \r");
// Opening of the key-violation box; the upper-cased database message follows it.
const QString textoChave =
    QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r");
// Opening of the foreign-key box; "\n" and the constraint name follow it.
const QString textoDependentes = QStringLiteral(
    "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou excluir...\rA Operação "
    "será cancelada.\r\r Erro de chave estrangeira:");
// A database exception carrying E_BLOQUEIO, the maintenance-lock case of rule H.
const QString bloqueio = QStringLiteral("exception 1\nE_BLOQUEIO\nOperação não permitida, banco de dados bloqueado!");

// The year's database as the separate connection sees it: CONFIG_ORVA and the lock columns.
class TrataErroBancoTest : public ::testing::Test {
protected:
    // One database for the whole suite, named like a year's file. It holds the host schema, a
    // CADCLI row and both configuration parameters at 'S'. Each case overwrites RECEITA_DETALHE
    // and the CADCLI lock columns, so no case depends on the ones before it.
    static void SetUpTestSuite()
    {
        base = new tcepe::testing::TempDatabase(QStringLiteral("ORVA2024.FDB"));
        base->runFile(QStringLiteral("host/schema.sql"));
        base->connection().execute(QStringLiteral("INSERT INTO CADCLI (MEXER) VALUES ('2024')"));
        base->connection().execute(QStringLiteral("INSERT INTO CONFIG_ORVA (MODULO, PARAMETRO, VALOR) VALUES "
                                                  "('CONTAS', 'RECEITA_DETALHE', 'S')"));
        base->connection().execute(QStringLiteral("INSERT INTO CONFIG_ORVA (MODULO, PARAMETRO, VALOR) VALUES "
                                                  "('CONTAS', 'CTA_PAG_DESCO', 'S')"));
    }
    static void TearDownTestSuite()
    {
        delete base;
        base = nullptr;
    }
    // Builds what TrataErroBanco needs: the recording prompter, a factory for the separate
    // connection, and a shutdown callback that only counts. With conexaoFalha the factory opens
    // the path with ".sumiu" appended, which does not exist, so the open throws. The shutdown
    // lambda captures this, so the result must not outlive the fixture.
    AmbienteErroBanco ambiente(bool conexaoFalha = false)
    {
        AmbienteErroBanco a;
        a.prompter = &prompter;
        const QString caminho = base->path();
        a.conexaoSeparada = [caminho, conexaoFalha] {
            return db::Connection::open(conexaoFalha ? caminho + QStringLiteral(".sumiu") : caminho);
        };
        a.encerrar = [this] { ++encerramentos; };
        return a;
    }
    static tcepe::testing::TempDatabase *base;
    RecordingPrompter prompter;
    int encerramentos = 0;
};

tcepe::testing::TempDatabase *TrataErroBancoTest::base = nullptr;

struct Caixa {
    QString titulo;
    QString texto;
    Icon icone;
};

// One row of the table below. The letter in nome is the rule under test, caixas lists the expected
// boxes in order, and encerramentos is the number of shutdown requests.
struct Caso {
    const char *nome;
    QString mensagem;
    QString receitaDetalhe; // CONFIG_ORVA values read by A
    QString bloqbanco;      // CADCLI.BLOQBANCO read by H
    bool conexaoFalha;
    std::vector<Caixa> caixas;
    int encerramentos;
};

// Every matching rule runs and shows its own box, in a fixed order. The discount duplicate with
// RECEITA_DETALHE 'N' gives rule A's Warning box, then the key box. With 'S' only the key box
// appears. With a failing separate connection, A is skipped silently. A foreign-key message that
// also has a "Problematic key value" line gives the D box, then the key box.
TEST_F(TrataErroBancoTest, EveryMatchShowsItsOwnBox)
{
    const QString fk = QStringLiteral("violation of FOREIGN KEY constraint \"FK_GESTOR_AGENTE\" on table \"TCEPI_GESTOR\"\n"
                                      "Foreign key references are present for the record");
    const QString fkPk = QStringLiteral("violation of FOREIGN KEY constraint \"FK_DESSUB\" on table \"DESSUB\"\n"
                                        "Problematic key value is (\"PK_DESPES\" = 7)");
    const QString pk = QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_TCEPI_AGENTEPOLITICO\" on table "
                                      "\"TCEPI_AGENTEPOLITICO\"\nProblematic key value is (\"CODIGO\" = 1)");
    const QString deadlock = QStringLiteral("deadlock\nupdate conflicts with concurrent update\nconcurrent transaction "
                                            "number is 88");
    const QString anulado = QStringLiteral("Operation violates CHECK constraint VALOR_MENOR_ANULADO on view or table DESPES");
    const QString nulo = QStringLiteral("validation error for column \"TCEPI_AGENTEPOLITICO\".\"NOME\", value \"*** null ***\"");
    const QString coluna = QStringLiteral("Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nNAOEXISTE");
    const QString catastrofe = QStringLiteral("exception 2\nE_FALHA\nFalha catastrófica");
    const QString camposObrigatorio =
        QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor");

    // A deadlock gives a Warning box and one shutdown request. The CHECK name runs from after
    // "constraint " to the end, because the message has no quotes. The foreign-key name runs from
    // after the first quote up to and including the next one. Both required-field messages give
    // the same box. An unknown column appends the upper-cased message. With BLOQBANCO 'S' the lock
    // user and message come from CADCLI; with 'N' only the database text is shown. Unrecognised
    // text, or an exception when the separate connection fails, gives "Ocorreram Problemas...\r"
    // plus the message.
    const Caso casos[] = {
        {"A: detalhe do desconto com o parametro N", detalheDesconto, QStringLiteral("N"), QStringLiteral("N"), false,
         {{atencao, textoDesconto + detalheDesconto, Icon::Warning},
          {erro, textoChave + detalheDesconto.toUpper(), Icon::Error}},
         0},
        {"A: parametros S nao mostram a caixa do detalhe", detalheDesconto, QStringLiteral("S"), QStringLiteral("N"), false,
         {{erro, textoChave + detalheDesconto.toUpper(), Icon::Error}},
         0},
        {"A: conexao separada falha em silencio", detalheDesconto, QStringLiteral("N"), QStringLiteral("N"), true,
         {{erro, textoChave + detalheDesconto.toUpper(), Icon::Error}},
         0},
        {"B: deadlock encerra o programa", deadlock, QStringLiteral("S"), QStringLiteral("N"), false,
         {{atencao,
           QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema entre "
                          "em contato com seu representante ou suporte técnico, informando o problema abaixo.\r\rDescrição "
                          "do problema: \r")
               + deadlock,
           Icon::Warning}},
         1},
        {"C: valor menor que o anulado, sem aspas ate o fim", anulado, QStringLiteral("S"), QStringLiteral("N"), false,
         {{erro,
           QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
                          "existir uma anulação! \rA Operação será cancelada.\r\r Checagem:\nVALOR_MENOR_ANULADO on view or "
                          "table DESPES"),
           Icon::Error}},
         0},
        {"D: chave estrangeira ate a aspa", fk, QStringLiteral("S"), QStringLiteral("N"), false,
         {{erro, textoDependentes + QStringLiteral("\nFK_GESTOR_AGENTE\""), Icon::Error}},
         0},
        {"D e E: duas caixas", fkPk, QStringLiteral("S"), QStringLiteral("N"), false,
         {{erro, textoDependentes + QStringLiteral("\nFK_DESSUB\""), Icon::Error},
          {erro,
           textoChave
               + QStringLiteral("VIOLATION OF FOREIGN KEY CONSTRAINT \"FK_DESSUB\" ON TABLE \"DESSUB\"\nPROBLEMATIC KEY "
                                "VALUE IS (\"PK_DESPES\" = 7)"),
           Icon::Error}},
         0},
        {"E: chave primaria em maiusculas", pk, QStringLiteral("S"), QStringLiteral("N"), false,
         {{erro, textoChave + pk.toUpper(), Icon::Error}},
         0},
        {"F: obrigatorio do dataset", QStringLiteral("Field 'NOME' must have a value"), QStringLiteral("S"),
         QStringLiteral("N"), false, {{erro, camposObrigatorio, Icon::Error}}, 0},
        {"F: obrigatorio do banco", nulo, QStringLiteral("S"), QStringLiteral("N"), false,
         {{erro, camposObrigatorio, Icon::Error}}, 0},
        {"G: coluna desconhecida", coluna, QStringLiteral("S"), QStringLiteral("N"), false,
         {{erro,
           QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
                          "TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
                          "Encontrado:DYNAMIC SQL ERROR\nSQL ERROR CODE = -206\nCOLUMN UNKNOWN\nNAOEXISTE"),
           Icon::Error}},
         0},
        {"H: banco bloqueado para manutencao", bloqueio, QStringLiteral("S"), QStringLiteral("S"), false,
         {{erro,
           QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação "
                          "será cancelada.\r\rUsuário responsável pelo bloqueio: JOSÉ\rMensagem do usuário: Fechamento do "
                          "mês\r\rErro:")
               + bloqueio,
           Icon::Error}},
         0},
        {"H: BLOQBANCO diferente de S mostra a mensagem do banco", bloqueio, QStringLiteral("S"), QStringLiteral("N"), false,
         {{erro, bloqueio, Icon::Error}}, 0},
        {"H: conexao falha e vem a mensagem geral", catastrofe, QStringLiteral("S"), QStringLiteral("S"), true,
         {{erro, QStringLiteral("Ocorreram Problemas...\r") + catastrofe, Icon::Error}}, 0},
        {"I: nada reconhecido", QStringLiteral("arithmetic exception"), QStringLiteral("S"), QStringLiteral("N"), false,
         {{erro, QStringLiteral("Ocorreram Problemas...\rarithmetic exception"), Icon::Error}}, 0},
    };
    for (const Caso &c : casos) {
        // Per-case database state: the rule A parameter, then BLOQBANCO together with the lock
        // user and message that rule H puts in its box.
        base->connection().execute(QStringLiteral("UPDATE CONFIG_ORVA SET VALOR = ? WHERE PARAMETRO = 'RECEITA_DETALHE'"),
                                   {c.receitaDetalhe});
        base->connection().execute(QStringLiteral("UPDATE CADCLI SET BLOQBANCO = ?, BLOQNOME = ?, BLOQMSG = ?"),
                                   {c.bloqbanco, QStringLiteral("JOSÉ"), QStringLiteral("Fechamento do mês")});
        prompter.mensagens.clear();
        encerramentos = 0;
        // TrataErroBanco returns true in every case here. The boxes are then matched one by one on
        // title, text and icon.
        EXPECT_TRUE(TrataErroBanco(c.mensagem, ambiente(c.conexaoFalha))) << c.nome;
        ASSERT_EQ(prompter.mensagens.size(), c.caixas.size()) << c.nome;
        for (size_t i = 0; i < c.caixas.size(); ++i) {
            EXPECT_EQ(prompter.mensagens[i].titulo, c.caixas[i].titulo) << c.nome << " #" << i;
            EXPECT_EQ(prompter.mensagens[i].texto, c.caixas[i].texto) << c.nome << " #" << i;
            EXPECT_EQ(prompter.mensagens[i].icone, c.caixas[i].icone) << c.nome << " #" << i;
        }
        // Only the deadlock case requests a shutdown.
        EXPECT_EQ(encerramentos, c.encerramentos) << c.nome;
    }
}

// A session on its own installation: ORVA.INI and ARQ2024/ORVA2024.FDB, whose CADCLI tells who
// is connected as the user responsible for the maintenance lock.
class SessaoTratadorTest : public ::testing::Test {
protected:
    // The creating connection closes at the end of its block, before the session opens the file.
    // BLOQNOME is computed from CURRENT_USER, so the lock user in rule H's box shows which user
    // the separate connection logged in as. The GRANT lets any user read CADCLI.
    void SetUp() override
    {
        pasta = dir.path() + QStringLiteral("/");
        QDir().mkpath(pasta + QStringLiteral("ARQ2024"));
        {
            db::Connection c = db::Connection::create(pasta + QStringLiteral("ARQ2024/ORVA2024.FDB"));
            c.execute(QStringLiteral("CREATE TABLE CADCLI (MEXER CHAR(4), BLOQBANCO CHAR(1), BLOQMSG VARCHAR(60), "
                                     "BLOQNOME COMPUTED BY (CAST(CURRENT_USER AS VARCHAR(63))))"));
            c.execute(QStringLiteral("INSERT INTO CADCLI (MEXER, BLOQBANCO, BLOQMSG) VALUES ('2024', 'S', 'Backup')"));
            c.execute(QStringLiteral("GRANT SELECT ON CADCLI TO PUBLIC"));
        }
        QFile ini(pasta + QStringLiteral("ORVA.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[ORVA]\r\nano=2024\r\nCaminho_Base_Dados=%1\r\n").arg(pasta).toUtf8());
    }
    QTemporaryDir dir;
    QString pasta;
    RecordingPrompter prompter;
};

TEST_F(SessaoTratadorTest, SeparateConnectionUsesTheSessionsDatabaseAndSettings)
{
    // The session is given the user OPERADOR. A box naming OPERADOR shows the separate connection
    // reused the session's database and settings.
    db::ConnectionSettings operador;
    operador.user = QStringLiteral("OPERADOR");
    Tdm dm(config::Configuracao(pasta, QProcessEnvironment()), prompter, operador);
    dm.abrir();
    TratadorErros tratador(prompter);
    tratador.setSessao(&dm);
    tratador.trataErroBanco(bloqueio);
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_TRUE(prompter.mensagens[0].texto.contains(
        QStringLiteral("Usuário responsável pelo bloqueio: OPERADOR\rMensagem do usuário: Backup")))
        << prompter.mensagens[0].texto.toStdString();
}

TEST_F(SessaoTratadorTest, LostConnectionReopensConexaoOnce)
{
    Tdm dm(config::Configuracao(pasta, QProcessEnvironment()), prompter);
    dm.abrir();
    // Comparing CURRENT_CONNECTION before and after shows whether a new attachment was made.
    const auto antes = dm.Conexao().scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).intOr();
    TratadorErros tratador(prompter);
    tratador.setSessao(&dm);
    // The error carries a message, two codes and two status lines. The box text is the fixed
    // prefix followed by the status lines joined with "\n". Afterwards Conexao must be open on a
    // new attachment.
    tratador.tratar(std::make_exception_ptr(
        db::DatabaseError(QStringLiteral("x"), 335544856, -902, {QStringLiteral("connection shutdown"), QStringLiteral("Unable to complete network request")})));
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].texto,
              QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!connection shutdown\nUnable to complete network request"));
    ASSERT_TRUE(dm.Conexao().isOpen());
    EXPECT_NE(dm.Conexao().scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).intOr(), antes)
        << "a new attachment";
}

TEST(TratadorErros, ReconnectionThatFailsIsShownOnceWithoutLooping)
{
    RecordingPrompter prompter;
    TratadorErros tratador(prompter);
    int tentativas = 0;
    // The reconnection always throws. The handler must try it once, show two boxes and return,
    // without reconnecting again because of that failure. Here a runtime_error containing the
    // network phrase is enough to start a reconnection. The second box reports the reconnection's
    // own failure after the prefix.
    tratador.setReconexao([&] {
        ++tentativas;
        throw db::DatabaseError(QStringLiteral("conectar"), 335544856, -902, {QStringLiteral("Unable to complete network request")});
    });
    tratador.tratar(std::make_exception_ptr(std::runtime_error("Unable to complete network request")));
    EXPECT_EQ(tentativas, 1);
    ASSERT_EQ(prompter.mensagens.size(), 2u);
    EXPECT_EQ(prompter.mensagens[1].texto,
              QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request"));
}

TEST(TratadorErros, QuietCancellationAndTheEndOfTheSession)
{
    RecordingPrompter prompter;
    TratadorErros tratador(prompter);
    int encerrou = 0;
    tratador.setEncerramento([&] { ++encerrou; });
    // Cancelled is swallowed with no box and no shutdown. SessionEnded adds no box, since its box
    // came before the throw. It calls the shutdown callback once and sets encerramentoPedido.
    tratador.tratar(std::make_exception_ptr(Cancelled{}));
    EXPECT_TRUE(prompter.mensagens.empty());
    EXPECT_EQ(encerrou, 0);
    tratador.tratar(std::make_exception_ptr(SessionEnded(QStringLiteral("PCASP"))));
    EXPECT_TRUE(prompter.mensagens.empty()) << "its message was shown before";
    EXPECT_EQ(encerrou, 1);
    EXPECT_TRUE(tratador.encerramentoPedido());
}

TEST(TratadorErros, InstalledHandlerServesTrataErroBancoUntilDestroyed)
{
    RecordingPrompter prompter;
    {
        TratadorErros tratador(prompter);
        // While installed, the handler is what atual() returns. It receives TrataErroBanco calls
        // made with only a message, which give the general box.
        tratador.instalar();
        EXPECT_EQ(&TratadorErros::atual(), &tratador);
        TrataErroBanco(QStringLiteral("qualquer"));
        ASSERT_EQ(prompter.mensagens.size(), 1u);
        EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Ocorreram Problemas...\rqualquer"));
    }
    // Destroying the handler uninstalls it. TrataErroBanco then uses its fallback, still returns
    // true, and sends nothing to this prompter.
    EXPECT_EQ(TratadorErros::instalado(), nullptr);
    EXPECT_TRUE(TrataErroBanco(QStringLiteral("sem tratador"))) << "the fallback prints; never silent";
    EXPECT_EQ(prompter.mensagens.size(), 1u);
}

} // namespace
