// Record tables of the planning and budget files: budget laws (1), budget units (2), programs
// (3), actions (4), initial appropriations (5), budget changes (12) and their decrees (13).
#include "sagres/LayoutsTabela.h"

namespace tcepe::sagres::tabela {

QList<FileLayout> layoutsPlanejamento()
{
    // Action type after FormataNumero to 1: "1", "2", "9" for types 3 and 4, "0" for any other.
    const QStringList tipoAcao{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")};
    // Change types of file 12, written with two digits.
    const QStringList tipoAlteracao{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                    QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("07"),
                                    QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("11"),
                                    QStringLiteral("12"), QStringLiteral("13")};
    return {
        // The single record of the budget file has no line end. A missing approval date is
        // written as 30121899, a valid date, so no zero date is allowed. Law numbers are
        // the number zero-filled to 5 with the year appended: digits.
        file(1, "Orcamento.txt", "1. ORCAMENTO",
             {frame(1), year(7, "exercise year"), date(11, "LOA approval date"), digits(19, 9, "LOA law number"),
              date(28, "LDO approval date"), digits(36, 9, "LDO law number"), date(45, "PPA approval date"),
              digits(53, 9, "PPA law number"), frame(62)},
             LineEnd::None),
        file(2, "UnidadeOrcamentaria.txt", "2. UNIDADE ORCAMENTARIA",
             {frame(1), digits(7, 10, "budget unit"), cleanText(17, 50, "unit name"),
              digits(67, 6, "jurisdictional unit"), frame(73)}),
        file(3, "Programas.txt", "3. PROGRAMAS",
             {frame(1), digits(7, 4, "program"), cleanText(11, 70, "program name"), cleanText(81, 150, "objectives"),
              frame(231)}),
        file(4, "Acao.txt", "4. AÇÃO",
             {frame(1), digits(7, 6, "action"), cleanText(13, 70, "action name"),
              oneOf(83, 1, "action type", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")}),
              frame(84)}),
        // The category and group are written without FormataNumero, but are one-digit codes.
        file(5, "Dotacao.txt", "5. DOTAÇÃO",
             {frame(1), year(7, "exercise year"), digits(11, 10, "budget unit"), digits(21, 2, "function"),
              digits(23, 3, "subfunction"), digits(26, 4, "program"), digits(30, 6, "action"),
              oneOf(36, 1, "action type", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")}),
              digits(37, 6, "funding source"), constant(43, 6, "reserved", "000000"),
              digits(49, 1, "economic category"), digits(50, 1, "expenditure group"),
              digits(51, 2, "application modality"), digits(53, 2, "expenditure element"),
              amount(55, 16, "initial appropriation"),
              constant(71, 38, "filler", "00000000000000000000000000000000000000")}),
        // Change type "00" (no type computed for the row) is not a code the court knows.
        file(12, "AtualizacaoOrcamentaria.txt", "12. ATUALIZACAO ORCAMENTARIA ",
             {frame(1), year(7, "exercise year"), digits(11, 10, "budget unit"), digits(21, 2, "function"),
              digits(23, 3, "subfunction"), digits(26, 4, "program"), digits(30, 6, "action"),
              oneOf(36, 1, "action type", tipoAcao), digits(37, 6, "funding source"),
              constant(43, 6, "reserved", "000000"), constant(49, 1, "decree type", "1"),
              digits(50, 9, "decree number"), oneOf(59, 2, "change type", tipoAlteracao),
              digits(61, 1, "economic category"), digits(62, 1, "expenditure group"),
              digits(63, 2, "application modality"), digits(65, 2, "expenditure element"),
              amount(67, 16, "amount of the change"), frame(83)}),
        file(13, "NormaAtualizacao.txt", "13. NORMA ATUALIZAÇÃO ",
             {frame(1), year(7, "exercise year"), digits(11, 9, "decree number"), digits(20, 9, "law number"),
              date(29, "decree date"), constant(37, 1, "decree type", "1"), frame(38)}),
    };
}

} // namespace tcepe::sagres::tabela
