// The pension-fund statements on small hand-built databases: the execution statement's lines as
// given (a line's own list, a TOTAL that differs from its parts), the indentation and the
// "(Rend. Aplicação)" name; the accounting statement's sides, the prefix by level (a journal
// account ending in 0 sums only itself), the net-worth and result lines and the sum lines.
#include "reports/anexos/FunPrev.h"
#include "reports/engine/Formato.h"
#include "reports/engine/PageModel.h"

#include "support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

using namespace tcepe::reports;
using tcepe::Decimal;
using tcepe::testing::TempDatabase;

// Formats through formataValor so each expectation compares the printed form, with dot thousands
// and comma decimals, e.g. 1257 as "1.257,00".
QString v(const Decimal &d)
{
    return formataValor(d);
}

// Client header for the rendered reports: a name and three signers; the page checks look for the
// third signer's name and role.
DadosCliente cliente()
{
    DadosCliente c;
    c.nome = QStringLiteral("FUNDO DE TESTE");
    c.assinaturas = {{QStringLiteral("ANA"), QStringLiteral("PREFEITA")}, {QStringLiteral("BRUNO"), QStringLiteral("TESOUREIRO")},
                     {QStringLiteral("CARLA"), QStringLiteral("CONTADORA")}};
    return c;
}

TEST(FunPrevRegras, IndentationByLevelAndPrefixByLevel)
{
    EXPECT_EQ(recuoReceita(QStringLiteral("1000.00.00")), 0);
    EXPECT_EQ(recuoReceita(QStringLiteral("1200.00.00")), 2);
    EXPECT_EQ(recuoReceita(QStringLiteral("1210.00.00")), 4);
    EXPECT_EQ(recuoReceita(QStringLiteral("1210.29.00")), 6);
    EXPECT_EQ(recuoReceita(QStringLiteral("1210.29.01")), 8);
    EXPECT_EQ(recuoDespesa(QStringLiteral("3.0.00.00")), 0);
    EXPECT_EQ(recuoDespesa(QStringLiteral("3.1.00.00")), 2);
    EXPECT_EQ(recuoDespesa(QStringLiteral("3.1.90.00")), 4);
    EXPECT_EQ(recuoDespesa(QStringLiteral("3.1.90.01")), 6);
    // The level decides how many leading digits the prefix keeps: Dois keeps 2, Tres 3, Quatro 4,
    // Diario all 6. So the journal account 311110 is not cut to 31111 just because it ends in 0.
    const struct {
        const char *balco;
        NivelConta nivel;
        const char *prefixo;
    } casos[] = {{"311110", NivelConta::Diario, "311110"}, // a leaf ending in 0 stays whole
                 {"311101", NivelConta::Diario, "311101"},
                 {"311100", NivelConta::Quatro, "3111"},
                 {"311000", NivelConta::Tres, "311"},
                 {"310000", NivelConta::Dois, "31"}};
    // The streamed account code labels a failing case.
    for (const auto &c : casos)
        EXPECT_EQ(prefixoDaConta(QString::fromLatin1(c.balco), c.nivel), QString::fromLatin1(c.prefixo)) << c.balco;
}

