// The units report in the registry of reports (tcepe-cli report unidades-entidades-diferentes):
// the unit code, one read-only snapshot, then the PDF or the spreadsheet.
#include "utilities/RelUnidade.h"

#include "reports/engine/Registry.h"

#include "core/Prompter.h"
#include "core/Session.h"

namespace tcepe::utilities {

namespace {

const QString kOpcaoUnidade = QStringLiteral("--unit");
const QString kNome = QStringLiteral("unidades-entidades-diferentes");

// Shared by the PDF and the table outputs. Each call checks the option, reads the session's year
// and computes the report inside its own read-only snapshot transaction.
std::optional<RelUnidade> calcula(reports::ReportRequest &pedido)
{
    const QString codigo = pedido.option(kOpcaoUnidade).trimmed();
    // A missing or blank --unit throws InvalidOption before the database is touched.
    if (codigo.isEmpty())
        throw reports::InvalidOption(kSemCodigoRelUnidade.toStdString());
    Tdm &sessao = pedido.session();
    const int ano = sessao.exercicio().toInt();
    // An exercise text that is not a number converts to 0, so it fails this test as well.
    if (ano < 1900)
        throw reports::InvalidOption(QStringLiteral("O Exercício (%1) não é Válido!").arg(sessao.exercicio()).toStdString());
    db::Transaction tx(sessao.Conexao(), db::TransactionOptions::snapshotReadOnly());
    std::optional<RelUnidade> rel = calculaRelUnidade(tx, codigo, ano);
    // The commit only ends the read-only snapshot; nothing is written.
    tx.commit();
    // When no entity is found, the user is told and none is returned, which both outputs pass on
    // as no report.
    if (!rel)
        pedido.prompter().information(QStringLiteral("Atenção"), mensagemSemEntidade(codigo));
    return rel;
}

std::optional<reports::Report> relatorio(reports::ReportRequest &pedido)
{
    const std::optional<RelUnidade> rel = calcula(pedido);
    if (!rel)
        return std::nullopt;
    return relatorioRelUnidade(*rel);
}

std::optional<std::vector<reports::Tabela>> tabelas(reports::ReportRequest &pedido)
{
    const std::optional<RelUnidade> rel = calcula(pedido);
    if (!rel)
        return std::nullopt;
    return std::vector<reports::Tabela>{tabelaRelUnidade(*rel)};
}

// Runs during static initialisation. The tables are registered under the same name only if
// registerReport returns true, because of the short-circuit &&.
const bool registrado =
    reports::registerReport({kNome,
                             QStringLiteral("Empenhos com Unidade Orçamentária em entidades de outro código SAGRES"),
                             {{kOpcaoUnidade, QStringLiteral("CODIGO"),
                               QStringLiteral("código da unidade orçamentária apontada pelo SAGRES")}},
                             relatorio}) &&
    reports::registerTables(kNome, tabelas);

} // namespace

} // namespace tcepe::utilities
