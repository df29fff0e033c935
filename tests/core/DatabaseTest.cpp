#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace tcepe;
using namespace tcepe::db;
using tcepe::testing::TempDatabase;

namespace {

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
    const QString hostile = QStringLiteral("D'ÁVILA'); DELETE FROM PESSOA; -- ção €");
    conn().execute(QStringLiteral("INSERT INTO PESSOA (ID, NOME) VALUES (?, ?)"), {1, hostile});
    conn().execute(QStringLiteral("INSERT INTO PESSOA (ID, NOME) VALUES (?, ?)"), {2, QStringLiteral("OUTRO")});

    const Rows rows = conn().query(QStringLiteral("SELECT ID, NOME FROM PESSOA WHERE NOME = ?"), {hostile});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["NOME"].toString(), hostile);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM PESSOA")).toInt(), 2);
}

TEST_F(DatabaseTest, CharacterOutsideWindows1252IsRejectedNotMangled)
{
    try {
        conn().execute(QStringLiteral("INSERT INTO PESSOA (ID, NOME) VALUES (1, ?)"), {QStringLiteral("Ωmega")});
        FAIL() << "a character with no WIN1252 form was stored";
    } catch (const DatabaseError &e) {
        EXPECT_NE(e.gdsCode(), 0);
        EXPECT_FALSE(e.lines().isEmpty());
    }
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM PESSOA")).toInt(), 0);
}

TEST_F(DatabaseTest, AmountsStayExact)
{
    const Decimal big = *Decimal::parse(QStringLiteral("9999999999999.99"));
    conn().execute(QStringLiteral("INSERT INTO PESSOA (ID, VALOR) VALUES (0, ?)"), {big});
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT VALOR FROM PESSOA WHERE ID = 0")).toDecimal(), big);

    Transaction tx(conn());
    for (int i = 1; i <= 1000; ++i)
        tx.execute(QStringLiteral("INSERT INTO ITEM (ID, VALOR) VALUES (?, ?)"), {i, Decimal::fromCentavos(10)});
    tx.commit();
    const Value sum = conn().scalar(QStringLiteral("SELECT SUM(VALOR) FROM ITEM"));
    ASSERT_TRUE(std::holds_alternative<Decimal>(sum.storage())) << "NUMERIC passed through another type";
    EXPECT_EQ(sum.toDecimal()->toString(), QStringLiteral("100.00"));
}

TEST_F(DatabaseTest, ValuesOfEveryKindRoundTrip)
{
    const QDate date(2024, 2, 29);
    const QDateTime moment(QDate(2024, 12, 31), QTime(23, 59, 58, 123));
    const QString longText = QString(40000, QLatin1Char('x')) + QStringLiteral(" ação");
    conn().execute(QStringLiteral("INSERT INTO PESSOA (ID, SIGLA, DATA, MOMENTO, OBS, TAXA, VALOR) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {7, QStringLiteral("AB"), date, moment, longText, 0.25, nullptr});
    const Rows rows = conn().query(QStringLiteral("SELECT * FROM PESSOA"));
    ASSERT_EQ(rows.size(), 1u);
    const Row &r = rows[0];
    EXPECT_EQ(r["sigla"].toString(), QStringLiteral("AB")) << "CHAR padding must be trimmed";
    EXPECT_EQ(r["DATA"].toDate(), date);
    EXPECT_EQ(r["MOMENTO"].toDateTime(), moment);
    EXPECT_EQ(r["OBS"].toString(), longText);
    EXPECT_EQ(r["TAXA"].toDouble(), 0.25);
    EXPECT_TRUE(r["VALOR"].isNull()) << "NULL must not read as zero";
    EXPECT_TRUE(r["NOME"].isNull());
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
    EXPECT_THROW(conn().query(QStringLiteral("SELECT ID FROM PESSOA WHERE ID = ?")), DatabaseError);
}

TEST_F(DatabaseTest, ConstraintViolationsCarryTheirGdsCodes)
{
    conn().execute(QStringLiteral("INSERT INTO PESSOA (ID) VALUES (1)"));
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
        Transaction tx(conn());
        tx.execute(QStringLiteral("INSERT INTO PESSOA (ID) VALUES (3)"));
        tx.execute(QStringLiteral("INSERT INTO PESSOA (ID) VALUES (3)"));
        tx.commit();
    } catch (const DatabaseError &) {
    }
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM PESSOA")).toInt(), 0);
}

TEST_F(DatabaseTest, CursorReadsRowByRow)
{
    Transaction tx(conn());
    for (int i = 1; i <= 5; ++i)
        tx.execute(QStringLiteral("INSERT INTO PESSOA (ID, VALOR) VALUES (?, ?)"), {i, Decimal::fromCentavos(i)});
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
        c.close();
        EXPECT_FALSE(c.isOpen());
        EXPECT_THROW(c.query(QStringLiteral("SELECT N FROM T")), DatabaseError);
    }
    Connection again = Connection::open(path);
    EXPECT_EQ(again.scalar(QStringLiteral("SELECT N FROM T")).toInt(), 5);
}

} // namespace
