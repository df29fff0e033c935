// The withholding flags of the revenue items: the click rule, the items offered, and the save,
// which writes every change in one transaction, says what it changed, and on a failure (a row
// changed by someone else meanwhile) writes nothing at all.
#include "reports/regionais/FlagsRetencao.h"

#include "support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

using namespace tcepe::reports;
using tcepe::testing::TempDatabase;

std::array<bool, 4> flags(const char *s) // "INSS PREV IRRF ISSQN" as four 0/1
{
    return {s[0] == '1', s[1] == '1', s[2] == '1', s[3] == '1'};
}

TEST(FlagsRetencao, ClickMarksOneFlagOrClearsAll)
{
    const struct {
        const char *antes;
        FlagRetencao clicada;
        const char *depois;
    } casos[] = {
        {"0100", FlagRetencao::Inss, "1000"}, // RPPS, click INSS: INSS only
        {"1000", FlagRetencao::Inss, "0000"}, // INSS, click INSS again: none
        {"0000", FlagRetencao::Issqn, "0001"},
        {"1111", FlagRetencao::Irrf, "0000"}, // marked (among others): all cleared
        {"1101", FlagRetencao::Irrf, "0010"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.antes);
        FlagsFicha f;
        f.marcadas = flags(c.antes);
        alternaFlag(f, c.clicada);
        EXPECT_EQ(f.marcadas, flags(c.depois));
    }
}

// Items: 1 extra-budget with a withholding (RPPS marked), 2 revenue "1113.05..." with a
// withholding (flags null), 3 extra-budget without a withholding (not offered), 4 another
// revenue code with a withholding (not offered), 5 "1112.04..." with two withholdings (once).
void criaBase(TempDatabase &b)
{
    b.runFile(QStringLiteral("host/schema.sql"));
    b.run(QStringLiteral(
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('2188.01', 'INSS RETIDO');"
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1113.05.01', 'IRRF');"
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1721.01', 'FPM');"
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.04.01', 'ISS');"
        "INSERT INTO RECDIS (FICHA, CODRE, EXTRA, INSS, PREV, IRRF, ISSQN) VALUES (1, '2188.01', 'S', 'N', 'S', 'N', 'N');"
        "INSERT INTO RECDIS (FICHA, CODRE, EXTRA) VALUES (2, '1113.05.01', 'N');"
        "INSERT INTO RECDIS (FICHA, CODRE, EXTRA) VALUES (3, '2188.01', 'S');"
        "INSERT INTO RECDIS (FICHA, CODRE, EXTRA) VALUES (4, '1721.01', 'N');"
        "INSERT INTO RECDIS (FICHA, CODRE, EXTRA, INSS, PREV, IRRF, ISSQN) VALUES (5, '1112.04.01', 'N', 'N', 'N', 'N', 'S');"
        "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1, 0, 1, 'S', 10);"
        "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1, 0, 2, 'S', 10);"
        "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1, 0, 4, 'S', 10);"
        "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1, 0, 5, 'S', 10);"
        "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (2, 0, 5, 'S', 20);"));
}

QString flagsNoBanco(TempDatabase &b, int ficha)
{
    const auto r = b.connection().query(QStringLiteral("SELECT INSS, PREV, IRRF, ISSQN FROM RECDIS WHERE FICHA = ?"), {ficha});
    QStringList l;
    for (int i = 0; i < 4; ++i)
        l << (r[0][i].isNull() ? QStringLiteral("-") : r[0][i].toString());
    return l.join(QString());
}

TEST(FlagsRetencao, OffersTheWithholdingItemsOnce)
{
    TempDatabase b;
    criaBase(b);
    const auto itens = carregaFlagsRetencao(b.connection());
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0].ficha, 1);
    EXPECT_EQ(itens[0].descricao, "INSS RETIDO");
    EXPECT_EQ(itens[0].marcadas, flags("0100"));
    EXPECT_EQ(itens[1].ficha, 2);
    EXPECT_EQ(itens[1].marcadas, flags("0000"));
    EXPECT_EQ(itens[2].ficha, 5);
    EXPECT_EQ(itens[2].marcadas, flags("0001"));
}

TEST(FlagsRetencao, SaveWritesEveryChangeAndSaysWhat)
{
    TempDatabase b;
    criaBase(b);
    const auto lidas = carregaFlagsRetencao(b.connection());
    auto editadas = lidas;
    alternaFlag(editadas[0], FlagRetencao::Inss); // RPPS → INSS
    alternaFlag(editadas[1], FlagRetencao::Irrf); // none → IRRF
    alternaFlag(editadas[2], FlagRetencao::Irrf); // ISSQN → IRRF ...
    alternaFlag(editadas[2], FlagRetencao::Issqn); // ... and back: unchanged, not written
    const auto mudancas = gravaFlagsRetencao(b.connection(), lidas, editadas);
    ASSERT_EQ(mudancas.size(), 2u);
    EXPECT_EQ(descreveMudancas(mudancas), QStringLiteral("Ficha 1: RPPS → INSS\rFicha 2: nenhuma → IRRF"));
    EXPECT_EQ(flagsNoBanco(b, 1), "SNNN");
    EXPECT_EQ(flagsNoBanco(b, 2), "NNSN");
    EXPECT_EQ(flagsNoBanco(b, 5), "NNNS");
    // Nothing changed: nothing written, nothing reported.
    EXPECT_TRUE(gravaFlagsRetencao(b.connection(), editadas, editadas).empty());
}

TEST(FlagsRetencao, RowChangedMeanwhileLeavesEverythingAsItWas)
{
    TempDatabase b;
    criaBase(b);
    const auto lidas = carregaFlagsRetencao(b.connection());
    auto editadas = lidas;
    alternaFlag(editadas[0], FlagRetencao::Inss);
    alternaFlag(editadas[1], FlagRetencao::Irrf);
    // Someone else marks item 2 after it was read.
    b.connection().execute(QStringLiteral("UPDATE RECDIS SET ISSQN = 'S' WHERE FICHA = 2"));
    try {
        gravaFlagsRetencao(b.connection(), lidas, editadas);
        FAIL() << "a save over a changed row must fail";
    } catch (const FlagsAlteradas &e) {
        EXPECT_EQ(e.ficha, 2);
    }
    // Item 1 was updated before item 2 failed: rolled back with it.
    EXPECT_EQ(flagsNoBanco(b, 1), "NSNN");
    EXPECT_EQ(flagsNoBanco(b, 2), "---S");
}

} // namespace
