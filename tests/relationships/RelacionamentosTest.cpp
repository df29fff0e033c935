// The relationship tables' data: the entity code's save with its lock dates, the list queries
// of the extra-budget and deduction pages with their account mapping and entity filter.
#include "BaseRelacionamentos.h"

#include "core/Erros.h"
#include "relationships/Relacionamentos.h"

#include <map>

namespace tcepe::testing {
namespace {

using relationships::PaginaTFM9;

// The fixture reads one entity's code and both lock dates straight from TABEMPRESA, apart from the
// code under test.
class EntidadeTest : public BaseRelacionamentos {
protected:
    struct Estado {
        db::Value codigo, travaDiario, trava;
    };
    Estado estado(int empresa)
    {
        const db::Rows r = db.connection().query(
            QStringLiteral("SELECT CODAUDESP, TRAVADIARIO, TRAVA FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa});
        // The three columns come back in SELECT order: code, TRAVADIARIO, TRAVA.
        return {r.at(0)[0], r.at(0)[1], r.at(0)[2]};
    }
};

TEST_F(EntidadeTest, ACodeChangeKeepsWhicheverLockDatesTheEntityHad)
{
    struct Caso {
        int empresa;
        const char *nome;
        db::Value anterior;
        db::Value travaDiario, trava;
    };
    // The four entities cover the combinations of lock dates in the base data: both dates, only
    // TRAVA, neither, and only TRAVADIARIO.
    const Caso casos[] = {
        {1, "PREFEITURA", 1101, QDate(2024, 1, 31), QDate(2024, 3, 31)},
        {2, "CAMARA", 1102, db::Value(), QDate(2024, 2, 29)},
        {3, "FUNDO DE PREVIDENCIA", db::Value(), db::Value(), db::Value()},
        {100, "AUTARQUIA", 1101, QDate(2024, 5, 31), db::Value()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.empresa);
        // The argument carries the entity, its name, the code as last read and the new code. Each
        // entity gets 2000 plus its number, so entity 100 gets 2100.
        relationships::gravaCodigoEntidade(db.connection(),
                                           {c.empresa, QString::fromUtf8(c.nome), c.anterior, 2000 + c.empresa});
        const Estado e = estado(c.empresa);
        EXPECT_EQ(e.codigo, db::Value(2000 + c.empresa));
        // Each date comes back as it was before the call, null or not.
        EXPECT_EQ(e.travaDiario, c.travaDiario);
        EXPECT_EQ(e.trava, c.trava);
    }
    // The other entities are untouched.
    EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE CODAUDESP >= 2000")), db::Value(4));
}

TEST_F(EntidadeTest, AFailureAfterTheLockDatesWereClearedLeavesTheEntityAsItWas)
{
    // The host refuses the code itself: the lock dates were already cleared in the transaction.
    db.connection().execute(QStringLiteral("CREATE EXCEPTION E_CODIGO_RECUSADO 'codigo recusado'"));
    // The refusal requires TRAVA to be null. Entity 1 has a TRAVA, so the trigger fires only on a
    // step that comes after the save has cleared the dates inside its transaction.
    db.connection().execute(QStringLiteral(
        "CREATE TRIGGER TABEMPRESA_RECUSA FOR TABEMPRESA BEFORE UPDATE AS BEGIN "
        "IF (NEW.CODAUDESP = 666 AND NEW.TRAVA IS NULL) THEN EXCEPTION E_CODIGO_RECUSADO; END"));
    // The database's refusal propagates out of gravaCodigoEntidade as db::DatabaseError.
    EXPECT_THROW(relationships::gravaCodigoEntidade(db.connection(), {1, QStringLiteral("PREFEITURA"), 1101, 666}),
                 db::DatabaseError);
    const Estado e = estado(1);
    // Code and both dates are back to what they were: clearing the dates was undone together with
    // the refused update.
    EXPECT_EQ(e.codigo, db::Value(1101));
    EXPECT_EQ(e.travaDiario, db::Value(QDate(2024, 1, 31)));
    EXPECT_EQ(e.trava, db::Value(QDate(2024, 3, 31)));
}

TEST_F(EntidadeTest, ARowChangedByAnotherUserIsRefusedAndKeepsItsDates)
{
    // The code is changed outside the save, so the caller's previous value 1101 no longer matches
    // the row.
    db.connection().execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 1999 WHERE EMPRESA = 1"));
    // A previous value that does not match the row is raised as ErroDataset, not as a database
    // error.
    EXPECT_THROW(relationships::gravaCodigoEntidade(db.connection(), {1, QStringLiteral("PREFEITURA"), 1101, 1200}),
                 ErroDataset);
    const Estado e = estado(1);
    // The other change, 1999, stays, and the lock dates are not cleared.
    EXPECT_EQ(e.codigo, db::Value(1999));
    EXPECT_EQ(e.travaDiario, db::Value(QDate(2024, 1, 31)));
    EXPECT_EQ(e.trava, db::Value(QDate(2024, 3, 31)));
}

// ---- List queries --------------------------------------------------------------------------

class ListaPaginaTest : public BaseRelacionamentos {
protected:
    // FICHA (with CODRE_REF for deductions) -> BALCO_TCE and BALCOEMP, in the list's order.
    std::vector<std::pair<QString, QString>> lista(PaginaTFM9 p, std::optional<int> empresa, bool abertura)
    {
        // Each row becomes one pair, so whole lists compare as ordered vectors. The key is FICHA,
        // with CODRE_REF after a slash for deductions. The value is two columns joined by '|':
        // BALCO_TCE and BALCOEMP, or CODRE and COD_TCE for deductions.
        const relationships::ListaPagina l = relationships::abreListaPagina(db.connection(), p, empresa, abertura);
        std::vector<std::pair<QString, QString>> r;
        for (const db::Row &x : l.linhas) {
            // Deduction rows are keyed by FICHA and reference together, since one FICHA appears
            // with several references.
            if (p == PaginaTFM9::Deducao)
                r.emplace_back(x["FICHA"].toString() + u'/' + x["CODRE_REF"].toString(),
                               x["CODRE"].toString() + u'|' + x["COD_TCE"].toString());
            else
                r.emplace_back(x["FICHA"].toString(), x["BALCO_TCE"].toString() + u'|' + x["BALCOEMP"].toString());
        }
        return r;
    }
};

using Linhas = std::vector<std::pair<QString, QString>>;

TEST_F(ListaPaginaTest, EachBranchOfEachPageWithItsAccountMapping)
{
    // empresa empty with abertura true is the listing on opening. Zero with abertura false lists
    // every entity, and any other number restricts the list to that entity.
    struct Caso {
        const char *nome;
        PaginaTFM9 pagina;
        std::optional<int> empresa;
        bool abertura;
        Linhas esperadas;
    };
    const Caso casos[] = {
        // Shown: revenue without its own court account (503) waits for "Filtrar"; 3237 is the
        // court's 451120100 whatever its own account; an item without its register (505) never.
        {"revenue shown", PaginaTFM9::Receita, std::nullopt, true,
         {{"501", "218810101|21881010100"}, {"502", "451120100|45112010000"}}},
        {"revenue all", PaginaTFM9::Receita, 0, false,
         {{"501", "218810101|21881010100"}, {"503", "218820000|21882000000"}, {"502", "451120100|45112010000"}}},
        {"revenue entity 2", PaginaTFM9::Receita, 2, false, {{"503", "218820000|21882000000"}}},
        // Expenditure: its own account first; 3211 by RPROC, another RPROC (605) never listed;
        // an item without any account (606) only after "Filtrar", with an empty BALCOEMP.
        {"expenditure shown", PaginaTFM9::Despesa, std::nullopt, true,
         {{"601", "218810199|21881019900"},
          {"602", "351120100|35112010000"},
          {"604", "531200000|53120000000"},
          {"603", "532200000|53220000000"}}},
        {"expenditure all", PaginaTFM9::Despesa, 0, false,
         {{"606", "|"},
          {"601", "218810199|21881019900"},
          {"602", "351120100|35112010000"},
          {"604", "531200000|53120000000"},
          {"603", "532200000|53220000000"}}},
        {"expenditure entity 2", PaginaTFM9::Despesa, 2, false, {{"606", "|"}, {"604", "531200000|53120000000"}}},
        // Deductions: only 9510 references of valid revenue codes of budget items.
        {"deductions", PaginaTFM9::Deducao, std::nullopt, true,
         {{"506/9510.01", "9112.00.00|95101"}, {"504/9510.01", "9112.01.00|"}, {"504/9510.02", "9112.02.00|95102"}}},
        {"deductions entity 1", PaginaTFM9::Deducao, 1, false,
         {{"504/9510.01", "9112.01.00|"}, {"504/9510.02", "9112.02.00|95102"}}},
    };
    // Expected pairs are compared in order, so the list's sort is checked as well as its rows.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(lista(c.pagina, c.empresa, c.abertura), c.esperadas);
    }
}

TEST_F(ListaPaginaTest, TheEntityOfTheFilterIsBound)
{
    for (PaginaTFM9 p : {PaginaTFM9::Receita, PaginaTFM9::Despesa, PaginaTFM9::Deducao}) {
        // The entity number must never appear in the SQL text.
        const relationships::ConsultaLista c = relationships::consultaPagina(p, 4321, false);
        EXPECT_FALSE(c.sql.contains(QStringLiteral("4321")));
        // At least one parameter is required, so the loop below cannot pass with nothing in it.
        EXPECT_FALSE(c.params.empty());
        for (const db::Value &v : c.params)
            EXPECT_EQ(v, db::Value(4321));
    }
}

TEST_F(ListaPaginaTest, ItemsWithoutACodeAreCountedOverAllEntities)
{
    // The counts ignore any entity filter. In the base data, one revenue item and one expenditure
    // item have no code.
    EXPECT_EQ(relationships::itensSemCodigo(db.connection(), PaginaTFM9::Receita), 1);
    EXPECT_EQ(relationships::itensSemCodigo(db.connection(), PaginaTFM9::Despesa), 1);
    // Once 502 has a code, the revenue count drops to zero.
    db.connection().execute(QStringLiteral("UPDATE RECDIS SET COD_TCE = '10000057' WHERE FICHA = 502"));
    EXPECT_EQ(relationships::itensSemCodigo(db.connection(), PaginaTFM9::Receita), 0);
}

} // namespace
} // namespace tcepe::testing
