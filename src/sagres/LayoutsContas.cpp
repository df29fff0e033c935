// Record tables of the chart of accounts (6), the bank accounts (7), the revenue items with
// their court codes (8) and the initial revenue forecast (11).
#include "sagres/LayoutsTabela.h"

namespace tcepe::sagres::tabela {

QList<FileLayout> layoutsContas()
{
    return {
        file(6, "ElencoContas.txt", "6. ELENCO CONTA CONTABIL",
             {frame(1), year(7, "exercise year"), digits(11, 20, "account"), cleanText(31, 80, "account title"),
              digits(111, 8, "account, short"), cleanText(119, 120, "function text"),
              oneOf(239, 1, "nature", {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}),
              cleanText(240, 200, "function text, long"),
              oneOf(440, 1, "bookkeeping", {QStringLiteral("S"), QStringLiteral("N")}),
              oneOf(441, 1, "system", {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}),
              digits(442, 1, "class"), digits(443, 20, "superior account"), digits(463, 2, "level"),
              digits(465, 2, "account kind (ESPECIFIC)"), frame(467)}),
        // The account number keeps its last character in upper case (FormataConta): a check
        // digit may be a letter, so it is cleaned text rather than digits.
        file(7, "CadastroContas.txt", "7. CADASTRO DE CONTA BANCÁRIA",
             {frame(1), cleanText(7, 12, "account number"), digits(19, 3, "bank"), digits(22, 6, "branch"),
              cleanText(28, 60, "account title"), digits(88, 20, "ledger account"),
              oneOf(108, 1, "classification", classificacoesConta()), digits(109, 6, "jurisdictional unit"),
              frame(115)}),
        // The court revenue code is SoNumeros without zero-fill: digits left-aligned.
        file(8, "RelacionamentoReceitaOrcamentaria.txt", "8. RELACIONAMENTO RECEITA ORÇAMENTÁRIA",
             {frame(1), digits(7, 11, "revenue item"), cleanText(18, 80, "revenue item name"),
              digitsOrBlank(98, 11, "court revenue code"),
              constant(109, 20, "ledger account", "62120000000000000000"), frame(129)}),
        file(11, "PrevisaoReceita.txt", "11. RECEITA PREVISTA ",
             {frame(1), year(7, "exercise year"), digits(11, 11, "revenue item"), amount(22, 16, "forecast"),
              digits(38, 6, "jurisdictional unit"), frame(44)}),
    };
}

} // namespace tcepe::sagres::tabela
