// Annex I for each month of the sample, as the accountant waits for it: one read-only snapshot,
// the computed table, then the PDF (laid out and painted) or the .xlsx, written to a temporary
// folder. Goal: under 2 s per month. The journal variant, all entities.
//
// The installation is made once, untimed, at scale TCEPE_BENCH_ESCALA (default 50), or reused
// from TCEPE_BENCH_AMOSTRA (only read). Needs no display: the platform is offscreen.
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/config/Configuracao.h"
#include "core/db/Database.h"
#include "reports/anexos/AnexoI.h"
#include "reports/engine/Painter.h"
#include "reports/engine/Planilha.h"
#include "support/ExportacaoSemJanela.h"

#include "AmostraBench.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <memory>
#include <optional>

using namespace tcepe;
using namespace tcepe::reports;

namespace {

struct Contexto {
    std::optional<QTemporaryDir> temporaria;
    QString instalacao;
    QTemporaryDir saida;
    std::unique_ptr<config::Configuracao> configuracao;
    tcepe::testing::PrompterSim prompter;
    std::unique_ptr<Tdm> dm;
    DadosCliente cliente;

    Contexto()
    {
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        instalacao = amostraDoBenchmark(temporaria);
        configuracao = std::make_unique<config::Configuracao>(instalacao, env);
        dm = std::make_unique<Tdm>(*configuracao, prompter, connectionSettingsFromEnvironment(env));
        dm->abrir();
        cliente = dadosDoCliente(dm->cliente());
    }

    AnexoI calcula(int mes)
    {
        db::Transaction tx(dm->Conexao(), db::TransactionOptions::snapshotReadOnly());
        return calculaAnexoI(tx, {periodoDoMes(mes, cliente.ano), std::nullopt, VarianteAnexoI::Orcamentario});
    }
    Moldura moldura(int mes) const { return molduraAnexoI(cliente, periodoDoMes(mes, cliente.ano), brasaoPadrao()); }
};

std::unique_ptr<Contexto> g_contexto;

Contexto &contexto()
{
    if (!g_contexto)
        g_contexto = std::make_unique<Contexto>();
    return *g_contexto;
}

void BM_AnexoIPdf(benchmark::State &state)
{
    Contexto &c = contexto();
    const int mes = int(state.range(0));
    const QString arquivo = c.saida.filePath(QStringLiteral("anexo-i-%1.pdf").arg(mes));
    for (auto _ : state) {
        const AnexoI a = c.calcula(mes);
        savePdf(buildPageModel(relatorioAnexoI(a, c.moldura(mes), c.cliente)), arquivo);
    }
}
BENCHMARK(BM_AnexoIPdf)->DenseRange(1, 12)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnexoIXlsx(benchmark::State &state)
{
    Contexto &c = contexto();
    const int mes = int(state.range(0));
    const QString arquivo = c.saida.filePath(QStringLiteral("anexo-i-%1.xlsx").arg(mes));
    for (auto _ : state) {
        const AnexoI a = c.calcula(mes);
        salvaPlanilha({tabelaAnexoI(a, c.moldura(mes), c.cliente)}, arquivo);
    }
}
BENCHMARK(BM_AnexoIXlsx)->DenseRange(1, 12)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The computation alone: what the database costs of each month.
void BM_AnexoICalculo(benchmark::State &state)
{
    Contexto &c = contexto();
    const int mes = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(c.calcula(mes));
}
BENCHMARK(BM_AnexoICalculo)->DenseRange(1, 12)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QGuiApplication app(argc, argv); // fonts are measured while the pages are laid out
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_contexto.reset(); // the session closes before its temporary installation goes
    return 0;
}
