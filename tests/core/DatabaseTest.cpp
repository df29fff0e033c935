/*
 * Tests the database layer against a temporary database. Connection serves one-off execute, query
 * and scalar calls. Transaction groups work and rolls it back unless committed. Statement prepares
 * SQL once under a transaction and runs it many times, and Cursor reads a result row by row. Each
 * fixture creates its tables in SetUp through TempDatabase and reaches the connection through
 * conn(). Failures arrive as DatabaseError with a gds code, a SQL code and message lines; later
 * groups check transaction options against a second connection and the forced-writes setting kept
 * in the file.
 */
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QFile>

#include <iterator>
#include <optional>

using namespace tcepe;
using namespace tcepe::db;
using tcepe::testing::TempDatabase;

namespace {

// Each test gets a fresh database. PESSOA has one column of each kind used below. ITEM references
// PESSOA.ID, so that foreign key errors can be provoked.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.run(QStringLiteral(R"(
            CREATE TABLE PESSOA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), SIGLA CHAR(10),
                                 VALOR NUMERIC(15,2), DATA DATE, MOMENTO TIMESTAMP, OBS BLOB SUB_TYPE TEXT,
                                 TAXA DOUBLE PRECISION);
            CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, PESSOA INTEGER REFERENCES PESSOA(ID),
                               VALOR NUMERIC(15,2));
        )"));
    }
    Connection &conn() { return db.connection(); }
    TempDatabase db;
};

TEST_F(DatabaseTest, TextWithQuotesAndAccentsRoundTripsAndCannotAlterTheStatement)
{
    // The value holds a quote, a closing parenthesis, a second statement and a comment marker.
    // Bound as a parameter, it must be stored as plain text, so the DELETE never runs and both
    // rows remain.
    const QString hostile = QStringLiteral("D'ÁVILA'); DELETE FROM PESSOA; -- ção €");
    conn().execute(QStringLiteral("INSERT INTO PESSOA (ID, NOME) VALUES (?, ?)"), {1, hostile});
    conn().execute(QStringLiteral("INSERT INTO PESSOA (ID, NOME) VALUES (?, ?)"), {2, QStringLiteral("OUTRO")});

    // Matching the row by equality through the same parameter also shows that the accents and the
    // euro sign were stored unchanged.
    const Rows rows = conn().query(QStringLiteral("SELECT ID, NOME FROM PESSOA WHERE NOME = ?"), {hostile});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["NOME"].toString(), hostile);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM PESSOA")).toInt(), 2);
}

TEST_F(DatabaseTest, CharacterOutsideWindows1252IsRejectedNotMangled)
{
    try {
        // This letter has no WIN1252 form. The insert must throw rather than store a substitute,
        // and the count afterwards shows that nothing was written.
        conn().execute(QStringLiteral("INSERT INTO PESSOA (ID, NOME) VALUES (1, ?)"), {QStringLiteral("Ωmega")});
        FAIL() << "a character with no WIN1252 form was stored";
    } catch (const DatabaseError &e) {
        // Any nonzero gds code is accepted; only its presence and some message lines are checked.
        EXPECT_NE(e.gdsCode(), 0);
        EXPECT_FALSE(e.lines().isEmpty());
    }
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM PESSOA")).toInt(), 0);
}

TEST_F(DatabaseTest, AmountsStayExact)
{
    // This is the largest value NUMERIC(15,2) holds, 13 integer digits and 2 decimals, so it must
    // come back as the same Decimal without rounding.
    const Decimal big = *Decimal::parse(QStringLiteral("9999999999999.99"));
    conn().execute(QStringLiteral("INSERT INTO PESSOA (ID, VALOR) VALUES (0, ?)"), {big});
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT VALOR FROM PESSOA WHERE ID = 0")).toDecimal(), big);

    // A thousand rows of 10 centavos, 0.10 each, inserted in one transaction, must sum to exactly
    // 100.00.
    Transaction tx(conn());
    for (int i = 1; i <= 1000; ++i)
        tx.execute(QStringLiteral("INSERT INTO ITEM (ID, VALOR) VALUES (?, ?)"), {i, Decimal::fromCentavos(10)});
    tx.commit();
    const Value sum = conn().scalar(QStringLiteral("SELECT SUM(VALOR) FROM ITEM"));
    // storage() exposes the variant inside Value. SUM over a NUMERIC column must still hold a
    // Decimal.
    ASSERT_TRUE(std::holds_alternative<Decimal>(sum.storage())) << "NUMERIC passed through another type";
    EXPECT_EQ(sum.toDecimal()->toString(), QStringLiteral("100.00"));
}

