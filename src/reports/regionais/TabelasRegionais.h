// The regional tables of a month (Tables I and II) and the monthly list of commitments,
// liquidations and payments ("ANEXO EXTRA"): each a computed table over one snapshot, its rows
// from a fixed number of grouped queries joined in memory.
#pragma once

#include "reports/engine/Moldura.h"
#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include "core/Decimal.h"
#include "core/db/Database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace tcepe::reports {

// The month of a regional table: the reference date is its last day.
struct ParametrosRegional {
    int mes = 0;
    int ano = 0;
    QDate referencia() const { return QDate(ano, mes, 1).addMonths(1).addDays(-1); }
    QString periodo() const { return QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano); }
};

// ---------------------------------------------------------------- Table I

struct LinhaTabelaI {
    QString nome, endereco, insmf, licitacao;
};
// "ENDER - COMPL - CEPCI/UF - CEP", each part only when present.
QString enderecoCompleto(const QString &ender, const QString &compl_, const QString &cidade, const QString &uf,
                         const QString &cep);
// "não há" for "DISPENSA", else LICIT, a blank and the process number.
QString licitacaoDeOrigem(const QString &licit, const QString &numero);
std::vector<LinhaTabelaI> calculaTabelaI(db::Transaction &tx, const ParametrosRegional &p);

// ---------------------------------------------------------------- Table II

struct LinhaTabelaII {
    int codif = 0;
    QString nome;
    QString lista; // the supplier's commitment numbers, ascending, joined by ", "
    Decimal empenhado, liquidado, pago;
};
std::vector<LinhaTabelaII> calculaTabelaII(db::Transaction &tx, const ParametrosRegional &p);

// ---------------------------------------------------------------- monthly list

enum class TipoEmpenhos { Orcamentarios = 0, Extra = 1, Restos = 2 };

struct ParametrosAnexoExtra {
    ParametrosRegional mes;
    TipoEmpenhos tipo = TipoEmpenhos::Orcamentarios;
    QDate inicio() const; // the 1st, or 2 January
};

struct LinhaAnexoExtra {
    int nempg = 0, numsub = 0;
    QString tpem;
    std::optional<QDate> emissao, liquidacao, pagamento; // the row's date under each non-zero amount
    QString insmf, nome, poder, orgao, funcao, subfuncao, programa, projativ, elemento, desdobro, fonte, historico;
    Decimal v, l, p;
};
struct AnexoExtra {
    std::vector<LinhaAnexoExtra> linhas;
    Decimal totalV, totalL, totalP;
};
// The events of the commitments (CALCULA_SITUACAO at the first parameter) dated from the second
// parameter on, summed per commitment, parcel and date; `condicao` is program text over the
// allocation I and the commitment D.
QString sqlEventosDosEmpenhos(const QString &condicao);
AnexoExtra calculaAnexoExtra(db::Transaction &tx, const ParametrosAnexoExtra &p);

// ---------------------------------------------------------------- tables and pages

Tabela tabelaTabelaI(const std::vector<LinhaTabelaI> &linhas);
Tabela tabelaTabelaII(const std::vector<LinhaTabelaII> &linhas);
Tabela tabelaAnexoExtra(const AnexoExtra &a);

// The heading of the regional tables: the court's lines, the title, the entity, "MM/YYYY".
Moldura molduraRegional(const DadosCliente &cliente, const QString &titulo, const QString &anexo, const QString &periodo);
Report relatorioTabelaI(const std::vector<LinhaTabelaI> &linhas, const Moldura &moldura);
Report relatorioTabelaII(const std::vector<LinhaTabelaII> &linhas, const Moldura &moldura);
Report relatorioAnexoExtra(const AnexoExtra &a, const Moldura &moldura, const DadosCliente &cliente);

} // namespace tcepe::reports
