// The carried-over commitment lists on a small hand-built database: the resource and source rules
// as tables of cases; V-A's rows, order, groups and subtotals; the earliest liquidation; V-B's
// pension entities; VI's processed/non-processed split and cancellations; a fixed number of
// queries; the pages read back (one function per page, subtotals, totals, signatures).
#include "reports/anexos/AnexoVA.h"
#include "reports/engine/Formato.h"
#include "reports/engine/PageModel.h"
#include "reports/engine/Painter.h"

#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace tcepe::reports;
using tcepe::Decimal;
using tcepe::testing::TempDatabase;

// Amounts as printed, so a zero of any scale reads "0,00".
QString texto(const Decimal &d)
{
    return formataValor(d);
}

// Runs pdftotext with -layout, writing to standard output. The page-by-page test splits this text
// on the form feeds that pdftotext writes between pages.
QString textoDoPdfRestos(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral(TCEPE_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        ADD_FAILURE() << "pdftotext falhou";
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The first argument is 1 for health, 2 for education and 3 for the other functions, as the case
// names read. The result pairs a sort order with a resource name. Only health names the entity in
// the resource; education and other functions map an FO linked item to order 2, and education maps
// FM linked to order 3.
TEST(RestosRegras, KindOfResourceByFunctionItemAndLink)
{
    // The strings "R" and "V" match the TIPO values of VINCODIGO in the database; nulo is the
    // missing link kind, which the second case expects to be treated as own.
    const std::optional<QString> proprio = QStringLiteral("R"), vinculado = QStringLiteral("V"), nulo;
    const QString ent = QStringLiteral("PREFEITURA");
    const struct {
        const char *caso;
        int ordem;
        const char *tipoItem;
        std::optional<QString> tipoVinculo;
        int esperadoOrdem;
        const char *esperado;
    } casos[] = {
        {"health, own resource", 1, "FO", proprio, 1, "PREFEITURA - Recursos próprios"},
        {"health, null link kind is own", 1, "", nulo, 1, "PREFEITURA - Recursos próprios"},
        {"health, linked", 1, "", vinculado, 2, "PREFEITURA - Recursos vinculados (SUS, Convênios, etc.)"},
        {"education FO linked", 2, "FO", vinculado, 2, "Fundeb 40%"},
        {"education FM linked", 2, "FM", vinculado, 3, "Fundeb 60%"},
        {"education FO own: own whatever the item", 2, "FO", proprio, 1, "Recursos Próprios"},
        {"other function, own", 3, "XX", proprio, 1, "Recursos Próprios"},
        {"other function, linked, other item", 3, "XX", vinculado, 4, "Outros Recursos Vinculados (Sário, Educação, PNATE, etc.)"},
        {"other function FO linked", 3, "FO", vinculado, 2, "Fundeb 40%"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto [ordem, nome] = tipoDeRecurso(c.ordem, QString::fromLatin1(c.tipoItem), c.tipoVinculo, ent);
        EXPECT_EQ(ordem, c.esperadoOrdem);
        EXPECT_EQ(nome, QString::fromUtf8(c.esperado));
    }
}

// An absent code and "99" both give "Outras Fontes". "77" gives an empty name, which is why
// commitment 6 (link group 003, code 77) shows a blank source in the V-A table.
TEST(RestosRegras, FundingSourceNames)
{
    EXPECT_EQ(nomeFonteTce(std::nullopt), QStringLiteral("Outras Fontes"));
    EXPECT_EQ(nomeFonteTce(QStringLiteral("99")), QStringLiteral("Outras Fontes"));
    EXPECT_EQ(nomeFonteTce(QStringLiteral("09")), QStringLiteral("Recursos Transferidos pelo SUS"));
    EXPECT_EQ(nomeFonteTce(QStringLiteral("13")), QStringLiteral("Recursos Ordinários – (Não vinculados)"));
    EXPECT_EQ(nomeFonteTce(QStringLiteral("77")), QString());
}

// March 2024. Entities: 1 city hall, 4 a fund (TIPO 4), 8 the pension fund (TIPO 8).
void criaBase(TempDatabase &b)
{
    // Worked numbers. Commitment 2 is 500 with parcels of 200 and 100, giving 300 processed and
    // 200 non-processed. Commitment 5 drops out on its unregistered education subfunction, while 2
    // keeps its unregistered health subfunction. Item 7 is extra-budget and 8 is paid in full, so
    // both are absent. Commitment 6 is at entity 8, so it alone reaches V-B, and its CFPRO_ANT
    // puts it under function 04. Commitment 23 cancels 100 of commitment 21 through PKEMPA.
    b.runFile(QStringLiteral("host/schema.sql"));
    b.run(QStringLiteral(
        "INSERT INTO CADCLI (MEXER, CLNT1, CID, EMPRESA, PREN, PRE, TESN, TES, CONN, CON) VALUES ('2024', "
        "'PREFEITURA MUNICIPAL DE TESTE', 'TESTELÂNDIA', 1, 'ANA PREFEITA', 'PREFEITA', 'BRUNO TESOUREIRO', 'TESOUREIRO', "
        "'CARLA CONTADORA', 'CONTADORA CRC-PE 1234');"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', '1');"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (4, 'ZZ FUNDO MUNICIPAL', '4');"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (8, 'FUNDO DE PREVIDENCIA', '8');"
        "INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('10', 'SAUDE');"
        "INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('12', 'EDUCACAO');"
        "INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('04', 'ADMINISTRACAO');"
        "INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('301', 'ATENCAO BASICA');"
        "INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('361', 'ENSINO FUNDAMENTAL');"
        "INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('122', 'ADMINISTRACAO GERAL');"
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, TIPO, VINCODIGO_TCE) VALUES ('001', '001', 'R', NULL);"
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, TIPO, VINCODIGO_TCE) VALUES ('002', '001', 'V', '09');"
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, TIPO, VINCODIGO_TCE) VALUES ('003', '001', 'V', '77');"
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'CREDOR UM');"
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'CREDOR DOIS');"
        // Items of the year: health own, health linked (subfunction not registered), education FO
        // linked (fund), education FO own, education without a registered subfunction, pension
        // administration, an extra-budget item.
        "INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, VINGRUPO, VINCODIGO, EXTRA, TIPO) VALUES (1, 1, '10.301.0001.2001', '001', '001', 'N', NULL);"
        "INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, VINGRUPO, VINCODIGO, EXTRA, TIPO) VALUES (2, 1, '10.999.0001.2001', '002', '001', 'N', NULL);"
        "INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, VINGRUPO, VINCODIGO, EXTRA, TIPO) VALUES (3, 4, '12.361.0002.2002', '002', '001', 'N', 'FO');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, VINGRUPO, VINCODIGO, EXTRA, TIPO) VALUES (4, 1, '12.361.0002.2002', '001', '001', 'N', 'FO');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, VINGRUPO, VINCODIGO, EXTRA, TIPO) VALUES (5, 1, '12.999.0002.2002', '001', '001', 'N', NULL);"
        "INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, VINGRUPO, VINCODIGO, EXTRA, TIPO) VALUES (6, 8, '09.122.0003.2003', '003', '001', 'N', NULL);"
        "INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, VINGRUPO, VINCODIGO, EXTRA, TIPO) VALUES (7, 1, '10.301.0001.2001', '001', '001', 'S', NULL);"
        // Commitments of the year. 2: two parcels, the later one stored first (the earliest is
        // 05/03). 6: classified as 04 in its year of issue (CFPRO_ANT wins).
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (1, 101, 1, 1, '2024-03-02', 1000, 0);"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (2, 102, 2, 2, '2024-02-01', 500, 0);"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 1, '2024-03-20', 200);"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 2, '2024-03-05', 100);"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (3, 103, 3, 1, '2024-03-03', 300, 0);"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (4, 104, 4, 1, '2024-03-01', 400, 0);"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (5, 105, 5, 1, '2024-03-01', 50, 0);"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, CFPRO_ANT) VALUES (6, 106, 6, 2, '2024-01-10', 600, 0, '04.122.0003.2003');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (7, 107, 7, 1, '2024-03-01', 70, 0);"
        // Paid in full: nothing payable.
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, DTLIQ, VAPAG, DTPAG) VALUES (8, 108, 1, 1, '2024-03-01', 80, 0, '2024-03-02', 80, '2024-03-03');"
        // Carried-over items: processed and non-processed.
        "INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, VINGRUPO, VINCODIGO, EXTRA, TIPO, BALCO, RPROC) VALUES (20, 1, '10.301.0001.2001', '001', '001', 'S', NULL, '321101', 'S');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, VINGRUPO, VINCODIGO, EXTRA, TIPO, BALCO, RPROC) VALUES (21, 1, '04.122.0001.2001', '001', '001', 'S', NULL, '321102', NULL);"
        // 20: paid 250 in March; 21: 100 of its commitment cancelled in February; 22: untouched.
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, DTLIQ, VAPAG, DTPAG) VALUES (20, 201, 20, 1, '2023-12-01', 250, 0, '2023-12-10', 250, '2024-03-10');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (21, 202, 21, 2, '2023-11-01', 300, 0);"
        "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, DATAE, VADEM) VALUES (23, 21, 21, 2, '2024-02-01', -100);"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (22, 203, 20, 1, '2023-10-01', 90, 0);"));
}

