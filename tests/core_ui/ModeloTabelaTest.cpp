// The grids' table model on a real database: cached changes applied in one transaction, the
// whole apply rolled back when one row is rejected (each rejection reported and kept), sorting
// on raw values, and the model contract checked by Qt's model tester.
#include "core/ModeloTabela.h"
#include "core/TratadorErros.h"
#include "support/RecordingPrompter.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>

// Readable QStrings in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe;
using tcepe::testing::RecordingPrompter;

namespace {

// Three agents: ANA (2) is referenced by PERIODO, so deleting her breaks FK_PERIODO_AGENTE; BRUNO
// (3) has NULL UF and DATA; NOME holds 20 characters and UF 2. The trigger draws CODIGO from
// GEN_AGENTE, restarted at 100, when the insert gives NULL or 0.
const QString fixture = QStringLiteral(R"(
CREATE TABLE AGENTE (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), UF VARCHAR(2), DATA DATE);
CREATE SEQUENCE GEN_AGENTE;
ALTER SEQUENCE GEN_AGENTE RESTART WITH 100;
SET TERM ^ ;
CREATE TRIGGER AGENTE_BI FOR AGENTE ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = NEXT VALUE FOR GEN_AGENTE;
END^
SET TERM ; ^
CREATE TABLE PERIODO (ID INTEGER NOT NULL PRIMARY KEY, AGENTE INTEGER,
    CONSTRAINT FK_PERIODO_AGENTE FOREIGN KEY (AGENTE) REFERENCES AGENTE (CODIGO));
INSERT INTO AGENTE VALUES (1, 'ÉDSON', 'PE', '2024-01-10');
INSERT INTO AGENTE VALUES (2, 'ANA', 'PE', '2024-02-01');
INSERT INTO AGENTE VALUES (3, 'BRUNO', NULL, NULL);
INSERT INTO PERIODO VALUES (1, 2);
)");

// ESTADO is computed by CASE, not a table column, and is NULL for BRUNO. ORDER BY CODIGO fixes the
// rows as 0 ÉDSON, 1 ANA, 2 BRUNO, which the tests use as row indexes.
const QString listaSql = QStringLiteral(
    "SELECT A.CODIGO, A.NOME, A.UF, A.DATA, CASE A.UF WHEN 'PE' THEN 'PERNAMBUCO' END AS ESTADO FROM AGENTE A "
    "ORDER BY A.CODIGO");

class ModeloTabelaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base.run(fixture);
        // With the handler installed, rejections during aplicar are reported through the prompter.
        tratador.instalar();
        modelo.abrir(base.connection(), listaSql);
        // AGENTE is the table written, CODIGO identifies its rows, and ESTADO is left out of
        // writes and editing.
        modelo.setAtualizacao(QStringLiteral("AGENTE"), {QStringLiteral("CODIGO")}, {QStringLiteral("ESTADO")});
        // New rows start with CODIGO 0, so the trigger gives them a key from the sequence.
        modelo.setValoresNovos({{QStringLiteral("CODIGO"), 0}});
    }
    // Reads the table directly, to tell what reached the database apart from what is cached in the
    // model.
    QStringList nomesNoBanco()
    {
        QStringList out;
        for (const db::Row &r : base.connection().query(QStringLiteral("SELECT NOME FROM AGENTE ORDER BY CODIGO")))
            out << r[0].toString();
        return out;
    }
    QStringList nomesNoModelo() const
    {
        QStringList out;
        for (int i = 0; i < modelo.rowCount(); ++i)
            out << modelo.valor(i, QStringLiteral("NOME")).toString();
        return out;
    }
    // Declared in dependency order: the database before the model opened on it, and the prompter
    // before the handler that takes it.
    tcepe::testing::TempDatabase base;
    RecordingPrompter prompter;
    TratadorErros tratador{prompter};
    ModeloTabela modelo;
};

