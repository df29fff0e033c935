// Record tables of the expenditure execution files: commitments (14), their annulments (15) and
// reinforcements (16), liquidations (17, 34), payments (18, 33), payment items (19) and
// retentions (20).
#include "sagres/LayoutsTabela.h"

namespace tcepe::sagres::tabela {

namespace {

// Files 15 and 16 share one record.
QList<FieldLayout> estornoReforco()
{
    // Columns run without gaps: 6 + 4 + 10 puts the annulled or reinforced commitment at 21, this
    // entry's own number at 28, the date at 35, the amount at 43, the 150-wide history at 59 and
    // the closing frame at 209 to 214, a record of 214.
    return {frame(1),
            year(7, "exercise year"),
            digits(11, 10, "budget unit"),
            digits(21, 7, "number of the annulled or reinforced commitment"),
            digits(28, 7, "number of this entry"),
            date(35, "date"),
            amount(43, 16, "amount"),
            cleanText(59, 150, "history"),
            frame(209)};
}

// Files 33 and 34 share one record.
QList<FieldLayout> anulacao()
{
    // Same columns and widths as estornoReforco, so it is also 214 long, but column 28 holds the
    // installment and the history is always the constant "NADA INFORMADO" rather than text from
    // the entry.
    return {frame(1),
            year(7, "year of the commitment"),
            digits(11, 10, "budget unit"),
            digits(21, 7, "commitment number"),
            digits(28, 7, "installment"),
            date(35, "date of the annulment"),
            amount(43, 16, "amount"),
            constant(59, 150, "history", "NADA INFORMADO"),
            frame(209)};
}

} // namespace

// Files are listed by family, not by number; layouts() sorts them after joining every family.
QList<FileLayout> layoutsDespesa()
{
    // Unlike files 4 and 5, which accept only "1", "2" and "9", file 14 also accepts "0" as the
    // action type.
    const QStringList tipoAcao{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")};
    // Bidding modality from LICIT ("0" to "5", "9"), through FormataNumero to 2.
    const QStringList modalidade{QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                 QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("09")};
    // Besides "1" to "3", the list holds an empty string, the same four values that file 24 allows
    // for the commitment type.
    const QStringList tipoEmpenho{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QString()};
    // Each position is the previous one plus its width; in file 14 the history runs 86 to 595, the
    // CPF or CNPJ starts at 596, and the closing frame at 638 gives 643 columns. Files 15 and 16
    // share one record, as do files 33 and 34, so each pair differs only in number, name and
    // title.
    return {
        // The sub-element is "999" or "0" + DESDOBRO and the funding source is written as
        // read: both are numeric codes of the court. The bidding process is blank for
        // modality "9".
        file(14, "Empenhos.txt", "14. EMPENHOS ",
             {frame(1),
              year(7, "year of the commitment"),
              digits(11, 10, "budget unit"),
              digits(21, 2, "function"),
              digits(23, 3, "subfunction"),
              digits(26, 4, "program"),
              digits(30, 6, "action"),
              oneOf(36, 1, "action type", tipoAcao),
              constant(37, 6, "reserved", "000000"),
              digits(43, 1, "economic category"),
              digits(44, 1, "expenditure group"),
              digits(45, 2, "application modality"),
              digits(47, 2, "element of the appropriation"),
              digits(49, 3, "sub-element"),
              oneOf(52, 2, "bidding modality", modalidade),
              digits(54, 7, "commitment number"),
              oneOf(61, 1, "commitment type", tipoEmpenho),
              date(62, "commitment date"),
              amount(70, 16, "amount"),
              cleanText(86, 510, "history"),
              digits(596, 14, "creditor's CPF or CNPJ"),
              digitsOrBlank(610, 9, "bidding process"),
              digits(619, 6, "funding source"),
              digits(625, 11, "authoriser's CPF"),
              digits(636, 2, "element of the commitment"),
              frame(638)}),
        file(15, "EmpenhoEstorno.txt", "15. EMPENHO ESTORNO ", estornoReforco()),
        file(16, "EmpenhoReforco.txt", "16. EMPENHO REFORÇO", estornoReforco()),
        file(17, "Liquidacao.txt", "17. LIQUIDACAO ",
             {frame(1), year(7, "exercise year"), digits(11, 10, "budget unit"), digits(21, 7, "commitment number"),
              digits(28, 7, "installment"), date(35, "liquidation date"), amount(43, 16, "amount"),
              constant(59, 1, "fixed", "9"), constant(60, 20, "fixed", "00000000000000000000"),
              constant(80, 5, "fixed", "00000"), constant(85, 2, "fixed", "00"), cleanText(87, 510, "history"),
              digits(597, 6, "funding source"), frame(603)}),
        file(18, "Pagamentos.txt", "18. PAGAMENTOS ",
             {frame(1), year(7, "exercise year"), digits(11, 10, "budget unit"), digits(21, 7, "commitment number"),
              digits(28, 7, "installment"), date(35, "payment date"), frame(43)}),
        // The bank account keeps a letter check digit (FormataNumero cleans, it does not
        // keep only digits).
        file(19, "ItemPagamento.txt", "19. ITENS DOS PAGAMENTOS ",
             {frame(1), year(7, "exercise year"), digits(11, 10, "budget unit"), digits(21, 7, "commitment number"),
              digits(28, 7, "installment"), amount(35, 16, "amount"), cleanText(51, 12, "bank account"),
              digits(63, 6, "cheque"), constant(69, 11, "fixed", "00000000000"), constant(80, 3, "fixed", "000"),
              constant(83, 6, "fixed", "000000"), constant(89, 12, "fixed", "000000000000"),
              digits(101, 6, "funding source"), oneOf(107, 1, "account classification", classificacoesConta()),
              digits(108, 7, "item"), frame(115)}),
        file(20, "Retencao.txt", "20. RETENCAO ",
             {frame(1), year(7, "exercise year"), digits(11, 10, "budget unit"), digits(21, 7, "commitment number"),
              digits(28, 7, "installment"), signedAmount(35, 16, "amount"),
              oneOf(51, 2, "retention type", {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("05")}),
              oneOf(53, 1, "entry type", {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}),
              frame(54)}),
        file(33, "PagamentoEstorno.txt", "33. PAGAMENTO ESTORNO", anulacao()),
        file(34, "LiquidacaoEstorno.txt", "34. LIQUIDACAO ESTORNO", anulacao()),
    };
}

} // namespace tcepe::sagres::tabela
