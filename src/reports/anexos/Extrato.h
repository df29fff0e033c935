// The bank statement ("EXTRATO DE CONTAS CORRENTES"): for a period, the entries of one account,
// of every account of one bank, or of all accounts, each account with its balance before the
// period, the running balance of the host's EXTRATO procedure, its totals and "Saldo Atual".
// Also the searches of the statement's two lookups (accounts, banks), every value bound.
#pragma once

#include "reports/engine/Moldura.h"
#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include "core/Decimal.h"
#include "core/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tcepe::reports {

inline const QString kJanelaExtrato = QStringLiteral("TFrmextrato");
inline const QString kSemMovimentoExtrato = QStringLiteral("Não existe movimentação no periodo especificado!");
inline const QString kEntreDataInicial = QStringLiteral("Entre com a data inicial");
inline const QString kEntreDataFinal = QStringLiteral("Entre com a data final");

// What the window's choices say (the CLI's options alike).
struct ParametrosExtrato {
    QDate inicio;
    QDate fim;
    bool porBanco = false; // "Contas do Banco..." instead of "Conta Numero..."
    QString conta;         // "Conta"
    QString banco;         // "Banco"
    bool porValor = false; // "Ordem": "Valor" instead of "Cheque"
    bool semCaixa = false;      // "Não Mostrar Tesouraria/Caixa"
    bool semDescontos = false;  // "Não Mostrar Lançamentos de Descontos (Conta caixa)"
    bool novaPagina = false;    // "Mudar de Pagina na mudança  de conta"

    // The procedure's account and bank arguments: the typed value when its choice is made and
    // the edit is not blank, else "%".
    QString argumentoConta() const;
    QString argumentoBanco() const;
};

struct LancamentoExtrato {
    qint64 nlanc = 0;
    std::optional<QDate> data;
    QString ordem; // "OC 00012", "OP 00034", "TR 00005" or ""
    QString cheque;
    QString historico;
    Decimal debito, credito, saldo;
};

struct ContaExtrato {
    QString conta, banco, bancoNome, agencia, titulo;
    Decimal saldoAnterior;
    std::vector<LancamentoExtrato> lancamentos;
    Decimal debito, credito; // "Total . ."
    Decimal saldoAtual;      // the balance after the account's last entry
};

struct Extrato {
    ParametrosExtrato parametros;
    std::vector<ContaExtrato> contas; // empty: no movement in the period
    Decimal debito, credito;          // "Total Geral . ."
};

// Reads everything in `tx` (open it as a read-only snapshot).
Extrato calculaExtrato(db::Transaction &tx, const ParametrosExtrato &p);

// "Periodo de 01/03/2024 ate 31/03/2024".
QString linhaPeriodoExtrato(const ParametrosExtrato &p);
Moldura molduraExtrato(const DadosCliente &cliente, const ParametrosExtrato &p, const QImage &brasao);
Tabela tabelaExtrato(const Extrato &e, const Moldura &moldura);
// A4 landscape, one group per account (a new page per account when asked).
Report relatorioExtrato(const Extrato &e, const Moldura &moldura);

// ---------------------------------------------------------------- lookups

// The account lookup's search fields; blank fields are left out.
struct FiltroContas {
    QString conta;   // "N Conta": begins with the first ";" piece, contains each further piece
    QString recurso; // "Recurso": likewise
    QString banco;   // "N Banco": equal
    QString balco;   // "Cod Patrim.": begins with
    QStringList tipos; // ticked kinds among "FM", "FO", "EI", "EF"
    QString grupoVinculo;  // begins with, a blank standing for any one character
    QString codigoVinculo; // likewise
};
struct ConsultaSql {
    QString sql;
    db::Params params;
};
// The lookup's columns of DESCON with the filter's conditions, sorted by RECUR.
ConsultaSql consultaContas(const FiltroContas &f);
// Every bank, by code.
ConsultaSql consultaBancos();
// Whether DESCON holds the account, BANCOS the bank.
bool contaExiste(db::Connection &c, const QString &conta);
bool bancoExiste(db::Connection &c, const QString &banco);

} // namespace tcepe::reports