TEST_F(DatabaseTest, ValuesOfEveryKindRoundTrip)
{
    const QDate date(2024, 2, 29);
    const QDateTime moment(QDate(2024, 12, 31), QTime(23, 59, 58, 123));
    // More than 40000 characters plus accents, stored in the BLOB text column.
    const QString longText = QString(40000, QLatin1Char('x')) + QStringLiteral(" ação");
    conn().execute(QStringLiteral("INSERT INTO PESSOA (ID, SIGLA, DATA, MOMENTO, OBS, TAXA, VALOR) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {7, QStringLiteral("AB"), date, moment, longText, 0.25, nullptr});
    const Rows rows = conn().query(QStringLiteral("SELECT * FROM PESSOA"));
    ASSERT_EQ(rows.size(), 1u);
    const Row &r = rows[0];
    // Lookup by a lower-case name works, and the CHAR(10) padding is removed on read.
    EXPECT_EQ(r["sigla"].toString(), QStringLiteral("AB")) << "CHAR padding must be trimmed";
    EXPECT_EQ(r["DATA"].toDate(), date);
    EXPECT_EQ(r["MOMENTO"].toDateTime(), moment);
    EXPECT_EQ(r["OBS"].toString(), longText);
    EXPECT_EQ(r["TAXA"].toDouble(), 0.25);
    EXPECT_TRUE(r["VALOR"].isNull()) << "NULL must not read as zero";
    // NOME was never set, so it must read as null.
    EXPECT_TRUE(r["NOME"].isNull());
    // A Row can also be indexed by position. columns() names the columns in select order, and
    // SELECT * puts ID first.
    EXPECT_EQ(r[0].toInt(), 7);
    EXPECT_EQ(r.columns().name(0), QStringLiteral("ID"));
}

TEST_F(DatabaseTest, UnknownColumnAndWrongParameterCountAreErrors)
{
    conn().execute(QStringLiteral("INSERT INTO PESSOA (ID) VALUES (1)"));
    const Rows rows = conn().query(QStringLiteral("SELECT ID FROM PESSOA"));
    try {
        (void)rows[0]["NAOEXISTE"];
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'NAOEXISTE' not found"));
    }
    // A query with a placeholder but no values bound is refused.
    EXPECT_THROW(conn().query(QStringLiteral("SELECT ID FROM PESSOA WHERE ID = ?")), DatabaseError);
}

TEST_F(DatabaseTest, ConstraintViolationsCarryTheirGdsCodes)
{
    conn().execute(QStringLiteral("INSERT INTO PESSOA (ID) VALUES (1)"));
    // Each case breaks one constraint against the row inserted above: a second ID 1, and an ITEM
    // that references PESSOA 99, which does not exist.
    struct Case {
        const char *sql;
        long gds;
    } cases[] = {
        {"INSERT INTO PESSOA (ID) VALUES (1)", gds::uniqueKeyViolation},
        {"INSERT INTO ITEM (ID, PESSOA) VALUES (1, 99)", gds::foreignKeyViolation},
    };
    for (const auto &c : cases) {
        try {
            conn().execute(QString::fromUtf8(c.sql));
            FAIL() << c.sql;
        } catch (const DatabaseError &e) {
            // The error carries the named gds code, a negative SQL code and at least two message
            // lines.
            EXPECT_EQ(e.gdsCode(), c.gds) << c.sql;
            EXPECT_LT(e.sqlCode(), 0) << c.sql;
            EXPECT_GE(e.lines().size(), 2) << c.sql;
        }
    }
}

TEST_F(DatabaseTest, RollbackLeavesNothing)
{
    {
        Transaction tx(conn());
        tx.execute(QStringLiteral("INSERT INTO PESSOA (ID) VALUES (1)"));
        tx.rollback();
    }
    {
        Transaction tx(conn());
        tx.execute(QStringLiteral("INSERT INTO PESSOA (ID) VALUES (2)"));
        // destroyed without commit: rolled back
    }
    try {
        // The second insert of ID 3 breaks the primary key and throws out of the try. tx is
        // destroyed during unwinding, so the first insert of 3 is discarded as well and commit
        // never runs.
        Transaction tx(conn());
        tx.execute(QStringLiteral("INSERT INTO PESSOA (ID) VALUES (3)"));
        tx.execute(QStringLiteral("INSERT INTO PESSOA (ID) VALUES (3)"));
        tx.commit();
    } catch (const DatabaseError &) {
    }
    // Zero rows show that all three paths discarded their inserts.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM PESSOA")).toInt(), 0);
}

TEST_F(DatabaseTest, CursorReadsRowByRow)
{
    Transaction tx(conn());
    for (int i = 1; i <= 5; ++i)
        tx.execute(QStringLiteral("INSERT INTO PESSOA (ID, VALOR) VALUES (?, ?)"), {i, Decimal::fromCentavos(i)});
    // A cursor opened in the same transaction sees its uncommitted rows. Only IDs 3 to 5 pass ID >
    // 2, and ORDER BY fixes their order.
    Cursor c = tx.cursor(QStringLiteral("SELECT ID, VALOR FROM PESSOA WHERE ID > ? ORDER BY ID"), {2});
    QStringList seen;
    while (c.next())
        seen << c.row()["VALOR"].toString();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0.03"), QStringLiteral("0.04"), QStringLiteral("0.05")}));
    tx.commit();
}

TEST(DatabaseOpen, MissingFileGivesDatabaseError)
{
    QTemporaryDir dir;
    try {
        // open must not create a missing file. It throws an I/O error naming the path, and the
        // file still does not exist afterwards.
        Connection::open(dir.filePath(QStringLiteral("NAOEXISTE.FDB")));
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.gdsCode(), gds::ioError);
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAOEXISTE.FDB"))) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("NAOEXISTE.FDB"))));
}

TEST(DatabaseOpen, ReopensAClosedDatabase)
{
    QString path;
    QTemporaryDir dir;
    path = dir.filePath(QStringLiteral("A.FDB"));
    {
        Connection c = Connection::create(path);
        c.execute(QStringLiteral("CREATE TABLE T (N INTEGER)"));
        c.execute(QStringLiteral("INSERT INTO T VALUES (5)"));
        // After close, the same object reports that it is closed and refuses queries. The data
        // written before close is found when the file is opened again.
        c.close();
        EXPECT_FALSE(c.isOpen());
        EXPECT_THROW(c.query(QStringLiteral("SELECT N FROM T")), DatabaseError);
    }
    Connection again = Connection::open(path);
    EXPECT_EQ(again.scalar(QStringLiteral("SELECT N FROM T")).toInt(), 5);
}

// ---------------------------------------------------------------------------------------------
// Statements prepared once, run many times.

class StatementTest : public ::testing::Test {
protected:
    // Table V has one nullable column of each kind a Statement binds; only ID is required.
    void SetUp() override
    {
        db.run(QStringLiteral(R"(
            CREATE TABLE V (ID INTEGER NOT NULL PRIMARY KEY, QTD INTEGER, VALOR NUMERIC(15,2),
                            NOME VARCHAR(10), SIGLA CHAR(4), DATA DATE, MOMENTO TIMESTAMP,
                            TAXA DOUBLE PRECISION);
        )"));
    }
    // This is the order of the seven value columns in both the INSERT and the SELECT below.
    static QString columns() { return QStringLiteral("QTD, VALOR, NOME, SIGLA, DATA, MOMENTO, TAXA"); }
    static int columnIndex(const char *name)
    {
        // Gives the column's position in that list, or -1 when it is absent. The INSERT parameter
        // for it sits one place later, after ID.
        return int(columns().split(QStringLiteral(", ")).indexOf(QString::fromUtf8(name)));
    }
    Connection &conn() { return db.connection(); }
    TempDatabase db;
};

// Each case sets one column of its own row (the others stay null) through the same INSERT and
// reads it back through the same SELECT; the cases alternate between values that fit the
// statement's typed message and values the engine converts, so a run leaves nothing behind
// for the next one.
TEST_F(StatementTest, OneStatementRunsManyTimesAndEveryValueReadsBackExactly)
{
    const QDateTime moment(QDate(2024, 12, 31), QTime(23, 59, 58, 123));
    // 12345 at scale 3 is 12.345, a tie at two decimals; the second value is the same tie below
    // zero.
    const Decimal halfUp = Decimal::fromScaled(12345, 3);
    const Decimal halfDown = Decimal::fromScaled(-12345, 3);
    struct Case {
        const char *what;
        const char *column;
        Value bound;
        Value expected;
    } cases[] = {
        {"Decimal of the column's scale", "VALOR", Decimal::fromCentavos(123456), Decimal::fromCentavos(123456)},
        {"null", "VALOR", nullptr, nullptr},
        {"int into NUMERIC (engine scales it)", "VALOR", 7, Decimal::fromCentavos(700)},
        {"Decimal of more digits rounds as Decimal::rounded", "VALOR", halfUp, halfUp.rounded(2).withScale(2)},
        {"negative Decimal rounds away from zero", "VALOR", halfDown, halfDown.rounded(2).withScale(2)},
        {"Decimal of fewer digits", "VALOR", Decimal::fromScaled(15, 1), Decimal::fromCentavos(150)},
        {"int into INTEGER", "QTD", 42, 42},
        {"text into INTEGER (fallback path)", "QTD", QStringLiteral("-17"), -17},
        {"null into INTEGER", "QTD", nullptr, nullptr},
        {"text into VARCHAR", "NOME", QStringLiteral("D'ÁVILA ç"), QStringLiteral("D'ÁVILA ç")},
        {"VARCHAR filled to its length", "NOME", QStringLiteral("0123456789"), QStringLiteral("0123456789")},
        {"empty text is not null", "NOME", QStringLiteral(""), QStringLiteral("")},
        {"text into CHAR, padding trimmed", "SIGLA", QStringLiteral("AB"), QStringLiteral("AB")},
        {"CHAR of accented letters to its length", "SIGLA", QStringLiteral("ÇÃÕÁ"), QStringLiteral("ÇÃÕÁ")},
        {"date", "DATA", QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"timestamp with milliseconds", "MOMENTO", moment, moment},
        {"date into TIMESTAMP (fallback path)", "MOMENTO", QDate(2023, 1, 2), QDateTime(QDate(2023, 1, 2), QTime(0, 0))},
        {"double", "TAXA", 0.25, 0.25},
    };
    Transaction tx(conn());
    // Both statements are prepared once under tx. The INSERT takes ID plus seven values, and the
    // SELECT takes only the ID.
    Statement insert(tx, QStringLiteral("INSERT INTO V (ID, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)").arg(columns()));
    Statement select(tx, QStringLiteral("SELECT %1 FROM V WHERE ID = ?").arg(columns()));
    EXPECT_EQ(insert.parameterCount(), 8);
    EXPECT_EQ(select.parameterCount(), 1);
    int id = 0;
    for (const Case &c : cases) {
        // The other columns must read back null, so the Values in a fresh Params(8) bind as null.
        Params row(8);
        row[0] = ++id;
        // For example, QTD has columnIndex 0, so its value goes to row[1], right after ID.
        row[size_t(1 + columnIndex(c.column))] = c.bound;
        // execute returns the count of rows affected, which is one per insert.
        EXPECT_EQ(insert.execute(row), 1) << c.what;
    }
    id = 0;
    for (const Case &c : cases) {
        const Rows rows = select.query({++id});
        ASSERT_EQ(rows.size(), 1u) << c.what;
        for (int i = 0; i < rows[0].size(); ++i) {
            const Value &got = rows[0][i];
            // The case's own column must equal the expected Value, print the same and agree on
            // null. Every other column must have stayed null.
            if (i == columnIndex(c.column)) {
                EXPECT_EQ(got, c.expected) << c.what << ": " << got.toString().toStdString();
                EXPECT_EQ(got.toString(), c.expected.toString()) << c.what;
                EXPECT_EQ(got.isNull(), c.expected.isNull()) << c.what;
            } else {
                EXPECT_TRUE(got.isNull()) << c.what << ": column " << i << " holds " << got.toString().toStdString();
            }
        }
    }
    tx.commit();
}

// Too long for the column: whether the text still fits the statement's typed message (bytes of
// UTF-8 within four per character) or not, the engine refuses it, and the statement goes on.
TEST_F(StatementTest, TextLongerThanItsColumnIsTheEnginesTruncationError)
{
    struct Case {
        const char *what;
        const char *column;
        QString text;
    } cases[] = {
        {"VARCHAR, one character more", "NOME", QStringLiteral("01234567890")},
        {"VARCHAR, more bytes than the typed message holds", "NOME", QString(50, QLatin1Char('x'))},
        {"CHAR, one character more", "SIGLA", QStringLiteral("ABCDE")},
        {"CHAR, accented letters", "SIGLA", QStringLiteral("ÇÃÕÁÉ")},
    };
    Transaction tx(conn());
    Statement insert(tx, QStringLiteral("INSERT INTO V (ID, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)").arg(columns()));
    int id = 0;
    for (const Case &c : cases) {
        Params row(8);
        row[0] = ++id;
        // Only the case's column gets text; the other slots bind null.
        row[size_t(1 + columnIndex(c.column))] = c.text;
        try {
            insert.execute(row);
            ADD_FAILURE() << c.what << ": stored";
        } catch (const DatabaseError &e) {
            // The first gds code is the engine's choice: 335544321 (string truncation) when the
            // value fitted the typed message, 335544569 (Dynamic SQL Error) when it was described
            // from the value; the line that says what happened is the same.
            EXPECT_NE(e.gdsCode(), 0) << c.what;
            EXPECT_TRUE(e.lines().contains(QStringLiteral("string right truncation")))
                << c.what << ": " << e.message().toStdString();
        }
        // The failed run leaves the statement usable.
        Params fits(8);
        // IDs above 100 mark the rows that fit. The first four characters of each text fit both
        // VARCHAR(10) and CHAR(4).
        fits[0] = 100 + id;
        fits[size_t(1 + columnIndex(c.column))] = c.text.left(4);
        EXPECT_EQ(insert.execute(fits), 1) << c.what;
    }
    // No refused row was stored, and one fitting row per case was.
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM V WHERE ID < 100")).toInt(), 0);
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM V WHERE ID > 100")).toInt(), int(std::size(cases)));
}

TEST_F(StatementTest, CursorOfAPreparedSelectRunsAgainWithOtherValues)
{
    Transaction tx(conn());
    Statement insert(tx, QStringLiteral("INSERT INTO V (ID, VALOR) VALUES (?, ?)"));
    // Six rows, IDs 1 to 6, each with VALOR equal to its ID in whole units (i * 100 centavos).
    for (int i = 1; i <= 6; ++i)
        insert.execute({i, Decimal::fromCentavos(i * 100)});
    Statement select(tx, QStringLiteral("SELECT ID, VALOR FROM V WHERE ID > ? AND ID <= ? ORDER BY ID"));
    struct Case {
        int from, to;
        QStringList expected;
    } cases[] = {
        {0, 2, {QStringLiteral("1=1.00"), QStringLiteral("2=2.00")}},
        {4, 9, {QStringLiteral("5=5.00"), QStringLiteral("6=6.00")}},
        {6, 9, {}},
    };
    for (const Case &c : cases) {
        // Each call reruns the same prepared select with new bounds. The last case starts at 6 and
        // so yields no rows.
        Cursor cursor = select.cursor({c.from, c.to});
        EXPECT_EQ(cursor.columns().names(), (QStringList{QStringLiteral("ID"), QStringLiteral("VALOR")}));
        QStringList seen;
        while (cursor.next())
            seen << cursor.row()[0].toString() + QLatin1Char('=') + cursor.row()["VALOR"].toString();
        EXPECT_EQ(seen, c.expected) << c.from << ".." << c.to;
    }
    EXPECT_EQ(select.execute({0, 9}), 6) << "execute() of a SELECT counts its rows";
    tx.commit();
}

// The engine answers "request synchronization error" to a fetch after the last row: the cursor
// remembers its end and keeps returning false.
TEST_F(StatementTest, CursorAtItsEndStaysAtItsEnd)
{
    Transaction tx(conn());
    tx.execute(QStringLiteral("INSERT INTO V (ID) VALUES (1)"));
    Statement select(tx, QStringLiteral("SELECT ID FROM V WHERE ID >= ?"));
    // Starting from 1 gives one row and from 2 gives none, so both the end after a row and an
    // empty result are covered.
    for (int from : {1, 2}) {
        Cursor cursor = select.cursor({from});
        while (cursor.next()) {
        }
        try {
            // A further next() after false must return false again without throwing.
            EXPECT_FALSE(cursor.next()) << "from " << from;
        } catch (const DatabaseError &e) {
            ADD_FAILURE() << "from " << from << ": " << e.message().toStdString();
        }
    }
}

// A statement whose transaction has ended (commit, rollback) says so instead of handing the
// engine a released handle (which crashed the program on the second run).
TEST_F(StatementTest, StatementWhoseTransactionEndedIsAnError)
{
    // Each pass ends tx one way and then runs the statement twice more. Both runs must throw the
    // message below and store nothing.
    for (bool commit : {true, false}) {
        Transaction tx(conn());
        Statement insert(tx, QStringLiteral("INSERT INTO V (ID) VALUES (?)"));
        insert.execute({commit ? 1 : 2});
        if (commit)
            tx.commit();
        else
            tx.rollback();
        for (int run = 0; run < 2; ++run) {
            try {
                insert.execute({10 + run});
                ADD_FAILURE() << (commit ? "after commit" : "after rollback") << ": ran";
            } catch (const DatabaseError &e) {
                EXPECT_EQ(e.message(), QStringLiteral("A transação não está ativa.")) << e.message().toStdString();
            }
        }
    }
    // LIST joins the stored IDs. Only the committed 1 remains: 2 was rolled back, and 10 and 11
    // were refused.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT LIST(ID) FROM V")).toString(), QStringLiteral("1"));
}

TEST_F(StatementTest, WrongParameterCountIsAnError)
{
    Transaction tx(conn());
    Statement insert(tx, QStringLiteral("INSERT INTO V (ID, QTD) VALUES (?, ?)"));
    // plain has no placeholders, so any value given to it is one too many.
    Statement plain(tx, QStringLiteral("SELECT COUNT(*) FROM V"));
    EXPECT_EQ(plain.parameterCount(), 0);
    struct Case {
        const char *what;
        Statement *statement;
        Params params;
    } cases[] = {
        {"none of two", &insert, {}},
        {"one of two", &insert, {1}},
        {"three of two", &insert, {1, 2, 3}},
        {"one of two, of a kind the typed message doesn't take", &insert, {QStringLiteral("1")}},
        {"one for none", &plain, {1}},
    };
    // Too few values, too many, and a text where an integer was prepared all fail with a message
    // naming the parameter count.
    for (const Case &c : cases) {
        try {
            c.statement->execute(c.params);
            ADD_FAILURE() << c.what << ": ran";
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("parâmetro"))) << c.what << ": " << e.message().toStdString();
        }
    }
    EXPECT_EQ(insert.execute({1, 2}), 1) << "the statement still runs with the right count";
    // A count of 1 shows that none of the refused runs inserted a row.
    EXPECT_EQ(plain.scalar().toInt(), 1);
}

// ---------------------------------------------------------------------------------------------
// Transaction options, with a second connection as the other user.

class TransactionOptionsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Row 1, ANA, is committed before the second connection opens the same file as another
        // user.
        conn().execute(QStringLiteral("INSERT INTO PESSOA (ID, NOME) VALUES (1, 'ANA')"));
        other = Connection::open(db.path());
    }
    static TransactionOptions with(Isolation isolation, bool readOnly = false)
    {
        TransactionOptions o;
        o.isolation = isolation;
        o.readOnly = readOnly;
        return o;
    }
    Connection other;
};

