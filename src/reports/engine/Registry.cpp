// The registry of reports: a list filled by static initialisers before main runs.
#include "Registry.h"

#include "core/Session.h"

#include <algorithm>
#include <stdexcept>

namespace tcepe::reports {

namespace {
// Function-local statics are built on their first call, so static initialisers in any source can
// register before main whatever order the sources are initialised in.
std::vector<RegisteredReport> &list()
{
    static std::vector<RegisteredReport> l;
    return l;
}

QHash<QString, TablesBuilder> &tables()
{
    static QHash<QString, TablesBuilder> t;
    return t;
}
} // namespace

Prompter &PedidoDaSessao::prompter()
{
    return sessao_.prompter();
}

bool registerReport(RegisteredReport report)
{
    // Names are not checked: a duplicate is kept as well, and findReport returns the earlier one.
    list().push_back(std::move(report));
    return true;
}

std::vector<RegisteredReport> registeredReports()
{
    // Sorts a copy; the registry itself stays in registration order.
    std::vector<RegisteredReport> sorted = list();
    std::sort(sorted.begin(), sorted.end(),
              [](const RegisteredReport &a, const RegisteredReport &b) { return a.name < b.name; });
    return sorted;
}

const RegisteredReport *findReport(const QString &name)
{
    // The returned pointer refers into the registry's vector, so a later registerReport may move
    // what it points to.
    for (const RegisteredReport &r : list())
        if (r.name == name)
            return &r;
    return nullptr;
}

bool registerTables(const QString &name, TablesBuilder build)
{
    // A second builder under the same name replaces the first.
    tables().insert(name, std::move(build));
    return true;
}

std::optional<std::vector<Tabela>> buildTables(const RegisteredReport &report, ReportRequest &request)
{
    // A registered table builder wins; otherwise the report is built and the tables of its bands
    // are used. "Nothing to print" passes through as nullopt either way.
    if (const auto t = tables().constFind(report.name); t != tables().constEnd())
        return (*t)(request);
    const std::optional<Report> r = report.build(request);
    if (!r)
        return std::nullopt;
    return tabelasDoRelatorio(*r);
}

} // namespace tcepe::reports
