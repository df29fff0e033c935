// Annex XI: rows per allocation, amounts keyed by FICHA from three grouped queries.
#include "AnexoXI.h"

#include "ValoresPorChave.h"

namespace tcepe::reports {

// Every allocation with a CFPRO gives a row, whether or not it moved. Its amounts come from three
// grouped loads keyed by FICHA.
QuadroDespesa calculaAnexoXI(db::Transaction &tx, const ContextoDespesa &c)
{
    const int mes = c.periodo.mes;
    // This statement has no period filter. The month only limits the amounts loaded below.
    const db::Rows linhas = tx.query(QStringLiteral(
        "SELECT DD.CODLO, DD.PODER, PO.NOME NOMEPODER, DD.PODER || DD.ORGAO ORGAO, OG.NOME NOMEORGAO, UN.NOME NOMEUNIDADE, "
        "DD.FUNCAO, DD.PROJATIV, DD.FICHA, DD.CFPRO, DD.SUBFUNCAO, DD.PROGRAMA, DD.CATEC, DD.DOTAC "
        "FROM DESDIS DD "
        "LEFT JOIN TABPODER PO ON PO.PODER = DD.PODER "
        "LEFT JOIN TABORGAO OG ON OG.PODER = DD.PODER AND OG.ORGAO = DD.ORGAO "
        "LEFT JOIN TABUNIDADE UN ON UN.CODLO = DD.CODLO "
        "WHERE DD.CFPRO IS NOT NULL "
        "ORDER BY DD.CODLO, DD.CFPRO, DD.CATEC, DD.FICHA"));

    const auto mesDe = [](const char *coluna, RelacaoMes r) { return condicaoMes(QString::fromLatin1(coluna), r); };
    ValoresPorChave v;
    v.carrega(tx, {QStringLiteral("FROM DESALD A"),
                   {},
                   {QStringLiteral("A.FICHA")},
                   {{QStringLiteral("SupleAnt"), QStringLiteral("A.VALOR"), mesDe("A.DTLAN", RelacaoMes::Antes), {mes}},
                    {QStringLiteral("SupleMes"), QStringLiteral("A.VALOR"), mesDe("A.DTLAN", RelacaoMes::No), {mes}}}});
    v.carrega(tx, {QStringLiteral("FROM DESPES E"),
                   {},
                   {QStringLiteral("E.FICHA")},
                   {{QStringLiteral("EmpMes"), QStringLiteral("E.VADEM"), mesDe("E.DATAE", RelacaoMes::No), {mes}},
                    {QStringLiteral("EmpAcu"), QStringLiteral("E.VADEM"), mesDe("E.DATAE", RelacaoMes::Ate), {mes}}}});
    // Payments of allocations whose EXTRA is 'S' are left out. A NULL EXTRA counts as 'N' through
    // COALESCE.
    v.carrega(tx, {QStringLiteral("FROM VIEWVAPAG P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE COALESCE(D.EXTRA, 'N') <> 'S'"),
                   {},
                   {QStringLiteral("P.FICHA")},
                   {{QStringLiteral("PagosMes"), QStringLiteral("P.VAPAG"), mesDe("P.DTPAG", RelacaoMes::No), {mes}},
                    {QStringLiteral("PagosAcu"), QStringLiteral("P.VAPAG"), mesDe("P.DTPAG", RelacaoMes::Ate), {mes}}}});

    QuadroDespesa q;
    q.moldura = {c.cliente.nome, QStringLiteral("DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA"), QStringLiteral("ANEXO TC-11"),
                 c.periodo.linha(FormaPeriodo::Mes), c.brasao};
    q.cliente = c.cliente;
    // The closing shows the city and date as well as two signatures, so `cidade` and `hoje` are
    // copied from the context.
    q.fecho = FechoQuadro::CidadeDuasAssinaturas;
    q.cidade = c.cidade;
    q.hoje = c.hoje;
    const double w = 20.3;
    // The value columns share width `w`. An empty first heading line leaves room for the group
    // titles set in `relatorioAnexoXI`.
    const auto valor = [&](const char *chave, const char *linha1, const char *linha2) {
        return ColunaQuadro{QString::fromLatin1(chave), {QString::fromUtf8(linha1), QString::fromUtf8(linha2)}, TipoColuna::Valor, w};
    };
    q.colunas = {{QStringLiteral("FUNCAO"), {QStringLiteral("Função")}, TipoColuna::Texto, 10, 0, -1, false},
                 {QStringLiteral("PROGRAMA"), {QStringLiteral("Programa")}, TipoColuna::Texto, 12, 0, -1, false},
                 {QStringLiteral("PROJATIV"), {QStringLiteral("Projeto/"), QStringLiteral("Atividade")}, TipoColuna::Texto, 14, 0, -1, false},
                 {QStringLiteral("CATEC"), {QStringLiteral("Natureza"), QStringLiteral("da Despesa")}, TipoColuna::Texto, 24, 0, -1, false},
                 valor("DOTAC", "Dotação", "Inicial"),
                 valor("SupleMes", "", "No Mês"),
                 valor("SuplementacaoAcu", "", "Até o Mês"),
                 valor("DotacaoAtu", "Dotação", "Atualizada"),
                 valor("EmpMes", "", "No Mês"),
                 valor("EmpAcu", "", "Até o Mês"),
                 valor("SaldoDisponivel", "Saldo de", "Dotação"),
                 valor("PagosMes", "", "No Mês"),
                 valor("PagosAcu", "", "Até o Mês"),
                 valor("RestosPagar", "Despesas", "à Pagar")};

    std::vector<LinhaQuadro> detalhes;
    for (const db::Row &r : linhas) {
        LinhaQuadro l;
        for (const char *campo : {"CODLO", "PODER", "NOMEPODER", "ORGAO", "NOMEORGAO", "NOMEUNIDADE", "FUNCAO", "PROGRAMA", "PROJATIV",
                                  "CFPRO", "SUBFUNCAO", "CATEC"})
            l.campos.insert(QString::fromLatin1(campo), r[campo].toString().trimmed());
        l.campos.insert(QStringLiteral("FICHA"), r["FICHA"]);
        // The key is built from FICHA's text, matching the FICHA grouping of each load.
        const QString chave = ValoresPorChave::chaveDe({r["FICHA"].toString()});
        // This reads one loaded amount for this allocation, stores it in the row under the same
        // name and returns it.
        const auto de = [&](const char *nome) {
            const Decimal d = v.valor(QString::fromLatin1(nome), chave);
            l.campos.insert(QString::fromLatin1(nome), d);
            return d;
        };
        const Decimal dotac = r["DOTAC"].decimalOr();
        l.campos.insert(QStringLiteral("DOTAC"), dotac);
        // A worked example: DOTAC 10000, SupleAnt 2000 and SupleMes -500 give SuplementacaoAcu
        // 1500 and DotacaoAtu 11500. EmpAcu 9000 then gives SaldoDisponivel 2500, and PagosAcu
        // 7000 gives RestosPagar 2000.
        const Decimal alteracoes = de("SupleAnt") + de("SupleMes");
        const Decimal empAcu = de("EmpAcu");
        // These calls are made only to store the month amounts in the row. Their return values are
        // not needed.
        de("EmpMes");
        de("PagosMes");
        const Decimal pagosAcu = de("PagosAcu");
        l.campos.insert(QStringLiteral("SuplementacaoAcu"), alteracoes);
        l.campos.insert(QStringLiteral("DotacaoAtu"), dotac + alteracoes);
        l.campos.insert(QStringLiteral("SaldoDisponivel"), dotac + alteracoes - empAcu);
        l.campos.insert(QStringLiteral("RestosPagar"), empAcu - pagosAcu);
        detalhes.push_back(std::move(l));
    }
    const QStringList somadas = q.somadas();
    // Rows are grouped by unit with a labelled three-line heading and a "TOTAIS" subtotal. The
    // query orders by CODLO first, so each unit's rows are contiguous.
    q.linhas = agrupa(detalhes,
                      {{[](const LinhaQuadro &l) { return l.texto(QStringLiteral("CODLO")); },
                        [](const LinhaQuadro &l) {
                            return QStringLiteral("Poder: %1 - %2\nÓrgão: %3 - %4\nUnidade Orçamentária: %5 - %6")
                                .arg(l.texto(QStringLiteral("PODER")), l.texto(QStringLiteral("NOMEPODER")), l.texto(QStringLiteral("ORGAO")),
                                     l.texto(QStringLiteral("NOMEORGAO")), l.texto(QStringLiteral("CODLO")), l.texto(QStringLiteral("NOMEUNIDADE")));
                        },
                        [](const LinhaQuadro &) { return QStringLiteral("TOTAIS"); }}},
                      somadas);
    q.totalGeral = totalDe(detalhes, somadas, QStringLiteral("TOTAL GERAL"));
    return q;
}

Report relatorioAnexoXI(const QuadroDespesa &q)
{
    LayoutQuadro l;
    l.pagina.paper = Paper::Letter;
    l.pagina.orientation = Orientation::Landscape;
    l.pagina.margins = {8, 8, 8, 8};
    l.larguraTitulo = 60;
    l.fonte = Font{6};
    // The first three titles span the month and up-to-month pairs. The budget title spans DOTAC
    // through DotacaoAtu and differs from them in its fourth field.
    l.titulos = {{QStringLiteral("Alterações"), QStringLiteral("SupleMes"), QStringLiteral("SuplementacaoAcu"), 0, true, Align::Center},
                 {QStringLiteral("Despesa Empenhada"), QStringLiteral("EmpMes"), QStringLiteral("EmpAcu"), 0, true, Align::Center},
                 {QStringLiteral("Despesa Paga"), QStringLiteral("PagosMes"), QStringLiteral("PagosAcu"), 0, true, Align::Center},
                 {QStringLiteral("O R Ç A M E N T O"), QStringLiteral("DOTAC"), QStringLiteral("DotacaoAtu"), 1, true, Align::Center}};
    return relatorioDoQuadro(q, l);
}

} // namespace tcepe::reports
