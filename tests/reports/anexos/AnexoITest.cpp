// Annex I's computed table on a small hand-built journal and commitments: one case per row rule
// (movement without kind 36, balances with it, gross deposits, the credit and debit natures, the
// entity filter, the payables lines of the month, the side totals), the function and group
// variants, and the pages and spreadsheet read back.
#include "reports/anexos/AnexoI.h"
#include "reports/engine/Painter.h"
#include "reports/engine/Planilha.h"

#include "LeituraXlsx.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace tcepe {
// Amounts in failure messages.
void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.toString().toStdString();
}
} // namespace tcepe

namespace {

using namespace tcepe::reports;
using tcepe::Decimal;
using tcepe::testing::TempDatabase;

// Turns an amount written with a point and two decimals, such as "300.00", into a Decimal. The
// result of Decimal::parse is dereferenced without a check, so every literal in the case tables
// must be one that parse accepts. "20" "0.00" in the first table joins into "200.00" before it
// gets here.
Decimal r$(const char *texto)
{
    return *Decimal::parse(QString::fromLatin1(texto));
}

// Loads the schema, then adds the single CADCLI row for year 2024, entity 1. The page and
// spreadsheet tests read the heading and the four signatory names and titles back from this row.
void criaBase(TempDatabase &b)
{
    b.runFile(QStringLiteral("host/schema.sql"));
    b.run(QStringLiteral(
        "INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA, PREN, PRE, TESN, TES, CONN, CON) VALUES ('2024', "
        "'PREFEITURA MUNICIPAL DE TESTE', 1, 'ANA PREFEITA', 'PREFEITA', 'BRUNO TESOUREIRO', 'TESOUREIRO', "
        "'CARLA CONTADORA', 'CONTADORA CRC-PE 1234');"));
}

// The journal of the cases: entity 1 unless stated; the month is March 2024.
void diario(TempDatabase &b)
{
    // Worked numbers for March, entity 1. 221101 is 300: the 999 of kind 36, entity 2's 7777 and
    // April's 55 are left out. 221107 is 220 - 20 = 200, so 2211 and 22 are 500. Cash and bank
    // before the period are 1000 + 500 = 1500. At the end, cash is 1000 + 999 - 100 = 1899, so 25
    // is 2399. Deposits are 243 = 100 and 233 = 40. Payables are 242 = 1000 - 300 = 700 and 232 =
    // 200, which makes 24 = 800 and 23 = 240.
    b.run(QStringLiteral(
        // Cash and bank before the period (the opening entry of 1 January included).
        "INSERT INTO CONDIA (BALCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('251101', 1, '2024-01-01', 1000, 0, 1);"
        "INSERT INTO CONDIA (BALCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('251102', 1, '2024-02-10', 500, 0, 2);"
        // Revenue of the month: credit-natured, credit minus debit.
        "INSERT INTO CONDIA (BALCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('221101', 1, '2024-03-05', 0, 300, 2);"
        "INSERT INTO CONDIA (BALCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('221107', 1, '2024-03-10', 20, 220, 2);"
        // Kind 36 in the period: no movement line, but the cash balance at the end.
        "INSERT INTO CONDIA (BALCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('221101', 1, '2024-03-06', 0, 999, 36);"
        "INSERT INTO CONDIA (BALCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('251101', 1, '2024-03-06', 999, 0, 36);"
        "INSERT INTO CONDIA (BALCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('251101', 1, '2024-03-20', 0, 100, 2);"
        // A deposit: 100 in, 40 out.
        "INSERT INTO CONDIA (BALCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('233001', 1, '2024-03-12', 40, 100, 2);"
        // Expenditure of function 10 (Saúde): debit-natured.
        "INSERT INTO CONDIA (BALCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('211110', 1, '2024-03-15', 250, 0, 2);"
        // Another entity, and a day after the period.
        "INSERT INTO CONDIA (BALCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('221101', 2, '2024-03-05', 0, 7777, 2);"
        "INSERT INTO CONDIA (BALCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('221101', 1, '2024-04-01', 0, 55, 2);"
        // Allocations: budget of entity 1, extra-budget of entity 1, budget of entity 2.
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, GRUPO, CODLO) VALUES (10, 1, 'N', '10', '3', '0201');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, GRUPO, CODLO) VALUES (11, 1, 'S', '04', '3', '0201');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, GRUPO, CODLO) VALUES (20, 2, 'N', '01', '3', '0101');"
        // The month-3 example: 1,000 committed in March with 300 paid in March; 200 paid in March
        // of a commitment of February.
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM, VAPAG, DTPAG) VALUES (1, 10, '2024-03-04', 1000, 0, 300, '2024-03-20');"
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM, VAPAG, DTPAG) VALUES (2, 10, '2024-02-10', 500, 0, 200, '2024-03-08');"
        // Extra-budget and another entity's commitments count in no payables line of entity 1.
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM, VAPAG, DTPAG) VALUES (3, 11, '2024-03-01', 9000, 0, 9000, '2024-03-01');"
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM, VAPAG, DTPAG) VALUES (4, 20, '2024-03-01', 4444, 0, 0, NULL);"));
}

