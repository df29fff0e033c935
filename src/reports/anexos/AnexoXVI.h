// Annex XVI ("ANEXO TC-16", "QUADRO DE DETALHAMENTO DE CRÉDITOS ADICIONAIS"): the additional
// credits opened up to the month, one line per month and kind of source with the budget law, the
// latest decree of the line, and the sums split into supplementary and special credits.
#pragma once

#include "QuadroDespesa.h"

#include "core/db/Database.h"

namespace tcepe::reports {

inline const QString kJanelaAnexoXVI = QStringLiteral("TFrmAnexo_XVI");

// The source's name by DESALD.IE: 1 "Anulação" ... 5 "Superávit de Previsão", else "".
QString especieDaFonte(int ie);

// Detail keys: MES, IE, LEI, DTLEI, DECRETO, DTLAN, ESPECIE, VALOR, SUPLEMENTAR, ESPECIAL.
QuadroDespesa calculaAnexoXVI(db::Transaction &tx, const ContextoDespesa &c);
Report relatorioAnexoXVI(const QuadroDespesa &q);

} // namespace tcepe::reports
