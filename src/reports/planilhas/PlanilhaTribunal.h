// The court's spreadsheet ("Criar Planilha para Tribunal de Contas"): every expenditure event of a
// period (commitments, liquidations, payment discounts, payments, annulments), one line per event,
// grouped by entity under a bold "ENTIDADE: " line and ordered by commitment number, written as a
// typed .xlsx row by row from one read-only snapshot.
#pragma once

#include "reports/engine/Tabela.h"

#include "core/db/Database.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tcepe::reports {

struct ParametrosPlanilhaTribunal {
    QDate inicio;
    QDate fim;
    std::optional<int> entidade;     // none: every entity in one sheet
    bool somentePagamentos = false;  // "Gerar Somente os Pagamentos": payment discounts and payments
    bool restos = false;             // "Mostrar os Empenhos de Restos à Pagar": also extra-budget 3211...
};

// A month of the exercise: from its 1st to its last day (no January exception here).
ParametrosPlanilhaTribunal periodoPlanilhaDoMes(int mes, int ano);

inline const QString kMsgSemPeriodoPlanilha = QStringLiteral("Escolha o Mês de Referência ou Informe um Período !");
inline const QString kMsgSemDadosPlanilha = QStringLiteral("Sem Dados para Exportar...");

// The 32 columns: headings, types and widths.
const std::vector<ColunaTabela> &colunasPlanilhaTribunal();

// The events' query (every value bound) and its parameters.
std::pair<QString, db::Params> consultaPlanilhaTribunal(const ParametrosPlanilhaTribunal &p);

// One event row of the query as a sheet line.
LinhaTabela linhaPlanilhaTribunal(const db::Row &evento);

struct ResultadoPlanilhaTribunal {
    qint64 eventos = 0;   // event lines
    qint64 entidades = 0; // "ENTIDADE: " lines
    QString arquivo;      // the file written; empty when the choice of file was cancelled
};

// Runs the query in `tx` and writes `arquivo`. Nothing when the period has no event (the file is
// then left as it was). `progresso` hears the number of events written so far. Throws
// ErroPlanilha, ErroGravacao, db::DatabaseError; on any of them the file is left as it was.
std::optional<ResultadoPlanilhaTribunal> geraPlanilhaTribunal(db::Transaction &tx, const ParametrosPlanilhaTribunal &p,
                                                              const QString &arquivo,
                                                              const std::function<void(qint64)> &progresso = {});
// The same, asking for the file only once the period is known to have events (the window's save
// dialog); `escolheArquivo` returning nothing cancels with nothing written.
std::optional<ResultadoPlanilhaTribunal> geraPlanilhaTribunal(db::Transaction &tx, const ParametrosPlanilhaTribunal &p,
                                                              const std::function<std::optional<QString>()> &escolheArquivo,
                                                              const std::function<void(qint64)> &progresso = {});

} // namespace tcepe::reports