TEST_F(TransactionOptionsTest, SnapshotDoesNotSeeWhatOthersCommitAfterItStartedReadCommittedDoes)
{
    struct Case {
        const char *what;
        TransactionOptions options;
        bool seesLaterCommit;
    } cases[] = {
        {"read committed", with(Isolation::ReadCommitted), true},
        {"read committed, read-only", with(Isolation::ReadCommitted, true), true},
        {"snapshot", with(Isolation::Snapshot), false},
        {"snapshotReadOnly()", TransactionOptions::snapshotReadOnly(), false},
    };
    int id = 10;
    // Each case counts rows, lets the other connection insert a new ID, then counts again in the
    // same transaction. Read committed sees one more row; snapshot sees none.
    for (const Case &c : cases) {
        Transaction tx(conn(), c.options);
        const auto before = tx.scalar(QStringLiteral("SELECT COUNT(*) FROM PESSOA")).toInt();
        other.execute(QStringLiteral("INSERT INTO PESSOA (ID) VALUES (?)"), {++id});
        const auto after = tx.scalar(QStringLiteral("SELECT COUNT(*) FROM PESSOA")).toInt();
        // toInt yields an optional, hence the dereference.
        EXPECT_EQ(*after - *before, c.seesLaterCommit ? 1 : 0) << c.what;
        tx.commit();
        // After tx ends, a fresh read through conn() finds the row whatever the isolation was.
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM PESSOA WHERE ID = ?"), {id}).toInt(), 1) << c.what;
    }
}

