// Annex I: the rows of each variant as tables of (filter, code, title), each row's amount from one
// query with every value bound, then the payables lines and the side totals.
#include "AnexoI.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace tcepe::reports {

namespace {

const QString kCastSoma = QStringLiteral("CAST(SUM(%1) AS NUMERIC(14,2))");

// An optional entity restriction: " AND <coluna> = ?" with its value.
struct FiltroEntidade {
    // With no entity set, sql adds no text and bind adds no value, so the placeholders and the
    // values stay in step.
    std::optional<int> empresa;
    QString sql(const QString &coluna) const { return empresa ? QStringLiteral(" AND %1 = ?").arg(coluna) : QString(); }
    // Every query places the filter text at the end of its WHERE, so bind must be called after all
    // other values have been pushed.
    void bind(db::Params &p) const
    {
        if (empresa)
            p.push_back(*empresa);
    }
};

// ---------------------------------------------------------------- journal variant

struct ContaJornal {
    // The patterns hold the rules that casa reads. Only a trailing "%" is treated as a wildcard.
    QStringList padroes; // LIKE patterns of BALCO; empty: a title or blank line
    // The code's length picks the printed column, and its second character picks the row's nature.
    QString codigo;
    QString titulo;
};

// For balance rows, the side picks the balance before the period or the balance at its end. In
// Movimento, the side picks between the receipts and payments queries and between the opening and
// closing cash dates.
enum class Lado { Receita, Despesa };

class Jornal {
public:
    Jornal(db::Transaction &tx, const ParametrosAnexoI &p) : tx_(tx), p_(p), entidade_{p.entidade} {}

    LinhaAnexoI linha(const ContaJornal &c, Lado lado)
    {
        LinhaAnexoI l;
        l.balco = c.codigo;
        l.nome = c.titulo;
        const int n = int(c.codigo.size());
        // A two-character code goes to column 3, three to five characters to column 2, and any
        // other length to column 1. For example, "22" goes to column 3, "2211" to column 2, and
        // both "221101" and "" to column 1.
        l.coluna = n == 2 ? 3 : (n >= 3 && n <= 5 ? 2 : 1);
        // Title and blank rows return without a query and with valor left untouched, so celula
        // prints them blank.
        if (c.padroes.isEmpty())
            return l;
        // Balances ("25...") take every entry up to their date; movement leaves out kind 36.
        const bool saldo = c.codigo.startsWith(QLatin1String("25"));
        Decimal deb, cre;
        for (const auto &[balco, s] : somas()) {
            if (!casa(balco, c.padroes))
                continue;
            // A movement row takes the period's sums. A "25" row takes the balance before the
            // period on the receipt side (last month's balance) and the balance at the period's
            // end on the payment side.
            const Somas::Par &par = !saldo ? s.movimento : (lado == Lado::Receita ? s.antes : s.ate);
            deb += par.deb;
            cre += par.cre;
        }
        // The nature is the code's second character: '2' or '4' means credit, giving credit minus
        // debit; anything else gives debit minus credit. For example, "221101" is credit and "211"
        // and "251" are debit. A code shorter than two characters gets a null QChar and is treated
        // as debit.
        const QChar natureza = c.codigo.size() >= 2 ? c.codigo[1] : QChar();
        const bool credora = natureza == QLatin1Char('2') || natureza == QLatin1Char('4');
        // Deposits and other operations show gross inflow on the left, gross outflow on the right.
        if (credora)
            l.valor = (c.codigo == QLatin1String("243") || c.codigo == QLatin1String("244")) ? cre : cre - deb;
        else
            l.valor = (c.codigo == QLatin1String("233") || c.codigo == QLatin1String("234")) ? deb : deb - cre;
        return l;
    }

