// ANUAIS II: the receipts of the period, the deductions of the period by entry and the annulment
// dates by entry, each loaded once (grouped) and joined in memory.
#include "AnuaisII.h"

#include <QHash>

#include <map>
#include <set>
#include <tuple>

namespace tcepe::reports {

namespace {

// Read as the two rates used below: kQuinzePorCento (0.15) is the health share in saudeDaReceita,
// and kVintePorCento (0.20) is taken from the net amount of receipts whose code is listed in
// RECORC_DEDUCOES.
const Decimal kQuinzePorCento = Decimal::fromScaled(15, 2);
const Decimal kVintePorCento = Decimal::fromScaled(20, 2);

// Null and invalid dates both become none, so a receipt's DTREC or DTLAN never reaches the table
// as an invalid date.
std::optional<QDate> data(const db::Value &v)
{
    const auto d = v.toDate();
    return d && d->isValid() ? d : std::nullopt;
}

// A receipt's entry: the item, the entry number, the day and the account.
using Lancamento = std::tuple<qint64, qint64, QDate, QString>;

} // namespace

// Only codes with this prefix get a share; every other code gets a zero Decimal. Example: a
// receipt of 200.00 gives 30.00, and a negative receipt of -200.00 gives -30.00.
Decimal saudeDaReceita(const QString &codre, const Decimal &valor)
{
    if (!codre.startsWith(QLatin1String("1721.01.02")))
        return {};
    return (valor * kQuinzePorCento).rounded(2);
}

AnuaisII calculaAnuaisII(db::Transaction &tx, const ParametrosAnuais &p)
{
    // Deductions (FICHADEDUZ set) posted in the period, by the entry of the receipt they deduct
    // from; negative ones belong to the entry's receipt, positive ones (their reversal) to its
    // annulment, which shares the entry number.
    std::map<Lancamento, std::pair<Decimal, Decimal>> deducoes; // (negative, positive)
    // FICHADEDUZ goes in the key's item slot, so a deduction lines up with the receipt whose FICHA
    // it names. The SQL splits each group's sum by sign, and the loop adds with += so result rows
    // that meet on the same key after the account is trimmed are merged.
    for (const db::Row &r : tx.query(QStringLiteral("SELECT FICHADEDUZ, NLANC, DTLAN, CONTA, "
                                                    "SUM(IIF(VAREC < 0, VAREC, 0)), SUM(IIF(VAREC > 0, VAREC, 0)) FROM RECEIT "
                                                    "WHERE FICHADEDUZ IS NOT NULL AND DTLAN >= ? AND DTLAN <= ? "
                                                    "GROUP BY FICHADEDUZ, NLANC, DTLAN, CONTA"),
                                     {p.inicio, p.fim})) {
        // NLANC null becomes -1 and DTLAN null becomes an invalid QDate. The receipt loop builds
        // its key with the same defaults, so entries lacking them still match.
        auto &d = deducoes[{r[0].intOr(), r[1].intOr(-1), r[2].toDate().value_or(QDate()), db::textoAparado(r[3])}];
        d.first += r[4].decimalOr();
        d.second += r[5].decimalOr();
    }

    // Annulments: a negative receipt of the same item in the same entry (a deduction is not one).
    std::map<std::pair<qint64, qint64>, QDate> anulacoes;
    // Not limited to the period, so an annulment posted after the end date still dates a receipt
    // inside it. The earliest day wins for each entry and item, and groups whose date is invalid
    // are left out.
    for (const db::Row &r : tx.query(QStringLiteral("SELECT NLANC, FICHA, MIN(DTLAN) FROM RECEIT "
                                                    "WHERE VAREC < 0 AND FICHADEDUZ IS NULL AND NLANC IS NOT NULL "
                                                    "GROUP BY NLANC, FICHA")))
        if (const auto d = data(r[2]))
            anulacoes[{r[0].intOr(), r[1].intOr()}] = *d;

    // A receipt without a RECDIS row has CODRE null, which COALESCE turns into '', so it is kept.
    // Sorting by entity first groups the sheet by entity.
    const db::Rows receitas = tx.query(
        QStringLiteral("SELECT R.PKREC, R.FICHA, R.NLANC, R.CONTA, D.CODRE, R.DTREC, R.DTLAN, "
                       "CAST(SUBSTRING(R.HISTO FROM 1 FOR 255) AS VARCHAR(255)) AS HISTO, R.VAREC, "
                       "C.BANCO, C.AGENCIA, D.FONINDUSO, D.FONGRUPO, D.FONCODIGO, D.EMPRESA, "
                       "IIF(EXISTS(SELECT 1 FROM RECORC_DEDUCOES X WHERE X.CODRE = D.CODRE), 1, 0) AS DEDUZIDA "
                       "FROM RECEIT R LEFT JOIN RECDIS D ON D.FICHA = R.FICHA LEFT JOIN DESCON C ON C.CONTA = R.CONTA "
                       "WHERE R.DTLAN >= ? AND R.DTLAN <= ? AND COALESCE(D.CODRE, '') NOT LIKE '9510%' "
                       "ORDER BY D.EMPRESA, R.DTREC, R.DTLAN, D.CODRE, R.PKREC"),
        {p.inicio, p.fim});

    AnuaisII a;
    a.linhas.reserve(receitas.size());
    // An entry's deductions go to its first receipt of that sign only.
    std::set<std::pair<Lancamento, bool>> deducoesUsadas;
    for (const db::Row &r : receitas) {
        LinhaAnuaisII l;
        l.codre = db::textoAparado(r["CODRE"]);
        l.dtrec = data(r["DTREC"]);
        l.dtlan = data(r["DTLAN"]);
        const qint64 ficha = r["FICHA"].intOr();
        const std::optional<std::int64_t> nlanc = r["NLANC"].toInt();
        if (nlanc)
            if (const auto it = anulacoes.find({*nlanc, ficha}); it != anulacoes.end())
                l.dtanulado = it->second;
        l.historico = db::texto(r["HISTO"]);
        l.arrecadado = r["VAREC"].decimalOr();
        // Example: VAREC -50.00 gives anulado 50.00, while arrecadado stays -50.00.
        if (l.arrecadado < Decimal())
            l.anulado = -l.arrecadado;
        if (!l.arrecadado.isZero()) {
            const bool positiva = l.arrecadado > Decimal();
            const Lancamento chave{ficha, nlanc.value_or(-1), l.dtlan.value_or(QDate()), db::textoAparado(r["CONTA"])};
            // Example: an entry with deductions -30.00 and +10.00 gives its first positive receipt
            // fundeb 30.00 and its first negative receipt fundeb -10.00. A second positive receipt
            // in that entry keeps a zero fundeb.
            if (const auto it = deducoes.find(chave); it != deducoes.end() && deducoesUsadas.insert({chave, positiva}).second)
                l.fundeb = -(positiva ? it->second.first : it->second.second);
        }
        l.saude = saudeDaReceita(l.codre, l.arrecadado);
        l.liquido = l.arrecadado - l.saude;
        // Example: a flagged receipt of 200.00 whose code has the health prefix gives 200.00 -
        // 30.00 - 40.00 = 130.00.
        if (r["DEDUZIDA"].intOr() == 1)
            l.liquido -= (l.arrecadado * kVintePorCento).rounded(2);
        l.banco = db::texto(r["BANCO"]);
        l.agencia = db::texto(r["AGENCIA"]);
        l.conta = db::texto(r["CONTA"]);
        // Blank parts still keep their underscores, so three empty parts give "__".
        l.fonte = db::texto(r["FONINDUSO"]) + QLatin1Char('_') + db::texto(r["FONGRUPO"]) + QLatin1Char('_') +
                  db::texto(r["FONCODIGO"]);
        if (const auto e = r["EMPRESA"].toInt())
            l.entidade = int(*e);
        a.linhas.push_back(std::move(l));
    }
    return a;
}

Tabela tabelaAnuaisII(const AnuaisII &a)
{
    using T = TipoColuna;
    Tabela t;
    t.nome = QStringLiteral("ANUAIS II");
    t.colunas = {{"CODRE", "CODIGO_RECEITA", T::Texto, false, 16},       {"DTREC", "DATA_ARRECACAO", T::Data, false, 14},
                 {"DTLAN", "DATA_LANCADO", T::Data, false, 14},          {"DTANULADO", "DATA_ANULADO", T::Data, false, 14},
                 {"HISTO", "HISTORICO", T::Texto, false, 50},            {"VAREC", "VALOR_ARRECADO", T::Valor, false, 16},
                 {"ANULADO", "VALOR_ANULADO", T::Valor, false, 16},      {"FUNDEB", "FUNDEB", T::Valor, false, 14},
                 {"SAUDE", "SAUDE", T::Valor, false, 14},                {"LIQUIDO", "VLR_LIQPG", T::Valor, false, 16},
                 {"BANCO", "BANCO", T::Texto, false, 8},                 {"AGENCIA", "AGENCIA", T::Texto, false, 10},
                 {"CONTA", "CONTA_CORRENTE", T::Texto, false, 16},       {"FONTE", "FONTE_RECURSO", T::Texto, false, 16},
                 {"EMPRESA", "ENTIDADE", T::Inteiro, false, 10}};
    const auto dataOuNulo = [](const std::optional<QDate> &d) { return d ? db::Value(*d) : db::Value(); };
    for (const LinhaAnuaisII &l : a.linhas) {
        LinhaTabela r;
        r.celulas = {db::Value(l.codre), dataOuNulo(l.dtrec), dataOuNulo(l.dtlan), dataOuNulo(l.dtanulado),
                     db::Value(l.historico), l.arrecadado, l.anulado, l.fundeb, l.saude, l.liquido,
                     db::Value(l.banco), db::Value(l.agencia), db::Value(l.conta), db::Value(l.fonte),
                     l.entidade ? db::Value(*l.entidade) : db::Value()};
        t.linhas.push_back(std::move(r));
    }
    return t;
}

Report relatorioAnuaisII(const AnuaisII &a, const Moldura &moldura)
{
    LayoutTabela layout;
    layout.pagina.orientation = Orientation::Landscape;
    layout.pagina.margins = {6, 6, 6, 6};
    // There is one width per column of tabelaAnuaisII, in the same order, so adding a column means
    // adding a width here too.
    layout.larguras = {20, 15, 15, 15, 47, 18, 16, 16, 16, 18, 9, 11, 17, 17, 10};
    layout.fonte = Font(6);
    layout.cabecalho = cabecalhoTribunal(moldura);
    Report r = relatorioDaTabela(tabelaAnuaisII(a), layout);
    r.name = QStringLiteral("ANUAIS II - Relação da Receita");
    return r;
}

} // namespace tcepe::reports
