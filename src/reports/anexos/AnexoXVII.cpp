// Annex XVII: the accounts in one query, their sums by account and entity in one grouped query,
// joined in memory.
#include "AnexoXVII.h"

#include <map>

namespace tcepe::reports {

namespace {
// Both queries use the same prefix list, so every account listed has its sums computed under the
// same selection.
const QString kContas = QStringLiteral("(BALCO LIKE '313%' OR BALCO LIKE '321%' OR BALCO LIKE '322%' OR BALCO LIKE '323%' "
                                       "OR BALCO LIKE '324%')");
// The sums are per (account, entity). debAntes and creAntes are debits and credits dated before
// the period's start. inscricao is the period's credits and baixa the period's debits.
struct Somas {
    Decimal debAntes, creAntes, inscricao, baixa;
};
} // namespace

// The accounts and their sums come from two queries and are joined in memory by (BALCO, entity).
// An account with no movement matches no sum and gets zeros throughout.
AnexoXVII calculaAnexoXVII(db::Transaction &tx, const ParametrosExtra &p)
{
    const FiltroEntidadeExtra entidade{p.entidade};
    AnexoXVII a;
    // Variant 0 selects registrations only; any other value selects registrations and settlements.
    a.processa = p.variante == 0 ? ProcessaAnexoXVII::SoInscricao : ProcessaAnexoXVII::InscricaoEBaixa;
    // The filter compares COALESCE(EMPRESA, 0), so rows with no entity count as entity 0 in both
    // queries and in the map key.
    const QString filtro = entidade.sql(QStringLiteral("COALESCE(EMPRESA, 0)"));
    db::Params pf;
    entidade.bind(pf);
    const db::Rows contas = tx.query(QStringLiteral("SELECT DISTINCT BALCO, TITCO, COALESCE(EMPRESA, 0) AS EMPRESA FROM CONDIA "
                                                    "WHERE %1%2 ORDER BY 1, 3, 2")
                                         .arg(kContas, filtro),
                                     pf);
    std::map<std::pair<QString, qint64>, Somas> somas;
    // The order must follow the placeholders: inicio for the two "before" sums, then (inicio, fim)
    // for the credits, then (inicio, fim) for the debits. The entity value is bound last because
    // its placeholder sits in the WHERE clause after them.
    db::Params ps{p.periodo.inicio, p.periodo.inicio, p.periodo.inicio, p.periodo.fim, p.periodo.inicio, p.periodo.fim};
    entidade.bind(ps);
    for (const db::Row &r : tx.query(QStringLiteral("SELECT BALCO, COALESCE(EMPRESA, 0), "
                                                    "SUM(CASE WHEN DATAE < ? THEN DEBIT ELSE 0 END), "
                                                    "SUM(CASE WHEN DATAE < ? THEN CREDI ELSE 0 END), "
                                                    "SUM(CASE WHEN DATAE >= ? AND DATAE <= ? THEN CREDI ELSE 0 END), "
                                                    "SUM(CASE WHEN DATAE >= ? AND DATAE <= ? THEN DEBIT ELSE 0 END) "
                                                    "FROM CONDIA WHERE %1%2 GROUP BY 1, 2")
                                         .arg(kContas, filtro),
                                     ps))
        somas[{r[0].toString(), r[1].intOr()}] = {r[2].decimalOr(), r[3].decimalOr(), r[4].decimalOr(), r[5].decimalOr()};

    const bool soInscricao = a.processa == ProcessaAnexoXVII::SoInscricao;
    for (const db::Row &r : contas) {
        LinhaAnexoXVII l;
        l.balco = r[0].toString();
        l.titco = r[1].toString().trimmed();
        l.empresa = int(r[2].intOr());
        const auto it = somas.find({l.balco, l.empresa});
        const Somas s = it == somas.end() ? Somas{} : it->second;
        l.inscricao = s.inscricao;
        // Example: creAntes 500, debAntes 200, inscricao 100, baixa 50. Registrations only gives
        // anterior 500 and atual 600. With settlements it gives anterior 300 and atual 350. In the
        // first mode baixa stays zero.
        if (soInscricao) {
            l.anterior = s.creAntes;
            l.atual = l.anterior + l.inscricao;
        } else {
            l.baixa = s.baixa;
            l.anterior = s.creAntes - s.debAntes;
            l.atual = l.anterior + l.inscricao - l.baixa;
        }
        a.total.anterior += l.anterior;
        a.total.inscricao += l.inscricao;
        a.total.baixa += l.baixa;
        a.total.atual += l.atual;
        // The code is trimmed only after the lookup, because the map's keys hold BALCO exactly as
        // the database returned it.
        l.balco = l.balco.trimmed();
        a.linhas.push_back(std::move(l));
    }
    return a;
}

Moldura molduraAnexoXVII(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao)
{
    return {cliente.nome, QStringLiteral("RELAÇÃO ANALÍTICA DE RECEITA EXTRA-ORÇAMENTÁRIA"), QStringLiteral("ANEXO TC-17"),
            periodo.linha(FormaPeriodo::Datas), brasao};
}

// The column list and the celulas lambda both add BAIXA only in InscricaoEBaixa mode. This keeps
// each row's cells aligned with the columns, five in one mode and six in the other.
Tabela tabelaAnexoXVII(const AnexoXVII &a, const Moldura &moldura, const ClienteExtra &cliente, const QDate &hoje)
{
    const bool baixa = a.processa == ProcessaAnexoXVII::InscricaoEBaixa;
    Tabela t;
    t.nome = QStringLiteral("Anexo XVII");
    t.cabecalho = cabecalhoComoLinhas(moldura);
    t.colunas = {{QStringLiteral("BALCO"), QStringLiteral("Código"), TipoColuna::Texto, false},
                 {QStringLiteral("TITCO"), QStringLiteral("Nome da Conta"), TipoColuna::Texto, false},
                 {QStringLiteral("ANTERIOR"), QStringLiteral("Mês Anterior"), TipoColuna::Valor, false},
                 {QStringLiteral("INSCRICAO"), QStringLiteral("Inscrição"), TipoColuna::Valor, false}};
    if (baixa)
        t.colunas.push_back({QStringLiteral("BAIXA"), QStringLiteral("Baixa"), TipoColuna::Valor, false});
    t.colunas.push_back({QStringLiteral("ATUAL"), QStringLiteral("Mês Atual"), TipoColuna::Valor, false});
    const auto celulas = [&](const LinhaAnexoXVII &l, const db::Value &codigo, const db::Value &nome) {
        std::vector<db::Value> c;
        c.reserve(6);
        c.emplace_back(codigo);
        c.emplace_back(nome);
        c.emplace_back(l.anterior);
        c.emplace_back(l.inscricao);
        if (baixa)
            c.emplace_back(l.baixa);
        c.emplace_back(l.atual);
        return c;
    };
    for (const LinhaAnexoXVII &l : a.linhas) {
        LinhaTabela r;
        r.celulas = celulas(l, l.balco, l.titco);
        t.linhas.push_back(std::move(r));
    }
    LinhaTabela total;
    total.destaque = true;
    // The totals row reuses the same cell builder with the accumulated totals, a fixed label and
    // an empty name.
    total.celulas = celulas(a.total, QStringLiteral("TOTAIS"), db::Value());
    t.totais.push_back(std::move(total));
    t.rodape << localEData(cliente.cidade, hoje);
    for (const Signature &s : contadorEPrefeito(cliente.dados))
        t.rodape << QStringLiteral("%1 - %2").arg(s.name, s.title);
    return t;
}

Report relatorioAnexoXVII(const AnexoXVII &a, const Moldura &moldura, const ClienteExtra &cliente, const QDate &hoje)
{
    const bool baixa = a.processa == ProcessaAnexoXVII::InscricaoEBaixa;
    LayoutTabela layout;
    layout.pagina.paper = Paper::Letter;
    layout.pagina.margins = {8, 8, 8, 8};
    // Both sets of widths total 199.9: the Baixa column's 25 comes out of the account name's
    // width, 104 becoming 79.
    layout.larguras = baixa ? std::vector<double>{20, 79, 25, 25, 25, 25.9} : std::vector<double>{20, 104, 25, 25, 25.9};
    // The second title spans INSCRICAO through BAIXA, or INSCRICAO alone when there is no Baixa
    // column.
    layout.titulos = {{QStringLiteral("Especificação"), QStringLiteral("BALCO"), QStringLiteral("TITCO"), 0, true, Align::Center},
                      {QStringLiteral("Variação"), QStringLiteral("INSCRICAO"), baixa ? QStringLiteral("BAIXA") : QStringLiteral("INSCRICAO"),
                       0, true, Align::Center}};
    layout.cabecalho = cabecalhoTribunal(moldura);
    layout.resumo = fechoCidadeAssinaturas(cliente, hoje);
    Report r = relatorioDaTabela(tabelaAnexoXVII(a, moldura, cliente, hoje), layout);
    // This text shows when the section has no rows.
    r.sections.front().emptyText = kSemMovimento;
    r.name = QStringLiteral("Anexo XVII - Relação Analítica de Receita Extra-Orçamentária");
    return r;
}

} // namespace tcepe::reports
