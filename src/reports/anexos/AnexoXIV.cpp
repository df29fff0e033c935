// Annex XIV: the organs in one query, the committed and paid sums by organ in two grouped
// queries (the month and up to it in one pass each), joined in memory.
#include "AnexoXIV.h"

#include <map>

namespace tcepe::reports {

AnexoXIV calculaAnexoXIV(db::Transaction &tx, const ParametrosExtra &p)
{
    const FiltroEntidadeExtra entidade{p.entidade};
    const int mes = p.periodo.mes;
    db::Params so;
    entidade.bind(so);
    // Lists, once each and ordered by key, every organ (PODER and ORGAO concatenated) that has at
    // least one allocation whose category starts with "3.1". Only the entity value is bound, since
    // this query has no other placeholder. The "%" in '3.1%' is SQL's wildcard; QString::arg
    // replaces only %1 to %99, so "%'" is left alone.
    const db::Rows orgaos = tx.query(
        QStringLiteral("SELECT DISTINCT O.PODER || O.ORGAO AS ORGAO, O.NOME FROM DESDIS DD "
                       "INNER JOIN TABORGAO O ON O.PODER = DD.PODER AND DD.ORGAO = O.ORGAO "
                       "WHERE DD.CATEC LIKE '3.1%'%1 ORDER BY 1")
            .arg(entidade.sql(QStringLiteral("DD.EMPRESA"))),
        so);
    // The month of a date against `mes`: equal for "NO MÊS", up to it for "ATÉ O MÊS".
    const auto somas = [&](const QString &de, const QString &valor, const QString &data) {
        // The first copy of the month feeds the equality test of "NO MÊS", the second the "<="
        // test of "ATÉ O MÊS". The entity value follows, for the filter that comes after them.
        db::Params ps{mes, mes};
        entidade.bind(ps);
        std::map<QString, std::pair<Decimal, Decimal>> m;
        // In the query, %1 is the summed value, %2 the date whose month is tested, %3 the FROM
        // clause with its joins, and %4 the entity filter. With mes 3, a row dated in February
        // adds only to the second sum, one in March adds to both, and one in April adds to
        // neither.
        for (const db::Row &r : tx.query(
                 QStringLiteral("SELECT DD.PODER || DD.ORGAO, SUM(CASE WHEN EXTRACT(MONTH FROM %2) = ? THEN %1 ELSE 0 END), "
                                "SUM(CASE WHEN EXTRACT(MONTH FROM %2) <= ? THEN %1 ELSE 0 END) %3 "
                                "WHERE DD.CATEC LIKE '3.1%'%4 GROUP BY 1")
                     .arg(valor, data, de, entidade.sql(QStringLiteral("DD.EMPRESA"))),
                 ps))
            m[r[0].toString()] = {r[1].decimalOr(), r[2].decimalOr()};
        return m;
    };
    // Commitments are summed by their date and amount from DESPES. Payments are summed by payment
    // date and amount from VIEWVAPAG.
    const auto empenhado = somas(QStringLiteral("FROM DESPES E INNER JOIN DESDIS DD ON DD.FICHA = E.FICHA"), QStringLiteral("E.VADEM"),
                                 QStringLiteral("E.DATAE"));
    const auto pago = somas(QStringLiteral("FROM VIEWVAPAG V INNER JOIN DESDIS DD ON DD.FICHA = V.FICHA"), QStringLiteral("V.VAPAG"),
                            QStringLiteral("V.DTPAG"));
    AnexoXIV a;
    // Only organs from the first query become rows. Sums under a key that list lacks, such as an
    // organ with no TABORGAO row (the sums' queries do not join TABORGAO), are left out of both
    // the rows and the totals. An organ with no sums keeps its default values.
    for (const db::Row &r : orgaos) {
        LinhaAnexoXIV l;
        l.orgao = r[0].toString();
        l.nome = r[1].toString().trimmed();
        if (auto it = empenhado.find(l.orgao); it != empenhado.end())
            std::tie(l.empNoMes, l.empAteMes) = it->second;
        if (auto it = pago.find(l.orgao); it != pago.end())
            std::tie(l.pagNoMes, l.pagAteMes) = it->second;
        // The total row accumulates the four sums of the listed organs only.
        a.total.empNoMes += l.empNoMes;
        a.total.empAteMes += l.empAteMes;
        a.total.pagNoMes += l.pagNoMes;
        a.total.pagAteMes += l.pagAteMes;
        a.linhas.push_back(std::move(l));
    }
    return a;
}

Moldura molduraAnexoXIV(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao)
{
    return {cliente.nome, QStringLiteral("QUADRO DEMONSTRATIVO DA DESPESA COM PESSOAL"), QStringLiteral("ANEXO TC-14"),
            periodo.linha(FormaPeriodo::Mes), brasao};
}

Tabela tabelaAnexoXIV(const AnexoXIV &a, const Moldura &moldura, const ClienteExtra &cliente, const QDate &hoje)
{
    Tabela t;
    t.nome = QStringLiteral("Anexo XIV");
    t.cabecalho = cabecalhoComoLinhas(moldura);
    t.colunas = {{QStringLiteral("ORGAO"), QStringLiteral(" O R G Ã O"), TipoColuna::Texto, false},
                 {QStringLiteral("NOME"), QString(), TipoColuna::Texto, false},
                 {QStringLiteral("EMP_NO_MES"), QStringLiteral("NO MÊS"), TipoColuna::Valor, true},
                 {QStringLiteral("EMP_ATE_MES"), QStringLiteral("ATÉ O MÊS"), TipoColuna::Valor, true},
                 {QStringLiteral("PAG_NO_MES"), QStringLiteral("NO MÊS"), TipoColuna::Valor, true},
                 {QStringLiteral("PAG_ATE_MES"), QStringLiteral("ATÉ O MÊS"), TipoColuna::Valor, true}};
    for (const LinhaAnexoXIV &l : a.linhas) {
        LinhaTabela r;
        r.celulas = {l.orgao, l.nome, l.empNoMes, l.empAteMes, l.pagNoMes, l.pagAteMes};
        t.linhas.push_back(std::move(r));
    }
    LinhaTabela total;
    total.destaque = true;
    // "TOTAL" sits under the organ column, with the name cell left empty.
    total.celulas = {QStringLiteral("TOTAL"), {}, a.total.empNoMes, a.total.empAteMes, a.total.pagNoMes, a.total.pagAteMes};
    t.totais.push_back(std::move(total));
    t.rodape << localEData(cliente.cidade, hoje);
    for (const Signature &s : contadorEPrefeito(cliente.dados))
        t.rodape << QStringLiteral("%1 - %2").arg(s.name, s.title);
    return t;
}

Report relatorioAnexoXIV(const AnexoXIV &a, const Moldura &moldura, const ClienteExtra &cliente, const QDate &hoje)
{
    LayoutTabela layout;
    layout.pagina.paper = Paper::A4;
    layout.pagina.orientation = Orientation::Landscape;
    layout.pagina.margins = {8, 8, 8, 8};
    // There is one width per column, in the order of t.colunas.
    layout.larguras = {18, 103, 40, 40, 40, 40};
    // Both pairs of value columns carry the same headings, "NO MÊS" and "ATÉ O MÊS", so these two
    // spanning titles are what tell committed from paid.
    layout.titulos = {{QStringLiteral("EMPENHADO / CONTABILIZADO"), QStringLiteral("EMP_NO_MES"), QStringLiteral("EMP_ATE_MES"), 0, true,
                       Align::Center},
                      {QStringLiteral("P A G O"), QStringLiteral("PAG_NO_MES"), QStringLiteral("PAG_ATE_MES"), 0, true, Align::Center}};
    layout.colunasSemTitulo = {QStringLiteral("NOME")};
    layout.cabecalho = cabecalhoTribunal(moldura);
    layout.resumo = fechoCidadeAssinaturas(cliente, hoje);
    Report r = relatorioDaTabela(tabelaAnexoXIV(a, moldura, cliente, hoje), layout);
    r.name = QStringLiteral("Anexo XIV - Quadro Demonstrativo da Despesa com Pessoal");
    return r;
}

} // namespace tcepe::reports
