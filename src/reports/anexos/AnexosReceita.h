// What the revenue annexes share: one call of the host's RECEITA_NIVEL for the period (each
// revenue item cut to its seven classification levels, with forecast, period and to-date
// collection), optionally restricted to a link group and code, and the union of the seven
// levels' sums as the rows of Annexes II and VIII, computed in memory from that one call.
#pragma once

#include "core/Decimal.h"
#include "core/db/Database.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace tcepe::reports {

inline constexpr int kNiveisReceita = 7;

// One row of RECEITA_NIVEL. A level without a code has an empty `nivel` there.
struct ItemReceitaNivel {
    int ficha = 0;
    std::array<QString, kNiveisReceita> nivel; // N1 .. N7
    std::array<QString, kNiveisReceita> nome;  // NOME1 .. NOME7
    Decimal previsto; // ORCADA_ATUAL
    Decimal mes;      // collected in the period
    Decimal atual;    // collected from 1 January to the period's end
};

// The menu's link filter: RECDIS.VINGRUPO and RECDIS.VINCODIGO, each only when not blank.
struct FiltroVinculoReceita {
    QString grupo;
    QString codigo;
};

// RECEITA_NIVEL(inicio, fim), one statement. With a filter (given, even empty) the items are
// joined to RECDIS and restricted by it, values bound; without one, the procedure alone.
std::vector<ItemReceitaNivel> itensReceitaNivel(db::Transaction &tx, const QDate &inicio, const QDate &fim,
                                                const std::optional<FiltroVinculoReceita> &filtro);

// A row of the union: a level's code and name with the sums of the items under it.
struct LinhaNivelReceita {
    QString nivel;
    QString nome;
    Decimal previsto, mes, atual;
    bool operator==(const LinhaNivelReceita &) const = default;
};

// The seven levels' sums, one row per code and name of each level; items without a code at a
// level are left out there. Identical rows of two levels (a code whose lower digits are zeros
// with the same sums) are listed once. Ordered by code, then name and amounts.
std::vector<LinhaNivelReceita> uniaoDosNiveis(const std::vector<ItemReceitaNivel> &itens);

} // namespace tcepe::reports
