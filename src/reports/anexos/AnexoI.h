// Annex I, the financial trial balance ("ANEXO TC-01", "BALANCETE FINANCEIRO"): money in on the
// left (revenue, extra-budget receipts, opening cash), money out on the right (expenditure,
// extra-budget payments, closing cash), in three variants. calculaAnexoI is the computed table,
// a pure function of one snapshot; the renderers lay the two sides side by side.
#pragma once

#include "reports/engine/Moldura.h"
#include "reports/engine/Parametros.h"
#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include "core/Decimal.h"
#include "core/db/Database.h"

#include <QString>

#include <optional>
#include <vector>

namespace tcepe::reports {

enum class VarianteAnexoI {
    Orcamentario = 0, // "Financeiro - Orçamentário": the journal CONDIA
    Funcao = 1,       // "Financeiro - Função": receipts, payments by function, cash movements
    Grupo = 2         // "Financeiro - Grupo Econ.": payments by economic group
};
QString nomeDaVariante(VarianteAnexoI v);

struct ParametrosAnexoI {
    Periodo periodo; // its month (0 for a typed period) drives the payables lines
    std::optional<int> entidade;
    VarianteAnexoI variante = VarianteAnexoI::Orcamentario;
};

struct LinhaAnexoI {
    QString balco; // the row's code
    QString nome;  // as printed, leading blanks indenting
    int coluna = 0; // 1 detail, 2 sub-total, 3 total
    std::optional<Decimal> valor; // none: a title or blank line
    Decimal emColuna(int c) const { return c == coluna ? valor.value_or(Decimal{}) : Decimal{}; }
};

struct LadoAnexoI {
    std::vector<LinhaAnexoI> linhas;
    Decimal total; // the sum of column 3
    const LinhaAnexoI *linha(const QString &balco) const;
};

struct AnexoI {
    LadoAnexoI receita; // left
    LadoAnexoI despesa; // right
    VarianteAnexoI variante = VarianteAnexoI::Orcamentario;
};

// Reads everything in `tx` (open it as a read-only snapshot).
AnexoI calculaAnexoI(db::Transaction &tx, const ParametrosAnexoI &p);

inline const QString kJanelaAnexoI = QStringLiteral("TFrmAnexo_I");

// The two sides zipped row by row (the longer side sets the rows), totals, frame lines.
Tabela tabelaAnexoI(const AnexoI &anexo, const Moldura &moldura, const DadosCliente &cliente);
// Letter portrait, the court's heading, both sides paginated together, totals and signatures.
Report relatorioAnexoI(const AnexoI &anexo, const Moldura &moldura, const DadosCliente &cliente);
// The frame of Annex I for a period.
Moldura molduraAnexoI(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao);

} // namespace tcepe::reports
