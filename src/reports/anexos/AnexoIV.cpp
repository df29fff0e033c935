// Annex IV: one grouped pass over the journal accounts that extra-budget allocations use, the
// four sums per account by date, then the current balance in memory.
#include "AnexoIV.h"

namespace tcepe::reports {

AnexoIV calculaAnexoIV(db::Transaction &tx, const ParametrosExtra &p)
{
    const FiltroEntidadeExtra entidade{p.entidade};
    // Every journal account of an extra-budget allocation is a row, moved in the period or not;
    // the sums by account and title (as the rows are distinct by both). The accounts are joined
    // as a derived table: an IN over DESDIS would search it again for each journal row.
    const QString sql = QStringLiteral(
        "SELECT C.BALCO, C.TITCO, "
        "SUM(CASE WHEN C.DATAE < ? THEN C.CREDI ELSE 0 END), SUM(CASE WHEN C.DATAE < ? THEN C.DEBIT ELSE 0 END), "
        "SUM(CASE WHEN C.DATAE >= ? AND C.DATAE <= ? THEN C.CREDI ELSE 0 END), "
        "SUM(CASE WHEN C.DATAE >= ? AND C.DATAE <= ? THEN C.DEBIT ELSE 0 END) "
        "FROM CONDIA C INNER JOIN (SELECT DISTINCT D.BALCO FROM DESDIS D WHERE D.EXTRA = 'S') X ON X.BALCO = C.BALCO "
        "WHERE 1 = 1%1 "
        "GROUP BY C.BALCO, C.TITCO ORDER BY C.BALCO, C.TITCO")
                            .arg(entidade.sql(QStringLiteral("C.EMPRESA")));
    db::Params ps{p.periodo.inicio, p.periodo.inicio, p.periodo.inicio, p.periodo.fim, p.periodo.inicio, p.periodo.fim};
    entidade.bind(ps);
    AnexoIV a;
    for (const db::Row &r : tx.query(sql, ps)) {
        LinhaAnexoIV l;
        l.balco = r[0].toString().trimmed();
        l.titco = r[1].toString().trimmed();
        l.antCre = r[2].decimalOr().rounded(2);
        l.antDeb = r[3].decimalOr().rounded(2);
        l.inscricao = r[4].decimalOr().rounded(2);
        l.baixa = r[5].decimalOr().rounded(2);
        const Decimal b = l.antCre - l.antDeb + l.inscricao - l.baixa;
        if (b >= Decimal{})
            l.atuDev = b;
        else
            l.atuCred = -b;
        a.total.antCre += l.antCre;
        a.total.antDeb += l.antDeb;
        a.total.inscricao += l.inscricao;
        a.total.baixa += l.baixa;
        a.total.atuDev += l.atuDev;
        a.total.atuCred += l.atuCred;
        a.linhas.push_back(std::move(l));
    }
    return a;
}

Moldura molduraAnexoIV(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao)
{
    return {cliente.nome, QStringLiteral("BALANCETE EXTRA ORÇAMENTARIO"), QStringLiteral("ANEXO TC-04"),
            periodo.linha(FormaPeriodo::Datas), brasao};
}

Tabela tabelaAnexoIV(const AnexoIV &a, const Moldura &moldura, const DadosCliente &cliente)
{
    Tabela t;
    t.nome = QStringLiteral("Anexo IV");
    t.cabecalho = cabecalhoComoLinhas(moldura);
    // Left to right as the court's form: the previous balance's debit side shows the credits.
    t.colunas = {{QStringLiteral("TITCO"), QStringLiteral("Descrição"), TipoColuna::Texto, false},
                 {QStringLiteral("ANTCRE"), QStringLiteral("Devedor / Ativo Realizado"), TipoColuna::Valor, true},
                 {QStringLiteral("ANTDEB"), QStringLiteral("Credor / Passivo Financ."), TipoColuna::Valor, true},
                 {QStringLiteral("INSCRICAO"), QStringLiteral("Débito / Receita"), TipoColuna::Valor, true},
                 {QStringLiteral("BAIXA"), QStringLiteral("Crédito / Despesa"), TipoColuna::Valor, true},
                 {QStringLiteral("ATUCRED"), QStringLiteral("Devedor / Ativo Realizado"), TipoColuna::Valor, true},
                 {QStringLiteral("ATUDEV"), QStringLiteral("Credor / Passivo Financ."), TipoColuna::Valor, true}};
    const auto linha = [](const LinhaAnexoIV &l, const QString &nome) {
        LinhaTabela r;
        r.celulas = {nome, l.antCre, l.antDeb, l.inscricao, l.baixa, l.atuCred, l.atuDev};
        return r;
    };
    for (const LinhaAnexoIV &l : a.linhas)
        t.linhas.push_back(linha(l, l.titco));
    LinhaTabela total = linha(a.total, QStringLiteral("Total Geral"));
    total.destaque = true;
    t.totais.push_back(std::move(total));
    t.rodape = assinaturasComoLinhas(cliente);
    return t;
}

Report relatorioAnexoIV(const AnexoIV &a, const Moldura &moldura, const DadosCliente &cliente)
{
    LayoutTabela layout;
    layout.pagina.paper = Paper::A4;
    layout.pagina.orientation = Orientation::Landscape;
    layout.pagina.margins = {8, 8, 8, 8};
    layout.larguras = {101, 29, 29, 29, 29, 29, 29};
    layout.titulos = {{QStringLiteral("Saldo Anterior"), QStringLiteral("ANTCRE"), QStringLiteral("ANTDEB"), 0, true, Align::Center},
                      {QStringLiteral("Movimento do Período"), QStringLiteral("INSCRICAO"), QStringLiteral("BAIXA"), 0, true, Align::Center},
                      {QStringLiteral("Saldo Atual"), QStringLiteral("ATUCRED"), QStringLiteral("ATUDEV"), 0, true, Align::Center}};
    layout.cabecalho = cabecalhoTribunal(moldura);
    layout.resumo.elements = {blocoAssinaturas(cliente, 14)};
    Report r = relatorioDaTabela(tabelaAnexoIV(a, moldura, cliente), layout);
    // "Devedor" over "Ativo Realizado": each heading on two lines.
    for (Column &c : r.sections.front().columns)
        if (c.heading.size() == 1 && c.heading.front().contains(QLatin1String(" / ")))
            c.heading = c.heading.front().split(QStringLiteral(" / "));
    r.name = QStringLiteral("Anexo IV - Balancete Extra-Orçamentário");
    return r;
}

} // namespace tcepe::reports
