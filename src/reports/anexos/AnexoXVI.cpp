// Annex XVI: the positive alterations up to the month, ordered by month, kind of source and date
// (so each month and kind is one run and its last row holds the latest decree), summed per run.
#include "AnexoXVI.h"

#include "ValoresPorChave.h"

#include "reports/engine/Formato.h"

namespace tcepe::reports {

// Codes 1 to 5 have fixed names; any other code, including the -1 that calculaAnexoXVI gives a
// null IE, returns an empty string, so that line still prints with a blank Espécie.
QString especieDaFonte(int ie)
{
    switch (ie) {
    case 1:
        return QStringLiteral("Anulação");
    case 2:
        return QStringLiteral("Excesso");
    case 3:
        return QStringLiteral("Superávit Financeiro");
    case 4:
        return QStringLiteral("Operação Crédito");
    case 5:
        return QStringLiteral("Superávit de Previsão");
    default:
        return {};
    }
}

// The rows come back ordered by month, kind, date and decree, so each (month, kind) pair is one
// contiguous run. The loop opens a line when the pair changes, overwrites the decree and date on
// every row so the run's last row wins, and adds each amount to VALOR and to one of the two split
// columns.
QuadroDespesa calculaAnexoXVI(db::Transaction &tx, const ContextoDespesa &c)
{
    // The budget law is read on its own: crossed with the alterations, an empty PARAMORC would
    // hide every credit and a second row would double them.
    const db::Rows lei = tx.query(QStringLiteral("SELECT FIRST 1 LEI, DTLEI FROM PARAMORC"));
    // The LEFT JOIN keeps alterations whose FICHA has no DESDIS row; their DOTAC is then null and
    // they count as special credits. The ORDER BY is what keeps equal (month, kind) rows adjacent;
    // without it the run test below would open duplicate lines.
    const db::Rows linhas = tx.query(
        QStringLiteral("SELECT A.DECRETO, EXTRACT(MONTH FROM A.DTLAN) MES, A.IE, A.VALOR, A.FICHA, D.DOTAC, A.DTLAN "
                       "FROM DESALD A LEFT JOIN DESDIS D ON D.FICHA = A.FICHA "
                       "WHERE %1 AND A.VALOR > 0 "
                       "ORDER BY 2, 3, 7, 1")
            .arg(condicaoMes(QStringLiteral("A.DTLAN"), RelacaoMes::Ate)),
        {c.periodo.mes});

    QuadroDespesa q;
    q.moldura = {c.cliente.nome, QStringLiteral("QUADRO DE DETALHAMENTO DE CRÉDITOS ADICIONAIS"), QStringLiteral("ANEXO TC-16"),
                 c.periodo.linha(FormaPeriodo::Mes), c.brasao};
    q.cliente = c.cliente;
    q.fecho = FechoQuadro::CidadeDuasAssinaturas;
    q.cidade = c.cidade;
    q.hoje = c.hoje;
    q.vazio = kSemMovimento;
    q.comTotalGeral = false;
    // Only the last three columns are amounts, and the loop fills exactly these three keys. The
    // layout's titles span these columns by key, so renaming a key here means renaming it there
    // too.
    q.colunas = {{QStringLiteral("LEI"), {QStringLiteral("Número")}, TipoColuna::Texto, 20, 0, -1, false},
                 {QStringLiteral("DTLEI"), {QStringLiteral("Data")}, TipoColuna::Data, 18, 0, -1, false},
                 {QStringLiteral("DECRETO"), {QStringLiteral("Número")}, TipoColuna::Texto, 22, 0, -1, false},
                 {QStringLiteral("DTLAN"), {QStringLiteral("Data")}, TipoColuna::Data, 18, 0, -1, false},
                 {QStringLiteral("ESPECIE"), {QStringLiteral("Espécie")}, TipoColuna::Texto, 38, 0, -1, false},
                 {QStringLiteral("VALOR"), {QStringLiteral("Valor")}, TipoColuna::Valor, 27},
                 {QStringLiteral("SUPLEMENTAR"), {QStringLiteral("Suplementar")}, TipoColuna::Valor, 27},
                 {QStringLiteral("ESPECIAL"), {QStringLiteral("Especial")}, TipoColuna::Valor, 27}};

    // When PARAMORC has no row, the law number and date are null values. Every line then prints a
    // blank law instead of disappearing.
    const db::Value numeroLei = lei.empty() ? db::Value() : db::Value(lei.front()[0].toString().trimmed());
    const db::Value dataLei = lei.empty() ? db::Value() : lei.front()[1];
    // This holds the key of the last line pushed. q.linhas.back() is always the line for this key,
    // so the reference taken after the test points at the right line.
    std::optional<std::pair<int, int>> atual; // (month, kind) of the open line
    for (const db::Row &r : linhas) {
        const int mes = int(r["MES"].intOr());
        // A null IE becomes -1, so null kinds form their own run, and especieDaFonte gives them an
        // empty name.
        const int ie = int(r["IE"].intOr(-1));
        if (!atual || *atual != std::pair{mes, ie}) {
            atual = std::pair{mes, ie};
            LinhaQuadro l;
            l.campos.insert(QStringLiteral("MES"), mes);
            l.campos.insert(QStringLiteral("IE"), r["IE"]);
            l.campos.insert(QStringLiteral("LEI"), numeroLei);
            l.campos.insert(QStringLiteral("DTLEI"), dataLei);
            l.campos.insert(QStringLiteral("ESPECIE"), especieDaFonte(ie));
            // All three sums start at zero. The additions below then read a defined value, and a
            // column no row feeds still prints 0,00.
            for (const char *k : {"VALOR", "SUPLEMENTAR", "ESPECIAL"})
                l.campos.insert(QString::fromLatin1(k), Decimal{});
            q.linhas.push_back(std::move(l));
        }
        LinhaQuadro &l = q.linhas.back();
        // The latest row of the run gives the decree.
        l.campos.insert(QStringLiteral("DECRETO"), r["DECRETO"].toString().trimmed());
        l.campos.insert(QStringLiteral("DTLAN"), r["DTLAN"]);
        const Decimal valor = r["VALOR"].decimalOr();
        // A null or zero DOTAC sends the amount to ESPECIAL; anything else sends it to
        // SUPLEMENTAR. For example, rows of 100 (DOTAC 5) and 40 (DOTAC null) in one run give
        // VALOR 140, SUPLEMENTAR 100 and ESPECIAL 40, so VALOR always equals the other two
        // combined.
        const bool suplementar = !r["DOTAC"].isNull() && !r["DOTAC"].decimalOr().isZero();
        const QString coluna = suplementar ? QStringLiteral("SUPLEMENTAR") : QStringLiteral("ESPECIAL");
        l.campos.insert(QStringLiteral("VALOR"), l.valor(QStringLiteral("VALOR")) + valor);
        l.campos.insert(coluna, l.valor(coluna) + valor);
    }
    // The grand total sums the built lines over the columns the quadro reports as summed.
    q.totalGeral = totalDe(q.linhas, q.somadas(), QStringLiteral("TOTAL GERAL"));
    return q;
}

Report relatorioAnexoXVI(const QuadroDespesa &q)
{
    LayoutQuadro l;
    l.pagina.paper = Paper::Letter;
    l.pagina.margins = {8, 8, 8, 8};
    // Each title spans from its first key to its second key. Espécie spans itself alone, and
    // VALORES covers VALOR through ESPECIAL, which relies on the column order set in
    // calculaAnexoXVI.
    l.titulos = {{QStringLiteral("AUTORIZAÇÃO LEGISLATIVA"), QStringLiteral("LEI"), QStringLiteral("DTLEI"), 0, true, Align::Center},
                 {QStringLiteral("DECRETO DE ABERTURA"), QStringLiteral("DECRETO"), QStringLiteral("DTLAN"), 0, true, Align::Center},
                 {QStringLiteral("FONTE DE RECURSOS"), QStringLiteral("ESPECIE"), QStringLiteral("ESPECIE"), 0, true, Align::Center},
                 {QStringLiteral("VALORES"), QStringLiteral("VALOR"), QStringLiteral("ESPECIAL"), 0, true, Align::Center}};
    return relatorioDoQuadro(q, l);
}

} // namespace tcepe::reports
