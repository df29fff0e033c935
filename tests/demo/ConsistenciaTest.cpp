// The checks a clean month must pass, run as queries on a scale-1 sample: totals against the
// journal, monthly balances, bank accounts, payment allocations, authorisers, the year end,
// the bounds of every commitment (liquidated within committed, paid within liquidated) and of
// every appropriation and withholding, and the rows each file finds in every month.
#include "Amostra.h"

#include "core/DataPacket.h"
#include "core/config/Configuracao.h"
#include "demo/Documentos.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>

#include <algorithm>
#include <map>
#include <set>

using namespace tcepe;
using tcepe::testing::AmostraConstruida;

namespace {

// Year of the current database; the sample also holds ano - 1, opened as anterior, and several
// tests check how one year carries into the next.
constexpr int ano = 2024;

// Fixture for every TEST_F here: one sample installation built once, at construirAmostra's default
// scale, with a connection to each year's database. The tests only read, so they share both
// connections in any order.
class Consistencia : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Builds the whole installation in a temporary folder before either connection opens its
        // file.
        amostra = new AmostraConstruida(tcepe::testing::construirAmostra(ano));
        atual = new db::Connection(db::Connection::open(amostra->base(ano)));
        // The previous year's database from the same installation; the open needs that file in the
        // same folder.
        anterior = new db::Connection(db::Connection::open(amostra->base(ano - 1)));
    }
    static void TearDownTestSuite()
    {
        // Connections are deleted before amostra, whose temporary directory removes the database
        // files when it goes.
        delete atual;
        delete anterior;
        delete amostra;
    }

    // Sum as a Decimal at two places, so totals taken from different tables compare on the same
    // scale.
    static Decimal total(db::Connection &c, const QString &sql, const db::Params &p)
    {
        return c.scalar(sql, p).decimalOr().withScale(2);
    }
    // Reads a COUNT(*) as a long for the comparisons with literal thresholds.
    static long contar(db::Connection &c, const QString &sql, const db::Params &p = {})
    {
        return long(c.scalar(sql, p).intOr());
    }

    static AmostraConstruida *amostra;
    static db::Connection *atual, *anterior;
};

AmostraConstruida *Consistencia::amostra = nullptr;
db::Connection *Consistencia::atual = nullptr;
db::Connection *Consistencia::anterior = nullptr;

// A reference: its two-digit label and an inclusive date range.
struct Periodo {
    QString nome;
    QDate inicio, fim;
};

// References 01 to 12 and 13 (the year end, 31 December alone), as the export sets them.
std::vector<Periodo> referencias(int exercicio)
{
    // Month m spans day 1 to daysInMonth, so February 2024 gives 01.02 to 29.02; reference 13
    // repeats 31 December, which is already inside 12.
    std::vector<Periodo> v;
    for (int m = 1; m <= 12; ++m) {
        const QDate i(exercicio, m, 1);
        v.push_back({QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), i, QDate(exercicio, m, i.daysInMonth())});
    }
    v.push_back({QStringLiteral("13"), QDate(exercicio, 12, 31), QDate(exercicio, 12, 31)});
    return v;
}

TEST_F(Consistencia, RevenueAndCommitmentTotalsEqualTheJournalInEveryReference)
{
    // Revenue as registered: receipts of the entity's non-extra revenue items within the range.
    const QString receitaContas = QStringLiteral(
        "SELECT SUM(A.VAREC) FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
        "WHERE R.EMPRESA = ? AND R.EXTRA = 'N' AND A.DTLAN >= ? AND A.DTLAN <= ?");
    // The same revenue as the journal records it on the '6212%' and '6213%' accounts, leaving out
    // entries of IE 32, 33 and 34.
    const QString receitaDiario = QStringLiteral(
        "SELECT SUM(CREDI - DEBIT) FROM CONDIA_TCE WHERE (BALCO LIKE '6212%' OR BALCO LIKE '6213%') "
        "AND IE NOT IN (32, 33, 34) AND UG = ? AND DATAE >= ? AND DATAE <= ?");
    // Commitments as registered, zero amounts left out; negative rows reduce the sum.
    const QString despesaContas = QStringLiteral(
        "SELECT SUM(D.VADEM) FROM DESPES D INNER JOIN DESDIS F ON F.FICHA = D.FICHA "
        "WHERE F.EMPRESA = ? AND F.EXTRA = 'N' AND D.VADEM <> 0 AND D.DATAE >= ? AND D.DATAE <= ?");
    const QString despesaDiario = QStringLiteral(
        "SELECT SUM(DEBIT - CREDI) FROM CONDIA_TCE WHERE BALCO LIKE '52292%' "
        "AND IE NOT IN (32, 33, 34) AND UG = ? AND DATAE >= ? AND DATAE <= ?");
    // Year totals of the registers over every entity, used below to show the sample is not empty.
    Decimal receitaAno, despesaAno;
    for (int empresa : {1, 2, 3}) {
        for (const Periodo &p : referencias(ano)) {
            const db::Params params{empresa, p.inicio, p.fim};
            const Decimal rc = total(*atual, receitaContas, params);
            const Decimal dc = total(*atual, despesaContas, params);
            EXPECT_EQ(rc, total(*atual, receitaDiario, params)) << "receita, entidade " << empresa << ", " << p.nome.toStdString();
            EXPECT_EQ(dc, total(*atual, despesaDiario, params)) << "despesa, entidade " << empresa << ", " << p.nome.toStdString();
            // Reference 13 is only 31 December, already counted in 12, so it is compared but not
            // added to the year.
            if (p.nome != QLatin1String("13")) {
                receitaAno += rc;
                despesaAno += dc;
            }
        }
    }
    // The comparison means something only when the months hold movement.
    EXPECT_GT(receitaAno, Decimal::fromInteger(40000000));
    EXPECT_GT(despesaAno, Decimal::fromInteger(40000000));
}

