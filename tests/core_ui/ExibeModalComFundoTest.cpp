// The modal show over a translucent backdrop: the backdrop inside the window it frames and
// under the target, the target's result, the five nesting levels (a sixth is refused with 0),
// and an error of the target reaching the caller with its level freed.
#include "core/ui/ExibeModalComFundo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <functional>

using namespace tcepe::ui;

namespace {

// A target that, once shown, runs `aoMostrar` and closes with its result.
class Alvo : public QDialog {
public:
    std::function<int()> aoMostrar = [] { return 7; };

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        QTimer::singleShot(0, this, [this] { done(aoMostrar()); });
    }
};

TFrmFundo *fundoAtual()
{
    TFrmFundo *mais = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *f = qobject_cast<TFrmFundo *>(w); f && f->isVisible() && (!mais || f->nivel() > mais->nivel()))
            mais = f;
    return mais;
}

TEST(ExibeModalComFundo, BackdropStaysUnderTheWindowItFramesAndGivesTheTargetsResult)
{
    QMainWindow principal;
    principal.resize(1000, 700);
    principal.show();
    Alvo alvo;
    alvo.setParent(&principal, alvo.windowFlags());
    TFrmFundo *visto = nullptr;
    bool janelaPropria = true;
    QWidget *moldura = nullptr;
    QRect area;
    QColor cor;
    bool alvoEmJanelaPropria = false;
    int niveis = 0;
    alvo.aoMostrar = [&] {
        visto = fundoAtual();
        if (visto) {
            janelaPropria = visto->isWindow();
            moldura = visto->window();
            area = visto->geometry();
            cor = visto->grab().toImage().pixelColor(10, 10);
        }
        alvoEmJanelaPropria = alvo.isWindow() && alvo.isVisible();
        niveis = niveisFundoEmUso();
        return 7;
    };
    EXPECT_EQ(ExibeModalComFundo(alvo), 7);
    ASSERT_NE(visto, nullptr);
    // A part of the main window, never a window of its own that a window manager or a missing
    // compositor could put above the dialog or paint solid grey.
    EXPECT_FALSE(janelaPropria);
    EXPECT_EQ(moldura, &principal);
    EXPECT_EQ(area, principal.rect());
    EXPECT_TRUE(alvoEmJanelaPropria) << "the target is a window above the one the backdrop darkens";
    // 0x53 grey at 200 of 255 over the main window's background: darker than it, never opaque black.
    EXPECT_LT(cor.lightness(), principal.palette().color(QPalette::Window).lightness());
    EXPECT_GT(cor.lightness(), 0x53 - 10);
    EXPECT_EQ(TFrmFundo::cor(), QColor(0x53, 0x53, 0x53, 200));
    EXPECT_EQ(niveis, 1);
    EXPECT_EQ(niveisFundoEmUso(), 0) << "the level is free again";
    EXPECT_EQ(fundoAtual(), nullptr) << "the backdrop is gone";
    EXPECT_TRUE(principal.findChildren<TFrmFundo *>().isEmpty());
}

TEST(ExibeModalComFundo, ANestedBackdropDarkensTheWindowThatOpenedIt)
{
    QMainWindow principal;
    principal.show();
    Alvo primeira;
    primeira.setParent(&principal, primeira.windowFlags());
    Alvo segunda;
    QWidget *molduraDaSegunda = nullptr;
    primeira.aoMostrar = [&] {
        segunda.setParent(&primeira, segunda.windowFlags());
        return ExibeModalComFundo(segunda);
    };
    segunda.aoMostrar = [&] {
        if (TFrmFundo *f = fundoAtual())
            molduraDaSegunda = f->window();
        return 3;
    };
    EXPECT_EQ(ExibeModalComFundo(primeira), 3);
    EXPECT_EQ(molduraDaSegunda, &primeira);
}

TEST(ExibeModalComFundo, WithoutAWindowToFrameThereIsNoBackdrop)
{
    Alvo alvo;
    bool semFundo = false;
    alvo.aoMostrar = [&] {
        semFundo = fundoAtual() == nullptr && niveisFundoEmUso() == 1;
        return 7;
    };
    EXPECT_EQ(ExibeModalComFundo(alvo), 7);
    EXPECT_TRUE(semFundo);
}

TEST(ExibeModalComFundo, RejectedTargetStaysWithItsCaller)
{
    auto *alvo = new Alvo;
    alvo->aoMostrar = [] { return int(QDialog::Rejected); };
    QPointer<Alvo> guarda(alvo);
    EXPECT_EQ(ExibeModalComFundo(*alvo), 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guarda.isNull()) << "the caller owns and deletes the window";
    delete alvo;
}

TEST(ExibeModalComFundo, FiveLevelsNestAndASixthIsRefused)
{
    Alvo janelas[6];
    std::vector<int> niveis;
    int sexta = -1;
    for (int i = 0; i < 5; ++i)
        janelas[i].aoMostrar = [&, i] {
            niveis.push_back(niveisFundoEmUso());
            if (i < 4)
                return ExibeModalComFundo(janelas[i + 1]) + 1;
            sexta = ExibeModalComFundo(janelas[5]);
            return 1;
        };
    bool sextaMostrada = false;
    janelas[5].aoMostrar = [&] {
        sextaMostrada = true;
        return 9;
    };
    // Each level adds one to the result of the level inside it.
    EXPECT_EQ(ExibeModalComFundo(janelas[0]), 5);
    EXPECT_EQ(niveis, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(sexta, 0);
    EXPECT_FALSE(sextaMostrada);
    EXPECT_EQ(niveisFundoEmUso(), 0);
}

// A target whose modal show fails.
class AlvoQueFalha : public QDialog {
public:
    int exec() override { throw std::runtime_error("falhou ao mostrar"); }
};

TEST(ExibeModalComFundo, ErrorOfTheTargetReachesTheCallerAndFreesTheLevel)
{
    AlvoQueFalha alvo;
    EXPECT_THROW(ExibeModalComFundo(alvo), std::runtime_error);
    EXPECT_EQ(niveisFundoEmUso(), 0);
    Alvo outro;
    EXPECT_EQ(ExibeModalComFundo(outro), 7) << "the next call gets a backdrop";
}

} // namespace
