// What the accountant waits for: the whole export run (checks and files, as `tcepe-cli export`
// runs it) of January, May and December of the sample (every file of a month's remittance) and
// of the year-end reference 13, beside the bare fetch of every row that
// run reads (each SELECT it ran, with its values, replayed in one snapshot and fetched to the
// end). "razao" is run / fetch: the program's own cost over the database's.
//
// The installation is made once, untimed, at scale TCEPE_BENCH_ESCALA (default 50), or reused
// from TCEPE_BENCH_AMOSTRA (the runs change it as an export does: January's DT_INSERIR, the
// journal lock). One untimed run per month records its statements and warms the page cache.
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/config/Configuracao.h"
#include "core/db/Database.h"
#include "demo/Instalacao.h"
#include "sagres/Exportacao.h"
#include "support/ExportacaoSemJanela.h"

#include "AmostraBench.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace tcepe;
using namespace tcepe::sagres;

namespace {

using tcepe::testing::PrompterSim;

struct Consulta {
    QString sql;
    db::Params parametros;
};

struct Contexto {
    std::optional<QTemporaryDir> temporaria;
    QString instalacao;
    QTemporaryDir saida;
    std::unique_ptr<config::Configuracao> configuracao;
    PrompterSim prompter;
    std::unique_ptr<Tdm> dm;
    std::map<int, std::vector<Consulta>> consultas; // the SELECTs of one run, by month

    Contexto()
    {
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        instalacao = amostraDoBenchmark(temporaria);
        configuracao = std::make_unique<config::Configuracao>(instalacao, env);
        dm = std::make_unique<Tdm>(*configuracao, prompter, connectionSettingsFromEnvironment(env));
        dm->abrir();
    }

    void exporta(int mes)
    {
        const ResultadoExportacao r =
            testing::exportaSemJanela(dm->Conexao(), *configuracao, mes, saida.filePath(QStringLiteral("R%1").arg(mes)),
                                      saida.filePath(QStringLiteral("LOG_ERROS.XML")));
        if (r.fim == FimExportacao::Interrompida || r.fim == FimExportacao::Cancelada)
            throw std::runtime_error("the run stopped at step " + std::to_string(r.etapa));
    }

    // One untimed run that records its SELECTs.
    void grava(int mes)
    {
        std::vector<Consulta> &lista = consultas[mes];
        lista.clear();
        dm->Conexao().setRunObserver([&](const QString &sql, const db::Params &p) { lista.push_back({sql, p}); });
        try {
            exporta(mes);
        } catch (...) {
            dm->Conexao().setRunObserver({});
            throw;
        }
        dm->Conexao().setRunObserver({});
    }

    long buscaNua(int mes)
    {
        db::Transaction leitura(dm->Conexao(), db::TransactionOptions::snapshotReadOnly());
        long linhas = 0;
        for (const Consulta &c : consultas[mes]) {
            db::Cursor cursor = leitura.cursor(c.sql, c.parametros);
            while (cursor.next())
                ++linhas;
        }
        leitura.commit();
        return linhas;
    }
};

std::unique_ptr<Contexto> g_contexto;
std::map<int, double> g_execucao, g_busca; // seconds per month

Contexto *contexto(benchmark::State &state)
{
    if (!g_contexto) {
        try {
            g_contexto = std::make_unique<Contexto>();
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            return nullptr;
        }
    }
    return g_contexto.get();
}

void BM_ExecucaoCompleta(benchmark::State &state)
{
    const int mes = int(state.range(0));
    Contexto *c = contexto(state);
    if (!c)
        return;
    try {
        c->grava(mes);
        for (auto _ : state) {
            QElapsedTimer t;
            t.start();
            c->exporta(mes);
            g_execucao[mes] = t.nsecsElapsed() / 1e9;
        }
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["consultas"] = double(c->consultas[mes].size());
    // The files the run wrote: the whole remittance of its reference.
    state.counters["arquivos"] =
        double(QDir(c->saida.filePath(QStringLiteral("R%1").arg(mes))).entryList({QStringLiteral("*.txt")}, QDir::Files).size());
}
BENCHMARK(BM_ExecucaoCompleta)->Arg(1)->Arg(5)->Arg(12)->Arg(13)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuscaNua(benchmark::State &state)
{
    const int mes = int(state.range(0));
    Contexto *c = contexto(state);
    if (!c)
        return;
    if (c->consultas[mes].empty()) {
        state.SkipWithError("run BM_ExecucaoCompleta of this month first");
        return;
    }
    long linhas = 0;
    try {
        for (auto _ : state) {
            QElapsedTimer t;
            t.start();
            linhas = c->buscaNua(mes);
            g_busca[mes] = t.nsecsElapsed() / 1e9;
        }
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["linhas"] = double(linhas);
    if (g_execucao.count(mes) && g_busca[mes] > 0)
        state.counters["razao"] = g_execucao[mes] / g_busca[mes];
}
BENCHMARK(BM_BuscaNua)->Arg(1)->Arg(5)->Arg(12)->Arg(13)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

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
