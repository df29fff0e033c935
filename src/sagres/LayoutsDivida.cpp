// Record tables of the funded-debt files of the year-end run: credit operations (49) and other
// debts with their creditor (50).
#include "sagres/LayoutsTabela.h"

namespace tcepe::sagres::tabela {

QList<FileLayout> layoutsDivida()
{
    // Law and contract are SoNumeros left-aligned: digits, then blanks. The creditor of file
    // 50 is written as stored, accents and quotes included.
    return {
        file(49, "DividaFundadaOperacaoCredito.txt", "49. DÍVIDA FUNDADA OPERAÇÃO DE CRÉDITO",
             {frame(1), year(7, "ano"), oneOf(11, 1, "tipo", {QStringLiteral("1"), QStringLiteral("2")}),
              digitsOrBlank(12, 9, "lei"), date(21, "data da lei"), digitsOrBlank(29, 9, "contrato"),
              amount(38, 16, "saldo (tipo 1)"), amount(54, 16, "inscrição (tipo 1)"), amount(70, 16, "baixa (tipo 1)"),
              amount(86, 16, "saldo (tipo 2)"), amount(102, 16, "inscrição (tipo 2)"),
              amount(118, 16, "baixa (tipo 2)"), frame(134)}),
        file(50, "DividaFundadaOutraOperacaoCredito.txt", "50. DÍVIDA FUNDADA OUTRAS OPERAÇÕES DE CRÉDITO",
             {frame(1), year(7, "ano"), oneOf(11, 1, "tipo", {QStringLiteral("3")}), digitsOrBlank(12, 9, "lei"),
              date(21, "data da lei"), digitsOrBlank(29, 9, "contrato"), rawText(38, 80, "credor"),
              amount(118, 16, "saldo"), amount(134, 16, "inscrição"), amount(150, 16, "baixa"), frame(166)}),
    };
}

} // namespace tcepe::sagres::tabela
