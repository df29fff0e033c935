// The budget units of the year (units with ordinary allocations, the previous-structure units
// of commitments, and those of commitments carried over that still have an amount to pay), the
// look-ups of a typed agent or unit code, and the all-units action of the period registers:
// one period per unit, written in one transaction.
#pragma once

#include "core/ModeloTabela.h"
#include "registers/Cadastros.h"

#include <optional>
#include <vector>

namespace tcepe::registers {

// CADCLI.MEXER: the financial year.
int anoExercicio(db::Connection &conexao);

// The picker's search: none lists every unit.
enum class BuscaUnidade { Codigo, ComecaCom, Contem };
// The union of the three sources (duplicates removed) ordered by branch and code: PODER, CODLO,
// NOME. `todasUnidades` is the all-units action's reading, where the carried-over commitments'
// units must exist in TABUNIDADE.
Consulta consultaUnidades(int ano, std::optional<BuscaUnidade> busca = {}, const QString &texto = {},
                          bool todasUnidades = false);

struct Unidade {
    QString codigo;
    QString nome;
};
// The all-units action's units, each code once (a unit listed under two branches is one unit).
std::vector<Unidade> unidadesDoExercicio(db::Connection &conexao);

// The agent with the typed code (CODIGO, CPF, NOME); none when absent or not a number.
std::optional<db::Row> agentePorCodigo(db::Connection &conexao, const QString &texto);
// The first unit, in code order, of a branch other than 99 whose code starts with the text.
std::optional<Unidade> unidadePorCodigo(db::Connection &conexao, const QString &texto);

// The all-units action on a period record (`registro`, row `linha`: the record on screen, new
// or loaded): that row takes the first unit, every other unit a new row with CODIGO 0, all with
// the agent and the dates; everything is applied in one transaction. On a rejection nothing is
// saved, the rejection went to `TrataErroBanco`, and the added rows are dropped again. True when
// every row was written; the row's key is then the one the database gave it (an existing row
// keeps its own).
bool cadastraTodasUnidades(db::Connection &conexao, ModeloTabela &registro, int linha,
                           const std::vector<Unidade> &unidades, const db::Value &agente, const db::Value &inicio,
                           const db::Value &fim);

} // namespace tcepe::registers
