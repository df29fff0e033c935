// Annex II: the union of the levels of the filtered items and the totals of the items that
// reach level 7, from one call of RECEITA_NIVEL.
#include "AnexoII.h"

namespace tcepe::reports {

// Takes its items from a single itensReceitaNivel call over the period and link filter. The same
// items feed both the level tree and the totals, so the two always come from one query.
AnexoII calculaAnexoII(db::Transaction &tx, const ParametrosAnexoII &p)
{
    const std::vector<ItemReceitaNivel> itens = itensReceitaNivel(tx, p.periodo.inicio, p.periodo.fim, p.vinculo);
    AnexoII a;
    // Each line of the level union is wrapped unchanged in a LinhaAnexoII; the union is a
    // temporary, so its lines are moved in rather than copied.
    for (LinhaNivelReceita &l : uniaoDosNiveis(itens))
        a.linhas.push_back({std::move(l)});
    for (const ItemReceitaNivel &i : itens) {
        // Only items with a code in the last level slot count towards previsto, mes and atual. An
        // item that stops at a higher level still shows in the tree but adds nothing to the TOTAIS
        // line.
        if (i.nivel[kNiveisReceita - 1].isEmpty())
            continue;
        a.previsto += i.previsto;
        a.mes += i.mes;
        a.atual += i.atual;
    }
    return a;
}

Moldura molduraAnexoII(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao)
{
    return {cliente.nome, QStringLiteral("BALANCETE ORÇAMENTÁRIO DAS RECEITAS"), QStringLiteral("ANEXO TC-02"),
            periodo.linha(FormaPeriodo::Datas), brasao};
}

Tabela tabelaAnexoII(const AnexoII &a, const Moldura &moldura)
{
    Tabela t;
    t.nome = QStringLiteral("Anexo II");
    t.cabecalho = cabecalhoComoLinhas(moldura);
    t.colunas = {{QStringLiteral("NIVEL"), QStringLiteral("Código"), TipoColuna::Texto, false},
                 {QStringLiteral("NOME"), QStringLiteral("Título"), TipoColuna::Texto, false},
                 {QStringLiteral("PREVISTO"), QStringLiteral("Prevista"), TipoColuna::Valor, true},
                 {QStringLiteral("MES"), QStringLiteral("No Mês"), TipoColuna::Valor, true},
                 {QStringLiteral("ATUAL"), QStringLiteral("Até o Mês"), TipoColuna::Valor, true},
                 {QStringLiteral("ARRECADAR"), QStringLiteral("Arrecadar"), TipoColuna::Valor, true}};
    for (const LinhaAnexoII &l : a.linhas) {
        LinhaTabela r;
        // The sixth cell is computed per line as previsto minus atual; e.g. a forecast of 1000
        // with 750 collected to date prints 250.
        r.celulas = {l.nivel.nivel, l.nivel.nome, l.nivel.previsto, l.nivel.mes, l.nivel.atual, l.arrecadar()};
        t.linhas.push_back(std::move(r));
    }
    LinhaTabela total;
    total.destaque = true;
    // The label sits under Código and the title cell is left empty. The amounts come from the
    // filtered sums in `a`, not from adding up the printed lines, which repeat values across
    // levels.
    total.celulas = {QStringLiteral("TOTAIS"), {}, a.previsto, a.mes, a.atual, a.arrecadar()};
    t.totais.push_back(std::move(total));
    return t;
}

Report relatorioAnexoII(const AnexoII &a, const Moldura &moldura)
{
    LayoutTabela layout;
    layout.pagina.orientation = Orientation::Landscape;
    // Six widths, in the order of the table's six columns.
    layout.larguras = {32, 125, 30, 30, 30, 30};
    // The headings' upper lines, over their columns.
    layout.titulos = {{QStringLiteral("Classificação Orçamentária"), QStringLiteral("NIVEL"), QStringLiteral("NIVEL"), 0, false, Align::Left},
                      {QStringLiteral("Receita"), QStringLiteral("PREVISTO"), QStringLiteral("PREVISTO"), 0, false, Align::Right},
                      {QStringLiteral("Arrecadação"), QStringLiteral("MES"), QStringLiteral("ATUAL"), 0, true, Align::Center},
                      {QStringLiteral("Por"), QStringLiteral("ARRECADAR"), QStringLiteral("ARRECADAR"), 0, false, Align::Right}};
    layout.cabecalho = cabecalhoTribunal(moldura);
    // The report is drawn from the same Tabela that tabelaAnexoII returns, so the printed cells
    // and any export of the table cannot drift apart.
    Report r = relatorioDaTabela(tabelaAnexoII(a, moldura), layout);
    r.name = QStringLiteral("Anexo II - Balancete Orçamentário das Receitas");
    return r;
}

} // namespace tcepe::reports
