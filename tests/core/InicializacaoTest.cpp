/*
 * Checks the start-up steps that run against a host database: reading the client record, the
 * one-time migrations, the manager register check, the window caption and the duplicate-register
 * tool. Each fixture test gets a fresh TempDatabase loaded with host/schema.sql, inserts only the
 * rows its case needs and reads them back through codigos. The other tests use a QTemporaryDir as
 * the program's folder. A RecordingPrompter captures every box that would be shown, so texts,
 * titles and icons are compared exactly.
 */
#include "core/Inicializacao.h"
#include "support/RecordingPrompter.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>

using namespace tcepe;
using namespace tcepe::db;
using tcepe::testing::RecordingPrompter;
using tcepe::testing::TempDatabase;

namespace {

// Each test gets its own TempDatabase, held as a member so it lives as long as the test. The host
// schema runs before the test body, so every table used below exists and starts empty.
class HostDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { db.runFile(QStringLiteral("host/schema.sql")); }
    Connection &conn() { return db.connection(); }
    // Flattens a code table into one "FICHA:COD_TCE:BALCO_TCE" string per row, ordered by FICHA so
    // results do not depend on storage order. The court code comes before the old column. The
    // expectations rely on NULL and empty both giving an empty segment: BALCO_TCE '3190110100'
    // with COD_TCE NULL reads "1::3190110100".
    QStringList codigos(const QString &tabela)
    {
        QStringList out;
        for (const Row &r : conn().query(QStringLiteral("SELECT FICHA, COD_TCE, BALCO_TCE FROM %1 ORDER BY FICHA").arg(tabela)))
            out << r[0].toString() + QLatin1Char(':') + r[1].toString() + QLatin1Char(':') + r[2].toString();
        return out;
    }
    TempDatabase db;
};

TEST_F(HostDatabaseTest, MainWindowReadsTheClientAndItsEntityType)
{
    // Two companies of different TIPO, with CADCLI pointing at one of them. Repointing it below
    // shows the flag follows the linked company's TIPO: '2' sets EntidadeTipo2 and '1' clears it.
    conn().execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', '1')"));
    conn().execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'CÂMARA', '2')"));
    conn().execute(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2024', 'CÂMARA MUNICIPAL', 2)"));
    DadosPrincipal d = lerDadosPrincipal(conn());
    EXPECT_TRUE(d.EntidadeTipo2);
    EXPECT_EQ(d.exercicio, QStringLiteral("2024"));
    EXPECT_EQ(d.cliente, QStringLiteral("CÂMARA MUNICIPAL"));

    conn().execute(QStringLiteral("UPDATE CADCLI SET EMPRESA = 1"));
    EXPECT_FALSE(lerDadosPrincipal(conn()).EntidadeTipo2);
}

// The move is decided per table. DESDIS already has a court code on FICHA 2, so neither of its
// rows changes, not even FICHA 1 whose COD_TCE is NULL. RECDIS has only NULL or empty codes, so
// each row gets BALCO_TCE copied into COD_TCE and BALCO_TCE emptied: FICHA 1 goes from '11120200'
// with '' to "1:11120200:".
TEST_F(HostDatabaseTest, CourtCodesMoveOnceAndEachTableIsJudgedAlone)
{
    conn().execute(QStringLiteral("INSERT INTO DESDIS (FICHA, BALCO_TCE, COD_TCE) VALUES (1, '3190110100', NULL)"));
    conn().execute(QStringLiteral("INSERT INTO DESDIS (FICHA, BALCO_TCE, COD_TCE) VALUES (2, '3390300000', '3390399900')"));
    conn().execute(QStringLiteral("INSERT INTO RECDIS (FICHA, BALCO_TCE, COD_TCE) VALUES (1, '11120200', '')"));
    conn().execute(QStringLiteral("INSERT INTO RECDIS (FICHA, BALCO_TCE, COD_TCE) VALUES (2, '17180100', NULL)"));

    executarMigracoes(conn());
    // DESDIS already had a court code: untouched.
    EXPECT_EQ(codigos(QStringLiteral("DESDIS")),
              (QStringList{QStringLiteral("1::3190110100"), QStringLiteral("2:3390399900:3390300000")}));
    // RECDIS had none: moved, and the old column cleared.
    EXPECT_EQ(codigos(QStringLiteral("RECDIS")),
              (QStringList{QStringLiteral("1:11120200:"), QStringLiteral("2:17180100:")}));

    // A second show finds codes in place and moves nothing again.
    conn().execute(QStringLiteral("UPDATE RECDIS SET BALCO_TCE = 'NOVO' WHERE FICHA = 1"));
    // This run comes after writing a new BALCO_TCE. RECDIS now has codes, so 'NOVO' stays where it
    // is instead of overwriting 11120200.
    executarMigracoes(conn());
    EXPECT_EQ(codigos(QStringLiteral("RECDIS")),
              (QStringList{QStringLiteral("1:11120200:NOVO"), QStringLiteral("2:17180100:")}));
}

