// The revenue annexes in the registry of reports: tcepe-cli report anexo-ii (a month or a typed
// period, and the menu's link filter), anexo-iii (a bimester, or a month meaning its bimester)
// and anexo-viii (a month or a typed period). None filters by entity: the revenue levels are the
// whole installation's.
#include "AnexoII.h"
#include "AnexoIII.h"
#include "AnexoVIII.h"

#include "reports/engine/Registry.h"

#include "core/Session.h"

namespace tcepe::reports {

namespace {

// Unlike the extra-budget entry, this one keeps only DadosCliente and no date.
template <class A>
struct Entrada {
    A anexo;
    Moldura moldura;
    // Read from the session before the transaction and reused by the table and page builders.
    DadosCliente cliente;
};

// Reads the frame, tells of a legacy layout, opens one snapshot and computes in it.
template <class A, class P, class Calcula, class FazMoldura>
Entrada<A> calculaNaSessao(ReportRequest &pedido, const P &p, const QString &janela, Calcula calcula, FazMoldura moldura)
{
    // P must expose a periodo member, which is read for the frame after calcula has run.
    Tdm &sessao = pedido.session();
    const DadosCliente cliente = dadosDoCliente(sessao.cliente());
    const QString pasta = pastaLayouts(sessao);
    avisaLayoutLegado(pasta, janela, pedido.prompter());
    db::Transaction tx(sessao.Conexao(), db::TransactionOptions::snapshotReadOnly());
    // Computed into a local and then moved, so calcula finishes before moldura and brasaoDaPasta
    // run.
    A anexo = calcula(tx, p);
    return {std::move(anexo), moldura(cliente, p.periodo, brasaoDaPasta(pasta)), cliente};
}

// A month or a typed period; the bimester is Annex III's.
Periodo mesOuPeriodo(ReportRequest &pedido, int ano)
{
    // The message names all three accepted alternatives; any other check of month or period is
    // left to periodoDoPedido.
    if (pedido.has(opcao::kBimestre))
        throw InvalidOption(QStringLiteral("Este relatório não aceita %1: escolha o mês (%2) ou o período (%3 e %4).")
                                .arg(opcao::kBimestre, opcao::kMes, opcao::kInicio, opcao::kFim)
                                .toStdString());
    return periodoDoPedido(pedido, ano);
}

// The static local is built once on first call. anexo-ii copies it and appends its filters, and
// anexo-viii passes it as it is.
const std::vector<ReportOption> &opcoesDePeriodo()
{
    static const std::vector<ReportOption> o = {
        {opcao::kMes, QStringLiteral("MM"), QStringLiteral("mês de referência, 01 a 12 (ou --from e --to)")},
        {opcao::kInicio, QStringLiteral("DD/MM/AAAA"), QStringLiteral("início do período")},
        {opcao::kFim, QStringLiteral("DD/MM/AAAA"), QStringLiteral("fim do período")}};
    return o;
}

// ---------------------------------------------------------------- Annex II

ParametrosAnexoII parametrosAnexoII(ReportRequest &pedido)
{
    ParametrosAnexoII p;
    p.periodo = mesOuPeriodo(pedido, clienteDoExercicio(pedido.session()).ano);
    // Both link filters are trimmed, so a value made only of spaces ends up empty.
    p.vinculo.grupo = pedido.option(opcao::kGrupoVinculo).trimmed();
    p.vinculo.codigo = pedido.option(opcao::kCodigoVinculo).trimmed();
    return p;
}

// Annex II: the period options plus the two link filters read by parametrosAnexoII.
const bool registradoII = registraRelatorio(RelatorioCalculado<ParametrosAnexoII, Entrada<AnexoII>>{
    QStringLiteral("anexo-ii"),
    QStringLiteral("ANEXO TC-02: Balancete da Receita (período: --month ou --from e --to)"),
    [] {
        std::vector<ReportOption> o = opcoesDePeriodo();
        o.push_back({opcao::kGrupoVinculo, QStringLiteral("GRUPO"), QStringLiteral("somente as receitas do grupo de vínculo")});
        o.push_back({opcao::kCodigoVinculo, QStringLiteral("CODIGO"), QStringLiteral("somente as receitas do código de vínculo")});
        return o;
    }(),
    parametrosAnexoII,
    [](ReportRequest &pedido, const ParametrosAnexoII &p) -> std::optional<Entrada<AnexoII>> {
        return calculaNaSessao<AnexoII>(pedido, p, kJanelaAnexoII, calculaAnexoII, molduraAnexoII);
    },
    [](const Entrada<AnexoII> &e) { return std::vector<Tabela>{tabelaAnexoII(e.anexo, e.moldura)}; },
    [](const Entrada<AnexoII> &e) { return relatorioAnexoII(e.anexo, e.moldura); }});

// ---------------------------------------------------------------- Annex III

ParametrosAnexoIII parametrosAnexoIII(ReportRequest &pedido)
{
    // A typed period is refused first, with the same message as a missing month.
    const int ano = clienteDoExercicio(pedido.session()).ano;
    if (pedido.has(opcao::kInicio) || pedido.has(opcao::kFim))
        throw InvalidOption(QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!").toStdString());
    // Giving both a bimester and a month is refused rather than letting one override the other.
    if (pedido.has(opcao::kBimestre) && pedido.has(opcao::kMes))
        throw InvalidOption(QStringLiteral("Escolha o bimestre (%1) ou o mês (%2), não os dois.")
                                .arg(opcao::kBimestre, opcao::kMes)
                                .toStdString());
    ParametrosAnexoIII p;
    // A month is turned into its bimester through Periodo::bimestre(), and the report covers that
    // whole bimester, not only the month; the optional is dereferenced right after has() was true.
    if (pedido.has(opcao::kMes))
        p.periodo = periodoDoBimestre(periodoDoMes(*inteiroDoPedido(pedido, opcao::kMes, 1, 12), ano).bimestre(), ano);
    else if (pedido.has(opcao::kBimestre))
        p.periodo = periodoDoBimestre(*inteiroDoPedido(pedido, opcao::kBimestre, 1, 6), ano);
    else
        throw InvalidOption(QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!").toStdString());
    return p;
}

const bool registradoIII = registraRelatorio(RelatorioCalculado<ParametrosAnexoIII, Entrada<AnexoIII>>{
    QStringLiteral("anexo-iii"),
    QStringLiteral("ANEXO TC-03: Balancete de Metas de Arrecadação (período: --bimestre, ou --month e o seu bimestre)"),
    {{opcao::kBimestre, QStringLiteral("B"), QStringLiteral("bimestre, 1 a 6")},
     {opcao::kMes, QStringLiteral("MM"), QStringLiteral("mês de referência, 01 a 12: o seu bimestre")}},
    parametrosAnexoIII,
    [](ReportRequest &pedido, const ParametrosAnexoIII &p) -> std::optional<Entrada<AnexoIII>> {
        return calculaNaSessao<AnexoIII>(pedido, p, kJanelaAnexoIII, calculaAnexoIII, molduraAnexoIII);
    },
    [](const Entrada<AnexoIII> &e) { return tabelasAnexoIII(e.anexo, e.moldura, e.cliente); },
    [](const Entrada<AnexoIII> &e) { return relatorioAnexoIII(e.anexo, e.moldura, e.cliente); }});

// ---------------------------------------------------------------- Annex VIII

ParametrosAnexoVIII parametrosAnexoVIII(ReportRequest &pedido)
{
    // Annex VIII takes only the period, through the same bimester refusal as Annex II.
    return {mesOuPeriodo(pedido, clienteDoExercicio(pedido.session()).ano)};
}

const bool registradoVIII = registraRelatorio(RelatorioCalculado<ParametrosAnexoVIII, Entrada<AnexoVIII>>{
    QStringLiteral("anexo-viii"),
    QStringLiteral("ANEXO TC-08: Comparativo da Receita Orçada com a Arrecadada (período: --month ou --from e --to)"),
    opcoesDePeriodo(),
    parametrosAnexoVIII,
    [](ReportRequest &pedido, const ParametrosAnexoVIII &p) -> std::optional<Entrada<AnexoVIII>> {
        return calculaNaSessao<AnexoVIII>(pedido, p, kJanelaAnexoVIII, calculaAnexoVIII, molduraAnexoVIII);
    },
    [](const Entrada<AnexoVIII> &e) { return std::vector<Tabela>{tabelaAnexoVIII(e.anexo, e.moldura, e.cliente)}; },
    [](const Entrada<AnexoVIII> &e) { return relatorioAnexoVIII(e.anexo, e.moldura, e.cliente); }});

} // namespace

} // namespace tcepe::reports