// The database is built once per suite. calcula always computes up to 31 March 2024 in a new
// read-only snapshot transaction.
class Restos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        banco_ = new TempDatabase;
        criaBase(*banco_);
    }
    static void TearDownTestSuite()
    {
        delete banco_;
        banco_ = nullptr;
    }
    static RestosAPagar calcula(AnexoRestos a)
    {
        tcepe::db::Transaction tx(banco_->connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
        return calculaRestos(tx, a, QDate(2024, 3, 31));
    }
    static TempDatabase *banco_;
};
TempDatabase *Restos::banco_ = nullptr;

// Returns the row whose PKEMP matches, or nullptr when it is absent, which is why several tests
// assert on the result before dereferencing it.
const EmpenhoRestos *empenho(const RestosAPagar &r, qint64 pkemp)
{
    for (const EmpenhoRestos &e : r.linhas)
        if (e.pkemp == pkemp)
            return &e;
    return nullptr;
}

// Rows 5, 7 and 8 are absent, as the fixture comments explain. The order puts health first with
// own before linked, then the fund before the city hall within education, then administration.
TEST_F(Restos, AnnexVARowsInTheirOrderWithTheirResources)
{
    const RestosAPagar r = calcula(AnexoRestos::VA);
    // Health first (own before linked), then education (the TIPO 4 entity before the others),
    // then the other functions; the unregistered education subfunction, the extra-budget item and
    // the commitment paid in full are absent; the unregistered health subfunction stays.
    std::vector<qint64> ordem;
    for (const EmpenhoRestos &e : r.linhas)
        ordem.push_back(e.pkemp);
    EXPECT_EQ(ordem, (std::vector<qint64>{1, 2, 3, 4, 6}));

    const struct {
        qint64 pkemp;
        const char *funcao;
        const char *tipoRecurso;
        const char *fonte;
        const char *processado;
        const char *naoProcessado;
    } casos[] = {
        {1, "10 - SAUDE", "PREFEITURA - Recursos próprios", "Outras Fontes", "0,00", "1.000,00"},
        {2, "10 - SAUDE", "PREFEITURA - Recursos vinculados (SUS, Convênios, etc.)", "Recursos Transferidos pelo SUS", "300,00", "200,00"},
        {3, "12 - EDUCACAO", "Fundeb 40%", "Recursos Transferidos pelo SUS", "0,00", "300,00"},
        {4, "12 - EDUCACAO", "Recursos Próprios", "Outras Fontes", "0,00", "400,00"},
        {6, "04 - ADMINISTRACAO", "Outros Recursos Vinculados (Sário, Educação, PNATE, etc.)", "", "0,00", "600,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pkemp);
        const EmpenhoRestos *e = empenho(r, c.pkemp);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->nomeFuncao, QString::fromUtf8(c.funcao));
        EXPECT_EQ(e->tipoRecurso, QString::fromUtf8(c.tipoRecurso));
        EXPECT_EQ(e->nomeFonte, QString::fromUtf8(c.fonte));
        EXPECT_EQ(texto(e->valores[0]), QString::fromLatin1(c.processado));
        EXPECT_EQ(texto(e->valores[1]), QString::fromLatin1(c.naoProcessado));
    }
    EXPECT_EQ(empenho(r, 6)->funcional, QStringLiteral("04.122.0003.2003"));
    EXPECT_EQ(empenho(r, 3)->entidade, QStringLiteral("ZZ FUNDO MUNICIPAL"));
    EXPECT_EQ(empenho(r, 1)->credor, QStringLiteral("CREDOR UM"));

    // Subtotals per function and per resource, and the grand total.
    EXPECT_EQ(texto(r.porFuncao.at(QStringLiteral("10"))[1]), QStringLiteral("1.200,00"));
    EXPECT_EQ(texto(r.porFuncao.at(QStringLiteral("10"))[0]), QStringLiteral("300,00"));
    // The key is the function code, the entity name and the resource name. Here it picks
    // commitment 4's 400 non-processed.
    EXPECT_EQ(texto(r.porRecurso.at({QStringLiteral("12"), QStringLiteral("PREFEITURA"), QStringLiteral("Recursos Próprios")})[1]),
              QStringLiteral("400,00"));
    // Processed: 300 (commitment 2). Non-processed: 1000 + 200 + 300 + 400 + 600 = 2500.
    EXPECT_EQ(texto(r.total[0]), QStringLiteral("300,00"));
    EXPECT_EQ(texto(r.total[1]), QStringLiteral("2.500,00"));
}

