// The LC 101 menu window on a minimal installation, offscreen: its list and labelled choices,
// a row clicked without its bimester or month refused with the message and no check mark, the
// net current revenue run for a bimester and the personnel expense for December (the pages it
// would preview read as text), then their check marks and files.
#include "reports/lc101/ui/TfrmPE_LC101.h"

#include "InstalacaoLC101.h"
#include "support/RecordingPrompter.h"

#include "core/Session.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

using namespace tcepe::reports;

class JanelaLC101 : public ::testing::Test {
protected:
    void SetUp() override
    {
        tcepe::testing::criaInstalacaoLC101(pasta_.path());
        dm_ = std::make_unique<tcepe::Tdm>(tcepe::config::Configuracao(pasta_.path(), QProcessEnvironment()), prompter_);
        dm_->abrir();
        janela_ = std::make_unique<ui::TfrmPE_LC101>(*dm_);
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_->setMostraRelatorio([this](PageModel m, QWidget *) { paginas_.push_back(toText(m)); });
        janela_->show();
    }
    // Clicks the row as the user does.
    void clica(int linha)
    {
        QTreeWidget *l = janela_->ListView2;
        const QRect r = l->visualItemRect(l->topLevelItem(linha));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    }
    bool marcada(int linha) { return !janela_->ListView2->topLevelItem(linha)->icon(0).isNull(); }
    QString dados(const QString &arquivo) { return QDir(pasta_.path()).filePath(QStringLiteral("ARQ2024/") + arquivo); }

    QTemporaryDir pasta_;
    tcepe::testing::RecordingPrompter prompter_;
    std::unique_ptr<tcepe::Tdm> dm_;
    std::unique_ptr<ui::TfrmPE_LC101> janela_;
    std::vector<QString> paginas_;
};

TEST_F(JanelaLC101, ListAndChoicesWithTheirLabels)
{
    QTreeWidget *l = janela_->ListView2;
    ASSERT_EQ(l->topLevelItemCount(), 2);
    EXPECT_EQ(l->topLevelItem(0)->text(0), QStringLiteral("ANEXO I"));
    EXPECT_EQ(l->topLevelItem(0)->text(1), QStringLiteral("RCL - Receita Corrente Líquida"));
    EXPECT_EQ(l->topLevelItem(1)->text(0), QStringLiteral("ANEXO II"));
    EXPECT_EQ(l->topLevelItem(1)->text(1), QStringLiteral("DTP - Despesa Total com Pessoal"));
    ASSERT_EQ(janela_->cbMesRef->count(), 13);
    EXPECT_EQ(janela_->cbMesRef->itemText(3), QStringLiteral("03 - Março"));
    ASSERT_EQ(janela_->cbBimestre->count(), 7);
    EXPECT_EQ(janela_->cbBimestre->itemText(6), QStringLiteral("6º Bimestre"));
    int rotulados = 0;
    for (const QLabel *r : janela_->findChildren<QLabel *>())
        rotulados += r->buddy() == janela_->cbMesRef || r->buddy() == janela_->cbBimestre;
    EXPECT_EQ(rotulados, 2);
}

TEST_F(JanelaLC101, RowWithoutItsChoiceIsRefusedAndNotMarked)
{
    // A month does not stand for the bimester of the net current revenue, nor the reverse.
    janela_->cbMesRef->setCurrentIndex(5);
    clica(0);
    janela_->cbMesRef->setCurrentIndex(0);
    janela_->cbBimestre->setCurrentIndex(2);
    clica(1);
    ASSERT_EQ(prompter_.mensagens.size(), 2u);
    EXPECT_EQ(prompter_.mensagens[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(prompter_.mensagens[0].texto, QStringLiteral("Escolha o Bimestre de Referência !"));
    EXPECT_EQ(prompter_.mensagens[1].texto, QStringLiteral("Escolha o Mês de Referência !"));
    EXPECT_TRUE(paginas_.empty());
    EXPECT_FALSE(marcada(0));
    EXPECT_FALSE(marcada(1));
}

TEST_F(JanelaLC101, BothReportsRunFromTheListAndAreMarked)
{
    janela_->cbBimestre->setCurrentIndex(3);
    clica(0);
    ASSERT_EQ(paginas_.size(), 1u) << (prompter_.mensagens.empty() ? std::string() : prompter_.mensagens[0].texto.toStdString());
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("3º BIMESTRE DE 2024"))) << paginas_[0].toStdString();
    EXPECT_TRUE(marcada(0));
    EXPECT_FALSE(marcada(1));
    EXPECT_TRUE(QFile::exists(dados(QStringLiteral("LC101_RCL3.XML"))));

    janela_->cbMesRef->setCurrentIndex(12);
    clica(1);
    ASSERT_EQ(paginas_.size(), 2u);
    EXPECT_TRUE(paginas_[1].contains(QStringLiteral("PODER EXECUTIVO MUNICIPAL - Janeiro/2024 a Dezembro/2024")))
        << paginas_[1].toStdString();
    EXPECT_TRUE(marcada(1));
    EXPECT_TRUE(QFile::exists(dados(QStringLiteral("LC101_DP12.XML"))));
    EXPECT_TRUE(prompter_.mensagens.empty());
}

} // namespace
