// The reports that can be run by name (tcepe-cli report NAME). Each report registers itself
// from its own source with its name, what it is, its options and a function that builds it
// from the request: the options given and the session, opened only when the report asks for it.
// A report made of typed parameters, a computed table and renderers registers through
// registraRelatorio (below), which serves its PDF and its spreadsheet from one computation.
#pragma once

#include "Report.h"
#include "Tabela.h"

#include <QHash>
#include <QString>

#include <functional>
#include <stdexcept>
#include <optional>
#include <vector>

namespace tcepe {
class Tdm;
class Prompter;
} // namespace tcepe

namespace tcepe::reports {

struct ReportOption {
    QString name;        // "--mes"
    QString value;       // the word that follows it in the help ("MM"); empty for a flag
    QString description;
};

class ReportRequest {
public:
    virtual ~ReportRequest() = default;
    // The session of the program folder; opened on first use.
    virtual Tdm &session() = 0;
    // Where a report says why it prints nothing.
    virtual Prompter &prompter() = 0;

    QHash<QString, QString> options; // option name → its value ("" for a flag)
    bool has(const QString &name) const { return options.contains(name); }
    QString option(const QString &name, const QString &fallback = {}) const { return options.value(name, fallback); }
};

// A request on a session already open, telling through the session's prompter (the menu windows).
class PedidoDaSessao : public ReportRequest {
public:
    explicit PedidoDaSessao(Tdm &sessao) : sessao_(sessao) {}
    Tdm &session() override { return sessao_; }
    Prompter &prompter() override;

private:
    Tdm &sessao_;
};

struct RegisteredReport {
    QString name;
    QString description;
    std::vector<ReportOption> options;
    // The report, or nothing when there is nothing to print (the report has said so through
    // the request's Prompter). Throws for options it cannot use.
    std::function<std::optional<Report>(ReportRequest &)> build;
};

// The computed tables of a report, for its spreadsheet; nothing when there is nothing to print.
using TablesBuilder = std::function<std::optional<std::vector<Tabela>>(ReportRequest &)>;

// Called from a static initialiser in each report's source.
bool registerReport(RegisteredReport report);
// Sorted by name.
std::vector<RegisteredReport> registeredReports();
const RegisteredReport *findReport(const QString &name);
// A report built on a computed table registers it too; the others' spreadsheets are the tables of
// their bands (tabelasDoRelatorio).
bool registerTables(const QString &name, TablesBuilder build);
std::optional<std::vector<Tabela>> buildTables(const RegisteredReport &report, ReportRequest &request);

// A report option whose value is not what the report accepts; the message is for the user.
struct InvalidOption : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A report in three steps, registered under one name for the PDF and the spreadsheet alike:
//   parametros — the typed parameters, parsed once from the request (the window builds the same
//                type from its edits);
//   calcula    — the computed report `C`, a pure function of the parameters and one snapshot
//                (nothing when there is nothing to print, said through the request's Prompter);
//   tabelas    — its computed tables, which the spreadsheet renderer writes as they are;
//   pagina     — its banded layout, which takes every amount and total from `C` and keeps only
//                page and carried sums of its own.
// Copy an existing one (the error report, the check lists, Annex I) for a new report.
template <class P, class C>
struct RelatorioCalculado {
    QString nome;
    QString descricao;
    std::vector<ReportOption> opcoes;
    std::function<P(ReportRequest &)> parametros;
    std::function<std::optional<C>(ReportRequest &, const P &)> calcula;
    std::function<std::vector<Tabela>(const C &)> tabelas;
    std::function<Report(const C &)> pagina;
};

template <class P, class C>
bool registraRelatorio(RelatorioCalculado<P, C> r)
{
    const auto calculado = [r](ReportRequest &pedido) { return r.calcula(pedido, r.parametros(pedido)); };
    return registerReport({r.nome, r.descricao, r.opcoes,
                           [r, calculado](ReportRequest &pedido) -> std::optional<Report> {
                               const std::optional<C> c = calculado(pedido);
                               if (!c)
                                   return std::nullopt;
                               return r.pagina(*c);
                           }}) &&
           registerTables(r.nome, [r, calculado](ReportRequest &pedido) -> std::optional<std::vector<Tabela>> {
               const std::optional<C> c = calculado(pedido);
               if (!c)
                   return std::nullopt;
               return r.tabelas(*c);
           });
}

} // namespace tcepe::reports
