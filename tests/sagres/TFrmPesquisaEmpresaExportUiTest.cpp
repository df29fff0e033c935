// The entity picker of the export window offscreen (every entity, ordered, "SAGRES" column,
// "&Ok", double click, "&Voltar") and the main window's factory of the export window with its
// real services. Built only where test_sagres links tcepe_relationships_ui and the reports of
// the export (tcepe_reports_sagres, which defines TCEPE_RELATORIOS_SAGRES, and tcepe_reports_erros).
#ifdef TCEPE_RELATORIOS_SAGRES

#include "relationships/ui/TFrmPesquisaEmpresa.h"
#include "sagres/ui/AbreExportacao.h"
#include "sagres/ui/TfrmGeraArquivoTXT.h"

#include "core/Session.h"
#include "core/db/SqlScript.h"
#include "support/RecordingPrompter.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// Readable texts in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using tcepe::relationships::ui::TFrmPesquisaEmpresa;

namespace {

// Drives the export window's entity picker offscreen and the factory that builds the export window
// from a Tdm. kEntidades fills a temporary database: one CADCLI row for 2015, and three TABEMPRESA
// rows inserted as 3, 1, 2 so that ordering by number is tested, with CAMARA's CODAUDESP left
// NULL. The picker tests check its titles, its buttons, a model read only on show, double click
// accepting, and Voltar rejecting. The factory test builds a program folder with a database and
// ORVA.INI, then opens the window.
const QString kEntidades = QStringLiteral(
    "INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2015', 'PREFEITURA DE TESTE');\n"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (3, 'FUNDO', '8', 123);\n"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', 123);\n"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', NULL);\n");

class PesquisaEmpresaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The schema has to be created before kEntidades, whose inserts need its tables.
        db.runFile(QStringLiteral("host/schema.sql"));
        db.run(kEntidades);
    }
    tcepe::testing::TempDatabase db;
};

TEST_F(PesquisaEmpresaTest, ListsEveryEntityByNumberWithItsCourtCode)
{
    TFrmPesquisaEmpresa picker(db.connection());
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Pesquisa de Empresas"));
    EXPECT_EQ(picker.btnOk()->text(), QStringLiteral("&Ok"));
    EXPECT_TRUE(picker.btnOk()->isDefault());
    EXPECT_EQ(picker.btnVoltar()->text(), QStringLiteral("&Voltar"));
    // The model stays closed until the dialog is shown.
    EXPECT_FALSE(picker.modelo()->aberto()) << "read when shown";
    picker.show();
    ASSERT_TRUE(picker.modelo()->aberto());

    const tcepe::ModeloTabela &m = *picker.modelo();
    ASSERT_EQ(m.rowCount(), 3);
    QStringList titulos, empresas;
    for (int c = 0; c < m.columnCount(); ++c)
        titulos << m.headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < m.rowCount(); ++r)
        empresas << m.valor(r, QStringLiteral("EMPRESA")).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("SAGRES")}));
    // Rows come back 1, 2, 3 even though they were inserted as 3, 1, 2.
    EXPECT_EQ(empresas, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(picker.grade()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(picker.grade()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(PesquisaEmpresaTest, DoubleClickChoosesAndVoltarCancels)
{
    TFrmPesquisaEmpresa picker(db.connection());
    picker.show();
    // After ordering, row 1 is CAMARA, and column 1 is its NOME cell.
    const QModelIndex camara = picker.modelo()->index(1, 1);
    picker.grade()->setCurrentIndex(camara);
    // Emitting doubleClicked directly stands in for a real mouse double click.
    emit picker.grade()->doubleClicked(camara);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    const std::optional<tcepe::db::Row> r = picker.escolhida();
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["EMPRESA"].toString(), QStringLiteral("2"));
    EXPECT_EQ((*r)["NOME"].toString(), QStringLiteral("CAMARA"));
    // The chosen row keeps the NULL court code rather than a zero.
    EXPECT_TRUE((*r)["CODAUDESP"].isNull());

    TFrmPesquisaEmpresa voltar(db.connection());
    voltar.show();
    voltar.btnVoltar()->click();
    EXPECT_EQ(voltar.result(), QDialog::Rejected);
}

TEST(CriaJanelaExportacao, TheMainWindowsExportWindowHasItsServices)
{
    QTemporaryDir dir;
    const QString programa = dir.path() + QLatin1Char('/');
    // The database lives in ARQ2015 under the program folder, next to ORVA.INI.
    ASSERT_TRUE(QDir(programa).mkpath(QStringLiteral("ARQ2015")));
    {
        // The inner block ends the connection's lifetime before Tdm opens the same database.
        tcepe::db::Connection c = tcepe::db::Connection::create(programa + QStringLiteral("ARQ2015/ORVA2015.FDB"));
        tcepe::db::runScriptFile(c, QStringLiteral(TCEPE_DB_DIR "/host/schema.sql"));
        tcepe::db::runScript(c, kEntidades, QStringLiteral("teste"));
    }
    QFile ini(programa + QStringLiteral("ORVA.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[ORVA]\r\nano=2015\r\nCaminho_Base_Dados=%1\r\n").arg(programa).toUtf8());
    ini.close();

    tcepe::testing::RecordingPrompter prompter;
    tcepe::Tdm dm(tcepe::config::Configuracao(programa, QProcessEnvironment()), prompter);
    dm.abrir();
    // The unique_ptr owns the returned window; qobject_cast confirms it is a TfrmGeraArquivoTXT.
    std::unique_ptr<QWidget> janela(tcepe::sagres::ui::criaJanelaExportacao(dm));
    auto *exportacao = qobject_cast<tcepe::sagres::ui::TfrmGeraArquivoTXT *>(janela.get());
    ASSERT_NE(exportacao, nullptr);
    EXPECT_TRUE(exportacao->btnEntidade()->isEnabled()) << "the entity search is wired";
    exportacao->show();
    // The title carries the year 2015 that this setup supplies.
    EXPECT_EQ(exportacao->lblTitulo()->text(), QStringLiteral("S A G R E S  -  2015"));
}

} // namespace

#endif
