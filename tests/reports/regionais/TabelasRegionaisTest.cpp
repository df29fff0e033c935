// The regional tables of a month and the annual spreadsheets I and III on one small hand-built
// year: the rows each computes (suppliers and bidding references, commitment lists and amounts
// per supplier, the month's events by type, the withholdings by their items' flags).
#include "reports/regionais/AnuaisIeIII.h"
#include "reports/regionais/TabelasRegionais.h"

#include "support/TempDatabase.h"

#include <gtest/gtest.h>

namespace tcepe {
// Declared in Decimal's own namespace so that gtest finds it by argument-dependent lookup and
// prints Decimal values in failure messages.
void PrintTo(const Decimal &d, std::ostream *os);
} // namespace tcepe

namespace {

using namespace tcepe::reports;
using tcepe::Decimal;
using tcepe::testing::TempDatabase;

// Turns a literal into a Decimal for comparing amounts. The result of parse is dereferenced
// directly.
Decimal r$(const char *texto)
{
    return *Decimal::parse(QString::fromLatin1(texto));
}

// Supplier 1 with a full address, 2 with the street only. Items: 10 current budget, 11 capital
// budget, 30 carried over (extra-budget 3211...), 40 other extra-budget. Commitments of supplier 1:
// 12 (March, 1.000,00, liquidated on 10/03, 400,00 paid on 15/03), 7 (January, DISPENSA), 30
// (March); of supplier 2: 5 (capital), 8 (April); carried-over 90 and extra 91 in March.
void criaBase(TempDatabase &b)
{
    // The schema comes first because the inserts need its tables.
    b.runFile(QStringLiteral("host/schema.sql"));
    // Supplier 2 has only a street, so its address is just "Rua B". The payment of commitment 12
    // has two withholdings. Item 501 is flagged INSS and compensated ('S', 44,00). Item 502 has no
    // flags and is not compensated ('N', 6,00).
    b.run(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDER, COMPL, CEPCI, UF, CEP, NUMERO, BAIRRO) "
        "VALUES (1, 'ALFA LTDA', '01234567000189', 'Rua A', 'Sala 2', 'Recife', 'PE', '50000-000', '10', 'Centro');"
        "INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDER) VALUES (2, 'BETA', '1234567890', 'Rua B');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CATEC, CODLO, CFPRO, PODER, ORGAO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, BALCO) "
        "VALUES (10, 1, 'N', '3.3.90.39', '0201', '10.301.0001.2001', '02', '01', '10', '301', '0001', '2001', '');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CATEC, BALCO) VALUES (11, 1, 'N', '4.4.90.52', '');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CATEC, BALCO) VALUES (30, 1, 'S', '3.3.90.39', '32110101');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CATEC, BALCO) VALUES (40, 1, 'S', '3.3.90.39', '21881');"
        "INSERT INTO DESPES (PKEMP, NEMPG, CODIF, FICHA, DATAE, VADEM, TPEM, LICIT, PROCLIC, DTLIQ, VAPAG, DTPAG, SUBEM, "
        "ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, PRODU, CONTRATO) "
        "VALUES (1, 12, 1, 10, '2024-03-04', 1000, 'OR', 'CONCORRENCIA', '01/2024', '2024-03-10', 400, '2024-03-15', 0, "
        "'39', '01', '001', '002', 'SERVIÇOS', 'CT 5');"
        "INSERT INTO DESPES (PKEMP, NEMPG, CODIF, FICHA, DATAE, VADEM, TPEM, LICIT, PROCLIC) "
        "VALUES (2, 7, 1, 10, '2024-01-10', 200, 'OR', 'DISPENSA', '');"
        "INSERT INTO DESPES (PKEMP, NEMPG, CODIF, FICHA, DATAE, VADEM, TPEM, LICIT, PROCLIC) "
        "VALUES (3, 30, 1, 10, '2024-03-20', 300, 'GL', 'CONCORRENCIA', '01/2024');"
        "INSERT INTO DESPES (PKEMP, NEMPG, CODIF, FICHA, DATAE, VADEM, TPEM) VALUES (4, 5, 2, 11, '2024-03-01', 500, 'OR');"
        "INSERT INTO DESPES (PKEMP, NEMPG, CODIF, FICHA, DATAE, VADEM, TPEM) VALUES (5, 8, 2, 10, '2024-04-02', 50, 'OR');"
        "INSERT INTO DESPES (PKEMP, NEMPG, CODIF, FICHA, DATAE, VADEM, TPEM) VALUES (6, 90, 2, 30, '2024-03-06', 60, 'ES');"
        "INSERT INTO DESPES (PKEMP, NEMPG, CODIF, FICHA, DATAE, VADEM, TPEM) VALUES (7, 91, 2, 40, '2024-03-06', 70, 'ES');"
        // The payment of commitment 12: a share on account 100-1 and two withholdings, INSS (compensated) and an unflagged one.
        "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, CONTAC) VALUES ('100-1', '001', '1234', '100001-X');"
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, CONTA, CHEQN, VALOR, DTLAN) VALUES (1, 9, 1, 0, '100-1', '000123', 400, '2024-03-15');"
        "INSERT INTO RECDIS (FICHA, CODRE, EXTRA, INSS, PREV, IRRF, ISSQN) VALUES (501, '2188.01', 'S', 'S', 'N', 'N', 'N');"
        "INSERT INTO RECDIS (FICHA, CODRE, EXTRA) VALUES (502, '2188.09', 'S');"
        "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1, 0, 501, 'S', 44);"
        "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1, 0, 502, 'N', 6);"
        "INSERT INTO ORDPAG (ORDPG, PRODU) VALUES (9, 'PAGAMENTO DA NF 1');"
        "INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (1, 0, 9);"));
}

