// The pension-fund statements. Each reads its amounts in grouped queries (per revenue code, per
// classification, per journal account: the period and the accumulated sums side by side), every
// date bound, and adds them up per line in memory by the line's prefixes.
#include "FunPrev.h"

#include "reports/engine/Formato.h"

#include <QHash>

#include <map>

namespace tcepe::reports {

namespace {

// Turns the Latin-1 literals of the line tables into a QStringList.
QStringList lista(std::initializer_list<const char *> l)
{
    QStringList r;
    for (const char *c : l)
        r << QString::fromLatin1(c);
    return r;
}

// mes is the sum from the period's start to its end; acumulado is the sum of every row up to the
// period's end, with no lower bound.
struct Par {
    Decimal mes, acumulado;
};

// The sum over the keys that begin with any of the prefixes (a key counts once).
Par somaPorPrefixos(const std::map<QString, Par> &valores, const QStringList &prefixos)
{
    Par p;
    // The break stops after the first matching prefix, so a key is added once even if several
    // prefixes match it: with prefixes "1922" and "1922.99", the key "1922.99.01" adds once.
    for (const auto &[chave, v] : valores)
        for (const QString &prefixo : prefixos)
            if (chave.startsWith(prefixo)) {
                p.mes += v.mes;
                p.acumulado += v.acumulado;
                break;
            }
    return p;
}

// Names keyed by the leading characters of their code; the first code of each key wins.
QHash<QString, QString> nomesPorPrefixo(db::Transaction &tx, const QString &sql, int tamanho)
{
    // Codes are trimmed and cut to `tamanho` characters; because the queries order rows by code,
    // the smallest code under each key supplies the name, and later ones are ignored.
    QHash<QString, QString> nomes;
    for (const db::Row &r : tx.query(sql)) {
        const QString chave = r[0].toString().trimmed().left(tamanho);
        if (!nomes.contains(chave))
            nomes.insert(chave, r[1].toString().trimmed());
    }
    return nomes;
}

} // namespace

const std::vector<LinhaFunPrevI> &linhasReceitaFunPrev()
{
    // Each line's code and the prefixes of the revenue codes summed into it; a parent line lists
    // the union of its children's prefixes, so its amount rolls up without reading child lines;
    // the static is built once, on first call.
    static const std::vector<LinhaFunPrevI> l = {
        {"1000.00.00", lista({"1210.29.01", "1210.29.07", "1210.46.01", "1320", "1321", "1910", "1912", "1920", "1922.99", "1990.99"})},
        {"1200.00.00", lista({"1210.29.01", "1210.29.07", "1210.46.01"})},
        {"1210.00.00", lista({"1210.29.01", "1210.29.07", "1210.46.01"})},
        {"1210.29.00", lista({"1210.29.01", "1210.29.07"})},
        {"1210.29.01", lista({"1210.29.01"})},
        {"1210.29.07", lista({"1210.29.07"})},
        {"1210.46.00", lista({"1210.46.01"})},
        {"1210.46.01", lista({"1210.46.01"})},
        {"1300.00.00", lista({"1320", "1321"})},
        {"1320.00.00", lista({"1320"})},
        {"1321.00.00", lista({"1321"})},
        {"1900.00.00", lista({"1910", "1912", "1920", "1922.99", "1990.99"})},
        {"1910.00.00", lista({"1910"})},
        {"1912.00.00", lista({"1912"})},
        {"1920.00.00", lista({"1920"})},
        {"1922.00.00", lista({"1922.99"})},
        {"1922.99.00", lista({"1922.99"})},
        {"1990.00.00", lista({"1990.99"})},
        {"1990.99.00", lista({"1990.99"})},
        {"2000.00.00", lista({"2590"})},
        {"2500.00.00", lista({"2590"})},
        {"2590.00.00", lista({"2590"})},
        // As given: "1922" whole and no "1920", unlike "1000.00.00".
        {"TOTAL", lista({"1210.29.01", "1210.29.07", "1210.46.01", "1320", "1321", "1910", "1912", "1922", "1990.99", "2590"})},
    };
    return l;
}

const std::vector<LinhaFunPrevI> &linhasDespesaFunPrev()
{
    // The same layout for expenditure lines, whose prefixes match the economic classification
    // codes (CATEC).
    static const std::vector<LinhaFunPrevI> l = {
        {"3.0.00.00", lista({"3.1.90.01", "3.1.90.03", "3.1.90.05", "3.1.90.09", "3.3.90.30", "3.3.90.33", "3.3.90.35", "3.3.90.36",
                             "3.3.90.39", "3.3.90.93"})},
        {"3.1.00.00", lista({"3.1.90.01", "3.1.90.03", "3.1.90.05", "3.1.90.09"})},
        {"3.1.90.01", lista({"3.1.90.01"})},
        {"3.1.90.03", lista({"3.1.90.03"})},
        {"3.1.90.05", lista({"3.1.90.05"})},
        {"3.1.90.09", lista({"3.1.90.09"})},
        {"3.3.00.00", lista({"3.3.90.30", "3.3.90.33", "3.3.90.35", "3.3.90.36", "3.3.90.39", "3.3.90.93", "3.3.90.47"})},
        {"3.3.90.30", lista({"3.3.90.30"})},
        {"3.3.90.33", lista({"3.3.90.33"})},
        {"3.3.90.35", lista({"3.3.90.35"})},
        {"3.3.90.36", lista({"3.3.90.36"})},
        {"3.3.90.39", lista({"3.3.90.39"})},
        {"3.3.90.93", lista({"3.3.90.93"})},
        {"3.3.90.47", lista({"3.3.90.47"})},
        {"4.0.00.00", lista({"4.5.90.63"})},
        {"4.5.00.00", lista({"4.5.90.63"})},
        {"4.5.90.63", lista({"4.5.90.63"})},
        // As given: no "3.1.90.05"; "3.0.00.00" above has no "3.3.90.47".
        {"TOTAL", lista({"3.1.90.01", "3.1.90.03", "3.1.90.09", "3.3.90.30", "3.3.90.33", "3.3.90.35", "3.3.90.36", "3.3.90.39",
                         "3.3.90.93", "3.3.90.47", "4.5.90.63"})},
    };
    return l;
}

// Indent by how many trailing parts are zero: "1000.00.00" gives 0, "1200.00.00" gives 2,
// "1210.00.00" gives 4, "1210.29.00" gives 6 and "1210.29.01" gives 8; "TOTAL" falls through to 8,
// but its name stays blank.
int recuoReceita(const QString &c)
{
    if (c.mid(1, 9) == QLatin1String("000.00.00"))
        return 0;
    if (c.mid(2, 8) == QLatin1String("00.00.00"))
        return 2;
    if (c.mid(5, 5) == QLatin1String("00.00"))
        return 4;
    if (c.mid(8, 2) == QLatin1String("00"))
        return 6;
    return 8;
}

int recuoDespesa(const QString &c)
{
    if (c.mid(2, 7) == QLatin1String("0.00.00"))
        return 0;
    if (c.mid(4, 5) == QLatin1String("00.00"))
        return 2;
    if (c.mid(7, 2) == QLatin1String("00"))
        return 4;
    return 6;
}

FunPrevI calculaFunPrevI(db::Transaction &tx, const Periodo &periodo)
{
    // The order matters: the first placeholder in each query is the CASE's lower bound (inicio),
    // the second is the WHERE's upper bound (fim).
    const db::Params datas{periodo.inicio, periodo.fim};
    std::map<QString, Par> receitas, despesas;
    // Only 'PR' distribution records up to the period's end; column 1 is the period sum and column
    // 2 the accumulated sum, keyed by trimmed revenue code.
    for (const db::Row &r : tx.query(QStringLiteral("SELECT R.CODRE, SUM(CASE WHEN E.DTLAN >= ? THEN E.VAREC ELSE 0 END), SUM(E.VAREC) "
                                                   "FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA "
                                                   "WHERE R.TIPO = 'PR' AND E.DTLAN <= ? GROUP BY R.CODRE"),
                                    datas))
        receitas[r[0].toString().trimmed()] = {r[1].decimalOr(), r[2].decimalOr()};
    for (const db::Row &r : tx.query(QStringLiteral("SELECT I.CATEC, SUM(CASE WHEN P.DATAE >= ? THEN P.VADEM ELSE 0 END), SUM(P.VADEM) "
                                                   "FROM DESPES P JOIN DESDIS I ON I.FICHA = P.FICHA "
                                                   "WHERE I.TIPO = 'PR' AND P.DATAE <= ? GROUP BY I.CATEC"),
                                    datas))
        despesas[r[0].toString().trimmed()] = {r[1].decimalOr(), r[2].decimalOr()};
    const QHash<QString, QString> nomesReceita =
        nomesPorPrefixo(tx, QStringLiteral("SELECT CODRE, NOMRE FROM RECTAB ORDER BY CODRE"), 10);
    const QHash<QString, QString> nomesDespesa =
        nomesPorPrefixo(tx, QStringLiteral("SELECT CATEC, NOME FROM TABCATEC ORDER BY CATEC"), 9);

    FunPrevI f;
    // The TOTAL line gets a blank name; other lines get `recuo` spaces before the name looked up
    // by the line's exact code, and the lookup gives an empty name when no code begins that way.
    const auto linha = [](const LinhaFunPrevI &l, const std::map<QString, Par> &valores, const QHash<QString, QString> &nomes, int recuo) {
        const QString conta = QString::fromLatin1(l.conta);
        const Par p = somaPorPrefixos(valores, l.prefixos);
        QString nome;
        if (conta != QLatin1String("TOTAL")) {
            nome = QString(recuo, QLatin1Char(' ')) + nomes.value(conta);
            if (conta == QLatin1String("1321.00.00"))
                nome += QStringLiteral(" (Rend. Aplicação)");
        }
        return ValorFunPrevI{conta, nome, p.mes, p.acumulado};
    };
    for (const LinhaFunPrevI &l : linhasReceitaFunPrev())
        f.receita.push_back(linha(l, receitas, nomesReceita, recuoReceita(QString::fromLatin1(l.conta))));
    for (const LinhaFunPrevI &l : linhasDespesaFunPrev())
        f.despesa.push_back(linha(l, despesas, nomesDespesa, recuoDespesa(QString::fromLatin1(l.conta))));
    return f;
}

// ---------------------------------------------------------------- accounting statement

QString prefixoDaConta(const QString &balco, NivelConta nivel)
{
    // At the journal level the whole code is the prefix; otherwise the level's integer value is
    // the number of leading characters kept.
    return nivel == NivelConta::Diario ? balco : balco.left(int(nivel));
}

namespace {

struct Movimento {
    // Debit and credit for the period (Mes) and up to its end (Acu), per journal account.
    Decimal debMes, creMes, debAcu, creAcu;
};

struct Totais {
    // Running sums that linhas adds to and linhaSoma prints.
    Decimal devMes, devAcu, creMes, creAcu;
};

class Contabil {
public:
    Contabil(db::Transaction &tx, const Periodo &p)
    {
        // The first two placeholders are the lower bounds of the CASEs and the third is the upper
        // bound, hence p.inicio twice; only class 3 and 4 accounts are read, and MAX(TITCO) keeps
        // one title when rows of an account differ.
        for (const db::Row &r : tx.query(QStringLiteral(
                 "SELECT BALCO, MAX(TITCO), SUM(CASE WHEN DATAE >= ? THEN DEBIT ELSE 0 END), "
                 "SUM(CASE WHEN DATAE >= ? THEN CREDI ELSE 0 END), SUM(DEBIT), SUM(CREDI) "
                 "FROM CONDIA WHERE DATAE <= ? AND (BALCO LIKE '3%' OR BALCO LIKE '4%') GROUP BY BALCO"),
                 {p.inicio, p.inicio, p.fim})) {
            const QString balco = r[0].toString().trimmed();
            diario_[balco] = {r[2].decimalOr(), r[3].decimalOr(), r[4].decimalOr(), r[5].decimalOr()};
            titulos_[balco] = r[1].toString().trimmed();
        }
        // Accounts of the journal without movement up to the end still list (no date bound here).
        for (const db::Row &r : tx.query(QStringLiteral("SELECT DISTINCT BALCO, TITCO FROM CONDIA WHERE BALCO LIKE '3%' OR BALCO LIKE '4%'"))) {
            const QString balco = r[0].toString().trimmed();
            if (!titulos_.contains(balco))
                titulos_[balco] = r[1].toString().trimmed();
        }
        // Chart accounts, read only to find the titles of parent rows.
        for (const db::Row &r : tx.query(QStringLiteral("SELECT BALCO, TITCO FROM CONPLA WHERE BALCO LIKE '3%' OR BALCO LIKE '4%'")))
            plano_[r[0].toString().trimmed()] = r[1].toString().trimmed();
    }

