// The extra-budget, cash and payment annexes from the annex menu, offscreen on a minimal
// installation with the hand-built data: a direct row (Annex XV with its Termo), the dialogs of
// Annex XVII and the Ofício (labelled inputs, the pages they would preview read as text, an
// invalid date refused with its message), and the CLI options of the dialogs' reports.
#include "reports/anexos/ui/TFrmAnexo_Oficio.h"
#include "reports/anexos/ui/TFrmAnexo_XVII.h"
#include "reports/anexos/ui/TfrmPE_ANEXOS.h"
#include "reports/engine/Registry.h"

#include "FixtureAnexosExtra.h"
#include "support/InstalacaoMinima.h"
#include "support/RecordingPrompter.h"

#include "core/Session.h"
#include "core/db/SqlScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

using namespace tcepe::reports;

// Fixture: a minimal installation in a temporary folder whose 2024 database gets the client's city
// and signers plus the annex data, then the annex menu window opened over it, with every preview
// captured as text.
class MenuAnexosExtra : public ::testing::Test {
protected:
    void SetUp() override
    {
        tcepe::testing::criaInstalacaoMinima(pasta_.path());
        {
            // The connection lives in its own block and is closed before Tdm opens the same
            // database file, so the inserted data is already written when the window reads it.
            tcepe::db::Connection c = tcepe::db::Connection::open(pasta_.filePath(QStringLiteral("ARQ2024/ORVA2024.FDB")));
            // No WHERE clause, so every CADCLI row gets this city and these signers; the Ofício's
            // "Recife, ..." line is expected to come from here.
            c.execute(QStringLiteral("UPDATE CADCLI SET CID = 'Recife', PREN = 'ANA PREFEITA', PRE = 'PREFEITA', "
                                     "TESN = 'BRUNO TESOUREIRO', TES = 'TESOUREIRO'"));
            // The annex data from the fixture header is run as a script on the same connection,
            // after the client record is updated.
            tcepe::db::runScript(c, tcepe::testing::dadosAnexosExtra(), QStringLiteral("dados"));
            c.close();
        }
        // prompter_ is passed by reference and is declared before dm_, so it is destroyed after
        // dm_ and stays valid for its whole life.
        dm_ = std::make_unique<tcepe::Tdm>(tcepe::config::Configuracao(pasta_.path(), QProcessEnvironment()), prompter_);
        dm_->abrir();
        janela_ = new ui::TfrmPE_ANEXOS(*dm_);
        // With WA_DeleteOnClose off, a dialog or button that closes the window cannot free it, so
        // the delete in TearDown never runs on an already-freed window.
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        // No preview window is shown: each report's PageModel is flattened with toText and
        // appended, so the tests count and search the pages.
        janela_->setMostraRelatorio([this](PageModel m, QWidget *) { paginas_.push_back(toText(m)); });
        janela_->show();
    }
    void TearDown() override
    {
        // The window is deleted before dm_, which it holds by reference.
        delete janela_;
        dm_.reset();
    }
    // Joins the recorded prompter texts, one per line, as failure output that explains why no page
    // appeared.
    std::string mensagens() const
    {
        std::string s;
        for (const auto &m : prompter_.mensagens)
            s += m.texto.toStdString() + "\n";
        return s;
    }

    QTemporaryDir pasta_;
    tcepe::testing::RecordingPrompter prompter_;
    std::unique_ptr<tcepe::Tdm> dm_;
    ui::TfrmPE_ANEXOS *janela_ = nullptr;
    // One entry per report the window would have previewed, in the order the reports ran.
    std::vector<QString> paginas_;
};

TEST_F(MenuAnexosExtra, DirectRowRunsAnnexXVWithItsTermo)
{
    // Index 3 is "03 - Março", so March 2024 becomes the reference month.
    janela_->cbMesRef->setCurrentIndex(3);
    // No dialog hook is set, and the test expects a single page with both the annex and its Termo
    // from this click alone.
    janela_->ListView1Click(14);
    ASSERT_EQ(paginas_.size(), 1u) << mensagens();
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("Março/2024"))) << paginas_[0].toStdString();
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("Banco: 001 - BB"))) << paginas_[0].toStdString();
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("TERMO DE CONFERÊNCIA DE SALDO"))) << paginas_[0].toStdString();
    // A run marks its row with an icon; a refused run leaves the icon null.
    EXPECT_FALSE(janela_->ListView1->topLevelItem(14)->icon(0).isNull());
}

