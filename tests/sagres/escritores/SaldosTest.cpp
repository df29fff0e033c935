// The balance writers (29, 30, 31, 45, 46) and the funded-debt writers (49, 50) on the hand-built
// fixture (tests/fixtures/saldos.sql names the case of each row): lines typed field by field
// from the record tables, the current-account codes of every PE kind computed by hand, what
// file 46 stores in VUZUD_SALDO_CC (all or nothing), and every problem these files log.
#include "FixtureEscritores.h"

#include "core/db/Database.h"
#include "core/db/SqlScript.h"
#include "sagres/FuncoesTCE.h"
#include "support/ExportacaoSemJanela.h"
#include "support/InstalacaoMinima.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace tcepe;
using namespace tcepe::sagres;
using tcepe::testing::comparaLinhas;
using tcepe::testing::Linha;
using tcepe::testing::Resultado;
using tcepe::testing::t;

namespace {

const QByteArray kFrame = "000000";
const QByteArray kZero16 = "0000000000000,00";

class SaldosTest : public tcepe::testing::FixtureEscritores {
protected:
    SaldosTest()
        : FixtureEscritores({QStringLiteral("planejamento.sql"), QStringLiteral("remessa.sql"), QStringLiteral("saldos.sql")})
    {
    }

    void SetUp() override
    {
        FixtureEscritores::SetUp();
        ASSERT_TRUE(referencia.isValid());
        basePCASP = referencia.filePath(QStringLiteral("TCE_PCASP.FDB"));
        db::Connection p = db::Connection::create(basePCASP);
        db::runScriptFile(p, QStringLiteral(TCEPE_DB_DIR "/pcasp/schema.sql"));
        db::runScriptFile(p, QStringLiteral(TCEPE_DB_DIR "/pcasp/data.sql"));
        p.close();
    }

    EstadoExecucao mes(int referencia_)
    {
        EstadoExecucao e = estadoDoMes(referencia_);
        e.chINICIAL = e.periodo.chINICIAL;
        return e;
    }

    // A writer run as the run runs it: the PCASP reference database known, and its own rows
    // stored in a transaction of their own. `espera` false: another transaction's lock fails at
    // once (the run waits a bounded time).
    Resultado escreveNoRun(int numero, const EstadoExecucao &e, bool espera = true, bool confirma = true)
    {
        return escreve(numero, e, {.gravaNoBanco = true, .esperaBloqueio = espera ? db::kDefaultLockTimeout : 1,
                                   .confirma = confirma});
    }

    // VUZUD_SALDO_CC of unit 1101, as "MES BALCO CONTACORRENTE SI SI_DC D C SF SF_DC".
    QStringList saldosGravados()
    {
        QStringList r;
        for (const db::Row &l : db.connection().query(
                 QStringLiteral("SELECT MES, BALCO, CONTACORRENTE, SALDO_INICIAL, SALDO_INICIAL_DC, DEBITO, CREDITO, "
                                "SALDO_FINAL, SALDO_FINAL_DC, DEBITO_ENCER, CREDITO_ENCER FROM VUZUD_SALDO_CC "
                                "WHERE EMPRESA = 1101 AND EXERCICIO = '2024' ORDER BY MES, BALCO, CONTACORRENTE")))
        {
            QStringList campos;
            for (const db::Value &v : l.values())
                campos << v.toString();
            r << campos.join(u' ');
        }
        return r;
    }

