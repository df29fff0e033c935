// The window kit's button row of a small dialog, offscreen: the buttons join the dialog after its
// fields in the tab order, "Fechar" closes the dialog and the action does not, and the row keeps
// to the right only when asked.
#include "core/ui/BotoesDialogo.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

TEST(BotoesDialogo, FecharClosesTheDialogAndTheButtonsFollowTheFields)
{
    for (const bool aDireita : {false, true}) {
        SCOPED_TRACE(aDireita ? "à direita" : "à esquerda");
        QDialog d;
        auto *coluna = new QVBoxLayout(&d);
        auto *campo = new QLineEdit;
        coluna->addWidget(campo);
        const tcepe::ui::BotoesDialogo b = tcepe::ui::botoesAcaoFechar(&d, coluna, QStringLiteral("Gerar Planilha"),
                                                                      QStringLiteral("btnGerar"), QStringLiteral("btnFechar"), aDireita);
        ASSERT_TRUE(b.acao && b.fechar);
        EXPECT_EQ(b.acao->parent(), &d);
        EXPECT_EQ(b.fechar->parent(), &d);
        EXPECT_EQ(b.acao->text(), QStringLiteral("Gerar Planilha"));
        EXPECT_EQ(b.fechar->text(), QStringLiteral("Fechar"));
        EXPECT_EQ(d.findChild<QPushButton *>(QStringLiteral("btnGerar")), b.acao);
        EXPECT_EQ(d.findChild<QPushButton *>(QStringLiteral("btnFechar")), b.fechar);
        EXPECT_EQ(campo->nextInFocusChain(), b.acao);
        EXPECT_EQ(b.acao->nextInFocusChain(), b.fechar);

        auto *linha = qobject_cast<QHBoxLayout *>(coluna->itemAt(coluna->count() - 1)->layout());
        ASSERT_NE(linha, nullptr);
        EXPECT_EQ(linha->itemAt(0)->spacerItem() != nullptr, aDireita);

        d.show();
        b.acao->click();
        EXPECT_TRUE(d.isVisible()); // the caller connects the action
        b.fechar->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
}

} // namespace
