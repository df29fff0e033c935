// The annex menu window on a minimal installation, offscreen: the list, the end date filled on
// leaving the start, a refusal with its message and focus, and Annex I run from the list with
// its variant dialog (the pages it would preview are read as text), then its check mark.
#include "reports/anexos/ui/TFrmPesquisaVinculo.h"
#include "reports/anexos/ui/TfrmPE_ANEXOS.h"

#include "support/InstalacaoMinima.h"
#include "support/RecordingPrompter.h"

#include "core/Session.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

using namespace tcepe::reports;

// Same setup as the annex fixture, but the only data added is one CONDIA entry that credits 300 to
// account 221101 on 5 March 2024.
class JanelaAnexos : public ::testing::Test {
protected:
    void SetUp() override
    {
        tcepe::testing::criaInstalacaoMinima(pasta_.path());
        {
            tcepe::db::Connection c = tcepe::db::Connection::open(pasta_.filePath(QStringLiteral("ARQ2024/ORVA2024.FDB")));
            c.execute(QStringLiteral("INSERT INTO CONDIA (BALCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('221101', 1, '2024-03-05', 0, 300, 2)"));
            c.close();
        }
        // prompter_ is declared before dm_, so it outlives the Tdm that holds it by reference.
        dm_ = std::make_unique<tcepe::Tdm>(tcepe::config::Configuracao(pasta_.path(), QProcessEnvironment()), prompter_);
        dm_->abrir();
        janela_ = new ui::TfrmPE_ANEXOS(*dm_);
        // With deletion on close turned off, the window stays alive until TearDown deletes it.
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        // Previews are collected as text pages in run order instead of being shown.
        janela_->setMostraRelatorio([this](PageModel m, QWidget *) { paginas_.push_back(toText(m)); });
        janela_->show();
    }
    void TearDown() override
    {
        delete janela_;
        dm_.reset();
    }

    QTemporaryDir pasta_;
    tcepe::testing::RecordingPrompter prompter_;
    std::unique_ptr<tcepe::Tdm> dm_;
    ui::TfrmPE_ANEXOS *janela_ = nullptr;
    std::vector<QString> paginas_;
};

TEST_F(JanelaAnexos, ListAndTheEndDateOnLeavingTheStart)
{
    // Each of the 26 rows is a report; column 0 holds its annex name and column 1 its title.
    ASSERT_EQ(janela_->ListView1->topLevelItemCount(), 26);
    EXPECT_EQ(janela_->ListView1->topLevelItem(0)->text(0), QStringLiteral("ANEXO I"));
    EXPECT_EQ(janela_->ListView1->topLevelItem(0)->text(1), QStringLiteral("Balancete Financeiro"));
    // 13 month entries, with index 3 being March.
    EXPECT_EQ(janela_->cbMesRef->count(), 13);
    EXPECT_EQ(janela_->cbMesRef->itemText(3), QStringLiteral("03 - Março"));
    // GroupBox2 starts hidden.
    EXPECT_FALSE(janela_->GroupBox2->isVisible());

    janela_->evDTINI->setText(QStringLiteral("10/02/2023"));
    // Emitting editingFinished by hand triggers what leaving the field does. The end date becomes
    // the last day of the start's month in the exercise year, 2024, not in the 2023 typed: 29
    // February.
    emit janela_->evDTINI->editingFinished();
    EXPECT_EQ(janela_->evDTFIM->text(), QStringLiteral("29/02/2024")); // the exercise's year, leap
}

TEST_F(JanelaAnexos, RefusalsTellWhyAndMarkNothing)
{
    // With neither a period nor a reference month, the click is refused with one warning titled
    // "Atenção".
    janela_->ListView1Click(0);
    ASSERT_EQ(prompter_.mensagens.size(), 1u);
    EXPECT_EQ(prompter_.mensagens[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(prompter_.mensagens[0].texto, QStringLiteral("Especifique um Periodo ou Escolha o Mês de Referência!"));

    // A full period is now given, but the row clicked next still requires a month.
    janela_->evDTINI->setText(QStringLiteral("01/03/2024"));
    janela_->evDTFIM->setText(QStringLiteral("31/03/2024"));
    janela_->ListView1Click(5); // Annex VI needs a month
    ASSERT_EQ(prompter_.mensagens.size(), 2u);
    EXPECT_EQ(prompter_.mensagens[1].texto, QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!"));
    // The refused row gets no icon, and no report produced a page.
    EXPECT_TRUE(janela_->ListView1->topLevelItem(5)->icon(0).isNull());
    EXPECT_TRUE(paginas_.empty());
}

TEST_F(JanelaAnexos, AnnexIRunsFromTheListWithItsVariant)
{
    // Index 3 picks March, whose bounds are expected to be copied into the period fields when the
    // annex runs.
    janela_->cbMesRef->setCurrentIndex(3);
    int abertos = 0;
    // Both prints happen inside one opening of the dialog: each click of btnprint produces its own
    // page, in order.
    janela_->setAbreDialogo([&](QDialog &d) {
        ++abertos;
        auto *j = qobject_cast<ui::TFrmAnexo_I *>(&d);
        ASSERT_NE(j, nullptr);
        // The first variant is the one checked by default.
        EXPECT_TRUE(j->rd[0]->isChecked());
        j->btnprint->click();
        // The third variant is expected to leave "Empenhos a Pagar" off its page, unlike the
        // first.
        j->rd[2]->setChecked(true);
        j->btnprint->click();
    });
    janela_->ListView1Click(0);
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(janela_->evDTINI->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(janela_->evDTFIM->text(), QStringLiteral("31/03/2024"));
    // On failure, the first recorded message, if there is one, explains why the pages are missing.
    ASSERT_EQ(paginas_.size(), 2u) << (prompter_.mensagens.empty() ? std::string() : prompter_.mensagens[0].texto.toStdString());
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("01/03/2024 até 31/03/2024"))) << paginas_[0].toStdString();
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("Receita Tributária | 300,00"))) << paginas_[0].toStdString();
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("Empenhos a Pagar"))) << paginas_[0].toStdString();
    EXPECT_TRUE(paginas_[1].contains(QStringLiteral("Receita Tributária"))) << paginas_[1].toStdString();
    EXPECT_FALSE(paginas_[1].contains(QStringLiteral("Empenhos a Pagar"))) << paginas_[1].toStdString();
    // The successful run marks row 0.
    EXPECT_FALSE(janela_->ListView1->topLevelItem(0)->icon(0).isNull());
}

} // namespace

