// Annex XV: one grouped query for the account balances, one for the Termo's total; the bank
// groups and their sums in memory.
#include "AnexoXV.h"

#include "reports/engine/Formato.h"

namespace tcepe::reports {

AnexoXV calculaAnexoXV(db::Transaction &tx, const ParametrosExtra &p)
{
    const FiltroEntidadeExtra entidade{p.entidade};
    AnexoXV a;
    // The balances run up to the period's end, and DTLAN <= ? includes entries made on that day.
    a.data = p.periodo.fim;
    db::Params ps{a.data};
    entidade.bind(ps);
    // Each account's balance is its credits minus its debits over every entry up to the date,
    // grouped by bank, account and resource. Rows are ordered by bank, then by account.
    const db::Rows rows = tx.query(
        QStringLiteral("SELECT BC.BANCO, BC.SIGLA, OC.CONTA, DC.RECUR, SUM(OC.CREDI) - SUM(OC.DEBIT) "
                       "FROM ORDCAI OC INNER JOIN DESCON DC ON OC.CONTA = DC.CONTA "
                       "INNER JOIN BANCOS BC ON BC.BANCO = DC.BANCO "
                       "WHERE OC.DTLAN <= ?%1 GROUP BY BC.BANCO, BC.SIGLA, OC.CONTA, DC.RECUR "
                       "ORDER BY BC.BANCO, OC.CONTA")
            .arg(entidade.sql(QStringLiteral("DC.EMPRESA"))),
        ps);
    for (const db::Row &r : rows) {
        const QString banco = r[0].toString().trimmed();
        // A new bank group starts only when the bank differs from the previous row's. This depends
        // on ORDER BY BC.BANCO; without that ordering, one bank could appear as several groups.
        if (a.bancos.empty() || a.bancos.back().banco != banco)
            a.bancos.push_back({banco, r[1].toString().trimmed(), {}, {}});
        BancoAnexoXV &b = a.bancos.back();
        // Each balance is rounded before it is summed, so the totals equal the sum of the printed
        // values. For example, 10.004 and 5.004 give 10.00 + 5.00 = 15.00 rather than 15.008,
        // which rounds to 15.01.
        ContaAnexoXV c{r[2].toString().trimmed(), r[3].toString().trimmed(), r[4].decimalOr().rounded(2)};
        b.total += c.total;
        a.totalGeral += c.total;
        b.contas.push_back(std::move(c));
    }
    // The Termo states the whole cash, accounts without a bank included; with an entity chosen,
    // that entity's accounts.
    const QString termo = p.entidade ? QStringLiteral("SELECT SUM(O.CREDI) - SUM(O.DEBIT) FROM ORDCAI O "
                                                      "INNER JOIN DESCON D ON D.CONTA = O.CONTA WHERE O.DTLAN <= ? AND D.EMPRESA = ?")
                                     : QStringLiteral("SELECT SUM(O.CREDI) - SUM(O.DEBIT) FROM ORDCAI O WHERE O.DTLAN <= ?");
    // ps is reused here: the date comes first, then the entity value bound above, which fills the
    // entity variant's second placeholder. Without an entity, the query counts entries of every
    // account, so the result can differ from totalGeral, which includes only accounts found in
    // DESCON and BANCOS.
    a.totalTermo = tx.scalar(termo, ps).decimalOr().rounded(2);
    return a;
}

QString textoTermoAnexoXV(const QDate &data, const Decimal &total)
{
    // The leading spaces indent the paragraph. "devedor" is added only when the total rounded to
    // cents is negative: -12.50 gets it, while zero does not.
    return QStringLiteral("         Em ") + dataPorExtenso(data) +
           QStringLiteral(", procedeu-se a apuração de saldo das operações registradas até a data, que acusa a existência de R$ ") +
           formataValor(total) + QStringLiteral(" ( ") + valorPorExtenso(total) +
           (total.rounded(2).isNegative() ? QStringLiteral(" \"devedor\"") : QString()) +
           QStringLiteral(" ), conforme discriminamos no ANEXO TC-15 - Quadro de Detalhamento por Conta Bancária que integra o PRESENTE TERMO.");
}

Moldura molduraAnexoXV(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao)
{
    return {cliente.nome, QStringLiteral("QUADRO DE DETALHAMENTO POR CONTA BANCÁRIA"), QStringLiteral("ANEXO TC-15"),
            periodo.linha(FormaPeriodo::Mes), brasao};
}

namespace {

const QString kTituloTermo = QStringLiteral("TERMO DE CONFERÊNCIA DE SALDO");

// Treasurer (TESN/TES) and head of the entity (PREN/PRE).
std::vector<Signature> tesoureiroEPrefeito(const DadosCliente &c)
{
    // With fewer than two signatures the list is returned as given. Otherwise the first two are
    // returned in swapped order and any further ones are dropped.
    if (c.assinaturas.size() < 2)
        return c.assinaturas;
    return {c.assinaturas[1], c.assinaturas[0]};
}

} // namespace

Tabela tabelaAnexoXV(const AnexoXV &a, const Moldura &moldura, const DadosCliente &cliente)
{
    Tabela t;
    t.nome = QStringLiteral("Anexo XV");
    t.cabecalho = cabecalhoComoLinhas(moldura);
    t.colunas = {{QStringLiteral("CONTA"), QStringLiteral("Especificação"), TipoColuna::Texto, false},
                 {QStringLiteral("RECUR"), QString(), TipoColuna::Texto, false},
                 {QStringLiteral("PARCIAL"), QStringLiteral("Parcial"), TipoColuna::Valor, false},
                 {QStringLiteral("TOTAL"), QStringLiteral("Total"), TipoColuna::Valor, false}};
    for (const BancoAnexoXV &b : a.bancos) {
        // Each bank yields a title row, one row per account with its balance under Parcial, and a
        // sum row with the bank's total under Total. All three share grupo = bank code.
        LinhaTabela titulo;
        titulo.grupo = b.banco;
        titulo.destaque = true;
        titulo.celulas = {QStringLiteral("Banco: %1 - %2").arg(b.banco, b.sigla), {}, {}, {}};
        t.linhas.push_back(std::move(titulo));
        for (const ContaAnexoXV &c : b.contas) {
            LinhaTabela l;
            l.grupo = b.banco;
            l.celulas = {c.conta, c.recur, c.total, {}};
            t.linhas.push_back(std::move(l));
        }
        LinhaTabela soma;
        soma.grupo = b.banco;
        soma.destaque = true;
        soma.celulas = {QStringLiteral("Total: %1").arg(b.sigla), {}, {}, b.total};
        t.linhas.push_back(std::move(soma));
    }
    LinhaTabela total;
    total.destaque = true;
    total.celulas = {QStringLiteral("TOTAL GERAL"), {}, {}, a.totalGeral};
    t.totais.push_back(std::move(total));
    // trimmed() strips the paragraph's leading indent for the footer line.
    t.rodape << kTituloTermo << textoTermoAnexoXV(a.data, a.totalTermo).trimmed()
             << QStringLiteral("PE, ") + dataPorExtenso(a.data);
    for (const Signature &s : tesoureiroEPrefeito(cliente))
        t.rodape << QStringLiteral("%1 - %2").arg(s.name, s.title);
    return t;
}

Report relatorioAnexoXV(const AnexoXV &a, const Moldura &moldura, const DadosCliente &cliente)
{
    LayoutTabela layout;
    layout.pagina.paper = Paper::Letter;
    layout.pagina.margins = {10, 8, 10, 8};
    layout.larguras = {45, 85, 33, 32.9};
    layout.titulos = {{QStringLiteral("VALORES"), QStringLiteral("PARCIAL"), QStringLiteral("TOTAL"), 0, true, Align::Center}};
    layout.colunasSemTitulo = {QStringLiteral("RECUR")};
    // The Termo is the last page (a page of its own after the annex): its heading carries its title.
    layout.cabecalho = cabecalhoTribunal(moldura);
    // Finds the header text element whose text, evaluated with an empty context, equals the annex
    // title. Its text is replaced with one that shows the Termo's title on the last page, and the
    // annex title on any page where page() is zero. The title is copied into the lambda because
    // the lambda outlives this call, and moldura is only a reference.
    for (Element &e : layout.cabecalho.elements)
        if (e.kind == Element::Kind::Text && e.text && e.text({}) == moldura.titulo) {
            const QString titulo = moldura.titulo;
            e.text = [titulo](const Context &c) { return c.page() > 0 && c.page() == c.pageCount() ? kTituloTermo : titulo; };
        }
    Tabela t = tabelaAnexoXV(a, moldura, cliente);
    // The table's footer lines are dropped because the Termo section below prints the title, text,
    // place and date, and signatures itself.
    t.rodape.clear();
    Report r = relatorioDaTabela(t, layout);
    r.name = QStringLiteral("Anexo XV - Quadro de Detalhamento por Conta Bancária");
    // The annex's total closes its section; the Termo follows as a section that starts a page.
    r.sections.front().footer = std::move(r.summary);
    r.summary = {};

    // A single record with PARTE "TERMO" forms a single group, whose header carries the whole
    // Termo. newPage puts it on a page of its own, which is the last page the header lambda tests
    // for. printDetail false prints nothing for the record itself, and headings false hides the
    // column headings.
    Section termo;
    termo.headings = false;
    termo.printDetail = false;
    termo.rows = {Record{{QStringLiteral("PARTE"), QStringLiteral("TERMO")}}};
    Group g;
    g.field = QStringLiteral("PARTE");
    g.newPage = true;
    // The Termo's paragraph wraps within the page's body width, while the title and the place line
    // use kFullWidth.
    const double w = layout.pagina.bodyWidth();
    g.header.elements = {Element::label({0, 6, kFullWidth, 0}, kTituloTermo, Font{12, true}, Align::Center),
                         Element::label({0, 20, w, 0}, textoTermoAnexoXV(a.data, a.totalTermo), Font{11}).wrapped().onLine(1),
                         Element::label({0, 12, kFullWidth, 0}, QStringLiteral("PE, ") + dataPorExtenso(a.data), Font{11}, Align::Right)
                             .onLine(2),
                         Element::signatureBlock(30, tesoureiroEPrefeito(cliente), Font{9}).onLine(3)};
    termo.groups.push_back(std::move(g));
    r.sections.push_back(std::move(termo));
    return r;
}

} // namespace tcepe::reports