TEST_F(HostDatabaseTest, BlankAuthoriserUnitsBecomeNull)
{
    // Both rows use CODIGO 0. Only the blank UNIDADE becomes NULL and the filled one is kept, so
    // each count is 1.
    conn().execute(QStringLiteral("INSERT INTO TCEPI_ORDENADOR (CODIGO, UNIDADE) VALUES (0, '')"));
    conn().execute(QStringLiteral("INSERT INTO TCEPI_ORDENADOR (CODIGO, UNIDADE) VALUES (0, '02.001')"));
    executarMigracoes(conn());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM TCEPI_ORDENADOR WHERE UNIDADE IS NULL")).toInt(), 1);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM TCEPI_ORDENADOR WHERE UNIDADE = '02.001'")).toInt(), 1);
}

TEST_F(HostDatabaseTest, FailedMigrationLeavesItsTableAsItWas)
{
    conn().execute(QStringLiteral("INSERT INTO DESDIS (FICHA, BALCO_TCE) VALUES (1, '3190110100')"));
    conn().execute(QStringLiteral("INSERT INTO RECDIS (FICHA, BALCO_TCE) VALUES (1, '11120200')"));
    // The second statement of the RECDIS move fails half-way through its transaction.
    db.run(QStringLiteral("CREATE EXCEPTION E_TESTE 'recusado';\n"
                          "SET TERM ^ ;\n"
                          "CREATE TRIGGER RECDIS_RECUSA FOR RECDIS BEFORE UPDATE AS BEGIN\n"
                          "  IF (NEW.BALCO_TCE IS NULL) THEN EXCEPTION E_TESTE;\n"
                          "END^\n"
                          "SET TERM ; ^\n"));
    // The trigger rejects any RECDIS update that leaves BALCO_TCE NULL, which is how the move
    // clears the old column, so the RECDIS migration throws DatabaseError. DESDIS, moved in its
    // own transaction, stays moved as "1:3190110100:". RECDIS must come back exactly as inserted,
    // "1::11120200".
    EXPECT_THROW(executarMigracoes(conn()), DatabaseError);
    EXPECT_EQ(codigos(QStringLiteral("DESDIS")), QStringList{QStringLiteral("1:3190110100:")});
    EXPECT_EQ(codigos(QStringLiteral("RECDIS")), QStringList{QStringLiteral("1::11120200")})
        << "the half-done RECDIS move must be rolled back";
}

