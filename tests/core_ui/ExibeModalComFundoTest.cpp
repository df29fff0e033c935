// The modal show over a translucent backdrop: the backdrop's look, the target's result, the
// five nesting levels (a sixth is refused with 0), and an error of the target reaching the
// caller with its level freed.
#include "core/ui/ExibeModalComFundo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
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
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<TFrmFundo *>(w); f && f->isVisible() && (!mais || f->nivel() > mais->nivel()))
            mais = f;
    return mais;
}

TEST(ExibeModalComFundo, BackdropCoversTheWorkAreaAndGivesTheTargetsResult)
{
    Alvo alvo;
    TFrmFundo *visto = nullptr;
    Qt::WindowFlags flags;
    double opacidade = 0;
    QColor cor;
    QRect area;
    int niveis = 0;
    alvo.aoMostrar = [&] {
        visto = fundoAtual();
        if (visto) {
            flags = visto->windowFlags();
            opacidade = visto->windowOpacity();
            cor = visto->palette().color(QPalette::Window);
            area = visto->geometry();
        }
        niveis = niveisFundoEmUso();
        return 7;
    };
    EXPECT_EQ(ExibeModalComFundo(alvo), 7);
    ASSERT_NE(visto, nullptr);
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_NEAR(opacidade, 200.0 / 255.0, 0.01);
    EXPECT_EQ(cor, QColor(0x53, 0x53, 0x53));
    EXPECT_EQ(area.topLeft(), QPoint(0, 0));
    EXPECT_EQ(area.size(), QGuiApplication::primaryScreen()->availableGeometry().size());
    EXPECT_EQ(niveis, 1);
    EXPECT_EQ(niveisFundoEmUso(), 0) << "the level is free again";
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
