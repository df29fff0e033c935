// The relationship tables' queries and the entity code's save. Filters bind the entity number;
// the texts are program constants.
#include "relationships/Relacionamentos.h"

#include "core/Erros.h"

#include <algorithm>

namespace tcepe::relationships {

namespace {

// The message of both ErroDataset throws in gravaCodigoEntidade: either the entity row is missing,
// or no row still matches the name and code as read.
const QString kRegistroAlterado = QStringLiteral("Record not found or changed by another user");

// The entity condition of "Filtrar": a bound number, none for all entities.
QString filtro(const QString &tabela, std::optional<int> empresa, db::Params &params)
{
    if (!empresa || *empresa < 1)
        return {};
    params.emplace_back(*empresa);
    return QStringLiteral(" AND ") + tabela + QStringLiteral(".EMPRESA = ?");
}

// Two branches joined by UNION. The first takes items whose account does not start with 3237,
// preferring the register's court account over the item's. The second takes 3237 items with the
// fixed account '451120100' and has no join with EXTRA. When a filter is set, params hold the
// entity twice, once per branch. ORDER BY 5 sorts on BALCO_TCE, the fifth column.
ConsultaLista consultaReceita(std::optional<int> empresa, bool abertura)
{
    ConsultaLista c;
    const QString colunas = QStringLiteral(
        "SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, %1 AS BALCO_TCE, "
        "CAST(NULL AS INTEGER) AS EMPRESA, RECDIS.EXP_TCE FROM RECDIS "
        "INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE ");
    // The register's court account before the item's; 3237 accounts are the court's 451120100.
    c.sql = colunas.arg(QStringLiteral("COALESCE(EXTRA.BALCO_TCE, RECDIS.BALCO_TCE)"))
            + QStringLiteral("INNER JOIN EXTRA ON EXTRA.EXTRA = RECDIS.FICHA_EXTRA AND EXTRA.EMPRESA = RECDIS.EMPRESA "
                             "WHERE RECDIS.EXTRA = 'S'")
            + filtro(QStringLiteral("RECDIS"), empresa, c.params) + QStringLiteral(" AND RECDIS.BALCO NOT LIKE '3237%'");
    // abertura applies to the first branch only and tests the item's own RECDIS.BALCO_TCE rather
    // than the COALESCE, so 3237 items are always listed.
    if (abertura)
        c.sql += QStringLiteral(" AND RECDIS.BALCO_TCE IS NOT NULL");
    c.sql += QStringLiteral(" UNION ") + colunas.arg(QStringLiteral("'451120100'"))
             + QStringLiteral("WHERE RECDIS.EXTRA = 'S'") + filtro(QStringLiteral("RECDIS"), empresa, c.params)
             + QStringLiteral(" AND RECDIS.BALCO LIKE '3237%' ORDER BY 5");
    return c;
}

// Four UNION branches: ordinary items, then 3237 items, 3211 processed items and 3211 unprocessed
// items, the last three each with a fixed account. When a filter is set, params receive the entity
// once per branch, four times in all.
ConsultaLista consultaDespesa(std::optional<int> empresa, bool abertura)
{
    ConsultaLista c;
    const QString colunas = QStringLiteral(
        "SELECT DESDIS.COD_TCE, DESDIS.FICHA, DESDIS.CODLO, TABUNIDADE.NOME, %1 AS BALCO_TCE, "
        "CAST(NULL AS INTEGER) AS EMPRESA, DESDIS.EXP_TCE FROM DESDIS "
        "INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO ");
    const QString proprio = QStringLiteral("COALESCE(DESDIS.BALCO_TCE, EXTRA.BALCO_TCE)");
    // The item's own court account first (unlike revenue); 3237 accounts are the court's
    // 351120100, carried-over payments (3211) 532200000 processed or 531200000 not processed.
    c.sql = colunas.arg(proprio)
            + QStringLiteral("INNER JOIN EXTRA ON EXTRA.EXTRA = DESDIS.FICHA_EXTRA AND EXTRA.EMPRESA = DESDIS.EMPRESA "
                             "WHERE DESDIS.EXTRA = 'S'")
            + filtro(QStringLiteral("DESDIS"), empresa, c.params)
            + QStringLiteral(" AND DESDIS.BALCO NOT LIKE '3237%' AND DESDIS.BALCO NOT LIKE '3211%'");
    // Here abertura tests the COALESCE, so an item is left out only when neither it nor its
    // register has a court account.
    if (abertura)
        c.sql += QStringLiteral(" AND ") + proprio + QStringLiteral(" IS NOT NULL");
    // Each entry adds one branch that selects rows by account prefix and, for 3211, by RPROC. A
    // 3211 item whose RPROC is neither 'S' nor 'N' matches no branch.
    const struct {
        const char *conta;
        const char *condicao;
    } ramos[] = {{"'351120100'", " AND DESDIS.BALCO LIKE '3237%'"},
                 {"'532200000'", " AND DESDIS.BALCO LIKE '3211%' AND DESDIS.RPROC = 'S'"},
                 {"'531200000'", " AND DESDIS.BALCO LIKE '3211%' AND DESDIS.RPROC = 'N'"}};
    for (const auto &r : ramos)
        c.sql += QStringLiteral(" UNION ") + colunas.arg(QLatin1String(r.conta)) + QStringLiteral("WHERE DESDIS.EXTRA = 'S'")
                 + filtro(QStringLiteral("DESDIS"), empresa, c.params) + QLatin1String(r.condicao);
    c.sql += QStringLiteral(" ORDER BY 5");
    return c;
}

// CODRE is shown with its first character replaced by '9' (characters 2 to 12 kept), so "4112..."
// becomes "9112...". Only non-extra items, valid RECTAB codes and references starting with "9510"
// are listed. abertura is not used.
ConsultaLista consultaDeducao(std::optional<int> empresa)
{
    ConsultaLista c;
    c.sql = QStringLiteral(
                "SELECT RECORC_DEDUCOES.COD_TCE, "
                "CAST('9' || SUBSTRING(RECORC_DEDUCOES.CODRE FROM 2 FOR 11) AS VARCHAR(15)) AS CODRE, "
                "RECORC_DEDUCOES.FICHA, RECORC_DEDUCOES.CODRE_REF, RECTAB.CODRE_ORIGEM, RECTAB.NOMRE, "
                "CAST(NULL AS INTEGER) AS EMPRESA FROM RECORC_DEDUCOES "
                "INNER JOIN RECDIS ON RECDIS.FICHA = RECORC_DEDUCOES.FICHA "
                "INNER JOIN RECTAB ON RECTAB.CODRE = RECORC_DEDUCOES.CODRE "
                "WHERE RECDIS.EXTRA = 'N'")
            + filtro(QStringLiteral("RECDIS"), empresa, c.params)
            + QStringLiteral(" AND SUBSTRING(RECORC_DEDUCOES.CODRE_REF FROM 1 FOR 4) = '9510' AND RECTAB.VALIDO = 'S'");
    return c;
}

} // namespace

QString sqlEntidades()
{
    return QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA");
}

void gravaCodigoEntidade(db::Connection &conexao, const CodigoEntidade &a)
{
    // Every statement below runs in this one transaction. A throw before commit leaves the cleared
    // lock dates uncommitted, so the entity stays as it was.
    db::Transaction tx(conexao);
    // The lock dates are read first and kept, so they can be written back after the change.
    const db::Rows travas =
        tx.query(QStringLiteral("SELECT TRAVADIARIO, TRAVA FROM TABEMPRESA WHERE EMPRESA = ?"), {a.empresa});
    if (travas.empty())
        throw ErroDataset(kRegistroAlterado);
    // The host may refuse a change of a locked entity: the dates are cleared around the change
    // and written back inside the same transaction.
    tx.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = NULL, TRAVA = NULL WHERE EMPRESA = ?"), {a.empresa});
    // NOT DISTINCT FROM treats two nulls as equal, so a name or code read as null still matches a
    // null column. Zero rows changed means another user altered the name or code since it was
    // read.
    const long alteradas = tx.execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = ? WHERE EMPRESA = ? "
                                                     "AND NOME IS NOT DISTINCT FROM ? "
                                                     "AND CODAUDESP IS NOT DISTINCT FROM ?"),
                                      {a.codigoNovo, a.empresa, a.nome.isNull() ? db::Value() : db::Value(a.nome),
                                       a.codigoAnterior});
    if (alteradas == 0)
        throw ErroDataset(kRegistroAlterado);
    // The dates read before the clear are written back unchanged, within the same transaction as
    // the code change.
    tx.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = ?, TRAVA = ? WHERE EMPRESA = ?"),
               {travas[0][QStringLiteral("TRAVADIARIO")], travas[0][QStringLiteral("TRAVA")], a.empresa});
    tx.commit();
}

