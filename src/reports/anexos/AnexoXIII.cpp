// Annex XIII: the period's payments of VIEWVAPAG_ORDPG in one query with their order, supplier
// and first cheque.
#include "AnexoXIII.h"

#include "reports/engine/Formato.h"

namespace tcepe::reports {

AnexoXIII calculaAnexoXIII(db::Transaction &tx, const ParametrosExtra &p)
{
    const FiltroEntidadeExtra entidade{p.entidade};
    // As in Annex XII, the period's two values are bound before the entity value, because the
    // procedure's placeholders precede the entity condition.
    db::Params ps{p.periodo.inicio, p.periodo.fim};
    entidade.bind(ps);
    // The first cheque of the order gives both the account and the number.
    const std::map<qint64, PrimeiroCheque> cheques = primeirosCheques(tx);
    // Rows are ordered by payment date and then order number (columns 1 and 5), then by commitment
    // and parcel. The entity is tested on the order's EMPRESA. The INNER JOINs keep only payments
    // whose order exists in ORDPAG and whose supplier code is found in DESFOR.
    const db::Rows rows = tx.query(
        QStringLiteral("SELECT V.DTPAG, V.VAPAG, O.PRODU, F.NOME, V.ORDPG "
                       "FROM VIEWVAPAG_ORDPG(?, ?) V "
                       "INNER JOIN ORDPAG O ON O.ORDPG = V.ORDPG "
                       "INNER JOIN DESFOR F ON F.CODIF = O.CODIF "
                       "WHERE 1 = 1%1 ORDER BY 1, 5, V.PKEMP, V.NUMSUB")
            .arg(entidade.sql(QStringLiteral("O.EMPRESA"))),
        ps);
    AnexoXIII a;
    for (const db::Row &r : rows) {
        LinhaAnexoXIII l;
        l.dtpag = r[0].toDate().value_or(QDate());
        l.vapag = r[1].decimalOr();
        l.produ = r[2].toString().trimmed();
        l.credor = r[3].toString().trimmed();
        l.ordpg = r[4].intOr();
        // The account and the cheque number come from the same map entry, so an order without one
        // leaves both empty.
        if (const auto it = cheques.find(l.ordpg); it != cheques.end()) {
            l.conta = it->second.conta;
            l.cheqn = it->second.cheqn;
        }
        a.total += l.vapag;
        a.linhas.push_back(std::move(l));
    }
    return a;
}

Moldura molduraAnexoXIII(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao)
{
    return {cliente.nome, QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS"), QStringLiteral("ANEXO TC-13"),
            periodo.linha(FormaPeriodo::Datas), brasao};
}

Tabela tabelaAnexoXIII(const AnexoXIII &a, const Moldura &moldura, const ClienteExtra &cliente, const QDate &hoje)
{
    Tabela t;
    t.nome = QStringLiteral("Anexo XIII");
    t.cabecalho = cabecalhoComoLinhas(moldura);
    // The DTPAG column, headed "DIA", prints the whole payment date, while Annex XII prints only
    // the day number.
    t.colunas = {{QStringLiteral("DTPAG"), QStringLiteral("DIA"), TipoColuna::Data, false},
                 {QStringLiteral("ORDPG"), QStringLiteral("No. Processo/ Ordem Pg"), TipoColuna::Inteiro, false},
                 {QStringLiteral("CONTA"), QStringLiteral("Conta / Cheque"), TipoColuna::Texto, false},
                 {QStringLiteral("PRODU"), QStringLiteral("O B J E T O"), TipoColuna::Texto, false},
                 {QStringLiteral("NOME"), QStringLiteral("CREDOR"), TipoColuna::Texto, false},
                 {QStringLiteral("VAPAG"), QStringLiteral("VALOR (R$)"), TipoColuna::Valor, false}};
    for (const LinhaAnexoXIII &l : a.linhas) {
        LinhaTabela r;
        // For example, account "001" with cheque "55" gives "001 / 55". With no cheque number the
        // cell holds only the account, which is itself empty when the order had no cheque.
        const QString contaCheque = l.cheqn.isEmpty() ? l.conta : l.conta + QStringLiteral(" / ") + l.cheqn;
        // An invalid payment date becomes an empty value and prints as a blank cell.
        r.celulas = {l.dtpag.isValid() ? db::Value(l.dtpag) : db::Value(), l.ordpg, contaCheque, l.produ, l.credor, l.vapag};
        t.linhas.push_back(std::move(r));
    }
    LinhaTabela total;
    total.destaque = true;
    // There are six cells, one per column: the label sits under CREDOR and the total under VALOR.
    total.celulas = {{}, {}, {}, {}, QStringLiteral("TOTAL GERAL"), a.total};
    t.totais.push_back(std::move(total));
    t.rodape << localEData(cliente.cidade, hoje);
    for (const Signature &s : contadorEPrefeito(cliente.dados))
        t.rodape << QStringLiteral("%1 - %2").arg(s.name, s.title);
    return t;
}

Report relatorioAnexoXIII(const AnexoXIII &a, const Moldura &moldura, const ClienteExtra &cliente, const QDate &hoje)
{
    LayoutTabela layout;
    layout.pagina.paper = Paper::Letter;
    layout.pagina.margins = {8, 8, 8, 8};
    // There is one width per column, in the order of t.colunas.
    layout.larguras = {17, 20, 30, 60, 49, 23.9};
    layout.cabecalho = cabecalhoTribunal(moldura);
    layout.resumo = fechoCidadeAssinaturas(cliente, hoje);
    Report r = relatorioDaTabela(tabelaAnexoXIII(a, moldura, cliente, hoje), layout);
    // The object runs over as many lines as it needs.
    if (Column *c = r.sections.front().column(QStringLiteral("PRODU")))
        c->wrap = true;
    // The supplier's name wraps as well. Either column is skipped if the first section lacks it.
    if (Column *c = r.sections.front().column(QStringLiteral("NOME")))
        c->wrap = true;
    r.name = QStringLiteral("Anexo XIII - Relação dos Pagamentos Efetuados no Mês");
    return r;
}

} // namespace tcepe::reports
