// The keyed amounts of the expenditure annexes: months in, up to and before the month, a key
// without amounts reads 0, composite keys; and every annex runs the same number of queries
// whatever the number of its rows.
#include "BaseAnexosDespesa.h"

#include "reports/anexos/AnexoIX.h"
#include "reports/anexos/AnexoV.h"
#include "reports/anexos/AnexoVI.h"
#include "reports/anexos/AnexoX.h"
#include "reports/anexos/AnexoXI.h"
#include "reports/anexos/AnexoXVI.h"
#include "reports/anexos/ValoresPorChave.h"

namespace {

using namespace tcepe::reports;
using namespace tcepe::testing;

TEST(ValoresPorChave, MonthsInUpToAndBeforeAndMissingKeys)
{
    TempDatabase b;
    criaBaseDespesa(b);
    tcepe::db::Transaction tx(b.connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
    ValoresPorChave v;
    const QString c = QStringLiteral("A.DTLAN");
    v.carrega(tx, {QStringLiteral("FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA"),
                   {},
                   {QStringLiteral("D.CODLO"), QStringLiteral("A.FICHA")},
                   {{QStringLiteral("no"), QStringLiteral("A.VALOR"), condicaoMes(c, RelacaoMes::No), {3}},
                    {QStringLiteral("ate"), QStringLiteral("A.VALOR"), condicaoMes(c, RelacaoMes::Ate), {3}},
                    {QStringLiteral("antes"), QStringLiteral("A.VALOR"), condicaoMes(c, RelacaoMes::Antes), {3}},
                    {QStringLiteral("todos"), QStringLiteral("A.VALOR"), {}, {}}}});
    const struct {
        const char *nome;
        const char *codlo;
        int ficha;
        const char *esperado;
    } casos[] = {
        {"no", "02001", 10, "-300"},   // 200 - 500
        {"ate", "02001", 10, "-250"},  // and 100 - 50
        {"antes", "02001", 10, "50"},
        {"todos", "02001", 10, "-180"}, // and 70 in April
        {"no", "02002", 12, "300"},
        {"antes", "02002", 12, "0"},    // a key with no amount of its kind
        {"no", "02001", 99, "0"},       // a key the query never saw
        {"no", "02002", 10, "0"},       // the parts of a key together
    };
    for (const auto &k : casos) {
        const tcepe::Decimal d = v.valor(QString::fromLatin1(k.nome),
                                         ValoresPorChave::chaveDe({QString::fromLatin1(k.codlo), QString::number(k.ficha)}));
        EXPECT_TRUE(d == r$(k.esperado)) << k.nome << " " << k.codlo << "/" << k.ficha << ": " << d.toString().toStdString();
    }
}

// The statements an annex runs on the fixture, with `extra` more allocations and commitments.
int consultas(QuadroDespesa (*calcula)(tcepe::db::Transaction &, const ContextoDespesa &), int extra, size_t &detalhes)
{
    TempDatabase b;
    criaBaseDespesa(b);
    if (extra)
        maisLinhasDespesa(b, extra);
    const ContextoDespesa c = contextoDespesa(b, periodoDoMes(3, 2024));
    int n = 0;
    b.connection().setRunObserver([&](const QString &, const tcepe::db::Params &) { ++n; });
    tcepe::db::Transaction tx(b.connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
    detalhes = calcula(tx, c).detalhes().size();
    b.connection().setRunObserver({});
    return n;
}

TEST(ValoresPorChave, EachAnnexRunsAFixedNumberOfQueries)
{
    const struct {
        const char *anexo;
        QuadroDespesa (*calcula)(tcepe::db::Transaction &, const ContextoDespesa &);
    } casos[] = {{"V", calculaAnexoV},   {"VI", calculaAnexoVI}, {"IX", calculaAnexoIX},
                 {"X", calculaAnexoX},   {"XI", calculaAnexoXI}, {"XVI", calculaAnexoXVI}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.anexo);
        size_t poucas = 0, muitas = 0;
        const int n = consultas(c.calcula, 0, poucas);
        const int m = consultas(c.calcula, 12, muitas);
        EXPECT_GT(n, 0);
        EXPECT_EQ(n, m);
        EXPECT_GT(muitas, poucas); // the extra rows reached the report
    }
}

} // namespace
