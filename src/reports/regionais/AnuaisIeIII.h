// ANUAIS I ("Empenhos/Liquidações/Pagamentos") and ANUAIS III ("Relação da Despesa"): a year (or
// a period) of expenditure events, one line each, for the court's regional office. ANUAIS III
// carries the withholdings by kind, decided by the revenue items' flags (FlagsRetencao.h).
#pragma once

#include "AnuaisII.h"
#include "TabelasRegionais.h"

#include "reports/engine/Tabela.h"

#include "core/Decimal.h"
#include "core/db/Database.h"

#include <optional>
#include <vector>

namespace tcepe::reports {

enum class TipoAnuaisI { Orcamentarios = 0, Extra = 1, Restos = 2, Todos = 3 };

struct ParametrosAnuaisI {
    ParametrosAnuais periodo;
    TipoAnuaisI tipo = TipoAnuaisI::Todos;
    QString categoria; // the "Categoria:" mask as typed ("3.1.90.  .  "); empty: every category
};

// 11 characters: 999.999.999-99; 14: 99.999.999/9999-99; any other length: empty.
QString formataCpfCnpj(const QString &insmf);
// The category mask as a LIKE pattern: every blank "_" (any one character), then "%".
QString padraoCategoria(const QString &mascara);

struct LinhaAnuaisI {
    LinhaAnexoExtra evento; // its `fonte` is VINGRUPO alone here
    QString vincodigo;
    QString licitacao, contrato, cheque, banco, agencia, conta, contaCompleta;
};
std::vector<LinhaAnuaisI> calculaAnuaisI(db::Transaction &tx, const ParametrosAnuaisI &p);
Tabela tabelaAnuaisI(const std::vector<LinhaAnuaisI> &linhas);

struct LinhaAnuaisIII {
    int nempg = 0, numsub = 0;
    QString lanc; // "EMPENHO", "LIQUIDACAO", "PAGAMENTO", "ANULAÇÃO"
    std::optional<QDate> data;
    QString tipo, fornecedor, insmf, endereco, historico, codlo, funcional, catec;
    Decimal empenho, liquidado, pago, anulado;
    Decimal irrf, issqn, inss, rpps, outros; // on the first payment line of the commitment and sub-number
    std::optional<Decimal> liquidoPago;      // payment lines only
    std::optional<int> entidade;
};
std::vector<LinhaAnuaisIII> calculaAnuaisIII(db::Transaction &tx, const ParametrosAnuais &p);
// TIPO_EMPENHO: "S" for an event other than "EMPENHO" unless TPEM is "OR"; else O/G/E for OR/GL/ES, else TPEM.
QString tipoEmpenhoAnuaisIII(const QString &lanc, const QString &tpem);
Tabela tabelaAnuaisIII(const std::vector<LinhaAnuaisIII> &linhas);

} // namespace tcepe::reports