TEST_F(ModeloTabelaTest, ReadsRowsWithTitlesAndFormattedValues)
{
    // In Fatal mode, any breach of the item-model contract during the test ends it.
    QAbstractItemModelTester tester(&modelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(modelo.rowCount(), 3);
    ASSERT_EQ(modelo.columnCount(), 5);
    EXPECT_EQ(modelo.data(modelo.index(0, 1)).toString(), QStringLiteral("ÉDSON"));
    // The display role formats dates as dd/MM/yyyy, while EditRole gives the QDate itself.
    EXPECT_EQ(modelo.data(modelo.index(0, 3)).toString(), QStringLiteral("10/01/2024"));
    EXPECT_EQ(modelo.data(modelo.index(0, 3), Qt::EditRole).toDate(), QDate(2024, 1, 10));
    EXPECT_EQ(modelo.data(modelo.index(2, 2)).toString(), QString()) << "NULL shows empty";
    // PapelValor returns the raw db::Value, unformatted.
    EXPECT_EQ(modelo.data(modelo.index(0, 0), ModeloTabela::PapelValor).value<db::Value>(), db::Value(1));
    modelo.setTitulo(QStringLiteral("CODIGO"), QStringLiteral("COD"));
    EXPECT_EQ(modelo.headerData(0, Qt::Horizontal).toString(), QStringLiteral("COD"));
    EXPECT_FALSE(modelo.flags(modelo.index(0, 4)) & Qt::ItemIsEditable) << "decoded column is never written";
    EXPECT_TRUE(modelo.flags(modelo.index(0, 1)) & Qt::ItemIsEditable);
    // An unknown column name throws ErroDataset.
    EXPECT_THROW(modelo.valor(0, QStringLiteral("CPF")), ErroDataset);
    EXPECT_EQ(modelo.procura(QStringLiteral("NOME"), QStringLiteral("BRUNO")), 2);

    ModeloTabela vazio;
    // No agent has CODIGO 0, yet SELECT * still yields AGENTE's four columns.
    vazio.abrir(base.connection(), QStringLiteral("SELECT * FROM AGENTE WHERE CODIGO = ?"), {0});
    EXPECT_EQ(vazio.rowCount(), 0);
    EXPECT_EQ(vazio.columnCount(), 4) << "an empty result keeps its columns";
}

TEST_F(ModeloTabelaTest, CachedChangesAppliedInOneTransaction)
{
    QAbstractItemModelTester tester(&modelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // inserir returns the index of the new row, here 3.
    const int nova = modelo.inserir();
    modelo.setValor(nova, QStringLiteral("NOME"), QStringLiteral("CARLA"));
    // ESTADO accepts the value in the cache, but it is never written to AGENTE.
    modelo.setValor(nova, QStringLiteral("ESTADO"), QStringLiteral("ignorado"));
    modelo.setValor(0, QStringLiteral("NOME"), QStringLiteral("EDSON"));
    // Row 2 is BRUNO, so after aplicar the table holds EDSON, ANA and the new CARLA.
    modelo.excluir(2);
    EXPECT_EQ(nomesNoBanco(), (QStringList{"ÉDSON", "ANA", "BRUNO"})) << "nothing written before applying";
    ASSERT_TRUE(modelo.temAlteracoes());

    // aplicar returns the count of rejected rows; 0 means everything was committed.
    EXPECT_EQ(modelo.aplicar(base.connection()), 0);
    EXPECT_TRUE(prompter.mensagens.empty());
    EXPECT_FALSE(modelo.temAlteracoes());
    EXPECT_EQ(nomesNoBanco(), (QStringList{"EDSON", "ANA", "CARLA"}));
    const int linhaCarla = modelo.procura(QStringLiteral("NOME"), QStringLiteral("CARLA"));
    ASSERT_GE(linhaCarla, 0);
    const auto chave = base.connection().scalar(QStringLiteral("SELECT CODIGO FROM AGENTE WHERE NOME = 'CARLA'")).intOr();
    // The key comes from the sequence, so it lies past the three fixture keys.
    EXPECT_GT(chave, 3);
    EXPECT_EQ(modelo.valor(linhaCarla, QStringLiteral("CODIGO")).intOr(), chave) << "the key the database assigned";
}

TEST_F(ModeloTabelaTest, OneRejectedRowRollsEverythingBackAndKeepsTheCache)
{
    const int nova = modelo.inserir();
    modelo.setValor(nova, QStringLiteral("NOME"), QStringLiteral("CARLA"));
    // "PER" has three characters and UF holds two, so the database rejects this update.
    modelo.setValor(1, QStringLiteral("UF"), QStringLiteral("PER")); // too long for UF
    modelo.excluir(2);                                                // BRUNO

    // One rejected row is enough to roll back the insert and the delete that were applied with it.
    EXPECT_EQ(modelo.aplicar(base.connection()), 1);
    EXPECT_EQ(nomesNoBanco(), (QStringList{"ÉDSON", "ANA", "BRUNO"})) << "rolled back: no insert, no delete";
    ASSERT_EQ(prompter.mensagens.size(), 1u) << "the rejection went through TrataErroBanco";
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(prompter.mensagens[0].texto.startsWith(QStringLiteral("Ocorreram Problemas...\r")));
    // Nothing the user entered is lost: every change is still pending, the rejected one as typed.
    EXPECT_TRUE(modelo.temAlteracoes());
    EXPECT_EQ(nomesNoModelo(), (QStringList{"ÉDSON", "ANA", "CARLA"}));
    EXPECT_EQ(modelo.valor(1, QStringLiteral("UF")).toString(), QStringLiteral("PER"));

    // Once the value is corrected, the same pending changes apply cleanly.
    modelo.setValor(1, QStringLiteral("UF"), QStringLiteral("PB"));
    EXPECT_EQ(modelo.aplicar(base.connection()), 0);
    EXPECT_EQ(nomesNoBanco(), (QStringList{"ÉDSON", "ANA", "CARLA"}));
    EXPECT_EQ(base.connection().scalar(QStringLiteral("SELECT UF FROM AGENTE WHERE CODIGO = 2")).toString(),
              QStringLiteral("PB"));
}

TEST_F(ModeloTabelaTest, RejectedDeletionComesBackAsItWasRead)
{
    // The edit and the deletion of the same row are both pending.
    modelo.setValor(1, QStringLiteral("NOME"), QStringLiteral("ANA MARIA"));
    modelo.excluir(1); // ANA, referenced by a period
    ASSERT_EQ(modelo.rowCount(), 2);
    EXPECT_EQ(modelo.aplicar(base.connection()), 1);
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_TRUE(prompter.mensagens[0].texto.endsWith(QStringLiteral("Erro de chave estrangeira:\nFK_PERIODO_AGENTE\"")))
        << prompter.mensagens[0].texto.toStdString();
    // A refused deletion restores the row as it was read, so the pending edit to ANA is dropped
    // too, and nothing stays pending.
    EXPECT_EQ(nomesNoModelo(), (QStringList{"ÉDSON", "ANA", "BRUNO"})) << "the deletion is cancelled";
    EXPECT_FALSE(modelo.temAlteracoes());
}

TEST_F(ModeloTabelaTest, RowDeletedByAnotherUserIsRejected)
{
    base.connection().execute(QStringLiteral("DELETE FROM AGENTE WHERE CODIGO = 3"));
    modelo.setValor(2, QStringLiteral("NOME"), QStringLiteral("BRUNA"));
    std::vector<QString> rejeicoes;
    // With a callback, each rejection message is handed to it; the rejected edit stays in the
    // model.
    EXPECT_EQ(modelo.aplicar(base.connection(), [&](const QString &m) { rejeicoes.push_back(m); }), 1);
    ASSERT_EQ(rejeicoes.size(), 1u);
    EXPECT_EQ(rejeicoes[0], QStringLiteral("Record not found or changed by another user"));
    EXPECT_EQ(modelo.valor(2, QStringLiteral("NOME")).toString(), QStringLiteral("BRUNA"));
}

TEST_F(ModeloTabelaTest, DiscardGoesBackToTheRowsAsRead)
{
    modelo.setValor(0, QStringLiteral("NOME"), QStringLiteral("X"));
    modelo.excluir(1);
    modelo.inserir();
    modelo.descartar();
    EXPECT_EQ(nomesNoModelo(), (QStringList{"ÉDSON", "ANA", "BRUNO"}));
    EXPECT_FALSE(modelo.temAlteracoes());
    // With nothing pending, aplicar writes nothing and reports no rejection.
    EXPECT_EQ(modelo.aplicar(base.connection()), 0);
    EXPECT_EQ(nomesNoBanco(), (QStringList{"ÉDSON", "ANA", "BRUNO"}));
}

TEST_F(ModeloTabelaTest, TypedTextIsConvertedLikeItsColumn)
{
    // Text typed into a date column is parsed as dd/MM/yyyy: "05/03/2024" becomes 5 March 2024.
    EXPECT_TRUE(modelo.setData(modelo.index(2, 3), QStringLiteral("05/03/2024")));
    EXPECT_EQ(modelo.valor(2, QStringLiteral("DATA")), db::Value(QDate(2024, 3, 5)));
    // February has no 31st, so the edit is refused, a message is shown, and the previous date
    // stays.
    EXPECT_FALSE(modelo.setData(modelo.index(2, 3), QStringLiteral("31/02/2024")));
    ASSERT_EQ(prompter.mensagens.size(), 1u) << "a bad date is shown, never silent";
    EXPECT_TRUE(prompter.mensagens[0].texto.startsWith(QStringLiteral("Data ou Número Inválido.")));
    EXPECT_EQ(modelo.valor(2, QStringLiteral("DATA")), db::Value(QDate(2024, 3, 5)));
    EXPECT_FALSE(modelo.setData(modelo.index(0, 4), QStringLiteral("x"))) << "read-only column";
}

TEST_F(ModeloTabelaTest, ReadOnlyListRefusesChanges)
{
    // Opened without setAtualizacao, the model has no table to write to, so it is read-only.
    ModeloTabela lista;
    lista.abrir(base.connection(), listaSql);
    EXPECT_FALSE(lista.editavel());
    EXPECT_THROW(lista.setValor(0, QStringLiteral("NOME"), QStringLiteral("X")), ErroDataset);
    EXPECT_THROW(lista.inserir(), ErroDataset);
    EXPECT_FALSE(lista.flags(lista.index(0, 1)) & Qt::ItemIsEditable);
    // A table name that is not a plain identifier is refused before any SQL is built.
    EXPECT_THROW(modelo.setAtualizacao(QStringLiteral("AGENTE; DROP TABLE X"), {QStringLiteral("CODIGO")}), ErroDataset);
}

TEST_F(ModeloTabelaTest, SortsOnRawValuesAndKeepsTheCurrentRow)
{
    QAbstractItemModelTester tester(&modelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A persistent index follows BRUNO's row through the sort: from row 2 to row 1.
    const QPersistentModelIndex bruno = modelo.index(2, 1);
    modelo.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(nomesNoModelo(), (QStringList{"ANA", "BRUNO", "ÉDSON"})) << "accented names in their place";
    EXPECT_EQ(bruno.row(), 1);
    modelo.sort(3, Qt::AscendingOrder);
    // Ascending by DATA: BRUNO (NULL), then 10/01 for ÉDSON, then 01/02 for ANA.
    EXPECT_EQ(nomesNoModelo(), (QStringList{"BRUNO", "ÉDSON", "ANA"})) << "NULL date first, then by date";
    modelo.sort(0, Qt::DescendingOrder);
    // Descending by CODIGO: 3, 2, 1.
    EXPECT_EQ(nomesNoModelo(), (QStringList{"BRUNO", "ANA", "ÉDSON"}));
    // The model remembers the last sort column and order.
    EXPECT_EQ(modelo.colunaOrdem(), 0);
    EXPECT_EQ(modelo.ordem(), Qt::DescendingOrder);
}

} // namespace
