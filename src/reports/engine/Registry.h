// The reports that can be run by name (tcepe-cli report NAME). Each report registers itself
// from its own source with its name, what it is, its options and a function that builds it
// from the request: the options given and the session, opened only when the report asks for it.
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

} // namespace tcepe::reports
