// Annex V ("ANEXO TC-05", "DEMONSTRATIVO DA DESPESA REALIZADA POR CATEGORIA ECONOMICA"): per budget
// unit and economic category, the credits, commitments, payments and reservations of the month
// and of the year. calculaAnexoV reads one snapshot in a fixed number of queries.
#pragma once

#include "QuadroDespesa.h"

#include "core/db/Database.h"

namespace tcepe::reports {

inline const QString kJanelaAnexoV = QStringLiteral("TFrmAnexo_V");

// Detail keys: CATEC, NOMECATEC, CODLO, DotacaoAtu, EmpMes, EmpAcu, SaldoDisponivel, PagosMes,
// PagosAcu, EmpReserva, and the amounts they come from (Dotac, SuplePosAnt ..., RestosPagar).
QuadroDespesa calculaAnexoV(db::Transaction &tx, const ContextoDespesa &c);
Report relatorioAnexoV(const QuadroDespesa &q);

} // namespace tcepe::reports
