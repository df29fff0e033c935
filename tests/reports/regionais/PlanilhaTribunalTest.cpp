// The court's spreadsheet on a small hand-built database: one line per event in the order of the
// key, equal events kept apart, a payment with a discount as two lines, "Somente os Pagamentos",
// carried-over commitments, the entity lines and the cells read back with their types.
#include "reports/planilhas/PlanilhaTribunal.h"

#include "LeituraPlanilha.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace tcepe::reports;
using tcepe::testing::CelulaXlsx;
using tcepe::testing::TempDatabase;

// Entity 1 (city hall) and 2 (council). March 2024: commitment 5 of 1.000,00 with a history that
// starts with "=" and holds a line break, its liquidation, a payment of 600,00 with a discount of
// 50,00, two equal payments of 10,00, an annulment of 100,00; entity 2's commitment 1; a
// carried-over commitment (extra-budget 3211...) and another extra-budget one; an event of April.
void criaBase(TempDatabase &b)
{
    // The schema has to be loaded before the inserts, which need its tables. Every row the tests
    // count or read back is traced to one of the inserts below.
    b.runFile(QStringLiteral("host/schema.sql"));
    // The annulment (PKEMP 2) carries PKEMPA 1 and NEMPG 5 on item 10, so it lands under entity
    // 1's commitment 5. Entity 2's commitment and entity 3's both have NEMPG 1. Items 30 and 40
    // are both extra-budget, but only 30's BALCO starts with 3211.
    b.run(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL');"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CÂMARA MUNICIPAL');"
        // Entity 3 has the city hall's name: its lines still get their own heading.
        "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'PREFEITURA MUNICIPAL');"
        "INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDER, NUMERO, BAIRRO, CEPCI, UF) "
        "VALUES (1, 'FORNECEDOR UM', '01234567000189', 'RUA A', '10', 'CENTRO', 'RECIFE', 'PE');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, FUNCAO, SUBFUNCAO, CFPRO, CATEC, BALCO) "
        "VALUES (10, 1, 'N', '0201', '10', '301', '10.301.0001.2001', '3.3.90.39', '');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, FUNCAO, SUBFUNCAO, CFPRO, CATEC, BALCO) "
        "VALUES (20, 2, 'N', '0101', '01', '031', '01.031.0001.2001', '3.3.90.30', '');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, FUNCAO, SUBFUNCAO, CFPRO, CATEC, BALCO) "
        "VALUES (30, 1, 'S', '0201', '10', '301', '', '', '32110101');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, FUNCAO, SUBFUNCAO, CFPRO, CATEC, BALCO) "
        "VALUES (40, 1, 'S', '0201', '10', '301', '', '', '21881');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, FUNCAO, SUBFUNCAO, CFPRO, CATEC, BALCO) "
        "VALUES (50, 3, 'N', '0301', '04', '122', '04.122.0001.2001', '3.3.90.39', '');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU, PROCLIC, DTLIQ) "
        "VALUES (1, 5, 10, 1, '2024-03-04', 1000, 'OR', '=SOMA(A1)' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'segunda linha', "
        "'PL 12/2024', '2024-03-10');"
        "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU) "
        "VALUES (2, 1, 5, 10, 1, '2024-03-25', -100, 'AN', 'ANULAÇÃO PARCIAL');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU) VALUES (3, 1, 20, 1, '2024-03-05', 200, 'ES', 'CÂMARA');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU) VALUES (4, 90, 30, 1, '2024-03-06', 300, 'RP', 'RESTOS');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU) VALUES (5, 91, 40, 1, '2024-03-06', 400, 'RP', 'EXTRA');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU) VALUES (6, 6, 10, 1, '2024-04-02', 700, 'OR', 'ABRIL');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU) VALUES (7, 1, 50, 1, '2024-03-07', 50, 'OR', 'OUTRA');"
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, VALOR, DESCO, ANULA, DTLAN, EMPRESA) "
        "VALUES (1, 77, 1, 5, 0, '12345-6', 600, 50, 0, '2024-03-20', 1);"
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, VALOR, DESCO, ANULA, DTLAN, EMPRESA) "
        "VALUES (2, 78, 1, 5, 0, '12345-6', 10, 0, 0, '2024-03-21', 1);"
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, VALOR, DESCO, ANULA, DTLAN, EMPRESA) "
        "VALUES (3, 78, 1, 5, 0, '12345-6', 10, 0, 0, '2024-03-21', 1);"));
}

