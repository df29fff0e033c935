// Annex XI ("ANEXO TC-11", "DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA"): per allocation,
// the initial allocation, its alterations in and up to the month, the updated allocation, what
// was committed and paid in and up to the month, the balance and what is left to pay.
#pragma once

#include "QuadroDespesa.h"

#include "core/db/Database.h"

namespace tcepe::reports {

inline const QString kJanelaAnexoXI = QStringLiteral("TFrmAnexo_XI");

// Detail keys: FICHA, FUNCAO, PROGRAMA, PROJATIV, CATEC, CODLO, DOTAC, SupleMes, SuplementacaoAcu,
// DotacaoAtu, EmpMes, EmpAcu, SaldoDisponivel, PagosMes, PagosAcu, RestosPagar, SupleAnt.
QuadroDespesa calculaAnexoXI(db::Transaction &tx, const ContextoDespesa &c);
Report relatorioAnexoXI(const QuadroDespesa &q);

} // namespace tcepe::reports