// Opens a snapshot read-only transaction, calls f with it and returns f's result. The transaction
// ends when the call returns.
template <class F>
auto calcula(TempDatabase &b, F f)
{
    tcepe::db::Transaction tx(b.connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
    return f(tx);
}

TEST(TabelasRegionais, AddressAndBiddingTexts)
{
    EXPECT_EQ(enderecoCompleto("Rua A", "", "", "", ""), "Rua A");
    // Non-empty parts are joined with " - ", and city and state with "/". With only the street
    // given, the street alone is returned.
    EXPECT_EQ(enderecoCompleto("Rua A", "Sala 2", "Recife", "PE", "50000-000"), "Rua A - Sala 2 - Recife/PE - 50000-000");
    // DISPENSA gives "não há" whatever the process number. Any other kind is followed by the
    // number.
    EXPECT_EQ(licitacaoDeOrigem("DISPENSA", "3/2024"), "não há");
    EXPECT_EQ(licitacaoDeOrigem("CONVITE", "3/2024"), "CONVITE 3/2024");
}

TEST(TabelasRegionais, TableIListsSuppliersOfCurrentExpenditureUpToTheMonth)
{
    TempDatabase b;
    criaBase(b);
    // March 2024 includes January's commitment 7, so ALFA has two lines, one per bidding
    // reference. Its commitments 12 and 30 share CONCORRENCIA 01/2024. BETA has no bidding kind or
    // number, so its last field is empty after the separator.
    const auto linhas = calcula(b, [](auto &tx) { return calculaTabelaI(tx, {3, 2024}); });
    QStringList r;
    for (const LinhaTabelaI &l : linhas)
        r << l.nome + " | " + l.endereco + " | " + l.insmf + " | " + l.licitacao;
    // Capital commitment 5 and April's 8 are not listed; BETA stays for its March items 90/91.
    EXPECT_EQ(r, (QStringList{"ALFA LTDA | Rua A - Sala 2 - Recife/PE - 50000-000 | 01234567000189 | CONCORRENCIA 01/2024",
                              "ALFA LTDA | Rua A - Sala 2 - Recife/PE - 50000-000 | 01234567000189 | não há",
                              "BETA | Rua B | 1234567890 |  "}));
}

TEST(TabelasRegionais, TableIIListsCommitmentNumbersAndAmountsPerSupplier)
{
    TempDatabase b;
    criaBase(b);
    // ALFA's list is in numeric order, so 7 comes before 12. Committed: 200 + 1000 + 300 = 1500,
    // less the 1000 liquidated, gives 500. Liquidated: 1000 less the 400 paid gives 600. BETA: 60
    // + 70 = 130; capital commitment 5 and April's 8 are not included.
    const auto linhas = calcula(b, [](auto &tx) { return calculaTabelaII(tx, {3, 2024}); });
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].nome, "ALFA LTDA");
    EXPECT_EQ(linhas[0].lista, "7, 12, 30");
    EXPECT_EQ(linhas[0].empenhado, r$("500")); // 1.500 committed − 1.000 liquidated
    EXPECT_EQ(linhas[0].liquidado, r$("600")); // 1.000 liquidated − 400 paid
    EXPECT_EQ(linhas[0].pago, r$("400"));
    EXPECT_EQ(linhas[1].nome, "BETA");
    EXPECT_EQ(linhas[1].lista, "90, 91");
    EXPECT_EQ(linhas[1].empenhado, r$("130"));
}

