// ANUAIS II on a small hand-built set of receipts: each receipt's health share and FUNDEB are its
// own (the day's totals are never repeated on every receipt), the annulment date and amount, the
// 20 % of the codes with deductions, the 9510 deductions left out, and a fixed number of queries.
#include "reports/regionais/AnuaisII.h"

#include "support/TempDatabase.h"

#include <gtest/gtest.h>

namespace tcepe {
void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.toString().toStdString();
}
} // namespace tcepe

namespace {

using namespace tcepe::reports;
using tcepe::Decimal;
using tcepe::testing::TempDatabase;

Decimal r$(const char *texto)
{
    return *Decimal::parse(QString::fromLatin1(texto));
}

// Items: 1 health transfer "1721.01.02.01" (entity 1), 2 FPM "1721.01.01.02" with a deduction
// listed in RECORC_DEDUCOES, 3 the FUNDEB deduction item "9510...". One day (2024-03-10), one
// account: health receipts of 1.000,00 (entry 10) and 2.000,00 (entry 11), each with its FUNDEB
// deduction (200,00 and 400,00); an FPM receipt of 500,00 (entry 12) annulled on 2024-03-15; the
// first health receipt annulled on 2024-03-20 with its deduction reversed.
void criaBase(TempDatabase &b)
{
    b.runFile(QStringLiteral("host/schema.sql"));
    b.run(QStringLiteral(
        "INSERT INTO DESCON (CONTA, BANCO, AGENCIA) VALUES ('100-1', '001', '1234');"
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, FONINDUSO, FONGRUPO, FONCODIGO) VALUES (1, 1, '1721.01.02.01', '1', '500', '001');"
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, FONINDUSO, FONGRUPO, FONCODIGO) VALUES (2, 1, '1721.01.01.02', '1', '500', '002');"
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (3, 1, '9510.01.00.00');"
        "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE) VALUES (3, '9510.01.00.00', '1721.01.01.02');"
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN, DTREC, NLANC, HISTO, CONTA) VALUES (1, 1, 1000, '2024-03-10', '2024-03-09', 10, 'SAUDE 1', '100-1');"
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN, FICHADEDUZ, NLANC, CONTA) VALUES (2, 3, -200, '2024-03-10', 1, 10, '100-1');"
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN, DTREC, NLANC, HISTO, CONTA) VALUES (3, 1, 2000, '2024-03-10', '2024-03-09', 11, 'SAUDE 2', '100-1');"
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN, FICHADEDUZ, NLANC, CONTA) VALUES (4, 3, -400, '2024-03-10', 1, 11, '100-1');"
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN, DTREC, NLANC, HISTO, CONTA) VALUES (5, 2, 500, '2024-03-10', '2024-03-10', 12, 'FPM', '100-1');"
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN, DTREC, NLANC, HISTO, CONTA) VALUES (6, 2, -500, '2024-03-15', '2024-03-15', 12, 'ESTORNO FPM', '100-1');"
        // The first health receipt annulled on the 20th with its deduction reversed (same entry).
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN, DTREC, NLANC, HISTO, CONTA) VALUES (8, 1, -1000, '2024-03-20', '2024-03-20', 10, 'ESTORNO', '100-1');"
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN, FICHADEDUZ, NLANC, CONTA) VALUES (9, 3, 200, '2024-03-20', 1, 10, '100-1');"
        // Outside the period.
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN, NLANC, CONTA) VALUES (7, 1, 9999, '2025-01-10', 13, '100-1');"));
}

