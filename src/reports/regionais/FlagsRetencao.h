// The withholding flags of the revenue items (RECDIS.INSS, PREV, IRRF, ISSQN), which decide the
// withholding columns of ANUAIS III: the items offered, the click rule (one flag at most), and the
// save, which applies every change in one transaction (bounded lock wait) and says what changed.
#pragma once

#include "core/db/Database.h"

#include <QString>

#include <array>
#include <stdexcept>
#include <vector>

namespace tcepe::reports {

enum class FlagRetencao { Inss = 0, Prev = 1, Irrf = 2, Issqn = 3 };
inline constexpr std::array<const char *, 4> kColunasFlag = {"INSS", "PREV", "IRRF", "ISSQN"};

struct FlagsFicha {
    int ficha = 0;
    QString descricao;                 // RECTAB.NOMRE
    std::array<bool, 4> marcadas{};    // by FlagRetencao; "S" is true, anything else false
    std::array<QString, 4> lidas;      // as read ("S", "N", "" for null): the save's check
    bool marcada(FlagRetencao f) const { return marcadas[size_t(f)]; }
};

// The items of the grid: extra-budget items and revenue codes "1113.05..." and "1112.04...",
// with a withholding (DESCSUB) on them, by FICHA.
std::vector<FlagsFicha> carregaFlagsRetencao(db::Connection &conexao);

// A click on one flag: not marked, it becomes the only one marked; marked, all four are cleared.
void alternaFlag(FlagsFicha &f, FlagRetencao flag);

struct MudancaFlags {
    int ficha = 0;
    std::array<bool, 4> antes{};
    std::array<bool, 4> depois{};
};

// The rows, as read and as edited, that differ, with their flags as read, before and after.
std::vector<MudancaFlags> mudancasFlags(const std::vector<FlagsFicha> &lidas, const std::vector<FlagsFicha> &editadas);

// An item changed by someone else since it was read (nothing of the save was written).
struct FlagsAlteradas : std::runtime_error {
    explicit FlagsAlteradas(int ficha);
    int ficha;
};

// Writes the changes (only the four flags, key FICHA) in one transaction; each update also checks
// that the row still holds the flags as read. Any failure rolls back every change and throws
// (FlagsAlteradas, db::DatabaseError). Returns what was written.
std::vector<MudancaFlags> gravaFlagsRetencao(db::Connection &conexao, const std::vector<FlagsFicha> &lidas,
                                             const std::vector<FlagsFicha> &editadas);

// One line per change, for the user: "Ficha 12: INSS → RPPS" (flags by their titles; "nenhuma").
QString descreveMudancas(const std::vector<MudancaFlags> &mudancas);

} // namespace tcepe::reports
