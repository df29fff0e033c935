// What the data layer costs to fetch and decode rows (text, dates, exact amounts), beside the
// same fetch that decodes nothing: the yardstick for the exports, which read large results.
#include "support/TempDatabase.h"

#include <benchmark/benchmark.h>

using namespace tcepe;
using namespace tcepe::db;

namespace {

// The function-local statics build the table on the first call only, so every benchmark reads the
// same 20000 rows.
testing::TempDatabase &fixture()
{
    static testing::TempDatabase db;
    static bool pronto = false;
    if (!pronto) {
        db.run(QStringLiteral("CREATE TABLE L (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(80), "
                              "SIGLA CHAR(10), DATA DATE, VALOR NUMERIC(15,2));"));
        Transaction tx(db.connection());
        // For example, row 400 gets 400×37 = 14800 centavos (148.00) and 2024-01-01 plus 34 days
        // (400 mod 366), which is 2024-02-04.
        for (int i = 0; i < 20000; ++i)
            tx.execute(QStringLiteral("INSERT INTO L VALUES (?, ?, ?, ?, ?)"),
                       {i, QStringLiteral("FORNECEDOR AÇÃO %1").arg(i), QStringLiteral("AB"),
                        QDate(2024, 1, 1).addDays(i % 366), Decimal::fromCentavos(i * 37)});
        // All inserts go in one transaction with a single commit.
        tx.commit();
        pronto = true;
    }
    return db;
}

void BM_QueryAllRows(benchmark::State &state)
{
    auto &db = fixture();
    for (auto _ : state) {
        // The whole result is materialised and decoded into Rows before the loop goes on.
        Rows rows = db.connection().query(QStringLiteral("SELECT ID, NOME, SIGLA, DATA, VALOR FROM L"));
        benchmark::DoNotOptimize(rows.data());
    }
    // The 20000 must match the insert loop's bound, or items per second will be wrong.
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_QueryAllRows)->Unit(benchmark::kMillisecond);

void BM_CursorSumAmounts(benchmark::State &state)
{
    auto &db = fixture();
    for (auto _ : state) {
        Transaction tx(db.connection());
        Cursor c = tx.cursor(QStringLiteral("SELECT VALOR FROM L"));
        Decimal total;
        while (c.next())
            total += c.row()[0].decimalOr();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_CursorSumAmounts)->Unit(benchmark::kMillisecond);

void BM_EngineOnlyCount(benchmark::State &state)
{
    auto &db = fixture();
    // A single value comes back, so this is the engine's scan cost with no row decoding, the
    // yardstick for the other two.
    for (auto _ : state)
        benchmark::DoNotOptimize(db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM L")));
}
BENCHMARK(BM_EngineOnlyCount)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
