// The PE current-account codes ("G") evaluated by Firebird on hand-made journal entries, against
// codes typed by hand; and the engine on the session's real databases.
#include "core/Session.h"
#include "pcasp/LayoutsContaCorrente.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataORVA.h"
#include "support/InstalacaoMinima.h"
#include "support/RecordingPrompter.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace tcepe;
using namespace tcepe::pcasp;

namespace {

class ExpressoesPE : public ::testing::Test {
protected:
    void SetUp() override
    {
        base.runFile(QStringLiteral("host/schema.sql"));
        db::Connection &c = base.connection();
        // The account's default indicator is financial; 999999999 is not in the chart.
        c.execute(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, IDENTIFICADOR_SUP_FINAN) VALUES ('821110100', 'F')"));
        c.execute(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, IDENTIFICADOR_SUP_FINAN) VALUES ('711110100', NULL)"));
        c.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('1', '00', '0100')"));
        const QString insere = QStringLiteral(
            "INSERT INTO CONDIA_TCE (SEQ_SAGRES, UG, BALCO, ISF, VINGRUPO, VINCODIGO, CDFUNCAO, CDSUBFUNCAO, CDCATEC, "
            "CODRE, ANO_DOC, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) "
            "VALUES (?, 1, ?, ?, '1', '00', '04', '122', '3.3.90.30.01', ?, '2015', '1', '1234', '5', '98765', 'X')");
        // 1: the account's indicator; 2: the entry's own, permanent; 3: neither (account out of
        // the chart); 4: an account without indicator, a revenue nature stored with dots.
        c.execute(insere, {1, QStringLiteral("821110100"), nullptr, QStringLiteral("11120410")});
        c.execute(insere, {2, QStringLiteral("821110100"), QStringLiteral("P"), QStringLiteral("11120410")});
        c.execute(insere, {3, QStringLiteral("999999999"), nullptr, QStringLiteral("11120410")});
        c.execute(insere, {4, QStringLiteral("711110100"), nullptr, QStringLiteral("1.1.1.2.04.10")});
    }

    QString codigo(int ano, int tipo, int seq)
    {
        const auto g = layoutContaCorrente(QStringLiteral("PE"), ano, tipo, QStringLiteral("G"));
        if (!g) {
            ADD_FAILURE() << "sem expressão para o tipo " << tipo;
            return {};
        }
        return base.connection()
            .scalar(QStringLiteral("SELECT ") + std::get<QString>(*g) +
                        QStringLiteral(" FROM CONDIA_TCE "
                                       "LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "
                                       "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO "
                                       "AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO "
                                       "WHERE CONDIA_TCE.SEQ_SAGRES = ?"),
                    {seq})
            .toString();
    }