namespace {

// Uses the JanelaAnexos fixture, although it sits in a second anonymous namespace.
TEST_F(JanelaAnexos, LinkFilterLooksUpAndThePickerFillsIt)
{
    {
        // The link groups and codes are inserted through the window's own connection and committed
        // before the lookups run.
        tcepe::db::Transaction tx(dm_->Conexao());
        tx.execute(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'RECURSOS ORDINÁRIOS')"));
        tx.execute(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('002', 'SAÚDE')"));
        tx.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '100', 'LIVRES')"));
        tx.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '100', 'SUS')"));
        tx.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '101', 'FNS')"));
        tx.commit();
    }
    int abertas = 0;
    QStringList arvore;
    // The picker hook stands in for running the search dialog; returning true means a choice was
    // made, so the window takes the picked group and code.
    janela_->setAbrePesquisa([&](QDialog &d) {
        ++abertas;
        auto *p = qobject_cast<ui::TFrmPesquisaVinculo *>(&d);
        EXPECT_NE(p, nullptr);
        if (!p)
            return false;
        arvore.clear();
        // Flattens the tree depth-first: each group's text followed by the texts of its links.
        for (int g = 0; g < p->arvore->topLevelItemCount(); ++g) {
            arvore << p->arvore->topLevelItem(g)->text(0);
            for (int k = 0; k < p->arvore->topLevelItem(g)->childCount(); ++k)
                arvore << p->arvore->topLevelItem(g)->child(k)->text(0);
        }
        // A click on the group "002" selects its first link.
        emit p->arvore->itemClicked(p->arvore->topLevelItem(1), 0);
        return true;
    });

    // "00" is a prefix of both 001 and 002, so the lookup succeeds silently.
    janela_->edVingrupo->setText(QStringLiteral("00"));
    janela_->edVingrupoExit();
    EXPECT_EQ(abertas, 0); // groups begin with "00": no message, no picker
    EXPECT_TRUE(prompter_.mensagens.empty());

    // No group starts with "9": the warning is shown, then the picker opens with the whole tree.
    janela_->edVingrupo->setText(QStringLiteral("9"));
    janela_->edVingrupoExit();
    ASSERT_EQ(prompter_.mensagens.size(), 1u);
    EXPECT_EQ(prompter_.mensagens[0].texto, QStringLiteral("Não existem vinculos iniciando com 9"));
    EXPECT_EQ(abertas, 1);
    // Group rows read "group   name"; link rows read "group code   name".
    EXPECT_EQ(arvore, (QStringList{QStringLiteral("001   RECURSOS ORDINÁRIOS"), QStringLiteral("001 100   LIVRES"),
                                   QStringLiteral("002   SAÚDE"), QStringLiteral("002 100   SUS"), QStringLiteral("002 101   FNS")}));
    // Clicking group 002 fills the group, its first code (100) and both labels.
    EXPECT_EQ(janela_->edVingrupo->text(), QStringLiteral("002"));
    EXPECT_EQ(janela_->edVinCodigo->text(), QStringLiteral("100"));
    EXPECT_EQ(janela_->LGRUPO->text(), QStringLiteral("SAÚDE"));
    EXPECT_EQ(janela_->LCODIGO->text(), QStringLiteral("SUS"));

    // A code prefix with no match inside group 002 is refused too, with both prefixes quoted, and
    // the picker opens a second time.
    janela_->edVinCodigo->setText(QStringLiteral("7"));
    janela_->edVinCodigoExit();
    ASSERT_EQ(prompter_.mensagens.size(), 2u);
    EXPECT_EQ(prompter_.mensagens[1].texto,
              QStringLiteral("Não existem vinculos iniciando com grupo \"002\" and subgrupo iniciando com \"7\""));
    EXPECT_EQ(abertas, 2);
}

} // namespace