    QTemporaryDir referencia;
};

// ---- 29. ConciliacaoBancaria.txt ----------------------------------------------------------

// frame, account (12), sequence (8), kind, description (150), date, fixed zeros (11), amount,
// classification, document, frame
QByteArray conciliacao(const char *conta, const char *seq, const char *tipo, const char *descricao, const char *data,
                       const char *valor, const char *classe, const char *documento)
{
    return kFrame + conta + seq + tipo + t(descricao, 150) + data + "00000000000" + valor + classe + documento + kFrame;
}

TEST_F(SaldosTest, ReconciliationItemsOfTheMonthEachOnItsLine)
{
    const Resultado r = escreve(29, mes(1));
    EXPECT_EQ(r.status, QStringLiteral("1"));
    comparaLinhas(r,
                  {
                      // book outflow not on the statement (kind 1 → "2"), paid by cheque 000123
                      conciliacao("000000700011", "00000001", "2", "PAGAMENTO AO FORNECEDOR ACAO", "10012024",
                                  "0000000000200,00", "2", "1"),
                      // two equal bank fees of one day: two items
                      conciliacao("000000700011", "00000002", "3", "TARIFA BANCARIA", "12012024", "0000000000012,50", "2",
                                  "4"),
                      conciliacao("000000700011", "00000003", "3", "TARIFA BANCARIA", "12012024", "0000000000012,50", "2",
                                  "4"),
                      // a bank debit with a cheque number: document "1"
                      conciliacao("000000700011", "00000004", "3", "CHEQUE COMPENSADO EM DOBRO", "18012024",
                                  "0000000000005,00", "2", "1"),
                      // book inflow not on the statement (kind 2 → "5")
                      conciliacao("000000700011", "00000005", "5", "DEPOSITO NAO COMPENSADO", "20012024",
                                  "0000000000080,00", "2", "4"),
                      // bank credit not booked (kind 4 → "4"), without description
                      conciliacao("000000700011", "00000006", "4", "SEM DESCRICAO", "25012024", "0000000000033,00", "2",
                                  "4"),
                  },
                  220);

    // February: only what is dated in February; the numbering starts again.
    comparaLinhas(escreve(29, mes(2)),
                  {conciliacao("000000700011", "00000001", "2", "TRANSFERENCIA DE FEVEREIRO", "03022024",
                               "0000000000030,00", "2", "4")},
                  220);
    EXPECT_EQ(log->quantidade(), 0);
}

// ---- 30 and 31. SaldoInicial.txt, SaldoMensal.txt -----------------------------------------

QByteArray saldoConta(const char *conta, const char *valor, const char *classe)
{
    return kFrame + conta + valor + classe + kFrame;
}

TEST_F(SaldosTest, OpeningBalancesFoldTheCashAccountsPerChartAccount)
{
    const Resultado r = escreve(30, mes(1));
    EXPECT_EQ(r.status, QStringLiteral("1"));
    comparaLinhas(r,
                  {
                      saldoConta("000000700011", "0000000001000,00", "2"),
                      // no classification: "1"
                      saldoConta("000000700022", "0000000000250,50", "1"),
                      // opened in March: still an opening balance
                      saldoConta("000000700033", "0000000000000,00", "3"),
                      // CX-70 and CX-71 (311101): 100,00 + 20,25
                      saldoConta("000000000000", "0000000000120,25", "1"),
                      // CX-72 (311102)
                      saldoConta("000000000000", "0000000000005,00", "1"),
                  },
                  41);
}

// "Não Exportar Arquivos Iniciais" (on outside January): written empty, status "3".
TEST_F(SaldosTest, OpeningBalancesFollowTheInitialFilesOption)
{
    const Resultado r = escreve(30, mes(2));
    EXPECT_EQ(r.status, QStringLiteral("3"));
    EXPECT_TRUE(r.conteudo.isEmpty());
}

TEST_F(SaldosTest, MonthEndBalancesOfBankAccountsAndOneSignedCashLine)
{
    comparaLinhas(escreve(31, mes(1)),
                  {
                      // 500 + 80 - 200
                      saldoConta("000000700011", "0000000000380,00", "2"),
                      // -40: a bank account's balance is written without sign
                      saldoConta("000000700022", "0000000000040,00", "1"),
                      // (70003-3 opens in March) cash: CX-70 50, CX-71 a null sum, CX-72 -75
                      saldoConta("000000000000", "-000000000025,00", "1"),
                  },
                  41);
    comparaLinhas(escreve(31, mes(2)),
                  {
                      saldoConta("000000700011", "0000000000350,00", "2"),
                      saldoConta("000000700022", "0000000000040,00", "1"),
                      saldoConta("000000000000", "-000000000025,00", "1"),
                  },
                  41);
}

// Without a bank account there is no cash line either.
TEST_F(SaldosTest, NoBankAccountNoCashLine)
{
    db.connection().execute(QStringLiteral("DELETE FROM DESCON WHERE BALCO NOT LIKE '3111%'"));
    const Resultado r = escreve(31, mes(1));
    EXPECT_EQ(r.status, QStringLiteral("3"));
    EXPECT_TRUE(r.conteudo.isEmpty());
}

// ---- 45. SaldosContasContabeis.txt --------------------------------------------------------

// frame, account (20), opening, nature, debits, credits, final, nature, closing debits and
// credits, frame
QByteArray contabil(const char *conta20, const char *inicial, const char *ni, const char *debitos, const char *creditos,
                    const char *final_, const char *nf)
{
    return kFrame + conta20 + inicial + ni + debitos + creditos + final_ + nf + kZero16 + kZero16 + kFrame;
}

TEST_F(SaldosTest, AccountBalancesOfTheMonthAndTheRowOffByACent)
{
    const Resultado r = escreve(45, mes(1));
    comparaLinhas(r,
                  {
                      contabil("12100000100000000000", "0000000001000,00", "0", "0000000000210,00", kZero16,
                               "0000000001210,00", "0"),
                      // negative balances of a credit account: no sign, nature "1"
                      contabil("62100000300000000000", "0000000005000,00", "1", kZero16, "0000000000401,00",
                               "0000000005401,00", "1"),
                      // 0 - 0 + 11,00 is not 11,01: logged, still written
                      contabil("71100000800000000000", kZero16, "0", "0000000000011,00", kZero16, "0000000000011,01", "0"),
                  },
                  130);
    EXPECT_EQ(r.status, QStringLiteral("0"));
    comparaErros({{45, "SALDOS DAS CONTAS CONTÁBEIS", "SALDO FINAL NÃO CONFERE COM O SALDO INICIAL - CRED + DEBIT",
                   "CONTA: 711000008"}});
    EXPECT_EQ(log->erro(0).solucao, QStringLiteral("VERIFIQUE OS SALDOS DESSA CONTA PARA AS ENTIDADES ( 1 )"));
}

// The year end reads period 14, and period 13 where an account and court unit has no 14.
TEST_F(SaldosTest, YearEndAccountBalancesFallBackFromPeriod14To13)
{
    const Resultado r = escreve(45, mes(13));
    EXPECT_EQ(r.status, QStringLiteral("1"));
    comparaLinhas(r,
                  {
                      contabil("12100000100000000000", "0000000001000,00", "0", "0000000000210,00", "0000000000055,00",
                               "0000000001155,00", "0"),
                      contabil("62100000300000000000", "0000000005000,00", "1", kZero16, "0000000000411,00",
                               "0000000005411,00", "1"),
                  },
                  130);
}

// ---- 46. SaldosContasCorrentes.txt --------------------------------------------------------

// frame, account (20), current account (30), opening, nature, debits, credits, final, nature,
// closing debits and credits, frame
QByteArray corrente(const char *conta20, const char *cc, const char *inicial, const char *ni, const char *debitos,
                    const char *creditos, const char *final_, const char *nf)
{
    return kFrame + conta20 + t(cc, 30) + inicial + ni + debitos + creditos + final_ + nf + kZero16 + kZero16 + kFrame;
}

// January's codes of every PE kind (exercise 2024: the source is VINGRUPO || VINCODIGO).
TEST_F(SaldosTest, CurrentAccountsOfJanuaryWithTheCodesOfEveryKind)
{
    const Resultado r = escreveNoRun(46, mes(1));
    EXPECT_EQ(r.status, QStringLiteral("1"));
    comparaLinhas(
        r,
        {
            // kind 6: bank 001, agency 01234, digit 5, account 00000012345, digit X, indicator 1
            // (the account's F); opening 5000 on the 1st
            corrente("11100000600000000000", "00101234500000012345X1", "0000000005000,00", "0", "0000000000900,00",
                     kZero16, "0000000005900,00", "0"),
            // kind 1: the account's F is "1"; the 1st's entries (kinds 1 and 2) are the opening
            corrente("12100000100000000000", "1", "0000000001010,00", "0", "0000000000200,00", kZero16,
                     "0000000001210,00", "0"),
            // kind 1: the entry's P is "2"; no opening
            corrente("12100000100000000000", "2", kZero16, "0", kZero16, "0000000000050,00", "0000000000050,00", "1"),
            // kind 2: 04 122 3.3.90.30 001100, dots removed
            corrente("52200000200000000000", "04122339030001100", kZero16, "0", "0000000000300,00", kZero16,
                     "0000000000300,00", "0"),
            // kind 2 without function: "99"
            corrente("52200000200000000000", "99", kZero16, "0", "0000000000007,00", kZero16, "0000000000007,00", "0"),
            // kind 3: 11120410 + 000, 11 rightmost, then 001100; opening -5000
            corrente("62100000300000000000", "11120410000001100", "0000000005000,00", "1", kZero16, "0000000000400,00",
                     "0000000005400,00", "1"),
            // kind 3, dotted nature: the 11 rightmost of 1.1.1.2.04.10000 are .2.04.10000
            corrente("62100000300000000000", "20410000001100", kZero16, "1", kZero16, "0000000000001,00",
                     "0000000000001,00", "1"),
            // (621000013 has an opening balance and no movement: no record)
            // kind 4: year 2023 first
            corrente("63100000400000000000", "202310301319011001100", kZero16, "1", kZero16, "0000000000120,00",
                     "0000000000120,00", "1"),
            // kind 5: year 2023 last
            corrente("63200000500000000000", "103013190110011002023", kZero16, "1", "0000000000060,00", kZero16,
                     "0000000000060,00", "0"),
            // without current account: empty and null ESPECIFIC; the entry of kind 1 on the 15th
            // is in neither query
            corrente("71100000800000000000", "99", kZero16, "0", "0000000000011,00", kZero16, "0000000000011,00", "0"),
            corrente("71200000900000000000", "99", kZero16, "0", "0000000000012,00", kZero16, "0000000000012,00", "0"),
            // kind 7: the source
            corrente("82100000700000000000", "002200", kZero16, "1", kZero16, "0000000000045,00", "0000000000045,00",
                     "1"),
        },
        160);
    EXPECT_EQ(log->quantidade(), 0);

    // What was written is what is stored: January's earlier rows replaced, February's kept.
    EXPECT_EQ(saldosGravados(),
              (QStringList{
                  QStringLiteral("01 111000006 00101234500000012345X1 5000.00 0 900.00 0.00 5900.00 0 0.00 0.00"),
                  QStringLiteral("01 121000001 1 1010.00 0 200.00 0.00 1210.00 0 0.00 0.00"),
                  QStringLiteral("01 121000001 2 0.00 0 0.00 50.00 -50.00 1 0.00 0.00"),
                  QStringLiteral("01 522000002 04122339030001100 0.00 0 300.00 0.00 300.00 0 0.00 0.00"),
                  QStringLiteral("01 522000002 99 0.00 0 7.00 0.00 7.00 0 0.00 0.00"),
                  QStringLiteral("01 621000003 11120410000001100 -5000.00 1 0.00 400.00 -5400.00 1 0.00 0.00"),
                  QStringLiteral("01 621000003 20410000001100 0.00 1 0.00 1.00 -1.00 1 0.00 0.00"),
                  QStringLiteral("01 631000004 202310301319011001100 0.00 1 0.00 120.00 -120.00 1 0.00 0.00"),
                  QStringLiteral("01 632000005 103013190110011002023 0.00 1 60.00 0.00 60.00 0 0.00 0.00"),
                  QStringLiteral("01 711000008 99 0.00 0 11.00 0.00 11.00 0 0.00 0.00"),
                  QStringLiteral("01 712000009 99 0.00 0 12.00 0.00 12.00 0 0.00 0.00"),
                  QStringLiteral("01 821000007 002200 0.00 1 0.00 45.00 -45.00 1 0.00 0.00"),
                  QStringLiteral("02 999999999 FEVEREIRO 2.00 0 0.00 0.00 2.00 0 0.00 0.00"),
              }));
}

// February opens with everything before the 1st; only accounts with movement are written.
TEST_F(SaldosTest, CurrentAccountsOfFebruaryOpenWithJanuary)
{
    comparaLinhas(escreveNoRun(46, mes(2)),
                  {
                      corrente("12100000100000000000", "1", "0000000001210,00", "0", kZero16, "0000000000030,00",
                               "0000000001180,00", "0"),
                      corrente("62100000300000000000", "11120410000001100", "0000000005400,00", "1", kZero16,
                               "0000000000010,00", "0000000005410,00", "1"),
                  },
                  160);
    const QStringList gravados = saldosGravados();
    EXPECT_EQ(gravados.filter(QRegularExpression(QStringLiteral("^02 "))).size(), 2) << gravados.join(u'\n').toStdString();
    EXPECT_EQ(gravados.filter(QStringLiteral("ANTIGO")).size(), 1) << "January's rows stay";
}

// The year end goes by entry kind: below 32 opening; 32 and up the movement of a current
// account, 32 to 34 of an account without one; stored as period "14".
TEST_F(SaldosTest, YearEndCurrentAccountsGoByEntryKind)
{
    comparaLinhas(escreveNoRun(46, mes(13)),
                  {
                      // kind 35 counts for a current account
                      corrente("12100000100000000000", "1", "0000000001180,00", "0", kZero16, "0000000000025,00",
                               "0000000001155,00", "0"),
                      // opening 11 + 17; kind 33 counts, kind 35 not
                      corrente("71100000800000000000", "99", "0000000000028,00", "0", "0000000000070,00", kZero16,
                               "0000000000098,00", "0"),
                  },
                  160);
    const QStringList gravados = saldosGravados().filter(QRegularExpression(QStringLiteral("^14 ")));
    EXPECT_EQ(gravados, (QStringList{QStringLiteral("14 121000001 1 1180.00 0 0.00 25.00 1155.00 0 0.00 0.00"),
                                     QStringLiteral("14 711000008 99 28.00 0 70.00 0.00 98.00 0 0.00 0.00")}));
}

// A chart without current-account layouts for the client's state (SP has no "G" texts): each
// kind is logged, no SQL is sent and nothing stored; the file is empty.
TEST_F(SaldosTest, AKindWithoutLayoutIsLoggedAndTheFileSkipped)
{
    db.connection().execute(QStringLiteral("UPDATE CADCLI SET EST = 'SP'"));
    const QStringList antes = saldosGravados();
    const Resultado r = escreveNoRun(46, mes(1));
    EXPECT_EQ(r.status, QStringLiteral("3"));
    EXPECT_TRUE(r.conteudo.isEmpty());
    std::vector<tcepe::testing::ErroEsperado> esperados;
    for (int k = 1; k <= 7; ++k)
        esperados.push_back({46, QStringLiteral("SALDOS DAS CONTAS CORRENTES"),
                             QStringLiteral("CONTA CORRENTE SEM LEIAUTE NO PLANO DO ESTADO SP"),
                             QStringLiteral("TIPO: (%1)").arg(k)});
    comparaErros(esperados);
    EXPECT_EQ(saldosGravados(), antes);
}

// A run that stops after file 46 (a later file fails, or Cancelar) stores nothing: the balances
// wait for the whole remittance.
TEST_F(SaldosTest, ARunStoppedAfterTheFileStoresNothing)
{
    const QStringList antes = saldosGravados();
    const Resultado r = escreveNoRun(46, mes(1), true, false);
    EXPECT_EQ(r.status, QStringLiteral("1"));
    EXPECT_FALSE(r.linhas().isEmpty());
    EXPECT_EQ(saldosGravados(), antes);
}

// Another transaction holds January's stored rows: nothing is stored (the delete and the
// inserts are one transaction), the problem is logged, the file is still whole and "0".
TEST_F(SaldosTest, AStoreThatFailsChangesNothingAndIsLogged)
{
    const QStringList antes = saldosGravados();
    db::Transaction outro(db.connection());
    outro.execute(QStringLiteral("UPDATE VUZUD_SALDO_CC SET SALDO_FINAL = 3 WHERE MES = '01'"));

    const Resultado r = escreveNoRun(46, mes(1), false);
    EXPECT_EQ(r.status, QStringLiteral("0"));
    EXPECT_EQ(r.linhas().size(), 12);
    comparaErros({{46, "SALDOS DAS CONTAS CORRENTES",
                   "SALDOS DAS CONTAS CORRENTES NÃO GRAVADOS NO BANCO DE DADOS (VUZUD_SALDO_CC)", "UNIDADE: 1101 MES: 01"}});
    EXPECT_TRUE(log->erro(0).solucao.startsWith(QStringLiteral("GERE OS ARQUIVOS NOVAMENTE; NENHUM SALDO FOI ALTERADO.")))
        << log->erro(0).solucao.toStdString();
    outro.rollback();
    EXPECT_EQ(saldosGravados(), antes);
}

// A month without movement writes nothing and still replaces the month's earlier balances
// (with none); when that fails the problem is logged and the file stays empty ("3").
TEST_F(SaldosTest, AMonthWithoutMovementClearsItsStoredBalances)
{
    const QString antigo = QStringLiteral(
        "INSERT INTO VUZUD_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE) VALUES (1101, '2024', '03', '1', 'MARCO')");
    db.connection().execute(antigo);
    {
        db::Transaction outro(db.connection());
        outro.execute(QStringLiteral("UPDATE VUZUD_SALDO_CC SET SALDO_FINAL = 3 WHERE MES = '03'"));
        const Resultado r = escreveNoRun(46, mes(3), false);
        EXPECT_EQ(r.status, QStringLiteral("3"));
        EXPECT_TRUE(r.conteudo.isEmpty());
        comparaErros({{46, "SALDOS DAS CONTAS CORRENTES",
                       "SALDOS DAS CONTAS CORRENTES NÃO GRAVADOS NO BANCO DE DADOS (VUZUD_SALDO_CC)",
                       "UNIDADE: 1101 MES: 03"}});
        outro.rollback();
    }
    EXPECT_EQ(saldosGravados().filter(QStringLiteral("MARCO")).size(), 1) << "nothing changed";

    const Resultado r = escreveNoRun(46, mes(3));
    EXPECT_EQ(r.status, QStringLiteral("3"));
    EXPECT_TRUE(r.conteudo.isEmpty());
    EXPECT_TRUE(saldosGravados().filter(QStringLiteral("MARCO")).isEmpty());
    EXPECT_EQ(saldosGravados().size(), 2) << "the other months stay";
}

// A whole run stores file 46's balances through its own write transaction while its snapshot
// stays open, with the installation's PCASP reference database: February's rows replace
// February's, January's stay.
TEST(SaldosNaExportacao, TheRunStoresTheCurrentAccountBalancesOfItsMonth)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString home = pasta.filePath(QStringLiteral("orva"));
    ASSERT_TRUE(QDir().mkpath(home));
    tcepe::testing::criaInstalacaoMinima(home);
    const QString base = home + QStringLiteral("/ARQ2024/ORVA2024.FDB");
    ASSERT_TRUE(QFile::remove(base));
    {
        db::Connection c = db::Connection::create(base);
        db::runScriptFile(c, QStringLiteral(TCEPE_DB_DIR "/host/schema.sql"));
        for (const char *script : {"planejamento.sql", "despesa.sql", "remessa.sql", "contas.sql", "saldos.sql"})
            db::runScript(c, tcepe::testing::textoDaFixture(QLatin1String(script)), QLatin1String(script));
        c.close();
    }
    tcepe::testing::gravaListasDaFixture(home);