TEST(TabelasRegionais, MonthlyListByTypeWithEachDateUnderItsAmount)
{
    TempDatabase b;
    criaBase(b);
    const struct {
        TipoEmpenhos tipo;
        QStringList esperado; // NEMPG emission|liquidation|payment V L P
    } casos[] = {
        {TipoEmpenhos::Orcamentarios,
         {"5 01/03|-|- 500 0 0", "12 04/03|-|- 1000 0 0", "12 -|10/03|- 0 1000 0", "12 -|-|15/03 0 0 400",
          "30 20/03|-|- 300 0 0"}},
        {TipoEmpenhos::Extra, {"91 06/03|-|- 70 0 0"}},
        {TipoEmpenhos::Restos, {"90 06/03|-|- 60 0 0"}},
    };
    // Commitment 12 gives three lines, one each for emission, liquidation and payment, each amount
    // under its own date. January's 7 and April's 8 are outside the month. Capital commitment 5 is
    // counted as budgetary.
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.tipo));
        const AnexoExtra a = calcula(b, [&](auto &tx) { return calculaAnexoExtra(tx, {{3, 2024}, c.tipo}); });
        QStringList r;
        const auto d = [](const std::optional<QDate> &x) { return x ? x->toString("dd/MM") : QStringLiteral("-"); };
        for (const LinhaAnexoExtra &l : a.linhas)
            r << QStringLiteral("%1 %2|%3|%4 %5 %6 %7")
                     .arg(l.nempg)
                     .arg(d(l.emissao), d(l.liquidacao), d(l.pagamento), l.v.toString(), l.l.toString(), l.p.toString());
        // The amounts print with two decimals, so ".00" is removed for shorter expected strings:
        // "1000.00" becomes "1000".
        for (QString &s : r)
            s.replace(".00", "");
        EXPECT_EQ(r, c.esperado);
    }
    const AnexoExtra a = calcula(b, [](auto &tx) { return calculaAnexoExtra(tx, {{3, 2024}, TipoEmpenhos::Orcamentarios}); });
    // Emissions of 500 + 1000 + 300 = 1800, the single liquidation of 1000 and the single payment
    // of 400.
    EXPECT_EQ(a.totalV, r$("1800"));
    EXPECT_EQ(a.totalL, r$("1000"));
    EXPECT_EQ(a.totalP, r$("400"));
    EXPECT_EQ(a.linhas[1].fonte, "001 002");
    EXPECT_EQ(a.linhas[1].insmf, "01234567000189");
    // January starts on the 2nd.
    EXPECT_EQ((ParametrosAnexoExtra{{1, 2024}, TipoEmpenhos::Orcamentarios}.inicio()), QDate(2024, 1, 2));
}

TEST(AnuaisI, CnpjCpfAndCategoryMask)
{
    // Letters show which position lands where: 11 characters take the CPF mask, 14 the CNPJ mask,
    // and any other length gives an empty text.
    EXPECT_EQ(formataCpfCnpj("ABCDEFGHIJK"), "ABC.DEF.GHI-JK");
    EXPECT_EQ(formataCpfCnpj("ABCDEFGHIJKLMN"), "AB.CDE.FGH/IJKL-MN");
    EXPECT_EQ(formataCpfCnpj("ABCDEFGHIJKLM"), "");
    // Blank positions become "_" and a "%" is added, making a LIKE pattern.
    EXPECT_EQ(padraoCategoria("3.1.90.  .  "), "3.1.90.__.__%");
}

