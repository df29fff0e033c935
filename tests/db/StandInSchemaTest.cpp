// The stand-in host and PCASP databases build from scratch through the data layer, and every
// host procedure and view answers once on a small commitment, revenue and bank fixture.
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

using namespace tcepe;
using namespace tcepe::db;
using tcepe::testing::TempDatabase;

namespace {

// Turns a literal such as "100.00" into a Decimal for comparison; the parse result is dereferenced
// without a check, so only well-formed decimal literals are passed here.
Decimal dec(const char *s)
{
    return *Decimal::parse(QString::fromUtf8(s));
}

// Adds the named column over every row, for procedures that return one row per commitment or
// parcel; with no rows the total stays the default-constructed Decimal.
Decimal soma(const Rows &rows, const char *coluna)
{
    Decimal total;
    for (const Row &r : rows)
        total += r[coluna].decimalOr();
    return total;
}

class HostProcedures : public ::testing::Test {
protected:
    // Runs schema.sql before the inserts, since the rows need its tables. The expected values of
    // every test below derive from these few rows, so changing one amount changes several
    // assertions; for instance C1's 960.00 is the 1,000.00 credited less the 40.00 debit.
    static void SetUpTestSuite()
    {
        db = new TempDatabase(QStringLiteral("ORVA2024.FDB"));
        db->runFile(QStringLiteral("host/schema.sql"));
        // 100.00 committed on 10/01, 60.00 liquidated on 01/02, 40.00 paid on 01/03 from a bank
        // account opened with 1,000.00; 120.00 of revenue received on 15/02.
        db->run(QStringLiteral(R"(
            INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, EXTRA) VALUES (1, 1, '3.3.90.30.00', 'N');
            INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM) VALUES (1, 1, 1, '10.01.2024', 100.00, 1);
            INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (1, 1, '01.02.2024', 60.00, '01.03.2024', 40.00);
            INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG) VALUES (10, 1, '01.03.2024');
            INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, VALOR, DTLAN, EMPRESA)
                 VALUES (0, 10, 1, 1, 1, 'C1', 40.00, '01.03.2024', 1);
            INSERT INTO DESCON (CONTA, BANCO, EMPRESA, TIPO) VALUES ('C1', '001', 1, 'B');
            INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, NOME, DTCONC) VALUES (0, 'C1', '02.01.2024', 1000.00, 'SALDO', '02.01.2024');
            INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, NOME) VALUES (0, 'C1', '01.03.2024', 40.00, 'PAGAMENTO');
            INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (100, 1, '1112.02.00.00', 'N', 500.00);
            INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN) VALUES (0, 100, 120.00, '15.02.2024');
        )"));
    }
    // Deletes the shared database and clears the pointer, so nothing that runs later can reach the
    // freed object.
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    // Runs a query on the shared connection; SetUpTestSuite must have run first, since db is null
    // before it.
    static Rows q(const char *sql, const Params &p = {}) { return db->connection().query(QString::fromUtf8(sql), p); }
    static TempDatabase *db;
};

// Null until SetUpTestSuite and again after TearDownTestSuite.
TempDatabase *HostProcedures::db = nullptr;

TEST_F(HostProcedures, CalculaApagarSplitsProcessedAndNonProcessed)
{
    // Expected columns per cutoff date, as decimal text. With 100.00 committed on 10/01, 60.00
    // liquidated on 01/02 and 40.00 paid on 01/03: VADEM is committed less paid (100 - 40 = 60 at
    // year end), PROCESSADO is liquidated less paid (60 - 40 = 20) and NPROCESSADO is committed
    // less liquidated (100 - 60 = 40).
    struct Case {
        QDate data;
        const char *vadem, *processado, *nprocessado;
    } cases[] = {
        {QDate(2024, 1, 15), "100.00", "0.00", "100.00"},
        {QDate(2024, 2, 15), "100.00", "60.00", "40.00"},
        {QDate(2024, 12, 31), "60.00", "20.00", "40.00"},
    };
    for (const auto &c : cases) {
        // The date is bound as a parameter; the fixture has one commitment, so exactly one row is
        // expected whenever anything is payable.
        const Rows rows = q("SELECT PKEMP, FICHA, VADEM, PROCESSADO, NPROCESSADO FROM CALCULA_APAGAR(?)", {c.data});
        ASSERT_EQ(rows.size(), 1u) << c.data.toString().toStdString();
        EXPECT_EQ(rows[0]["FICHA"].toInt(), 1);
        EXPECT_EQ(rows[0]["VADEM"].toDecimal(), dec(c.vadem)) << c.data.toString().toStdString();
        EXPECT_EQ(rows[0]["PROCESSADO"].toDecimal(), dec(c.processado)) << c.data.toString().toStdString();
        EXPECT_EQ(rows[0]["NPROCESSADO"].toDecimal(), dec(c.nprocessado)) << c.data.toString().toStdString();
    }
    // A cutoff the day before DATAE: the commitment does not exist yet, so the procedure must
    // return no row at all.
    EXPECT_TRUE(q("SELECT * FROM CALCULA_APAGAR('09.01.2024')").empty()) << "nothing committed yet";
}