    Movimento soma(const QString &prefixo) const
    {
        Movimento m;
        // diario_ is sorted, so every code beginning with the prefix lies in one run starting at
        // lower_bound, and the loop ends at the first code outside it: prefix "3111" sums
        // "311100", "311101" and so on.
        for (auto it = diario_.lower_bound(prefixo); it != diario_.end() && it->first.startsWith(prefixo); ++it) {
            m.debMes += it->second.debMes;
            m.creMes += it->second.creMes;
            m.debAcu += it->second.debAcu;
            m.creAcu += it->second.creAcu;
        }
        return m;
    }

    // The journal accounts of the classes and their chart parents, by code.
    std::vector<LinhaFunPrevII> linhas(const QStringList &classes, bool devedora, Totais &totais) const
    {
        // Code mapped to its indented title and level; try_emplace keeps the first entry, so a
        // journal account that is also another's parent keeps its journal title and Diario level.
        std::map<QString, std::pair<QString, NivelConta>> contas;
        for (const auto &[balco, titulo] : titulos_) {
            // Accounts are chosen by their first two characters, e.g. "31" for class 31 when it is
            // listed in `classes`.
            if (!classes.contains(balco.left(2)))
                continue;
            contas.try_emplace(balco, QStringLiteral("      ") + titulo, NivelConta::Diario);
            const struct {
                int n;
                NivelConta nivel;
                const char *recuo;
            } pais[] = {{4, NivelConta::Quatro, "    "}, {3, NivelConta::Tres, "  "}, {2, NivelConta::Dois, ""}};
            for (const auto &pai : pais) {
                // Parent codes are formed by zero-filling to six characters: "311101" gives
                // "311100" (n=4), "311000" (n=3) and "310000" (n=2); a parent is added only if the
                // chart holds it and it differs from the account itself.
                const QString codigo = balco.left(pai.n) + QString(6 - pai.n, QLatin1Char('0'));
                const auto it = plano_.find(codigo);
                if (it != plano_.end() && codigo != balco)
                    contas.try_emplace(codigo, QString::fromLatin1(pai.recuo) + it->second, pai.nivel);
            }
        }
        std::vector<LinhaFunPrevII> l;
        for (const auto &[balco, t] : contas) {
            // A parent row sums every journal account under its shorter prefix, while a journal
            // row sums only codes beginning with its full code.
            const Movimento m = soma(prefixoDaConta(balco, t.second));
            LinhaFunPrevII x{balco, t.first, {}, {}, {}, {}, false};
            // Debit-nature rows show debit minus credit in the debit columns, and the others show
            // credit minus debit in the credit columns; the unused pair stays at the default
            // Decimal.
            if (devedora) {
                x.devMes = m.debMes - m.creMes;
                x.devAcu = m.debAcu - m.creAcu;
            } else {
                x.creMes = m.creMes - m.debMes;
                x.creAcu = m.creAcu - m.debAcu;
            }
            // Only the top-level rows enter the sums, so an account and its parents count once.
            if (balco.mid(2, 4) == QLatin1String("0000")) {
                totais.devMes += x.devMes;
                totais.devAcu += x.devAcu;
                totais.creMes += x.creMes;
                totais.creAcu += x.creAcu;
            }
            l.push_back(std::move(x));
        }
        return l;
    }

private:
    std::map<QString, Movimento> diario_;
    std::map<QString, QString> titulos_;
    std::map<QString, QString> plano_;
};

LinhaFunPrevII linhaSoma(const Totais &t)
{
    // Totals are rounded to two places; the text "SOMA: ", trailing space included, is what
    // relatorioFunPrev matches to draw its rule, and the final true highlights the row.
    const auto r = [](const Decimal &d) { return d.rounded(2); };
    return {QString(), QStringLiteral("SOMA: "), r(t.devMes), r(t.creMes), r(t.devAcu), r(t.creAcu), true};
}

} // namespace

FunPrevII calculaFunPrevII(db::Transaction &tx, const Periodo &periodo)
{
    const Contabil c(tx, periodo);
    FunPrevII f;
    Totais t;
    // `t` is shared by ativo, the net-equity line and passivo, so a single SOMA line closes the
    // passivo section.
    f.ativo = c.linhas(lista({"31", "33", "35", "37"}), true, t);
    const Movimento pl = c.soma(QStringLiteral("391101"));
    // The sign of the period balance of 391101 alone picks the side: debMes 100 and creMes 250
    // give -150, so no PASSIVO REAL DESCOBERTO line is added and ATIVO REAL LÍQUIDO is added to
    // passivo with 150; a zero balance adds neither line.
    if (pl.debMes - pl.creMes > Decimal{}) {
        f.ativo.push_back({QStringLiteral("391101"), QStringLiteral("PASSIVO REAL DESCOBERTO"), pl.debMes - pl.creMes, {}, pl.debAcu - pl.creAcu, {}, false});
        t.devMes += pl.debMes - pl.creMes;
        t.devAcu += pl.debAcu - pl.creAcu;
    }
    f.passivo = c.linhas(lista({"32", "34", "36", "38"}), false, t);
    if (pl.debMes - pl.creMes < Decimal{}) {
        f.passivo.push_back({QStringLiteral("391101"), QStringLiteral("ATIVO REAL LÍQUIDO"), {}, pl.creMes - pl.debMes, {}, pl.creAcu - pl.debAcu, false});
        t.creMes += pl.creMes - pl.debMes;
        t.creAcu += pl.creAcu - pl.debAcu;
    }
    f.passivo.push_back(linhaSoma(t));

    // Totals restart for the variations section, which has its own SOMA.
    t = {};
    f.varAtivas = c.linhas(lista({"41", "43", "45", "47"}), true, t);
    f.varPassivas = c.linhas(lista({"42", "44", "46", "48"}), false, t);
    const Movimento r = c.soma(QStringLiteral("491101"));
    // Unlike 391101, a zero result still gets a line, through the else branch as Superávit.
    if (r.debMes - r.creMes > Decimal{}) {
        f.varPassivas.push_back({QStringLiteral("491101"), QStringLiteral("RESULTADO PATRIMONIAL (Déficit)"), r.debMes - r.creMes, {}, r.debAcu - r.creAcu, {}, false});
        t.devMes += r.debMes - r.creMes;
        t.devAcu += r.debAcu - r.creAcu;
    } else {
        f.varPassivas.push_back({QStringLiteral("491101"), QStringLiteral("RESULTADO PATRIMONIAL (Superávit)"), {}, r.creMes - r.debMes, {}, r.creAcu - r.debAcu, false});
        t.creMes += r.creMes - r.debMes;
        t.creAcu += r.creAcu - r.debAcu;
    }
    f.varPassivas.push_back(linhaSoma(t));
    return f;
}

// ---------------------------------------------------------------- renderers

namespace {

std::vector<ColunaTabela> colunasFunPrev(const QString &titulo)
{
    // Every call gets the same six columns; their field names are what the layout's group titles
    // and the rule's predicate refer to.
    Q_UNUSED(titulo);
    return {{QStringLiteral("CONTA"), QStringLiteral("Código"), TipoColuna::Texto, false},
            {QStringLiteral("NOME"), QStringLiteral("Especificação"), TipoColuna::Texto, false},
            {QStringLiteral("DEVMES"), QStringLiteral("Saldo Devedor"), TipoColuna::Valor, true},
            {QStringLiteral("CREMES"), QStringLiteral("Saldo Credor"), TipoColuna::Valor, true},
            {QStringLiteral("DEVACU"), QStringLiteral("Saldo Devedor"), TipoColuna::Valor, true},
            {QStringLiteral("CREACU"), QStringLiteral("Saldo Credor"), TipoColuna::Valor, true}};
}

LinhaTabela titulo(const QString &texto)
{
    LinhaTabela l;
    // A section title sits in the NOME column with the other cells empty, and it is highlighted.
    l.celulas = {db::Value(), texto, db::Value(), db::Value(), db::Value(), db::Value()};
    l.destaque = true;
    return l;
}

Report relatorioFunPrev(const Tabela &t, const QString &nome, const QString &rotulo, const Moldura &moldura, const DadosCliente &cliente)
{
    LayoutTabela layout;
    layout.pagina.margins = {10, 8, 10, 8};
    // Six widths, one per column of colunasFunPrev in order.
    layout.larguras = {22, 76, 23, 23, 23, 23};
    // Each title spans the columns from its first field to its second: the label over code and
    // name, "No Mês" over the period pair and "Até o Mês" over the accumulated pair.
    layout.titulos = {{rotulo, QStringLiteral("CONTA"), QStringLiteral("NOME"), 0, true, Align::Center},
                      {QStringLiteral("No Mês"), QStringLiteral("DEVMES"), QStringLiteral("CREMES"), 0, true, Align::Center},
                      {QStringLiteral("Até o Mês"), QStringLiteral("DEVACU"), QStringLiteral("CREACU"), 0, true, Align::Center}};
    layout.cabecalho = cabecalhoTribunal(moldura);
    // The signature block is added only when the client has signatures.
    if (!cliente.assinaturas.empty())
        layout.resumo.elements = {blocoAssinaturas(cliente, 12)};
    Report r = relatorioDaTabela(t, layout);
    r.name = nome;
    // A rule above each total or sum line; titles in bold.
    r.sections[0].detail.elements = {Element::hline(0).when([](const Context &c) {
        const QString conta = c.value(QStringLiteral("CONTA")).toString();
        const QString texto = c.value(QStringLiteral("NOME")).toString();
        return conta == QLatin1String("TOTAL") || texto == QLatin1String("SOMA: ");
    })};
    return r;
}

} // namespace

Moldura molduraFunPrevI(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao)
{
    // The period is printed as dates, with the budget-execution title.
    return {cliente.nome, QStringLiteral("FUNDO DE PREVIDÊNCIA SOCIAL - EXECUÇÃO ORÇAMENTÁRIA"), QString(), periodo.linha(FormaPeriodo::Datas), brasao};
}

Moldura molduraFunPrevII(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao)
{
    // Same frame as molduraFunPrevI, with the accounting-follow-up title.
    return {cliente.nome, QStringLiteral("FUNDO DE PREVIDÊNCIA SOCIAL - ACOMPANHAMENTO CONTÁBIL"), QString(), periodo.linha(FormaPeriodo::Datas), brasao};
}

Tabela tabelaFunPrevI(const FunPrevI &f, const Moldura &moldura, const DadosCliente &cliente)
{
    Tabela t;
    t.nome = QStringLiteral("Execução Orçamentária");
    t.cabecalho = cabecalhoComoLinhas(moldura);
    t.colunas = colunasFunPrev({});
    // Revenue under the credit columns, expenditure under the debit columns.
    for (const ValorFunPrevI &v : f.receita)
        t.linhas.push_back({{v.conta, v.nome, db::Value(), v.mes, db::Value(), v.acumulado}, {}, v.conta == QLatin1String("TOTAL")});
    for (const ValorFunPrevI &v : f.despesa)
        t.linhas.push_back({{v.conta, v.nome, v.mes, db::Value(), v.acumulado, db::Value()}, {}, v.conta == QLatin1String("TOTAL")});
    t.rodape = assinaturasComoLinhas(cliente);
    return t;
}

Report relatorioFunPrevI(const FunPrevI &f, const Moldura &moldura, const DadosCliente &cliente)
{
    return relatorioFunPrev(tabelaFunPrevI(f, moldura, cliente), QStringLiteral("Fundo de Previdência - Execução Orçamentária"),
                            QStringLiteral("Classificação Orçamentária"), moldura, cliente);
}

Tabela tabelaFunPrevII(const FunPrevII &f, const Moldura &moldura, const DadosCliente &cliente)
{
    Tabela t;
    t.nome = QStringLiteral("Acompanhamento Contábil");
    t.cabecalho = cabecalhoComoLinhas(moldura);
    t.colunas = colunasFunPrev({});
    const auto linhas = [&](const std::vector<LinhaFunPrevII> &l) {
        for (const LinhaFunPrevII &x : l)
            t.linhas.push_back({{x.balco, x.titulo, x.devMes, x.creMes, x.devAcu, x.creAcu}, {}, x.soma});
    };
    // Row order is: ATIVO title, asset rows, PASSIVO title, liability rows with their SOMA, then
    // the variations title followed by the active and passive variations, which share one closing
    // SOMA.
    t.linhas.push_back(titulo(QStringLiteral("ATIVO")));
    linhas(f.ativo);
    t.linhas.push_back(titulo(QStringLiteral("PASSIVO")));
    linhas(f.passivo);
    t.linhas.push_back(titulo(QStringLiteral("VARIAÇÕES PATRIMONIAIS")));
    linhas(f.varAtivas);
    linhas(f.varPassivas);
    t.rodape = assinaturasComoLinhas(cliente);
    return t;
}

Report relatorioFunPrevII(const FunPrevII &f, const Moldura &moldura, const DadosCliente &cliente)
{
    return relatorioFunPrev(tabelaFunPrevII(f, moldura, cliente), QStringLiteral("Fundo de Previdência - Acompanhamento Contábil"),
                            QStringLiteral("Classificação Contábil"), moldura, cliente);
}

} // namespace tcepe::reports
