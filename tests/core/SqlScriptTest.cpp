/*
 * Checks the script runner behind TempDatabase: where splitScript ends each statement and which
 * line it records, running DDL inside SET TERM blocks, and the line named when a statement fails.
 */
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

using namespace tcepe::db;
using tcepe::testing::TempDatabase;

TEST(SqlScript, SplitsOnTerminatorsOutsideTextAndComments)
{
    const auto st = splitScript(QStringLiteral(
        "-- comentário; com ponto e vírgula\n"
        "CREATE TABLE A (X VARCHAR(10));\n"
        "INSERT INTO A VALUES ('a;b''c');\n"
        "/* bloco ; */ INSERT INTO A VALUES ('d');\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P RETURNS (N INTEGER) AS BEGIN N = 1; SUSPEND; END^\n"
        "SET TERM ; ^\n"
        "COMMIT;\n"));
    ASSERT_EQ(st.size(), 5u);
    EXPECT_EQ(st[0].line, 2);
    EXPECT_EQ(st[1].sql, QStringLiteral("INSERT INTO A VALUES ('a;b''c')"));
    EXPECT_TRUE(st[3].sql.endsWith(QStringLiteral("SUSPEND; END")));
    EXPECT_EQ(st[3].line, 6);
    EXPECT_EQ(st[4].sql, QStringLiteral("COMMIT"));
}

TEST(SqlScript, RunsTablesTriggersAndSelectableProcedures)
{
    TempDatabase db;
    db.run(QStringLiteral(
        "CREATE TABLE A (ID INTEGER NOT NULL PRIMARY KEY, X VARCHAR(10));\n"
        "CREATE GENERATOR GEN_A;\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER A_BI FOR A BEFORE INSERT AS BEGIN\n"
        "  IF (NEW.ID IS NULL OR NEW.ID = 0) THEN NEW.ID = GEN_ID(GEN_A, 1);\n"
        "END^\n"
        "CREATE PROCEDURE CONTA RETURNS (N INTEGER) AS BEGIN SELECT COUNT(*) FROM A INTO :N; SUSPEND; END^\n"
        "SET TERM ; ^\n"
        "INSERT INTO A (ID, X) VALUES (0, 'á');\n"
        "INSERT INTO A (ID, X) VALUES (0, 'b');\n"));
    // Both inserts pass ID 0, so the trigger draws 1 and 2 from GEN_A. SUSPEND makes CONTA
    // selectable with SELECT.
    EXPECT_EQ(db.connection().scalar(QStringLiteral("SELECT N FROM CONTA")).toInt(), 2);
    EXPECT_EQ(db.connection().scalar(QStringLiteral("SELECT MAX(ID) FROM A")).toInt(), 2);
}

TEST(SqlScript, FailingStatementNamesItsLine)
{
    TempDatabase db;
    try {
        db.run(QStringLiteral("CREATE TABLE A (X INTEGER);\n\nSELECT Y FROM A;\n"));
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("linha 3"))) << e.message().toStdString();
    }
}
