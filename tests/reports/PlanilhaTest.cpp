// The computed table's renderers: the .xlsx read back (numbers as numeric cells with their
// display format, text as text, dates as dates, blank-if-zero amounts still numbers), the text
// renderer, and the tables of a report described by bands alone.
#include "LeituraXlsx.h"

#include "reports/engine/Planilha.h"
#include "reports/engine/Tabela.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace tcepe::reports;
using tcepe::Decimal;
using tcepe::testing::celulasXlsx;
using tcepe::testing::formatoXlsx;

// One column of each type, and three rows covering a large value, zero/NULL cells, and a negative
// amount with integer 0. One highlighted total line and one footer line follow. The name holds
// characters a sheet name cannot.
Tabela exemplo()
{
    Tabela t;
    // ':', '[', ']' and '/' each become '-' in the sheet name; the space is kept. The result is
    // "Exemplo- -teste--1".
    t.nome = QStringLiteral("Exemplo: [teste]/1");
    t.cabecalho = {QStringLiteral("TÍTULO DO RELATÓRIO")};
    // VALOR is the only column with the fourth field true, and it is the column whose zero prints
    // blank in the text test.
    t.colunas = {{QStringLiteral("NOME"), QStringLiteral("Nome"), TipoColuna::Texto, false},
                 {QStringLiteral("VALOR"), QStringLiteral("Valor"), TipoColuna::Valor, true},
                 {QStringLiteral("QTD"), QStringLiteral("Qtd"), TipoColuna::Inteiro, false},
                 {QStringLiteral("DATA"), QStringLiteral("Data"), TipoColuna::Data, false}};
    LinhaTabela a;
    a.celulas = {QStringLiteral("Receita Tributária"), Decimal::fromCentavos(123456789), 7, QDate(2024, 3, 15)};
    LinhaTabela b;
    // A code made only of digits, a zero amount and two NULLs. The code must stay text, the zero
    // must stay a number, and the NULLs must leave no cell.
    b.celulas = {QStringLiteral("12345"), Decimal::fromCentavos(0), tcepe::db::Value(), tcepe::db::Value()};
    LinhaTabela c;
    c.celulas = {QStringLiteral("Negativo"), Decimal::fromCentavos(-5050), 0, QDate(2024, 1, 2)};
    t.linhas = {a, b, c};
    LinhaTabela total;
    total.destaque = true;
    // 123456789 − 5050 = 123451739 centavos, which is 1.234.517,39 as read back.
    total.celulas = {QStringLiteral("TOTAL"), Decimal::fromCentavos(123456789 - 5050), {}, {}};
    t.totais = {total};
    t.rodape = {QStringLiteral("Fulano - Prefeito")};
    return t;
}

TEST(PlanilhaXlsx, CellsAreTypedAndFormatted)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("saida.xlsx"));
    salvaPlanilha({exemplo()}, arquivo);
    ASSERT_TRUE(QFile::exists(arquivo));
    // After a successful save, no temporary file with the target's name is left beside it.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".saida.xlsx.tmp"))));

    const auto c = celulasXlsx(arquivo);
    EXPECT_EQ(c.value(QStringLiteral("A1")).valor, QStringLiteral("TÍTULO DO RELATÓRIO"));
    EXPECT_EQ(c.value(QStringLiteral("B3")).valor, QStringLiteral("Valor")); // headings after a blank line
    EXPECT_FALSE(c.value(QStringLiteral("B3")).numero);

    // Row 4: amounts, integers and dates are numbers; text is text.
    EXPECT_FALSE(c.value(QStringLiteral("A4")).numero);
    ASSERT_TRUE(c.value(QStringLiteral("B4")).numero);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("B4")).valor.toDouble(), 1234567.89);
    // The four sections of the number format cover positive, negative, zero and text. The zero
    // section is empty, so 0 shows blank but stays numeric.
    EXPECT_EQ(formatoXlsx(arquivo, c.value(QStringLiteral("B4"))), QStringLiteral("#,##0.00;-#,##0.00;;@"));
    ASSERT_TRUE(c.value(QStringLiteral("C4")).numero);
    EXPECT_EQ(c.value(QStringLiteral("C4")).valor, QStringLiteral("7"));
    ASSERT_TRUE(c.value(QStringLiteral("D4")).numero);
    EXPECT_EQ(c.value(QStringLiteral("D4")).valor.toInt(), 45366); // 15/03/2024 as a serial date
    EXPECT_EQ(formatoXlsx(arquivo, c.value(QStringLiteral("D4"))), QStringLiteral("dd/mm/yyyy"));

    // Row 5: a code of digits stays text; a blank-if-zero amount is still the number 0; NULL is no cell.
    EXPECT_FALSE(c.value(QStringLiteral("A5")).numero);
    EXPECT_EQ(c.value(QStringLiteral("A5")).valor, QStringLiteral("12345"));
    ASSERT_TRUE(c.contains(QStringLiteral("B5")));
    EXPECT_TRUE(c.value(QStringLiteral("B5")).numero);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("B5")).valor.toDouble(), 0.0);
    EXPECT_FALSE(c.contains(QStringLiteral("C5")));
    EXPECT_FALSE(c.contains(QStringLiteral("D5")));

    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("B6")).valor.toDouble(), -50.5);
    // The total line, then a blank line and the footer.
    EXPECT_EQ(c.value(QStringLiteral("A7")).valor, QStringLiteral("TOTAL"));
    // The total comes right after the three rows (4 to 6), in row 7. The footer comes after one
    // blank row, in row 9.
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("B7")).valor.toDouble(), 1234517.39);
    EXPECT_EQ(c.value(QStringLiteral("A9")).valor, QStringLiteral("Fulano - Prefeito"));

    // The sheet's name without the characters a sheet name cannot hold.
    const QString livro = QString::fromUtf8(tcepe::testing::parteXlsx(arquivo, QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(livro.contains(QStringLiteral("name=\"Exemplo- -teste--1\""))) << livro.toStdString();
}

TEST(PlanilhaXlsx, SeveralTablesAreSeveralSheetsAndAFolderThatFailsThrows)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("duas.xlsx"));
    // A second table with the same name and only the first row, to see both the shifted rows and
    // the second sheet's name.
    Tabela segunda = exemplo();
    segunda.linhas.resize(1);
    salvaPlanilha({exemplo(), segunda}, arquivo);
    // With one row fewer, the total moves up to row 5, row 6 is the blank line, and the footer is
    // in row 7.
    const auto c2 = celulasXlsx(arquivo, 2); // one row fewer
    EXPECT_EQ(c2.value(QStringLiteral("A5")).valor, QStringLiteral("TOTAL"));
    EXPECT_FALSE(c2.contains(QStringLiteral("A6")));
    EXPECT_EQ(c2.value(QStringLiteral("A7")).valor, QStringLiteral("Fulano - Prefeito"));
    const QString livro = QString::fromUtf8(tcepe::testing::parteXlsx(arquivo, QStringLiteral("xl/workbook.xml")));
    // A repeated sheet name gets " (2)" added to it.
    EXPECT_TRUE(livro.contains(QStringLiteral("name=\"Exemplo- -teste--1 (2)\""))) << livro.toStdString();

    // A folder that does not exist makes salvaPlanilha throw ErroPlanilha.
    EXPECT_THROW(salvaPlanilha({exemplo()}, dir.filePath(QStringLiteral("nao/existe/x.xlsx"))), ErroPlanilha);
}