    // One pass over the journal, grouped by account: the period's movement (without kind 36), and
    // the balances before the period and at its end. Each row then adds the accounts its LIKE
    // patterns take, in memory, instead of one scan of the journal per row.
    struct Somas {
        struct Par {
            Decimal deb, cre;
        };
        Par movimento, antes, ate;
    };
    const std::map<QString, Somas> &somas()
    {
        // The sums are computed once per Jornal and cached, so every row of orcamentario shares a
        // single journal query.
        if (somas_)
            return *somas_;
        somas_.emplace();
        // The movement condition is substituted in twice through %1. That is why its two dates
        // appear twice among the values.
        const QString mov = QStringLiteral("DATAE >= ? AND DATAE <= ? AND IE <> 36");
        // The outer DATAE <= period end limits the scan to entries the balance at the end needs.
        // The before-period and movement sums are all subsets of it.
        const db::Rows r = tx_.query(
            QStringLiteral("SELECT BALCO, SUM(CASE WHEN %1 THEN DEBIT ELSE 0 END), SUM(CASE WHEN %1 THEN CREDI ELSE 0 END), "
                           "SUM(CASE WHEN DATAE < ? THEN DEBIT ELSE 0 END), SUM(CASE WHEN DATAE < ? THEN CREDI ELSE 0 END), "
                           "SUM(CASE WHEN DATAE <= ? THEN DEBIT ELSE 0 END), SUM(CASE WHEN DATAE <= ? THEN CREDI ELSE 0 END) "
                           "FROM CONDIA WHERE DATAE <= ?%2 GROUP BY BALCO")
                .arg(mov, entidade_.sql(QStringLiteral("EMPRESA"))),
            [&] {
                // The movement condition appears twice, each with its two dates.
                db::Params ps{p_.periodo.inicio, p_.periodo.fim, p_.periodo.inicio, p_.periodo.fim, p_.periodo.inicio,
                              p_.periodo.inicio, p_.periodo.fim, p_.periodo.fim, p_.periodo.fim};
                // The values are bound in this order: movement start and end twice, start twice
                // for the before-period sums, end twice for the at-end sums, end once for the
                // WHERE, then the entity. That makes nine dates, plus the entity when one is set.
                entidade_.bind(ps);
                return ps;
            }());
        for (const db::Row &l : r) {
            // Each BALCO group gives one row. operator[] creates the map entry, and a null BALCO
            // becomes the empty-string key.
            Somas &s = (*somas_)[l[0].toString()];
            s.movimento = {l[1].decimalOr(), l[2].decimalOr()};
            s.antes = {l[3].decimalOr(), l[4].decimalOr()};
            s.ate = {l[5].decimalOr(), l[6].decimalOr()};
        }
        return *somas_;
    }
    // BALCO LIKE one of the patterns: a trailing "%" takes the prefix, else the code itself.
    static bool casa(const QString &balco, const QStringList &padroes)
    {
        for (const QString &p : padroes)
            if (p.endsWith(QLatin1Char('%')) ? balco.startsWith(p.chopped(1)) : balco == p)
                return true;
        return false;
    }

