// One month (May 2024, entity 1, unit 1101) of the planning/budget and expenditure files of the
// sample installation: BM_ExportaMes writes them as the run does (escreveArquivo), BM_BuscaLinhas
// only runs each writer's consulta() and fetches its rows, on the same connection.
//
// The installation is made once, untimed, in a temporary folder at scale TCEPE_BENCH_ESCALA
// (default 50), or reused from the folder named by TCEPE_BENCH_AMOSTRA (never created there).
// Both benchmarks run after one untimed pass of the queries, so both read a warm page cache.
//
// How to read them: BM_ExportaMes / BM_BuscaLinhas (real time) is the cost of the whole file
// pattern (checks, formatting, files, status list) over the bare fetch. BuscaLinhas leaves out
// what a writer's own linhas() adds to consulta() (the extra check queries of some writers) and
// the files an option skips (no query is run for them in the export either). "sem_escritor"
// counts file numbers with no writer registered: the two results are partial unless it is 0.
// TCEPE_BENCH_ARQUIVOS ("3,5,12") measures only the files listed, to isolate a slow one.
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/config/Configuracao.h"
#include "core/db/Database.h"
#include "demo/Instalacao.h"
#include "sagres/Escritor.h"
#include "sagres/ExportacaoArquivos.h"
#include "sagres/ExportacaoEstado.h"
#include "sagres/ListaStatus.h"
#include "sagres/LogErros.h"
#include "sagres/TabelasTCE.h"

#include "AmostraBench.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using namespace tcepe::sagres;

namespace {

// Planning and budget (1 to 5, 12, 13) and expenditure (14 to 20, 33, 34).
const QList<int> kArquivos = {1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 17, 18, 19, 20, 33, 34};
constexpr int kReferencia = 5;


// Everything made once per process: the installation, its connection, the run state.
struct Contexto {
    std::optional<QTemporaryDir> temporaria; // only when the installation is ours
    QString instalacao;
    QTemporaryDir saida;
    tcepe::db::Connection conexao;
    std::unique_ptr<TabelasTCE> tabelas;
    std::unique_ptr<LogErros> log;
    ListaStatus status;
    tcepe::SemProgresso progresso;
    EstadoExecucao estado;
    QList<int> arquivos = kArquivos;
    int semEscritor = 0;

