// The annex menu's rows and run rules.
#include "MenuAnexos.h"

#include "reports/engine/Registry.h"

namespace tcepe::reports {

// The rows are built once, on the first call, and live for the rest of the program. A row's index
// is the menu's `linha`, so the order matters: `kLinhaAnexoIII` is 2 and must stay the index of
// "ANEXO III". Rows with `ModoAnexo::Nenhum` and an empty window are separators.
const std::vector<ItemMenuAnexos> &itensMenuAnexos()
{
    using M = ModoAnexo;
    static const std::vector<ItemMenuAnexos> itens = {
        {"ANEXO I", "Balancete Financeiro", "TFrmAnexo_I", false, true, M::Dialogo, "anexo-i"},
        {"ANEXO II", "Balancete da Receita", "TFrmAnexo_II", false, true, M::Direto, "anexo-ii"},
        {"ANEXO III", "Balancete de Metas de Arrecadação", "TFrmAnexo_III", true, true, M::Direto, "anexo-iii"},
        {"ANEXO IV", "Balancete Extra-Orçamentário", "TFrmAnexo_IV", false, true, M::Direto, "anexo-iv"},
        {"ANEXO V", "Demonstrativo da Despesa Realizada Por Categoria Econômica", "TFrmAnexo_V", true, true, M::Direto, "anexo-v"},
        {"ANEXO VI", "Balancete da Despesa", "TFrmAnexo_VI", true, false, M::Direto, "anexo-vi"},
        {"ANEXO VII", "Razão de Banco/Caixa", "TFrmAnexo_VII", false, true, M::Direto, "anexo-vii"},
        {"ANEXO VIII", "Comparativo da Receita Orçada com a Arrecadada", "TFrmAnexo_VIII", false, true, M::Direto, "anexo-viii"},
        {"ANEXO IX", "Comparativo da Despesa Autorizada com a Realizada", "TFrmAnexo_IX", false, true, M::Direto, "anexo-ix"},
        {"ANEXO X", "Suplementações e Reduções Orçamentárias", "TFrmAnexo_X", true, false, M::Direto, "anexo-x"},
        {"ANEXO XI", "Demonstrativo da Evolução e Execução Orçamentária", "TFrmAnexo_XI", true, false, M::Direto, "anexo-xi"},
        {"ANEXO XII", "Relação dos Pagamentos Efetuados no Mês", "TFrmAnexo_XII", false, true, M::Direto, "anexo-xii"},
        {"ANEXO XIII", "Relação dos Pagamentos Efetuados no Mês", "TFrmAnexo_XIII", false, true, M::Direto, "anexo-xiii"},
        {"ANEXO XIV", "Quadro Demonstrativo da Despesa com Pessoal", "TfrmAnexo_XIV", true, false, M::Direto, "anexo-xiv"},
        {"ANEXO XV", "Quadro de Detalhamento por Conta Bancária", "TFrmAnexo_XV", true, false, M::Direto, "anexo-xv"},
        {"ANEXO XVI", "Quadro de Detalhamento de Créditos Adicionais", "TFrmAnexo_XVI", true, false, M::Direto, "anexo-xvi"},
        {"ANEXO XVII", "Relação Analítica de Receita Extra-Orçamentária", "TFrmAnexo_XVII", false, true, M::Dialogo, "anexo-xvii"},
        {"...", "...", "", false, false, M::Nenhum, ""},
        {"...", "OFÍCIO DE ENCAMINHAMENTO", "TFrmAnexo_Oficio", false, false, M::Dialogo, "oficio"},
        {"Fundo Previdência", "Execução Orçamentária", "TFrmFunPrev_I", false, true, M::Direto, "funprev-i"},
        {"Fundo Previdência", "Acompanhamento Contábil", "TFrmFunPrev_II", false, true, M::Direto, "funprev-ii"},
        {"Extrato Bancário", "Extrato de Conta Corrente", "TFrmextrato", false, true, M::Dialogo, "extrato"},
        {"...", "...", "", false, false, M::Nenhum, ""},
        {"ANEXO V-A", "Restos a Pagar Processado e não Processado", "TFrmAnexo_TC5A", true, false, M::Direto, "anexo-v-a"},
        {"ANEXO V-B", "Restos a Pagar Processado e não Processados do RPPS", "TFrmAnexo_TC5B", true, false, M::Direto, "anexo-v-b"},
        {"ANEXO VI", "Restos a Pagar Procressados e não Processado Anteriores", "TFrmAnexo_TC6", true, false, M::Direto, "anexo-tc6"},
    };
    return itens;
}

ExecucaoMenuAnexos regrasMenuAnexos(const EscolhaMenuAnexos &e)
{
    using R = ExecucaoMenuAnexos::Resultado;
    using F = ExecucaoMenuAnexos::Foco;
    // `x` starts as `Resultado::Nada` and shows the typed dates. So an out-of-range row or a
    // separator row returns `Nada`, still carrying the computed period.
    ExecucaoMenuAnexos x;
    x.inicioMostrado = e.inicio;
    x.fimMostrado = e.fim;
    // Every refusal goes through this lambda. It fills the result, message and focus, and returns
    // a copy of `x`, which keeps the dates and period set so far.
    const auto recusa = [&](const QString &mensagem, F foco) {
        x.resultado = R::Recusa;
        x.mensagem = mensagem;
        x.foco = foco;
        return x;
    };
    // With no month, both typed dates must be valid. The start date is checked first, so when both
    // are empty the focus goes to the initial date.
    if (e.mes == 0 && !e.inicio.isValid())
        return recusa(kEspecifiquePeriodo, F::DataInicial);
    if (e.mes == 0 && !e.fim.isValid())
        return recusa(kEspecifiquePeriodo, F::DataFinal);
    try {
        // A chosen month overrides any typed dates. For example, month 3 of 2024 shows 01/03/2024
        // as the start and the end of the period from `periodoDoMes`.
        if (e.mes != 0) {
            x.periodo = periodoDoMes(e.mes, e.ano);
            x.inicioMostrado = QDate(e.ano, e.mes, 1);
            x.fimMostrado = x.periodo.fim;
        } else {
            x.periodo = periodoDigitado(e.inicio, e.fim, e.ano);
        }
    } catch (const InvalidOption &erro) {
        return recusa(QString::fromUtf8(erro.what()), F::DataInicial);
    }
    // The period checks above run before the row is looked at. So a bad period is refused even for
    // a row that runs nothing.
    if (e.linha < 0 || size_t(e.linha) >= itensMenuAnexos().size())
        return x;
    const ItemMenuAnexos &item = itensMenuAnexos()[size_t(e.linha)];
    if (item.modo == ModoAnexo::Nenhum)
        return x; // the rows "..." run nothing
    // The month requirement is checked only after the period is valid, so period errors are
    // reported first.
    if (item.exigeMes && e.mes == 0)
        return recusa(kExigeMes, F::Mes);
    x.resultado = R::Executa;
    // Annex III's tag is the bimester of the computed period. Every other row's tag is the month,
    // which is 0 for a typed period.
    x.tag = e.linha == kLinhaAnexoIII ? x.periodo.bimestre() : e.mes;
    return x;
}

QHash<QString, QString> opcoesDoMenu(const EscolhaMenuAnexos &e, const ExecucaoMenuAnexos &x, const QString &grupoVinculo,
                                     const QString &codigoVinculo)
{
    QHash<QString, QString> opcoes;
    // Annex III passes only its bimester, never the month or the dates. Otherwise a month wins
    // over the period, and a typed period is passed as two dd/MM/yyyy dates.
    if (e.linha == kLinhaAnexoIII)
        opcoes.insert(opcao::kBimestre, QString::number(x.tag));
    else if (e.mes != 0)
        opcoes.insert(opcao::kMes, QString::number(e.mes));
    else {
        opcoes.insert(opcao::kInicio, x.periodo.inicio.toString(QStringLiteral("dd/MM/yyyy")));
        opcoes.insert(opcao::kFim, x.periodo.fim.toString(QStringLiteral("dd/MM/yyyy")));
    }
    // The link filter's values are trimmed, and a blank one is left out rather than passed empty.
    if (!grupoVinculo.trimmed().isEmpty())
        opcoes.insert(opcao::kGrupoVinculo, grupoVinculo.trimmed());
    if (!codigoVinculo.trimmed().isEmpty())
        opcoes.insert(opcao::kCodigoVinculo, codigoVinculo.trimmed());
    return opcoes;
}

} // namespace tcepe::reports