TEST_F(Consistencia, MonthlyBalancesExistAddUpAndCarryIntoTheNextYear)
{
    for (db::Connection *c : {atual, anterior}) {
        // Used only to label failure messages.
        const int exercicio = c == atual ? ano : ano - 1;
        for (int empresa : {1, 2, 3}) {
            // Each entity must have journal entries with IE above 3.
            ASSERT_GT(contar(*c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE IE > 3 AND UG = ?"), {empresa}), 0);
            // Months 01 to 14 as two-digit text, the form MES is stored in; 13 and 14 hold the IE
            // 32 and above-32 entries, as the mapping further down shows.
            for (int m = 1; m <= 14; ++m)
                EXPECT_GT(contar(*c, QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = ? AND UG = ?"),
                                 {QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), empresa}),
                          0)
                    << exercicio << " entidade " << empresa << " mês " << m;
        }
        // The balance file's own check: final = initial - credits + debits.
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE_MES "
                                            "WHERE SALDO_FINAL <> SALDO_INICIAL - CREDI + DEBIT")),
                  0);
        // The LEFT JOIN makes an account missing from CONPLA_TCE count too, since its null
        // ESCRITURACAO is distinct from 'S'.
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE_MES M LEFT JOIN CONPLA_TCE P "
                                            "ON P.BALCO = M.BALCO WHERE P.ESCRITURACAO IS DISTINCT FROM 'S'")),
                  0);

        // Every month's movement is the journal's, account by account.
        std::map<QString, std::pair<Decimal, Decimal>> diario;
        // Journal movement keyed UG|BALCO|month: IE 1 goes to month 0 (the opening), IE 32 to 13,
        // IE above 32 to 14, everything else to its calendar month.
        for (const db::Row &r : c->query(QStringLiteral(
                 "SELECT UG, BALCO, CASE WHEN IE = 1 THEN 0 WHEN IE = 32 THEN 13 WHEN IE > 32 THEN 14 "
                 "ELSE EXTRACT(MONTH FROM DATAE) END AS MES, SUM(DEBIT), SUM(CREDI) FROM CONDIA_TCE GROUP BY 1, 2, 3")))
            diario[QStringLiteral("%1|%2|%3").arg(r[0].toString(), r[1].toString(), r[2].toString())] = {
                r[3].decimalOr(), r[4].decimalOr()};
        long conferidos = 0;
        for (const db::Row &r : c->query(QStringLiteral("SELECT UG, BALCO, MES, DEBIT, CREDI, SALDO_INICIAL FROM CONPLA_TCE_MES"))) {
            // MES is text such as "01"; converting it to int gives 1, the same form the journal
            // key takes from EXTRACT.
            const int mes = r[2].toString().toInt();
            const QString chave = QStringLiteral("%1|%2|%3").arg(r[0].toString(), r[1].toString()).arg(mes);
            // An absent key gives zero movement, so a balance row with debits or credits the
            // journal lacks fails.
            const auto mov = diario.count(chave) ? diario[chave] : std::pair<Decimal, Decimal>{};
            EXPECT_EQ(r[3].decimalOr(), mov.first) << chave.toStdString();
            EXPECT_EQ(r[4].decimalOr(), mov.second) << chave.toStdString();
            // January's initial balance must be the month-0 debit less credit; an account with no
            // IE 1 entry must open at zero.
            if (mes == 1) {
                const QString abertura = QStringLiteral("%1|%2|0").arg(r[0].toString(), r[1].toString());
                const auto a = diario.count(abertura) ? diario[abertura] : std::pair<Decimal, Decimal>{};
                EXPECT_EQ(r[5].decimalOr(), a.first - a.second) << abertura.toStdString();
            }
            ++conferidos;
        }
        // More than 500 rows, so the loop cannot pass vacuously on an empty table.
        EXPECT_GT(conferidos, 500);

        // Every entry balances within its entity, day and kind.
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM (SELECT UG, DATAE, IE FROM CONDIA_TCE "
                                            "GROUP BY 1, 2, 3 HAVING SUM(DEBIT) <> SUM(CREDI))")),
                  0)
            << exercicio;
        // After the closing only balance-sheet accounts keep a balance.
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = '14' "
                                            "AND SALDO_FINAL <> 0 AND BALCO NOT LIKE '1%' AND BALCO NOT LIKE '2%'")),
                  0);
    }

    // The previous year's closing opens the year.
    std::map<QString, Decimal> fechamento, abertura;
    // Closing balances of the previous year (month 14), with account 237210100's balance summed
    // into 237110100, against month 01 initial balances of accounts starting with 1 or 2. Zero
    // balances are left out on both sides, and the maps are compared whole, so an extra or missing
    // key fails as well as a different amount.
    for (const db::Row &r : anterior->query(QStringLiteral(
             "SELECT UG, CASE WHEN BALCO = '237210100' THEN '237110100' ELSE BALCO END, SUM(SALDO_FINAL) "
             "FROM CONPLA_TCE_MES WHERE MES = '14' AND SALDO_FINAL <> 0 GROUP BY 1, 2")))
        fechamento[r[0].toString() + u'|' + r[1].toString()] = r[2].decimalOr();
    for (const db::Row &r : atual->query(QStringLiteral(
             "SELECT UG, BALCO, SUM(SALDO_INICIAL) FROM CONPLA_TCE_MES WHERE MES = '01' AND SALDO_INICIAL <> 0 "
             "AND (BALCO LIKE '1%' OR BALCO LIKE '2%') GROUP BY 1, 2")))
        abertura[r[0].toString() + u'|' + r[1].toString()] = r[2].decimalOr();
    EXPECT_EQ(fechamento, abertura);

    // The accounts open with what their statements closed with.
    for (const db::Row &r : atual->query(QStringLiteral("SELECT CONTA, SALDOINICIAL FROM DESCON"))) {
        // The previous year's statement total for the account, credits less debits over every
        // ORDCAI row, is its closing; the account is looked up by the same CONTA text in both
        // years.
        const Decimal fim = anterior->scalar(QStringLiteral("SELECT SUM(CREDI - DEBIT) FROM ORDCAI WHERE CONTA = ?"), {r[0]})
                                .decimalOr()
                                .withScale(2);
        EXPECT_EQ(r[1].decimalOr(), fim) << r[0].toString().toStdString();
    }

    // What was payable on 31 December is what the year carries over, split the same way (the
    // year's own commitments of 1 January aside).
    const QString apagar = QStringLiteral("SELECT COUNT(*), SUM(C.VADEM), SUM(C.PROCESSADO), SUM(C.NPROCESSADO) "
                                          "FROM CALCULA_APAGAR(?) C INNER JOIN DESPES P ON P.PKEMP = C.PKEMP WHERE P.DATAE < ?");
    // Both sides keep only commitments dated before 1 January of the year, so the year's own
    // commitments of that day do not count; front() is the single row the aggregate returns.
    const db::Row antes = anterior->query(apagar, {QDate(ano - 1, 12, 31), QDate(ano, 1, 1)}).front();
    const db::Row depois = atual->query(apagar, {QDate(ano, 1, 1), QDate(ano, 1, 1)}).front();
    // More than 10 carried-over commitments, so the equality below compares real sums.
    EXPECT_GT(antes[0].intOr(), 10);
    // Count and the three sums are compared as text, so they must match both in value and in the
    // way they print.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(antes[i].toString(), depois[i].toString()) << i;
}

