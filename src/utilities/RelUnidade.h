// The report of budget units with different entities (`TfrmRelUnidade`): for the unit code the
// court's inconsistency report shows, the commitments recorded in that unit whose entity has a
// court code (TABEMPRESA.CODAUDESP, 0 when null) other than the unit's own. A computed table over
// one snapshot, laid out on landscape Letter with striped rows.
#pragma once

#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include "core/db/Database.h"

#include <QString>

#include <optional>
#include <vector>

namespace tcepe::utilities {

struct LinhaRelUnidade {
    db::Value entidade; // DESDIS.EMPRESA
    db::Value empenho;  // DESPES.NEMPG
    QString poder;      // characters 1 and 2 of CODLO_ANT
    QString uniOrc;     // characters 2 to 6 of CODLO_ANT
    int sagres = 0;     // the entity's court code, 0 when null
    QString nome;       // the unit's name, 60 characters
    QString cpf;        // the unit manager's CPF, 15 characters; empty without a manager
};

struct RelUnidade {
    QString codigo;          // the unit code as typed (blanks around it removed)
    int codigoTribunal = 0;  // the unit's own court code
    std::vector<LinhaRelUnidade> linhas;
};

// The unit's court code: that of the entity of the unit's allocations with the lowest entity
// number (then the lowest allocation); nothing when the unit has no allocation with an entity.
std::optional<int> codigoTribunalDaUnidade(db::Transaction &tx, const QString &codigo);
// The commitments of the unit under another court code, ordered by entity, commitment and CPF, each
// distinct row once. Carried-over commitments are those still to pay on 1 January of `ano`.
std::vector<LinhaRelUnidade> calculaLinhasRelUnidade(db::Transaction &tx, const QString &codigo, int codigoTribunal,
                                                     int ano);
// Both steps; nothing when the unit has no allocation (the caller says so).
std::optional<RelUnidade> calculaRelUnidade(db::Transaction &tx, const QString &codigo, int ano);

inline const QString kTituloRelUnidade = QStringLiteral("Empenhos Com Unidade Orçamentária Diferente no Exercício Atual");
// The messages of the window and the command line.
inline const QString kSemCodigoRelUnidade = QStringLiteral("Informe o Código da Unidade Orçamentária Conforme SAGRES!");
QString mensagemSemEntidade(const QString &codigo);

reports::Tabela tabelaRelUnidade(const RelUnidade &rel);
reports::Report relatorioRelUnidade(const RelUnidade &rel);

} // namespace tcepe::utilities