// A commitment liquidated and paid whole on its own row (no parcels), reduced by an annulment
// before its liquidation, and a second one paid in parcels: CALCULA_APAGAR agrees with the sums
// of VIEWLIQ and VIEWPAG_EMP, the host's definitions of liquidated and paid.
TEST(HostProcedureAlone, CalculaApagarAgreesWithTheLiquidationAndPaymentViews)
{
    // Builds its own database because it needs rows the shared fixture lacks; the database lives
    // only for this test.
    TempDatabase db(QStringLiteral("ORVA2024.FDB"));
    db.runFile(QStringLiteral("host/schema.sql"));
    db.run(QStringLiteral(R"(
        INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, EXTRA) VALUES (1, 1, '3.3.90.30.00', 'N');
        INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM, DTLIQ, DTPAG, VAPAG) VALUES (2, 2, 1, '15.01.2024', 200.00, 0, '10.02.2024', '05.03.2024', 150.00);
        INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, DATAE, VADEM) VALUES (3, 2, 3, 1, '01.02.2024', -50.00);
        INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM) VALUES (4, 4, 1, '20.01.2024', 90.00, 2);
        INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (4, 1, '25.01.2024', 30.00, '26.01.2024', 30.00);
        INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (4, 2, '25.02.2024', 60.00, '10.04.2024', 60.00);
    )"));
    // Traced from the rows: commitment 2 is 200.00, reduced by the -50.00 of row 3 (PKEMPA 2) on
    // 01/02 and liquidated whole on 10/02, so on 20/02 150.00 is payable and all of it processed;
    // its 150.00 payment on 05/03 leaves nothing by 31/03. Commitment 4 (90.00) has parcel 1 of
    // 30.00 liquidated and paid in January and parcel 2 of 60.00 liquidated on 25/02 and paid on
    // 10/04.
    struct Case {
        QDate data;
        int pkemp;
        const char *vadem, *processado, *nprocessado; // nullptr: nothing payable, no row
    } cases[] = {
        {QDate(2024, 1, 31), 2, "200.00", "0.00", "200.00"},
        {QDate(2024, 2, 20), 2, "150.00", "150.00", "0.00"},
        {QDate(2024, 3, 31), 2, nullptr, nullptr, nullptr},
        {QDate(2024, 1, 31), 4, "60.00", "0.00", "60.00"},
        {QDate(2024, 3, 31), 4, "60.00", "60.00", "0.00"},
        {QDate(2024, 4, 30), 4, nullptr, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        // Labels every failure below with the date and commitment of the case.
        SCOPED_TRACE(c.data.toString().toStdString() + " " + std::to_string(c.pkemp));
        // Filters to one head commitment; the annulment row 3 points to 2 through PKEMPA and is
        // never queried on its own.
        const Rows rows = db.connection().query(
            QStringLiteral("SELECT VADEM, PROCESSADO, NPROCESSADO FROM CALCULA_APAGAR(?) WHERE PKEMP = ?"), {c.data, c.pkemp});
        // A null expectation means the commitment is fully paid at that date, so the procedure
        // must omit it and the view cross-check is skipped.
        if (!c.vadem) {
            EXPECT_TRUE(rows.empty());
            continue;
        }
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]["VADEM"].toDecimal(), dec(c.vadem));
        EXPECT_EQ(rows[0]["PROCESSADO"].toDecimal(), dec(c.processado));
        EXPECT_EQ(rows[0]["NPROCESSADO"].toDecimal(), dec(c.nprocessado));
        // Both totals come back in one row: RDB$DATABASE is Firebird's one-row system table, and
        // COALESCE turns an empty sum into 0, so a commitment with nothing liquidated or paid
        // still compares.
        const Rows views = db.connection().query(
            QStringLiteral("SELECT (SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L WHERE L.PKEMP = ? AND L.DATAE <= ?) "
                           "AS LIQUIDADO, (SELECT COALESCE(SUM(P.VAPAG), 0) FROM VIEWPAG_EMP P WHERE P.PKEMP = ? AND "
                           "P.DTPAG <= ?) AS PAGO FROM RDB$DATABASE"),
            {c.pkemp, c.data, c.pkemp, c.data});
        // PROCESSADO must equal liquidated to date less paid to date; for commitment 4 on 31/03
        // the expected 60.00 is 90.00 from both parcels in VIEWLIQ less 30.00 in VIEWPAG_EMP.
        EXPECT_EQ(rows[0]["PROCESSADO"].toDecimal(),
                  *views[0]["LIQUIDADO"].toDecimal() - *views[0]["PAGO"].toDecimal());
    }
}