TEST_F(Consistencia, BankAccountsAreUniqueAgreeWithTheJournalAndNeverRunDry)
{
    for (db::Connection *c : {atual, anterior}) {
        // At least 10 accounts in each year.
        const db::Rows contas = c->query(QStringLiteral("SELECT CONTA, EMPRESA, BALCO_TCE, SALDO FROM DESCON"));
        ASSERT_GE(contas.size(), 10u);
        for (const db::Row &k : contas) {
            const QString conta = k[0].toString();
            // The account's statement, credits less debits, must equal both the balance DESCON
            // holds and the journal's debits less credits on its court account.
            const Decimal extrato = c->scalar(QStringLiteral("SELECT SUM(CREDI - DEBIT) FROM ORDCAI WHERE CONTA = ?"), {k[0]})
                                        .decimalOr()
                                        .withScale(2);
            EXPECT_EQ(extrato, k[3].decimalOr()) << conta.toStdString();
            // The account number before the first hyphen, so "12345-6" gives "12345"; with no
            // hyphen it is empty and, through the COALESCE, matches journal rows whose CONTA_XML
            // is null or empty.
            const QString numero = conta.contains(u'-') ? conta.section(u'-', 0, 0) : QString();
            const Decimal diario =
                c->scalar(QStringLiteral("SELECT SUM(DEBIT - CREDI) FROM CONDIA_TCE WHERE UG = ? AND BALCO = ? "
                                         "AND COALESCE(CONTA_XML, '') = ?"),
                          {k[1], k[2], numero})
                    .decimalOr()
                    .withScale(2);
            EXPECT_EQ(extrato, diario) << conta.toStdString();
        }
        // Day by day, no account goes below zero.
        std::map<QString, Decimal> saldo;
        // Ordered by account and date, so each account's running sum grows day by day; a day that
        // ends negative fails even if the year ends positive.
        for (const db::Row &r : c->query(QStringLiteral("SELECT CONTA, DTLAN, SUM(CREDI - DEBIT) FROM ORDCAI GROUP BY 1, 2 ORDER BY 1, 2"))) {
            Decimal &s = saldo[r[0].toString()];
            s += r[2].decimalOr();
            EXPECT_FALSE(s.isNegative()) << r[0].toString().toStdString() << " em " << r[1].toString().toStdString();
        }
    }
    // No two accounts share the court's key.
    std::set<QString> chaves;
    // Accounts whose BALCO_TCE starts with '111110100' are left out; for the rest, insert().second
    // is false on a key already seen.
    for (const db::Row &r : atual->query(QStringLiteral("SELECT CONTA FROM DESCON WHERE BALCO_TCE NOT LIKE '111110100%'")))
        EXPECT_TRUE(chaves.insert(tcepe::testing::chaveContaTce(r[0].toString())).second) << r[0].toString().toStdString();
    // At least 10 distinct keys, so the check covers real data.
    EXPECT_GE(chaves.size(), 10u);
}

TEST_F(Consistencia, EveryPaymentOrderIsAllocatedToItsParcels)
{
    for (db::Connection *c : {atual, anterior}) {
        // Orders without allocation to commitments.
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG = ORDPAG.ORDPG "
                                            "WHERE ID IS NULL AND ORDPAG.COMP = 'S'")),
                  0);
        // Per commitment and month, the allocations add up to the parcels paid.
        std::map<QString, Decimal> rateio, parcelas;
        // Allocations per commitment and month, ITEM 99999 left out; months that net to zero are
        // skipped on both sides, so an allocation and its reversal in the same month need no
        // parcel.
        for (const db::Row &r : c->query(QStringLiteral("SELECT PKEMP, EXTRACT(MONTH FROM DTLAN), SUM(VALOR) FROM RATEIO_PAGAMENTO "
                                                        "WHERE ITEM <> 99999 GROUP BY 1, 2")))
            if (!r[2].decimalOr().isZero())
                rateio[r[0].toString() + u'|' + r[1].toString()] = r[2].decimalOr();
        // Parcel payments per commitment and month, limited to the connection's own year so
        // payments of other years are not matched.
        for (const db::Row &r : c->query(QStringLiteral("SELECT PKEMP, EXTRACT(MONTH FROM DTPAG), SUM(VAPAG) FROM DESSUB "
                                                        "WHERE EXTRACT(YEAR FROM DTPAG) = ? GROUP BY 1, 2"),
                                         {c == atual ? ano : ano - 1}))
            if (!r[2].decimalOr().isZero())
                parcelas[r[0].toString() + u'|' + r[1].toString()] = r[2].decimalOr();
        // Checked both ways: each allocation key must equal the parcels paid, and each parcel key
        // must have an allocation.
        for (const auto &[chave, valor] : rateio)
            EXPECT_EQ(valor, parcelas.count(chave) ? parcelas[chave] : Decimal()) << "empenho|mês " << chave.toStdString();
        for (const auto &[chave, valor] : parcelas)
            EXPECT_TRUE(rateio.count(chave)) << "empenho|mês " << chave.toStdString();
        // More than 1,000 keys, so the comparison holds on real data.
        EXPECT_GT(rateio.size(), 1000u);
        // One row per order, commitment and parcel: parcels paid from two accounts are apart.
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM (SELECT C.CODLO, A.ORDPG, A.EMPRESA, A.PKEMP, A.NUMSUB "
                                            "FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                            "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESCON D ON D.CONTA = A.CONTA "
                                            "WHERE B.VADEM > 0 AND A.CHEQN <> 'DESCONTO' "
                                            "GROUP BY 1, 2, 3, 4, 5, EXTRACT(YEAR FROM A.DTLAN) HAVING COUNT(*) > 1)")),
                  0);
    }
    // Some orders do pay one commitment from two accounts.
    EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM (SELECT ORDPG FROM RATEIO_PAGAMENTO "
                                            "WHERE CHEQN <> 'DESCONTO' AND VALOR > 0 GROUP BY ORDPG, PKEMP "
                                            "HAVING COUNT(DISTINCT CONTA) > 1)")),
              0);
}