TEST_F(TransactionOptionsTest, ReadOnlyTransactionRefusesWrites)
{
    constexpr long readOnlyTransaction = 335544361; // attempted update during read-only transaction
    const char *writes[] = {
        "UPDATE PESSOA SET NOME = 'BIA' WHERE ID = 1",
        "INSERT INTO PESSOA (ID) VALUES (2)",
        "DELETE FROM PESSOA",
    };
    // Both read-only forms, read committed and snapshot, must refuse an update, an insert and a
    // delete with the same gds code.
    for (const TransactionOptions &options : {with(Isolation::ReadCommitted, true), TransactionOptions::snapshotReadOnly()}) {
        Transaction tx(conn(), options);
        for (const char *sql : writes) {
            try {
                tx.execute(QString::fromUtf8(sql));
                ADD_FAILURE() << sql << ": written";
            } catch (const DatabaseError &e) {
                EXPECT_EQ(e.gdsCode(), readOnlyTransaction) << sql << ": " << e.message().toStdString();
            }
        }
        // Committing after the refused writes must not throw.
        tx.commit();
    }
    // Row 1 still reads ANA, and it is still the only row.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT NOME FROM PESSOA WHERE ID = 1")).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM PESSOA")).toInt(), 1);
}

// Another user holds the row in an open transaction: a bounded wait and no wait at all both end
// in an error that isLockConflict() recognises, and the row keeps the holder's value.
TEST_F(TransactionOptionsTest, RowHeldByAnotherUserIsALockConflict)
{
    TransactionOptions bounded;
    // Waiting stays on but is bounded; the other two cases do not wait at all.
    bounded.lockTimeout = 1;
    TransactionOptions noWait;
    noWait.wait = false;
    TransactionOptions snapshotNoWait = noWait;
    snapshotNoWait.isolation = Isolation::Snapshot;
    struct Case {
        const char *what;
        TransactionOptions options;
    } cases[] = {
        {"wait with lockTimeout = 1", bounded},
        {"nowait", noWait},
        {"snapshot, nowait", snapshotNoWait},
    };
    // holder, on the other connection, updates row 1 and keeps its transaction open through every
    // case.
    Transaction holder(other);
    holder.execute(QStringLiteral("UPDATE PESSOA SET NOME = 'BIA' WHERE ID = 1"));
    for (const Case &c : cases) {
        // Each tx leaves scope after its failed update and is rolled back there.
        Transaction tx(conn(), c.options);
        try {
            tx.execute(QStringLiteral("UPDATE PESSOA SET NOME = 'CAIO' WHERE ID = 1"));
            ADD_FAILURE() << c.what << ": updated a held row";
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(isLockConflict(e)) << c.what << ": " << e.gdsCode() << " " << e.message().toStdString();
        }
    }
    // Once holder commits, its value BIA is the one that stays.
    holder.commit();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT NOME FROM PESSOA WHERE ID = 1")).toString(), QStringLiteral("BIA"));
}

