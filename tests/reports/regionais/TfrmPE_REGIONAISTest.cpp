// The regional menu on a minimal installation, offscreen: the rows, the month refusal, Table II
// run from its window (the preview read as text), ANUAIS II written from its window, and the
// ANUAIS III flags grid: a click writes that item's flags at once and says what it wrote.
#include "reports/regionais/ui/TfrmPE_REGIONAIS.h"

#include "LeituraPlanilha.h"
#include "support/InstalacaoMinima.h"
#include "support/RecordingPrompter.h"

#include "core/Session.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

using namespace tcepe::reports;

// Tests the regional reports window by building a minimal installation in a temporary folder,
// seeding its 2024 database, opening the data module and showing the window offscreen. Hooks
// replace the preview and the save dialog, so pages arrive as text in paginas_ and every save
// answers anuais.xlsx in the same folder. Each test swaps in its own window opener through
// setAbreJanela, so the dialog that ListView3Click opens is driven inside that callback before
// control returns. Messages land in prompter_, and the tests read them back in order.
class JanelaRegionais : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The installation is created first because the connection below opens
        // ARQ2024/ORVA2024.FDB inside that folder.
        tcepe::testing::criaInstalacaoMinima(pasta_.path());
        {
            // The rows are written and this connection is closed before the data module opens the
            // same database.
            tcepe::db::Connection c = tcepe::db::Connection::open(pasta_.filePath(QStringLiteral("ARQ2024/ORVA2024.FDB")));
            c.execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'ALFA')"));
            c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CATEC) VALUES (10, 1, 'N', '3.3.90.39')"));
            // Commitment 12 of 1000 dated 2024-03-04 reaches supplier 1, ALFA, through ficha 10,
            // which is why Table II for month 3 prints ALFA and 1.000,00.
            c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, CODIF, FICHA, DATAE, VADEM, TPEM) VALUES (1, 12, 1, 10, '2024-03-04', 1000, 'OR')"));
            c.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('2188.01', 'INSS RETIDO')"));
            // Ficha 501 has only PREV set, so its grid row starts with the RPPS column checked and
            // INSS, IRRF and ISSQN unchecked.
            c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, INSS, PREV, IRRF, ISSQN) VALUES (501, 1, '2188.01', 'S', 'N', 'S', 'N', 'N')"));
            c.execute(QStringLiteral("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1, 0, 501, 'S', 10)"));
            c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (1, 1, '1721.01.02.01')"));
            c.execute(QStringLiteral("INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN, NLANC) VALUES (1, 1, 1000, '2024-03-10', 1)"));
            c.close();
        }
        // prompter_ is declared before dm_, so it outlives the data module that reports through
        // it.
        dm_ = std::make_unique<tcepe::Tdm>(tcepe::config::Configuracao(pasta_.path(), QProcessEnvironment()), prompter_);
        dm_->abrir();
        janela_ = std::make_unique<ui::TfrmPE_REGIONAIS>(*dm_);
        // The page model is stored as text instead of being shown, so tests can search the preview
        // for titles, months and amounts.
        janela_->setMostraRelatorio([this](PageModel m, QWidget *) { paginas_.push_back(toText(m)); });
        // Any request for a file name gets the same path, anuais.xlsx in the temporary folder.
        janela_->setSalvaArquivo([this](QWidget *) -> std::optional<QString> { return arquivo(); });
        janela_->show();
    }
    void TearDown() override
    {
        // The window holds a reference to *dm_, so it is destroyed before the data module.
        janela_.reset();
        dm_.reset();
    }
    QString arquivo() const { return pasta_.filePath(QStringLiteral("anuais.xlsx")); }

    QTemporaryDir pasta_;
    tcepe::testing::RecordingPrompter prompter_;
    std::unique_ptr<tcepe::Tdm> dm_;
    std::unique_ptr<ui::TfrmPE_REGIONAIS> janela_;
    std::vector<QString> paginas_;
};

