// The court-ready journal of the sample (CONDIA_TCE): entries written as they happen, balances
// kept per entity, account and current-account columns, the year-end closing, and the monthly
// balances (CONPLA_TCE_MES) computed from the same entries.
#pragma once

#include "demo/Carga.h"
#include "demo/Plano.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <map>
#include <tuple>
#include <vector>

namespace tcepe::demo {

// Entry kinds (IE) of the sample's journal.
namespace ie {
constexpr int abertura = 1, receita = 2, empenho = 3, liquidacao = 4, pagamento = 5, extra = 6, transferencia = 7,
              credito = 8, restos = 9, deducao = 10, inscricao = 32, encerramentoOrcamentario = 33,
              encerramentoResultado = 34;
}

class Diario {
public:
    Diario(Carga &carga, int ano);

    // A debit and a credit of the same amount; a negative amount swaps the sides.
    void partida(int ug, const QDate &data, int ie, const QString &debito, const Dimensao &dd, const QString &credito,
                 const Dimensao &dc, Centavos valor);
    // One side alone (opening balances); `valor` positive is a debit.
    void lado(int ug, const QDate &data, int ie, const QString &conta, const Dimensao &d, Centavos valor);

    // 31 December: closes the budget accounts (IE 33) and the result accounts into the year's
    // result (IE 34), then writes the monthly balances of months 01 to 14.
    void encerrar();

    // Balances after the closing of the accounts of classes 1 and 2 (debit positive), per
    // entity, account and columns.
    SaldosPatrimoniais saldosPatrimoniais() const;

private:
    int indiceConta(const QString &balco) const;
    int dimensao(const Dimensao &d);
    void gravar(int ug, const QDate &data, int ie, int conta, int dim, Centavos debito, Centavos credito);

    Carga &carga_;
    Carga::Tabela &condia_;
    int ano_;
    int seq_ = 0;
    std::vector<ContaContabilCat> contas_;
    std::map<QString, int> indice_;
    QHash<QString, int> dimIndice_; // look-up only; dims_ keeps the order
    std::vector<Dimensao> dims_;
    std::map<std::tuple<int, int, int>, Centavos> saldo_;                 // ug, account, dims
    std::map<std::tuple<int, int, int>, std::pair<Centavos, Centavos>> mes_; // ug, account, month: debits, credits
};

} // namespace tcepe::demo