TEST(LockConflict, OnlyLockErrorsAreLockConflicts)
{
    struct Case {
        long gds;
        bool conflict;
    } cases[] = {
        {gds::deadlock, true},       {gds::lockConflict, true},       {gds::updateConflict, true},
        {gds::lockTimeout, true},    {gds::uniqueKeyViolation, false}, {gds::ioError, false},
        {0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isLockConflict(DatabaseError(QStringLiteral("x"), c.gds, 0, {})), c.conflict) << c.gds;
}

TEST_F(TransactionOptionsTest, ScopeExitRollsBackWhateverTheOptions)
{
    TransactionOptions noUndo;
    noUndo.isolation = Isolation::Snapshot;
    // Even with automatic undo off, dropping the transaction must not keep its work.
    noUndo.autoUndo = false;
    TransactionOptions noWait;
    noWait.wait = false;
    int id = 10;
    // Each option set does an insert, an update of row 1 and a prepared insert, then leaves scope
    // without commit. Afterwards only ANA's row remains, unchanged.
    for (const TransactionOptions &options : {TransactionOptions{}, noUndo, noWait}) {
        {
            Transaction tx(conn(), options);
            tx.execute(QStringLiteral("INSERT INTO PESSOA (ID) VALUES (?)"), {++id});
            tx.execute(QStringLiteral("UPDATE PESSOA SET NOME = 'BIA' WHERE ID = 1"));
            Statement insert(tx, QStringLiteral("INSERT INTO PESSOA (ID) VALUES (?)"));
            insert.execute({++id});
        }
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM PESSOA")).toInt(), 1) << id;
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT NOME FROM PESSOA WHERE ID = 1")).toString(), QStringLiteral("ANA"));
    }
}

// ---------------------------------------------------------------------------------------------
// Forced writes stay with the file: off when create() makes it, then as the last open set them.

TEST(ForcedWrites, CreateLeavesThemOffAndOpenSetsThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FW.FDB"));
    // MON$DATABASE reports the file's forced-writes setting as 0 or 1.
    const QString read = QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE");
    {
        Connection c = Connection::create(path);
        EXPECT_EQ(c.scalar(read).toInt(), 0) << "as created";
    }
    // A nullopt means open leaves the file's setting as it is. true or false sets it, and the
    // setting stays for later opens, as the third and fourth steps show.
    struct Step {
        const char *what;
        std::optional<bool> forcedWrites;
        int expected;
    } steps[] = {
        {"reopened as it is", std::nullopt, 0},
        {"turned on", true, 1},
        {"reopened as it is, stays on", std::nullopt, 1},
        {"turned off", false, 0},
        {"turned on with page buffers", true, 1},
    };
    for (const Step &s : steps) {
        ConnectionSettings settings;
        settings.forcedWrites = s.forcedWrites;
        // The optional is tested for has_value here, so page buffers are set on both turn-on
        // steps.
        if (s.expected && s.forcedWrites)
            settings.pageBuffers = 2048;
        Connection c = Connection::open(path, settings);
        EXPECT_EQ(c.scalar(read).toInt(), s.expected) << s.what;
    }
    ConnectionSettings on;
    on.forcedWrites = true;
    const QString path2 = dir.filePath(QStringLiteral("FW2.FDB"));
    // create also applies forcedWrites when it is given settings.
    Connection c = Connection::create(path2, on);
    EXPECT_EQ(c.scalar(read).toInt(), 1) << "created with forcedWrites = true";
}

} // namespace
