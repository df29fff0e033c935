// The waiting window.
#include "TFrmAguarde.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace tcepe::ui {

// Frameless and kept on top, and still a top-level window even when it has a parent.
TFrmAguarde::TFrmAguarde(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmAguarde"));
    auto *figura = new QLabel;
    figura->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(48, 48));
    legenda_ = new QLabel(QStringLiteral("Aguarde..."));
    QFont f = legenda_->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    legenda_->setFont(f);
    barra_ = new QProgressBar;
    // Hidden until setUsaBarra(true) is called.
    barra_->setVisible(false);

    auto *linha = new QHBoxLayout;
    linha->addWidget(figura);
    linha->addWidget(legenda_, 1);
    auto *coluna = new QVBoxLayout(this);
    coluna->addLayout(linha);
    coluna->addWidget(barra_);
    // The fixed 320 by 110 size gives showEvent a known size to centre.
    setFixedSize(320, 110);
}

void TFrmAguarde::setUsaBarra(bool usa)
{
    usaBarra_ = usa;
    barra_->setVisible(usa);
}

void TFrmAguarde::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Applies usaBarra_ again on every show, so the bar always matches the flag.
    barra_->setVisible(usaBarra_);
    // Uses the primary screen when the widget has no screen yet. For a 1920 by 1080 screen at the
    // origin, its centre (959, 539) minus this window's centre (159, 54) puts the top-left corner
    // at (800, 485).
    if (QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());
}

void TFrmAguarde::exibir()
{
    show();
    raise();
    // Runs pending paint events but not clicks or keys, so the window is drawn before the caller's
    // long work blocks the event loop.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tcepe::ui
