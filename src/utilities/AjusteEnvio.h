// The lists of the two sending-reference adjustment windows: the suppliers sent to SAGRES
// (SAGRES_FORNECEDOR, REF "MM.YYYY") and the bank accounts (DESCON, DT_INSERIR). Each list is an
// editable ModeloTabela whose changes stay cached until saved in one transaction; a changed key
// (CPFCNPJ) updates the row found by the key it was read with.
#pragma once

#include "core/ModeloTabela.h"
#include "core/db/Database.h"

#include <QString>

#include <optional>

namespace tcepe::utilities {

struct ConsultaLista {
    QString sql;
    db::Params params;
};

// Every supplier, ordered by REF, NOME.
ConsultaLista consultaFornecedores();
// "Filtrar": the suppliers with a REF whose CPFCNPJ and NOME contain the texts not blank (case
// as typed), ordered by REF, NOME.
ConsultaLista consultaFornecedoresFiltrados(const QString &nome, const QString &cpfcnpj);
// REF, CPFCNPJ and NOME are written; CIDADE is shown only. Called after each opening.
void preparaFornecedores(ModeloTabela &modelo);

// The bank accounts with their entity's name, ordered by CONTA; an entity above 0 restricts them.
ConsultaLista consultaContas(std::optional<int> empresa = std::nullopt);
// Only DT_INSERIR is written; the columns carry the grid's titles. Called after each opening.
void preparaContas(ModeloTabela &modelo);

// "Alterar Todas": the value in `coluna` of every listed row (cached, not saved).
void alteraTodas(ModeloTabela &modelo, const QString &coluna, const db::Value &valor);

} // namespace tcepe::utilities
