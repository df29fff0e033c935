// Record tables of the balance files: bank reconciliation (29), opening and month-end balances
// of the bank accounts (30, 31), balances of the accounting accounts (45) and of the current
// accounts (46).
#include "sagres/LayoutsTabela.h"

namespace tcepe::sagres::tabela {

namespace {

// Files 30 and 31; the cash line of file 31 keeps its sign, so that file takes a signed amount.
QList<FieldLayout> saldoConta(bool comSinal)
{
    return {frame(1),
            cleanText(7, 12, "conta bancária"),
            comSinal ? signedAmount(19, 16, "saldo") : amount(19, 16, "saldo"),
            oneOf(35, 1, "classificação", classificacoesConta()),
            frame(36)};
}

// The nature is IndicadorNatureza's "0" or "1"; its empty answer (no amount, no nature, an
// account outside the classes of the chart) is not a nature the court knows.
FieldLayout natureza(int position, const char *name)
{
    return oneOf(position, 1, name, {QStringLiteral("0"), QStringLiteral("1")});
}

} // namespace

QList<FileLayout> layoutsSaldos()
{
    return {
        // Item kinds 1 to 4 of CONCILIA reach the file as "2", "5", "3", "4".
        file(29, "ConciliacaoBancaria.txt", "29. CONCILIACAOBANCARIA",
             {frame(1), cleanText(7, 12, "conta bancária"), digits(19, 8, "sequencial"),
              oneOf(27, 1, "tipo do item",
                    {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}),
              cleanText(28, 150, "descrição"), date(178, "data"), constant(186, 11, "fixed", "00000000000"),
              amount(197, 16, "valor"), oneOf(213, 1, "classificação", classificacoesConta()),
              oneOf(214, 1, "documento", {QStringLiteral("1"), QStringLiteral("4")}), frame(215)}),
        file(30, "SaldoInicial.txt", "30. SALDOINICIAL", saldoConta(false)),
        file(31, "SaldoMensal.txt", "31. SALDOMENSAL", saldoConta(true)),
        file(45, "SaldosContasContabeis.txt", "45. SALDOS DAS CONTAS CONTÁBEIS",
             {frame(1), digits(7, 20, "conta contábil"), amount(27, 16, "saldo inicial"),
              natureza(43, "natureza do saldo inicial"), amount(44, 16, "débitos"), amount(60, 16, "créditos"),
              amount(76, 16, "saldo final"), natureza(92, "natureza do saldo final"),
              amount(93, 16, "débitos de encerramento"), amount(109, 16, "créditos de encerramento"), frame(125)}),
        // The current-account code is built by the chart's expressions and may hold letters.
        file(46, "SaldosContasCorrentes.txt", "46. SALDOS DAS CONTAS CORRENTES",
             {frame(1), digits(7, 20, "conta contábil"), rawText(27, 30, "conta corrente"),
              amount(57, 16, "saldo inicial"), natureza(73, "natureza do saldo inicial"), amount(74, 16, "débitos"),
              amount(90, 16, "créditos"), amount(106, 16, "saldo final"), natureza(122, "natureza do saldo final"),
              amount(123, 16, "débitos de encerramento"), amount(139, 16, "créditos de encerramento"), frame(155)}),
    };
}

} // namespace tcepe::sagres::tabela
