// The annexes in the registry of reports (tcepe-cli report anexo-i ...): parameters parsed once
// into their types, one read-only snapshot for the computation, then the PDF or the spreadsheet.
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

ParametrosAnexoI parametrosAnexoI(ReportRequest &pedido, int ano)
{
    ParametrosAnexoI p;
    p.periodo = periodoDoPedido(pedido, ano);
    p.entidade = inteiroDoPedido(pedido, opcao::kEntidade, 1, std::numeric_limits<int>::max());
    p.variante = VarianteAnexoI(inteiroDoPedido(pedido, opcao::kVariante, 0, 2).value_or(0));
    return p;
}

QString pastaLayouts(Tdm &sessao)
{
    try {
        return sessao.configuracao().CaminhoSistema(QStringLiteral("RTM"));
    } catch (const std::exception &) {
        return {}; // no layouts folder: the built-in layout and the shipped emblem
    }
}

Entrada calculaEntrada(ReportRequest &pedido)
{
    Tdm &sessao = pedido.session();
    const DadosCliente cliente = dadosDoCliente(sessao.cliente());
    if (cliente.ano < 1900)
        throw InvalidOption(QStringLiteral("O Exercício (%1) não é Válido!").arg(sessao.exercicio()).toStdString());
    const ParametrosAnexoI p = parametrosAnexoI(pedido, cliente.ano);
    const QString pasta = pastaLayouts(sessao);
    avisaLayoutLegado(pasta, kJanelaAnexoI, pedido.prompter());
    db::Transaction tx(sessao.Conexao(), db::TransactionOptions::snapshotReadOnly());
    Entrada e{calculaAnexoI(tx, p), molduraAnexoI(cliente, p.periodo, brasaoDaPasta(pasta)), cliente};
    return e;
}

std::optional<Report> anexoI(ReportRequest &pedido)
{
    const Entrada e = calculaEntrada(pedido);
    return relatorioAnexoI(e.anexo, e.moldura, e.cliente);
}

std::optional<std::vector<Tabela>> tabelasAnexoI(ReportRequest &pedido)
{
    const Entrada e = calculaEntrada(pedido);
    return std::vector<Tabela>{tabelaAnexoI(e.anexo, e.moldura, e.cliente)};
}

const QString kNomeAnexoI = QStringLiteral("anexo-i");

const bool registrado =
    registerReport({kNomeAnexoI,
                    QStringLiteral("ANEXO TC-01: Balancete Financeiro"),
                    {{opcao::kMes, QStringLiteral("MM"), QStringLiteral("mês de referência, 01 a 12 (ou --from e --to)")},
                     {opcao::kInicio, QStringLiteral("DD/MM/AAAA"), QStringLiteral("início do período")},
                     {opcao::kFim, QStringLiteral("DD/MM/AAAA"), QStringLiteral("fim do período")},
                     {opcao::kEntidade, QStringLiteral("N"), QStringLiteral("somente a entidade contábil N (padrão: todas)")},
                     {opcao::kVariante, QStringLiteral("0|1|2"),
                      QStringLiteral("0 Financeiro - Orçamentário (padrão), 1 Financeiro - Função, 2 Financeiro - Grupo Econ.")}},
                    anexoI}) &&
    registerTables(kNomeAnexoI, tabelasAnexoI);

} // namespace

} // namespace tcepe::reports
