// The reference period table, typed numbers and the entity filter of a run.
#include "sagres/ExportacaoEstado.h"

#include "core/Funcoes.h"
#include "sagres/FuncoesTCE.h"

#include <QDir>
#include <QStringList>

#include <limits>
#include <stdexcept>

namespace tcepe::sagres {

namespace {

QString literal(const QDate &d)
{
    return QLatin1Char('\'') + d.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}

} // namespace

PeriodoReferencia periodoDaReferencia(int referencia, int ano)
{
    // Checked before any QDate is built, so a reference such as 14 never reaches QDate(ano, 14,
    // 1).
    if (referencia < 1 || referencia > 13)
        throw std::invalid_argument("periodoDaReferencia: reference outside 1 to 13");
    PeriodoReferencia p;
    p.referencia = referencia;
    if (referencia == 13) {
        // Reference 13 is the single day 31 December: DtIni, DtFim and inicio all hold it, the
        // initial files are left out and the chart of accounts is not sent.
        p.DtIni = p.DtFim = p.inicio = QDate(ano, 12, 31);
        p.chINICIAL = true;
        p.chElenco = false;
    } else {
        p.inicio = QDate(ano, referencia, 1);
        p.DtFim = QDate(ano, referencia, UltimoDiaMes(referencia, ano));
        // January starts on the 2nd as a date, while its queries start on the 1st.
        p.DtIni = referencia == 1 ? QDate(ano, 1, 2) : p.inicio;
        p.chINICIAL = referencia != 1;
        p.chElenco = referencia == 1;
    }
    // Both texts come from inicio and DtFim, so January's queries read '01.01.yyyy' even though
    // DtIni is the 2nd; 5 March 2024 prints as '05.03.2024'.
    p.sDtIni = literal(p.inicio);
    p.sDtFim = literal(p.DtFim);
    return p;
}

QString textoDaReferencia(int referencia)
{
    return textoReferencia(referencia);
}

std::optional<int> numeroDigitado(const QString &texto)
{
    const QString t = texto.trimmed();
    // Eleven digits can never fit an int; ten digits still can exceed it, which the 64-bit check
    // below catches, so 9999999999 gives nullopt.
    if (t.isEmpty() || t.size() > 10)
        return std::nullopt;
    // Only ASCII digits pass, so a sign, an inner blank or a decimal point gives nullopt.
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qint64 n = t.toLongLong();
    if (n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(n);
}

QString diretorioDaPasta(const QString &pasta)
{
    QString d = pasta;
    // At least one character is kept, so "/" stays the root, while "C:\\REMESSA\\" becomes
    // "C:\\REMESSA".
    while (d.size() > 1 && (d.endsWith(u'\\') || d.endsWith(u'/')))
        d.chop(1);
    if (d.endsWith(u':')) // "C:\\" is the drive's root, "C:" would be its current folder
        d += u'/';
    return d;
}

QString EstadoExecucao::caminhoFinal(const QString &nomeArquivo) const
{
    return QDir(diretorio()).filePath(nomeArquivo);
}

QString FiltroEmpresa::FILTRO_EMPRESA_IN() const
{
    QStringList numeros;
    for (const int e : empresas)
        numeros << QString::number(e);
    // An empty list gives "()".
    return QLatin1Char('(') + numeros.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString FiltroEmpresa::FILTRO_EMPRESA() const
{
    if (incluiSemEmpresa)
        return QStringLiteral(" AND (TABEMPRESA.EMPRESA IN ") + FILTRO_EMPRESA_IN() +
               QStringLiteral(" OR TABEMPRESA.EMPRESA IS NULL) ");
    return QStringLiteral(" AND (TABEMPRESA.EMPRESA IN ") + FILTRO_EMPRESA_IN() + QStringLiteral(") ");
}

QString FiltroEmpresa::para(const QString &alias) const
{
    QString f = FILTRO_EMPRESA();
    // Every occurrence is replaced, so the IS NULL branch gets the alias too.
    f.replace(QStringLiteral("TABEMPRESA"), alias);
    return f;
}

} // namespace tcepe::sagres
