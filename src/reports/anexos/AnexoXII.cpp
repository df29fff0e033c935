// Annex XII: the period's payments from the host procedure VIEWVAPAG_ORDPG in one query, joined
// with the commitment, its allocation and its supplier.
#include "AnexoXII.h"

#include "reports/engine/Formato.h"

namespace tcepe::reports {

AnexoXII calculaAnexoXII(db::Transaction &tx, const ParametrosExtra &p)
{
    const FiltroEntidadeExtra entidade{p.entidade};
    // The period's start and end are bound before the entity filter because the two placeholders
    // of VIEWVAPAG_ORDPG(?, ?) come before the condition that entidade.sql adds to the WHERE
    // clause, and the parameters must follow the placeholders' order.
    db::Params ps{p.periodo.inicio, p.periodo.fim};
    entidade.bind(ps);
    // The first cheque's account of each order (an order paid by two cheques stays one row).
    const std::map<qint64, PrimeiroCheque> cheques = primeirosCheques(tx);
    // Rows come ordered by day and then commitment number (columns 1 and 2). The LEFT JOIN on
    // DESFOR keeps a payment whose supplier code has no row there. The two INNER JOINs drop a
    // payment whose commitment or allocation is not found.
    const db::Rows rows = tx.query(
        QStringLiteral("SELECT EXTRACT(DAY FROM VW.DTPAG) AS DIA, VW.NEMPG, DP.DATAE, DD.CATEC, DD.PROJATIV, DP.VENCI, "
                       "VW.DTPAG, DF.NOME, VW.VAPAG, DP.PROC, VW.ORDPG "
                       "FROM VIEWVAPAG_ORDPG(?, ?) VW "
                       "INNER JOIN DESPES DP ON DP.PKEMP = VW.PKEMP "
                       "INNER JOIN DESDIS DD ON DD.FICHA = VW.FICHA "
                       "LEFT JOIN DESFOR DF ON DF.CODIF = VW.CODIF "
                       "WHERE 1 = 1%1 ORDER BY 1, 2, VW.DTPAG, VW.PKEMP, VW.NUMSUB")
            .arg(entidade.sql(QStringLiteral("DD.EMPRESA"))),
        ps);
    AnexoXII a;
    for (const db::Row &r : rows) {
        LinhaAnexoXII l;
        l.dia = int(r[0].intOr());
        l.nempg = r[1].intOr();
        // A missing date becomes an invalid QDate, which tabelaAnexoXII turns into an empty cell
        // through data().
        l.datae = r[2].toDate().value_or(QDate());
        l.catec = r[3].toString().trimmed();
        l.projativ = r[4].toString().trimmed();
        l.venci = r[5].toDate().value_or(QDate());
        l.dtpag = r[6].toDate().value_or(QDate());
        l.credor = r[7].toString().trimmed();
        l.vapag = r[8].decimalOr();
        l.proc = r[9].toString().trimmed();
        // The cheque map is keyed by payment order, here column 11 (VW.ORDPG). An order with no
        // entry leaves the account empty.
        if (const auto it = cheques.find(r[10].intOr()); it != cheques.end())
            l.conta = it->second.conta;
        // The total accumulates every row's amount, so it equals the sum of the VAPAG column
        // printed above "TOTAL GERAL".
        a.total += l.vapag;
        a.linhas.push_back(std::move(l));
    }
    return a;
}

// The period line uses the dates form, as Annex XIII does, while Annexes XIV and XV use the month
// form.
Moldura molduraAnexoXII(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao)
{
    return {cliente.nome, QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS"), QStringLiteral("ANEXO TC-12"),
            periodo.linha(FormaPeriodo::Datas), brasao};
}

namespace {
// Turns an invalid date into an empty value, so a row without that date shows a blank cell.
db::Value data(const QDate &d)
{
    return d.isValid() ? db::Value(d) : db::Value();
}
} // namespace

Tabela tabelaAnexoXII(const AnexoXII &a, const Moldura &moldura, const ClienteExtra &cliente, const QDate &hoje)
{
    Tabela t;
    t.nome = QStringLiteral("Anexo XII");
    t.cabecalho = cabecalhoComoLinhas(moldura);
    // The cells built below must follow this column order, which differs from the field order of
    // LinhaAnexoXII; for example, PROC comes second here.
    t.colunas = {{QStringLiteral("DIA"), QStringLiteral("DIA"), TipoColuna::Inteiro, false},
                 {QStringLiteral("PROC"), QStringLiteral("PROCESSO"), TipoColuna::Texto, false},
                 {QStringLiteral("NEMPG"), QStringLiteral("No."), TipoColuna::Inteiro, false},
                 {QStringLiteral("DATAE"), QStringLiteral("Data"), TipoColuna::Data, false},
                 {QStringLiteral("CATEC"), QStringLiteral("Elem.Desp."), TipoColuna::Texto, false},
                 {QStringLiteral("PROJATIV"), QStringLiteral("Proj./Ativ."), TipoColuna::Texto, false},
                 {QStringLiteral("CONTA"), QStringLiteral("Fonte dos Recursos"), TipoColuna::Texto, false},
                 {QStringLiteral("VENCI"), QStringLiteral("Data Liquidação"), TipoColuna::Data, false},
                 {QStringLiteral("DTPAG"), QStringLiteral("Data Pagamento"), TipoColuna::Data, false},
                 {QStringLiteral("NOME"), QStringLiteral("CREDOR"), TipoColuna::Texto, false},
                 {QStringLiteral("VAPAG"), QStringLiteral("VALOR (R$)"), TipoColuna::Valor, false}};
    for (const LinhaAnexoXII &l : a.linhas) {
        LinhaTabela r;
        r.celulas = {l.dia, l.proc, l.nempg, data(l.datae), l.catec, l.projativ, l.conta, data(l.venci), data(l.dtpag), l.credor, l.vapag};
        t.linhas.push_back(std::move(r));
    }
    LinhaTabela total;
    total.destaque = true;
    // There are eleven cells, one per column. The first nine are left empty, the label sits under
    // CREDOR and the total under VALOR.
    total.celulas = {{}, {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("TOTAL GERAL"), a.total};
    t.totais.push_back(std::move(total));
    t.rodape << localEData(cliente.cidade, hoje);
    for (const Signature &s : contadorEPrefeito(cliente.dados))
        t.rodape << QStringLiteral("%1 - %2").arg(s.name, s.title);
    return t;
}

Report relatorioAnexoXII(const AnexoXII &a, const Moldura &moldura, const ClienteExtra &cliente, const QDate &hoje)
{
    LayoutTabela layout;
    layout.pagina.paper = Paper::Letter;
    layout.pagina.orientation = Orientation::Landscape;
    layout.pagina.margins = {8, 8, 8, 8};
    // There is one width per column, in the order of t.colunas. The title "E M P E N H O" spans
    // the columns from NEMPG to PROJATIV: the commitment's number, date, element and project.
    layout.larguras = {9, 20, 14, 16, 22, 16, 22, 17, 17, 85, 24.4};
    layout.titulos = {{QStringLiteral("E M P E N H O"), QStringLiteral("NEMPG"), QStringLiteral("PROJATIV"), 0, true, Align::Center}};
    layout.cabecalho = cabecalhoTribunal(moldura);
    layout.resumo = fechoCidadeAssinaturas(cliente, hoje);
    Report r = relatorioDaTabela(tabelaAnexoXII(a, moldura, cliente, hoje), layout);
    // The narrow columns' headings on two lines, as the court's form.
    const std::pair<const char *, QStringList> duasLinhas[] = {{"CONTA", {QStringLiteral("Fonte dos"), QStringLiteral("Recursos")}},
                                                               {"VENCI", {QStringLiteral("Data"), QStringLiteral("Liquidação")}},
                                                               {"DTPAG", {QStringLiteral("Data"), QStringLiteral("Pagamento")}}};
    // Each column is looked up by key in the first section that relatorioDaTabela builds. A key
    // that section lacks is skipped, and that column keeps the one-line heading from t.colunas.
    for (const auto &[chave, titulo] : duasLinhas)
        if (Column *c = r.sections.front().column(QString::fromLatin1(chave)))
            c->heading = titulo;
    r.name = QStringLiteral("Anexo XII - Relação dos Pagamentos Efetuados no Mês");
    return r;
}

} // namespace tcepe::reports