TEST_F(MenuAnexosExtra, AnnexXVIIDialogPrintsAndCloses)
{
    janela_->cbMesRef->setCurrentIndex(3);
    int abertos = 0;
    // The hook receives the dialog instead of running it modally. An ASSERT inside it only returns
    // from the lambda, so abertos and the page count checked afterwards show that the body
    // actually ran.
    janela_->setAbreDialogo([&](QDialog &d) {
        ++abertos;
        auto *j = dynamic_cast<ui::TFrmAnexo_XVII *>(&d);
        ASSERT_NE(j, nullptr);
        EXPECT_TRUE(j->rdInscricaoEBaixa->isChecked());
        EXPECT_EQ(j->btnImprimir->text(), QStringLiteral("Imprimir"));
        EXPECT_EQ(j->btnFechar->text(), QStringLiteral("Fechar"));
        // Choosing inscription only is what should keep "Baixa" off the page, as checked below.
        j->rdSoInscricao->setChecked(true);
        j->btnImprimir->click();
        // Imprimir both prints and accepts the dialog.
        EXPECT_EQ(j->result(), int(QDialog::Accepted));
    });
    janela_->ListView1Click(16);
    EXPECT_EQ(abertos, 1);
    ASSERT_EQ(paginas_.size(), 1u) << mensagens();
    // With March as the reference month, the period runs from its first to its last day.
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("01/03/2024 até 31/03/2024"))) << paginas_[0].toStdString();
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("RETENCAO ISS"))) << paginas_[0].toStdString();
    EXPECT_FALSE(paginas_[0].contains(QStringLiteral("Baixa"))) << paginas_[0].toStdString();
}

TEST_F(MenuAnexosExtra, OficioDialogLabelledInputsAndItsDate)
{
    janela_->cbMesRef->setCurrentIndex(3);
    janela_->setAbreDialogo([&](QDialog &d) {
        auto *j = dynamic_cast<ui::TFrmAnexo_Oficio *>(&d);
        ASSERT_NE(j, nullptr);
        // Every input has its label.
        for (QWidget *campo : std::initializer_list<QWidget *>{j->Edit2, j->MaskEdit1, j->Memo1}) {
            bool rotulado = false;
            for (QLabel *l : j->findChildren<QLabel *>())
                rotulado = rotulado || l->buddy() == campo;
            EXPECT_TRUE(rotulado) << campo->objectName().toStdString();
        }
        // The date field starts with today's date in dd/MM/yyyy.
        EXPECT_EQ(j->MaskEdit1->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        j->Edit2->setText(QStringLiteral("012/2024"));
        // 31 February is not a valid date, so this click is refused with a message and produces no
        // page.
        j->MaskEdit1->setText(QStringLiteral("31/02/2024"));
        j->btnImprimir->click(); // not a date: told, nothing printed
        EXPECT_TRUE(paginas_.empty());
        j->MaskEdit1->setText(QStringLiteral("10/04/2024"));
        j->chTimbrado->setChecked(true);
        j->btnImprimir->click();
    });
    janela_->ListView1Click(18);
    // Only the first message is pinned down: the refusal of the invalid date.
    ASSERT_FALSE(prompter_.mensagens.empty());
    EXPECT_EQ(prompter_.mensagens[0].texto, QStringLiteral("'31/02/2024' não é uma data válida."));
    ASSERT_EQ(paginas_.size(), 1u) << mensagens();
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("Recife, 10 de Abril de 2024"))) << paginas_[0].toStdString();
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("Ofício GP Nº 012/2024"))) << paginas_[0].toStdString();
    // The month is named from the reference month (March), not from the Ofício's own date (April).
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("mês de Março"))) << paginas_[0].toStdString();
    EXPECT_FALSE(paginas_[0].contains(QStringLiteral("ANEXO TC-18"))) << paginas_[0].toStdString();
}

// Needs no fixture, only the report registry: each name the menu uses must be registered, and some
// of those reports must carry particular options.
TEST(RegistroAnexosExtra, EveryReportUnderItsMenuName)
{
    for (const char *nome : {"anexo-iv", "anexo-vii", "anexo-xii", "anexo-xiii", "anexo-xiv", "anexo-xv", "anexo-xvii", "oficio"})
        EXPECT_NE(findReport(QString::fromLatin1(nome)), nullptr) << nome;
    // True only when the report exists and one of its options has exactly this name; a missing
    // report gives false instead of dereferencing null.
    const auto temOpcao = [](const char *relatorio, const char *opcao) {
        const RegisteredReport *r = findReport(QString::fromLatin1(relatorio));
        return r && std::any_of(r->options.begin(), r->options.end(), [&](const ReportOption &o) { return o.name == QLatin1String(opcao); });
    };
    EXPECT_TRUE(temOpcao("anexo-xvii", "--processar"));
    EXPECT_TRUE(temOpcao("oficio", "--numero"));
    EXPECT_TRUE(temOpcao("oficio", "--timbrado"));
    EXPECT_TRUE(temOpcao("anexo-xii", "--from"));
    EXPECT_FALSE(temOpcao("anexo-xv", "--from"));
}

} // namespace
