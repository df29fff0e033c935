// Record tables of the carried-over commitment files (restos a pagar): registration (24),
// annulments (25), payments (26, 27), withholdings (28), payment annulments (35), liquidations
// (43) and their annulments (44).
#include "sagres/LayoutsTabela.h"

namespace tcepe::sagres::tabela {

// Carried-over commitments have a 10-digit commitment number, against 7 in the current-year files,
// so every later column moves by 3: the annulment number is at 31 in file 25 but at 28 in file 15.
// The modality list below adds "06" and "08" to the codes that file 14 accepts.
QList<FileLayout> layoutsRestos()
{
    // Modality code from LICIT, "0" to "6", "8" or "9", through FormataNumero to 2.
    const QStringList modalidade{QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"),
                                 QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05"),
                                 QStringLiteral("06"), QStringLiteral("08"), QStringLiteral("09")};
    // Same retention codes as file 20; here only file 28 uses them, and its entry type accepts
    // only "1" and "2", where file 20 also accepts "0".
    const QStringList tipoRetencao{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("05")};
    // File 24 chains 54 + 10 to the type at 64, the date at 65, the amount at 73 and the history
    // at 89 to 598; the creditor at 599, the source at 613 and two amounts at 619 and 635 follow.
    // The two blank-allowed codes sit at 651 and 662, a second element at 671, eight zeros at 673
    // and the frame at 681, giving 686 columns. Files 35 and 44 are both 217 long; 35 has a
    // payment with a signed amount where 44 has an installment with an unsigned one.
    return {
        // The authoriser's CPF and the bidding number are blank when there is none; the
        // action type of an action of no known type is FormataNumero of nothing, "0".
        file(24, "RestosInscritos.txt", "24. RESTOSINSCRITOS",
             {frame(1),
              year(7, "ano do empenho"),
              digits(11, 10, "unidade orçamentária"),
              digits(21, 2, "função"),
              digits(23, 3, "subfunção"),
              digits(26, 4, "programa"),
              digits(30, 6, "projeto/atividade"),
              oneOf(36, 1, "tipo da ação",
                    {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")}),
              constant(37, 6, "fixed", "000000"),
              digits(43, 1, "categoria"),
              digits(44, 1, "grupo"),
              digits(45, 2, "modalidade"),
              digits(47, 2, "elemento"),
              digits(49, 3, "subelemento"),
              oneOf(52, 2, "modalidade de licitação", modalidade),
              digits(54, 10, "número do empenho"),
              oneOf(64, 1, "tipo do empenho", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QString()}),
              date(65, "data do empenho"),
              amount(73, 16, "valor"),
              cleanText(89, 510, "histórico"),
              digits(599, 14, "credor"),
              digits(613, 6, "fonte"),
              amount(619, 16, "processado"),
              amount(635, 16, "não processado"),
              digitsOrBlank(651, 11, "CPF do ordenador"),
              digitsOrBlank(662, 9, "número da licitação"),
              digits(671, 2, "elemento"),
              constant(673, 8, "fixed", "00000000"),
              frame(681)}),
        file(25, "EstornoRestos.txt", "25. ESTORNO DE RESTOS",
             {frame(1), year(7, "ano do empenho"), digits(11, 10, "unidade orçamentária"),
              digits(21, 10, "número do empenho"), digits(31, 7, "número do estorno"), date(38, "data do estorno"),
              amount(46, 16, "valor"), cleanText(62, 120, "histórico"), constant(182, 1, "fixed", "0"), frame(183)}),
        file(26, "PagamentosRestos.txt", "26. PAGAMENTOSRESTOS",
             {frame(1), year(7, "ano"), digits(11, 10, "unidade orçamentária"), digits(21, 10, "número do empenho"),
              digits(31, 7, "pagamento"), date(38, "data do pagamento"), frame(46)}),
        // The amount goes through FormataNumeroSinal: it may carry a minus sign.
        file(27, "ItemPagamentosRestos.txt", "27. ITEM PAGAMENTOS RESTOS",
             {frame(1), year(7, "ano do empenho"), digits(11, 10, "unidade"), digits(21, 10, "número do empenho"),
              digits(31, 7, "pagamento"), signedAmount(38, 16, "valor"), cleanText(54, 12, "conta bancária"),
              digits(66, 6, "cheque"), constant(72, 11, "fixed", "00000000000"), constant(83, 3, "fixed", "000"),
              constant(86, 6, "fixed", "000000"), constant(92, 12, "fixed", "000000000000"), digits(104, 6, "fonte"),
              oneOf(110, 1, "classificação", classificacoesConta()), digits(111, 7, "sequência do item"),
              frame(118)}),
        // No payment of the commitment among the items of file 27: the payment is zeros.
        file(28, "RetencaoRestos.txt", "28. RETENCAORESTOS",
             {frame(1), year(7, "ano"), digits(11, 10, "unidade orçamentária"), digits(21, 10, "número do empenho"),
              digitsOrBlank(31, 7, "pagamento"), amount(38, 16, "valor"),
              oneOf(54, 2, "tipo de retenção", tipoRetencao),
              oneOf(56, 1, "TIPOLANC", {QStringLiteral("1"), QStringLiteral("2")}), frame(57)}),
        file(35, "PagamentoRestoEstorno.txt", "35. PAGAMENTOS RESTO ESTORNO",
             {frame(1), year(7, "ano"), digits(11, 10, "unidade orçamentária"), digits(21, 10, "número do empenho"),
              digits(31, 7, "pagamento"), date(38, "data do estorno"), signedAmount(46, 16, "valor"),
              constant(62, 150, "histórico", "NADA INFORMADO"), frame(212)}),
        file(43, "LiquidacaoRestos.txt", "43. LIQUIDACAO DE RESTOS ",
             {frame(1), year(7, "ano do empenho"), digits(11, 10, "unidade orçamentária"),
              digits(21, 10, "número do empenho"), digits(31, 7, "parcela"), date(38, "data da liquidação"),
              amount(46, 16, "valor"), digits(62, 6, "fonte"), cleanText(68, 510, "histórico"), frame(578)}),
        file(44, "LiquidacaoRestosEstorno.txt", "44. LIQUIDACAO ESTORNO",
             {frame(1), year(7, "ano do empenho"), digits(11, 10, "unidade orçamentária"),
              digits(21, 10, "número do empenho"), digits(31, 7, "parcela"), date(38, "data da liquidação"),
              amount(46, 16, "valor"), constant(62, 150, "histórico", "NADA INFORMADO"), frame(212)}),
    };
}

} // namespace tcepe::sagres::tabela
