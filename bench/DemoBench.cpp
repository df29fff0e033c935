// The time `tcepe-cli demo create` takes and the size of what it makes, for a small town
// (scale 1) and a large city (scale 50): one whole installation per iteration.
#include "demo/Instalacao.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

double megabytes(const QString &arquivo)
{
    return double(QFileInfo(arquivo).size()) / (1024.0 * 1024.0);
}

void BM_DemoCreate(benchmark::State &state)
{
    const int escala = int(state.range(0));
    double ano = 0, anterior = 0;
    long linhas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        tcepe::demo::OpcoesInstalacao op;
        op.pasta = dir.filePath(QStringLiteral("amostra"));
        op.escala = escala;
        linhas = 0;
        state.ResumeTiming();
        tcepe::demo::criarInstalacao(op, [&](const QString &l) {
            // Table lines end with their row count; the "Total" lines are skipped.
            const QString t = l.trimmed();
            if (l.startsWith(QLatin1String("    ")) && !t.startsWith(QLatin1String("Total")) && !t.contains(QLatin1String("códigos")))
                linhas += t.section(QLatin1Char(' '), -1).remove(QLatin1Char('.')).toLong();
        });
        state.PauseTiming();
        ano = megabytes(op.pasta + QStringLiteral("/ARQ2024/ORVA2024.FDB"));
        anterior = megabytes(op.pasta + QStringLiteral("/ARQ2023/ORVA2023.FDB"));
        state.ResumeTiming();
    }
    state.counters["MB_2024"] = ano;
    state.counters["MB_2023"] = anterior;
    state.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_DemoCreate)->Arg(1)->Arg(50)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