// Each test builds its own Caso, so every test gets a fresh database and an empty temporary
// folder. Both are removed with the object, so nothing written by one test is seen by the next.
struct Caso {
    TempDatabase banco;
    QTemporaryDir pasta;
    Caso() { criaBase(banco); }
    QString arquivo() const { return pasta.filePath(QStringLiteral("planilha.xlsx")); }
    // Opens a snapshot read-only transaction that lives only for this call and passes it with the
    // target path to geraPlanilhaTribunal. The result is empty when the period has no event, as
    // NoEventWritesNothing relies on.
    std::optional<ResultadoPlanilhaTribunal> gera(const ParametrosPlanilhaTribunal &p)
    {
        tcepe::db::Transaction tx(banco.connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
        return geraPlanilhaTribunal(tx, p, arquivo());
    }
};

// March 2024 as the base period. The tests that need other choices start from these parameters and
// change single fields.
ParametrosPlanilhaTribunal marco()
{
    return periodoPlanilhaDoMes(3, 2024);
}

// A row as "A|B|TIPO|VEMP|VLIQ|VPAG|VANU|VOUTROS|VLIQUIDO|Nº PAGAMENTO", cells as stored.
QString resumo(const QHash<QString, CelulaXlsx> &c, int linha)
{
    // Ten columns give nine separators. A cell absent from the hash yields a default CelulaXlsx
    // with an empty valor, so an entity line reads "ENTIDADE: ...|||||||||".
    QStringList l;
    for (const char *col : {"A", "B", "G", "T", "U", "V", "W", "AB", "AC", "AE"})
        l << c.value(QString::fromLatin1(col) + QString::number(linha)).valor;
    return l.join(QLatin1Char('|'));
}

QStringList resumos(const QString &arquivo)
{
    const auto c = tcepe::testing::celulasXlsx(arquivo);
    // linhasXlsx returns the used rows sorted, so the list follows the sheet from top to bottom.
    // Row 1, the headings, is skipped.
    QStringList r;
    for (int linha : tcepe::testing::linhasXlsx(c))
        if (linha > 1)
            r << resumo(c, linha);
    return r;
}

TEST(PlanilhaTribunal, OneLinePerEventInKeyOrderWithEntityLines)
{
    Caso caso;
    const auto r = caso.gera(marco());
    ASSERT_TRUE(r);
    // Nine events in March. Entity 1 has seven: the commitment, its liquidation, the discount, the
    // 600,00 payment, two payments of 10,00 and the annulment. Entities 2 and 3 have one
    // commitment each. The carried-over items 90 and 91 and April's commitment 6 are not counted
    // without their choices.
    EXPECT_EQ(r->eventos, 9);
    EXPECT_EQ(r->entidades, 3);
    // The payment of 600,00 with 50,00 discounted shows as two lines under order 77. The discount
    // line comes first, then the payment, whose net value is 600 − 50 = 550.
    const QStringList esperado = {
        "ENTIDADE: PREFEITURA MUNICIPAL|||||||||",
        "5|0|O|1000|0|0|0|0|0|",      // commitment
        "5|0|O|0|1000|0|0|0|0|",      // liquidation
        "5|0|O|0|0|0|0|50|0|77",      // the payment's discount (kind 3)...
        "5|0|O|0|0|600|0|0|550|77",   // ...and the payment itself (kind 4)
        "5|0|O|0|0|10|0|0|10|78",     // two equal payments: two lines
        "5|0|O|0|0|10|0|0|10|78",
        "5|0|A|0|0|0|-100|0|0|",      // the annulment, negative
        "ENTIDADE: CÂMARA MUNICIPAL|||||||||",
        "1|0|E|200|0|0|0|0|0|",
        "ENTIDADE: PREFEITURA MUNICIPAL|||||||||", // entity 3: same name, its own heading
        "1|0|O|50|0|0|0|0|0|",
    };
    EXPECT_EQ(resumos(caso.arquivo()), esperado);
}

TEST(PlanilhaTribunal, CellsAreTypedAndHeadingsAndEntitiesBold)
{
    Caso caso;
    ASSERT_TRUE(caso.gera(marco()));
    const QString f = caso.arquivo();
    const auto c = tcepe::testing::celulasXlsx(f);
    // Headings in row 1, bold.
    EXPECT_EQ(c.value("A1").valor, "EMPENHO");
    EXPECT_EQ(c.value("AC1").valor, "VALOR LIQUÍDO PAGO");
    EXPECT_EQ(c.value("AF1").valor, "CONTA BANCÁRIA");
    // A1 is a heading and A2 the first entity line, both bold. A3 is an ordinary event line.
    EXPECT_TRUE(tcepe::testing::negritoXlsx(f, c.value("A1")));
    EXPECT_TRUE(tcepe::testing::negritoXlsx(f, c.value("A2"))); // "ENTIDADE: ..."
    EXPECT_FALSE(tcepe::testing::negritoXlsx(f, c.value("A3")));
    // Row 3, the commitment: number, date, texts kept as text, amounts with two decimals.
    EXPECT_TRUE(c.value("A3").numero);
    EXPECT_TRUE(c.value("C3").numero);
    // The date is stored as a serial number (days since 30/12/1899) and shown through the
    // dd/mm/yyyy format.
    EXPECT_EQ(c.value("C3").valor, tcepe::testing::serialXlsx(QDate(2024, 3, 4)));
    EXPECT_EQ(tcepe::testing::formatoXlsx(f, c.value("C3")), "dd/mm/yyyy");
    EXPECT_FALSE(c.contains("D3")); // no liquidation date on the commitment line
    EXPECT_EQ(c.value("D4").valor, tcepe::testing::serialXlsx(QDate(2024, 3, 10)));
    EXPECT_FALSE(c.value("P3").numero);
    EXPECT_EQ(c.value("P3").valor, "0201");
    // The function and subfunction codes of item 10, "10" and "301", are joined with a dot.
    EXPECT_EQ(c.value("Q3").valor, "10.301");
    EXPECT_EQ(c.value("R3").valor, "10.301.0001.2001");
    EXPECT_EQ(c.value("S3").valor, "3.3.90.39");
    EXPECT_FALSE(c.value("O3").numero);
    // The CR LF in the history is dropped, and the leading "=" stays plain text. The sheet holds
    // no <f> element, so no cell becomes a formula.
    EXPECT_EQ(c.value("O3").valor, "=SOMA(A1)segunda linha"); // text, never a formula
    EXPECT_FALSE(QString::fromUtf8(tcepe::testing::parteXlsx(f, "xl/worksheets/sheet1.xml")).contains("<f>"));
    // The CNPJ stays text, so its leading zero is kept.
    EXPECT_EQ(c.value("I3").valor, "01234567000189");
    EXPECT_FALSE(c.value("I3").numero);
    EXPECT_EQ(c.value("AD3").valor, "PL 12/2024");
    EXPECT_TRUE(c.value("T3").numero);
    EXPECT_EQ(tcepe::testing::formatoXlsx(f, c.value("T3")), "#,##0.00;-#,##0.00");
    // Row 6 is the 600,00 payment: row 2 entity, 3 commitment, 4 liquidation, 5 discount, 6
    // payment. The bank account comes from RATEIO_PAGAMENTO.CONTA.
    EXPECT_EQ(c.value("AF6").valor, "12345-6");
    // Column widths: EMPENHO 10, HISTÓRICO 70, CONTA BANCÁRIA 30.
    const QString folha = QString::fromUtf8(tcepe::testing::parteXlsx(f, "xl/worksheets/sheet1.xml"));
    // Columns are counted from 1: 1 is A (EMPENHO), 15 is O (HISTÓRICO), 32 is AF. The escaped dot
    // requires a fractional part after the whole width.
    EXPECT_TRUE(folha.contains(QRegularExpression("<col min=\"1\" max=\"1\" width=\"10\\.")));
    EXPECT_TRUE(folha.contains(QRegularExpression("<col min=\"15\" max=\"15\" width=\"70\\.")));
    EXPECT_TRUE(folha.contains(QRegularExpression("<col min=\"32\" max=\"32\" width=\"30\\.")));
}

TEST(PlanilhaTribunal, ChoicesSelectTheEvents)
{
    const struct {
        const char *nome;
        std::function<void(ParametrosPlanilhaTribunal &)> ajusta;
        QStringList esperado;
    } casos[] = {
        {"somente os pagamentos",
         [](auto &p) { p.somentePagamentos = true; },
         {"ENTIDADE: PREFEITURA MUNICIPAL|||||||||", "5|0|O|0|0|0|0|50|0|77", "5|0|O|0|0|600|0|0|550|77",
          "5|0|O|0|0|10|0|0|10|78", "5|0|O|0|0|10|0|0|10|78"}},
        {"uma entidade",
         [](auto &p) { p.entidade = 2; },
         {"ENTIDADE: CÂMARA MUNICIPAL|||||||||", "1|0|E|200|0|0|0|0|0|"}},
        {"restos a pagar (3211...) também, outra extra não",
         [](auto &p) {
             // On 06/03 both extra-budget items have a carried-over commitment. Only 90, whose
             // item's BALCO starts with 3211, is listed, with type R. Commitment 91 (BALCO 21881)
             // is not.
             p.restos = true;
             p.inicio = QDate(2024, 3, 6);
             p.fim = QDate(2024, 3, 6);
         },
         {"ENTIDADE: PREFEITURA MUNICIPAL|||||||||", "90|0|R|300|0|0|0|0|0|"}},
        {"um período digitado",
         [](auto &p) {
             // From 21/03 to 30/04 the range keeps the two payments of 21/03, the annulment of
             // 25/03 and April's commitment 6. The payment of 20/03 with its discount and the
             // liquidation of 10/03 fall outside.
             p.inicio = QDate(2024, 3, 21);
             p.fim = QDate(2024, 4, 30);
         },
         {"ENTIDADE: PREFEITURA MUNICIPAL|||||||||", "5|0|O|0|0|10|0|0|10|78", "5|0|O|0|0|10|0|0|10|78",
          "5|0|A|0|0|0|-100|0|0|", "6|0|O|700|0|0|0|0|0|"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new Caso per case, so no file or data from a previous case is read back.
        Caso c;
        ParametrosPlanilhaTribunal p = marco();
        caso.ajusta(p);
        ASSERT_TRUE(c.gera(p));
        EXPECT_EQ(resumos(c.arquivo()), caso.esperado);
    }
}

TEST(PlanilhaTribunal, NoEventWritesNothing)
{
    Caso caso;
    // A file already at the target path must survive a run with no event.
    QFile antigo(caso.arquivo());
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    // July 2024 has no event, so the result is empty and the old bytes are still there.
    ParametrosPlanilhaTribunal p = periodoPlanilhaDoMes(7, 2024);
    EXPECT_FALSE(caso.gera(p));
    QFile f(caso.arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "antigo");
}

TEST(PlanilhaTribunal, CancelledFileChoiceWritesNothing)
{
    Caso caso;
    tcepe::db::Transaction tx(caso.banco.connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
    int perguntas = 0;
    // This overload takes the file choice as a callback. Answering nullopt still gives a result,
    // but with no file and zero events, and the chooser is asked exactly once.
    const auto r = geraPlanilhaTribunal(tx, marco(), [&]() -> std::optional<QString> {
        ++perguntas;
        return std::nullopt;
    });
    ASSERT_TRUE(r);
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(r->arquivo.isEmpty());
    EXPECT_EQ(r->eventos, 0);
    // Hidden files are listed too, so no temporary or partial file is left in the folder.
    EXPECT_TRUE(QDir(caso.pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(PlanilhaTribunal, EveryValueIsBound)
{
    ParametrosPlanilhaTribunal p = marco();
    p.entidade = 7;
    // The query is built without running it, so only its text and its bound values are checked
    // here.
    const auto [sql, params] = consultaPlanilhaTribunal(p);
    EXPECT_FALSE(sql.contains("2024"));
    EXPECT_FALSE(sql.contains(" 7"));
    // The entity 7 and the year's dates appear only as bound values. The 15 values are five parts
    // of three each (start date, end date, entity), and four UNION ALL join the five parts.
    EXPECT_EQ(params.size(), 15u); // five parts, each its two dates and the entity
    EXPECT_EQ(sql.count("UNION ALL"), 4);
    // DISTINCT would merge identical rows, such as the two payments of 10,00 in order 78 that must
    // stay two lines.
    EXPECT_FALSE(sql.contains("DISTINCT"));
}

} // namespace
