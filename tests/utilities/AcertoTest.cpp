// The sending-reference corrections of the six register groups on one small database: each typed
// code changes exactly its own row's DT_INSERIR (a quote in a code, "001" against "1", a link code
// in two groups, a code that is not there, a code that is not a number), and the look-up's query.
#include "utilities/Acerto.h"
#include "utilities/Referencias.h"

#include "support/TempDatabase.h"

#include "core/Erros.h"

#include <gtest/gtest.h>

#include <map>

using namespace tcepe::utilities;
using tcepe::db::Value;

namespace {

// Every DT_INSERIR of the six tables, by "TABLE:key".
std::map<QString, Value> datas(tcepe::db::Connection &c)
{
    // Builds one snapshot of every DT_INSERIR in the six tables. Each test takes a snapshot before
    // and after a call, and comparing the two shows which rows the call changed.
    std::map<QString, Value> r;
    // Each entry pairs a table with its key column. VINCODIGO's key is the expression group || '/'
    // || code, because code '500' appears under groups 01 and 02, so keys read like "01/500".
    const struct {
        const char *tabela;
        const char *chave;
    } tabelas[] = {{"TABPROJATIV", "PROJATIV"}, {"TABUNIDADE", "CODLO"}, {"TABPROGRAMA", "PROGRAMA"},
                   {"DESDIS", "FICHA"},         {"RECDIS", "FICHA"},     {"VINCODIGO", "VINGRUPO || '/' || VINCODIGO"}};
    // Every row of every table goes into the map. The "TABLE:" prefix keeps a DESDIS ficha and a
    // RECDIS ficha apart even when they have the same number.
    for (const auto &t : tabelas)
        for (const tcepe::db::Row &l : c.query(QStringLiteral("SELECT %1, DT_INSERIR FROM %2").arg(QLatin1String(t.chave), QLatin1String(t.tabela))))
            r[QLatin1String(t.tabela) + QLatin1Char(':') + l[0].toString()] = l[1];
    return r;
}

// Each test gets a new TempDatabase, loaded with the host schema and the rows below, so no test
// sees another test's changes.
class Acerto : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_.runFile(QStringLiteral("host/schema.sql"));
        // Each row covers one edge case. '10''1' is SQL quoting for the code 10'1. 'AB%C' holds a
        // LIKE wildcard and 'xabc' is lower case. '02001' sits beside a '2001' that does not
        // exist, and '001' and '1' are both in group 01. Every date is 2024-01-01, so a change to
        // 2024-03-01 stands out.
        db_.run(QStringLiteral(
            "INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR) VALUES ('1001', 'ESCOLA', '2024-01-01');\n"
            "INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR) VALUES ('10''1', 'COM ASPA', '2024-01-01');\n"
            "INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR) VALUES ('1002', 'POSTO', '2024-01-01');\n"
            "INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR) VALUES ('AB%C', 'PERCENTUAL', '2024-01-01');\n"
            "INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR) VALUES ('xabc', 'MINUSCULA', '2024-01-01');\n"
            "INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('02001', 'SAUDE', '2024-01-01');\n"
            "INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('02002', 'OBRAS', '2024-01-01');\n"
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0001', 'GESTAO', '2024-01-01');\n"
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0010', 'SAUDE', '2024-01-01');\n"
            "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, EXTRA, DT_INSERIR) VALUES (120, 1, '33903000', 'N', '2024-01-01');\n"
            "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, EXTRA, DT_INSERIR) VALUES (121, 1, '33903900', 'N', '2024-01-01');\n"
            "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, DT_INSERIR) VALUES (7, 1, '11120200', '2024-01-01');\n"
            "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, DT_INSERIR) VALUES (8, 1, '11120300', '2024-01-01');\n"
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, DT_INSERIR) VALUES ('01', '001', 'PROPRIOS', '2024-01-01');\n"
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, DT_INSERIR) VALUES ('01', '1', 'UM', '2024-01-01');\n"
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, DT_INSERIR) VALUES ('01', '500', 'FUNDEB A', '2024-01-01');\n"
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, DT_INSERIR) VALUES ('02', '500', 'FUNDEB B', '2024-01-01');\n"));
    }
    tcepe::testing::TempDatabase db_;
};