// Wraps a temporary database. Passing false leaves only the schema and the CADCLI row, so a case
// can add exactly the rows it needs.
struct Base {
    TempDatabase banco;
    Base(bool comDiario = true)
    {
        criaBase(banco);
        if (comDiario)
            diario(banco);
    }
    // Each call opens its own read-only snapshot transaction and builds the parameters in the
    // order period, entity, variant. By default it computes for entity 1 with the budget variant;
    // std::nullopt for the entity means every entity.
    AnexoI calcula(const Periodo &p, std::optional<int> entidade = 1, VarianteAnexoI v = VarianteAnexoI::Orcamentario)
    {
        tcepe::db::Transaction tx(banco.connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
        return calculaAnexoI(tx, {p, entidade, v});
    }
};

// Records a non-fatal failure and returns nullopt when no row carries the code, so the caller's
// EXPECT_EQ also fails instead of dereferencing null. Otherwise it returns the row's optional
// amount, which is empty on title and blank rows.
std::optional<Decimal> valor(const LadoAnexoI &lado, const char *balco)
{
    const LinhaAnexoI *l = lado.linha(QString::fromLatin1(balco));
    if (!l) {
        ADD_FAILURE() << "sem a linha " << balco;
        return std::nullopt;
    }
    return l->valor;
}

// A missing row gives -1, which matches none of the expected columns (1 to 3), so a missing row
// fails the column check too.
int colunaDe(const LadoAnexoI &lado, const char *balco)
{
    const LinhaAnexoI *l = lado.linha(QString::fromLatin1(balco));
    return l ? l->coluna : -1;
}

// Builds one Base, with the journal, for the whole suite in SetUpTestSuite and frees it in
// TearDownTestSuite. Each test in this suite only reads through snapshot transactions, so they can
// share the database in any order.
class AnexoIJornal : public ::testing::Test {
protected:
    static void SetUpTestSuite() { base_ = new Base; }
    static void TearDownTestSuite()
    {
        delete base_;
        base_ = nullptr;
    }
    static Base *base_;
};
Base *AnexoIJornal::base_ = nullptr;

// The whole table for March 2024, entity 1, with the budget variant.
TEST_F(AnexoIJornal, EveryRowRuleOfTheJournalVariant)
{
    const AnexoI a = base_->calcula(periodoDoMes(3, 2024));
    // receita picks the left side (true) or the right side (false). coluna is where the amount
    // sits: 1 for an account, 2 for a sub-total, 3 for a total.
    const struct {
        const char *caso;
        bool receita;
        const char *balco;
        const char *esperado;
        int coluna;
    } casos[] = {
        {"kind 36 changes no movement line", true, "221101", "300.00", 1},
        {"credit-natured: credit minus debit", true, "221107", "20" "0.00", 1},
        {"sub-total of current revenue", true, "2211", "500.00", 2},
        {"total of budget revenue", true, "22", "500.00", 3},
        {"an account without entries is 0", true, "221103", "0.00", 1},
        {"gross inflow of deposits on the left", true, "243", "100.00", 2},
        {"gross outflow of deposits on the right", false, "233", "40.00", 2},
        {"balance before the period, opening included", true, "25", "1500.00", 3},
        {"cash before the period", true, "251101", "1000.00", 1},
        {"banks before the period", true, "251102", "500.00", 1},
        {"kind 36 changes the cash at the end", false, "251101", "1899.00", 1},
        {"balance at the end", false, "25", "2399.00", 3},
        {"debit-natured: debit minus credit", false, "211110", "250.00", 1},
        {"total of budget expenditure", false, "21", "250.00", 3},
        {"new payables of the month", true, "242", "700.00", 2},
        {"payables of earlier months paid in the month", false, "232", "200.00", 2},
        {"extra-budget receipts: 241 + 242 + 243 + 244", true, "24", "800.00", 3},
        {"extra-budget payments: 231 + 232 + 233 + 234", false, "23", "240.00", 3},
    };
    // Each case checks both the amount and the column, so a right value placed in the wrong column
    // still fails.
    for (const auto &c : casos) {
        // Names the case in every failure message raised inside this iteration.
        SCOPED_TRACE(c.caso);
        const LadoAnexoI &lado = c.receita ? a.receita : a.despesa;
        EXPECT_EQ(valor(lado, c.balco), r$(c.esperado));
        EXPECT_EQ(colunaDe(lado, c.balco), c.coluna);
    }
    // Titles and blank lines carry no amount.
    for (const LinhaAnexoI &l : a.receita.linhas) {
        // A row with an empty code is a title or a blank line; the first case table already covers
        // every row that has a code.
        if (l.balco.isEmpty()) {
            EXPECT_FALSE(l.valor.has_value()) << l.nome.toStdString();
        }
    }
    // Totals: the sum of column 3 of each side.
    EXPECT_EQ(a.receita.total, r$("2800.00")); // 500 + 800 + 1500
    EXPECT_EQ(a.despesa.total, r$("2889.00")); // 250 + 240 + 2399
}

// Row counts and a few fixed positions. The right side's 1 + 28 + 14 = 43 rows is also the count
// the spreadsheet test uses to find its TOTAL line.
TEST_F(AnexoIJornal, RowsInTheirOrderWithTheirTitles)
{
    const AnexoI a = base_->calcula(periodoDoMes(3, 2024));
    // 27 rows on the revenue side: the heading, the budget block and the extra-budget block
    // through "Exatores".
    ASSERT_EQ(a.receita.linhas.size(), 27u);
    ASSERT_EQ(a.despesa.linhas.size(), 1u + 28u + 14u);
    EXPECT_EQ(a.receita.linhas[0].nome, QStringLiteral("ORÇAMENTÁRIO"));
    EXPECT_EQ(a.receita.linhas[14].nome, QStringLiteral("  (Contrapartida de despesa"));
    EXPECT_EQ(a.receita.linhas[26].nome, QStringLiteral("  Exatores"));
    // Index 10 of the expenditure side is the Saúde function account, whose 250 the first test
    // checks.
    EXPECT_EQ(a.despesa.linhas[10].balco, QStringLiteral("211110"));
    EXPECT_EQ(a.despesa.linhas[10].nome, QStringLiteral(" Saúde"));
    EXPECT_EQ(a.despesa.linhas[28].nome, QStringLiteral(" Encargos Especiais"));
    EXPECT_EQ(a.despesa.linhas[37].nome, QStringLiteral("SALDO PARA O MES SEGUINTE"));
}

TEST_F(AnexoIJornal, ATypedPeriodLeavesThePayablesAtZero)
{
    const AnexoI a = base_->calcula(periodoDigitado(QDate(2024, 3, 1), QDate(2024, 3, 31), 2024));
    EXPECT_EQ(valor(a.receita, "242"), Decimal{});
    EXPECT_EQ(valor(a.despesa, "232"), Decimal{});
    EXPECT_EQ(valor(a.receita, "24"), r$("100.00"));
    EXPECT_EQ(valor(a.receita, "221101"), r$("300.00")); // the rest as for the month
}

// With no entity filter, 221101 is 300 + 7777 = 8077, and April's 55 still stays out. Entity 2
// alone has 7777 of revenue and no cash or bank rows, so its 25 is zero.
TEST_F(AnexoIJornal, WithoutAnEntityEveryEntityCounts)
{
    const AnexoI a = base_->calcula(periodoDoMes(3, 2024), std::nullopt);
    EXPECT_EQ(valor(a.receita, "221101"), r$("8077.00"));
    EXPECT_EQ(valor(a.receita, "242"), r$("5144.00")); // 700 + 4,444 committed by entity 2
    const AnexoI so2 = base_->calcula(periodoDoMes(3, 2024), 2);
    EXPECT_EQ(valor(so2.receita, "221101"), r$("7777.00"));
    EXPECT_EQ(valor(so2.receita, "25"), Decimal{});
}

// Each case puts one budget allocation of entity 1 and its commitments in an empty journal. As a
// result 242 equals 24 and equals the left total, and 232 equals the right total. For example, the
// parcel case commits 400 on 10 March and pays a 150 parcel on 25 March, which leaves 250 on the
// left.
TEST(AnexoIEmpenhosAPagar, PayablesOfTheMonthWithAndWithoutParcels)
{
    // linhas holds the DESPES and DESSUB inserts; mes is the month of 2024 to report. esquerda is
    // the expected 242 amount and direita the expected 232 amount.
    const struct {
        const char *caso;
        const char *linhas; // DESPES and DESSUB of allocation 10 (budget, entity 1)
        int mes;
        const char *esquerda, *direita;
    } casos[] = {
        {"paid in the same month without parcels",
         "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM, VAPAG, DTPAG) VALUES (1, 10, '2024-03-04', 1000, 0, 300, '2024-03-20');",
         3, "700.00", "0.00"},
        {"a commitment of February paid in March",
         "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM, VAPAG, DTPAG) VALUES (2, 10, '2024-02-10', 500, 0, 200, '2024-03-08');",
         3, "0.00", "200.00"},
        {"only the last month reaches the report",
         "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM, VAPAG, DTPAG) VALUES (2, 10, '2024-02-10', 500, 0, 200, '2024-03-08');",
         2, "500.00", "0.00"},
        {"a parcel of a commitment of the month",
         "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM) VALUES (5, 10, '2024-03-10', 400, 2);"
         "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, DTPAG, VAPAG) VALUES (5, 1, '2024-03-10', '2024-03-25', 150);",
         3, "250.00", "0.00"},
        {"a parcel of an earlier month by its own date",
         "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM) VALUES (6, 10, '2024-01-15', 800, 1);"
         "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, DTPAG, VAPAG) VALUES (6, 1, '2024-02-01', '2024-03-02', 80);",
         3, "0.00", "80.00"},
        // Liquidated and paid in March, of a commitment of January: a payable of an earlier month
        // paid, not a payment that neither line takes.
        {"a parcel liquidated in the month of a commitment of January",
         "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM) VALUES (7, 10, '2024-01-15', 800, 1);"
         "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, DTPAG, VAPAG) VALUES (7, 1, '2024-03-01', '2024-03-02', 80);",
         3, "0.00", "80.00"},
        // January starts on the 2nd: a commitment of the opening day is not January's expenditure,
        // and its payment in January is a payable of before the month.
        {"a commitment of the opening day paid in January",
         "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM, VAPAG, DTPAG) VALUES (9, 10, '2024-01-01', 500, 0, 200, '2024-01-10');",
         1, "0.00", "200.00"},
        {"a commitment of January paid in January",
         "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM, VAPAG, DTPAG) VALUES (9, 10, '2024-01-02', 500, 0, 200, '2024-01-10');",
         1, "300.00", "0.00"},
        {"a parcel without its own date of a commitment of February (liquidated as a whole)",
         "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM, DTLIQ) VALUES (8, 10, '2024-02-15', 800, 1, '2024-02-20');"
         "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (8, 1, '2024-03-02', 90);",
         3, "0.00", "90.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A fresh database per case, so PKEMP values repeat across cases without clashing and no
        // case sees another's rows.
        Base b(false);
        // The allocation goes in before the case's commitments that refer to it.
        b.banco.run(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N');") + QString::fromLatin1(c.linhas));
        const AnexoI a = b.calcula(periodoDoMes(c.mes, 2024));
        EXPECT_EQ(valor(a.receita, "242"), r$(c.esquerda));
        EXPECT_EQ(valor(a.despesa, "232"), r$(c.direita));
        EXPECT_EQ(valor(a.receita, "24"), r$(c.esquerda));
        EXPECT_EQ(a.receita.total, r$(c.esquerda));
        EXPECT_EQ(a.despesa.total, r$(c.direita));
    }
}

// Adds names for functions, groups and a unit, two revenue allocations (30 budget, 31
// extra-budget), receipts, and a cash account C1 tied to account 311101 with cash-book entries in
// February and March.
TEST(AnexoIVariantes, FunctionAndGroupFromReceiptsPaymentsAndCash)
{
    Base b;
    b.banco.run(QStringLiteral(
        "INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('04', 'ADMINISTRAÇÃO');"
        "INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('10', 'SAÚDE');"
        "INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('0', 'NÃO SE APLICA');"
        "INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('3', 'OUTRAS DESPESAS CORRENTES');"
        "INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('4', 'INVESTIMENTOS');"
        "INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0201', 'SECRETARIA DE SAÚDE');"
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('11125001', 'IPTU');"
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('99001', 'CONSIGNAÇÕES');"
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (30, 1, '11125001', 'N');"
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (31, 1, '99001', 'S');"
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN) VALUES (1, 30, 123.45, '2024-03-10');"
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN) VALUES (2, 30, 1000, '2024-02-10');"
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN) VALUES (3, 31, 60, '2024-03-11');"
        "INSERT INTO DESCON (CONTA, BALCO, EMPRESA) VALUES ('C1', '311101', 1);"
        "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (1, 'C1', '2024-02-01', 0, 50);"
        "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (2, 'C1', '2024-03-05', 10, 0);"));

