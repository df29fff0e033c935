// Reads a written .xlsx back for tests: the cells of one sheet by reference ("B5"), each with its
// kind as the file stores it (a number, a shared string, an inline string) and its value, strings
// resolved. The file is a zip of XML; the `unzip` tool (TCEPE_UNZIP) reads its parts.
#pragma once

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace tcepe::testing {

struct CelulaXlsx {
    bool numero = false;
    QString valor; // the number as written, or the string
    QString estilo; // the style index ("s")
};

inline QByteArray parteXlsx(const QString &arquivo, const QString &parte)
{
    QProcess p;
    p.start(QStringLiteral(TCEPE_UNZIP), {QStringLiteral("-p"), arquivo, parte});
    p.waitForFinished(-1);
    return p.readAllStandardOutput();
}

// Sheet n (1, 2 ...) of the file.
inline QHash<QString, CelulaXlsx> celulasXlsx(const QString &arquivo, int folha = 1)
{
    QStringList compartilhadas;
    {
        QXmlStreamReader x(parteXlsx(arquivo, QStringLiteral("xl/sharedStrings.xml")));
        QString atual;
        bool dentro = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si") {
                atual.clear();
                dentro = true;
            } else if (x.isStartElement() && x.name() == u"t" && dentro) {
                atual += x.readElementText();
            } else if (x.isEndElement() && x.name() == u"si") {
                compartilhadas << atual;
                dentro = false;
            }
        }
    }
    QHash<QString, CelulaXlsx> celulas;
    QXmlStreamReader x(parteXlsx(arquivo, QStringLiteral("xl/worksheets/sheet%1.xml").arg(folha)));
    QString ref, tipo, estilo;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"c") {
            ref = x.attributes().value(QStringLiteral("r")).toString();
            tipo = x.attributes().value(QStringLiteral("t")).toString();
            estilo = x.attributes().value(QStringLiteral("s")).toString();
        } else if (x.isStartElement() && (x.name() == u"v" || x.name() == u"t")) {
            const QString v = x.readElementText();
            CelulaXlsx c;
            c.estilo = estilo;
            if (tipo == u"s")
                c.valor = compartilhadas.value(v.toInt());
            else if (tipo.isEmpty() || tipo == u"n") {
                c.numero = true;
                c.valor = v;
            } else
                c.valor = v;
            celulas.insert(ref, c);
        }
    }
    return celulas;
}

// The display format code of a cell's style (e.g. "#,##0.00;-#,##0.00"); "" for the general format.
inline QString formatoXlsx(const QString &arquivo, const CelulaXlsx &c)
{
    const QString estilos = QString::fromUtf8(parteXlsx(arquivo, QStringLiteral("xl/styles.xml")));
    QHash<QString, QString> formatos;
    QRegularExpression numFmt(QStringLiteral("<numFmt numFmtId=\"(\\d+)\" formatCode=\"([^\"]*)\""));
    for (auto it = numFmt.globalMatch(estilos); it.hasNext();) {
        const auto m = it.next();
        formatos.insert(m.captured(1), m.captured(2).replace(QStringLiteral("&quot;"), QStringLiteral("\"")));
    }
    const int inicio = estilos.indexOf(QStringLiteral("<cellXfs"));
    QRegularExpression xf(QStringLiteral("<xf numFmtId=\"(\\d+)\""));
    int n = 0;
    for (auto it = xf.globalMatch(estilos, inicio); it.hasNext(); ++n) {
        const auto m = it.next();
        if (n == c.estilo.toInt())
            return formatos.value(m.captured(1));
    }
    return {};
}

} // namespace tcepe::testing
