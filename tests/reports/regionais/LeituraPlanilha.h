// Reading the court's spreadsheet back: the cells of a row by column letters, and whether a
// cell's style is bold (the font of its xf in styles.xml).
#pragma once

#include "LeituraXlsx.h"

#include <QDate>
#include <QRegularExpression>

namespace tcepe::testing {

inline bool negritoXlsx(const QString &arquivo, const CelulaXlsx &c)
{
    const QString estilos = QString::fromUtf8(parteXlsx(arquivo, QStringLiteral("xl/styles.xml")));
    // The fonts in order: bold when the font holds <b/>.
    QList<bool> fontes;
    const int fimFontes = estilos.indexOf(QStringLiteral("</fonts>"));
    QRegularExpression fonte(QStringLiteral("<font>(.*?)</font>|<font/>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto it = fonte.globalMatch(estilos.left(fimFontes)); it.hasNext();)
        fontes << it.next().captured(1).contains(QStringLiteral("<b/>"));
    const int inicio = estilos.indexOf(QStringLiteral("<cellXfs"));
    QRegularExpression xf(QStringLiteral("<xf [^>]*fontId=\"(\\d+)\""));
    int n = 0;
    for (auto it = xf.globalMatch(estilos, inicio); it.hasNext(); ++n) {
        const auto m = it.next();
        if (n == c.estilo.toInt())
            return fontes.value(m.captured(1).toInt());
    }
    return false;
}

// The number a spreadsheet stores for a date.
inline QString serialXlsx(const QDate &d)
{
    return QString::number(QDate(1899, 12, 30).daysTo(d));
}

// The rows used in the sheet, in order.
inline QList<int> linhasXlsx(const QHash<QString, CelulaXlsx> &celulas)
{
    QList<int> r;
    QRegularExpression ref(QStringLiteral("^[A-Z]+(\\d+)$"));
    for (auto it = celulas.begin(); it != celulas.end(); ++it) {
        const int n = ref.match(it.key()).captured(1).toInt();
        if (!r.contains(n))
            r << n;
    }
    std::sort(r.begin(), r.end());
    return r;
}

} // namespace tcepe::testing