TEST(AnuaisI, YearOfEventsWithBankDataAndCategoryFilter)
{
    TempDatabase b;
    criaBase(b);
    ParametrosAnuaisI p;
    p.periodo = {QDate(2024, 1, 1), QDate(2024, 12, 31)};
    const auto todos = calcula(b, [&](auto &tx) { return calculaAnuaisI(tx, p); });
    QList<int> nempgs;
    for (const auto &l : todos)
        nempgs << l.evento.nempg;
    // The whole year in commitment order. Commitment 12 has three events, so index 5 is its third,
    // the payment.
    EXPECT_EQ(nempgs, (QList<int>{5, 7, 8, 12, 12, 12, 30, 90, 91}));
    const LinhaAnuaisI &pago = todos[5];
    ASSERT_TRUE(pago.evento.pagamento);
    EXPECT_EQ(pago.evento.insmf, "01.234.567/0001-89");
    // The bidding field is the process number with a space on each side, and the contract is
    // padded the same way.
    EXPECT_EQ(pago.licitacao, " 01/2024 ");
    EXPECT_EQ(pago.contrato, " CT 5 ");
    // Cheque, bank and full account come from the payment's share on account 100-1 and that
    // account's DESCON row.
    EXPECT_EQ(pago.cheque, "000123");
    EXPECT_EQ(pago.banco, "001");
    EXPECT_EQ(pago.contaCompleta, "100001-X");
    EXPECT_EQ(pago.vincodigo, "002");

    p.categoria = "4.4.  .  .  ";
    p.tipo = TipoAnuaisI::Orcamentarios;
    const auto capital = calcula(b, [&](auto &tx) { return calculaAnuaisI(tx, p); });
    // The category filter reads the commitment's own CATEC, so commitment 5 appears only after its
    // row is given one.
    EXPECT_TRUE(capital.empty()); // commitment 5's own CATEC is empty: its item's does not count here
    b.connection().execute("UPDATE DESPES SET CATEC = '4.4.90.52.00' WHERE PKEMP = 4");
    const auto comCategoria = calcula(b, [&](auto &tx) { return calculaAnuaisI(tx, p); });
    ASSERT_EQ(comCategoria.size(), 1u);
    EXPECT_EQ(comCategoria[0].evento.nempg, 5);
    const Tabela t = tabelaAnuaisI(comCategoria);
    // The table has 29 columns. Column 17 has an empty title and the last is HISTORICO.
    ASSERT_EQ(t.colunas.size(), 29u);
    EXPECT_EQ(t.colunas[17].titulo, "");
    EXPECT_EQ(t.colunas[28].titulo, "HISTORICO");
}

TEST(AnuaisIII, EventsWithWithholdingsByTheirItemsFlags)
{
    TempDatabase b;
    criaBase(b);
    const auto linhas =
        calcula(b, [](auto &tx) { return calculaAnuaisIII(tx, {QDate(2024, 3, 1), QDate(2024, 3, 31)}); });
    QStringList r;
    for (const auto &l : linhas)
        r << QStringLiteral("%1 %2 %3").arg(l.nempg).arg(l.lanc, l.tipo);
    // Commitment 7 (January) is left out: only commitments dated from the start.
    EXPECT_EQ(r, (QStringList{"5 EMPENHO O", "12 EMPENHO O", "12 LIQUIDACAO O", "12 PAGAMENTO O", "30 EMPENHO G",
                              "90 EMPENHO E", "91 EMPENHO E"}));
    const LinhaAnuaisIII &pg = linhas[3];
    // The payment line carries the withholdings by their items' flags. INSS is 44 from item 501,
    // and "outros" is 6 from the unflagged item 502. The net paid subtracts only the compensated
    // 44: 400 − 44 = 356.
    EXPECT_EQ(pg.pago, r$("400"));
    EXPECT_EQ(pg.inss, r$("44"));
    EXPECT_EQ(pg.outros, r$("6"));
    EXPECT_EQ(pg.irrf, r$("0"));
    EXPECT_EQ(pg.liquidoPago, r$("356")); // 400 − the compensated 44
    // The payment's history comes from its payment order (via SUBORD), while the commitment line
    // keeps the commitment's own PRODU.
    EXPECT_EQ(pg.historico, "PAGAMENTO DA NF 1");
    EXPECT_EQ(linhas[2].inss, r$("0")); // withholdings on the payment line only
    EXPECT_EQ(linhas[1].historico, "SERVIÇOS");
    // The address parts are joined with ", " in this order: street, number, district, complement,
    // postal code, city, state.
    EXPECT_EQ(linhas[1].endereco, "Rua A, 10, Centro, Sala 2, 50000-000, Recife, PE");
    // The same GL commitment is "G" on its emission line but "S" on a payment. A type not handled
    // is returned as given.
    EXPECT_EQ(tipoEmpenhoAnuaisIII("PAGAMENTO", "GL"), "S");
    EXPECT_EQ(tipoEmpenhoAnuaisIII("PAGAMENTO", "OR"), "O");
    EXPECT_EQ(tipoEmpenhoAnuaisIII("EMPENHO", "XX"), "XX");
}

} // namespace
