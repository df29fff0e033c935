// The revenue levels of the period in one statement, and their union grouped in memory: one
// call of the procedure instead of one per level.
#include "AnexosReceita.h"

#include <map>
#include <set>
#include <tuple>

namespace tcepe::reports {

// With a filter, "WHERE 1 = 1" lets each optional condition start with AND. Even when both filter
// fields are blank, the inner join still drops items that have no RECDIS row.
std::vector<ItemReceitaNivel> itensReceitaNivel(db::Transaction &tx, const QDate &inicio, const QDate &fim,
                                                const std::optional<FiltroVinculoReceita> &filtro)
{
    QString sql = QStringLiteral("SELECT A.FICHA, A.N1, A.N2, A.N3, A.N4, A.N5, A.N6, A.N7, A.NOME1, A.NOME2, A.NOME3, A.NOME4, "
                                 "A.NOME5, A.NOME6, A.NOME7, A.ORCADA_ATUAL, A.MES, A.ATUAL FROM RECEITA_NIVEL(?, ?) A");
    db::Params params{inicio, fim};
    if (filtro) {
        // Cast: bound alone, a value takes the column's width and a longer one fails instead of
        // matching nothing.
        sql += QStringLiteral(" INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA WHERE 1 = 1");
        if (!filtro->grupo.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND RECDIS.VINGRUPO = CAST(? AS VARCHAR(200))");
            params.emplace_back(filtro->grupo.trimmed());
        }
        if (!filtro->codigo.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND RECDIS.VINCODIGO = CAST(? AS VARCHAR(200))");
            params.emplace_back(filtro->codigo.trimmed());
        }
    }
    std::vector<ItemReceitaNivel> itens;
    for (const db::Row &r : tx.query(sql, params)) {
        ItemReceitaNivel i;
        // A null FICHA becomes 0.
        i.ficha = int(r[0].toInt().value_or(0));
        // The select list fixes the column positions: codes at 1 to 7, names at 8 to 14, then
        // forecast, period and to-date at 15, 16 and 17.
        for (int k = 0; k < kNiveisReceita; ++k) {
            i.nivel[size_t(k)] = r[1 + k].toString().trimmed();
            i.nome[size_t(k)] = r[1 + kNiveisReceita + k].toString().trimmed();
        }
        i.previsto = r[15].decimalOr();
        i.mes = r[16].decimalOr();
        i.atual = r[17].decimalOr();
        itens.push_back(std::move(i));
    }
    return itens;
}

// Each level is grouped by (code, name), summing the three amounts, and every group goes into one
// set ordered over all five fields. A row equal in every field to one from another level is kept
// once. For example, two items under N1 "1000" with 10 and 5 give one row of 15, and a level-2 row
// "1000" with the same name and sums merges into it.
std::vector<LinhaNivelReceita> uniaoDosNiveis(const std::vector<ItemReceitaNivel> &itens)
{
    const auto chave = [](const LinhaNivelReceita &l) { return std::tie(l.nivel, l.nome, l.previsto, l.mes, l.atual); };
    const auto menor = [&](const LinhaNivelReceita &a, const LinhaNivelReceita &b) { return chave(a) < chave(b); };
    std::set<LinhaNivelReceita, decltype(menor)> uniao(menor);
    for (size_t k = 0; k < size_t(kNiveisReceita); ++k) {
        std::map<std::pair<QString, QString>, LinhaNivelReceita> grupos;
        for (const ItemReceitaNivel &i : itens) {
            // An item whose code is empty at this level takes no part in this level's groups.
            if (i.nivel[k].isEmpty())
                continue;
            LinhaNivelReceita &g = grupos[{i.nivel[k], i.nome[k]}];
            g.nivel = i.nivel[k];
            g.nome = i.nome[k];
            g.previsto += i.previsto;
            g.mes += i.mes;
            g.atual += i.atual;
        }
        for (auto &[_, g] : grupos)
            uniao.insert(std::move(g));
    }
    return {uniao.begin(), uniao.end()};
}

} // namespace tcepe::reports