// Revenue and expense lines of the execution statement for March 2024, each summed over its own
// list of codes.
TEST(FunPrevI, LinesSumTheirOwnListsAsGiven)
{
    TempDatabase b;
    b.runFile(QStringLiteral("host/schema.sql"));
    b.run(QStringLiteral(
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1210.29.01.00', 'CONTRIBUICAO DO SERVIDOR');"
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1321.00.00.00', 'REMUNERACAO DE DEPOSITOS');"
        "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.1.90.05.00', 'PENSOES');"
        "INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (1, '1210.29.01.00', 'PR');"
        "INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (2, '1210.29.01.00', 'XX');"
        "INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (3, '1920.01.00.00', 'PR');"
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN) VALUES (1, 1, 50, '2024-03-10');"
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN) VALUES (2, 1, 20, '2024-02-10');"
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN) VALUES (3, 2, 999, '2024-03-10');"
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN) VALUES (4, 3, 7, '2024-03-10');"
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN) VALUES (5, 1, 400, '2024-04-01');"
        "INSERT INTO DESDIS (FICHA, CATEC, TIPO) VALUES (10, '3.1.90.05.01', 'PR');"
        "INSERT INTO DESDIS (FICHA, CATEC, TIPO) VALUES (11, '3.3.90.47.01', 'PR');"
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 10, '2024-03-05', 100);"
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (2, 11, '2024-03-06', 30);"));
    // The whole calculation reads through one read-only snapshot transaction.
    tcepe::db::Transaction tx(b.connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
    // Accumulated runs from the start of the year to the end of March: 1210.29.01 accumulates 50 +
    // 20 = 70, and April's 400 is outside.
    const FunPrevI f = calculaFunPrevI(tx, periodoDoMes(3, 2024));
    // Looks a line up by its account code. A missing line records a non-fatal failure and yields
    // an empty value, so the remaining checks still run.
    const auto linha = [](const std::vector<ValorFunPrevI> &l, const char *conta) {
        for (const ValorFunPrevI &x : l)
            if (x.conta == QLatin1String(conta))
                return x;
        ADD_FAILURE() << "sem a linha " << conta;
        return ValorFunPrevI{};
    };
    // Every configured line is present even without movement, which is why 1210.29.07 shows zeros
    // and 1910.00.00 exists with no RECTAB row.
    ASSERT_EQ(f.receita.size(), linhasReceitaFunPrev().size());
    ASSERT_EQ(f.despesa.size(), linhasDespesaFunPrev().size());
    const struct {
        const char *conta;
        const char *mes;
        const char *acumulado;
    } receita[] = {{"1000.00.00", "57,00", "77,00"}, {"1200.00.00", "50,00", "70,00"}, {"1210.00.00", "50,00", "70,00"},
                   {"1210.29.00", "50,00", "70,00"}, {"1210.29.01", "50,00", "70,00"}, {"1210.29.07", "0,00", "0,00"},
                   {"1920.00.00", "7,00", "7,00"},
                   // The TOTAL's list has "1922" and no "1920": the 7,00 of 1920 is not in it.
                   {"TOTAL", "50,00", "70,00"}};
    for (const auto &c : receita) {
        SCOPED_TRACE(c.conta);
        const ValorFunPrevI x = linha(f.receita, c.conta);
        EXPECT_EQ(v(x.mes), QString::fromLatin1(c.mes));
        EXPECT_EQ(v(x.acumulado), QString::fromLatin1(c.acumulado));
    }
    const struct {
        const char *conta;
        const char *mes;
    } despesa[] = {{"3.0.00.00", "100,00"}, {"3.1.00.00", "100,00"}, {"3.1.90.05", "100,00"}, {"3.3.00.00", "30,00"},
                   {"3.3.90.47", "30,00"}, {"TOTAL", "30,00"}};
    for (const auto &c : despesa) {
        SCOPED_TRACE(c.conta);
        EXPECT_EQ(v(linha(f.despesa, c.conta).mes), QString::fromLatin1(c.mes));
    }
    // Names are prefixed with the level's blanks: 8 for 1210.29.01, 4 for 1321.00.00 plus the
    // "(Rend. Aplicação)" suffix, 6 for 3.1.90.05. TOTAL has no name at all.
    EXPECT_EQ(linha(f.receita, "1210.29.01").nome, QStringLiteral("        CONTRIBUICAO DO SERVIDOR"));
    EXPECT_EQ(linha(f.receita, "1321.00.00").nome, QStringLiteral("    REMUNERACAO DE DEPOSITOS (Rend. Aplicação)"));
    EXPECT_EQ(linha(f.receita, "1910.00.00").nome, QStringLiteral("    ")); // missing from RECTAB: the blanks alone
    EXPECT_EQ(linha(f.receita, "TOTAL").nome, QString());
    EXPECT_EQ(linha(f.despesa, "3.1.90.05").nome, QStringLiteral("      PENSOES"));

    // Renders through the frame and page model to plain text, then checks the title, column
    // header, client, the period as "dd/MM/yyyy até dd/MM/yyyy" and the third signature.
    const QString texto = toText(buildPageModel(relatorioFunPrevI(f, molduraFunPrevI(cliente(), periodoDoMes(3, 2024), {}), cliente())));
    EXPECT_TRUE(texto.contains(QStringLiteral("FUNDO DE PREVIDÊNCIA SOCIAL - EXECUÇÃO ORÇAMENTÁRIA")));
    for (const char *s : {"Classificação Orçamentária", "FUNDO DE TESTE", "01/03/2024 até 31/03/2024", "CONTRIBUICAO DO SERVIDOR", "CARLA", "CONTADORA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << texto.toStdString();
}

// Accounting statement for March 2024 from CONPLA titles and CONDIA journal entries.
TEST(FunPrevII, SidesPrefixesByLevelNetWorthAndSums)
{
    TempDatabase b;
    b.runFile(QStringLiteral("host/schema.sql"));
    // CAIXA moves +1000 in January and +300 - 100 in March, so the month is 200 and the
    // accumulated value 1200. The April 5000 is outside the period. 311100 therefore sums 200 + 50
    // + 7 = 257 for the month and 1257 accumulated.
    b.run(QStringLiteral(
        "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('310000', 'ATIVO');"
        "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('311000', 'ATIVO FINANCEIRO');"
        "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('311100', 'DISPONIVEL');"
        "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('320000', 'PASSIVO');"
        "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('311101', 'CAIXA', '2024-01-02', 1000, 0);"
        "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('311101', 'CAIXA', '2024-03-05', 300, 0);"
        "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('311101', 'CAIXA', '2024-03-06', 0, 100);"
        // A leaf ending in 0 beside a sibling: each sums only itself.
        "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('311110', 'BANCO A', '2024-03-07', 50, 0);"
        "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('311111', 'BANCO B', '2024-03-07', 7, 0);"
        "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('321101', 'FORNECEDORES', '2024-03-08', 300, 100);"
        "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('391101', 'PATRIMONIO', '2024-03-09', 0, 80);"
        "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('311101', 'CAIXA', '2024-04-01', 5000, 0);"));
    tcepe::db::Transaction tx(b.connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
    const FunPrevII f = calculaFunPrevII(tx, periodoDoMes(3, 2024));

    // Each debit-side row flattened to "account|title|month|accumulated" so the whole side
    // compares as one list.
    QStringList ativo;
    for (const LinhaFunPrevII &l : f.ativo)
        ativo << QStringLiteral("%1|%2|%3|%4").arg(l.balco, l.titulo, v(l.devMes), v(l.devAcu));
    // Titles are indented two blanks per level below the top: ATIVO 0, ATIVO FINANCEIRO 2,
    // DISPONIVEL 4, journal accounts 6.
    EXPECT_EQ(ativo, (QStringList{QStringLiteral("310000|ATIVO|257,00|1.257,00"), QStringLiteral("311000|  ATIVO FINANCEIRO|257,00|1.257,00"),
                                  QStringLiteral("311100|    DISPONIVEL|257,00|1.257,00"), QStringLiteral("311101|      CAIXA|200,00|1.200,00"),
                                  QStringLiteral("311110|      BANCO A|50,00|50,00"), QStringLiteral("311111|      BANCO B|7,00|7,00")}));

    // The credit side: credit minus debit; the net worth on the credit side when 391101 moved to credit.
    ASSERT_EQ(f.passivo.size(), 4u);
    EXPECT_EQ(f.passivo[0].balco, QStringLiteral("320000"));
    // 321101 has 100 credit and 300 debit, so the credit side shows 100 - 300 = -200, carried up
    // to 320000.
    EXPECT_EQ(v(f.passivo[0].creMes), QStringLiteral("-200,00"));
    EXPECT_EQ(f.passivo[1].balco, QStringLiteral("321101"));
    EXPECT_EQ(f.passivo[2].titulo, QStringLiteral("ATIVO REAL LÍQUIDO"));
    // 391101's 80 credit becomes the net-worth line on the credit side.
    EXPECT_EQ(v(f.passivo[2].creMes), QStringLiteral("80,00"));
    const LinhaFunPrevII &soma = f.passivo[3];
    EXPECT_TRUE(soma.soma);
    EXPECT_EQ(soma.titulo, QStringLiteral("SOMA: "));
    // Only the top-level rows: 310000 (not its children again), 320000 and the net worth.
    EXPECT_EQ(v(soma.devMes), QStringLiteral("257,00"));
    EXPECT_EQ(v(soma.devAcu), QStringLiteral("1.257,00"));
    // The credit sum is -200 from 320000 plus 80 net worth, which gives -120.
    EXPECT_EQ(v(soma.creMes), QStringLiteral("-120,00"));

    // No movement on 491101: the surplus line with zeros, then the sum line.
    ASSERT_EQ(f.varPassivas.size(), 2u);
    EXPECT_EQ(f.varPassivas[0].titulo, QStringLiteral("RESULTADO PATRIMONIAL (Superávit)"));
    EXPECT_EQ(v(f.varPassivas[0].creMes), QStringLiteral("0,00"));
    EXPECT_TRUE(f.varPassivas[1].soma);
    // With no result movement, only the surplus side gets lines; the deficit side has none.
    EXPECT_TRUE(f.varAtivas.empty());

    // Rendered text of the whole statement must carry the title and the side and section headings.
    const QString texto = toText(buildPageModel(relatorioFunPrevII(f, molduraFunPrevII(cliente(), periodoDoMes(3, 2024), {}), cliente())));
    for (const char *s : {"FUNDO DE PREVIDÊNCIA SOCIAL - ACOMPANHAMENTO CONTÁBIL", "ATIVO", "PASSIVO", "VARIAÇÕES PATRIMONIAIS", "SOMA:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
}

} // namespace
