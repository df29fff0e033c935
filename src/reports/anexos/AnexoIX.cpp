// Annex IX: rows per allocation, amounts keyed by FICHA up to the end date, two grouped queries.
#include "AnexoIX.h"

#include "ValoresPorChave.h"

#include "reports/engine/Formato.h"

namespace tcepe::reports {

// Every amount runs up to the period's end date with no lower bound: neither the commitments nor
// the allocation changes are limited from below, so the figures are cumulative, not per month. The
// rows come from one query, and the amounts, keyed by FICHA, come from the two ValoresPorChave
// loads and are matched to each row in memory.
QuadroDespesa calculaAnexoIX(db::Transaction &tx, const ContextoDespesa &c)
{
    const QDate data = c.periodo.fim;
    // Ordered by power and organ before the unit, so that each of the nested groups is one run.
    const db::Rows linhas = tx.query(QStringLiteral(
        "SELECT DD.PODER ORG, X.NOME ORGAO, DD.PODER || DD.ORGAO UNID, O.NOME UNIDADE, DD.CODLO, L.NOME LOCAL, DD.CFPRO, "
        "P.NOME PROJATIV, DD.CATEC, C.NOME CATEGORIA, DD.FICHA, DD.DOTAC, A.NOME ACAO "
        "FROM DESDIS DD "
        "LEFT JOIN TABPODER X ON X.PODER = DD.PODER "
        "LEFT JOIN TABORGAO O ON O.PODER = DD.PODER AND O.ORGAO = DD.ORGAO "
        "LEFT JOIN TABUNIDADE L ON L.CODLO = DD.CODLO "
        "LEFT JOIN TABPROJATIV P ON P.PROJATIV = DD.PROJATIV "
        "LEFT JOIN TABCATEC C ON C.CATEC = DD.CATEC "
        "LEFT JOIN TABACAO A ON A.ACAO = DD.ACAO AND A.PROJATIV = DD.PROJATIV "
        "WHERE (NOT DD.CFPRO IS NULL) OR (NOT DD.CFPRO = '') "
        "ORDER BY DD.PODER, DD.PODER || DD.ORGAO, DD.CODLO, DD.CFPRO, DD.CATEC, DD.FICHA"));

    ValoresPorChave v;
    v.carrega(tx, {QStringLiteral("FROM DESPES E WHERE E.DATAE <= ?"),
                   {data},
                   {QStringLiteral("E.FICHA")},
                   {{QStringLiteral("Realizada"), QStringLiteral("E.VADEM"), {}, {}}}});
    // An allocation opened by a special credit has no initial allocation (DOTAC 0).
    const QString orcamento = QStringLiteral("COALESCE(D.DOTAC, 0) <> 0");
    const QString especial = QStringLiteral("COALESCE(D.DOTAC, 0) = 0");
    // A nonzero change falls in exactly one of the four sums: its sign picks Mais or Menos, and
    // its allocation's DOTAC picks Orca or Extra. Negative changes are summed as negatives, so
    // they are later added, not subtracted.
    v.carrega(tx, {QStringLiteral("FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA WHERE A.DTLAN <= ?"),
                   {data},
                   {QStringLiteral("A.FICHA")},
                   {{QStringLiteral("OrcaMais"), QStringLiteral("A.VALOR"), QStringLiteral("A.VALOR > 0 AND ") + orcamento, {}},
                    {QStringLiteral("OrcaMenos"), QStringLiteral("A.VALOR"), QStringLiteral("A.VALOR < 0 AND ") + orcamento, {}},
                    {QStringLiteral("ExtraMais"), QStringLiteral("A.VALOR"), QStringLiteral("A.VALOR > 0 AND ") + especial, {}},
                    {QStringLiteral("ExtraMenos"), QStringLiteral("A.VALOR"), QStringLiteral("A.VALOR < 0 AND ") + especial, {}}}});

    QuadroDespesa q;
    // The heading shows only the end date's month and year, since the amounts run up to that date.
    q.moldura = {c.cliente.nome, QStringLiteral("COMPARATIVO DA DESPESA AUTORIZADA COM A REALIZADA"), QStringLiteral("ANEXO TC-09"),
                 QStringLiteral("%1/%2").arg(nomeDoMes(data.month())).arg(data.year()), c.brasao};
    q.cliente = c.cliente;
    q.colunas = {{QStringLiteral("CATEC"), {QStringLiteral("Código")}, TipoColuna::Texto, 25, 0, -1, false},
                 {QStringLiteral("CATEGORIA"), {QStringLiteral("Título")}, TipoColuna::Texto, 100, 0, -1, false},
                 {QStringLiteral("Orcamentario"), {QStringLiteral("Orçamentário e"), QStringLiteral("Suplementares")}, TipoColuna::Valor, 30},
                 {QStringLiteral("Extraorcamentario"), {QStringLiteral("Especiais e"), QStringLiteral("Extraorçamentário")}, TipoColuna::Valor, 30},
                 {QStringLiteral("Total"), {QStringLiteral("Total")}, TipoColuna::Valor, 30},
                 {QStringLiteral("Realizada"), {QStringLiteral("Realizada")}, TipoColuna::Valor, 30},
                 {QStringLiteral("Diferenca"), {QStringLiteral("Diferença")}, TipoColuna::Valor, 30}};

    std::vector<LinhaQuadro> detalhes;
    for (const db::Row &r : linhas) {
        LinhaQuadro l;
        for (const char *campo : {"ORG", "ORGAO", "UNID", "UNIDADE", "CODLO", "LOCAL", "CFPRO", "PROJATIV", "CATEC", "CATEGORIA", "ACAO"})
            l.campos.insert(QString::fromLatin1(campo), r[campo].toString().trimmed());
        l.campos.insert(QStringLiteral("FICHA"), r["FICHA"]);
        const QString chave = ValoresPorChave::chaveDe({r["FICHA"].toString()});
        // Each lookup returns the amount and also stores it under its own name, so the
        // intermediate sums stay in the row's fields for the report.
        const auto de = [&](const char *nome) {
            const Decimal d = v.valor(QString::fromLatin1(nome), chave);
            l.campos.insert(QString::fromLatin1(nome), d);
            return d;
        };
        const Decimal dotac = r["DOTAC"].decimalOr();
        l.campos.insert(QStringLiteral("DOTAC"), dotac);
        // Worked case: DOTAC 1000, OrcaMais 200 and OrcaMenos -50 give Orcamentario 1150. With no
        // special credit, Extraorcamentario is 0 and Total is 1150, and a Realizada of 900 leaves
        // Diferenca 250. A special-credit allocation has DOTAC 0, so its changes meet only the
        // Extra conditions and Orcamentario stays 0.
        const Decimal orcamentario = dotac + de("OrcaMais") + de("OrcaMenos");
        const Decimal extra = de("ExtraMais") + de("ExtraMenos");
        const Decimal realizada = de("Realizada");
        l.campos.insert(QStringLiteral("Orcamentario"), orcamentario);
        l.campos.insert(QStringLiteral("Extraorcamentario"), extra);
        l.campos.insert(QStringLiteral("Total"), orcamentario + extra);
        l.campos.insert(QStringLiteral("Diferenca"), orcamentario + extra - realizada);
        // The functional title: the action's name when the code names an action (characters 18-21).
        const QString cfpro = l.texto(QStringLiteral("CFPRO"));
        // mid is zero-based, so 17 is the eighteenth character. A code shorter than eighteen
        // characters yields an empty string and, like '0000', falls back to the project or
        // activity name.
        const QString acao = cfpro.mid(17, 4);
        l.campos.insert(QStringLiteral("TITULOFUNCIONAL"),
                        !acao.isEmpty() && acao != QLatin1String("0000") ? l.texto(QStringLiteral("ACAO")) : l.texto(QStringLiteral("PROJATIV")));
        detalhes.push_back(std::move(l));
    }
    const auto nivel = [](const char *codigo, const char *nome, const char *total) {
        // The code and name keys are ASCII, but the total labels carry accented letters from the
        // UTF-8 source, so they are read with fromUtf8. The first function returns the code, the
        // second the 'code - name' heading and the third the fixed total label.
        const QString c = QString::fromLatin1(codigo), n = QString::fromLatin1(nome), t = QString::fromUtf8(total);
        return NivelQuadro{[c](const LinhaQuadro &l) { return l.texto(c); },
                           [c, n](const LinhaQuadro &l) { return QStringLiteral("%1 - %2").arg(l.texto(c), l.texto(n)); },
                           [t](const LinhaQuadro &) { return t; }};
    };
    const QStringList somadas = q.somadas();
    // The four levels must keep the order of the query's ORDER BY prefix: power, power with organ,
    // unit, then functional code. The functional level's heading reads TITULOFUNCIONAL, which the
    // loop above sets.
    q.linhas = agrupa(detalhes,
                      {nivel("ORG", "ORGAO", "Total Orgão"), nivel("UNID", "UNIDADE", "Total Unidade"), nivel("CODLO", "LOCAL", "Total Local"),
                       nivel("CFPRO", "TITULOFUNCIONAL", "Total Funcional (Projeto/Atividade)")},
                      somadas);
    // The grand total sums the same columns as the group totals, over every detail row.
    q.totalGeral = totalDe(detalhes, somadas, QStringLiteral("Total Orçamentário"));
    return q;
}

Report relatorioAnexoIX(const QuadroDespesa &q)
{
    LayoutQuadro l;
    l.pagina.paper = Paper::A4;
    l.pagina.orientation = Orientation::Landscape;
    // 125 is the width of the two text columns, 25 plus 100.
    l.larguraTitulo = 125;
    // One heading, 'Autorizada', spans the two authorised columns from Orcamentario to
    // Extraorcamentario.
    l.titulos = {{QStringLiteral("Autorizada"), QStringLiteral("Orcamentario"), QStringLiteral("Extraorcamentario"), 0, true, Align::Center}};
    return relatorioDoQuadro(q, l);
}

} // namespace tcepe::reports
