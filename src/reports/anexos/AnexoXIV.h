// Annex XIV, the personnel expenditure by organ ("ANEXO TC-14", "QUADRO DEMONSTRATIVO DA DESPESA
// COM PESSOAL"): per organ with personnel allocations (economic category "3.1..."), committed and
// paid in the month and up to it.
#pragma once

#include "AnexosExtra.h"

#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include <vector>

namespace tcepe::reports {

struct LinhaAnexoXIV {
    QString orgao; // PODER followed by ORGAO
    QString nome;
    Decimal empNoMes, empAteMes, pagNoMes, pagAteMes;
};

struct AnexoXIV {
    std::vector<LinhaAnexoXIV> linhas;
    LinhaAnexoXIV total;
};

// Needs a month (periodo.mes 1..12).
AnexoXIV calculaAnexoXIV(db::Transaction &tx, const ParametrosExtra &p);

inline const QString kJanelaAnexoXIV = QStringLiteral("TfrmAnexo_XIV");
Moldura molduraAnexoXIV(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao);
Tabela tabelaAnexoXIV(const AnexoXIV &a, const Moldura &moldura, const ClienteExtra &cliente, const QDate &hoje);
// A4 landscape; the four sums, the city and date, the accountant and the head of the entity.
Report relatorioAnexoXIV(const AnexoXIV &a, const Moldura &moldura, const ClienteExtra &cliente, const QDate &hoje);

} // namespace tcepe::reports