TEST_F(HostProcedures, SituationOfCommitmentsAndInstallments)
{
    // At year end every step of commitment 1 has happened: 100.00 committed, 60.00 liquidated,
    // 40.00 paid.
    const Rows rows = q("SELECT PKEMP, NUMSUB, DATAE, CODIF, ELEMENTO, VADEM, VALIQ, VAPAG FROM CALCULA_SITUACAO('31.12.2024')");
    EXPECT_EQ(soma(rows, "VADEM"), dec("100.00"));
    EXPECT_EQ(soma(rows, "VALIQ"), dec("60.00"));
    EXPECT_EQ(soma(rows, "VAPAG"), dec("40.00"));
    // The 40.00 payment is dated 01/03, so a cutoff of 29/02 still sees nothing paid.
    const Rows fev = q("SELECT VAPAG FROM CALCULA_SITUACAO('29.02.2024')");
    EXPECT_EQ(soma(fev, "VAPAG"), dec("0.00"));

    // The annulment variant must report the same payment; the fixture has no negative commitment,
    // so the annulled amount is zero.
    const Rows anul = q("SELECT PKEMP, FICHA, CODIF, VAPAG, VAPAGANULA, VADEMANULA FROM CALCULA_SITUACAO_COM_ANULACAO('31.12.2024')");
    EXPECT_EQ(soma(anul, "VAPAG"), dec("40.00"));
    EXPECT_EQ(soma(anul, "VADEMANULA"), dec("0.00"));
}

TEST_F(HostProcedures, ReconciliationHasTheBalanceAndThePendingPayment)
{
    // Filtered to C1 and ordered by group, so the positions of the two rows are fixed. The opening
    // credit carries DTCONC and the 40.00 debit does not; the debit comes back in group 1, while
    // group 0 holds the balance 1,000.00 - 40.00 = 960.00.
    const Rows rows = q("SELECT CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, SALDO FROM CONCILIA('31.03.2024') WHERE CONTA = 'C1' ORDER BY GRUPO");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["GRUPO"].toInt(), 0);
    EXPECT_EQ(rows[0]["SALDO"].toDecimal(), dec("960.00"));
    EXPECT_EQ(rows[1]["GRUPO"].toInt(), 1);
    EXPECT_EQ(rows[1]["DEBIT"].toDecimal(), dec("40.00"));
}

TEST_F(HostProcedures, RevenueByLevelWithPeriodAndYear)
{
    // March as the period within the year to date: the 120.00 received on 15/02 is in ATUAL but
    // not in MES, and the 500.00 TOTOR appears as both initial and current budget since the
    // fixture has no budget change.
    const Rows rows = q("SELECT FICHA, N1, N7, ORCADA_INICIAL, ORCADA_ATUAL, MES, ATUAL FROM RECEITA_NIVEL(?, ?)",
                        {QDate(2024, 3, 1), QDate(2024, 3, 31)});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["ORCADA_INICIAL"].toDecimal(), dec("500.00"));
    EXPECT_EQ(rows[0]["ORCADA_ATUAL"].toDecimal(), dec("500.00"));
    EXPECT_EQ(rows[0]["MES"].decimalOr(), dec("0.00")) << "nothing received in March";
    EXPECT_EQ(rows[0]["ATUAL"].toDecimal(), dec("120.00"));
}

TEST_F(HostProcedures, StatementCarriesTheBalanceBeforeAndRunningBalance)
{
    // March statement of C1: only the 40.00 debit of 01/03 falls in the period, SALDOA is the
    // 1,000.00 credited on 02/01 before it, and SALDO is the 960.00 after it.
    const Rows rows = q("SELECT DATA, DEBIT, CREDIT, SALDO, SALDOA FROM EXTRATO('C1', NULL, '01.03.2024', '31.03.2024', 'B', 'D', 'N')");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["SALDOA"].toDecimal(), dec("1000.00"));
    EXPECT_EQ(rows[0]["DEBIT"].toDecimal(), dec("40.00"));
    EXPECT_EQ(rows[0]["SALDO"].toDecimal(), dec("960.00"));
}