TEST_F(JanelaRegionais, RowsAndTheMonthRefusal)
{
    // Rows 0 to 3 need a month, 5 and 6 are annual, and row 6 is the one that opens ANUAIS III.
    ASSERT_EQ(janela_->ListView3->topLevelItemCount(), 7);
    EXPECT_EQ(janela_->ListView3->topLevelItem(4)->text(0), "ANUAIS");
    EXPECT_EQ(janela_->ListView3->topLevelItem(6)->text(1), "Relação da Despesa");
    EXPECT_EQ(janela_->cbMesRef->count(), 13);
    int abertas = 0;
    // The counting opener shows that the refused rows never open a dialog and that none of them
    // receives an icon.
    janela_->setAbreJanela([&](QDialog &) { ++abertas; });
    for (int linha : {0, 1, 2, 3}) {
        janela_->ListView3Click(linha);
        EXPECT_EQ(prompter_.mensagens.back().texto, ui::kMsgEscolhaMesRegional);
    }
    EXPECT_EQ(abertas, 0);
    EXPECT_TRUE(janela_->ListView3->topLevelItem(0)->icon(0).isNull());
    janela_->ListView3Click(5); // the annual rows need no month
    EXPECT_EQ(abertas, 1);
    EXPECT_FALSE(janela_->ListView3->topLevelItem(5)->icon(0).isNull());
}

TEST_F(JanelaRegionais, TableIIPrintsTheMonth)
{
    // Month 3 matches the commitment dated 2024-03-04.
    janela_->cbMesRef->setMes(3);
    // Clicking BitBtn1 builds the page and sends it through the preview hook, which is where
    // paginas_ gets its single entry.
    janela_->setAbreJanela([](QDialog &d) { static_cast<ui::TfrmTabelaRegional &>(d).BitBtn1->click(); });
    janela_->ListView3Click(1);
    ASSERT_EQ(paginas_.size(), 1u);
    EXPECT_TRUE(paginas_[0].contains("TABELA 2 - RELATÓRIO DE EMPENHOS")) << paginas_[0].toStdString();
    EXPECT_TRUE(paginas_[0].contains("03/2024"));
    EXPECT_TRUE(paginas_[0].contains("ALFA"));
    EXPECT_TRUE(paginas_[0].contains("1.000,00"));
}

TEST_F(JanelaRegionais, AnuaisIIWritesItsSpreadsheet)
{
    janela_->setAbreJanela([](QDialog &d) {
        auto &a = static_cast<ui::TfrmAnuais &>(d);
        EXPECT_EQ(a.evDataIni->text(), "01/01/2024");
        EXPECT_EQ(a.evDataFim->text(), "31/12/2024");
        a.btnGerarClick(); // no file yet
        // The file button goes through the save hook, so the path becomes arquivo() and the first
        // refusal no longer applies.
        a.btnArquivo->click();
        a.evDataIni->setText("31/12/2024");
        a.evDataFim->setText("01/01/2024");
        a.btnGerarClick(); // start after end
        a.evDataIni->setText("01/01/2024");
        a.evDataFim->setText("31/12/2024");
        a.btnGerarClick();
    });
    janela_->ListView3Click(5);
    QStringList textos;
    for (const auto &m : prompter_.mensagens)
        textos << m.texto;
    // The messages come in order: missing path, then dates reversed, then success with the path
    // after two carriage returns.
    EXPECT_EQ(textos, (QStringList{"Caminho do Arquivo não Informado ou Inválido.", "A Data Inicial não deve ser posterior a Data Final",
                                   "Arquivo Criado com Sucesso:\r\r" + arquivo()}));
    const auto c = tcepe::testing::celulasXlsx(arquivo());
    EXPECT_EQ(c.value("I2").valor, "150");
}