// The year gives twelve "MM.yyyy" references. A reference maps to the first day of its month, and
// spaces around it are accepted. Month 13 or 00, a one-digit month, a slash separator and empty
// text all give no date.
TEST(Referencias, TheYearsTwelveAndTheFirstDayOfOne)
{
    const QStringList r = referenciasDoAno(QStringLiteral("2024"));
    ASSERT_EQ(r.size(), 12);
    EXPECT_EQ(r.front(), QStringLiteral("01.2024"));
    EXPECT_EQ(r.back(), QStringLiteral("12.2024"));
    const struct {
        const char *texto;
        QDate data;
    } casos[] = {{"03.2015", QDate(2015, 3, 1)}, {" 12.2024 ", QDate(2024, 12, 1)}, {"13.2024", QDate()},
                 {"00.2024", QDate()},           {"3.2024", QDate()},               {"03/2024", QDate()},
                 {"", QDate()}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const auto d = dataDaReferencia(QString::fromUtf8(c.texto));
        // value_or(QDate()) turns "no date" into a null QDate, so both outcomes are checked by one
        // comparison.
        EXPECT_EQ(d.value_or(QDate()), c.data);
    }
}

// The cases share one database and run in order, so earlier updates stay in the table. Because the
// snapshot is retaken per case, each case is judged only by its own change. Codes are matched as
// trimmed text: "2001" misses "02001", "1" changes only 01/1 and not 01/001, and the quoted OR
// string matches nothing. Code "500" with no group reports VariosGrupos and changes nothing.
TEST_F(Acerto, EachCodeChangesExactlyItsOwnRow)
{
    const QDate marco(2024, 3, 1);
    const struct {
        GrupoAcerto grupo;
        const char *codigo;
        const char *vingrupo;
        ResultadoAcerto resultado;
        QStringList alteradas;
    } casos[] = {
        {GrupoAcerto::Acao, "1001", "", ResultadoAcerto::Alterado, {"TABPROJATIV:1001"}},
        {GrupoAcerto::Acao, "10'1", "", ResultadoAcerto::Alterado, {"TABPROJATIV:10'1"}},
        {GrupoAcerto::Acao, "  1002 ", "", ResultadoAcerto::Alterado, {"TABPROJATIV:1002"}},
        {GrupoAcerto::Acao, "1001' OR '1'='1", "", ResultadoAcerto::NaoEncontrado, {}},
        {GrupoAcerto::Unidade, "02001", "", ResultadoAcerto::Alterado, {"TABUNIDADE:02001"}},
        {GrupoAcerto::Unidade, "2001", "", ResultadoAcerto::NaoEncontrado, {}},
        {GrupoAcerto::Programa, "0010", "", ResultadoAcerto::Alterado, {"TABPROGRAMA:0010"}},
        {GrupoAcerto::Programa, "10", "", ResultadoAcerto::NaoEncontrado, {}},
        {GrupoAcerto::Dotacao, "120", "", ResultadoAcerto::Alterado, {"DESDIS:120"}},
        {GrupoAcerto::Dotacao, "999", "", ResultadoAcerto::NaoEncontrado, {}},
        {GrupoAcerto::Vinculo, "001", "", ResultadoAcerto::Alterado, {"VINCODIGO:01/001"}},
        {GrupoAcerto::Vinculo, "1", "", ResultadoAcerto::Alterado, {"VINCODIGO:01/1"}},
        {GrupoAcerto::Vinculo, "01", "", ResultadoAcerto::NaoEncontrado, {}},
        {GrupoAcerto::Vinculo, "500", "", ResultadoAcerto::VariosGrupos, {}},
        {GrupoAcerto::Vinculo, "500", "02", ResultadoAcerto::Alterado, {"VINCODIGO:02/500"}},
        {GrupoAcerto::Vinculo, "001", "02", ResultadoAcerto::NaoEncontrado, {}},
        {GrupoAcerto::Receita, "8", "", ResultadoAcerto::Alterado, {"RECDIS:8"}},
        {GrupoAcerto::Receita, "120", "", ResultadoAcerto::NaoEncontrado, {}},
    };
    for (const auto &c : casos) {
        // The trace names the group's table, the code and the group, so a failing case can be
        // identified.
        SCOPED_TRACE(definicaoAcerto(c.grupo).tabela.toStdString() + " " + c.codigo + " " + c.vingrupo);
        const auto antes = datas(db_.connection());
        QStringList grupos;
        // Only VariosGrupos is expected to fill the grupos out-parameter, and the check below
        // looks at it only in that case.
        const ResultadoAcerto r = executaAcerto(
            db_.connection(), {c.grupo, QString::fromUtf8(c.codigo), marco, QString::fromUtf8(c.vingrupo)}, &grupos);
        EXPECT_EQ(r, c.resultado);
        if (r == ResultadoAcerto::VariosGrupos) {
            EXPECT_EQ(grupos, (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
        }
        const auto depois = datas(db_.connection());
        // Equal sizes mean no row was added or removed. A key that vanished would make antes.at
        // throw below.
        ASSERT_EQ(antes.size(), depois.size());
        QStringList alteradas;
        for (const auto &[chave, valor] : depois)
            if (!(antes.at(chave) == valor)) {
                alteradas << chave;
                // A changed row must hold exactly the typed date, March 1st 2024.
                EXPECT_EQ(valor.toDate().value_or(QDate()), marco) << chave.toStdString();
            }
        // alteradas comes out in the map's key order. Each case expects at most one key, so that
        // order never matters here.
        EXPECT_EQ(alteradas, c.alteradas);
    }
}

// Codes for numeric keys are rejected with ErroConversao: letters, an appended OR clause, a
// negative number and an 11-digit number. So is a valid code with a null date. After each case the
// snapshot must equal the one before, so nothing was written.
TEST_F(Acerto, ACodeThatIsNotANumberOrAMissingDateChangesNothing)
{
    const struct {
        GrupoAcerto grupo;
        const char *codigo;
        QDate data;
    } casos[] = {{GrupoAcerto::Dotacao, "12a", QDate(2024, 3, 1)},
                 {GrupoAcerto::Receita, "7 OR 1=1", QDate(2024, 3, 1)},
                 {GrupoAcerto::Dotacao, "-120", QDate(2024, 3, 1)},
                 {GrupoAcerto::Dotacao, "99999999999", QDate(2024, 3, 1)},
                 {GrupoAcerto::Acao, "1001", QDate()}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        const auto antes = datas(db_.connection());
        EXPECT_THROW(executaAcerto(db_.connection(), {c.grupo, QString::fromUtf8(c.codigo), c.data, {}}), tcepe::ErroConversao);
        EXPECT_EQ(datas(db_.connection()), antes);
    }
}

// montaConsulta builds the look-up's SQL and its parameters from the group's filter, its column
// and the typed text. Empty text lists every row. Matching ignores case: "abc" finds only xabc,
// and "ab" finds both AB%C and xabc. "%" and "'" match literally. Both lists are sorted, so the
// query's order is not tested.
TEST_F(Acerto, TheLookUpListsTheBaseOrTheRowsContainingTheTextUpperCased)
{
    const ConsultaAcerto &acao = definicaoAcerto(GrupoAcerto::Acao).consulta;
    const struct {
        const char *texto;
        QStringList codigos;
    } casos[] = {{"", {"1001", "10'1", "1002", "AB%C", "xabc"}},
                 {"abc", {"xabc"}},
                 {"ab", {"AB%C", "xabc"}},
                 {"%", {"AB%C"}},
                 {"'", {"10'1"}},
                 {"zz", {}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const ConsultaMontada m = montaConsulta(acao.filtro, {}, acao.campo, QString::fromUtf8(c.texto));
        QStringList codigos;
        for (const tcepe::db::Row &l : db_.connection().query(m.sql, m.params))
            codigos << l[QStringLiteral("PROJATIV")].toString();
        codigos.sort();
        QStringList esperados = c.codigos;
        esperados.sort();
        EXPECT_EQ(codigos, esperados);
    }
}

// Every group in kGruposAcerto is checked with empty text and with "a", and both queries must run
// without throwing. Only the empty-text result is examined: it must have rows, and its first row
// must carry the column the group declares.
TEST_F(Acerto, EveryGroupsLookUpRunsAndCarriesItsColumn)
{
    for (GrupoAcerto g : kGruposAcerto) {
        const ConsultaAcerto &c = definicaoAcerto(g).consulta;
        SCOPED_TRACE(c.titulo.toStdString());
        for (const QString &texto : {QString(), QStringLiteral("a")}) {
            const ConsultaMontada m = montaConsulta(c.filtro, {}, c.campo, texto);
            const tcepe::db::Rows linhas = db_.connection().query(m.sql, m.params);
            if (texto.isEmpty()) {
                ASSERT_FALSE(linhas.empty());
                EXPECT_TRUE(linhas.front().has(c.coluna));
            }
        }
    }
}

} // namespace
