// Record tables of the suppliers and agents files: suppliers (32), political agents (36),
// expense authorisers (37), managers (38), technical officer (39), and the two annual files that
// are always written empty (47, 48).
#include "sagres/LayoutsTabela.h"

namespace tcepe::sagres::tabela {

QList<FileLayout> layoutsFornecedores()
{
    const QStringList inicioFim{QStringLiteral("1"), QStringLiteral("2")};
    return {
        file(32, "Fornecedores.txt", "32. FORNECEDORES",
             {frame(1), digits(7, 14, "CPF/CNPJ"), cleanText(21, 80, "nome"),
              oneOf(101, 1, "tipo (1 CPF, 2 CNPJ, 3 código)",
                    {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
              cleanText(102, 2, "UF"), cleanText(104, 60, "cidade"), frame(164)}),
        // The RG keeps letters some issuers put in it (FormataNumero cleans, it does not
        // keep only digits).
        file(36, "AgentePolitico.txt", "36. AGENTE POLITICO",
             {frame(1), digits(7, 11, "CPF do agente"), cleanText(18, 11, "RG"), cleanText(29, 10, "órgão expedidor"),
              cleanText(39, 60, "nome"), cleanText(99, 60, "município"), cleanText(159, 2, "UF"),
              cleanText(161, 50, "e-mail"),
              oneOf(211, 1, "tipo de agente",
                    {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                     QStringLiteral("5"), QStringLiteral("6")}),
              frame(212)}),
        file(37, "Ordenador.txt", "37. ORDENADOR",
             {frame(1), digits(7, 11, "CPF"), digits(18, 10, "unidade orçamentária"), date(28, "data"),
              oneOf(36, 1, "tipo (1 início, 2 fim)", inicioFim), frame(37)}),
        file(38, "Gestor.txt", "38. GESTOR",
             {frame(1), digits(7, 11, "CPF"), date(18, "data"), oneOf(26, 1, "tipo (1 início, 2 fim)", inicioFim),
              digits(27, 10, "unidade orçamentária"), frame(37)}),
        // The software house's name is a fixed text written without cleaning; the CRC
        // registration carries letters ("PE012345O8").
        file(39, "TecnicoResponsavel.txt", "39. TÉCNICO RESPONSÁVEL",
             {frame(1), digits(7, 11, "CPF"), cleanText(18, 60, "nome"), cleanText(78, 70, "razão social da empresa"),
              rawText(148, 70, "empresa de software"), cleanText(218, 50, "e-mail"), cleanText(268, 50, "logradouro"),
              cleanText(318, 4, "número"), cleanText(322, 50, "complemento"), cleanText(372, 30, "bairro"),
              cleanText(402, 60, "município"), cleanText(462, 2, "UF"), digits(464, 8, "CEP"), digits(472, 2, "DDD"),
              digits(474, 8, "telefone"), digits(482, 9, "celular"), digits(491, 14, "CNPJ"),
              cleanText(505, 10, "CRC"), oneOf(515, 1, "tipo de técnico", inicioFim), frame(516)}),
        // No data source feeds these two: they are always written empty, with no record.
        file(47, "RemuneracaoAgentesEletivos.txt", "47. REMUNERAÇÃO AGENTES ELETIVOS", {}),
        file(48, "ContribuicaoPrevidenciaria.txt", "48. CONTRIBUIÇÃO PREVIDÊNCIARIA", {}),
    };
}

} // namespace tcepe::sagres::tabela