// Commitment 2's parcels are liquidated on 20 March and 5 March and stored in that order, so
// taking the first stored date would give the wrong answer. For the carried-over commitment 20,
// the date comes from DTLIQ, 10 December 2023.
TEST_F(Restos, TheLiquidationDateIsTheEarliestLiquidation)
{
    const RestosAPagar r = calcula(AnexoRestos::VA);
    ASSERT_TRUE(empenho(r, 2));
    EXPECT_EQ(empenho(r, 2)->liquidacao, QDate(2024, 3, 5));
    EXPECT_FALSE(empenho(r, 1)->liquidacao.has_value()); // never liquidated: blank
    const RestosAPagar vi = calcula(AnexoRestos::VI);
    ASSERT_TRUE(empenho(vi, 20));
    EXPECT_EQ(empenho(vi, 20)->liquidacao, QDate(2023, 12, 10));
}

// Only entity 8 has TIPO 8, so the list has one row: commitment 6 with its 600 non-processed.
TEST_F(Restos, AnnexVBListsThePensionEntitiesOnly)
{
    const RestosAPagar r = calcula(AnexoRestos::VB);
    ASSERT_EQ(r.linhas.size(), 1u);
    EXPECT_EQ(r.linhas[0].pkemp, 6);
    EXPECT_EQ(texto(r.total[1]), QStringLiteral("600,00"));
}

