// The pension-fund statements: "EXECUÇÃO ORÇAMENTÁRIA" (the fund's revenue and commitments on
// fixed lists of classifications, kept as data tables) and "ACOMPANHAMENTO CONTÁBIL" (balances of
// the journal's balance-sheet and variation accounts with their chart parents, the net-worth and
// result lines and the sum lines), each for the period and accumulated to its end.
#pragma once

#include "reports/engine/Moldura.h"
#include "reports/engine/Parametros.h"
#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include "core/Decimal.h"
#include "core/db/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tcepe::reports {

// ---------------------------------------------------------------- execution statement

// One printed line and the code prefixes it sums, exactly as given (the lines need not add up).
struct LinhaFunPrevI {
    const char *conta;
    QStringList prefixos;
};
const std::vector<LinhaFunPrevI> &linhasReceitaFunPrev();
const std::vector<LinhaFunPrevI> &linhasDespesaFunPrev();

struct ValorFunPrevI {
    QString conta;
    QString nome; // indented by the code's level
    Decimal mes, acumulado;
};

struct FunPrevI {
    std::vector<ValorFunPrevI> receita, despesa;
};

// Indentation of a row's name: revenue codes "1000.00.00" style, expenditure "3.1.90.01" style.
int recuoReceita(const QString &conta);
int recuoDespesa(const QString &conta);

FunPrevI calculaFunPrevI(db::Transaction &tx, const Periodo &periodo);
Moldura molduraFunPrevI(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao);
Tabela tabelaFunPrevI(const FunPrevI &f, const Moldura &moldura, const DadosCliente &cliente);
Report relatorioFunPrevI(const FunPrevI &f, const Moldura &moldura, const DadosCliente &cliente);

// ---------------------------------------------------------------- accounting statement

// How a row entered the list: a journal account (whole code), or its chart parent of four, three
// or two leading characters. The prefix its sums take follows that level.
enum class NivelConta { Diario = 6, Quatro = 4, Tres = 3, Dois = 2 };
QString prefixoDaConta(const QString &balco, NivelConta nivel);

struct LinhaFunPrevII {
    QString balco;
    QString titulo; // indented
    Decimal devMes, creMes, devAcu, creAcu;
    bool soma = false; // "SOMA: " (a rule above it)
};

struct FunPrevII {
    std::vector<LinhaFunPrevII> ativo, passivo, varAtivas, varPassivas;
};

FunPrevII calculaFunPrevII(db::Transaction &tx, const Periodo &periodo);
Moldura molduraFunPrevII(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao);
Tabela tabelaFunPrevII(const FunPrevII &f, const Moldura &moldura, const DadosCliente &cliente);
Report relatorioFunPrevII(const FunPrevII &f, const Moldura &moldura, const DadosCliente &cliente);

} // namespace tcepe::reports