    // Worked numbers for the function variant. Receipts of March are 123.45, and February's 1000
    // is out. The extra-budget receipt is 60. Cash account 311101 holds 50 before the period and
    // 50 - 10 = 40 at its end. Function 10 pays 300 + 200 = 500 in March, and function 04 pays
    // 9000 from the extra-budget allocation.
    const AnexoI f = b.calcula(periodoDoMes(3, 2024), 1, VarianteAnexoI::Funcao);
    EXPECT_EQ(valor(f.receita, "1"), r$("123.45"));
    EXPECT_EQ(valor(f.receita, "11"), r$("123.45"));
    EXPECT_EQ(valor(f.receita, "12"), Decimal{});
    EXPECT_EQ(valor(f.receita, "99"), r$("60.00"));
    EXPECT_EQ(valor(f.receita, "999"), r$("60.00"));
    EXPECT_EQ(f.receita.linha(QStringLiteral("999"))->nome, QStringLiteral("  CONSIGNAÇÕES"));
    EXPECT_EQ(valor(f.receita, "311101"), r$("50.00")); // cash before the period
    EXPECT_EQ(valor(f.despesa, "311101"), r$("40.00")); // and at its end
    EXPECT_EQ(valor(f.despesa, "000010"), r$("500.00")); // payments of March of function 10
    // A function's row takes every allocation of the function, extra-budget ones too.
    EXPECT_EQ(valor(f.despesa, "000004"), r$("9000.00"));
    EXPECT_EQ(valor(f.despesa, "0000"), r$("500.00"));
    EXPECT_EQ(valor(f.despesa, "99"), r$("9000.00"));
    EXPECT_EQ(f.despesa.linha(QStringLiteral("9900"))->nome, QStringLiteral("  SECRETARIA DE SAÚDE"));
    EXPECT_EQ(f.receita.total, r$("233.45"));  // 123.45 + 60 + 50
    EXPECT_EQ(f.despesa.total, r$("9540.00")); // 500 + 9,000 + 40

