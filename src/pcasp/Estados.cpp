/*
 * Maps two-letter state codes to the TPCASPUF enumeration and to per-state constants, and builds
 * the key forms of expenditure and revenue natures from them. ListaUF, TPCASPUF and kConstantes
 * share one order, so the position indiceUF finds is both the enumerator and the index into the
 * constants table. constantesUF returns the national constants for an empty optional.
 * TCatec::ToString and TCodre::ToString read the default sub-item and the revenue key length
 * through constantesUF.
 */
#include "pcasp/Estados.h"

#include <QRegularExpression>

namespace tcepe::pcasp {

namespace {

// Entries follow the order of ListaUF and TPCASPUF. Reordering one of the three without the others
// would give a state another state's constants. Each row holds the default sub-item, the revenue
// key length and the number of levels.
constexpr std::array<ConstantesUF, kQuantidadeUF> kConstantes{{
    {"00", 8, 8},        // AC
    {"00000000", 16, 11}, // AL
    {"00", 8, 7},        // AM
    {"00", 8, 7},        // AP
    {"00", 8, 7},        // BA
    {"00", 8, 7},        // CE
    {"00", 8, 7},        // DF
    {"00", 8, 7},        // ES
    {"00", 8, 7},        // GO
    {"00", 8, 7},        // MA
    {"00", 8, 7},        // MG
    {"00", 8, 7},        // MS
    {"0000", 10, 8},     // MT
    {"0000", 10, 8},     // PA
    {"00", 8, 7},        // PB
    {"00", 8, 7},        // PE
    {"00", 8, 7},        // PI
    {"0000", 12, 9},     // PR
    {"00", 8, 7},        // RJ
    {"00", 8, 7},        // RN
    {"000000", 14, 10},  // RO
    {"00", 8, 7},        // RR
    {"000000", 14, 10},  // RS
    {"00", 8, 7},        // SC
    {"00", 8, 7},        // SE
    {"00", 8, 7},        // SP
    {"00000000", 16, 11}, // TO
}};

} // namespace

const QStringList &ListaUF()
{
    static const QStringList lista{
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
        QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
        QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
    return lista;
}

std::optional<TPCASPUF> indiceUF(const QString &uf)
{
    // indexOf compares exactly and is case-sensitive, so "pe", " PE" or "" give -1 and no state.
    const qsizetype i = ListaUF().indexOf(uf);
    if (i < 0)
        return std::nullopt;
    // The position is the enumerator because both lists share one order: "PE" sits at position 15,
    // which is ufPE.
    return TPCASPUF(int(i));
}

const ConstantesUF &constantesUF(std::optional<TPCASPUF> uf)
{
    if (!uf)
        return kConstantesNacionais;
    // The enumeration has 27 enumerators, which matches the size of kConstantes.
    return kConstantes[size_t(*uf)];
}

TCatec TCatec::deTexto(const QString &catec)
{
    static const QRegularExpression separadores(QStringLiteral("[. ]"));
    // With "3.3.90.30.01.05.07" the fields become categoria "3", grupo "3", modalidade "90",
    // elemento "30" and desdobro "01", and subdesdobro becomes "0507". With fewer than five parts,
    // the later fields stay empty.
    const QStringList partes = catec.split(separadores, Qt::SkipEmptyParts);
    TCatec c;
    QString *campos[] = {&c.categoria, &c.grupo, &c.modalidade, &c.elemento, &c.desdobro};
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i < 5)
            *campos[i] = partes[i];
        else
            c.subdesdobro += partes[i];
    }
    return c;
}

QString TCatec::texto() const
{
    // Parts are rejoined one by one, so a sub-item that came from several parts comes back as one:
    // "…01.05.07" returns "…01.0507".
    QStringList partes{categoria, grupo, modalidade, elemento};
    if (!desdobro.isEmpty())
        partes << desdobro;
    if (!subdesdobro.isEmpty())
        partes << subdesdobro;
    return partes.join(QLatin1Char('.'));
}

QString TCatec::ToString(std::optional<TPCASPUF> uf) const
{
    // "3.3.90.30.01" with no sub-item gives "33903001" plus the national "00", so "3390300100".
    const QString sub = subdesdobro.isEmpty() ? QString::fromLatin1(constantesUF(uf).subdesdobroPadrao) : subdesdobro;
    return categoria + grupo + modalidade + elemento + desdobro + sub;
}

QString TCodre::ToString(std::optional<TPCASPUF> uf) const
{
    QString semPontos = codre;
    semPontos.remove(QLatin1Char('.'));
    // left() returns the whole text when it is shorter than the key length. "1112.50.01.00"
    // becomes "1112500100", and is cut to "11125001" under the national length of 8.
    return semPontos.left(constantesUF(uf).tamanhoCodre);
}

} // namespace tcepe::pcasp
