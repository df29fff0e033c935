// Record tables of the revenue files: budget revenue (21), extra-budget revenue (22) and
// expenditure (23), transfers received (40) and granted (41), funding sources (42).
#include "sagres/LayoutsTabela.h"

namespace tcepe::sagres::tabela {

namespace {

// File 22 zero-fills the court code; file 23 writes it as read, so a missing one is blank.
QList<FieldLayout> extra(bool codigoComoLido)
{
    return {frame(1),
            digits(7, 20, "conta contábil"),
            oneOf(27, 1, "tipo", {QStringLiteral("1"), QStringLiteral("2")}),
            amount(28, 16, "valor"),
            digits(44, 6, "unidade"),
            codigoComoLido ? digitsOrBlank(50, 8, "código TCE") : digits(50, 8, "código TCE"),
            frame(58)};
}

// File 40 writes the receiving entity first, file 41 the granting one.
QList<FieldLayout> transferencia(const char *primeira, const char *segunda)
{
    return {frame(1),
            digits(7, 6, primeira),
            digits(13, 6, segunda),
            oneOf(19, 1, "TIPO", {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("5")}),
            amount(20, 16, "VALOR"),
            digits(36, 6, "VINCODIGO_TCE"),
            frame(42)};
}

} // namespace

QList<FileLayout> layoutsReceita()
{
    // Funding sources and court codes written "as read" are numeric codes of the court; the
    // funding source's court code of file 42 may be missing (written blank, and logged).
    return {
        file(21, "ReceitaOrcamentaria.txt", "21. RECEITAORCAMENTARIA",
             {frame(1), digits(7, 11, "natureza da receita"),
              oneOf(18, 1, "tipo", {QStringLiteral("1"), QStringLiteral("2")}), amount(19, 16, "valor"),
              digits(35, 6, "unidade"), digits(41, 6, "fonte"), frame(47)}),
        file(22, "ReceitaExtra.txt", "22. RECEITAEXTRA", extra(false)),
        file(23, "DespesaExtra.txt", "23. DESPESAEXTRA", extra(true)),
        file(40, "TransferenciaRecebida.txt", "40. TRANSFERENCIAS RECEBIDAS", transferencia("ENT_BENEF", "ENT_TRANSF")),
        file(41, "TransferenciaConcedida.txt", "41. TRANSFERENCIAS CONCEDIDAS",
             transferencia("ENT_TRANSF", "ENT_BENEF")),
        file(42, "RelacionamentoFonteRecurso.txt", "42. RELACIONAMENTO DAS FONTES DE RECURSO",
             {frame(1), digits(7, 6, "código do vínculo"), cleanText(13, 80, "descrição"), digitsOrBlank(93, 2, "código TCE"),
              frame(95)}),
    };
}

} // namespace tcepe::sagres::tabela