    Contexto()
    {
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        instalacao = amostraDoBenchmark(temporaria);

        conexao = tcepe::db::Connection::open(instalacao + QStringLiteral("/ARQ2024/ORVA2024.FDB"),
                                              tcepe::connectionSettingsFromEnvironment(env));

        // The lists the run loads, from where the run finds them.
        const tcepe::config::Configuracao configuracao(instalacao);
        tabelas = std::make_unique<TabelasTCE>(configuracao.CaminhoSistema(QStringLiteral("TD")));
        if (!tabelas->carrega(ListaTCE::ElementoDespesa) || !tabelas->carrega(ListaTCE::FonteRecurso))
            throw std::runtime_error("court lists not found in " + tabelas->pasta().toStdString());

        if (!saida.isValid())
            throw std::runtime_error("no temporary folder for the files");
        log = std::make_unique<LogErros>(saida.filePath(QStringLiteral("LOG_ERROS.XML")));

        estado.ANO = QStringLiteral("2024");
        estado.ano = 2024;
        estado.periodo = periodoDaReferencia(kReferencia, estado.ano);
        estado.chINICIAL = estado.periodo.chINICIAL;
        estado.chElenco = estado.periodo.chElenco;
        estado.pasta = saida.path() + QLatin1Char('/');
        estado.PREFIXO = prefixoDosArquivos(QStringLiteral("1101"), kReferencia, estado.ANO);
        estado.empresa = 1;
        estado.unidade = QStringLiteral("1101");
        estado.codigoUnidade = 1101;
        estado.filtro.empresas = {1};
        const tcepe::db::Value formato =
            conexao.scalar(QStringLiteral("SELECT COALESCE(FORMATO_EMP, 'P') AS \"FORMATO_EMP\" FROM CADCLI"));
        const QString tipo = formato.isNull() ? QString() : formato.toString().trimmed();
        estado.TipoNEMPG = tipo.isEmpty() ? QStringLiteral("P") : tipo;

        const QString lista = env.value(QStringLiteral("TCEPE_BENCH_ARQUIVOS")).trimmed();
        if (!lista.isEmpty()) {
            arquivos.clear();
            for (const QString &n : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
                arquivos << n.trimmed().toInt();
            std::fprintf(stderr, "only the files %s\n", qPrintable(lista));
        }
        for (const int n : arquivos)
            if (!escritorRegistrado(n))
                ++semEscritor;
    }

    // The writing context of one pass, in its own snapshot as a run makes it.
    struct Passagem {
        explicit Passagem(Contexto &c)
            : leitura(c.conexao, tcepe::db::TransactionOptions::snapshotReadOnly()),
              contexto(leitura, c.progresso, *c.log, c.status)
        {
            contexto.tabelas = c.tabelas.get();
            contexto.pastaTrabalho = c.saida.path();
            contexto.conexao = &c.conexao;
            contexto.totalArquivos = int(c.arquivos.size());
        }
        tcepe::db::Transaction leitura;
        ContextoEscrita contexto;
    };

    // Rows fetched by the writers' own queries; files an option skips run none. `detalhe` prints
    // each file's rows and time (the untimed warm-up), to point at a slow query.
    long buscaLinhas(bool detalhe = false)
    {
        Passagem passagem(*this);
        long linhas = 0;
        for (const int n : arquivos) {
            const FabricaEscritor *fabrica = escritorRegistrado(n);
            if (!fabrica)
                continue;
            const std::unique_ptr<Escritor> escritor = (*fabrica)(estado);
            if (escritor->ignorado())
                continue;
            const Consulta c = escritor->consulta();
            QElapsedTimer relogio;
            relogio.start();
            const long achadas = long(passagem.leitura.query(c.sql, c.parametros).size());
            linhas += achadas;
            if (detalhe)
                std::fprintf(stderr, "file %2d: %7ld rows %8lld ms\n", n, achadas, relogio.elapsed());
        }
        return linhas;
    }
};

std::unique_ptr<Contexto> g_contexto;

Contexto *contexto(benchmark::State &state)
{
    if (!g_contexto) {
        try {
            g_contexto = std::make_unique<Contexto>();
            g_contexto->buscaLinhas(true); // warm-up, untimed
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            return nullptr;
        }
    }
    return g_contexto.get();
}

void BM_ExportaMes(benchmark::State &state)
{
    Contexto *c = contexto(state);
    if (!c)
        return;
    int ignorados = 0;
    try {
        for (auto _ : state) {
            state.PauseTiming();
            c->log->iniciar();
            c->status.limpar(c->estado.pasta);
            Contexto::Passagem passagem(*c);
            ignorados = 0;
            state.ResumeTiming();
            for (const int n : c->arquivos) {
                const FabricaEscritor *fabrica = escritorRegistrado(n);
                if (!fabrica)
                    continue;
                const std::unique_ptr<Escritor> escritor = (*fabrica)(c->estado);
                if (escreveArquivo(c->estado, passagem.contexto, *escritor) == u"3" && escritor->ignorado())
                    ++ignorados;
            }
            passagem.contexto.confirmaGravacoes();
        }
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
        return;
    }
    // Every pass writes the same files: count the last one's from the status list.
    long linhas = 0;
    qint64 bytes = 0;
    for (int i = 0; i < c->status.quantidade(); ++i) {
        const ListaStatus::Linha &l = c->status.linha(i);
        linhas += l.linhas.value_or(0);
        if (!l.caminho.isEmpty())
            bytes += QFileInfo(l.caminho).size();
    }
    state.counters["linhas"] = double(linhas);
    state.counters["bytes"] = double(bytes);
    state.counters["arquivos"] = double(c->status.quantidade());
    state.counters["ignorados"] = double(ignorados);
    state.counters["erros_log"] = double(c->log->quantidade());
    state.counters["sem_escritor"] = double(c->semEscritor);
}
BENCHMARK(BM_ExportaMes)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuscaLinhas(benchmark::State &state)
{
    Contexto *c = contexto(state);
    if (!c)
        return;
    long linhas = 0;
    try {
        for (auto _ : state)
            linhas = c->buscaLinhas();
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["linhas_buscadas"] = double(linhas);
    state.counters["sem_escritor"] = double(c->semEscritor);
}
BENCHMARK(BM_BuscaLinhas)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connection closes before the temporary installation goes, not at static destruction.
    g_contexto.reset();
    return 0;
}
