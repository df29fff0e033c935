// The link filter's look-ups. The pattern is cast: bound alone it would take the column's width and
// a prefix one character longer (its "%") would not fit.
#include "FiltroVinculo.h"

namespace tcepe::reports {

namespace {

Vinculo vinculo(const db::Row &r)
{
    // A field the query did not select comes back as an empty string instead of failing, so
    // gruposIniciandoCom, which selects only VINGRUPO and VINGRUPONOME, yields links with empty
    // codigo and nomeCodigo; every value is trimmed.
    const auto campo = [&](const char *nome) { return r.has(QString::fromLatin1(nome)) ? r[nome].toString().trimmed() : QString(); };
    return {campo("VINGRUPO"), campo("VINCODIGO"), campo("VINGRUPONOME"), campo("VINCODIGONOME")};
}

std::vector<Vinculo> lista(const db::Rows &rows)
{
    std::vector<Vinculo> v;
    for (const db::Row &r : rows)
        v.push_back(vinculo(r));
    return v;
}

} // namespace

QString prefixoLike(const QString &texto)
{
    QString p;
    for (const QChar c : texto) {
        // Each LIKE wildcard and the escape character itself gets a backslash, matching the
        // queries' ESCAPE '\': "1_2" becomes "1\_2%", so the underscore matches only itself; an
        // empty text gives "%", which matches every code.
        if (c == u'\\' || c == u'%' || c == u'_')
            p += u'\\';
        p += c;
    }
    return p + u'%';
}

std::vector<Vinculo> gruposIniciandoCom(db::Connection &c, const QString &texto)
{
    return lista(c.query(QStringLiteral("SELECT VINGRUPO, VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO LIKE CAST(? AS VARCHAR(200)) ESCAPE '\\' "
                                        "ORDER BY VINGRUPO"),
                         {prefixoLike(texto)}));
}

std::vector<Vinculo> vinculosIniciandoCom(db::Connection &c, const QString &grupo, const QString &codigo)
{
    // Both patterns must match; the LEFT JOIN keeps links whose group has no VINGRUPO row, with
    // nomeGrupo then taken from whatever the join yields.
    return lista(c.query(QStringLiteral("SELECT VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO, VINCODIGO.VINCODIGONOME, VINGRUPO.VINGRUPONOME "
                                        "FROM VINCODIGO LEFT JOIN VINGRUPO ON VINGRUPO.VINGRUPO = VINCODIGO.VINGRUPO "
                                        "WHERE VINCODIGO.VINGRUPO LIKE CAST(? AS VARCHAR(200)) ESCAPE '\\' AND VINCODIGO.VINCODIGO LIKE CAST(? AS VARCHAR(200)) ESCAPE '\\' "
                                        "ORDER BY VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO"),
                         {prefixoLike(grupo), prefixoLike(codigo)}));
}

std::vector<Vinculo> todosVinculos(db::Connection &c)
{
    // Every VINCODIGO column is selected; vinculo picks out only the four names it looks for,
    // checking each exists in the row.
    return lista(c.query(QStringLiteral("SELECT VINCODIGO.*, VINGRUPO.VINGRUPONOME FROM VINCODIGO "
                                        "LEFT JOIN VINGRUPO ON VINGRUPO.VINGRUPO = VINCODIGO.VINGRUPO "
                                        "ORDER BY VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO")));
}

QString mensagemSemGrupo(const QString &texto)
{
    return QStringLiteral("Não existem vinculos iniciando com ") + texto;
}

QString mensagemSemVinculo(const QString &grupo, const QString &codigo)
{
    return QStringLiteral("Não existem vinculos iniciando com grupo \"%1\" and subgrupo iniciando com \"%2\"").arg(grupo, codigo);
}

} // namespace tcepe::reports