    // The fixture's carried-over commitments name units that don't exist: the run asks whether
    // to stop (step 11) and goes on, as `--answer 11=no`.
    struct NaoInterrompe : tcepe::testing::PrompterSim {
        bool question(const QString &, const QString &texto) override
        {
            return !texto.contains(QStringLiteral("Deseja Interromper"));
        }
    } prompter;
    const config::Configuracao configuracao(home, QProcessEnvironment());
    db::Connection conexao = db::Connection::open(base);
    SemProgresso progresso;
    ListaStatus status;
    LogErros log(pasta.filePath(QStringLiteral("LOG_ERROS.XML")));
    tcepe::testing::ImpressoraMuda impressora;
    ObservadorExportacao observador;
    Exportacao exportacao({conexao, configuracao, prompter, progresso, log, status, impressora, observador});
    EscolhasExportacao e;
    e.referencia = 2;
    e.empresa = QStringLiteral("1");
    e.unidade = QStringLiteral("1101");
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(saida));
    e.pasta = saida + QLatin1Char('/');
    const ResultadoExportacao r = exportacao.executa(e);
    // Other files of this fixture log data errors in February: the files are written all the same.
    ASSERT_TRUE(r.fim == FimExportacao::Sucesso || r.fim == FimExportacao::ComErros) << "stopped at step " << r.etapa;

    QStringList gravados;
    for (const db::Row &l : conexao.query(QStringLiteral(
             "SELECT MES, BALCO, CONTACORRENTE, SALDO_FINAL FROM VUZUD_SALDO_CC WHERE EMPRESA = 1101 AND EXERCICIO = '2024' "
             "ORDER BY MES, BALCO, CONTACORRENTE")))
        gravados << l[0].toString() + u' ' + l[1].toString() + u' ' + l[2].toString() + u' ' + l[3].toString();
    EXPECT_EQ(gravados, (QStringList{QStringLiteral("01 999999999 ANTIGO 1.00"),
                                     QStringLiteral("02 121000001 1 1180.00"),
                                     QStringLiteral("02 621000003 11120410000001100 -5410.00")}));
}

