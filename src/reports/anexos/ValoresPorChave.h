// The pattern of the expenditure annexes: one query lists the rows, and the amounts of each
// column come from grouped queries keyed by the row's key (an allocation, a unit and category),
// one query per source table whatever the number of rows, joined in memory. A key without an
// amount reads as 0. Months are month numbers of the exercise: in, up to or before the month.
#pragma once

#include "core/Decimal.h"
#include "core/db/Database.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace tcepe::reports {

enum class RelacaoMes { No, Ate, Antes }; // = month, <= month, < month

// "EXTRACT(MONTH FROM <coluna>) = ?" (or <=, <): the month is bound after it.
QString condicaoMes(const QString &coluna, RelacaoMes relacao);

// One amount of a source: SUM(<expressao>) over the rows that meet <condicao>.
struct ValorChave {
    QString nome;      // "EmpMes"
    QString expressao; // "E.VADEM" (program text)
    QString condicao;  // program text with ? placeholders; empty: every row
    db::Params params; // the values of the condition's placeholders, in order
};

// A grouped query of one source: "SELECT <chave...>, SUM(CASE WHEN <condicao> THEN <expressao> END)...
// <de> GROUP BY <chave...>".
struct ConsultaPorChave {
    QString de;        // "FROM ... [WHERE ...]" (program text)
    db::Params params; // of `de`
    QStringList chave; // key expressions, e.g. {"D.CODLO", "D.CATEC"}
    std::vector<ValorChave> valores;
};

class ValoresPorChave {
public:
    // Runs the query once and keeps each amount by name and key.
    void carrega(db::Transaction &tx, const ConsultaPorChave &consulta);
    // The amount, 0 when the key has none.
    Decimal valor(const QString &nome, const QString &chave) const;

    // The key of a row: its parts joined (NULL as empty), as the queries' keys are read.
    static QString chaveDe(const QStringList &partes);

private:
    QHash<QString, QHash<QString, Decimal>> valores_; // name → key → amount
};

} // namespace tcepe::reports
