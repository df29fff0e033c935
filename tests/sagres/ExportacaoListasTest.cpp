// The lists that the export's checks print, as reports: the common heading, one box per
// commitment number in the problem list, the shading of the carried-over list and the key groups
// and closing text of the duplicate bank accounts; and their names in the registry.
// Built only where test_sagres links the lists' library (tcepe_reports_sagres).
#ifdef TCEPE_RELATORIOS_SAGRES

#include "reports/sagres/ListasVerificacao.h"

#include "reports/engine/PageModel.h"
#include "reports/engine/Registry.h"

#include <gtest/gtest.h>

#include <memory>

// Readable texts in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe;
using namespace tcepe::sagres;

namespace {

// Builds rows that all share one column list through a single shared pointer. Each inner vector is
// one row, with its values in the order of the column names, so a row with fewer values than names
// would misalign its cells.
db::Rows linhas(const QStringList &colunas, const std::vector<std::vector<db::Value>> &valores)
{
    const auto c = std::make_shared<const db::Columns>(colunas);
    db::Rows r;
    for (const auto &v : valores)
        r.emplace_back(c, v);
    return r;
}

// Fills the heading with four values: the exercise 2015, the client's name, the address line and
// the CNPJ. The problem-list test expects them printed as "PREFEITURA DE TESTE | Exercício: 2015",
// "RUA A, 1 | Página 1 de 1" and "CNPJ: ...".
ListaVerificacao lista(TipoLista tipo, db::Rows rows)
{
    ListaVerificacao l;
    l.tipo = tipo;
    l.cabecalho = {QStringLiteral("2015"), QStringLiteral("PREFEITURA DE TESTE"), QStringLiteral("RUA A, 1"),
                   QStringLiteral("12.345.678/0001-90")};
    l.linhas = std::move(rows);
    return l;
}

// Runs the whole print path: the report for the list, its page model, then plain text. The tests
// match lines of that text, where cells are joined by " | " and each line ends in "\n".
QString texto(const ListaVerificacao &l)
{
    return reports::toText(reports::buildPageModel(reports::relatorioLista(l)));
}

// Column names of the problem list. Row values in the tests below follow this order, so CHAVE is
// the commitment number and VALOR is the field shown after "CAMPO:".
const QStringList kProblemas{QStringLiteral("EMPRESA"), QStringLiteral("TIPO"), QStringLiteral("CHAVE"),
                             QStringLiteral("VALOR"),   QStringLiteral("ERRO"), QStringLiteral("SOLUCAO")};

// Rows 1 and 3 share the key 77 and row 2 has 80. The box heading shows the first row's VALOR,
// 9999, and row 3's 9998 does not open a second box, but each of the three rows still prints its
// own error and solution.
TEST(ExportacaoListas, ProblemListPutsOneCommitmentNumberUnderOneBox)
{
    const QString erro = QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL");
    const QString solucao = QStringLiteral("ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE");
    const QString t = texto(lista(TipoLista::Problemas,
                                  linhas(kProblemas, {{1, "EMPENHO", "77", "9999", erro, solucao},
                                                      {2, "EMPENHO", "80", "0202", erro, solucao},
                                                      {3, "EMPENHO", "77", "9998", erro, solucao}})));
    EXPECT_TRUE(t.contains(QStringLiteral("PREFEITURA DE TESTE | Exercício: 2015\n"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("RUA A, 1 | Página 1 de 1\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("CNPJ: 12.345.678/0001-90\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS\n")));
    // With the heading "ID: | 77" counted once and the full box line counted once, row 3 is known
    // to have joined the box of row 1.
    EXPECT_EQ(t.count(QStringLiteral("Tipo: | EMPENHO | ID: | 77 | CAMPO: | 9999\n")), 1)
        << "entities 1 and 3 share the number 77: one box";
    EXPECT_EQ(t.count(QStringLiteral("ID: | 77")), 1);
    EXPECT_EQ(t.count(QStringLiteral("Erro: | ") + erro), 3);
    EXPECT_EQ(t.count(QStringLiteral("Solução: | ") + solucao), 3);
    // Boxes keep the order in which their keys first appear: 77 from row 1 comes before 80 from
    // row 2.
    EXPECT_LT(t.indexOf(QStringLiteral("ID: | 77")), t.indexOf(QStringLiteral("ID: | 80")));
}

TEST(ExportacaoListas, CarriedOverListShadesEverySecondRow)
{
    const QStringList colunas{QStringLiteral("EMPRESA"), QStringLiteral("NEMPG"), QStringLiteral("DATAE"),
                              QStringLiteral("VADEM"), QStringLiteral("ANO_RESTO")};
    // Counts the boxes on the first page filled with gray 205,205,205, which is how a shaded row
    // shows in the page model.
    const auto sombreadas = [](const ListaVerificacao &l) {
        const reports::PageModel m = reports::buildPageModel(reports::relatorioLista(l));
        int n = 0;
        for (const reports::Item &it : m.pages.at(0).items)
            if (it.kind == reports::Item::Kind::Box && it.fill == QColor(205, 205, 205))
                ++n;
        return n;
    };
    const db::Value data(QDate(2015, 3, 1));
    // 123456 centavos is 1234.56, printed in the row below as "1.234,56", and the date prints as
    // "01/03/2015".
    const db::Value valor(Decimal::fromCentavos(123456));
    const ListaVerificacao uma = lista(TipoLista::RestosExercicio, linhas(colunas, {{1, 12, data, valor, 2015}}));
    EXPECT_EQ(sombreadas(uma), 0) << "a list of one row prints it unshaded";
    EXPECT_TRUE(texto(uma).contains(QStringLiteral("1 | 12 | 01/03/2015 | 1.234,56 | 2015\n"))) << texto(uma).toStdString();
    // With four rows, every second row is shaded, so rows 2 and 4 give a count of 2. A single row
    // gives 0.
    EXPECT_EQ(sombreadas(lista(TipoLista::RestosExercicio,
                               linhas(colunas, {{1, 12, data, valor, 2015}, {1, 13, data, valor, 2015},
                                                {1, 14, data, valor, 2015}, {1, 15, data, valor, 2015}}))),
              2);
}

TEST(ExportacaoListas, DuplicateAccountsGroupedByTheCourtKeyWithTheClosingText)
{
    const QStringList colunas{QStringLiteral("EMPRESA"), QStringLiteral("BANCO"),  QStringLiteral("AGENCIA"),
                              QStringLiteral("CONTA"),   QStringLiteral("CONTAC"), QStringLiteral("RECUR"),
                              QStringLiteral("SAGRES")};
    // Both accounts share the key 000000000123 in the SAGRES column, so they form one group under
    // a single "Conta Bancária SAGRES:" heading. RECUR fills the "Descrição" column.
    const QString t = texto(lista(TipoLista::ContasDuplicadas,
                                  linhas(colunas, {{1, "001", "1234", "12-3", "CC 12-3", "MOVIMENTO", "000000000123"},
                                                   {3, "104", "0001", "123", "CC 123", "FUNDO", "000000000123"}})));
    EXPECT_EQ(t.count(QStringLiteral("Conta Bancária SAGRES: 000000000123\n")), 1) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Ent. | Banco | Agência | Conta | Conta Completa | Descrição\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("3 | 104 | 0001 | 123 | CC 123 | FUNDO\n")));
    // Each line of the closing text must be a whole line of its own, ending in "\n".
    for (const char *linha : {"Após alterar as informações com objetivo de diferenciar as contas, deve-se:",
                              "-Fazer um rateio de pagamento;", "-Refazer os lançamentos do Diário/Razão",
                              "-Gerar novamente os arquivos para o SAGRES."})
        EXPECT_TRUE(t.contains(QString::fromUtf8(linha) + QLatin1Char('\n'))) << linha;
    // Only contains() is checked here, without "\n", so this sentence may go on in the same line.
    EXPECT_TRUE(t.contains(QStringLiteral("As contas relacionadas anteriormente causam duplicidade no sistema SAGRES")));
}

TEST(ExportacaoListas, ChequeListHasItsTitleColumnsAndFooter)
{
    // The columns print in a different order from the query: EXTRACT shows as "Ano" after the
    // order number. The expected line "1 | 725 | 2024 | 488 | 1 | 2" also shows that CODLO is not
    // printed.
    const QString t = texto(lista(TipoLista::Cheques,
                                  linhas({QStringLiteral("CODLO"), QStringLiteral("ORDPG"), QStringLiteral("EMPRESA"),
                                          QStringLiteral("NEMPG"), QStringLiteral("NUMSUB"), QStringLiteral("EXTRACT"),
                                          QStringLiteral("COUNT")},
                                         {{"0101", 725, 1, 488, 1, 2024, 2}})));
    EXPECT_TRUE(t.contains(QStringLiteral("Relação de Ordens de Pagamentos com mais de um CHEQUE cadastrado\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("Entidade | Ordem Pag. | Ano | Empenho | Parcela | Qtd. de Cheques\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("1 | 725 | 2024 | 488 | 1 | 2\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("Inconsistencias para Exportação de Arquivos para o SAGRES\n")));
    EXPECT_FALSE(t.contains(QStringLiteral("Exercício:"))) << "the cheque list has no common heading";
}

TEST(ExportacaoListas, EveryListHasANameForTheCommandLine)
{
    // Each of the four list types must map to a name that the report registry finds. An empty name
    // or an unregistered name would make findReport return null.
    for (const TipoLista t : {TipoLista::Problemas, TipoLista::Cheques, TipoLista::RestosExercicio,
                              TipoLista::ContasDuplicadas})
        EXPECT_NE(reports::findReport(reports::nomeRelatorioLista(t)), nullptr)
            << reports::nomeRelatorioLista(t).toStdString();
}

} // namespace

#endif
