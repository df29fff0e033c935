// Annex V: rows by unit and category, amounts keyed by (CODLO, CATEC) from three grouped queries.
#include "AnexoV.h"

#include "ValoresPorChave.h"

namespace tcepe::reports {

namespace {

// A commitment counts under its allocation's category: its own CATEC goes down to the
// sub-element ("3.3.90.39.17") and would match no row of the allocations' categories.
const QString kCategoria = QStringLiteral("D.CATEC");

} // namespace

// The rows are the allocations that are not extra-budget, grouped by unit and category with their
// summed initial allocation. Every amount is loaded by (CODLO, CATEC) for the chosen month and the
// months before it, and each row pulls its amounts by that pair. Commitments, payments and
// reservations are keyed by the allocation's category (kCategoria), not by the commitment's own.
QuadroDespesa calculaAnexoV(db::Transaction &tx, const ContextoDespesa &c)
{
    const int mes = c.periodo.mes;
    // The inner joins drop allocations whose power, organ or unit has no row in its table, while a
    // category's name may be missing. DOTAC is summed within the group and cast to two decimals.
    const db::Rows linhas = tx.query(QStringLiteral(
        "SELECT DD.CODLO, DD.PODER, TP.NOME NOMEPODER, DD.PODER || DD.ORGAO ORGAO, TG.NOME NOMEORGAO, TU.NOME NOMEUNIDADE, "
        "DD.CATEC, TC.NOME NOMECATEC, CAST(SUM(DD.DOTAC) AS NUMERIC(18,2)) DOTAC "
        "FROM DESDIS DD "
        "JOIN TABPODER TP ON TP.PODER = DD.PODER "
        "JOIN TABORGAO TG ON TG.ORGAO = DD.ORGAO AND TG.PODER = DD.PODER "
        "JOIN TABUNIDADE TU ON TU.CODLO = DD.CODLO "
        "LEFT JOIN TABCATEC TC ON TC.CATEC = DD.CATEC "
        "WHERE DD.EXTRA <> 'S' "
        "GROUP BY DD.CODLO, DD.PODER, TP.NOME, DD.PODER || DD.ORGAO, TG.NOME, TU.NOME, DD.CATEC, TC.NOME "
        "ORDER BY DD.CODLO, DD.CATEC"));

    ValoresPorChave v;
    // The sign conditions end with AND so that the month condition appended to them completes the
    // expression. The four sums split each change by sign and by whether it falls before the month
    // or within it, each bound to the month number.
    const QString valorPos = QStringLiteral("A.VALOR > 0 AND ");
    const QString valorNeg = QStringLiteral("A.VALOR < 0 AND ");
    // The amounts take only the allocations the rows take (EXTRA <> 'S'): an extra-budget
    // allocation of the same unit and category has no credit here and must not spend any.
    v.carrega(tx, {QStringLiteral("FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA WHERE D.EXTRA <> 'S'"),
                   {},
                   {QStringLiteral("D.CODLO"), QStringLiteral("D.CATEC")},
                   {{QStringLiteral("SuplePosAnt"), QStringLiteral("A.VALOR"), valorPos + condicaoMes(QStringLiteral("A.DTLAN"), RelacaoMes::Antes), {mes}},
                    {QStringLiteral("SupleNegAnt"), QStringLiteral("A.VALOR"), valorNeg + condicaoMes(QStringLiteral("A.DTLAN"), RelacaoMes::Antes), {mes}},
                    {QStringLiteral("SuplePosMes"), QStringLiteral("A.VALOR"), valorPos + condicaoMes(QStringLiteral("A.DTLAN"), RelacaoMes::No), {mes}},
                    {QStringLiteral("SupleNegMes"), QStringLiteral("A.VALOR"), valorNeg + condicaoMes(QStringLiteral("A.DTLAN"), RelacaoMes::No), {mes}}}});
    // A commitment whose number is also a reserve ('RD') counts only as the reserve: the
    // commitments of other types are summed, then those sharing a reserve's number are taken
    // off (an inner join, which the engine hashes; an outer join would scan per commitment).
    const QString empenho = QStringLiteral("E.VADEM <> 0 AND COALESCE(E.TPEM, '') <> 'RD' AND ");
    // A commitment whose SUBEM is null or 0 has its payment read from DESPES itself. The DESSUB
    // load below adds the sub-payments, and PagosMes and PagosAcu sum both.
    const QString semParcelas = QStringLiteral("COALESCE(E.SUBEM, 0) = 0 AND D.EXTRA = 'N' AND ");
    // mesE only adapts a C string column name for condicaoMes.
    const auto mesE = [](const char *coluna, RelacaoMes r) { return condicaoMes(QString::fromLatin1(coluna), r); };
    v.carrega(tx, {QStringLiteral("FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EXTRA <> 'S'"),
                   {},
                   {QStringLiteral("D.CODLO"), kCategoria},
                   {{QStringLiteral("EmpMesTodos"), QStringLiteral("E.VADEM"), empenho + mesE("E.DATAE", RelacaoMes::No), {mes}},
                    {QStringLiteral("EmpAcuTodos"), QStringLiteral("E.VADEM"), empenho + mesE("E.DATAE", RelacaoMes::Ate), {mes}},
                    {QStringLiteral("EmpReserva"), QStringLiteral("E.VADEM"),
                     QStringLiteral("E.TPEM = 'RD' AND E.NEMPG IS NOT NULL AND ") + mesE("E.DATAE", RelacaoMes::Ate), {mes}},
                    {QStringLiteral("EmpPagMes"), QStringLiteral("E.VAPAG"), semParcelas + mesE("E.DTPAG", RelacaoMes::No), {mes}},
                    {QStringLiteral("EmpPagAcu"), QStringLiteral("E.VAPAG"), semParcelas + mesE("E.DTPAG", RelacaoMes::Ate), {mes}}}});
    // The DISTINCT keeps each commitment once in the join even when several reserves share its
    // number, so it is taken off only once. Worked case: a non-'RD' commitment of 500 whose NEMPG
    // is a reserve's enters both EmpMesTodos and EmpMesReserva, so its EmpMes is 0 and the reserve
    // shows only in EmpReserva.
    v.carrega(tx, {QStringLiteral("FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                                  "JOIN (SELECT DISTINCT NEMPG FROM DESPES WHERE TPEM = 'RD' AND NEMPG IS NOT NULL) RD "
                                  "ON RD.NEMPG = E.NEMPG WHERE D.EXTRA <> 'S'"),
                   {},
                   {QStringLiteral("D.CODLO"), kCategoria},
                   {{QStringLiteral("EmpMesReserva"), QStringLiteral("E.VADEM"), empenho + mesE("E.DATAE", RelacaoMes::No), {mes}},
                    {QStringLiteral("EmpAcuReserva"), QStringLiteral("E.VADEM"), empenho + mesE("E.DATAE", RelacaoMes::Ate), {mes}}}});
    // These sub-payments are matched by PKEMP and filtered by their own payment date, not the
    // commitment's.
    v.carrega(tx, {QStringLiteral("FROM DESSUB S JOIN DESPES E ON E.PKEMP = S.PKEMP JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EXTRA = 'N'"),
                   {},
                   {QStringLiteral("D.CODLO"), kCategoria},
                   {{QStringLiteral("SubPagMes"), QStringLiteral("S.VAPAG"), condicaoMes(QStringLiteral("S.DTPAG"), RelacaoMes::No), {mes}},
                    {QStringLiteral("SubPagAcu"), QStringLiteral("S.VAPAG"), condicaoMes(QStringLiteral("S.DTPAG"), RelacaoMes::Ate), {mes}}}});

    QuadroDespesa q;
    q.moldura = {c.cliente.nome, QStringLiteral("DEMONSTRATIVO DA DESPESA REALIZADA POR CATEGORIA ECONOMICA"),
                 QStringLiteral("ANEXO TC-05"), c.periodo.linha(FormaPeriodo::Mes), c.brasao};
    q.cliente = c.cliente;
    // x0 is 117, the widths of the two text columns (22 + 95). The last three columns take 1 where
    // the others take 0, with positions of 117, 147 and 177, each 30 past the previous.
    const double x0 = 22 + 95;
    q.colunas = {{QStringLiteral("CATEC"), {QStringLiteral("Categoria")}, TipoColuna::Texto, 22, 0, -1, false},
                 {QStringLiteral("NOMECATEC"), {QString()}, TipoColuna::Texto, 95, 0, -1, false},
                 {QStringLiteral("DotacaoAtu"), {QStringLiteral("Total de Créditos")}, TipoColuna::Valor, 30},
                 {QStringLiteral("EmpMes"), {QStringLiteral("Empenhado Mês")}, TipoColuna::Valor, 30},
                 {QStringLiteral("EmpAcu"), {QStringLiteral("Empenhado Ano")}, TipoColuna::Valor, 30},
                 {QStringLiteral("SaldoDisponivel"), {QStringLiteral("Saldo Disponível")}, TipoColuna::Valor, 30},
                 {QStringLiteral("PagosMes"), {QStringLiteral("Pago Mês")}, TipoColuna::Valor, 30, 1, x0},
                 {QStringLiteral("PagosAcu"), {QStringLiteral("Pago Ano")}, TipoColuna::Valor, 30, 1, x0 + 30},
                 {QStringLiteral("EmpReserva"), {QStringLiteral("Valor Reservado")}, TipoColuna::Valor, 30, 1, x0 + 60}};

    std::vector<LinhaQuadro> detalhes;
    for (const db::Row &r : linhas) {
        LinhaQuadro l;
        for (const char *campo : {"CODLO", "PODER", "NOMEPODER", "ORGAO", "NOMEORGAO", "NOMEUNIDADE", "CATEC", "NOMECATEC"})
            l.campos.insert(QString::fromLatin1(campo), r[campo].toString().trimmed());
        const QString chave = ValoresPorChave::chaveDe({r["CODLO"].toString(), r["CATEC"].toString()});
        const auto de = [&](const char *nome) {
            const Decimal d = v.valor(QString::fromLatin1(nome), chave);
            l.campos.insert(QString::fromLatin1(nome), d);
            return d;
        };
        const Decimal dotac = r["DOTAC"].decimalOr();
        l.campos.insert(QStringLiteral("Dotac"), dotac);
        const Decimal posAnt = de("SuplePosAnt"), negAnt = de("SupleNegAnt"), posMes = de("SuplePosMes"), negMes = de("SupleNegMes");
        const Decimal empMes = de("EmpMesTodos") - de("EmpMesReserva");
        const Decimal empAcu = de("EmpAcuTodos") - de("EmpAcuReserva");
        l.campos.insert(QStringLiteral("EmpMes"), empMes);
        l.campos.insert(QStringLiteral("EmpAcu"), empAcu);
        // Called only for its side effect: it stores EmpReserva in the row for the 'Valor
        // Reservado' column. The reservations are not deducted from the balance.
        de("EmpReserva");
        const Decimal pagMes = de("EmpPagMes"), pagAcu = de("EmpPagAcu"), subMes = de("SubPagMes"), subAcu = de("SubPagAcu");
        // Negative changes are stored as negatives, so all four are added. Worked case: Dotac
        // 10000, with 2000 and -500 before the month and 300 and -100 within it, gives DotacaoAtu
        // 11700 and Suplementacao 200. With EmpAcu 8000, SaldoDisponivel is 3700.
        const Decimal atual = dotac + posAnt + negAnt + posMes + negMes;
        l.campos.insert(QStringLiteral("DotacaoAtu"), atual);
        l.campos.insert(QStringLiteral("Suplementacao"), posMes + negMes);
        l.campos.insert(QStringLiteral("SaldoDisponivel"), atual - empAcu);
        l.campos.insert(QStringLiteral("PagosMes"), pagMes + subMes);
        l.campos.insert(QStringLiteral("PagosAcu"), pagAcu + subAcu);
        // RestosPagar is what was committed up to the month and not yet paid by either payment
        // path.
        l.campos.insert(QStringLiteral("RestosPagar"), empAcu - pagAcu - subAcu);
        detalhes.push_back(std::move(l));
    }
    const QStringList somadas = q.somadas();
    // There is one grouping level, by unit, and the rows come ordered by CODLO so that each group
    // is one run. The heading stacks power, organ and unit, each as 'code - name', on three lines.
    q.linhas = agrupa(detalhes,
                      {{[](const LinhaQuadro &l) { return l.texto(QStringLiteral("CODLO")); },
                        [](const LinhaQuadro &l) {
                            return QStringLiteral("%1 - %2\n%3 - %4\n%5 - %6")
                                .arg(l.texto(QStringLiteral("PODER")), l.texto(QStringLiteral("NOMEPODER")), l.texto(QStringLiteral("ORGAO")),
                                     l.texto(QStringLiteral("NOMEORGAO")), l.texto(QStringLiteral("CODLO")), l.texto(QStringLiteral("NOMEUNIDADE")));
                        },
                        [](const LinhaQuadro &) { return QStringLiteral("Total Unidade"); }}},
                      somadas);
    // The grand total sums the same columns as the unit totals, over every row.
    q.totalGeral = totalDe(detalhes, somadas, QStringLiteral("TOTAL GERAL"));
    return q;
}

Report relatorioAnexoV(const QuadroDespesa &q)
{
    LayoutQuadro l;
    l.pagina.paper = Paper::A4;
    l.pagina.orientation = Orientation::Landscape;
    l.larguraTitulo = 110;
    return relatorioDoQuadro(q, l);
}

} // namespace tcepe::reports