    // New payables of the month (left) and payables of earlier months paid in it (right), over
    // budget allocations only (EXTRA = 'N'). Months are the dates' month numbers, except that the
    // exercise's opening day counts before January, as January's period does (it starts on the
    // 2nd): a commitment of 1 January is not January's expenditure, so its payment in January is
    // a payable of before the month, as the cash it leaves reads.
    std::pair<Decimal, Decimal> empenhosAPagar()
    {
        // A zero month returns both sides default-constructed without querying. orcamentario then
        // writes those values into "242" and "232".
        const int k = p_.periodo.mes;
        if (k == 0)
            return {};
        const QDate abertura(p_.periodo.ano, 1, 1);
        // `sql` holds "%M(column)" for each month test, in the order of its placeholders; each
        // becomes the month expression with the opening day bound, followed by `k`.
        const auto soma = [&](QString sql, int testes) {
            db::Params params;
            for (int i = 0; i < testes; ++i) {
                params.emplace_back(abertura);
                params.emplace_back(k);
            }
            entidade_.bind(params);
            return tx_.scalar(sql.arg(entidade_.sql(QStringLiteral("I.EMPRESA"))), params).decimalOr();
        };
        const auto mes = [](const char *coluna) {
            // The expression is the month number minus 1 when the date is the opening day. For
            // example, 1 January gives 1 - 1 = 0, below January's k = 1, while 2 January gives 1.
            // Each expression holds one "?" for the opening day.
            return QStringLiteral("(EXTRACT(MONTH FROM %1) - IIF(%1 = ?, 1, 0))").arg(QLatin1String(coluna));
        };
        const QString despes = QStringLiteral("FROM DESPES E JOIN DESDIS I ON I.FICHA = E.FICHA WHERE I.EXTRA = 'N' ");
        const QString dessub = QStringLiteral("FROM DESSUB S JOIN DESPES E ON E.PKEMP = S.PKEMP JOIN DESDIS I ON I.FICHA = E.FICHA "
                                              "WHERE I.EXTRA = 'N' ");
        // Budget commitments whose month equals k.
        const Decimal empenhado =
            soma(QStringLiteral("SELECT SUM(CAST(E.VADEM AS NUMERIC(14,2))) ") + despes + QStringLiteral("AND %1 = ?").arg(mes("E.DATAE")) +
                     QStringLiteral("%1"),
                 1);
        // Commitments without parcels (SUBEM = 0) that were committed and paid in month k.
        const Decimal pagoSemParcelas = soma(QStringLiteral("SELECT SUM(CAST(E.VAPAG AS NUMERIC(14,2))) ") + despes +
                                                 QStringLiteral("AND E.SUBEM = 0 AND %1 = ? AND %2 = ?").arg(mes("E.DTPAG"), mes("E.DATAE")) +
                                                 QStringLiteral("%1"),
                                             2);
        // Parcels paid in month k of commitments made in month k.
        const Decimal pagoParcelas = soma(QStringLiteral("SELECT SUM(CAST(S.VAPAG AS NUMERIC(14,2))) ") + dessub +
                                              QStringLiteral("AND %1 = ? AND %2 = ?").arg(mes("S.DTPAG"), mes("E.DATAE")) +
                                              QStringLiteral("%1"),
                                          2);
        // Commitments without parcels paid in month k but committed in an earlier month.
        const Decimal anterioresSemParcelas = soma(QStringLiteral("SELECT SUM(CAST(E.VAPAG AS NUMERIC(14,2))) ") + despes +
                                                       QStringLiteral("AND E.SUBEM = 0 AND %1 = ? AND %2 < ?").arg(mes("E.DTPAG"), mes("E.DATAE")) +
                                                       QStringLiteral("%1"),
                                                   2);
        // A parcel of an earlier month: its own (liquidation) date or its commitment's is before
        // the month. The commitment's date is what keeps a parcel liquidated and paid in the month,
        // of an earlier commitment, from falling out of both lines (the left one takes only
        // commitments of the month), which would leave the two sides apart by that payment.
        const Decimal anterioresParcelas =
            soma(QStringLiteral("SELECT SUM(CAST(S.VAPAG AS NUMERIC(14,2))) ") + dessub +
                     QStringLiteral("AND %1 = ? AND (%2 < ? OR %3 < ?)").arg(mes("S.DTPAG"), mes("S.DATAE"), mes("E.DATAE")) +
                     QStringLiteral("%1"),
                 3);
        // For example, take 1000 committed in March with 300 of it paid in March, plus 200 paid in
        // March on a February commitment. The left side is 1000 - 300 = 700 and the right side is
        // 200.
        return {empenhado - pagoSemParcelas - pagoParcelas, anterioresSemParcelas + anterioresParcelas};
    }

private:
    db::Transaction &tx_;
    const ParametrosAnexoI &p_;
    FiltroEntidade entidade_;
    std::optional<std::map<QString, Somas>> somas_;
};

const std::vector<ContaJornal> &contasReceita()
{
    // The vector order is the printed row order. The static vector is built once. The deposit and
    // other-operation rows also take their counterpart 23x accounts.
    static const std::vector<ContaJornal> c = {
        {{"221%"}, "22", "ORÇAMENTÁRIO"},
        {{"2211%"}, "2211", " Receitas Correntes"},
        {{"221101"}, "221101", "  Receita Tributária"},
        {{"221102"}, "221102", "  Receita de Contribuições"},
        {{"221103"}, "221103", "  Receita Patrimonial"},
        {{"221104"}, "221104", "  Receita Agropecuária"},
        {{"221105"}, "221105", "  Receita Industrial"},
        {{"221106"}, "221106", "  Receita de Serviços"},
        {{"221107"}, "221107", "  Transferências Correntes"},
        {{"221109"}, "221109", "  Outras Receitas Correntes"},
        {{"2212%"}, "2212", " Receita de Capital"},
        {{"2219%"}, "2219", " Deduções da Receita Bruta"},
        {{"241%", "242%"}, "24", "EXTRA-ORÇAMENTÁRIA"},
        {{"241%"}, "241", " Restos a Pagar"},
        {{}, "", "  (Contrapartida de despesa"},
        {{}, "", "     a pagar)"},
        {{"242%"}, "242", " Empenhos a Pagar"},
        {{}, "", "  (Contrapartida)"},
        {{"243%", "233%"}, "243", " Depósitos"},
        {{"244%", "234%"}, "244", " Outras Operações"},
        {{}, "", ""},
        {{"25%"}, "25", "SALDO MES ANTERIOR"},
        {{"251%"}, "251", " Disponível"},
        {{"251101"}, "251101", "  Caixa"},
        {{"251102", "251103", "251104"}, "251102", "  Bancos e Correspondentes"},
        {{"251105"}, "251105", "  Vinculado do C/C Bancárias"},
        {{}, "", "  Exatores"},
    };
    return c;
}

const std::vector<ContaJornal> &contasDespesa()
{
    // The lambda runs once, putting the budget title first, then the 28 function rows, then the
    // remaining rows.
    static const std::vector<ContaJornal> c = [] {
        std::vector<ContaJornal> v = {{{"211%"}, "21", "ORÇAMENTÁRIO"}};
        static const char *const funcoes[] = {
            " Legislativa", " Judiciária", " Essencial à Justiça", " Administração", " Defesa Nacional",
            " Segurança Pública", " Relações Exteriores", " Assistência Social", " Previdência Social", " Saúde",
            " Trabalho", " Educação", " Cultura", " Direitos da Cidadania", " Urbanismo", " Habitação",
            " Saneamento", " Gestão Ambiental", " Ciência e Tecnologia", " Agricultura", " Organização Agrária",
            " Indústria", " Comércio e Serviços", " Comunicações", " Energia", " Transporte", " Desporto e Lazer",
            " Encargos Especiais"};
        // The count 28 must match the size of funcoes. Adding a function means changing both.
        for (int i = 0; i < 28; ++i) {
            // The number is zero-padded to two digits: i = 0 gives "211101" and i = 27 gives
            // "211128". Six-character codes print in column 1.
            const QString codigo = QStringLiteral("2111%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            v.push_back({{codigo}, codigo, QString::fromUtf8(funcoes[i])});
        }
        const std::vector<ContaJornal> resto = {
            {{"23%"}, "23", "EXTRA-ORÇAMENTÁRIA"},
            {{"231%"}, "231", " Restos a Pagar"},
            {{}, "", "  (Pagamento no Exercício)"},
            {{"232%"}, "232", " Empenhos a Pagar"},
            {{}, "", "  (Pagamento)"},
            {{"233%", "243%"}, "233", " Depósitos"},
            {{"234%", "244%"}, "234", " Outras Operações"},
            {{}, "", ""},
            {{"25%"}, "25", "SALDO PARA O MES SEGUINTE"},
            {{"251%"}, "251", " Disponível"},
            {{"251101"}, "251101", "  Caixa"},
            {{"251102", "251103", "251104"}, "251102", "  Bancos e Correspondentes"},
            {{"251105"}, "251105", "  Vinculado em C/C Bancárias"},
            {{}, "", "  Exatores"},
        };
        v.insert(v.end(), resto.begin(), resto.end());
        return v;
    }();
    return c;
}

// Every row with that code is overwritten. The other rows keep their values.
void substitui(LadoAnexoI &lado, const QString &balco, Decimal valor)
{
    for (LinhaAnexoI &l : lado.linhas)
        if (l.balco == balco)
            l.valor = valor;
}

// Codes that have no row add nothing.
Decimal somaColuna2(const LadoAnexoI &lado, std::initializer_list<const char *> codigos)
{
    Decimal s;
    for (const char *c : codigos)
        if (const LinhaAnexoI *l = lado.linha(QString::fromLatin1(c)))
            s += l->emColuna(2);
    return s;
}

// The total starts at zero and adds emColuna(3) of every row.
void totaliza(LadoAnexoI &lado)
{
    lado.total = {};
    for (const LinhaAnexoI &l : lado.linhas)
        lado.total += l.emColuna(3);
}

AnexoI orcamentario(db::Transaction &tx, const ParametrosAnexoI &p)
{
    Jornal j(tx, p);
    AnexoI a;
    a.variante = VarianteAnexoI::Orcamentario;
    for (const ContaJornal &c : contasReceita())
        a.receita.linhas.push_back(j.linha(c, Lado::Receita));
    for (const ContaJornal &c : contasDespesa())
        a.despesa.linhas.push_back(j.linha(c, Lado::Despesa));
    // The payables values replace the journal sums of "242" and "232". This must happen before
    // "24" and "23" are summed, and totaliza must come last so both see the replaced values.
    const auto [novos, pagos] = j.empenhosAPagar();
    substitui(a.receita, QStringLiteral("242"), novos);
    substitui(a.despesa, QStringLiteral("232"), pagos);
    substitui(a.receita, QStringLiteral("24"), somaColuna2(a.receita, {"241", "242", "243", "244"}));
    substitui(a.despesa, QStringLiteral("23"), somaColuna2(a.despesa, {"231", "232", "233", "234"}));
    totaliza(a.receita);
    totaliza(a.despesa);
    return a;
}

// ---------------------------------------------------------------- function and group variants

// A condition of the variant's query: program text with its values bound.
struct Condicao {
    // The params are bound right after the query's own dates, in the order the "?" appear in
    // `sql`.
    QString sql; // empty: a title or blank line
    db::Params params;
};

class Movimento {
public:
    Movimento(db::Transaction &tx, const ParametrosAnexoI &p) : tx_(tx), p_(p), entidade_{p.entidade} {}

    LinhaAnexoI linha(Lado lado, const Condicao &c, const QString &codigo, const QString &titulo, int coluna)
    {
        LinhaAnexoI l{codigo, titulo, coluna, std::nullopt};
        if (c.sql.isEmpty())
            return l;
        db::Params params;
        QString sql;
        // Codes starting with "31" are cash rows: CREDI minus DEBIT from ORDCAI, taken before the
        // period start on the receipt side and up to its end on the payment side.
        const bool caixa = codigo.startsWith(QLatin1String("31"));
        if (caixa) {
            // Cash before the period on the left, at its end on the right.
            sql = QStringLiteral("SELECT CAST(SUM(O.CREDI) - SUM(O.DEBIT) AS NUMERIC(14,2)) FROM ORDCAI O "
                                 "JOIN DESCON DESCON ON DESCON.CONTA = O.CONTA WHERE O.DTLAN %1 ? AND %2%3")
                      .arg(lado == Lado::Receita ? QStringLiteral("<") : QStringLiteral("<="), c.sql,
                           entidade_.sql(QStringLiteral("DESCON.EMPRESA")));
            params.push_back(lado == Lado::Receita ? p_.periodo.inicio : p_.periodo.fim);
        } else if (lado == Lado::Receita) {
            sql = QStringLiteral("SELECT CAST(SUM(RECEIT.VAREC) AS NUMERIC(14,2)) FROM RECEIT "
                                 "JOIN RECDIS RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
                                 "WHERE RECEIT.DTLAN >= ? AND RECEIT.DTLAN <= ? AND %1%2")
                      .arg(c.sql, entidade_.sql(QStringLiteral("RECDIS.EMPRESA")));
            params = {p_.periodo.inicio, p_.periodo.fim};
        } else {
            sql = QStringLiteral("SELECT CAST(SUM(A.VAPAG) AS NUMERIC(14,2)) FROM VIEWVAPAG A "
                                 "JOIN DESDIS DESDIS ON DESDIS.FICHA = A.FICHA "
                                 "WHERE A.DTPAG >= ? AND A.DTPAG <= ? AND %1%2")
                      .arg(c.sql, entidade_.sql(QStringLiteral("DESDIS.EMPRESA")));
            params = {p_.periodo.inicio, p_.periodo.fim};
        }
        // The condition's values come after the dates and before the entity, matching where c.sql
        // and the filter sit in the text.
        params.insert(params.end(), c.params.begin(), c.params.end());
        entidade_.bind(params);
        // A SUM over no rows is NULL and passes through decimalOr.
        l.valor = tx_.scalar(sql, params).decimalOr();
        return l;
    }

    // comPeriodo binds the start and end first. With an empty colunaEntidade, `sql` is used as it
    // is and no entity value is bound. Otherwise `sql` must hold %1 where the filter goes.
    db::Rows lista(const QString &sql, bool comPeriodo, const QString &colunaEntidade)
    {
        db::Params params;
        if (comPeriodo)
            params = {p_.periodo.inicio, p_.periodo.fim};
        if (colunaEntidade.isEmpty())
            return tx_.query(sql, params);
        entidade_.bind(params);
        return tx_.query(sql.arg(entidade_.sql(colunaEntidade)), params);
    }

private:
    db::Transaction &tx_;
    const ParametrosAnexoI &p_;
    FiltroEntidade entidade_;
};

Condicao codigosComecando(const QString &a, const QString &b)
{
    // For example, ("11", "71") takes codes starting with either "11%" or "71%".
    return {QStringLiteral("(RECDIS.CODRE LIKE ? OR RECDIS.CODRE LIKE ?)"), {a + QLatin1Char('%'), b + QLatin1Char('%')}};
}

AnexoI funcaoOuGrupo(db::Transaction &tx, const ParametrosAnexoI &p)
{
    Movimento m(tx, p);
    AnexoI a;
    a.variante = p.variante;
    auto &esq = a.receita.linhas;
    auto &dir = a.despesa.linhas;
    const Condicao nada;
    const auto receita = [&](const Condicao &c, const QString &codigo, const QString &titulo, int coluna) {
        esq.push_back(m.linha(Lado::Receita, c, codigo, titulo, coluna));
    };
    const auto despesa = [&](const Condicao &c, const QString &codigo, const QString &titulo, int coluna) {
        dir.push_back(m.linha(Lado::Despesa, c, codigo, titulo, coluna));
    };

    receita(nada, {}, QStringLiteral("ORÇAMENTÁRIO"), 3);
    // Each subgroup n pairs the prefixes "1n" and "7n". For example, n = "1" gives "11%" and
    // "71%".
    receita(codigosComecando(QStringLiteral("1"), QStringLiteral("7")), QStringLiteral("1"), QStringLiteral(" Receitas Correntes"), 3);
    const std::pair<const char *, const char *> correntes[] = {
        {"1", "  Receita Tributária"}, {"2", "  Receita de Contribuições"}, {"3", "  Receita Patrimonial"},
        {"4", "  Receita Agropecuária"}, {"5", "  Receita Industrial"}, {"6", "  Receita de Serviços"},
        {"7", "  Transferências Correntes"}, {"9", "  Outras Receitas Correntes"}};
    for (const auto &[n, titulo] : correntes)
        receita(codigosComecando(QStringLiteral("1") + QLatin1String(n), QStringLiteral("7") + QLatin1String(n)),
                QStringLiteral("1") + QLatin1String(n), QString::fromUtf8(titulo), 2);
    receita(codigosComecando(QStringLiteral("2"), QStringLiteral("8")), QStringLiteral("2"), QStringLiteral(" Receita de Capital"), 3);
    const std::pair<const char *, const char *> capital[] = {
        {"1", "  Operações de Crédito"}, {"2", "  Alienação de Bens"}, {"3", "  Amortização de Empréstimo"},
        {"4", "  Transferências de Capital"}, {"5", "  Outras Receitas de Capital"}};
    for (const auto &[n, titulo] : capital)
        receita(codigosComecando(QStringLiteral("2") + QLatin1String(n), QStringLiteral("8") + QLatin1String(n)),
                QStringLiteral("2") + QLatin1String(n), QString::fromUtf8(titulo), 2);
    receita(codigosComecando(QStringLiteral("97"), QStringLiteral("95")), QStringLiteral("97"),
            QStringLiteral(" Deduções da Receita Corrente"), 3);
    receita(nada, {}, {}, 2);
    // After the extra-budget total come one column-2 row per FICHA with receipts in the period,
    // each coded "999".
    receita({QStringLiteral("RECDIS.EXTRA = 'S'"), {}}, QStringLiteral("99"), QStringLiteral("EXTRA-ORÇAMENTÁRIA"), 3);
    for (const db::Row &r : m.lista(QStringLiteral("SELECT DISTINCT RECDIS.FICHA, RECTAB.NOMRE FROM RECDIS "
                                                   "JOIN RECEIT ON RECEIT.FICHA = RECDIS.FICHA "
                                                   "JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE "
                                                   "WHERE RECEIT.DTLAN >= ? AND RECEIT.DTLAN <= ? AND RECDIS.EXTRA = 'S'%1 "
                                                   "ORDER BY RECDIS.FICHA"),
                                    true, QStringLiteral("RECDIS.EMPRESA")))
        receita({QStringLiteral("RECDIS.FICHA = ?"), {r[0]}}, QStringLiteral("999"), QStringLiteral("  ") + r[1].toString().trimmed(), 2);
    receita(nada, {}, {}, 2);
    const Condicao caixa{QStringLiteral("(DESCON.BALCO LIKE '3111%')"), {}};
    const Condicao bancos{QStringLiteral("(DESCON.BALCO LIKE '311%' AND DESCON.BALCO NOT LIKE '3111%')"), {}};
    const Condicao vinculado{QStringLiteral("(DESCON.BALCO LIKE '3121%')"), {}};
    // "31" sends these rows down the ORDCAI cash path. The IS NOT NULL condition takes every
    // account.
    receita({QStringLiteral("DESCON.BALCO IS NOT NULL"), {}}, QStringLiteral("31"), QStringLiteral("SALDO MES ANTERIOR"), 3);
    receita(caixa, QStringLiteral("311101"), QStringLiteral("  Caixa"), 2);
    receita(bancos, QStringLiteral("311102"), QStringLiteral("  Bancos e Correspondentes"), 2);
    receita(vinculado, QStringLiteral("312101"), QStringLiteral("  Vinculado do C/C Bancárias"), 2);

    // "0000" and its function or group codes do not start with "31", so they sum paid amounts from
    // VIEWVAPAG.
    despesa({QStringLiteral("DESDIS.EXTRA = 'N'"), {}}, QStringLiteral("0000"), QStringLiteral("ORÇAMENTÁRIO"), 3);
    if (p.variante == VarianteAnexoI::Funcao) {
        for (const db::Row &r : m.lista(QStringLiteral("SELECT DISTINCT FUNCAO, NOME FROM TABFUNCAO ORDER BY FUNCAO"), false, {}))
            despesa({QStringLiteral("DESDIS.FUNCAO = ?"), {r[0]}}, QStringLiteral("0000") + r[0].toString().trimmed(),
                    QStringLiteral("  ") + r[1].toString().trimmed(), 2);
    } else {
        for (const db::Row &r : m.lista(QStringLiteral("SELECT DISTINCT GRUPO, NOME FROM TABGRUPO WHERE GRUPO <> '0' ORDER BY GRUPO"),
                                        false, {}))
            despesa({QStringLiteral("DESDIS.GRUPO = ?"), {r[0]}}, QStringLiteral("0000") + r[0].toString().trimmed(),
                    QStringLiteral("  ") + r[1].toString().trimmed(), 2);
        // The group variant adds nine blank rows to the payment side.
        for (int i = 0; i < 9; ++i)
            despesa(nada, {}, {}, 2);
    }
    despesa(nada, {}, {}, 2);
    despesa({QStringLiteral("DESDIS.EXTRA = 'S'"), {}}, QStringLiteral("99"), QStringLiteral("EXTRA-ORÇAMENTÁRIA"), 3);
    // There is one payment row per extra-budget FICHA paid in the period, each coded "9900".
    for (const db::Row &r : m.lista(QStringLiteral("SELECT DISTINCT DESDIS.FICHA, TABUNIDADE.NOME FROM DESDIS "
                                                   "JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO "
                                                   "JOIN VIEWVAPAG ON VIEWVAPAG.FICHA = DESDIS.FICHA "
                                                   "WHERE VIEWVAPAG.DTPAG >= ? AND VIEWVAPAG.DTPAG <= ? AND DESDIS.EXTRA = 'S'%1 "
                                                   "ORDER BY DESDIS.FICHA"),
                                    true, QStringLiteral("DESDIS.EMPRESA")))
        despesa({QStringLiteral("DESDIS.FICHA = ?"), {r[0]}}, QStringLiteral("9900"), QStringLiteral("  ") + r[1].toString().trimmed(), 2);
    despesa(nada, {}, {}, 2);
    // On this side the cash rows use the balance up to the period's end.
    despesa({QStringLiteral("DESCON.BALCO IS NOT NULL"), {}}, QStringLiteral("31"), QStringLiteral("SALDO MES SEGUINTE"), 3);
    despesa(caixa, QStringLiteral("311101"), QStringLiteral("  Caixa"), 2);
    despesa(bancos, QStringLiteral("311102"), QStringLiteral("  Bancos e Correspondentes"), 2);
    despesa(vinculado, QStringLiteral("312101"), QStringLiteral("  Vinculado do C/C Bancárias"), 2);

    totaliza(a.receita);
    totaliza(a.despesa);
    return a;
}

db::Value celula(const LinhaAnexoI *l, int coluna)
{
    // The cell is blank when there is no row (the shorter side), when the row has no value, or
    // when the row belongs to another column. For example, a column-2 row fills only VALOR2.
    if (!l || !l->valor || l->coluna != coluna)
        return {};
    return *l->valor;
}

} // namespace

QString nomeDaVariante(VarianteAnexoI v)
{
    // Orcamentario breaks out of the switch, and any other value also falls through to the last
    // return.
    switch (v) {
    case VarianteAnexoI::Funcao:
        return QStringLiteral("Financeiro - Função");
    case VarianteAnexoI::Grupo:
        return QStringLiteral("Financeiro - Grupo Econ.");
    case VarianteAnexoI::Orcamentario:
        break;
    }
    return QStringLiteral("Financeiro - Orçamentário");
}

const LinhaAnexoI *LadoAnexoI::linha(const QString &balco) const
{
    const auto it = std::find_if(linhas.begin(), linhas.end(), [&](const LinhaAnexoI &l) { return l.balco == balco; });
    // The first row with the code is returned, or nullptr when there is none.
    return it == linhas.end() ? nullptr : &*it;
}

AnexoI calculaAnexoI(db::Transaction &tx, const ParametrosAnexoI &p)
{
    // The function and group variants share funcaoOuGrupo.
    return p.variante == VarianteAnexoI::Orcamentario ? orcamentario(tx, p) : funcaoOuGrupo(tx, p);
}

Moldura molduraAnexoI(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao)
{
    return {cliente.nome, QStringLiteral("BALANCETE FINANCEIRO"), QStringLiteral("ANEXO TC-01"),
            periodo.linha(FormaPeriodo::Datas), brasao};
}

Tabela tabelaAnexoI(const AnexoI &a, const Moldura &moldura, const DadosCliente &cliente)
{
    Tabela t;
    t.nome = QStringLiteral("Anexo I");
    t.cabecalho = cabecalhoComoLinhas(moldura);
    t.cabecalho << nomeDaVariante(a.variante);
    t.colunas = {{QStringLiteral("R_NOME"), QStringLiteral("RECEITA - Títulos"), TipoColuna::Texto, false},
                 {QStringLiteral("R_VALOR1"), QStringLiteral("R$"), TipoColuna::Valor, true},
                 {QStringLiteral("R_VALOR2"), QStringLiteral("R$"), TipoColuna::Valor, true},
                 {QStringLiteral("R_VALOR3"), QStringLiteral("R$"), TipoColuna::Valor, true},
                 {QStringLiteral("D_NOME"), QStringLiteral("DESPESA - Títulos"), TipoColuna::Texto, false},
                 {QStringLiteral("D_VALOR1"), QStringLiteral("R$"), TipoColuna::Valor, true},
                 {QStringLiteral("D_VALOR2"), QStringLiteral("R$"), TipoColuna::Valor, true},
                 {QStringLiteral("D_VALOR3"), QStringLiteral("R$"), TipoColuna::Valor, true}};
    // Rows are paired by index. The side that runs out first gets blank cells through a null row.
    const size_t n = std::max(a.receita.linhas.size(), a.despesa.linhas.size());
    for (size_t i = 0; i < n; ++i) {
        const LinhaAnexoI *r = i < a.receita.linhas.size() ? &a.receita.linhas[i] : nullptr;
        const LinhaAnexoI *d = i < a.despesa.linhas.size() ? &a.despesa.linhas[i] : nullptr;
        LinhaTabela l;
        l.celulas = {r ? db::Value(r->nome) : db::Value(), celula(r, 1), celula(r, 2), celula(r, 3),
                     d ? db::Value(d->nome) : db::Value(), celula(d, 1), celula(d, 2), celula(d, 3)};
        t.linhas.push_back(std::move(l));
    }
    LinhaTabela total;
    total.destaque = true;
    // The totals fill only the third value column of each side.
    total.celulas = {QStringLiteral("TOTAL"), {}, {}, a.receita.total, QStringLiteral("TOTAL"), {}, {}, a.despesa.total};
    t.totais.push_back(std::move(total));
    t.rodape = assinaturasComoLinhas(cliente);
    return t;
}

Report relatorioAnexoI(const AnexoI &a, const Moldura &moldura, const DadosCliente &cliente)
{
    LayoutTabela layout;
    layout.pagina.paper = Paper::Letter;
    layout.pagina.margins = {8, 8, 8, 8};
    // The widths follow the eight columns in order: a name and three values per side.
    layout.larguras = {50, 16.5, 16.5, 16.5, 50, 16.5, 16.5, 16.5};
    layout.titulos = {{QStringLiteral("RECEITA"), QStringLiteral("R_NOME"), QStringLiteral("R_VALOR3"), 0, true, Align::Center},
                      {QStringLiteral("DESPESA"), QStringLiteral("D_NOME"), QStringLiteral("D_VALOR3"), 0, true, Align::Center}};
    // The function and group variants hide the "R$" over each side's first value column.
    if (a.variante != VarianteAnexoI::Orcamentario)
        layout.colunasSemTitulo = {QStringLiteral("R_VALOR1"), QStringLiteral("D_VALOR1")};
    layout.cabecalho = cabecalhoTribunal(moldura);
    layout.resumo.elements = {blocoAssinaturas(cliente, 12)};
    Tabela t = tabelaAnexoI(a, moldura, cliente);
    // In the report, the text columns' headers become "Títulos", while the side titles above say
    // RECEITA and DESPESA.
    for (ColunaTabela &c : t.colunas)
        if (c.tipo == TipoColuna::Texto)
            c.titulo = QStringLiteral("Títulos");
    Report r = relatorioDaTabela(t, layout);
    r.name = QStringLiteral("Anexo I - Balancete Financeiro");
    return r;
}

} // namespace tcepe::reports