TEST(TabelaTexto, CellsPrintByTheirType)
{
    const QString texto = tabelaComoTexto(exemplo());
    // Cells are joined with " | " and amounts use Brazilian separators. A zero amount and NULLs
    // print as empty, but the integer 0 prints as "0".
    EXPECT_EQ(texto, QStringLiteral("TÍTULO DO RELATÓRIO\n"
                                    "Nome | Valor | Qtd | Data\n"
                                    "Receita Tributária | 1.234.567,89 | 7 | 15/03/2024\n"
                                    "12345 |  |  | \n"
                                    "Negativo | -50,50 | 0 | 02/01/2024\n"
                                    "TOTAL | 1.234.517,39 |  | \n"
                                    "Fulano - Prefeito\n"));
}

TEST(TabelaDoRelatorio, PlainColumnsRowsGroupsAndTheSumsAsTotal)
{
    Report r;
    r.name = QStringLiteral("Lista");
    Section s;
    s.columns = {Column::text(QStringLiteral("ITEM"), {QStringLiteral("Item")}, 20),
                 Column::money(QStringLiteral("VALOR"), {QStringLiteral("Valor"), QStringLiteral("(R$)")}, 30),
                 Column::money(QStringLiteral("ACUM"), {QStringLiteral("Acumulado")}, 30, false, false)};
    // A running total is built while laying out pages, so the table must leave this column out.
    s.columns[2].runningTotalOf = QStringLiteral("VALOR"); // exists only on the pages
    Group g;
    g.field = QStringLiteral("GRUPO");
    s.groups = {g};
    s.rows = {Record{{QStringLiteral("GRUPO"), QStringLiteral("A")}, {QStringLiteral("ITEM"), QStringLiteral("um")},
                     {QStringLiteral("VALOR"), Decimal::fromCentavos(1000)}},
              Record{{QStringLiteral("GRUPO"), QStringLiteral("B")}, {QStringLiteral("ITEM"), QStringLiteral("dois")},
                     {QStringLiteral("VALOR"), Decimal::fromCentavos(250)}}};
    r.sections.push_back(s);

    const std::vector<Tabela> t = tabelasDoRelatorio(r);
    ASSERT_EQ(t.size(), 1u);
    // Only ITEM and VALOR remain; the running-total column is dropped.
    ASSERT_EQ(t[0].colunas.size(), 2u);
    EXPECT_EQ(t[0].colunas[1].titulo, QStringLiteral("Valor (R$)"));
    EXPECT_EQ(t[0].colunas[1].tipo, TipoColuna::Valor);
    ASSERT_EQ(t[0].linhas.size(), 2u);
    // Each row carries the value of its group field.
    EXPECT_EQ(t[0].linhas[1].grupo, QStringLiteral("B"));
    ASSERT_EQ(t[0].totais.size(), 1u);
    EXPECT_EQ(t[0].totais[0].celulas[0].toString(), QStringLiteral("TOTAL"));
    // The total row sums VALOR: 1000 + 250 = 1250 centavos.
    EXPECT_EQ(t[0].totais[0].celulas[1].decimalOr(), Decimal::fromCentavos(1250));
}

} // namespace
