// The program's application settings: the display name the window system appends to every
// caption (the titles themselves stay the system's), Qt's own texts in Portuguese, and the
// program's icon on the child windows.
#include "core/ui/AplicacaoTCEPE.h"
#include "core/ui/MessageBoxPrompter.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace tcepe;

namespace {

TEST(Aplicacao, CaptionsKeepTheSystemsTitleAndTheDisplayNameFollows)
{
    ui::configuraAplicacao();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("TCE-PE"));
    struct Caso {
        const char *titulo;
    } casos[] = {{"Atenção"}, {"Lançamento interrompido!!!"}, {"TCE-PE"}};
    for (const Caso &c : casos) {
        const QString titulo = QString::fromUtf8(c.titulo);
        QString visto;
        QTimer::singleShot(0, [&visto] {
            if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                visto = caixa->windowTitle();
                caixa->done(QMessageBox::Ok);
            }
        });
        ui::MessageBoxPrompter caixas;
        caixas.warning(titulo, QStringLiteral("texto"));
        // The window system shows "<title> — TCE-PE": the title itself is exactly the system's.
        EXPECT_EQ(visto, titulo);
    }
}

TEST(Aplicacao, QtsOwnTextsArePortuguese)
{
    ASSERT_TRUE(ui::instalaTraducoesQt()) << "qtbase_pt_BR.qm: install qt6-translations-l10n (scripts/install-deps.sh)";
    QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancelar"));
    // The new-folder question and the print preview.
    QInputDialog pergunta;
    pergunta.show();
    bool achouCancelar = false;
    for (const QPushButton *b : pergunta.findChildren<QPushButton *>())
        achouCancelar = achouCancelar || b->text().remove(u'&') == QStringLiteral("Cancelar");
    EXPECT_TRUE(achouCancelar);
    for (const char *texto : {"Print", "Page setup"})
        EXPECT_NE(QCoreApplication::translate("QPrintPreviewDialog", texto), QString::fromLatin1(texto)) << texto;
}

TEST(Aplicacao, ChildWindowsWearTheProgramsIcon)
{
    ui::configuraAplicacao();
    QMdiArea area;
    QMdiSubWindow *sub = area.addSubWindow(new QWidget);
    area.show();
    const QImage esperado = ui::iconePrograma().pixmap(16, 16).toImage();
    EXPECT_FALSE(esperado.isNull());
    EXPECT_EQ(sub->windowIcon().pixmap(16, 16).toImage(), esperado);
    EXPECT_EQ(sub->widget()->windowIcon().pixmap(16, 16).toImage(), esperado);
}

} // namespace