TEST_F(HostProcedures, PaymentsOfAPeriodAndTheViews)
{
    // Order 10 is paid on 01/03, so it falls in March and not in April.
    const Rows pagos = q("SELECT ORDPG, PKEMP, NUMSUB FROM VIEWVAPAG_ORDPG('01.03.2024', '31.03.2024')");
    ASSERT_EQ(pagos.size(), 1u);
    EXPECT_EQ(pagos[0]["ORDPG"].toInt(), 10);
    EXPECT_EQ(pagos[0]["PKEMP"].toInt(), 1);
    EXPECT_TRUE(q("SELECT * FROM VIEWVAPAG_ORDPG('01.04.2024', '30.04.2024')").empty());

    // Only parcel 1's 60.00 is liquidated, and only its 40.00 is paid under FICHA 1.
    const Rows liq = q("SELECT PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, PRODU FROM VIEWLIQ");
    EXPECT_EQ(soma(liq, "VADEM"), dec("60.00"));
    const Rows vapag = q("SELECT FICHA, DTPAG, VAPAG FROM VIEWVAPAG WHERE FICHA = 1");
    EXPECT_EQ(soma(vapag, "VAPAG"), dec("40.00"));
}

TEST(PcaspReference, BuildsWithTheStatesRows)
{
    // Reference database built from its own schema and data scripts, apart from the host fixture.
    TempDatabase pcasp(QStringLiteral("TCE_PCASP.FDB"));
    pcasp.runFile(QStringLiteral("pcasp/schema.sql"));
    pcasp.runFile(QStringLiteral("pcasp/data.sql"));
    // Ordered by UF, so index 0 is PE and index 1 is SP; exactly two states are expected.
    const Rows estados = pcasp.connection().query(QStringLiteral("SELECT UF, UTILIZA_PLANO_PADRAO FROM ESTADOS_PCASP ORDER BY UF"));
    ASSERT_EQ(estados.size(), 2u);
    EXPECT_EQ(estados[0]["UF"].toString(), QStringLiteral("PE"));
    EXPECT_EQ(estados[0]["UTILIZA_PLANO_PADRAO"].toString(), QStringLiteral("N"));
    EXPECT_EQ(estados[1]["UF"].toString(), QStringLiteral("SP"));
    // Each of these reference tables must hold rows after data.sql; the table name labels a
    // failure.
    for (const char *tabela : {"TABCATEC", "TABRECEITA", "GRUPO", "ARQ_AUX"})
        EXPECT_GT(pcasp.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(tabela))).intOr(), 0)
            << tabela;
}

} // namespace

