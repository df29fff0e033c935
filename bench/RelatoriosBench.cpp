// Any registered report by name, as the accountant waits for it: its PDF (computed over one
// snapshot, laid out and painted) and its .xlsx, written to a temporary folder; and, untimed,
// the SELECTs one computation runs with the rows they fetch, which must not grow into one query
// per row.
//
//   bench_relatorios [--home DIR] --report NAME [its options] [--report NAME [options]]...
//                    [--benchmark_... flags]
//
// e.g. bench_relatorios --home /tmp/s50 --report anexo-ii --month 05 --report anexo-iii --bimestre 3
// Without --home the installation is TCEPE_BENCH_AMOSTRA, or one made untimed at scale
// TCEPE_BENCH_ESCALA (default 50). The installation is only read. Needs no display.
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/config/Configuracao.h"
#include "core/db/Database.h"
#include "reports/engine/PageModel.h"
#include "reports/engine/Painter.h"
#include "reports/engine/Planilha.h"
#include "reports/engine/Registry.h"
#include "support/ExportacaoSemJanela.h"

#include "AmostraBench.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace tcepe;
using namespace tcepe::reports;

namespace {

// One --report request. Option keys are the flags as typed, such as "--month"; an option that
// takes no value is stored with an empty value.
struct Pedido {
    QString nome;
    QHash<QString, QString> opcoes;
};

// Gives the report engine its session and prompter. The options each benchmark assigns belong to
// ReportRequest and are shared by every request.
class Sessao : public ReportRequest {
public:
    explicit Sessao(const QString &instalacao)
    {
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        configuracao_ = std::make_unique<config::Configuracao>(instalacao, env);
        dm_ = std::make_unique<Tdm>(*configuracao_, prompter_, connectionSettingsFromEnvironment(env));
        dm_->abrir();
    }
    Tdm &session() override { return *dm_; }
    Prompter &prompter() override { return prompter_; }

private:
    // Declared before prompter_ and dm_, so it is destroyed after both; dm_ is built from the two.
    std::unique_ptr<config::Configuracao> configuracao_;
    tcepe::testing::PrompterSim prompter_;
    std::unique_ptr<Tdm> dm_;
};

// Members are destroyed in reverse order: the session closes first, then saida, and temporaria,
// holding any installation that was made, goes last.
struct Contexto {
    std::optional<QTemporaryDir> temporaria;
    QTemporaryDir saida;
    std::unique_ptr<Sessao> sessao;
};

std::unique_ptr<Contexto> g_contexto;

// Throws for an unknown name. It is called both while parsing arguments and inside the timed
// loops.
const RegisteredReport &relatorio(const QString &nome)
{
    const RegisteredReport *r = findReport(nome);
    if (!r)
        throw std::runtime_error("no report named " + nome.toStdString());
    return *r;
}

void BM_Pdf(benchmark::State &state, const Pedido &p)
{
    Sessao &s = *g_contexto->sessao;
    // Assigning replaces the whole map, so options from an earlier request do not carry over.
    s.options = p.opcoes;
    const QString arquivo = g_contexto->saida.filePath(p.nome + QStringLiteral(".pdf"));
    for (auto _ : state) {
        // The report lookup runs inside the timed loop too. build returns nullopt when the report
        // printed nothing, and the benchmark is then skipped.
        const std::optional<Report> r = relatorio(p.nome).build(s);
        if (!r) {
            state.SkipWithError("the report printed nothing");
            return;
        }
        // Each iteration overwrites the same file in saida.
        savePdf(buildPageModel(*r), arquivo);
    }
}

void BM_Xlsx(benchmark::State &state, const Pedido &p)
{
    Sessao &s = *g_contexto->sessao;
    s.options = p.opcoes;
    const QString arquivo = g_contexto->saida.filePath(p.nome + QStringLiteral(".xlsx"));
    for (auto _ : state) {
        const std::optional<std::vector<Tabela>> t = buildTables(relatorio(p.nome), s);
        if (!t) {
            state.SkipWithError("the report printed nothing");
            return;
        }
        salvaPlanilha(*t, arquivo);
    }
}

// Untimed: the statements one PDF run sends, each fetched again to the end in one snapshot.
void contaConsultas(const Pedido &p)
{
    Sessao &s = *g_contexto->sessao;
    s.options = p.opcoes;
    struct Consulta {
        QString sql;
        db::Params parametros;
    };
    std::vector<Consulta> consultas;
    db::Connection &c = s.session().Conexao();
    // Every statement is recorded, writes included, so the statement count printed can exceed the
    // SELECT count.
    c.setRunObserver([&](const QString &sql, const db::Params &par) { consultas.push_back({sql, par}); });
    try {
        (void)relatorio(p.nome).build(s);
    } catch (...) {
        // The lambda holds a reference to the local vector, so it must be removed before this
        // function returns, even on an exception.
        c.setRunObserver({});
        throw;
    }
    c.setRunObserver({});
    long selects = 0, linhas = 0;
    db::Transaction leitura(c, db::TransactionOptions::snapshotReadOnly());
    for (const Consulta &q : consultas) {
        // Only reads are replayed; the other statements are only counted.
        if (!q.sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            continue;
        ++selects;
        db::Cursor cursor = leitura.cursor(q.sql, q.parametros);
        while (cursor.next())
            ++linhas;
    }
    leitura.commit();
    // A SELECT count that grows with the row count, such as 1201 SELECTs for 1200 rows, points at
    // one query per row.
    std::fprintf(stderr, "%s: %zu statements, %ld SELECTs fetching %ld rows\n", qPrintable(p.nome), consultas.size(),
                 selects, linhas);
}

// Our own arguments; the rest is left for Google Benchmark.
std::optional<QString> separaArgumentos(int &argc, char **argv, std::vector<Pedido> &pedidos)
{
    std::optional<QString> home;
    // Keeps argv[0] and every --benchmark_ flag, in their order, for Google Benchmark.
    std::vector<char *> resto{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--benchmark_"))) {
            resto.push_back(argv[i]);
        } else if (a == QLatin1String("--home") && i + 1 < argc) {
            home = QString::fromLocal8Bit(argv[++i]);
        } else if (a == QLatin1String("--report") && i + 1 < argc) {
            pedidos.push_back({QString::fromLocal8Bit(argv[++i]), {}});
        } else if (a.startsWith(QLatin1String("--")) && !pedidos.empty()) {
            const RegisteredReport &r = relatorio(pedidos.back().nome);
            const auto o = std::find_if(r.options.begin(), r.options.end(), [&](const ReportOption &x) { return x.name == a; });
            if (o == r.options.end())
                throw std::runtime_error("report " + r.name.toStdString() + " has no option " + a.toStdString());
            // An option whose declared value is non-empty consumes the next argument. A repeated
            // option keeps only the last value, since QHash::insert replaces it.
            const bool comValor = !o->value.isEmpty();
            if (comValor && i + 1 >= argc)
                throw std::runtime_error("option " + a.toStdString() + " needs a value");
            pedidos.back().opcoes.insert(a, comValor ? QString::fromLocal8Bit(argv[++i]) : QString());
        } else {
            throw std::runtime_error("unexpected argument: " + a.toStdString());
        }
    }
    // argv is rewritten in place. For example, "x --report a --month 05 --benchmark_filter=pdf"
    // leaves argc 2: the program name and the filter.
    argc = int(resto.size());
    for (size_t i = 0; i < resto.size(); ++i)
        argv[i] = resto[i];
    return home;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts are measured while the pages are laid out
    std::vector<Pedido> pedidos;
    try {
        const std::optional<QString> home = separaArgumentos(argc, argv, pedidos);
        if (pedidos.empty())
            throw std::runtime_error("usage: bench_relatorios [--home DIR] --report NAME [options]...");
        g_contexto = std::make_unique<Contexto>();
        // --home takes precedence over the environment; with it, temporaria stays empty.
        const QString instalacao = home ? *home : amostraDoBenchmark(g_contexto->temporaria);
        g_contexto->sessao = std::make_unique<Sessao>(instalacao);
        // Runs before any timing, so its fetches also warm the page cache for the benchmarks.
        for (const Pedido &p : pedidos)
            contaConsultas(p);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    for (const Pedido &p : pedidos) {
        QString rotulo = p.nome;
        // QHash iteration order is unspecified, so the order of options in a label can vary
        // between runs.
        for (auto i = p.opcoes.cbegin(); i != p.opcoes.cend(); ++i)
            rotulo += QLatin1Char(' ') + i.key() + (i.value().isEmpty() ? QString() : QLatin1Char('=') + i.value());
        const std::string pdf = (rotulo + QStringLiteral(" pdf")).toStdString();
        const std::string xlsx = (rotulo + QStringLiteral(" xlsx")).toStdString();
        // Registered before Initialize, so --benchmark_filter can select these labels; each lambda
        // holds its own copy of the request.
        benchmark::RegisterBenchmark(pdf.c_str(), [p](benchmark::State &st) { BM_Pdf(st, p); })
            ->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(xlsx.c_str(), [p](benchmark::State &st) { BM_Xlsx(st, p); })
            ->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_contexto.reset(); // the session closes before its temporary installation goes
    return 0;
}