TEST_F(Consistencia, PassesTheExportStartChecksWithOneAuthoriserPerUnitAndDate)
{
    // Counts the authoriser periods of unit %1 covering date %2 whose agent exists; requiring
    // exactly 1 catches both a missing authoriser and two overlapping ones.
    const QString autorizadores = QStringLiteral(
        "(SELECT COUNT(*) FROM TCEPI_ORDENADOR O INNER JOIN TCEPI_AGENTEPOLITICO A ON A.CODIGO = O.CODIGO_AG "
        "WHERE O.UNIDADE = %1 AND O.DTINI <= %2 AND O.DTFIM >= %2)");
    for (db::Connection *c : {atual, anterior}) {
        // Every positive non-extra commitment needs exactly one authoriser for its unit on its own
        // date. In the next check %2 becomes "?", which appears twice in the template, so that
        // query binds the same 1 January twice.
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM DESPES D INNER JOIN DESDIS F ON F.FICHA = D.FICHA "
                                            "WHERE D.VADEM > 0 AND F.EXTRA = 'N' AND ")
                                 + autorizadores.arg(QStringLiteral("F.CODLO"), QStringLiteral("D.DATAE"))
                                 + QStringLiteral(" <> 1")),
                  0);
        // The carried-over commitments find the authoriser of their old unit on 1 January.
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM DESPES D WHERE D.CODLO_ANT IS NOT NULL AND ")
                                 + autorizadores.arg(QStringLiteral("D.CODLO_ANT"), QStringLiteral("?"))
                                 + QStringLiteral(" <> 1"),
                         {QDate(c == atual ? ano : ano - 1, 1, 1), QDate(c == atual ? ano : ano - 1, 1, 1)}),
                  0);
        // A blank UNIDADE would match no unit in the checks above.
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM TCEPI_ORDENADOR WHERE UNIDADE IS NULL OR UNIDADE = ''")), 0);
    }
    // The health secretary's replacement shows as a period that ends and one that starts.
    EXPECT_EQ(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM TCEPI_ORDENADOR WHERE UNIDADE = '06001'")), 2);

    // The other checks that run before any file is written, for 01 to 12 and 13.
    // Closing entries of the year end (reference 13).
    EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE IE IN (33, 34) AND DATAE = ?"), {QDate(ano, 12, 31)}), 0);
    // Entity 1's TIPO, trimmed, must be "1".
    EXPECT_EQ(atual->scalar(QStringLiteral("SELECT TRIM(TIPO) FROM TABEMPRESA WHERE EMPRESA = 1")).toString(), QStringLiteral("1"));
    // Routine entries in every month, the last of them in December.
    for (const Periodo &p : referencias(ano))
        EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) AS TOT FROM CONDIA_TCE P WHERE (P.IE IN (1,2,3,4)) "
                                                "AND (P.DATAE >= ? AND P.DATAE <= ?)"),
                         {p.inicio, p.fim}),
                  0)
            << p.nome.toStdString();
    // The latest routine entry, IE 4 to 31, must fall in December; toDate is dereferenced, so the
    // journal must hold such an entry.
    EXPECT_EQ(atual->scalar(QStringLiteral("SELECT MAX(DATAE) FROM CONDIA_TCE WHERE IE > 3 AND IE < 32")).toDate()->month(), 12);
    // Registers not empty, revenue table up to date, every entity with its court code.
    for (const char *t : {"TCEPI_AGENTEPOLITICO", "TCEPI_ORDENADOR", "TCEPI_GESTOR", "TCEPI_RESPOSANVEL"})
        EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromUtf8(t)), 0) << t;
    // The revenue table must have valid rows with '1721.33.1%' origin codes.
    EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) AS TOT_REC FROM RECTAB R WHERE (R.VALIDO = 'S') "
                                            "AND (R.CODRE_ORIGEM LIKE '1721.33.1%')")),
              0);
    // Null and zero CODAUDESP both count as missing.
    EXPECT_EQ(contar(*atual, QStringLiteral("SELECT COUNT(*) AS QTD FROM TABEMPRESA WHERE (TABEMPRESA.CODAUDESP IS NULL) "
                                            "OR (TABEMPRESA.CODAUDESP = 0)")),
              0);
    // City hall and pension fund share one court unit, the council has its own.
    EXPECT_EQ(contar(*atual, QStringLiteral("SELECT COUNT(DISTINCT CODAUDESP) FROM TABEMPRESA")), 2);
    EXPECT_EQ(atual->scalar(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1")).toString(),
              atual->scalar(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE TIPO = '8'")).toString());
    // Carried-over commitments: dated in earlier years, in units that exist.
    EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM CALCULA_APAGAR(?)"), {QDate(ano, 1, 1)}), 0);
    // Carried-over commitments on 1 January whose previous unit is not in TABUNIDADE; none may
    // exist.
    EXPECT_EQ(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM CALCULA_APAGAR(?) C INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                                            "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
                                            "WHERE P.CODLO_ANT NOT IN (SELECT T.CODLO FROM TABUNIDADE T)"),
                     {QDate(ano, 1, 1)}),
              0);
    // No positive commitment on a '3211%' item may be dated in the year; negative ones are allowed
    // and are required further down.
    EXPECT_EQ(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM DESPES D INNER JOIN DESDIS F ON F.FICHA = D.FICHA "
                                            "WHERE F.BALCO LIKE '3211%' AND EXTRACT(YEAR FROM D.DATAE) = ? AND D.VADEM > 0"),
                     {ano}),
              0);
    // The budget laws fall within the validity the first file checks.
    for (const db::Row &r : atual->query(QStringLiteral("SELECT DTAPROV FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV'")))
        EXPECT_GT(r[0].toDate()->year(), ano - 2);
}