QString sqlVinculos()
{
    return QStringLiteral("SELECT VINCODIGO_TCE, CAST(VINGRUPO || ' ' || VINCODIGO AS VARCHAR(7)) AS CODIGO, "
                          "VINCODIGONOME AS DESCRICAO, VINGRUPO, VINCODIGO FROM VINCODIGO ORDER BY VINGRUPO, VINCODIGO");
}

ConsultaLista consultaPagina(PaginaTFM9 pagina, std::optional<int> empresa, bool abertura)
{
    switch (pagina) {
    case PaginaTFM9::Receita: return consultaReceita(empresa, abertura);
    case PaginaTFM9::Despesa: return consultaDespesa(empresa, abertura);
    case PaginaTFM9::Deducao: return consultaDeducao(empresa);
    }
    // Reached only for a value outside the enum; it returns an empty query with no parameters.
    return {};
}

ListaPagina abreListaPagina(db::Connection &conexao, PaginaTFM9 pagina, std::optional<int> empresa, bool abertura)
{
    // All rows are read inside a transaction, then sorted again in memory by the page's key
    // column.
    const ConsultaLista c = consultaPagina(pagina, empresa, abertura);
    ListaPagina l;
    {
        db::Transaction tx(conexao);
        db::Cursor cursor = tx.cursor(c.sql, c.params);
        while (cursor.next())
            l.linhas.push_back(cursor.row());
        l.colunas = cursor.columns().names();
        tx.commit();
    }
    const QString ordem = pagina == PaginaTFM9::Deducao ? QStringLiteral("CODRE") : QStringLiteral("BALCO_TCE");
    // The sort is stable, so rows with equal keys keep the query's order. A null key sorts before
    // any value, and two nulls count as equal. Keys are compared as text, so "351120100" <
    // "451120100" < "532200000".
    std::stable_sort(l.linhas.begin(), l.linhas.end(), [&ordem](const db::Row &x, const db::Row &y) {
        const db::Value &a = x[ordem], &b = y[ordem];
        if (a.isNull() || b.isNull())
            return a.isNull() && !b.isNull();
        return a.toString() < b.toString();
    });
    // Deduction lists get no BALCOEMP column; their update columns do not name it either.
    if (pagina == PaginaTFM9::Deducao)
        return l;
    // BALCOEMP: the court account and the entity as two digits; the entity is always null in
    // these lists, so "00" (14 characters at most).
    l.colunas << QStringLiteral("BALCOEMP");
    // One shared column set, so every rebuilt row points to the same names, BALCOEMP included.
    const auto colunas = std::make_shared<const db::Columns>(l.colunas);
    for (db::Row &r : l.linhas) {
        std::vector<db::Value> v = r.values();
        const QString conta = r[QStringLiteral("BALCO_TCE")].toString();
        // For example, "351120100" becomes "35112010000". left(14) only cuts accounts longer than
        // 12 characters. A blank or all-space account gives a null QString.
        v.emplace_back(conta.trimmed().isEmpty() ? QString() : (conta + QStringLiteral("00")).left(14));
        r = db::Row(colunas, std::move(v));
    }
    return l;
}