// Payments and their annulments of the year on every kind of row (the commitment's own, a
// reinforcement's, a parcel's; one paid the year before) and a commitment annulment:
// CALCULA_SITUACAO_COM_ANULACAO agrees with VIEWPAG_EMP, the host's definition of paid.
TEST(HostProcedureAlone, SituationWithAnnulmentsAgreesWithThePaymentView)
{
    TempDatabase db(QStringLiteral("ORVA2024.FDB"));
    db.runFile(QStringLiteral("host/schema.sql"));
    // Commitment 2 was paid 120.00 in 2023; its reinforcement 3 is paid 50.00 on 10/02, and
    // annulment 5 takes back 30.00 of commitment and 20.00 of payment in March. Commitment 6 is
    // paid 80.00 on 11/01, and 4's parcels pay 30.00 on 26/01 and annul 10.00 of payment on 10/04.
    db.run(QStringLiteral(R"(
        INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, EXTRA) VALUES (1, 1, '3.3.90.30.00', 'N');
        INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM, DTLIQ, DTPAG, VAPAG) VALUES (2, 2, 1, '15.12.2023', 200.00, 0, '20.12.2023', '28.12.2023', 120.00);
        INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, DATAE, VADEM, SUBEM, DTPAG, VAPAG) VALUES (3, 2, 3, 1, '05.01.2024', 50.00, 0, '10.02.2024', 50.00);
        INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, DATAE, VADEM, SUBEM, DTPAG, VAPAG) VALUES (5, 2, 5, 1, '01.03.2024', -30.00, 0, '02.03.2024', -20.00);
        INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM, DTPAG, VAPAG) VALUES (6, 6, 1, '10.01.2024', 80.00, 0, '11.01.2024', 80.00);
        INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM) VALUES (4, 4, 1, '20.01.2024', 90.00, 2);
        INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (4, 1, '25.01.2024', 30.00, '26.01.2024', 30.00);
        INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (4, 2, '25.02.2024', 60.00, '10.04.2024', -10.00);
    )"));
    // Cutoffs before and after the March annulments and the April parcel annulment, so both the
    // empty-row case and the later sums are reached.
    const QDate datas[] = {QDate(2024, 1, 31), QDate(2024, 3, 31), QDate(2024, 4, 30)};
    for (const QDate &data : datas) {
        // Only heads are queried: rows 3 and 5 point to 2 through PKEMPA, and the expected 31/03
        // values count their payment and annulments under 2.
        for (const int pkemp : {2, 4, 6}) {
            SCOPED_TRACE(data.toString().toStdString() + " " + std::to_string(pkemp));
            // Sums run from 1 January of the cutoff's year, so 2's own 2023 payment of 120.00
            // stays out.
            const QDate inicio(data.year(), 1, 1);
            // PAGO sums positive payments, ESTORNADO negative ones, and ANULADO negates the
            // negative commitments that point to the head: for 2 on 31/03 that is 50.00, -20.00
            // and -(-30.00) = 30.00.
            const Rows views = db.connection().query(
                QStringLiteral("SELECT (SELECT COALESCE(SUM(P.VAPAG), 0) FROM VIEWPAG_EMP P WHERE P.PKEMP = ? AND P.VAPAG > 0 "
                               "AND P.DTPAG BETWEEN ? AND ?) AS PAGO, (SELECT COALESCE(SUM(P.VAPAG), 0) FROM VIEWPAG_EMP P "
                               "WHERE P.PKEMP = ? AND P.VAPAG < 0 AND P.DTPAG BETWEEN ? AND ?) AS ESTORNADO, "
                               "(SELECT COALESCE(-SUM(M.VADEM), 0) FROM DESPES M WHERE M.PKEMPA = ? AND M.VADEM < 0 "
                               "AND M.DATAE BETWEEN ? AND ?) AS ANULADO FROM RDB$DATABASE"),
                {pkemp, inicio, data, pkemp, inicio, data, pkemp, inicio, data});
            const Decimal pago = *views[0]["PAGO"].toDecimal();
            const Decimal estornado = *views[0]["ESTORNADO"].toDecimal();
            const Decimal anulado = *views[0]["ANULADO"].toDecimal();
            const Rows rows = db.connection().query(
                QStringLiteral("SELECT VAPAG, VAPAGANULA, VADEMANULA FROM CALCULA_SITUACAO_COM_ANULACAO(?) WHERE PKEMP = ?"),
                {data, pkemp});
            // With all three sums zero the procedure must leave the commitment out, as for 2 on
            // 31/01, before its reinforcement is paid.
            if (pago.isZero() && estornado.isZero() && anulado.isZero()) {
                EXPECT_TRUE(rows.empty());
                continue;
            }
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0]["VAPAG"].toDecimal(), pago);
            EXPECT_EQ(rows[0]["VAPAGANULA"].toDecimal(), estornado);
            EXPECT_EQ(rows[0]["VADEMANULA"].toDecimal(), anulado);
        }
    }
    // The fixture reaches every kind of row: the year's payments of 2 (its reinforcement's 50,
    // not its own of 2023), its payment annulment and commitment annulment, 4's parcels.
    const Rows marco = db.connection().query(
        QStringLiteral("SELECT PKEMP, VAPAG, VAPAGANULA, VADEMANULA FROM CALCULA_SITUACAO_COM_ANULACAO('31.03.2024') ORDER BY PKEMP"));
    // Ordered by PKEMP, the rows are 2, 4 and 6; 4 shows only its January parcel payment, because
    // its -10.00 comes in April.
    ASSERT_EQ(marco.size(), 3u);
    EXPECT_EQ(marco[0]["VAPAG"].toDecimal(), dec("50.00"));
    EXPECT_EQ(marco[0]["VAPAGANULA"].toDecimal(), dec("-20.00"));
    EXPECT_EQ(marco[0]["VADEMANULA"].toDecimal(), dec("30.00"));
    EXPECT_EQ(marco[1]["VAPAG"].toDecimal(), dec("30.00"));
    EXPECT_EQ(marco[2]["VAPAG"].toDecimal(), dec("80.00"));
}