    // For the group variant, both allocations belong to group 3, so it holds 300 + 200 + 9000 =
    // 9500. Group 4 has a row but no allocation, so it stays zero.
    const AnexoI g = b.calcula(periodoDoMes(3, 2024), 1, VarianteAnexoI::Grupo);
    EXPECT_EQ(valor(g.despesa, "00003"), r$("9500.00"));
    EXPECT_EQ(valor(g.despesa, "00004"), Decimal{});
    // linha returns pointers into the same row vector, so adding one checks that the first group
    // row comes straight after the "0000" row.
    EXPECT_EQ(g.despesa.linha(QStringLiteral("0000")) + 1, g.despesa.linha(QStringLiteral("00003")));
    // Group "0" is left out; nine blank lines follow the last group, then the blank before the extra-budget.
    const LinhaAnexoI *ultimo = g.despesa.linha(QStringLiteral("00004"));
    ASSERT_NE(ultimo, nullptr);
    EXPECT_EQ(g.despesa.linha(QStringLiteral("00000")), nullptr);
    // The position of the last group row, found by subtracting the start of the row vector from
    // its pointer. The ten rows after it must have no name and no amount, and the extra-budget
    // heading comes eleventh.
    const auto i = size_t(ultimo - g.despesa.linhas.data());
    for (size_t k = 1; k <= 10; ++k) {
        EXPECT_TRUE(g.despesa.linhas[i + k].nome.isEmpty()) << k;
        EXPECT_FALSE(g.despesa.linhas[i + k].valor.has_value()) << k;
    }
    EXPECT_EQ(g.despesa.linhas[i + 11].nome, QStringLiteral("EXTRA-ORÇAMENTÁRIA"));
}