TEST_F(Consistencia, LiquidationsStayWithinCommitmentsAndPaymentsWithinLiquidations)
{
    // Every event of every commitment, walked in date order: at the end of each day the
    // liquidated part stays within the committed and the paid within the liquidated.
    struct Passo {
        QDate data;
        // Amounts this event adds; each event sets one of them and the others come in as zero.
        Decimal empenho, liquidacao, pagamento;
    };
    // Commitment rows go to their head through COALESCE(PKEMPA, PKEMP), so reinforcements add to
    // and annulments subtract from the commitment they change; liquidations come from VIEWLIQ and
    // payments from VIEWPAG_EMP.
    const QString eventos = QStringLiteral(
        "SELECT COALESCE(PKEMPA, PKEMP), DATAE, VADEM, 0, 0 FROM DESPES "
        "UNION ALL SELECT PKEMP, DATAE, 0, VADEM, 0 FROM VIEWLIQ "
        "UNION ALL SELECT PKEMP, DTPAG, 0, 0, VAPAG FROM VIEWPAG_EMP");
    for (db::Connection *c : {atual, anterior}) {
        std::map<std::int64_t, std::vector<Passo>> porEmpenho;
        // Groups events by head commitment, appended in query order.
        for (const db::Row &r : c->query(eventos))
            porEmpenho[r[0].intOr()].push_back({*r[1].toDate(), r[2].decimalOr(), r[3].decimalOr(), r[4].decimalOr()});
        long dias = 0;
        for (auto &[pkemp, passos] : porEmpenho) {
            // stable_sort keeps query order within a day, though only end-of-day totals are
            // checked.
            std::stable_sort(passos.begin(), passos.end(), [](const Passo &a, const Passo &b) { return a.data < b.data; });
            Decimal empenhado, liquidado, pago;
            for (size_t i = 0; i < passos.size(); ++i) {
                empenhado += passos[i].empenho;
                liquidado += passos[i].liquidacao;
                pago += passos[i].pagamento;
                // Checks run once per day, after all its events, so a liquidation and its payment
                // on the same date pass whichever comes first.
                if (i + 1 < passos.size() && passos[i + 1].data == passos[i].data)
                    continue;
                ++dias;
                EXPECT_FALSE(pago.isNegative()) << "empenho " << pkemp;
                EXPECT_LE(pago, liquidado) << "empenho " << pkemp << " em " << passos[i].data.toString().toStdString();
                EXPECT_LE(liquidado, empenhado) << "empenho " << pkemp << " em " << passos[i].data.toString().toStdString();
            }
        }
        // More than 5,000 commitment-days checked in each year.
        EXPECT_GT(dias, 5000);
    }
    // The year holds every kind of commitment and movement the files tell apart.
    for (const char *tipo : {"OR", "AD", "GL", "ES", "RD", "EX"})
        EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE TPEM = ? AND PKEMPA IS NULL"), {QString::fromUtf8(tipo)}), 0)
            << tipo;
    // Each must exist: a negative row pointing to a head, a positive reinforcement, negative
    // parcel amounts and payments with NUMSUBA set, discount allocations and parcel discounts.
    EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE PKEMPA IS NOT NULL AND VADEM < 0")), 0);
    EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE REFORCO = 'S' AND VADEM > 0")), 0);
    EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM DESSUB WHERE VADEM < 0 AND NUMSUBA IS NOT NULL")), 0);
    EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM DESSUB WHERE VAPAG < 0 AND NUMSUBA IS NOT NULL")), 0);
    EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE CHEQN = 'DESCONTO'")), 0);
    EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM DESCSUB")), 0);
    // Carried over: liquidated, paid and cancelled in the year.
    EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM DESPES D INNER JOIN DESDIS F ON F.FICHA = D.FICHA "
                                            "WHERE F.BALCO LIKE '3211%' AND D.VADEM < 0 AND EXTRACT(YEAR FROM D.DATAE) = ?"),
                     {ano}),
              0);
    // '3211%' commitments must also be liquidated in the year through VIEWLIQ and have payment
    // allocations.
    EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ L INNER JOIN DESPES D ON D.PKEMP = L.PKEMP "
                                            "INNER JOIN DESDIS F ON F.FICHA = D.FICHA WHERE F.BALCO LIKE '3211%' "
                                            "AND EXTRACT(YEAR FROM L.DATAE) = ?"),
                     {ano}),
              0);
    EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES D ON D.PKEMP = R.PKEMP "
                                            "INNER JOIN DESDIS F ON F.FICHA = D.FICHA WHERE F.BALCO LIKE '3211%'")),
              0);
}

