// Annex X: one grouped query over the alterations up to the month.
#include "AnexoX.h"

#include "ValoresPorChave.h"

namespace tcepe::reports {

// One statement yields each allocation altered up to the month. Positive values are summed as
// supplements and negative values are negated as reductions, both for the month and up to the
// month.
QuadroDespesa calculaAnexoX(db::Transaction &tx, const ContextoDespesa &c)
{
    const int mes = c.periodo.mes;
    const QString no = condicaoMes(QStringLiteral("A.DTLAN"), RelacaoMes::No);
    // `%1` (the month condition) appears in both period sums, and `%2` (up to the month) in the
    // WHERE clause. The three copies of `mes` fill them in text order. For example, +500 and -200
    // in the month plus +300 earlier give SUPLEPOSPER 500, SUPLENEGPER 200, SUPLEPOSATU 800 and
    // SUPLENEGATU 200.
    const db::Rows linhas = tx.query(
        QStringLiteral("SELECT D.PODER, TP.NOME NOMEPODER, D.PODER || D.ORGAO ORGAO, TG.NOME NOMEORGAO, D.CODLO, TU.NOME NOMEUNIDADE, "
                       "A.FICHA, D.CATEC, TC.NOME CATEGORIA, "
                       "CAST(SUM(CASE WHEN A.VALOR > 0 AND %1 THEN A.VALOR END) AS NUMERIC(18,2)) SUPLEPOSPER, "
                       "CAST(-SUM(CASE WHEN A.VALOR < 0 AND %1 THEN A.VALOR END) AS NUMERIC(18,2)) SUPLENEGPER, "
                       "CAST(SUM(CASE WHEN A.VALOR > 0 THEN A.VALOR END) AS NUMERIC(18,2)) SUPLEPOSATU, "
                       "CAST(-SUM(CASE WHEN A.VALOR < 0 THEN A.VALOR END) AS NUMERIC(18,2)) SUPLENEGATU "
                       "FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA "
                       "LEFT JOIN TABPODER TP ON TP.PODER = D.PODER "
                       "LEFT JOIN TABORGAO TG ON TG.PODER = D.PODER AND TG.ORGAO = D.ORGAO "
                       "LEFT JOIN TABUNIDADE TU ON TU.CODLO = D.CODLO "
                       "LEFT JOIN TABCATEC TC ON TC.CATEC = D.CATEC "
                       "WHERE %2 "
                       "GROUP BY D.PODER, TP.NOME, D.PODER || D.ORGAO, TG.NOME, D.CODLO, TU.NOME, A.FICHA, D.CATEC, TC.NOME "
                       "ORDER BY D.CODLO, A.FICHA")
            .arg(no, condicaoMes(QStringLiteral("A.DTLAN"), RelacaoMes::Ate)),
        {mes, mes, mes});

    QuadroDespesa q;
    q.moldura = {c.cliente.nome, QStringLiteral("SUPLEMENTAÇÕES E REDUÇÕES ORÇAMENTÁRIAS"), QStringLiteral("ANEXO TC-10"),
                 c.periodo.linha(FormaPeriodo::Mes), c.brasao};
    q.cliente = c.cliente;
    // CATEGORIA has an empty heading, so the category's name sits under CATEC's "Categoria".
    q.colunas = {{QStringLiteral("FICHA"), {QStringLiteral("Ficha")}, TipoColuna::Inteiro, 12, 0, -1, false},
                 {QStringLiteral("CATEC"), {QStringLiteral("Categoria")}, TipoColuna::Texto, 22, 0, -1, false},
                 {QStringLiteral("CATEGORIA"), {QString()}, TipoColuna::Texto, 62, 0, -1, false},
                 {QStringLiteral("SuplePosPer"), {QStringLiteral("No Período")}, TipoColuna::Valor, 25},
                 {QStringLiteral("SuplePosAtu"), {QStringLiteral("No Ano")}, TipoColuna::Valor, 25},
                 {QStringLiteral("SupleNegPer"), {QStringLiteral("No Período")}, TipoColuna::Valor, 25},
                 {QStringLiteral("SupleNegAtu"), {QStringLiteral("No Ano")}, TipoColuna::Valor, 25}};
    std::vector<LinhaQuadro> detalhes;
    for (const db::Row &r : linhas) {
        LinhaQuadro l;
        for (const char *campo : {"PODER", "NOMEPODER", "ORGAO", "NOMEORGAO", "CODLO", "NOMEUNIDADE", "CATEC", "CATEGORIA"})
            l.campos.insert(QString::fromLatin1(campo), r[campo].toString().trimmed());
        l.campos.insert(QStringLiteral("FICHA"), r["FICHA"]);
        // A sum over no matching rows is NULL in SQL. `decimalOr` turns it into its fallback.
        l.campos.insert(QStringLiteral("SuplePosPer"), r["SUPLEPOSPER"].decimalOr());
        l.campos.insert(QStringLiteral("SupleNegPer"), r["SUPLENEGPER"].decimalOr());
        l.campos.insert(QStringLiteral("SuplePosAtu"), r["SUPLEPOSATU"].decimalOr());
        l.campos.insert(QStringLiteral("SupleNegAtu"), r["SUPLENEGATU"].decimalOr());
        detalhes.push_back(std::move(l));
    }
    const QStringList somadas = q.somadas();
    // There is one grouping level by unit. Its heading gives power, organ and unit as code-name
    // pairs on three lines, and its subtotal is labelled "Total ". The query orders by CODLO, so
    // each unit's rows arrive together.
    q.linhas = agrupa(detalhes,
                      {{[](const LinhaQuadro &l) { return l.texto(QStringLiteral("CODLO")); },
                        [](const LinhaQuadro &l) {
                            return QStringLiteral("%1 - %2\n%3 - %4\n%5 - %6")
                                .arg(l.texto(QStringLiteral("PODER")), l.texto(QStringLiteral("NOMEPODER")), l.texto(QStringLiteral("ORGAO")),
                                     l.texto(QStringLiteral("NOMEORGAO")), l.texto(QStringLiteral("CODLO")), l.texto(QStringLiteral("NOMEUNIDADE")));
                        },
                        [](const LinhaQuadro &) { return QStringLiteral("Total "); }}},
                      somadas);
    // The grand total adds the detail rows, not the unit subtotals.
    q.totalGeral = totalDe(detalhes, somadas, QStringLiteral("TOTAL GERAL"));
    return q;
}

Report relatorioAnexoX(const QuadroDespesa &q)
{
    LayoutQuadro l;
    l.pagina.paper = Paper::Letter;
    l.pagina.margins = {8, 8, 8, 8};
    l.larguraTitulo = 90;
    // Each title spans the period and year columns of supplements and of reductions.
    l.titulos = {{QStringLiteral("----------------- Suplementações ---------------"), QStringLiteral("SuplePosPer"),
                  QStringLiteral("SuplePosAtu"), 0, false, Align::Center},
                 {QStringLiteral("----------------- Reduções ---------------"), QStringLiteral("SupleNegPer"),
                  QStringLiteral("SupleNegAtu"), 0, false, Align::Center}};
    return relatorioDoQuadro(q, l);
}

} // namespace tcepe::reports
