// The expenditure annexes in the registry of reports (tcepe-cli report anexo-v ...): the month
// (Annex IX: the month or a typed period, of which it takes the end date), one read-only
// snapshot for the computation, then the PDF or the spreadsheet.
#include "AnexoIX.h"
#include "AnexoV.h"
#include "AnexoVI.h"
#include "AnexoX.h"
#include "AnexoXI.h"
#include "AnexoXVI.h"
#include "MenuAnexos.h"

#include "reports/engine/Registry.h"

#include "core/Session.h"

namespace tcepe::reports {

namespace {

// The only parameter these annexes carry; the compute lambda in registra copies it into
// ContextoDespesa.periodo.
struct ParametrosDespesa {
    Periodo periodo;
};

using Calculo = QuadroDespesa (*)(db::Transaction &, const ContextoDespesa &);
using Pagina = Report (*)(const QuadroDespesa &);

// Both parsers call this before checking any option, so the client's year is read even when the
// options are then refused.
int exercicio(Tdm &sessao)
{
    return clienteDoExercicio(sessao).ano;
}

// The annexes run by month: a typed period or a bimester is refused as the menu refuses it.
ParametrosDespesa parametrosDoMes(ReportRequest &pedido)
{
    const int ano = exercicio(pedido.session());
    // Requires --month and refuses kBimestre in the same test, so either fault gets the same
    // kExigeMes message.
    if (!pedido.has(opcao::kMes) || pedido.has(opcao::kBimestre))
        throw InvalidOption(kExigeMes.toStdString());
    return {periodoDoPedido(pedido, ano)};
}

// Annex IX: a month or a typed period.
ParametrosDespesa parametrosDoPeriodo(ReportRequest &pedido)
{
    const int ano = exercicio(pedido.session());
    // Only the bimester is refused here; whether a month or --from/--to was given, and whether
    // they are valid, is left to periodoDoPedido.
    if (pedido.has(opcao::kBimestre))
        throw InvalidOption(QStringLiteral("Escolha o mês (%1) ou o período (%2 e %3).").arg(opcao::kMes, opcao::kInicio, opcao::kFim).toStdString());
    return {periodoDoPedido(pedido, ano)};
}

// porPeriodo picks both the help options and the parser: true gives month, from and to with
// parametrosDoPeriodo; false gives the month alone with parametrosDoMes.
void registra(const char *nome, const char *descricao, const QString &janela, bool porPeriodo, Calculo calculo, Pagina pagina)
{
    std::vector<ReportOption> opcoes;
    if (porPeriodo)
        opcoes = {{opcao::kMes, QStringLiteral("MM"), QStringLiteral("mês de referência, 01 a 12 (ou --from e --to)")},
                  {opcao::kInicio, QStringLiteral("DD/MM/AAAA"), QStringLiteral("início do período")},
                  {opcao::kFim, QStringLiteral("DD/MM/AAAA"), QStringLiteral("fim do período (o relatório vai até esta data)")}};
    else
        opcoes = {{opcao::kMes, QStringLiteral("MM"), QStringLiteral("mês de referência, 01 a 12 (obrigatório; sem --from/--to)")}};
    // The compute lambda captures janela and calculo by value. It warns of a legacy layout, fills
    // ContextoDespesa and only then opens the transaction. The table callback wraps the single
    // tabelaDoQuadro result, and pagina builds the PDF.
    registraRelatorio(RelatorioCalculado<ParametrosDespesa, QuadroDespesa>{
        QString::fromLatin1(nome), QString::fromUtf8(descricao), opcoes, porPeriodo ? parametrosDoPeriodo : parametrosDoMes,
        [janela, calculo](ReportRequest &pedido, const ParametrosDespesa &p) -> std::optional<QuadroDespesa> {
            Tdm &sessao = pedido.session();
            const QString pasta = pastaLayouts(sessao);
            avisaLayoutLegado(pasta, janela, pedido.prompter());
            ContextoDespesa c;
            c.periodo = p.periodo;
            c.cliente = dadosDoCliente(sessao.cliente());
            // Without a CID field the city is left empty rather than read from an absent column.
            c.cidade = sessao.cliente().has(QStringLiteral("CID")) ? sessao.cliente()["CID"].toString().trimmed() : QString();
            c.hoje = QDate::currentDate();
            c.brasao = brasaoDaPasta(pasta);
            // The read-only snapshot lives until calculo returns, so every query of one annex sees
            // the same data.
            db::Transaction tx(sessao.Conexao(), db::TransactionOptions::snapshotReadOnly());
            return calculo(tx, c);
        },
        [](const QuadroDespesa &q) { return std::vector<Tabela>{tabelaDoQuadro(q)}; }, pagina});
}

// Runs at static initialisation; the bool only forces the lambda to run. Only anexo-ix is
// registered with porPeriodo true.
const bool registrados = [] {
    registra("anexo-v", "ANEXO TC-05: Demonstrativo da Despesa Realizada Por Categoria Econômica", kJanelaAnexoV, false,
             calculaAnexoV, relatorioAnexoV);
    registra("anexo-vi", "ANEXO TC-06: Balancete da Despesa", kJanelaAnexoVI, false, calculaAnexoVI, relatorioAnexoVI);
    registra("anexo-ix", "ANEXO TC-09: Comparativo da Despesa Autorizada com a Realizada (até o fim do período)", kJanelaAnexoIX,
             true, calculaAnexoIX, relatorioAnexoIX);
    registra("anexo-x", "ANEXO TC-10: Suplementações e Reduções Orçamentárias", kJanelaAnexoX, false, calculaAnexoX, relatorioAnexoX);
    registra("anexo-xi", "ANEXO TC-11: Demonstrativo da Evolução e Execução Orçamentária", kJanelaAnexoXI, false, calculaAnexoXI,
             relatorioAnexoXI);
    registra("anexo-xvi", "ANEXO TC-16: Quadro de Detalhamento de Créditos Adicionais", kJanelaAnexoXVI, false, calculaAnexoXVI,
             relatorioAnexoXVI);
    return true;
}();

} // namespace

} // namespace tcepe::reports