AnuaisII calcula(TempDatabase &b, int *consultas = nullptr)
{
    if (consultas)
        b.connection().setRunObserver([consultas](const QString &, const tcepe::db::Params &) { ++*consultas; });
    tcepe::db::Transaction tx(b.connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
    return calculaAnuaisII(tx, {QDate(2024, 1, 1), QDate(2024, 12, 31)});
}

TEST(AnuaisII, EachReceiptHasItsOwnHealthShareAndFundeb)
{
    TempDatabase b;
    criaBase(b);
    const AnuaisII a = calcula(b);
    ASSERT_EQ(a.linhas.size(), 5u); // the 9510 deductions are not lines
    const struct {
        const char *codre, *arrecadado, *anulado, *fundeb, *saude, *liquido;
        std::optional<QDate> anulada;
    } esperado[] = {
        // 1.000 on a day with 3.000 of such receipts: 150,00, not 450,00; the net never negative.
        {"1721.01.02.01", "1000", "0", "200", "150", "850", QDate(2024, 3, 20)},
        {"1721.01.02.01", "2000", "0", "400", "300", "1700", std::nullopt},
        // Listed in RECORC_DEDUCOES: 20 % off; annulled on the 15th.
        {"1721.01.01.02", "500", "0", "0", "0", "400", QDate(2024, 3, 15)},
        {"1721.01.01.02", "-500", "500", "0", "0", "-400", QDate(2024, 3, 15)},
        // The annulment: its own reversed deduction, its own share, all negative.
        {"1721.01.02.01", "-1000", "1000", "-200", "-150", "-850", QDate(2024, 3, 20)},
    };
    for (size_t i = 0; i < std::size(esperado); ++i) {
        SCOPED_TRACE(i);
        const LinhaAnuaisII &l = a.linhas[i];
        EXPECT_EQ(l.codre, esperado[i].codre);
        EXPECT_EQ(l.arrecadado, r$(esperado[i].arrecadado));
        EXPECT_EQ(l.anulado, r$(esperado[i].anulado));
        EXPECT_EQ(l.fundeb, r$(esperado[i].fundeb));
        EXPECT_EQ(l.saude, r$(esperado[i].saude));
        EXPECT_EQ(l.liquido, r$(esperado[i].liquido));
        EXPECT_EQ(l.dtanulado, esperado[i].anulada);
    }
    EXPECT_EQ(a.linhas[0].dtrec, QDate(2024, 3, 9));
    EXPECT_EQ(a.linhas[0].banco, "001");
    EXPECT_EQ(a.linhas[0].agencia, "1234");
    EXPECT_EQ(a.linhas[0].conta, "100-1");
    EXPECT_EQ(a.linhas[0].fonte, "1_500_001");
    EXPECT_EQ(a.linhas[0].entidade, 1);
}

TEST(AnuaisII, HealthShareRoundsEachReceipt)
{
    const struct {
        const char *codre, *valor, *saude;
    } casos[] = {
        {"1721.01.02.01", "1000", "150"},
        {"1721.01.02.99", "0.10", "0.02"}, // 0,015 rounds half away from zero
        {"1721.01.02", "-33.33", "-5"},
        {"1721.01.01.02", "1000", "0"},
        {"", "1000", "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codre);
        EXPECT_EQ(saudeDaReceita(QString::fromLatin1(c.codre), r$(c.valor)), r$(c.saude));
    }
}

TEST(AnuaisII, QueriesDoNotGrowWithTheReceipts)
{
    TempDatabase b;
    criaBase(b);
    int poucas = 0;
    calcula(b, &poucas);
    for (int i = 0; i < 20; ++i)
        b.connection().execute(QStringLiteral("INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN, NLANC, CONTA) VALUES (?, 1, 10, '2024-05-02', ?, '100-1')"),
                               {100 + i, 100 + i});
    int muitas = 0;
    const AnuaisII a = calcula(b, &muitas);
    EXPECT_EQ(a.linhas.size(), 25u);
    EXPECT_EQ(poucas, muitas);
}

TEST(AnuaisII, TableTypesTheCells)
{
    TempDatabase b;
    criaBase(b);
    const Tabela t = tabelaAnuaisII(calcula(b));
    ASSERT_EQ(t.colunas.size(), 15u);
    EXPECT_EQ(t.colunas[8].titulo, "SAUDE");
    EXPECT_EQ(t.colunas[9].titulo, "VLR_LIQPG");
    EXPECT_EQ(t.colunas[1].tipo, TipoColuna::Data);
    EXPECT_EQ(t.celula(0, "SAUDE").toDecimal(), r$("150"));
    EXPECT_EQ(t.celula(0, "FUNDEB").toDecimal(), r$("200"));
    EXPECT_EQ(t.celula(3, "DTANULADO").toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(t.celula(1, "DTANULADO").isNull(), true);
    EXPECT_EQ(t.celula(0, "EMPRESA").toInt(), 1);
}

} // namespace
