// Annex VI: rows per allocation, amounts keyed by FICHA from three grouped queries.
#include "AnexoVI.h"

#include "ValoresPorChave.h"

namespace tcepe::reports {

// Builds one detail line per FICHA with a category, from the allocation query. It then fills the
// amounts from three ValoresPorChave loads keyed by FICHA and derives the credit, balance and
// payable figures. Finally it groups the lines by CODLO and then CFPRO.
QuadroDespesa calculaAnexoVI(db::Transaction &tx, const ContextoDespesa &c)
{
    const int mes = c.periodo.mes;
    // Only fichas with both CFPRO and CATEC set are listed. Rows are ordered by CODLO, then CFPRO,
    // so each group's rows are adjacent for agrupa.
    const db::Rows linhas = tx.query(QStringLiteral(
        "SELECT DD.CODLO, DD.PODER, PO.NOME NOMEPODER, DD.PODER || DD.ORGAO ORGAO, OG.NOME NOMEORGAO, DD.UNIDADE, "
        "UN.NOME NOMEUNIDADE, DD.FUNCAO, DD.PROJATIV, DD.FICHA, DD.CFPRO, DD.SUBFUNCAO, DD.PROGRAMA, DD.CATEC, "
        "CAST(DD.DOTAC AS NUMERIC(14,2)) DOTAC, PA.NOME PROJETOATIVIDADE, TC.NOME CATEGORIA "
        "FROM DESDIS DD "
        "LEFT JOIN TABPODER PO ON PO.PODER = DD.PODER "
        "LEFT JOIN TABORGAO OG ON OG.PODER = DD.PODER AND OG.ORGAO = DD.ORGAO "
        "LEFT JOIN TABUNIDADE UN ON UN.CODLO = DD.CODLO "
        "LEFT JOIN TABPROJATIV PA ON PA.PROJATIV = DD.PROJATIV "
        "LEFT JOIN TABCATEC TC ON TC.CATEC = DD.CATEC "
        "WHERE DD.CFPRO IS NOT NULL AND DD.CATEC IS NOT NULL "
        "ORDER BY DD.CODLO, DD.CFPRO, DD.CATEC, DD.FICHA"));

    // Wraps condicaoMes so each sum's column name can be a plain literal. Every sum below binds
    // the month once.
    const auto mesDe = [](const char *coluna, RelacaoMes r) { return condicaoMes(QString::fromLatin1(coluna), r); };
    ValoresPorChave v;
    // Supplements are split by sign and by the Antes and No relations. Positive and negative sums
    // stay apart because the month's columns print them separately.
    v.carrega(tx, {QStringLiteral("FROM DESALD A"),
                   {},
                   {QStringLiteral("A.FICHA")},
                   {{QStringLiteral("SuplePosAnt"), QStringLiteral("A.VALOR"), QStringLiteral("A.VALOR > 0 AND ") + mesDe("A.DTLAN", RelacaoMes::Antes), {mes}},
                    {QStringLiteral("SupleNegAnt"), QStringLiteral("A.VALOR"), QStringLiteral("A.VALOR < 0 AND ") + mesDe("A.DTLAN", RelacaoMes::Antes), {mes}},
                    {QStringLiteral("SuplePosMes"), QStringLiteral("A.VALOR"), QStringLiteral("A.VALOR > 0 AND ") + mesDe("A.DTLAN", RelacaoMes::No), {mes}},
                    {QStringLiteral("SupleNegMes"), QStringLiteral("A.VALOR"), QStringLiteral("A.VALOR < 0 AND ") + mesDe("A.DTLAN", RelacaoMes::No), {mes}}}});
    // Payments of the commitment itself count only when it has no SUBEM and its item is not EXTRA.
    // Parcel payments come from DESSUB instead.
    const QString pagamento = QStringLiteral("COALESCE(E.SUBEM, 0) = 0 AND D.EXTRA = 'N' AND ");
    v.carrega(tx, {QStringLiteral("FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA"),
                   {},
                   {QStringLiteral("E.FICHA")},
                   {{QStringLiteral("EmpMes"), QStringLiteral("E.VADEM"), QStringLiteral("E.VADEM > 0 AND ") + mesDe("E.DATAE", RelacaoMes::No), {mes}},
                    {QStringLiteral("EmpAcu"), QStringLiteral("E.VADEM"), QStringLiteral("E.VADEM > 0 AND ") + mesDe("E.DATAE", RelacaoMes::Ate), {mes}},
                    {QStringLiteral("EmpAnuMes"), QStringLiteral("E.VADEM"), QStringLiteral("E.VADEM < 0 AND ") + mesDe("E.DATAE", RelacaoMes::No), {mes}},
                    {QStringLiteral("EmpAnuAcu"), QStringLiteral("E.VADEM"), QStringLiteral("E.VADEM < 0 AND ") + mesDe("E.DATAE", RelacaoMes::Ate), {mes}},
                    {QStringLiteral("EmpPagMes"), QStringLiteral("E.VAPAG"), pagamento + mesDe("E.DTPAG", RelacaoMes::No), {mes}},
                    {QStringLiteral("EmpPagAcu"), QStringLiteral("E.VAPAG"), pagamento + mesDe("E.DTPAG", RelacaoMes::Ate), {mes}},
                    {QStringLiteral("EmpLiqMes"), QStringLiteral("E.VADEM"), mesDe("E.DTLIQ", RelacaoMes::No), {mes}},
                    {QStringLiteral("EmpLiqAcu"), QStringLiteral("E.VADEM"), mesDe("E.DTLIQ", RelacaoMes::Ate), {mes}}}});
    // Parcels liquidate by their own date only while the commitment is not liquidated as a whole.
    v.carrega(tx, {QStringLiteral("FROM DESSUB S JOIN DESPES E ON E.PKEMP = S.PKEMP JOIN DESDIS D ON D.FICHA = E.FICHA"),
                   {},
                   {QStringLiteral("E.FICHA")},
                   {{QStringLiteral("SubPagMes"), QStringLiteral("S.VAPAG"), QStringLiteral("D.EXTRA = 'N' AND ") + mesDe("S.DTPAG", RelacaoMes::No), {mes}},
                    {QStringLiteral("SubPagAcu"), QStringLiteral("S.VAPAG"), QStringLiteral("D.EXTRA = 'N' AND ") + mesDe("S.DTPAG", RelacaoMes::Ate), {mes}},
                    {QStringLiteral("SubLiqMes"), QStringLiteral("S.VADEM"), QStringLiteral("E.DTLIQ IS NULL AND ") + mesDe("S.DATAE", RelacaoMes::No), {mes}},
                    {QStringLiteral("SubLiqAcu"), QStringLiteral("S.VADEM"), QStringLiteral("E.DTLIQ IS NULL AND ") + mesDe("S.DATAE", RelacaoMes::Ate), {mes}}}});

    QuadroDespesa q;
    q.moldura = {c.cliente.nome, QStringLiteral("BALANCETE DA DESPESA"), QStringLiteral("ANEXO TC-06"), c.periodo.linha(FormaPeriodo::Mes),
                 c.brasao};
    q.cliente = c.cliente;
    // Letter portrait: 199.9 mm of body; the ficha, then five amounts on each of three lines.
    const double w = 32, x0 = 35;
    // Amount i of a line sits at x0 + i × w. The fifth, at 35 + 4 × 32 = 163 mm, ends at 195 mm,
    // inside the 199.9 mm body.
    const auto valor = [&](const char *chave, const char *titulo, int linha, int i) {
        return ColunaQuadro{QString::fromLatin1(chave), {QString::fromUtf8(titulo)}, TipoColuna::Valor, w, linha, x0 + i * w};
    };
    // Four lines: category and its name, then the ficha with the credits, the month, the year.
    q.colunas = {{QStringLiteral("CATEC"), {QStringLiteral("Categoria")}, TipoColuna::Texto, 22, 0, 0, false},
                 {QStringLiteral("CATEGORIA"), {QString()}, TipoColuna::Texto, 150, 0, 23, false},
                 {QStringLiteral("FICHA"), {QStringLiteral("Ficha")}, TipoColuna::Inteiro, 12, 1, 0, false},
                 valor("Dotac", "Dotação / Saldo Inicial", 1, 0),
                 valor("SuplePosMes", "Suplementações", 1, 1),
                 valor("SupleNegMes", "Reduções", 1, 2),
                 valor("TotalCreditos", "Total Créditos", 1, 3),
                 valor("SaldoDisponivel", "Saldo Disponível", 1, 4),
                 valor("EmpMes", "Empenhado no Mês", 2, 0),
                 valor("LiquidadoMes", "Liquidado no Mês", 2, 1),
                 valor("EmpAnuMes", "Anulado no Mês", 2, 2),
                 valor("PagosMes", "Pago no Mês", 2, 3),
                 valor("RestosPagar", "A Pagar do Mês", 2, 4),
                 valor("EmpAcu", "Empenhado no Ano", 3, 0),
                 valor("LiquidadoAcu", "Liquidado no Ano", 3, 1),
                 valor("EmpAnuAcu", "Anulado no Ano", 3, 2),
                 valor("PagosAcu", "Pago no Ano", 3, 3),
                 valor("PagtoEfetuar", "A Pagar do Ano", 3, 4)};

    std::vector<LinhaQuadro> detalhes;
    for (const db::Row &r : linhas) {
        LinhaQuadro l;
        for (const char *campo : {"CODLO", "PODER", "NOMEPODER", "ORGAO", "NOMEORGAO", "NOMEUNIDADE", "CFPRO", "PROJETOATIVIDADE",
                                  "CATEC", "CATEGORIA"})
            l.campos.insert(QString::fromLatin1(campo), r[campo].toString().trimmed());
        // FICHA is kept as the raw value, not trimmed text, since its column is an integer.
        l.campos.insert(QStringLiteral("FICHA"), r["FICHA"]);
        const QString chave = ValoresPorChave::chaveDe({r["FICHA"].toString()});
        // Each lookup also stores the sum in the line under its own name. Calls made only for that
        // storing effect still fill the month's columns.
        const auto de = [&](const char *nome) {
            const Decimal d = v.valor(QString::fromLatin1(nome), chave);
            l.campos.insert(QString::fromLatin1(nome), d);
            return d;
        };
        const auto poe = [&](const char *nome, const Decimal &d) { l.campos.insert(QString::fromLatin1(nome), d); };
        const Decimal dotac = r["DOTAC"].decimalOr();
        poe("Dotac", dotac);
        // The current credit adds every supplement sum to the dotation. For example, 1000, +200
        // earlier and -50 this month give 1150.
        const Decimal atual = dotac + de("SuplePosAnt") + de("SupleNegAnt") + de("SuplePosMes") + de("SupleNegMes");
        const Decimal empAcu = de("EmpAcu"), anuAcu = de("EmpAnuAcu");
        de("EmpMes");
        de("EmpAnuMes");
        const Decimal pagMes = de("EmpPagMes"), pagAcu = de("EmpPagAcu"), subMes = de("SubPagMes"), subAcu = de("SubPagAcu");
        const Decimal liqMes = de("EmpLiqMes") + de("SubLiqMes");
        const Decimal liqAcu = de("EmpLiqAcu") + de("SubLiqAcu");
        poe("DotacaoAtu", atual);
        poe("Suplementacao", l.valor(QStringLiteral("SuplePosMes")) + l.valor(QStringLiteral("SupleNegMes")));
        poe("TotalCreditos", atual);
        // anuAcu only sums VADEM < 0, so adding it lowers the committed total. With 1150 of
        // credit, 1000 committed and -100 annulled, the available balance is 250.
        poe("SaldoDisponivel", atual - (anuAcu + empAcu));
        poe("PagosMes", pagMes + subMes);
        poe("PagosAcu", pagAcu + subAcu);
        poe("LiquidadoMes", liqMes);
        poe("LiquidadoAcu", liqAcu);
        // What is left to pay of the month exists only where something was liquidated in it.
        poe("RestosPagar", liqMes > Decimal{} ? liqMes - pagMes - subMes : Decimal{});
        // The annulled sum is taken as its absolute value. For example, 1000 committed, -100
        // annulled, 600 paid and 50 in parcels give 250 still to pay in the year.
        poe("PagtoEfetuar", empAcu - anuAcu.abs() - pagAcu - subAcu);
        detalhes.push_back(std::move(l));
    }
    // The names of the line's summed columns, totalled by each group and by the grand total.
    const QStringList somadas = q.somadas();
    q.linhas = agrupa(detalhes,
                      {{[](const LinhaQuadro &l) { return l.texto(QStringLiteral("CODLO")); },
                        [](const LinhaQuadro &l) {
                            // A CODLO group's heading has three lines (power, organ, unit), and
                            // its footer is labelled "TOTAIS".
                            return QStringLiteral("%1 - %2\n%3 - %4\n%5 - %6")
                                .arg(l.texto(QStringLiteral("PODER")), l.texto(QStringLiteral("NOMEPODER")), l.texto(QStringLiteral("ORGAO")),
                                     l.texto(QStringLiteral("NOMEORGAO")), l.texto(QStringLiteral("CODLO")), l.texto(QStringLiteral("NOMEUNIDADE")));
                        },
                        [](const LinhaQuadro &) { return QStringLiteral("TOTAIS"); }},
                       {[](const LinhaQuadro &l) { return l.texto(QStringLiteral("CFPRO")); },
                        [](const LinhaQuadro &l) {
                            // The CFPRO level has a heading but no footer label.
                            return QStringLiteral("%1 - %2").arg(l.texto(QStringLiteral("CFPRO")), l.texto(QStringLiteral("PROJETOATIVIDADE")));
                        },
                        {}}},
                      somadas);
    q.totalGeral = totalDe(detalhes, somadas, QStringLiteral("TOTAL GERAL"));
    return q;
}

Report relatorioAnexoVI(const QuadroDespesa &q)
{
    LayoutQuadro l;
    // Letter paper with 8 mm margins, which leaves the body width the column positions assume.
    l.pagina.paper = Paper::Letter;
    l.pagina.margins = {8, 8, 8, 8};
    l.larguraTitulo = 34; // totals: the label left of the amounts' lines
    l.fonte = Font{6.5};
    return relatorioDoQuadro(q, l);
}

} // namespace tcepe::reports
