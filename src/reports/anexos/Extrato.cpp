// The bank statement: one call of the host's EXTRATO procedure with every choice bound, joined to
// DESCON for the branch (and to leave out the cash accounts), then grouped by account in memory.
#include "Extrato.h"

#include "reports/engine/Formato.h"

#include <memory>

namespace tcepe::reports {

QString ParametrosExtrato::argumentoConta() const
{
    // "%" is the wildcard passed to EXTRATO when the search is by bank or the account is blank.
    return !porBanco && !conta.trimmed().isEmpty() ? conta.trimmed() : QStringLiteral("%");
}

QString ParametrosExtrato::argumentoBanco() const
{
    // The bank code is passed untrimmed, unlike the account.
    return porBanco && !banco.isEmpty() ? banco : QStringLiteral("%");
}

namespace {

// The first non-null of ORDCRE, ORDPG and NTRANSF, in that order, names the entry, zero-padded to
// five digits. ORDPG 42 with no ORDCRE gives "OP 00042"; none of the three gives an empty string.
QString ordemDoLancamento(const db::Row &r)
{
    const auto numero = [](const char *prefixo, qint64 n) {
        return QStringLiteral("%1 %2").arg(QLatin1String(prefixo)).arg(n, 5, 10, QLatin1Char('0'));
    };
    if (!r["ORDCRE"].isNull())
        return numero("OC", r["ORDCRE"].intOr());
    if (!r["ORDPG"].isNull())
        return numero("OP", r["ORDPG"].intOr());
    if (!r["NTRANSF"].isNull())
        return numero("TR", r["NTRANSF"].intOr());
    return {};
}

} // namespace

// This assumes EXTRATO returns each account's rows together. A new account starts whenever CONTA
// differs from the previous row's, so an account whose rows were not adjacent would be split into
// two entries. The balance before the period comes from an account's first row, and its current
// balance from its last.
Extrato calculaExtrato(db::Transaction &tx, const ParametrosExtrato &p)
{
    Extrato e;
    e.parametros = p;
    // The cash accounts (accounting code 3111...) are left out even when typed explicitly.
    QString sql = QStringLiteral("SELECT A.*, C.AGENCIA FROM EXTRATO(?, ?, ?, ?, 'A', ?, ?) A INNER JOIN DESCON C ON A.CONTA = C.CONTA");
    if (p.semCaixa)
        sql += QStringLiteral(" WHERE C.BALCO NOT LIKE '3111%'");
    // The binding order is account, bank, start, end, then the ordering letter and the discount
    // letter. The 'A' argument is fixed in the SQL text.
    const db::Rows linhas = tx.query(sql, {p.argumentoConta(), p.argumentoBanco(), p.inicio, p.fim,
                                           p.porValor ? QStringLiteral("V") : QStringLiteral("C"),
                                           p.semDescontos ? QStringLiteral("D") : QString()});
    for (const db::Row &r : linhas) {
        const QString conta = r["CONTA"].toString().trimmed();
        if (e.contas.empty() || e.contas.back().conta != conta) {
            ContaExtrato c;
            c.conta = conta;
            c.banco = r["BANCO"].toString().trimmed();
            c.bancoNome = r["BANCONOME"].toString().trimmed();
            c.agencia = r["AGENCIA"].toString().trimmed();
            c.titulo = r["TITCO"].toString().trimmed();
            c.saldoAnterior = r["SALDOA"].decimalOr();
            e.contas.push_back(std::move(c));
        }
        ContaExtrato &c = e.contas.back();
        LancamentoExtrato l;
        l.nlanc = r["NLANC"].intOr();
        l.data = r["DATA"].toDate();
        l.ordem = ordemDoLancamento(r);
        l.cheque = r["CHEQN"].toString().trimmed();
        l.historico = r["HISTO"].toString().trimmed();
        l.debito = r["DEBIT"].decimalOr();
        l.credito = r["CREDIT"].decimalOr();
        l.saldo = r["SALDO"].decimalOr();
        c.debito += l.debito;
        c.credito += l.credito;
        // Each row overwrites this, so after the loop it holds the running balance of the
        // account's last entry.
        c.saldoAtual = l.saldo;
        e.debito += l.debito;
        e.credito += l.credito;
        c.lancamentos.push_back(std::move(l));
    }
    return e;
}

QString linhaPeriodoExtrato(const ParametrosExtrato &p)
{
    return QStringLiteral("Periodo de %1 ate %2").arg(formataData(p.inicio), formataData(p.fim));
}

Moldura molduraExtrato(const DadosCliente &cliente, const ParametrosExtrato &p, const QImage &brasao)
{
    return {cliente.nome, QStringLiteral("EXTRATO DE CONTAS CORRENTES"), QString(), linhaPeriodoExtrato(p), brasao};
}

namespace {

// Positions in kColunas are fixed: 0 NLANC, 4 HISTO, 5 DEBIT, 6 CREDIT and 7 SALDO. tabelaExtrato
// and relatorioExtrato both index it by number, so reordering it would misplace their labels and
// amounts.
struct ColunaExtrato {
    const char *chave;
    const char *titulo;
    double largura;
    TipoColuna tipo;
};
const ColunaExtrato kColunas[] = {
    {"NLANC", "NLanc", 16, TipoColuna::Texto},      {"DATA", "Dtlan", 20, TipoColuna::Data},
    {"ORDEM", "Ordem", 20, TipoColuna::Texto},      {"CHEQN", "Cheque", 18, TipoColuna::Texto},
    {"HISTO", "Histórico", 110, TipoColuna::Texto}, {"DEBIT", "Debito", 31, TipoColuna::Valor},
    {"CREDIT", "Crédito", 31, TipoColuna::Valor},   {"SALDO", "Saldo", 31, TipoColuna::Valor},
};

// NLANC is zero-padded to five digits (42 becomes "00042"), and a missing date becomes a null
// value. CONTA is stored although it is not a column, because the report groups on it and looks
// the account up by it.
Record registro(const ContaExtrato &c, const LancamentoExtrato &l)
{
    Record r;
    r.set(QStringLiteral("CONTA"), c.conta);
    r.set(QStringLiteral("NLANC"), QStringLiteral("%1").arg(l.nlanc, 5, 10, QLatin1Char('0')));
    r.set(QStringLiteral("DATA"), l.data ? db::Value(*l.data) : db::Value());
    r.set(QStringLiteral("ORDEM"), l.ordem);
    r.set(QStringLiteral("CHEQN"), l.cheque);
    r.set(QStringLiteral("HISTO"), l.historico);
    r.set(QStringLiteral("DEBIT"), l.debito);
    r.set(QStringLiteral("CREDIT"), l.credito);
    r.set(QStringLiteral("SALDO"), l.saldo);
    return r;
}

QString linhaBanco(const ContaExtrato &c)
{
    return QStringLiteral("Banco: %1 %2    Agência: %3").arg(c.banco, c.bancoNome, c.agencia);
}
QString linhaConta(const ContaExtrato &c)
{
    return QStringLiteral("Conta: %1 - %2").arg(c.conta, c.titulo);
}

} // namespace

// This builds the flat table. Each account gives bank, account and previous-balance lines, then
// its entries, then a total line and a current-balance line. The overall debit and credit total
// goes in the totals.
Tabela tabelaExtrato(const Extrato &e, const Moldura &moldura)
{
    Tabela t;
    t.nome = QStringLiteral("Extrato");
    t.cabecalho = {QStringLiteral("ESTADO DE PERNAMBUCO"), QStringLiteral("TRIBUNAL DE CONTAS"), moldura.entidade, moldura.titulo, moldura.periodo};
    for (const ColunaExtrato &c : kColunas)
        t.colunas.push_back({QString::fromLatin1(c.chave), QString::fromUtf8(c.titulo), c.tipo, false});
    // A highlighted row starts with every cell null, puts the text in the first column and fills
    // only the amounts it is given, at positions 5, 6 and 7.
    const auto linha = [&](const QString &texto, std::optional<Decimal> debito, std::optional<Decimal> credito, std::optional<Decimal> saldo) {
        LinhaTabela l;
        l.celulas.assign(t.colunas.size(), db::Value());
        l.celulas[0] = texto;
        if (debito)
            l.celulas[5] = *debito;
        if (credito)
            l.celulas[6] = *credito;
        if (saldo)
            l.celulas[7] = *saldo;
        l.destaque = true;
        return l;
    };
    for (const ContaExtrato &c : e.contas) {
        t.linhas.push_back(linha(linhaBanco(c), {}, {}, {}));
        t.linhas.push_back(linha(linhaConta(c), {}, {}, {}));
        t.linhas.push_back(linha(QStringLiteral("Saldo Anterior . . . "), {}, {}, c.saldoAnterior));
        for (const LancamentoExtrato &l : c.lancamentos) {
            const Record r = registro(c, l);
            LinhaTabela lt;
            for (const ColunaExtrato &col : kColunas)
                lt.celulas.push_back(r[QString::fromLatin1(col.chave)]);
            // Only entry rows carry the account as their group; the highlighted lines around them
            // do not.
            lt.grupo = c.conta;
            t.linhas.push_back(std::move(lt));
        }
        t.linhas.push_back(linha(QStringLiteral("Total . . "), c.debito, c.credito, {}));
        t.linhas.push_back(linha(QStringLiteral("Saldo Atual . . . "), {}, {}, c.saldoAtual));
    }
    t.totais.push_back(linha(QStringLiteral("Total Geral . . "), e.debito, e.credito, {}));
    return t;
}

Report relatorioExtrato(const Extrato &extrato, const Moldura &moldura)
{
    // The layout's callbacks run after this call: they keep a copy.
    const auto e = std::make_shared<const Extrato>(extrato);
    Report rep;
    rep.name = QStringLiteral("Extrato de Contas Correntes");
    rep.page.orientation = Orientation::Landscape;
    rep.page.margins = {10, 8, 10, 8};
    rep.pageHeader = cabecalhoTribunal(moldura);

    Section s;
    s.font = Font{7};
    s.headingFont = Font{7, true};
    std::vector<double> xs;
    double x = 0;
    // xs gets each column's left edge from the running sum of widths: NLANC 0, DATA 16, ORDEM 36,
    // CHEQN 56, HISTO 74, DEBIT 184, CREDIT 215, SALDO 246, for a total of 277.
    for (const ColunaExtrato &c : kColunas) {
        const QString chave = QString::fromLatin1(c.chave);
        const QStringList titulo{QString::fromUtf8(c.titulo)};
        Column col = c.tipo == TipoColuna::Valor ? Column::money(chave, titulo, c.largura, false, false)
                                                 : Column::text(chave, titulo, c.largura);
        if (c.tipo == TipoColuna::Data)
            col.format = Formato::data();
        xs.push_back(x);
        x += c.largura;
        s.columns.push_back(std::move(col));
    }
    for (const ContaExtrato &c : e->contas)
        for (const LancamentoExtrato &l : c.lancamentos)
            s.rows.push_back(registro(c, l));

    // The lookup matches the current record's CONTA against the accounts in order and takes the
    // first match. It returns null when none matches, and the elements built on it then print
    // empty text.
    const auto daConta = [e](const Context &ctx) -> const ContaExtrato * {
        const QString conta = ctx.value(QStringLiteral("CONTA")).toString();
        for (const ContaExtrato &c : e->contas)
            if (c.conta == conta)
                return &c;
        return nullptr;
    };
    const Font negrito{7, true};
    // Amounts are right-aligned inside their column, 0.5 narrower so they clear the next column.
    // The inner lambda captures daConta and the getter by value because it runs at render time.
    const auto valor = [&](size_t coluna, double y, std::function<std::optional<Decimal>(const ContaExtrato &)> de) {
        return Element::computed({xs[coluna], y, kColunas[coluna].largura - 0.5, 0},
                                 [daConta, de](const Context &ctx) {
                                     const ContaExtrato *c = daConta(ctx);
                                     const std::optional<Decimal> v = c ? de(*c) : std::nullopt;
                                     return v ? formataValor(*v) : QString();
                                 },
                                 negrito, Align::Right);
    };
    const auto texto = [&](double y, std::function<QString(const ContaExtrato &)> de) {
        return Element::computed({0, y, kFullWidth, 0},
                                 [daConta, de](const Context &ctx) {
                                     const ContaExtrato *c = daConta(ctx);
                                     return c ? de(*c) : QString();
                                 },
                                 Font{8, true});
    };

    // Column headings are off for the section and on for the group, and repeatHeader repeats them,
    // so each account's headings print after its bank and account lines.
    s.headings = false;
    Group conta;
    conta.field = QStringLiteral("CONTA");
    // When novaPagina is set, each account starts on a new page.
    conta.newPage = e->parametros.novaPagina;
    conta.headings = true;
    conta.repeatHeader = true;
    // The bank, the account and its balance before the period; the column headings follow.
    conta.header.elements = {texto(0.5, linhaBanco), texto(4.5, linhaConta),
                             Element::label({xs[4], 8.5, kColunas[4].largura, 0}, QStringLiteral("Saldo Anterior . . . "), negrito),
                             valor(7, 8.5, [](const ContaExtrato &c) { return c.saldoAnterior; })};
    // A height of 13 leaves room below the third line, which is drawn at 8.5.
    conta.header.height = 13;
    conta.footer.elements = {Element::hline(0),
                             Element::label({xs[4], 0.6, kColunas[4].largura, 0}, QStringLiteral("Total . . "), negrito),
                             valor(5, 0.6, [](const ContaExtrato &c) { return c.debito; }),
                             valor(6, 0.6, [](const ContaExtrato &c) { return c.credito; }),
                             Element::label({xs[4], 4.6, kColunas[4].largura, 0}, QStringLiteral("Saldo Atual . . . "), negrito),
                             valor(7, 4.6, [](const ContaExtrato &c) { return c.saldoAtual; })};
    conta.footer.height = 10;
    s.groups = {std::move(conta)};
    rep.sections.push_back(std::move(s));

    // The grand totals are known when the report is built, so they are fixed labels rather than
    // computed elements.
    rep.summary.elements = {Element::hline(0),
                            Element::label({xs[4], 0.6, kColunas[4].largura, 0}, QStringLiteral("Total Geral . . "), negrito),
                            Element::label({xs[5], 0.6, kColunas[5].largura - 0.5, 0}, formataValor(e->debito), negrito, Align::Right),
                            Element::label({xs[6], 0.6, kColunas[6].largura - 0.5, 0}, formataValor(e->credito), negrito, Align::Right)};
    return rep;
}

// ---------------------------------------------------------------- lookups

namespace {

// A text search: the column, in upper case, begins with the first piece and contains each further one.
void buscaTexto(const QString &coluna, const QString &texto, QStringList &condicoes, db::Params &params)
{
    // The search text splits on ';'. The first piece must start the column; later pieces may
    // appear anywhere. For example, "ban;cen" binds "BAN%" and "%CEN%".
    const QStringList pecas = texto.split(QLatin1Char(';'));
    for (int i = 0; i < pecas.size(); ++i) {
        condicoes << QStringLiteral("(UPPER(%1) LIKE CAST(? AS VARCHAR(100)))").arg(coluna);
        params.push_back((i == 0 ? QString() : QStringLiteral("%")) + pecas[i].toUpper() + QLatin1Char('%'));
    }
}

} // namespace

// The parameters are cast wider than their columns: a longer typed text then finds nothing
// instead of failing on the column's declared length.
ConsultaSql consultaContas(const FiltroContas &f)
{
    // Each condition and its parameter are appended together, so the order of the bound values
    // follows the order of the placeholders.
    QStringList condicoes;
    db::Params params;
    if (!f.conta.trimmed().isEmpty())
        buscaTexto(QStringLiteral("DESCON.CONTA"), f.conta.trimmed(), condicoes, params);
    if (!f.recurso.trimmed().isEmpty())
        buscaTexto(QStringLiteral("DESCON.RECUR"), f.recurso.trimmed(), condicoes, params);
    if (!f.banco.trimmed().isEmpty()) {
        condicoes << QStringLiteral("DESCON.BANCO = CAST(? AS VARCHAR(20))");
        params.push_back(f.banco.trimmed());
    }
    if (!f.tipos.isEmpty()) {
        // The type alternatives are wrapped in parentheses so their ORs do not mix with the ANDs
        // joining the other conditions.
        QStringList ou;
        for (const QString &t : f.tipos) {
            ou << QStringLiteral("DESCON.TIPO = CAST(? AS VARCHAR(20))");
            params.push_back(t);
        }
        condicoes << QLatin1Char('(') + ou.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    if (!f.grupoVinculo.trimmed().isEmpty()) {
        condicoes << QStringLiteral("DESCON.VINGRUPO LIKE CAST(? AS VARCHAR(20))");
        // Spaces become '_', LIKE's one-character wildcard, and a trailing '%' allows any ending.
        // For example, "01 2" binds "01_2%".
        params.push_back(QString(f.grupoVinculo).replace(QLatin1Char(' '), QLatin1Char('_')) + QLatin1Char('%'));
    }
    if (!f.codigoVinculo.trimmed().isEmpty()) {
        condicoes << QStringLiteral("DESCON.VINCODIGO LIKE CAST(? AS VARCHAR(20))");
        params.push_back(QString(f.codigoVinculo).replace(QLatin1Char(' '), QLatin1Char('_')) + QLatin1Char('%'));
    }
    if (!f.balco.trimmed().isEmpty()) {
        condicoes << QStringLiteral("DESCON.BALCO LIKE CAST(? AS VARCHAR(30))");
        params.push_back(f.balco.trimmed() + QLatin1Char('%'));
    }
    QString sql = QStringLiteral("SELECT BANCO, CONTA, RECUR, DEBIT, CREDI, SALDO, BALCO, TIPO, VINGRUPO, VINCODIGO FROM DESCON");
    // With no conditions every account is returned.
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY RECUR");
    return {sql, params};
}

ConsultaSql consultaBancos()
{
    return {QStringLiteral("SELECT BANCO, SIGLA, NOME, DTINIC, CONVENIO FROM BANCOS ORDER BY BANCO"), {}};
}

// The result is true when at least one DESCON row has exactly this code.
bool contaExiste(db::Connection &c, const QString &conta)
{
    return !c.query(QStringLiteral("SELECT CONTA FROM DESCON WHERE CONTA = CAST(? AS VARCHAR(100))"), {conta}).empty();
}

bool bancoExiste(db::Connection &c, const QString &banco)
{
    // The result is true when at least one BANCOS row has exactly this code.
    return !c.query(QStringLiteral("SELECT NOME FROM BANCOS WHERE BANCO = CAST(? AS VARCHAR(100))"), {banco}).empty();
}

} // namespace tcepe::reports
