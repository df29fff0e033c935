// Annex XVII, the extra-budget revenue accounts ("ANEXO TC-17", "RELAÇÃO ANALÍTICA DE RECEITA
// EXTRA-ORÇAMENTÁRIA"): per journal account of the groups 313, 321 to 324 and entity, the balance
// before the period, the period's registrations and settlements and the balance after, either
// with settlements ("Inscrição e Baixa") or registrations alone ("Só Inscrição").
#pragma once

#include "AnexosExtra.h"

#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include <vector>

namespace tcepe::reports {

enum class ProcessaAnexoXVII {
    SoInscricao = 0,     // "Só Inscrição": credits alone, no "Baixa" column
    InscricaoEBaixa = 1  // "Inscrição e Baixa" (the default)
};

struct LinhaAnexoXVII {
    QString balco, titco;
    int empresa = 0;
    Decimal anterior, inscricao, baixa, atual;
};

struct AnexoXVII {
    ProcessaAnexoXVII processa = ProcessaAnexoXVII::InscricaoEBaixa;
    std::vector<LinhaAnexoXVII> linhas;
    LinhaAnexoXVII total;
};

// `p.variante` is the ProcessaAnexoXVII.
AnexoXVII calculaAnexoXVII(db::Transaction &tx, const ParametrosExtra &p);

inline const QString kJanelaAnexoXVII = QStringLiteral("TFrmAnexo_XVII");
Moldura molduraAnexoXVII(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao);
Tabela tabelaAnexoXVII(const AnexoXVII &a, const Moldura &moldura, const ClienteExtra &cliente, const QDate &hoje);
Report relatorioAnexoXVII(const AnexoXVII &a, const Moldura &moldura, const ClienteExtra &cliente, const QDate &hoje);

} // namespace tcepe::reports