// ---- 49 and 50. Funded debt ---------------------------------------------------------------

TEST_F(SaldosTest, FundedDebtOfTheYearInKeyOrder)
{
    const Resultado r = escreve(49, mes(13));
    EXPECT_EQ(r.status, QStringLiteral("1"));
    comparaLinhas(r,
                  {
                      // type 1: law 1.234/2019 → 12342019, contract 00422020, amounts at 38-85
                      kFrame + "2024" + "1" + t("12342019", 9) + "10052019" + t("00422020", 9) + "0000000150000,00" +
                          kZero16 + "0000000025000,50" + kZero16 + kZero16 + kZero16 + kFrame,
                      // type 2: ten digits cut to 9, no contract, null amounts as zero, amounts at 86-133
                      kFrame + "2024" + "2" + "123456789" + "02012020" + t("", 9) + kZero16 + kZero16 + kZero16 +
                          kZero16 + "0000000003000,00" + kZero16 + kFrame,
                  },
                  139);

    // The creditor as stored (accents, the quote), cut to 80; its line break is two blanks.
    const QByteArray credor = CodificaWindows1252(
        QStringLiteral("INSTITUTO DE PREVIDÊNCIA D'ÁGUA  DOS SERVIDORES MUNICIPAIS DE SÃO BENTO DO ARARI"));
    ASSERT_EQ(credor.size(), 80);
    comparaLinhas(escreve(50, mes(13)),
                  {kFrame + "2024" + "3" + t("77", 9) + "04032021" + t("9", 9) + credor + "0000000000010,00" +
                   "0000000000001,00" + "0000000000002,00" + kFrame},
                  171);
    EXPECT_EQ(log->quantidade(), 0);
}

} // namespace