// Commitment 20 of the processed item 20 shows its 250 payment in column 0. Commitment 21 of the
// non-processed item 21 shows the 100 cancelled by commitment 23 in column 3, and it keeps its
// negative sign there and in the total. Commitment 23 itself is no row.
TEST_F(Restos, AnnexVISplitsProcessedAndNonProcessedAndSignsTheCancellations)
{
    const RestosAPagar r = calcula(AnexoRestos::VI);
    std::vector<qint64> ordem;
    for (const EmpenhoRestos &e : r.linhas)
        ordem.push_back(e.pkemp);
    // Health (20) before administration (21); 22 had neither payment nor cancellation.
    EXPECT_EQ(ordem, (std::vector<qint64>{20, 21}));
    const EmpenhoRestos *pago = empenho(r, 20);
    const EmpenhoRestos *anulado = empenho(r, 21);
    ASSERT_TRUE(pago && anulado);
    const QStringList esperadoPago{QStringLiteral("250,00"), QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00")};
    const QStringList esperadoAnulado{QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("-100,00")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(texto(pago->valores[size_t(i)]), esperadoPago[i]) << i;
        EXPECT_EQ(texto(anulado->valores[size_t(i)]), esperadoAnulado[i]) << i;
    }
    EXPECT_EQ(texto(r.total[3]), QStringLiteral("-100,00"));
}

// Builds a separate database so the extra inserts do not reach the shared one. The observer counts
// every statement the connection runs, and it is cleared before returning so the count stops
// there.
TEST_F(Restos, TheQueriesDoNotGrowWithTheCommitments)
{
    TempDatabase b;
    criaBase(b);
    // Both lists are computed inside one transaction, so the count covers V-A and VI together.
    const auto conta = [&b] {
        int n = 0;
        b.connection().setRunObserver([&n](const QString &, const tcepe::db::Params &) { ++n; });
        tcepe::db::Transaction tx(b.connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
        calculaRestos(tx, AnexoRestos::VA, QDate(2024, 3, 31));
        calculaRestos(tx, AnexoRestos::VI, QDate(2024, 3, 31));
        b.connection().setRunObserver({});
        return n;
    };
    const int antes = conta();
    // Twenty more commitments of item 1, with PKEMP 1000 to 1019 so they clash with no fixture
    // key. If a query ran once per commitment, the count would rise.
    for (int i = 0; i < 20; ++i)
        b.connection().execute(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (?, ?, 1, 1, '2024-03-02', 10, 0)"),
                               {1000 + i, 1000 + i});
    EXPECT_EQ(conta(), antes);
    EXPECT_EQ(antes, 2); // one statement per list, the earliest liquidation included
}

// fecho carries the city and date printed before the signatures, plus the client data read in a
// transaction committed beforehand. The same PDF path is written over for V-A, VI and VB.
TEST_F(Restos, PagesReadBackOneFunctionPerPage)
{
    tcepe::db::Transaction tx(banco_->connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
    const DadosCliente cliente = dadosDoCliente(tx.query(QStringLiteral("SELECT * FROM CADCLI")).front());
    tx.commit();
    const FechoRestos fecho{QStringLiteral("TESTELÂNDIA"), QDate(2024, 4, 2), cliente};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("restos.pdf"));

    const RestosAPagar va = calcula(AnexoRestos::VA);
    savePdf(buildPageModel(relatorioRestos(va, molduraRestos(AnexoRestos::VA, cliente, periodoDoMes(3, 2024), brasaoPadrao()), fecho)), pdf);
    // SkipEmptyParts drops the empty piece after the last form feed, so the list holds only real
    // pages.
    const QStringList paginas = textoDoPdfRestos(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 3); // one function per page
    // The education page's 700,00 is 300 + 400; these amounts rely on the row values the V-A rows
    // test checks.
    const struct {
        const char *funcao;
        const char *subtotal;
    } porPagina[] = {{"10 - SAUDE", "Subtotal da Função 10 - SAUDE\\s+300,00\\s+1\\.200,00"},
                     {"12 - EDUCACAO", "Subtotal da Função 12 - EDUCACAO\\s+0,00\\s+700,00"},
                     {"04 - ADMINISTRACAO", "Subtotal da Função 04 - ADMINISTRACAO\\s+0,00\\s+600,00"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString &p = paginas[i];
        EXPECT_TRUE(p.contains(QStringLiteral("ANEXO TC - V-A")));
        EXPECT_TRUE(p.contains(QStringLiteral("Março/2024")));
        EXPECT_TRUE(p.contains(QString::fromUtf8(porPagina[i].funcao))) << p.toStdString();
        EXPECT_TRUE(p.contains(QStringLiteral("Data liquidação"))) << p.toStdString();
        EXPECT_TRUE(p.contains(QRegularExpression(QString::fromUtf8(porPagina[i].subtotal)))) << p.toStdString();
    }
    // Commitment 102 prints its issue date and its earliest liquidation side by side.
    EXPECT_TRUE(paginas[0].contains(QRegularExpression(QStringLiteral("102\\s+01/02/2024\\s+05/03/2024"))));
    EXPECT_TRUE(paginas[0].contains(QRegularExpression(QStringLiteral("Subtotal do PREFEITURA - Recursos próprios\\s+0,00\\s+1\\.000,00"))))
        << paginas[0].toStdString();
    // Within education the fund (TIPO 4) comes before the city hall.
    EXPECT_LT(paginas[1].indexOf(QStringLiteral("ZZ FUNDO MUNICIPAL")), paginas[1].indexOf(QStringLiteral("PREFEITURA\n")));
    // The last page carries the grand total, the place and date from fecho (2 April 2024) and the
    // signatures of the mayor and the accountant.
    for (const char *fim : {"TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS", "TESTELÂNDIA, 2 de Abril de 2024",
                            "ANA PREFEITA", "CARLA CONTADORA", "CONTADORA CRC-PE 1234"})
        EXPECT_TRUE(paginas[2].contains(QString::fromUtf8(fim))) << fim;
    EXPECT_TRUE(paginas[2].contains(QRegularExpression(QStringLiteral("NÃO PROCESSADOS\\s+300,00\\s+2\\.500,00"))));
    // The treasurer's name appears nowhere on the last page.
    EXPECT_FALSE(paginas[2].contains(QStringLiteral("BRUNO TESOUREIRO"))); // two signatures only

    const RestosAPagar vi = calcula(AnexoRestos::VI);
    savePdf(buildPageModel(relatorioRestos(vi, molduraRestos(AnexoRestos::VI, cliente, periodoDoMes(3, 2024), brasaoPadrao()), fecho)), pdf);
    const QString textoVI = textoDoPdfRestos(pdf);
    for (const char *esperado : {"ANEXO TC - VI", "Valor pago R$", "Valor cancelado R$", "CUJO PAGAMENTO OU CANCELAMENTO TENHA OCORRIDO NO EXERCÍCIO",
                                 "PAGOS OU CANCELADOS NO EXERCÍCIO"})
        EXPECT_TRUE(textoVI.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_TRUE(textoVI.contains(QStringLiteral("-100,00")));

    // VB has one function, so its totals line for the RPPS shows only commitment 6's 600.
    const RestosAPagar vb = calcula(AnexoRestos::VB);
    savePdf(buildPageModel(relatorioRestos(vb, molduraRestos(AnexoRestos::VB, cliente, periodoDoMes(3, 2024), brasaoPadrao()), fecho)), pdf);
    const QString textoVB = textoDoPdfRestos(pdf);
    EXPECT_TRUE(textoVB.contains(QStringLiteral("DO REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL, INSCRITOS NO EXERCÍCIO")));
    EXPECT_TRUE(textoVB.contains(QRegularExpression(QStringLiteral("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS DO RPPS\\s+0,00\\s+600,00"))))
        << textoVB.toStdString();
}

// The database has only the schema, with no CADCLI row, so the client data and fecho are
// default-constructed. The end date is 29 February, a valid day in 2024. Even with no rows, the
// heading names the month and the totals print as zeros.
TEST_F(Restos, AnEmptyListPrintsHeadingsAndZeroTotals)
{
    TempDatabase b;
    b.runFile(QStringLiteral("host/schema.sql"));
    tcepe::db::Transaction tx(b.connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
    const RestosAPagar r = calculaRestos(tx, AnexoRestos::VA, QDate(2024, 2, 29));
    EXPECT_TRUE(r.linhas.empty());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vazio.pdf"));
    savePdf(buildPageModel(relatorioRestos(r, molduraRestos(AnexoRestos::VA, {}, periodoDoMes(2, 2024), brasaoPadrao()), {})), pdf);
    const QString t = textoDoPdfRestos(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Fevereiro/2024")));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("NÃO PROCESSADOS\\s+0,00\\s+0,00")))) << t.toStdString();
}

} // namespace