    tcepe::testing::TempDatabase base;
};

TEST_F(ExpressoesPE, CodesOfEveryKindAsTypedByHand)
{
    const struct {
        int ano, tipo, seq;
        const char *esperado;
    } casos[] = {
        // UG, account, indicator: financial 1, permanent 2, neither 99. The indicator's CASE is a
        // CHAR(2) for Firebird (its longest branch is '99'), so "1" and "2" carry a blank inside
        // a concatenation; alone (kind 1) the data layer trims it as it trims any CHAR.
        {2015, 0, 1, "18211101001 "},
        {2015, 0, 2, "18211101002 "},
        {2015, 0, 3, "199999999999"},
        {2015, 1, 1, "1"},
        {2015, 1, 2, "2"},
        {2015, 1, 3, "99"},
        {2015, 1, 4, "99"},
        {2014, 1, 1, "1"},
        // Function 04, subfunction 122, nature 3.3.90.30 (first 9 characters), source: the court's
        // code 0100 up to 2014, group 1 and code 00 from 2015.
        {2014, 2, 1, "041223390300100"},
        {2015, 2, 1, "04122339030100"},
        // Nature padded with 000 and cut to its 11 rightmost characters, then the source.
        {2014, 3, 1, "111204100000100"},
        {2015, 3, 1, "11120410000100"},
        {2016, 3, 1, "11120410000100"},
        // Dots count toward the 11 characters: "1.1.1.2.04.10000" keeps ".2.04.10000".
        {2015, 3, 4, "20410000100"},
        // Year of the commitment first (kind 4) or last (kind 5).
        {2014, 4, 1, "2015041223390300100"},
        {2015, 4, 1, "201504122339030100"},
        {2014, 5, 1, "0412233903001002015"},
        {2015, 5, 1, "041223390301002015"},
        // Bank 001, agency 01234, digit 5, account 00000098765, digit X, indicator.
        {2015, 6, 1, "00101234500000098765X1 "},
        {2014, 6, 2, "00101234500000098765X2 "},
        {2015, 6, 3, "00101234500000098765X99"},
        {2014, 7, 1, "0100"},
        {2015, 7, 1, "100"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE("ano " + std::to_string(c.ano) + " tipo " + std::to_string(c.tipo) + " lançamento " +
                     std::to_string(c.seq));
        EXPECT_EQ(codigo(c.ano, c.tipo, c.seq), QString::fromLatin1(c.esperado));
    }
}

// The engine over the session: CADCLI's state and year, the reference database per query.
class PcaspSessao : public ::testing::Test {
protected:
    void SetUp() override
    {
        tcepe::testing::criaInstalacaoMinima(dir.path());
        pasta = dir.path() + QStringLiteral("/");
        db::Connection p = db::Connection::open(pasta + QStringLiteral("TCE_PCASP.FDB"));
        p.execute(QStringLiteral("INSERT INTO TABCATEC (CATEC, UF, ANO, EMPENHO_DEBITO, EMPENHO_CREDITO, "
                                 "CONTA_VARIACAO, CONTA_COMPETEN) VALUES (?, 'PE', '2024', ?, ?, '331110000', "
                                 "'213110100')"),
                  {QStringLiteral("33903000"), QStringLiteral("(/*CONTA*/ LIKE '62211%')"),
                   QStringLiteral("(/*CONTA*/ LIKE '6221301%')")});
        p.execute(QStringLiteral("INSERT INTO TABRECEITA (CODRE, UF, ANO, FILTRO_VARIACAO, FILTRO_COMPETEN, "
                                 "CONTA_VARIACAO, CONTA_COMPETEN) VALUES ('11120410', 'PE', '2024', "
                                 "'/*CONTA*/ LIKE ''4%''', NULL, '411210100', NULL)"));
        const QString grupo = QStringLiteral(
            "INSERT INTO GRUPO (EVENTO, GRUPO, CONTA, D_C, ANO, UF) VALUES ('8.13-22', ?, ?, ?, ?, 'PE')");
        p.execute(grupo, {3, QStringLiteral("229999999"), QStringLiteral("D"), QStringLiteral("2023")});
        p.execute(grupo, {1, QStringLiteral("211110100"), QStringLiteral("D"), QStringLiteral("2023")});
        p.execute(grupo, {2, QStringLiteral("213110100"), QStringLiteral("C"), QStringLiteral("2023")});
        p.execute(grupo, {4, QStringLiteral("299999999"), QStringLiteral("C"), QStringLiteral("2024")});
        p.execute(QStringLiteral("INSERT INTO ARQ_AUX (CODIGO, NOMEARQ, DADOS) VALUES (901, 'MODELO.TXT', x'4100FF0D0A')"));
        p.close();
    }

    QTemporaryDir dir;
    QString pasta;
    tcepe::testing::RecordingPrompter prompter;
};

TEST_F(PcaspSessao, RulesCounterpartAndFilesFromTheReferenceDatabase)
{
    Tdm dm(config::Configuracao(pasta, QProcessEnvironment()), prompter);
    dm.abrir();
    QStringList avisos;
    const std::shared_ptr<IPCASP> pcasp = criaPCASP(dm, [&](const QString &e) { avisos << e; });
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(pcasp->UFPlano(), QStringLiteral("PE"));
    EXPECT_EQ(pcasp->UFReceita(), QStringLiteral("PE"));
    EXPECT_FALSE(pcasp->UtilizaPlanoPadrao());
    EXPECT_TRUE(pcasp->UtilizaPcasp());

    const TPCASPDespesaResult d = pcasp->RegrasDespesa(QStringLiteral("3.3.90.30"));
    EXPECT_EQ(d.FiltroDebito, QStringLiteral("(BALCO LIKE '62211%')"));
    EXPECT_EQ(d.FiltroCredito, QStringLiteral("(BALCO LIKE '6221301%')"));
    EXPECT_EQ(d.ContaDebito, QStringLiteral("331110000"));
    const TPCASPReceitaResult r = pcasp->RegrasReceita(QStringLiteral("1.1.1.2.04.10.00"));
    EXPECT_EQ(r.FiltroPatrimV, QStringLiteral("BALCO LIKE '4%'"));
    EXPECT_TRUE(r.FiltroPatrimC.isEmpty());
    EXPECT_EQ(r.ContaPatrimV, QStringLiteral("411210100"));

    EXPECT_EQ(pcasp->ContaContrapartida(QStringLiteral("211110100")), QStringLiteral("213110100"));
    EXPECT_EQ(pcasp->ContaContrapartida(QStringLiteral("229999999")), QString());
    EXPECT_EQ(pcasp->ContaContrapartida(QStringLiteral("213110100")), QString());

    EXPECT_EQ(pcasp->ArquivoAuxiliar(QStringLiteral("modelo.txt")), std::optional<QByteArray>(QByteArray("A\x00\xff\r\n", 5)));
    EXPECT_EQ(pcasp->ArquivoAuxiliar(QStringLiteral("nenhum.txt")), std::nullopt);
    EXPECT_TRUE(prompter.mensagens.empty());
}

TEST_F(PcaspSessao, BlankClientStateIsToldOnceThroughTheSession)
{
    {
        db::Connection c = db::Connection::open(pasta + QStringLiteral("ARQ2024/ORVA2024.FDB"));
        c.execute(QStringLiteral("UPDATE CADCLI SET EST = NULL"));
    }
    Tdm dm(config::Configuracao(pasta, QProcessEnvironment()), prompter);
    dm.abrir();
    const std::shared_ptr<IPCASP> pcasp = criaPCASP(dm);
    EXPECT_EQ(pcasp->QuantidadeNiveis(), 7);
    EXPECT_EQ(pcasp->TamanhoSubdesdobro(QString()), 2);
    EXPECT_EQ(pcasp->RegrasDespesa(QStringLiteral("3.3.90.30")).ContaDebito, QString());
    // No ESTADOS_PCASP row for a blank state: its own (blank) chart, which takes the default layout.
    EXPECT_EQ(pcasp->UFPlano(), QString());
    EXPECT_EQ(pcasp->ContaCorrente(2, QStringLiteral("A")), std::optional<ContaCorrenteResult>(QStringList{"UG", "BALCO", "ISF"}));
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("TCE-PE"));
    EXPECT_EQ(prompter.mensagens[0].texto, mensagemEstadoDesconhecido(QString()));
    EXPECT_EQ(prompter.mensagens[0].icone, Icon::Warning);
}

} // namespace