TEST_F(Consistencia, RegistersAndCourtListsHoldWhatTheFilesRead)
{
    // The reference files live in the folder the installation's configuration gives for "TD".
    const QString pasta = config::Configuracao(amostra->pasta).CaminhoSistema(QStringLiteral("TD"));
    ASSERT_TRUE(QFile::exists(pasta + QStringLiteral("TCE_PCASP.FDB"))) << pasta.toStdString();
    const DataPacket elementos = DataPacket::load(pasta + QStringLiteral("VUZUD_ELEMENTODESP_2015.XML"));
    const DataPacket subelementos = DataPacket::load(pasta + QStringLiteral("VUZUD_SUBELEMDESP_2015.XML"));
    const DataPacket fontes = DataPacket::load(pasta + QStringLiteral("VUZUD_FONTE_RECURSO_2015.XML"));
    const DataPacket despesasExtra = DataPacket::load(pasta + QStringLiteral("VUZUD_DESPESAEXT_2015.XML"));
    const DataPacket receitasExtra = DataPacket::load(pasta + QStringLiteral("VUZUD_RECEITAEXT_2015.XML"));
    const DataPacket receitasOrc = DataPacket::load(pasta + QStringLiteral("VUZUD_RECEITAORC_2014.XML"));
    // Every field of every list must load with width 256.
    for (const DataPacket *p : {&elementos, &subelementos, &fontes, &despesasExtra, &receitasExtra, &receitasOrc})
        for (const PacketField &f : p->fields())
            EXPECT_EQ(f.width, 256);

    // find returns a row index, negative when no row holds those values in those fields.
    auto naLista = [](const DataPacket &p, const QStringList &campos, const QStringList &valores) {
        return p.find(campos, valores) >= 0;
    };
    const QStringList codigo{QStringLiteral("CODIGO")};
    // Elements of non-extra appropriations and of commitments, trimmed, must all be in the element
    // list under CODIGO.
    for (const char *sql : {"SELECT DISTINCT TRIM(ELEMENTO) FROM DESDIS WHERE EXTRA = 'N'",
                            "SELECT DISTINCT TRIM(ELEMENTO) FROM DESPES WHERE ELEMENTO IS NOT NULL"})
        for (const db::Row &r : atual->query(QString::fromUtf8(sql)))
            EXPECT_TRUE(naLista(elementos, codigo, {r[0].toString()})) << r[0].toString().toStdString();
    // A breakdown the list lacks is written "999", which the list has for every element; only
    // "99" (others) is left out of it on purpose.
    long semSubelemento = 0;
    for (const db::Row &r : atual->query(QStringLiteral("SELECT DISTINCT ELEMENTO, DESDOBRO FROM DESPES WHERE DESDOBRO IS NOT NULL"))) {
        // The element loses leading zeros through the int conversion, so "07" becomes "7", and the
        // breakdown gains a leading zero, so "01" becomes "001", to match the list's forms.
        const QString elemento = QString::number(r[0].toString().toInt());
        const QStringList chave{QStringLiteral("ELEMENTO"), QStringLiteral("SUB")};
        const bool listado = naLista(subelementos, chave, {elemento, QStringLiteral("0") + r[1].toString()});
        // Listed exactly when the breakdown is not "99"; for "99" the element's "999" row must
        // exist instead.
        EXPECT_EQ(listado, r[1].toString() != QLatin1String("99")) << elemento.toStdString() << "." << r[1].toString().toStdString();
        if (!listado) {
            ++semSubelemento;
            EXPECT_TRUE(naLista(subelementos, chave, {elemento, QStringLiteral("999")})) << elemento.toStdString();
        }
    }
    // At least one "99" breakdown appears, so the "999" lookup is exercised.
    EXPECT_GT(semSubelemento, 0);
    // Resource codes are trimmed before the lookup.
    for (const db::Row &r : atual->query(QStringLiteral("SELECT VINCODIGO_TCE FROM VINCODIGO")))
        EXPECT_TRUE(naLista(fontes, codigo, {r[0].toString().trimmed()})) << r[0].toString().toStdString();
    // Extra expense and revenue items exported to the court must have their COD_TCE, passed
    // through soDigitos, in the matching list.
    for (const db::Row &r : atual->query(QStringLiteral("SELECT COD_TCE FROM DESDIS WHERE EXTRA = 'S' AND EXP_TCE = 'S'")))
        EXPECT_TRUE(naLista(despesasExtra, codigo, {demo::soDigitos(r[0].toString())})) << r[0].toString().toStdString();
    for (const db::Row &r : atual->query(QStringLiteral("SELECT COD_TCE FROM RECDIS WHERE EXTRA = 'S' AND EXP_TCE = 'S'")))
        EXPECT_TRUE(naLista(receitasExtra, codigo, {demo::soDigitos(r[0].toString())})) << r[0].toString().toStdString();
    for (const db::Row &r : atual->query(QStringLiteral("SELECT COD_TCE FROM RECORC_DEDUCOES")))
        EXPECT_TRUE(naLista(receitasOrc, codigo, {demo::soDigitos(r[0].toString())})) << r[0].toString().toStdString();
    // Budget revenue items carry valid court revenue codes.
    for (const db::Row &r : atual->query(QStringLiteral("SELECT DISTINCT T.CODRE_ORIGEM FROM RECDIS R INNER JOIN RECTAB T "
                                                        "ON T.CODRE = R.CODRE WHERE R.EXTRA = 'N'")))
        EXPECT_TRUE(naLista(receitasOrc, codigo, {demo::soDigitos(r[0].toString())})) << r[0].toString().toStdString();

    // Registers filled as the files read them.
    for (db::Connection *c : {atual, anterior}) {
        // Every CPF and CNPJ is valid and no supplier is registered twice.
        std::set<QString> vistos;
        // Length 14 is checked as a CPF and length 18 as a CNPJ; any other length fails. The set
        // catches a second supplier with the same INSMF.
        for (const db::Row &r : c->query(QStringLiteral("SELECT INSMF FROM DESFOR WHERE INSMF IS NOT NULL"))) {
            const QString d = r[0].toString();
            EXPECT_TRUE(d.size() == 14 ? demo::cpfValido(d) : d.size() == 18 && demo::cnpjValido(d)) << d.toStdString();
            EXPECT_TRUE(vistos.insert(d).second) << d.toStdString();
        }
        for (const char *sql : {"SELECT CPF FROM TCEPI_AGENTEPOLITICO", "SELECT CPF FROM TCEPI_RESPOSANVEL"})
            for (const db::Row &r : c->query(QString::fromUtf8(sql)))
                EXPECT_TRUE(demo::cpfValido(r[0].toString())) << r[0].toString().toStdString();
        for (const char *sql : {"SELECT CGC FROM TABEMPRESA", "SELECT CGC FROM CADCLI", "SELECT CNPJ FROM TCEPI_RESPOSANVEL"})
            for (const db::Row &r : c->query(QString::fromUtf8(sql)))
                EXPECT_TRUE(demo::cnpjValido(r[0].toString())) << r[0].toString().toStdString();
        // Companies and people both supply, and each entity is itself a registered supplier.
        EXPECT_GT(contar(*c, QStringLiteral("SELECT COUNT(*) FROM DESFOR WHERE CHAR_LENGTH(INSMF) = 14")), 10);
        EXPECT_GT(contar(*c, QStringLiteral("SELECT COUNT(*) FROM DESFOR WHERE CHAR_LENGTH(INSMF) = 18")), 10);
        // Each entity's CGC with '.', '/' and '-' removed must appear as some supplier's
        // AUDESP_NUMERO.
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA E WHERE NOT EXISTS (SELECT 1 FROM DESFOR F "
                                            "WHERE F.AUDESP_NUMERO = REPLACE(REPLACE(REPLACE(E.CGC, '.', ''), '/', ''), '-', ''))")),
                  0);
        // Commitment histories of at least 50 characters, names and court codes filled.
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE CHAR_LENGTH(PRODU) < 50")), 0);
        // COALESCE makes a null name count as empty.
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE COALESCE(NOME, '') = ''")), 0);
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM VINCODIGO WHERE COALESCE(VINCODIGO_TCE, '') = '' "
                                            "OR CHAR_LENGTH(VINCODIGONOME) < 5")),
                  0);
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE CHAR_LENGTH(RECUR) < 5 OR CLASSPI NOT IN ('1','2','3','4','5','6')")), 0);
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM TCEPI_AGENTEPOLITICO WHERE COALESCE(EMAIL, '') = '' "
                                            "OR COALESCE(RG, '') = '' OR COALESCE(ORGAO, '') = '' OR TIPO IS NULL OR DATA IS NULL")),
                  0);
        // FUNCAO of non-extra items, cast to an integer, must not exceed 28.
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE EXTRA = 'N' AND CAST(FUNCAO AS INTEGER) > 28")), 0);
        // Suppliers of CODTIP '01' or '02' need both a postcode and a state.
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM DESFOR WHERE CODTIP IN ('01', '02') "
                                            "AND (COALESCE(CEPCI, '') = '' OR COALESCE(UF, '') = '')")),
                  0);
        // Funded debt of the year: credit operations and another debt with its creditor.
        EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM SAGRES_DIVIDA WHERE ANO = (SELECT FIRST 1 MEXER FROM CADCLI)")), 2);
    }
    // The debt paid off in the year is what its commitments paid.
    const Decimal baixa = atual->scalar(QStringLiteral("SELECT SUM(VLR_BAIXA) FROM SAGRES_DIVIDA")).decimalOr().withScale(2);
    // Payments of commitments whose ELEMENTO is '71', from VIEWPAG_EMP over every date, at two
    // places like the debt total.
    const Decimal pago = atual->scalar(QStringLiteral("SELECT SUM(P.VAPAG) FROM VIEWPAG_EMP P INNER JOIN DESPES D ON D.PKEMP = P.PKEMP "
                                                      "WHERE D.ELEMENTO = '71'"))
                             .decimalOr()
                             .withScale(2);
    EXPECT_EQ(baixa, pago);
}