// Runs the pdftotext program named by TCEPE_PDFTOTEXT with -layout, writing to standard output
// ("-"), and waits with no time limit. If it fails, the test records a failure but still returns
// whatever text was read, so the later contains checks print it.
QString textoDoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral(TCEPE_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        ADD_FAILURE() << "pdftotext falhou";
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The client data is read and committed in its own transaction before calcula opens another one
// for each case.
TEST_F(AnexoIJornal, PagesReadBackWithHeadingTotalsAndSignatures)
{
    tcepe::db::Transaction tx(base_->banco.connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
    const DadosCliente cliente = dadosDoCliente(tx.query(QStringLiteral("SELECT * FROM CADCLI")).front());
    tx.commit();
    QTemporaryDir dir;
    const struct {
        const char *caso;
        Periodo periodo;
        const char *linha;
    } casos[] = {
        {"month", periodoDoMes(3, 2024), "01/03/2024 até 31/03/2024"},
        {"January from the 2nd", periodoDoMes(1, 2024), "02/01/2024 até 31/01/2024"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const AnexoI a = base_->calcula(c.periodo);
        // Each case writes over the same file in the temporary directory.
        const QString pdf = dir.filePath(QStringLiteral("anexo.pdf"));
        savePdf(buildPageModel(relatorioAnexoI(a, molduraAnexoI(cliente, c.periodo, brasaoPadrao()), cliente)), pdf);
        const QString texto = textoDoPdf(pdf);
        for (const char *esperado : {"ESTADO DE PERNAMBUCO", "TRIBUNAL DE CONTAS", "PREFEITURA MUNICIPAL DE TESTE",
                                     "BALANCETE FINANCEIRO", "ANEXO TC-01", "Página 1 de 1", "RECEITA", "DESPESA",
                                     "ANA PREFEITA", "PREFEITA", "BRUNO TESOUREIRO", "CARLA CONTADORA", "CONTADORA CRC-PE 1234"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.linha))) << texto.toStdString();
        // Only the March case carries the amounts. The totals appear in Brazilian form (2.800,00
        // and 2.889,00). The revenue row and the expenditure row of the same index share one
        // printed line under -layout.
        if (c.periodo.mes == 3) {
            // The side totals on the TOTAL line, and the side-by-side rows on one line.
            EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("TOTAL\\s+2\\.800,00\\s*TOTAL\\s+2\\.889,00"))))
                << texto.toStdString();
            EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Receita Tributária\\s+300,00\\s+Judiciária"))))
                << texto.toStdString();
        }
    }
}

