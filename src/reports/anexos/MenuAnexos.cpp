// The annex menu's rows and run rules.
#include "MenuAnexos.h"

#include "reports/engine/Registry.h"

namespace tcepe::reports {

const std::vector<ItemMenuAnexos> &itensMenuAnexos()
{
    using M = ModoAnexo;
    static const std::vector<ItemMenuAnexos> itens = {
        {"ANEXO I", "Balancete Financeiro", "TFrmAnexo_I", false, true, M::Dialogo},
        {"ANEXO II", "Balancete da Receita", "TFrmAnexo_II", false, true, M::Direto},
        {"ANEXO III", "Balancete de Metas de Arrecadação", "TFrmAnexo_III", true, true, M::Direto},
        {"ANEXO IV", "Balancete Extra-Orçamentário", "TFrmAnexo_IV", false, true, M::Direto},
        {"ANEXO V", "Demonstrativo da Despesa Realizada Por Categoria Econômica", "TFrmAnexo_V", true, true, M::Direto},
        {"ANEXO VI", "Balancete da Despesa", "TFrmAnexo_VI", true, false, M::Direto},
        {"ANEXO VII", "Razão de Banco/Caixa", "TFrmAnexo_VII", false, true, M::Direto},
        {"ANEXO VIII", "Comparativo da Receita Orçada com a Arrecadada", "TFrmAnexo_VIII", false, true, M::Direto},
        {"ANEXO IX", "Comparativo da Despesa Autorizada com a Realizada", "TFrmAnexo_IX", false, true, M::Direto},
        {"ANEXO X", "Suplementações e Reduções Orçamentárias", "TFrmAnexo_X", true, false, M::Direto},
        {"ANEXO XI", "Demonstrativo da Evolução e Execução Orçamentária", "TFrmAnexo_XI", true, false, M::Direto},
        {"ANEXO XII", "Relação dos Pagamentos Efetuados no Mês", "TFrmAnexo_XII", false, true, M::Direto},
        {"ANEXO XIII", "Relação dos Pagamentos Efetuados no Mês", "TFrmAnexo_XIII", false, true, M::Direto},
        {"ANEXO XIV", "Quadro Demonstrativo da Despesa com Pessoal", "TfrmAnexo_XIV", true, false, M::Direto},
        {"ANEXO XV", "Quadro de Detalhamento por Conta Bancária", "TFrmAnexo_XV", true, false, M::Direto},
        {"ANEXO XVI", "Quadro de Detalhamento de Créditos Adicionais", "TFrmAnexo_XVI", true, false, M::Direto},
        {"ANEXO XVII", "Relação Analítica de Receita Extra-Orçamentária", "TFrmAnexo_XVII", false, true, M::Dialogo},
        {"...", "...", "", false, false, M::Nenhum},
        {"...", "OFÍCIO DE ENCAMINHAMENTO", "TFrmAnexo_Oficio", false, false, M::Dialogo},
        {"Fundo Previdência", "Execução Orçamentária", "TFrmFunPrev_I", false, true, M::Direto},
        {"Fundo Previdência", "Acompanhamento Contábil", "TFrmFunPrev_II", false, true, M::Direto},
        {"Extrato Bancário", "Extrato de Conta Corrente", "TFrmextrato", false, true, M::Dialogo},
        {"...", "...", "", false, false, M::Nenhum},
        {"ANEXO V-A", "Restos a Pagar Processado e não Processado", "TFrmAnexo_TC5A", true, false, M::Direto},
        {"ANEXO V-B", "Restos a Pagar Processado e não Processados do RPPS", "TFrmAnexo_TC5B", true, false, M::Direto},
        {"ANEXO VI", "Restos a Pagar Procressados e não Processado Anteriores", "TFrmAnexo_TC6", true, false, M::Direto},
    };
    return itens;
}

ExecucaoMenuAnexos regrasMenuAnexos(const EscolhaMenuAnexos &e)
{
    using R = ExecucaoMenuAnexos::Resultado;
    using F = ExecucaoMenuAnexos::Foco;
    ExecucaoMenuAnexos x;
    x.inicioMostrado = e.inicio;
    x.fimMostrado = e.fim;
    const auto recusa = [&](const QString &mensagem, F foco) {
        x.resultado = R::Recusa;
        x.mensagem = mensagem;
        x.foco = foco;
        return x;
    };
    if (e.mes == 0 && !e.inicio.isValid())
        return recusa(kEspecifiquePeriodo, F::DataInicial);
    if (e.mes == 0 && !e.fim.isValid())
        return recusa(kEspecifiquePeriodo, F::DataFinal);
    try {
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
    if (e.linha < 0 || size_t(e.linha) >= itensMenuAnexos().size())
        return x;
    const ItemMenuAnexos &item = itensMenuAnexos()[size_t(e.linha)];
    if (item.modo == ModoAnexo::Nenhum)
        return x; // the rows "..." run nothing
    if (item.exigeMes && e.mes == 0)
        return recusa(kExigeMes, F::Mes);
    x.resultado = R::Executa;
    x.tag = e.linha == kLinhaAnexoIII ? x.periodo.bimestre() : e.mes;
    return x;
}

} // namespace tcepe::reports