TEST_F(Consistencia, RegistersAreCreatedInEveryMonthWithWhatTheirFilesJoin)
{
    // Outside January files 2 to 5, 7 and 42 send the rows registered in the month, as they
    // join them.
    const struct {
        // Label for failure messages and a count of rows inserted within the period, bound as
        // start and end.
        const char *registro, *sql;
    } casos[] = {
        {"unidade com dotação da Prefeitura",
         "SELECT COUNT(*) FROM TABUNIDADE U INNER JOIN DESDIS D ON D.CODLO = U.CODLO WHERE D.EXTRA = 'N' "
         "AND D.EMPRESA = 1 AND U.DT_INSERIR >= ? AND U.DT_INSERIR <= ?"},
        {"programa", "SELECT COUNT(*) FROM TABPROGRAMA WHERE NOME <> '' AND DT_INSERIR >= ? AND DT_INSERIR <= ?"},
        {"ação", "SELECT COUNT(*) FROM TABPROJATIV WHERE NOME <> '' AND DT_INSERIR >= ? AND DT_INSERIR <= ?"},
        {"dotação", "SELECT COUNT(*) FROM DESDIS D INNER JOIN TABUNIDADE T ON T.CODLO = D.CODLO "
                    "INNER JOIN TABPROJATIV A ON A.PROJATIV = D.PROJATIV "
                    "INNER JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
                    "WHERE D.FUNCAO IS NOT NULL AND D.EXTRA = 'N' AND D.EMPRESA = 1 AND D.DT_INSERIR >= ? AND D.DT_INSERIR <= ?"},
        {"fonte de recurso", "SELECT COUNT(*) FROM VINCODIGO WHERE DT_INSERIR >= ? AND DT_INSERIR <= ?"},
        {"conta bancária", "SELECT COUNT(*) FROM DESCON WHERE BALCO_TCE NOT LIKE '111110100%' AND EMPRESA = 1 "
                           "AND DT_INSERIR >= ? AND DT_INSERIR <= ?"},
    };
    // Months 01 to 12 only; reference 13 is a single day and need not register anything.
    for (const Periodo &p : referencias(ano)) {
        if (p.nome == QLatin1String("13"))
            continue;
        // Each register must have rows in every month.
        for (const auto &c : casos)
            EXPECT_GT(contar(*atual, QString::fromUtf8(c.sql), {p.inicio, p.fim}), 0) << c.registro << " em " << p.nome.toStdString();
    }
    // A register never dates from outside the exercise.
    for (const char *t : {"TABUNIDADE", "TABPROGRAMA", "TABPROJATIV", "DESDIS", "VINCODIGO", "DESCON"})
        EXPECT_EQ(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DT_INSERIR < ? OR DT_INSERIR > ?").arg(QString::fromUtf8(t)),
                         {QDate(ano, 1, 1), QDate(ano, 12, 31)}),
                  0)
            << t;
    // An appropriation opened during the year has its credit from a decree of that day, and its
    // unit an authoriser from that day on.
    EXPECT_EQ(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM DESDIS D WHERE D.EXTRA = 'N' AND D.DT_INSERIR > ? "
                                            "AND (D.DOTAC <> 0 OR NOT EXISTS (SELECT 1 FROM DESALD A INNER JOIN CADDECRETO C "
                                            "ON C.DECRETO = A.DECRETO WHERE A.FICHA = D.FICHA AND A.DTLAN = D.DT_INSERIR "
                                            "AND C.DTLAN = D.DT_INSERIR AND A.VALOR > 0))"),
                     {QDate(ano, 1, 1)}),
              0);
    // Exactly one authoriser period per unit opened after 1 January, starting on its opening day.
    EXPECT_EQ(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE U WHERE U.DT_INSERIR > ? AND (SELECT COUNT(*) "
                                            "FROM TCEPI_ORDENADOR O WHERE O.UNIDADE = U.CODLO AND O.DTINI = U.DT_INSERIR "
                                            "AND O.DTFIM >= U.DT_INSERIR) <> 1"),
                     {QDate(ano, 1, 1)}),
              0);
}

