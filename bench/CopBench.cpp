// The COP 4.320 file of May of the sample (entity 1) beside the bare fetch of every row it reads
// (each SELECT the run made, with its values, replayed in one snapshot and fetched to the end).
// "razao" is run / fetch: the program's own cost over the database's.
//
// The installation is TCEPE_BENCH_AMOSTRA's, or one made untimed at TCEPE_BENCH_ESCALA
// (default 50). One untimed run records the statements and warms the page cache.
#include "cop/GeradorCOP.h"
#include "cop/ListaStatusCOP.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/config/Configuracao.h"
#include "core/db/Database.h"
#include "support/RecordingPrompter.h"

#include "AmostraBench.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace tcepe;

namespace {

// One recorded statement: its SQL text and the parameter values it ran with, kept so that the same
// fetch can be replayed later.
struct Consulta {
    QString sql;
    db::Params parametros;
};

// Built once per process by contexto(). It holds the open session and the SELECTs that grava()
// captured, which buscaNua() replays.
struct Contexto {
    std::optional<QTemporaryDir> temporaria;
    QString instalacao;
    QTemporaryDir saida;
    std::unique_ptr<config::Configuracao> configuracao;
    testing::RecordingPrompter prompter;
    std::unique_ptr<Tdm> dm;
    // Filled only by grava(). Until it runs this is empty and buscaNua() fetches nothing.
    std::vector<Consulta> consultas;
    int ano = 0;

    Contexto()
    {
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        instalacao = amostraDoBenchmark(temporaria);
        configuracao = std::make_unique<config::Configuracao>(instalacao, env);
        dm = std::make_unique<Tdm>(*configuracao, prompter, connectionSettingsFromEnvironment(env));
        dm->abrir();
        // The year comes from the configuration's text; toInt gives 0 when that text is not a
        // number.
        ano = configuracao->ano().toInt();
    }

    void gera()
    {
        cop::ListaStatusCOP status;
        SemProgresso progresso;
        cop::GeradorCOP gerador(dm->Conexao(), status, progresso);
        cop::EscolhasCOP escolhas;
        escolhas.empresa = 1;
        // Month 5 of the configured year; the optional periodoDoMes returns is dereferenced
        // without a check.
        escolhas.periodo = *cop::periodoDoMes(ano, 5);
        escolhas.caminho = saida.filePath(QStringLiteral("Lei4320.txt"));
        // Every call writes Lei4320.txt to the same path in saida, replacing the file of the
        // previous run.
        gerador.gera(escolhas);
    }

    void grava()
    {
        consultas.clear();
        // The observer sees every statement the connection runs. Only those whose trimmed text
        // starts with SELECT, in any letter case, are kept, since only reads can be replayed as a
        // bare fetch.
        dm->Conexao().setRunObserver([this](const QString &sql, const db::Params &p) {
            if (sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                consultas.push_back({sql, p});
        });
        try {
            gera();
        } catch (...) {
            dm->Conexao().setRunObserver({});
            throw;
        }
        dm->Conexao().setRunObserver({});
    }

    // Returns the total row count of all recorded SELECTs, all read in one read-only snapshot.
    // Counting rows without decoding them isolates the database's share of the run.
    long buscaNua()
    {
        db::Transaction leitura(dm->Conexao(), db::TransactionOptions::snapshotReadOnly());
        long linhas = 0;
        for (const Consulta &c : consultas) {
            db::Cursor cursor = leitura.cursor(c.sql, c.parametros);
            while (cursor.next())
                ++linhas;
        }
        leitura.commit();
        return linhas;
    }
};

std::unique_ptr<Contexto> g_contexto;
// Seconds of the last timed iteration of each benchmark. Each stays 0 until its benchmark runs,
// and razao needs both.
double g_geracao = 0, g_busca = 0;

// The first caller builds the context and runs grava() once, untimed, which also warms the page
// cache. On an exception it marks the calling benchmark skipped and returns null.
Contexto *contexto(benchmark::State &state)
{
    if (!g_contexto) {
        try {
            g_contexto = std::make_unique<Contexto>();
            g_contexto->grava();
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            return nullptr;
        }
    }
    return g_contexto.get();
}

void BM_COP_Maio(benchmark::State &state)
{
    Contexto *c = contexto(state);
    if (!c)
        return;
    try {
        for (auto _ : state) {
            QElapsedTimer t;
            t.start();
            c->gera();
            // Overwritten on every iteration, so razao uses the last of the two runs.
            g_geracao = t.nsecsElapsed() / 1e9;
        }
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
        return;
    }
    // The statement count comes from the untimed recorded run, not from the timed ones.
    state.counters["consultas"] = double(c->consultas.size());
}
BENCHMARK(BM_COP_Maio)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_COP_BuscaNua(benchmark::State &state)
{
    Contexto *c = contexto(state);
    if (!c)
        return;
    long linhas = 0;
    try {
        for (auto _ : state) {
            QElapsedTimer t;
            t.start();
            linhas = c->buscaNua();
            g_busca = t.nsecsElapsed() / 1e9;
        }
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["linhas"] = double(linhas);
    // Present only when BM_COP_Maio ran earlier in the same process; a filter that selects only
    // this benchmark leaves g_geracao at 0 and omits razao. For example, a 0.8 s run over a 0.2 s
    // fetch gives 4.
    if (g_geracao > 0 && g_busca > 0)
        state.counters["razao"] = g_geracao / g_busca;
}
BENCHMARK(BM_COP_BuscaNua)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_contexto.reset(); // the session closes before its temporary installation goes
    return 0;
}
