// Annex VI ("ANEXO TC-06", "BALANCETE DA DESPESA"): per allocation, grouped by unit and
// functional code, the credits, then what was committed, liquidated, annulled, paid and is left
// to pay, of the month and of the year, each allocation on four lines.
#pragma once

#include "QuadroDespesa.h"

#include "core/db/Database.h"

namespace tcepe::reports {

inline const QString kJanelaAnexoVI = QStringLiteral("TFrmAnexo_VI");

// Detail keys: FICHA, CATEC, CATEGORIA, CFPRO, CODLO, Dotac, SuplePosMes, SupleNegMes,
// TotalCreditos, SaldoDisponivel, EmpMes, LiquidadoMes, EmpAnuMes, PagosMes, RestosPagar, EmpAcu,
// LiquidadoAcu, EmpAnuAcu, PagosAcu, PagtoEfetuar, and the amounts they come from.
QuadroDespesa calculaAnexoVI(db::Transaction &tx, const ContextoDespesa &c);
Report relatorioAnexoVI(const QuadroDespesa &q);

} // namespace tcepe::reports