TEST_F(Consistencia, BudgetChangesOfEveryKindNeverLeaveAnAppropriationShort)
{
    for (db::Connection *c : {atual, anterior}) {
        const int exercicio = c == atual ? ano : ano - 1;
        // File 12 tells the changes apart by kind (IE), sign and whether the item had an initial amount.
        for (int ie : {1, 2, 3, 4, 5, 8, 9}) {
            // Each kind needs an increase and a decrease on items that had an initial amount.
            for (const char *condicao : {"A.VALOR > 0 AND D.DOTAC > 0", "A.VALOR < 0 AND D.DOTAC > 0"})
                EXPECT_GT(contar(*c, QStringLiteral("SELECT COUNT(*) FROM DESALD A INNER JOIN DESDIS D ON D.FICHA = A.FICHA "
                                                    "WHERE A.IE = ? AND ") + QString::fromUtf8(condicao), {ie}),
                          0)
                    << exercicio << " IE " << ie << " " << condicao;
            // Only the current year must also have an increase on an item with no initial amount;
            // COALESCE counts a null DOTAC as zero.
            if (c == atual) {
                EXPECT_GT(contar(*c, QStringLiteral("SELECT COUNT(*) FROM DESALD A INNER JOIN DESDIS D ON D.FICHA = A.FICHA "
                                                    "WHERE A.IE = ? AND A.VALOR > 0 AND COALESCE(D.DOTAC, 0) = 0"),
                                 {ie}),
                          0)
                    << "IE " << ie << " sem dotação inicial";
            }
        }
        // Decrees are numbered in the order they were signed.
        QString ultimo;
        // Ordered by date then number, each decree must sort after the one before as text; ultimo
        // starts empty, so the first always passes. QString compares by character, so this numeric
        // order holds only for numbers of one width.
        for (const db::Row &r : c->query(QStringLiteral("SELECT DECRETO FROM CADDECRETO ORDER BY DTLAN, DECRETO"))) {
            EXPECT_LT(ultimo, r[0].toString()) << exercicio;
            ultimo = r[0].toString();
        }
        // Day by day, what an appropriation holds committed stays within its credit.
        struct Passo {
            QDate data;
            Decimal credito, empenho;
        };
        std::map<std::int64_t, std::vector<Passo>> porFicha;
        // The initial DOTAC is dated 1 January through the bound date, changes come on their
        // DESALD dates, and commitments before 1 January are left out, so carried-over ones do not
        // draw on the year's credit.
        for (const db::Row &r : c->query(QStringLiteral(
                 "SELECT D.FICHA, CAST(? AS DATE), D.DOTAC, 0 FROM DESDIS D WHERE D.EXTRA = 'N' "
                 "UNION ALL SELECT A.FICHA, A.DTLAN, A.VALOR, 0 FROM DESALD A "
                 "UNION ALL SELECT E.FICHA, E.DATAE, 0, E.VADEM FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                 "WHERE D.EXTRA = 'N' AND E.DATAE >= ?"),
                 {QDate(exercicio, 1, 1), QDate(exercicio, 1, 1)}))
            porFicha[r[0].intOr()].push_back({*r[1].toDate(), r[2].decimalOr(), r[3].decimalOr()});
        long dias = 0;
        for (auto &[ficha, passos] : porFicha) {
            std::stable_sort(passos.begin(), passos.end(), [](const Passo &a, const Passo &b) { return a.data < b.data; });
            Decimal credito, empenhado;
            for (size_t i = 0; i < passos.size(); ++i) {
                credito += passos[i].credito;
                empenhado += passos[i].empenho;
                // Compared once per day, after the day's credits and commitments, so a credit and
                // a commitment on the same date pass in either order.
                if (i + 1 < passos.size() && passos[i + 1].data == passos[i].data)
                    continue;
                ++dias;
                EXPECT_LE(empenhado, credito) << exercicio << " ficha " << ficha << " em " << passos[i].data.toString().toStdString();
            }
        }
        // More than 1,000 appropriation-days checked in each year.
        EXPECT_GT(dias, 1000);
    }
    // Every month has a decree, so files 12 and 13 are never empty.
    for (int m = 1; m <= 12; ++m)
        EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM CADDECRETO WHERE EXTRACT(MONTH FROM DTLAN) = ?"), {m}), 0) << m;
}

TEST_F(Consistencia, CommitmentsCoverWhatTheExpenditureFilesTellApart)
{
    const QDate primeiro(ano, 1, 1);
    // Committed on 1 January and liquidated as a whole later: the liquidation is DESPES.DTLIQ
    // alone (VIEWLIQ's parcel 0), the parcel carries only the payment.
    EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE PKEMPA IS NULL AND DATAE = ? AND DTLIQ > DATAE"),
                     {primeiro}),
              0);
    // Parcel 0 in VIEWLIQ is the whole-commitment liquidation.
    EXPECT_GT(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ WHERE NUMSUB = 0")), 0);
    // For a commitment liquidated whole, each parcel row must carry no date or amount, be numbered
    // 0 and have a VAPAG.
    EXPECT_EQ(contar(*atual, QStringLiteral("SELECT COUNT(*) FROM DESSUB S INNER JOIN DESPES D ON D.PKEMP = S.PKEMP "
                                            "WHERE D.DTLIQ IS NOT NULL AND (S.DATAE IS NOT NULL OR S.VADEM IS NOT NULL "
                                            "OR S.NUMSUB <> 0 OR S.VAPAG IS NULL)")),
              0);
    // Every bidding modality file 14 tells apart, and none.
    const QString orcamentario = QStringLiteral("SELECT COUNT(*) FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                                                "WHERE D.EXTRA = 'N' AND E.PKEMPA IS NULL AND ");
    // The patterns wrap each word in %, so it may appear anywhere in LICIT.
    for (const char *palavra : {"PREG", "CONCORR", "TOMADA", "CONVITE", "CONCURSO", "LEIL"})
        EXPECT_GT(contar(*atual, orcamentario + QStringLiteral("E.LICIT LIKE ?"), {QStringLiteral("%") + QString::fromUtf8(palavra) + u'%'}), 0)
            << palavra;
    EXPECT_GT(contar(*atual, orcamentario + QStringLiteral("COALESCE(E.LICIT, '') = ''")), 0);
    // Rows whose LICIT matches none of the six words; a null LICIT fails NOT LIKE and is counted
    // by the previous check instead.
    EXPECT_GT(contar(*atual, orcamentario + QStringLiteral("E.LICIT NOT LIKE '%PREG%' AND E.LICIT NOT LIKE '%CONCORR%' "
                                                           "AND E.LICIT NOT LIKE '%TOMADA%' AND E.LICIT NOT LIKE '%CONVITE%' "
                                                           "AND E.LICIT NOT LIKE '%CONCURSO%' AND E.LICIT NOT LIKE '%LEIL%'")),
              0);
    // Process numbers with four digits of the year, two, and none.
    for (const char *forma : {"[0-9]+/[0-9]{4}", "[0-9]+/[0-9]{2}", "[0-9]+"})
        EXPECT_GT(contar(*atual, orcamentario + QStringLiteral("E.PROCLIC SIMILAR TO ?"), {QString::fromUtf8(forma)}), 0) << forma;
}

TEST_F(Consistencia, ReturnedWithholdingsNeverExceedWhatWasWithheld)
{
    // Withholdings of a parcel (the RECEIT rows its discounts settle), as file 20 groups them:
    // at no day is more returned than was withheld, and from February (January's payments carry
    // no ISS yet) every month holds negative and zero sums.
    struct Passo {
        QDate data;
        Decimal valor;
    };
    std::map<QString, std::vector<Passo>> porParcela;
    // Receipts tied to a parcel for which DESCSUB has a matching row with COMP 'S', keyed
    // PKEMP|NUMSUB|FICHA.
    for (const db::Row &r : atual->query(QStringLiteral(
             "SELECT A.PKEMP, A.NUMSUB, A.FICHA, A.DTLAN, A.VAREC FROM RECEIT A WHERE A.PKEMP IS NOT NULL AND EXISTS "
             "(SELECT 1 FROM DESCSUB S WHERE S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB AND S.FICHA = A.FICHA AND S.COMP = 'S')")))
        porParcela[QStringLiteral("%1|%2|%3").arg(r[0].toString(), r[1].toString(), r[2].toString())].push_back(
            {*r[3].toDate(), r[4].decimalOr()});
    // Per month, how many parcels net negative and how many net zero.
    std::map<int, int> negativos, zerados;
    for (auto &[parcela, passos] : porParcela) {
        // Sorted by date, the running sum is checked after every row rather than once per day, so
        // within a day the query's order counts.
        std::stable_sort(passos.begin(), passos.end(), [](const Passo &a, const Passo &b) { return a.data < b.data; });
        Decimal saldo;
        std::map<int, Decimal> mes;
        for (const Passo &p : passos) {
            saldo += p.valor;
            EXPECT_FALSE(saldo.isNegative()) << parcela.toStdString();
            // Net of each parcel per calendar month, counted below as negative or zero.
            mes[p.data.month()] += p.valor;
        }
        for (const auto &[m, v] : mes) {
            negativos[m] += v.isNegative() ? 1 : 0;
            zerados[m] += v.isZero() ? 1 : 0;
        }
    }
    // From February on, every month must hold at least one parcel that nets negative and one that
    // nets zero.
    for (int m = 2; m <= 12; ++m) {
        EXPECT_GT(zerados[m], 0) << m;
        EXPECT_GT(negativos[m], 0) << m;
    }
}

} // namespace