// Each case empties TCEPI_GESTOR, inserts its units and runs the check with a fresh prompter;
// "<null>" inserts a NULL Value and QString() an empty one. With no rows, or every row having a
// unit, there is no box and nothing is deleted. Any NULL or blank unit gives the single warning
// and deletes just those rows, so "um em branco" keeps 1 of its 2 rows.
TEST_F(HostDatabaseTest, ManagerRegisterCheck)
{
    const QString aviso = QStringLiteral(
        "Foi Necessário mudar a Estrutura do Arquivo de Gestores,\ragora os Gestores são cadastros como os "
        "Ordenadores de despesa\rpor Período e por Unidade Orçamentária, Portanto será necessário refazer esse "
        "Cadastro!\rClique no Botão \"Excluir Todos\"");
    struct Case {
        const char *nome;
        QStringList unidades; // "<null>" for NULL
        bool avisa;
    } cases[] = {
        {"vazio", {}, false},
        {"todos com unidade", {QStringLiteral("01.001"), QStringLiteral("02.001")}, false},
        {"um em branco", {QStringLiteral("01.001"), QString()}, true},
        {"um nulo", {QStringLiteral("<null>")}, true},
    };
    for (const auto &c : cases) {
        conn().execute(QStringLiteral("DELETE FROM TCEPI_GESTOR"));
        for (const QString &u : c.unidades)
            conn().execute(QStringLiteral("INSERT INTO TCEPI_GESTOR (CODIGO, UNIDADE) VALUES (0, ?)"),
                           {u == QLatin1String("<null>") ? Value() : Value(u)});
        RecordingPrompter p;
        verificaCadastroGestores(conn(), p);
        const auto restantes = conn().scalar(QStringLiteral("SELECT COUNT(*) FROM TCEPI_GESTOR")).intOr();
        if (c.avisa) {
            ASSERT_EQ(p.mensagens.size(), 1u) << c.nome;
            EXPECT_EQ(p.mensagens[0].texto, aviso) << c.nome;
            // Expected survivors are the units that are neither empty nor the "<null>" marker; for
            // {"01.001", ""} that is 1.
            const auto comUnidade = std::count_if(c.unidades.begin(), c.unidades.end(), [](const QString &u) {
                return !u.isEmpty() && u != QLatin1String("<null>");
            });
            EXPECT_EQ(restantes, comUnidade) << c.nome << ": only the rows without a unit are deleted";
        } else {
            EXPECT_TRUE(p.mensagens.empty()) << c.nome;
            EXPECT_EQ(restantes, c.unidades.size()) << c.nome;
        }
    }
}

TEST(Legenda, FollowsTheUpdaterFilesBesideTheProgram)
{
    QTemporaryDir dir;
    EXPECT_EQ(legendaPrincipal(dir.path()), QStringLiteral("Tribunal de Contas do Estado de Pernambuco"));
    QFile(dir.filePath(QStringLiteral("vuzud2014.exe"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("vuzud2015.exe"))).open(QIODevice::WriteOnly);
    const QString legenda = legendaPrincipal(dir.path());
    EXPECT_TRUE(legenda.startsWith(QStringLiteral("ORVA 8.0 - MODULO TCE-PE - Atualizado dia "))) << legenda.toStdString();
    EXPECT_TRUE(legenda.endsWith(QStringLiteral("   Versão : ") + textoVersao())) << legenda.toStdString();
}

// An empty folder has no UnificaCadastros.exe, giving one Information box titled "Atenção". The
// box names the file and ends with the folder in native separators, so on Windows the slashes of
// dir.path() become backslashes.
TEST(FerramentaFornecedores, MissingToolGivesItsMessage)
{
    QTemporaryDir dir;
    RecordingPrompter p;
    acertaCadastrosDuplicados(dir.path(), p);
    ASSERT_EQ(p.mensagens.size(), 1u);
    EXPECT_EQ(p.mensagens[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(p.mensagens[0].icone, Icon::Information);
    EXPECT_TRUE(p.mensagens[0].texto.startsWith(QStringLiteral(
        "O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\rArquivo: \"UnificaCadastros.exe\"")));
    EXPECT_TRUE(p.mensagens[0].texto.endsWith(QStringLiteral("\"!\r\rSalve em: ") + QDir::toNativeSeparators(dir.path())));
}

TEST(FerramentaFornecedores, ToolThatCannotStartGivesTheProblemMessage)
{
    QTemporaryDir dir;
    // Present but not executable: the start fails.
    QFile f(dir.filePath(QStringLiteral("UnificaCadastros.exe")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a program");
    f.close();
    // Owner read and write only, so the file exists but cannot be executed. Starting it fails, and
    // the fixed problem box is the only one shown instead of the missing-file message.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    RecordingPrompter p;
    acertaCadastrosDuplicados(dir.path(), p);
    ASSERT_EQ(p.mensagens.size(), 1u);
    EXPECT_EQ(p.mensagens[0].texto,
              QStringLiteral("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\r\r               Favor "
                             "Verificar !!!               "));
}

} // namespace