long itensSemCodigo(db::Connection &conexao, PaginaTFM9 pagina)
{
    // Any page other than Receita, Deducao included, counts expenditure items. The count covers
    // all entities, with no filter.
    const QString sql =
        pagina == PaginaTFM9::Receita
            ? QStringLiteral("SELECT COUNT(*) AS TOT FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE "
                             "WHERE RECDIS.EXTRA='S'  AND RECDIS.COD_TCE IS NULL")
            : QStringLiteral("SELECT COUNT(*)  AS TOT FROM DESDIS INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO=DESDIS.CODLO "
                             "WHERE  DESDIS.EXTRA='S'  AND DESDIS.COD_TCE IS NULL");
    return long(conexao.scalar(sql).intOr());
}

AtualizacaoPagina atualizacaoPagina(PaginaTFM9 pagina)
{
    switch (pagina) {
    case PaginaTFM9::Receita:
        // The read-only list names every column that is not written back, including the computed
        // BALCOEMP and the joined description. Deductions are keyed by the pair FICHA and
        // CODRE_REF.
        return {QStringLiteral("RECDIS"), {QStringLiteral("FICHA")},
                {QStringLiteral("FICHA"), QStringLiteral("CODRE"), QStringLiteral("NOMRE"), QStringLiteral("BALCO_TCE"), QStringLiteral("EMPRESA"),
                 QStringLiteral("BALCOEMP")}};
    case PaginaTFM9::Despesa:
        return {QStringLiteral("DESDIS"), {QStringLiteral("FICHA")},
                {QStringLiteral("FICHA"), QStringLiteral("CODLO"), QStringLiteral("NOME"), QStringLiteral("BALCO_TCE"), QStringLiteral("EMPRESA"),
                 QStringLiteral("BALCOEMP")}};
    case PaginaTFM9::Deducao:
        return {QStringLiteral("RECORC_DEDUCOES"), {QStringLiteral("FICHA"), QStringLiteral("CODRE_REF")},
                {QStringLiteral("FICHA"), QStringLiteral("CODRE_REF"), QStringLiteral("CODRE"), QStringLiteral("CODRE_ORIGEM"), QStringLiteral("NOMRE"), QStringLiteral("EMPRESA")}};
    }
    return {};
}

} // namespace tcepe::relationships
