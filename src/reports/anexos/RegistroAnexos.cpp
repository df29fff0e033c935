// The annexes in the registry of reports (tcepe-cli report anexo-i ...): parameters parsed once
// into their types, one read-only snapshot for the computation, then the PDF or the spreadsheet.
// A new annex registers the same way: its parameters, its computation and its two renderers.
#include "AnexoI.h"

#include "reports/engine/Registry.h"

#include "core/Session.h"

#include <limits>

namespace tcepe::reports {

namespace {

struct Entrada {
    AnexoI anexo;
    Moldura moldura;
    DadosCliente cliente;
};

// The period needs the exercise, so the parameters read CADCLI first.
ParametrosAnexoI parametrosAnexoI(ReportRequest &pedido)
{
    const DadosCliente cliente = clienteDoExercicio(pedido.session());
    ParametrosAnexoI p;
    p.periodo = periodoDoPedido(pedido, cliente.ano);
    p.entidade = inteiroDoPedido(pedido, opcao::kEntidade, 1, std::numeric_limits<int>::max());
    p.variante = VarianteAnexoI(inteiroDoPedido(pedido, opcao::kVariante, 0, 2).value_or(0));
    return p;
}

std::optional<Entrada> calculaEntrada(ReportRequest &pedido, const ParametrosAnexoI &p)
{
    Tdm &sessao = pedido.session();
    const DadosCliente cliente = dadosDoCliente(sessao.cliente());
    const QString pasta = pastaLayouts(sessao);
    avisaLayoutLegado(pasta, kJanelaAnexoI, pedido.prompter());
    db::Transaction tx(sessao.Conexao(), db::TransactionOptions::snapshotReadOnly());
    return Entrada{calculaAnexoI(tx, p), molduraAnexoI(cliente, p.periodo, brasaoDaPasta(pasta)), cliente};
}

const bool registrado = registraRelatorio(RelatorioCalculado<ParametrosAnexoI, Entrada>{
    QStringLiteral("anexo-i"),
    QStringLiteral("ANEXO TC-01: Balancete Financeiro"),
    {{opcao::kMes, QStringLiteral("MM"), QStringLiteral("mês de referência, 01 a 12 (ou --from e --to)")},
     {opcao::kInicio, QStringLiteral("DD/MM/AAAA"), QStringLiteral("início do período")},
     {opcao::kFim, QStringLiteral("DD/MM/AAAA"), QStringLiteral("fim do período")},
     {opcao::kEntidade, QStringLiteral("N"), QStringLiteral("somente a entidade contábil N (padrão: todas)")},
     {opcao::kVariante, QStringLiteral("0|1|2"),
      QStringLiteral("0 Financeiro - Orçamentário (padrão), 1 Financeiro - Função, 2 Financeiro - Grupo Econ.")}},
    parametrosAnexoI,
    calculaEntrada,
    [](const Entrada &e) { return std::vector<Tabela>{tabelaAnexoI(e.anexo, e.moldura, e.cliente)}; },
    [](const Entrada &e) { return relatorioAnexoI(e.anexo, e.moldura, e.cliente); }});

} // namespace

} // namespace tcepe::reports