// The spreadsheet is built with an empty coat of arms, and the cells are read back as a map from
// cell reference to a value plus a flag that tells a number from text.
TEST_F(AnexoIJornal, SpreadsheetHoldsNumbersNotText)
{
    tcepe::db::Transaction tx(base_->banco.connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
    const DadosCliente cliente = dadosDoCliente(tx.query(QStringLiteral("SELECT * FROM CADCLI")).front());
    tx.commit();
    const Periodo p = periodoDoMes(3, 2024);
    const AnexoI a = base_->calcula(p);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("anexo.xlsx"));
    salvaPlanilha({tabelaAnexoI(a, molduraAnexoI(cliente, p, {}), cliente)}, arquivo);
    const auto c = tcepe::testing::celulasXlsx(arquivo);
    // Seven heading lines, a blank line, the column headings on row 9, the rows from row 10.
    EXPECT_EQ(c.value(QStringLiteral("A1")).valor, QStringLiteral("ESTADO DE PERNAMBUCO"));
    EXPECT_EQ(c.value(QStringLiteral("A6")).valor, QStringLiteral("01/03/2024 até 31/03/2024"));
    EXPECT_EQ(c.value(QStringLiteral("A9")).valor, QStringLiteral("RECEITA - Títulos"));
    EXPECT_EQ(c.value(QStringLiteral("A10")).valor, QStringLiteral("ORÇAMENTÁRIO"));
    ASSERT_TRUE(c.value(QStringLiteral("D10")).numero);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("D10")).valor.toDouble(), 500.0);
    ASSERT_TRUE(c.value(QStringLiteral("B12")).numero); // "  Receita Tributária"
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("B12")).valor.toDouble(), 300.0);
    EXPECT_EQ(c.value(QStringLiteral("A12")).valor, QStringLiteral("  Receita Tributária"));
    // On the revenue side, columns B to D hold columns 1 to 3, and H holds column 3 of the
    // expenditure side. Row 10's 500 sits only in D.
    EXPECT_FALSE(c.contains(QStringLiteral("B10"))); // a row fills one column only
    // The total line after the longer (right) side: 43 rows from row 10.
    EXPECT_EQ(c.value(QStringLiteral("A53")).valor, QStringLiteral("TOTAL"));
    ASSERT_TRUE(c.value(QStringLiteral("D53")).numero);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("D53")).valor.toDouble(), 2800.0);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("H53")).valor.toDouble(), 2889.0);
    EXPECT_EQ(c.value(QStringLiteral("A55")).valor, QStringLiteral("ANA PREFEITA - PREFEITA"));
}

} // namespace
