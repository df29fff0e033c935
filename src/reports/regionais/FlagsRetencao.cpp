// The withholding flags: read once, edited in memory, written in one transaction.
#include "FlagsRetencao.h"

#include <QHash>
#include <QStringList>

namespace tcepe::reports {

namespace {

// Indexed by FlagRetencao, so index 1, the PREV column, is shown as "RPPS". The index must be
// below 4.
QString titulo(size_t i)
{
    static const char *titulos[] = {"INSS", "RPPS", "IRRF", "ISSQN"};
    return QString::fromLatin1(titulos[i]);
}

// Gives the titles of the set flags in FlagRetencao order, joined by ", ". For example, {true,
// false, true, false} gives "INSS, IRRF", and no flag set gives "nenhuma".
QString comoTexto(const std::array<bool, 4> &f)
{
    QStringList l;
    for (size_t i = 0; i < f.size(); ++i)
        if (f[i])
            l << titulo(i);
    return l.isEmpty() ? QStringLiteral("nenhuma") : l.join(QStringLiteral(", "));
}

// A flag read as null is held as "" in FlagsFicha::lidas. It goes back to a null Value here so
// that the UPDATE's IS NOT DISTINCT FROM matches a column that is still null.
db::Value lida(const QString &s)
{
    return s.isEmpty() ? db::Value() : db::Value(s);
}

} // namespace

FlagsAlteradas::FlagsAlteradas(int f)
    : std::runtime_error(QStringLiteral("A ficha %1 foi alterada por outro usuário depois de lida; nada foi gravado. "
                                        "Feche e abra a janela para ler os dados atuais.")
                             .arg(f)
                             .toStdString()),
      ficha(f)
{
}

std::vector<FlagsFicha> carregaFlagsRetencao(db::Connection &conexao)
{
    // A read-only snapshot, so the four flags and the name of every item come from one consistent
    // moment.
    db::Transaction tx(conexao, db::TransactionOptions::snapshotReadOnly());
    // DISTINCT is needed because the join with DESCSUB repeats an item once per matching
    // withholding row.
    const db::Rows rows = tx.query(QStringLiteral(
        "SELECT DISTINCT RECDIS.FICHA, RECDIS.INSS, RECDIS.PREV, RECDIS.IRRF, RECDIS.ISSQN, RECTAB.NOMRE FROM RECDIS "
        "INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE INNER JOIN DESCSUB ON DESCSUB.FICHA = RECDIS.FICHA "
        "WHERE RECDIS.EXTRA = 'S' OR RECDIS.CODRE LIKE '1113.05%' OR RECDIS.CODRE LIKE '1112.04%' "
        "ORDER BY RECDIS.FICHA"));
    std::vector<FlagsFicha> r;
    r.reserve(rows.size());
    for (const db::Row &l : rows) {
        FlagsFicha f;
        f.ficha = int(l["FICHA"].intOr());
        f.descricao = db::texto(l["NOMRE"]);
        for (size_t i = 0; i < kColunasFlag.size(); ++i) {
            f.lidas[i] = db::textoAparado(l[kColunasFlag[i]]);
            // Only an exact "S" after trimming counts as marked. "N", null (read as "") and any
            // other text all load unmarked.
            f.marcadas[i] = f.lidas[i] == QLatin1String("S");
        }
        r.push_back(std::move(f));
    }
    tx.commit();
    return r;
}

void alternaFlag(FlagsFicha &f, FlagRetencao flag)
{
    // The new state is taken before fill() clears the array. For example, with INSS marked, a
    // click on IRRF leaves only IRRF marked, and a second click on IRRF leaves none.
    const bool marcar = !f.marcada(flag);
    f.marcadas.fill(false);
    f.marcadas[size_t(flag)] = marcar;
}

std::vector<MudancaFlags> mudancasFlags(const std::vector<FlagsFicha> &lidas, const std::vector<FlagsFicha> &editadas)
{
    // Read rows keyed by FICHA. If a FICHA occurs twice, insert() keeps the last one.
    QHash<int, const FlagsFicha *> antes;
    for (const FlagsFicha &f : lidas)
        antes.insert(f.ficha, &f);
    std::vector<MudancaFlags> r;
    for (const FlagsFicha &e : editadas) {
        // An edited row whose FICHA was never read gives nullptr and is skipped.
        const FlagsFicha *a = antes.value(e.ficha);
        if (!a)
            continue;
        // A flag read as null stays null until its row is changed; then all four are "S" or "N".
        if (a->marcadas == e.marcadas)
            continue;
        // antes and depois are the marked arrays, not the raw text. A row whose booleans did not
        // change is not written, even if its text held nulls.
        r.push_back({e.ficha, a->marcadas, e.marcadas});
    }
    return r;
}

std::vector<MudancaFlags> gravaFlagsRetencao(db::Connection &conexao, const std::vector<FlagsFicha> &lidas,
                                             const std::vector<FlagsFicha> &editadas)
{
    // When there is nothing to change, no transaction is opened.
    const std::vector<MudancaFlags> mudancas = mudancasFlags(lidas, editadas);
    if (mudancas.empty())
        return mudancas;
    // Every FICHA in mudancas came from this same lidas, so the lookup at the dereference below
    // finds its row.
    QHash<int, const FlagsFicha *> antes;
    for (const FlagsFicha &f : lidas)
        antes.insert(f.ficha, &f);
    // Read committed, waiting at most the default lock timeout for a colleague's save.
    db::Transaction tx(conexao);
    {
    // Optimistic check. The row is updated only if all four columns still hold what was read (null
    // matching null). Zero affected rows means someone else changed it.
    db::Statement grava(tx, QStringLiteral("UPDATE RECDIS SET INSS = ?, PREV = ?, IRRF = ?, ISSQN = ? WHERE FICHA = ? "
                                           "AND INSS IS NOT DISTINCT FROM ? AND PREV IS NOT DISTINCT FROM ? "
                                           "AND IRRF IS NOT DISTINCT FROM ? AND ISSQN IS NOT DISTINCT FROM ?"));
    // Writes "S"/"N" for all four columns, so a saved row no longer holds nulls.
    const auto sn = [](bool b) { return db::Value(b ? QStringLiteral("S") : QStringLiteral("N")); };
    for (const MudancaFlags &m : mudancas) {
        const FlagsFicha &a = *antes.value(m.ficha);
        const long n = grava.execute({sn(m.depois[0]), sn(m.depois[1]), sn(m.depois[2]), sn(m.depois[3]), m.ficha,
                                      lida(a.lidas[0]), lida(a.lidas[1]), lida(a.lidas[2]), lida(a.lidas[3])});
        // Throwing here leaves tx uncommitted, so none of the earlier updates in this loop are
        // kept.
        if (n != 1)
            throw FlagsAlteradas(m.ficha);
    }
    }
    // The statement's block closes before commit, so commit runs only after every update has been
    // checked.
    tx.commit();
    return mudancas;
}

QString descreveMudancas(const std::vector<MudancaFlags> &mudancas)
{
    QStringList l;
    for (const MudancaFlags &m : mudancas)
        l << QStringLiteral("Ficha %1: %2 → %3").arg(m.ficha).arg(comoTexto(m.antes), comoTexto(m.depois));
    // Lines are separated by '\r', not '\n'.
    return l.join(QLatin1Char('\r'));
}

} // namespace tcepe::reports
