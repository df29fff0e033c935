// The 27 states of the PCASP and their constants (default sub-item, revenue key length, levels of
// the chart), and the two code carriers whose key forms depend on them: `TCatec` (expenditure
// nature) and `TCodre` (revenue nature). A code outside the 27 has no index; the national values
// stand in for it, so no table is ever read out of range.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tcepe::pcasp {

enum class TPCASPUF {
    ufAC, ufAL, ufAM, ufAP, ufBA, ufCE, ufDF, ufES, ufGO, ufMA, ufMG, ufMS, ufMT, ufPA,
    ufPB, ufPE, ufPI, ufPR, ufRJ, ufRN, ufRO, ufRR, ufRS, ufSC, ufSE, ufSP, ufTO,
};

constexpr int kQuantidadeUF = 27;

struct ConstantesUF {
    const char *subdesdobroPadrao; // zeros appended to a nature without sub-item
    int tamanhoCodre;              // digits of the revenue nature the rules are keyed by
    int quantidadeNiveis;          // levels of the state's chart of accounts
};

// The national standard's values: what a state outside the 27 gets.
constexpr ConstantesUF kConstantesNacionais{"00", 8, 7};

// The 27 codes in enumeration order ("AC" … "TO").
const QStringList &ListaUF();
// The state of an exact two-letter code; empty for anything else (blank, lower case, unknown).
std::optional<TPCASPUF> indiceUF(const QString &uf);
// The state's constants; the national ones for an empty optional.
const ConstantesUF &constantesUF(std::optional<TPCASPUF> uf);

// An expenditure nature in parts.
class TCatec {
public:
    QString categoria, grupo, modalidade, elemento, desdobro, subdesdobro;

    // Parts separated by "." or blanks; the sixth part and beyond run together as the sub-item.
    static TCatec deTexto(const QString &catec);
    // The dotted form (the last two parts only when present).
    QString texto() const;
    // The key form: the parts run together, then the sub-item or the state's default.
    QString ToString(std::optional<TPCASPUF> uf) const;
};

// A revenue nature as typed (dots allowed).
class TCodre {
public:
    QString codre;
    // Dots removed, cut to the state's key length.
    QString ToString(std::optional<TPCASPUF> uf) const;
};

} // namespace tcepe::pcasp