TEST_F(JanelaRegionais, AnuaisIIIFlagClickWritesAtOnce)
{
    janela_->setAbreJanela([this](QDialog &d) {
        auto &a = static_cast<ui::TfrmAnuais &>(d);
        // Only ficha 501 appears in the grid, so row 0 is that ficha.
        ASSERT_EQ(a.grdFlags->rowCount(), 1);
        EXPECT_EQ(a.grdFlags->item(0, 1)->checkState(), Qt::Checked); // RPPS
        // The flags are exclusive: checking INSS in column 0 clears RPPS in column 1, and the new
        // state is stored in RECDIS at once.
        a.flagClick(0, 0);                                             // INSS
        EXPECT_EQ(a.grdFlags->item(0, 0)->checkState(), Qt::Checked);
        EXPECT_EQ(a.grdFlags->item(0, 1)->checkState(), Qt::Unchecked);
        EXPECT_EQ(a.lblFlags->text(), "Gravado: Ficha 501: RPPS → INSS");
        const auto r = dm_->Conexao().query("SELECT INSS, PREV FROM RECDIS WHERE FICHA = 501");
        EXPECT_EQ(r[0][0].toString(), "S");
        EXPECT_EQ(r[0][1].toString(), "N");
        // Changed by someone else: the click fails, says so, and the grid shows the database.
        dm_->Conexao().execute("UPDATE RECDIS SET INSS = 'N', IRRF = 'S' WHERE FICHA = 501");
        // The grid still holds INSS checked, but the database now has IRRF. The click in column 3
        // fails, the database keeps N, S, N for INSS, IRRF and ISSQN, and the grid reloads those
        // values.
        a.flagClick(0, 3);
        EXPECT_TRUE(prompter_.mensagens.back().texto.startsWith("Atenção: O seguinte erro ocorreu: \r\r"));
        EXPECT_TRUE(prompter_.mensagens.back().texto.endsWith("\r\rOperação Cancelada !!!"));
        const auto depois = dm_->Conexao().query("SELECT INSS, IRRF, ISSQN FROM RECDIS WHERE FICHA = 501");
        EXPECT_EQ(depois[0][0].toString() + depois[0][1].toString() + depois[0][2].toString(), "NSN");
        EXPECT_EQ(a.grdFlags->item(0, 2)->checkState(), Qt::Checked); // IRRF, as the database holds
        EXPECT_EQ(a.grdFlags->item(0, 3)->checkState(), Qt::Unchecked);
    });
    janela_->ListView3Click(6);
}

TEST_F(JanelaRegionais, TableIIIKeepsTheTypedProcessesInItsFile)
{
    // Month 12 sets the period that the Table III page prints as 12/2024.
    janela_->cbMesRef->setMes(12);
    QString arquivo;
    janela_->setAbreJanela([&](QDialog &d) {
        auto &t = static_cast<ui::TTabela_III &>(d);
        arquivo = t.arquivo();
        EXPECT_TRUE(QFile::exists(arquivo)); // a missing file is created empty
        ASSERT_EQ(t.grade->rowCount(), 1);   // the row to type in
        const char *textos[] = {"002/2024", "CONVITE", "ALFA\nBETA", "ALFA", "1.500,00", "250,5"};
        for (int c = 0; c < 6; ++c)
            t.grade->setItem(0, c, new QTableWidgetItem(QString::fromUtf8(textos[c])));
        EXPECT_EQ(t.grade->rowCount(), 2); // a new empty row below
        t.grade->setItem(1, 0, new QTableWidgetItem("001/2024"));
        t.grade->setItem(1, 4, new QTableWidgetItem("10"));
        // Saving writes both typed rows and reports "Dados Salvos !"; printing then sends one page
        // to the preview hook.
        t.btnOkClick();
        t.btnImprimirClick();
    });
    janela_->ListView3Click(2);
    EXPECT_EQ(prompter_.mensagens.back().texto, "Dados Salvos !");
    // Reading the file back puts 001/2024 first although it was typed second, and the page keeps
    // the same order.
    const auto lidos = carregaProcessos(arquivo);
    ASSERT_EQ(lidos.size(), 2u);
    EXPECT_EQ(lidos[0].processo, "001/2024");
    EXPECT_EQ(lidos[1].participantes, "ALFA\nBETA");
    // The typed "1.500,00" is read as 1500, and "250,5" is read as 250.50.
    EXPECT_EQ(lidos[1].inicial, *tcepe::Decimal::parse("1500"));
    EXPECT_EQ(lidos[1].aditivos, *tcepe::Decimal::parse("250.50"));
    ASSERT_EQ(paginas_.size(), 1u);
    EXPECT_TRUE(paginas_[0].contains("TABELA 3 - PROCESSO LICITATÓRIO"));
    EXPECT_TRUE(paginas_[0].contains("12/2024"));
    EXPECT_TRUE(paginas_[0].contains("1.500,00"));
    EXPECT_LT(paginas_[0].indexOf("001/2024"), paginas_[0].indexOf("002/2024"));
}

} // namespace
