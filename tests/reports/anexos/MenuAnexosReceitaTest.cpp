// The annex menu runs the revenue annexes from its rows on a minimal installation, offscreen:
// Annex II with a month (and with the link filter typed), Annex III with the month's bimester,
// Annex VIII with a typed period; the pages it would preview are read as text.
#include "reports/anexos/ui/TfrmPE_ANEXOS.h"

#include "support/InstalacaoMinima.h"
#include "support/RecordingPrompter.h"

#include "core/Session.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

using namespace tcepe::reports;

// Sets up a minimal installation in a temporary folder, seeds its 2024 database and opens the
// session on it. The annex window is shown with previews replaced by capturing each PageModel as
// text.
class MenuAnexosReceita : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The seeding connection is closed in its own block before the session opens the same
        // database file.
        tcepe::testing::criaInstalacaoMinima(pasta_.path());
        {
            tcepe::db::Connection c = tcepe::db::Connection::open(pasta_.filePath(QStringLiteral("ARQ2024/ORVA2024.FDB")));
            c.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1100.00.00.00', 'RECEITA TRIBUTÁRIA')"));
            c.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.01.00.00', 'IPTU')"));
            c.execute(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'LIVRES')"));
            c.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '100', 'ORDINÁRIOS')"));
            c.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '200', 'OUTROS')"));
            // IPTU is budgeted at 1000 on link 001/100. With the 300 receipt of 5 March, Annex II
            // prints budget 1000, month 300, accumulated 300 and balance 700.
            c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, VINGRUPO, VINCODIGO, TOTOR) "
                                     "VALUES (1, 1, '1112.01.00.00', 'N', '001', '100', 1000)"));
            c.execute(QStringLiteral("INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (1, 1, '2024-03-05', 300)"));
            // The forecast for 1100 with its March and April parts feeds the bimester annex.
            c.execute(QStringLiteral("INSERT INTO PREREC (CODRE, TOTAL, VMARCO, VABRIL) VALUES ('1100.00.00.00', 1000, 200, 300)"));
            c.execute(QStringLiteral("INSERT INTO PARAMORC (LEI) VALUES ('1/2024')"));
            c.close();
        }
        dm_ = std::make_unique<tcepe::Tdm>(tcepe::config::Configuracao(pasta_.path(), QProcessEnvironment()), prompter_);
        dm_->abrir();
        janela_ = new ui::TfrmPE_ANEXOS(*dm_);
        // Keeps closing from deleting the window, so TearDown's delete is the only one.
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        // Replaces the preview with text capture; paginas_ gets one entry per report run.
        janela_->setMostraRelatorio([this](PageModel m, QWidget *) { paginas_.push_back(toText(m)); });
        janela_->show();
    }
    void TearDown() override
    {
        // The window goes before the session it was built on.
        delete janela_;
        dm_.reset();
    }

    QTemporaryDir pasta_;
    tcepe::testing::RecordingPrompter prompter_;
    std::unique_ptr<tcepe::Tdm> dm_;
    ui::TfrmPE_ANEXOS *janela_ = nullptr;
    std::vector<QString> paginas_;
};

TEST_F(MenuAnexosReceita, AnnexIIRowWithAMonthShowsItsPagesAndIsMarked)
{
    // Index 3 picks March; index 0 means no month, as the last test uses it.
    janela_->cbMesRef->setCurrentIndex(3);
    // Row 1 runs Annex II. On a refusal, the failure message shows the first prompt text.
    janela_->ListView1Click(1);
    ASSERT_EQ(paginas_.size(), 1u) << (prompter_.mensagens.empty() ? std::string() : prompter_.mensagens[0].texto.toStdString());
    const QString &p = paginas_[0];
    EXPECT_TRUE(p.contains(QStringLiteral("BALANCETE ORÇAMENTÁRIO DAS RECEITAS"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("ANEXO TC-02"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("01/03/2024 até 31/03/2024"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("1112.01.00.00 | IPTU | 1.000,00 | 300,00 | 300,00 | 700,00"))) << p.toStdString();
    // After a run, the row carries an icon.
    EXPECT_FALSE(janela_->ListView1->topLevelItem(1)->icon(0).isNull());
}

TEST_F(MenuAnexosReceita, AnnexIIRowHonoursTheLinkFilter)
{
    janela_->cbMesRef->setCurrentIndex(3);
    // IPTU is linked to code 100, so filtering on 001/200 drops it and leaves zero totals.
    janela_->edVingrupo->setText(QStringLiteral("001"));
    janela_->edVinCodigo->setText(QStringLiteral("200"));
    janela_->ListView1Click(1);
    ASSERT_EQ(paginas_.size(), 1u);
    EXPECT_FALSE(paginas_[0].contains(QStringLiteral("IPTU"))) << paginas_[0].toStdString();
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("TOTAIS | 0,00 | 0,00 | 0,00 | 0,00"))) << paginas_[0].toStdString();
}

TEST_F(MenuAnexosReceita, AnnexIIIRowTakesTheMonthsBimesterAndAnnexVIIIATypedPeriod)
{
    // Index 4 is April, which falls in the 2nd bimester of Annex III (row 2).
    janela_->cbMesRef->setCurrentIndex(4);
    janela_->ListView1Click(2);
    ASSERT_EQ(paginas_.size(), 1u) << (prompter_.mensagens.empty() ? std::string() : prompter_.mensagens[0].texto.toStdString());
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("2º Bimestre de 2024"))) << paginas_[0].toStdString();
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("RECEITA TRIBUTÁRIA"))) << paginas_[0].toStdString();

    // Clearing the month lets the typed dates decide for Annex VIII (row 7). The 300 of 5 March
    // lies inside 1 to 15 March.
    janela_->cbMesRef->setCurrentIndex(0);
    janela_->evDTINI->setText(QStringLiteral("01/03/2024"));
    janela_->evDTFIM->setText(QStringLiteral("15/03/2024"));
    janela_->ListView1Click(7);
    ASSERT_EQ(paginas_.size(), 2u) << (prompter_.mensagens.empty() ? std::string() : prompter_.mensagens[0].texto.toStdString());
    EXPECT_TRUE(paginas_[1].contains(QStringLiteral("COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA"))) << paginas_[1].toStdString();
    EXPECT_TRUE(paginas_[1].contains(QStringLiteral("01/03/2024 até 15/03/2024"))) << paginas_[1].toStdString();
    EXPECT_TRUE(paginas_[1].contains(QStringLiteral("IPTU | 1.000,00 | 300,00 | 300,00 | 700,00"))) << paginas_[1].toStdString();
}

} // namespace
