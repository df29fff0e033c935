// Annex VIII: the union of the levels and the totals from one call of RECEITA_NIVEL, then each
// row's and the totals' differences.
#include "AnexoVIII.h"

namespace tcepe::reports {

// The sign rule is traced on three cases. Forecast 100 with collection 120 gives d = -20, so mais
// = 20. Forecast 0 with collection 50 uses the collection as reference, so d = -50 and mais = 50.
// Forecast -100 with collection -120 gives d = -20, so mais = -20. Equal amounts leave both fields
// unset.
DiferencasReceita diferencasDaLinha(const Decimal &previsto, const Decimal &arrecadado)
{
    // A zero forecast takes the collection's sign: revenue collected without a forecast is
    // "more", not a negative "less".
    const Decimal &referencia = previsto.isZero() ? arrecadado : previsto;
    const Decimal d = referencia.isNegative() ? arrecadado - previsto : previsto - arrecadado;
    DiferencasReceita r;
    if (d > Decimal{})
        r.menos = previsto - arrecadado;
    else if (d < Decimal{})
        r.mais = arrecadado - previsto;
    return r;
}

// There is one call of `itensReceitaNivel` over the period with no extra filter. Its items feed
// both the level rows and the totals.
AnexoVIII calculaAnexoVIII(db::Transaction &tx, const ParametrosAnexoVIII &p)
{
    const std::vector<ItemReceitaNivel> itens = itensReceitaNivel(tx, p.periodo.inicio, p.periodo.fim, std::nullopt);
    AnexoVIII a;
    for (LinhaNivelReceita &l : uniaoDosNiveis(itens)) {
        const DiferencasReceita d = diferencasDaLinha(l.previsto, l.atual);
        a.linhas.push_back({std::move(l), d});
    }
    // Totals add the items, not the level rows. Summing the rows would count an amount once for
    // each level it appears under.
    for (const ItemReceitaNivel &i : itens) {
        a.previsto += i.previsto;
        a.mes += i.mes;
        a.atual += i.atual;
    }
    // Totals compare plain amounts rather than using `diferencasDaLinha`'s sign rule. The side not
    // taken keeps its default value.
    if (a.previsto > a.atual)
        a.menos = a.previsto - a.atual;
    else if (a.atual > a.previsto)
        a.mais = a.atual - a.previsto;
    return a;
}

Moldura molduraAnexoVIII(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao)
{
    return {cliente.nome, QStringLiteral("COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA"), QStringLiteral("ANEXO TC-08"),
            periodo.linha(FormaPeriodo::Datas), brasao};
}

Tabela tabelaAnexoVIII(const AnexoVIII &a, const Moldura &moldura, const DadosCliente &cliente)
{
    Tabela t;
    t.nome = QStringLiteral("Anexo VIII");
    t.cabecalho = cabecalhoComoLinhas(moldura);
    t.colunas = {{QStringLiteral("NOME"), QStringLiteral("TÍTULOS"), TipoColuna::Texto, false},
                 {QStringLiteral("PREVISTO"), QStringLiteral("ORÇADA (R$)"), TipoColuna::Valor, true},
                 {QStringLiteral("MES"), QStringLiteral("NO MÊS"), TipoColuna::Valor, true},
                 {QStringLiteral("ATUAL"), QStringLiteral("ATÉ O MÊS"), TipoColuna::Valor, true},
                 {QStringLiteral("DIFMAIS"), QStringLiteral("PARA (+)"), TipoColuna::Valor, true},
                 {QStringLiteral("DIFMENOS"), QStringLiteral("PARA (-)"), TipoColuna::Valor, true}};
    for (const LinhaAnexoVIII &l : a.linhas) {
        LinhaTabela r;
        // The difference cells take the optional fields as they stand, so an unset side is passed
        // unset.
        r.celulas = {l.nivel.nome, l.nivel.previsto, l.nivel.mes, l.nivel.atual, l.diferencas.mais, l.diferencas.menos};
        t.linhas.push_back(std::move(r));
    }
    LinhaTabela total;
    total.destaque = true;
    // The totals go to `t.totais`, separate from the level rows, marked as highlighted.
    total.celulas = {QStringLiteral("TOTAIS"), a.previsto, a.mes, a.atual, a.mais, a.menos};
    t.totais.push_back(std::move(total));
    t.rodape = assinaturasComoLinhas(cliente);
    return t;
}

Report relatorioAnexoVIII(const AnexoVIII &a, const Moldura &moldura, const DadosCliente &cliente)
{
    LayoutTabela layout;
    layout.pagina.orientation = Orientation::Landscape;
    layout.larguras = {127, 30, 30, 30, 30, 30};
    // Two group headings span MES through ATUAL and DIFMAIS through DIFMENOS.
    layout.titulos = {{QStringLiteral("ARRECADADA (R$)"), QStringLiteral("MES"), QStringLiteral("ATUAL"), 0, true, Align::Center},
                      {QStringLiteral("DIFERENÇAS (R$)"), QStringLiteral("DIFMAIS"), QStringLiteral("DIFMENOS"), 0, true, Align::Center}};
    layout.cabecalho = cabecalhoTribunal(moldura);
    layout.resumo.elements = {blocoAssinaturas(cliente, 12)};
    Report r = relatorioDaTabela(tabelaAnexoVIII(a, moldura, cliente), layout);
    r.name = QStringLiteral("Anexo VIII - Comparativo da Receita Orçada com a Arrecadada");
    return r;
}

} // namespace tcepe::reports
