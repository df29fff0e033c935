// A modal window shown over a darkened, translucent backdrop. The backdrop is a child of the
// window it frames (the main window, or the modal window that opened this one), so it always
// stays under the window shown, needs no compositor, and never covers another program's
// windows. Up to five backdrops nest (a modal window that opens another); a sixth call shows
// nothing and gives 0. The caller creates the window before the call and destroys it after.
#pragma once

#include <QDialog>
#include <QWidget>

namespace tcepe::ui {

// The backdrop of one nesting level: RGB 0x53,0x53,0x53 at 200 of 255, over the whole of the
// window it frames, following its size.
class TFrmFundo : public QWidget {
    Q_OBJECT
public:
    TFrmFundo(int nivel, QWidget *moldura);
    int nivel() const { return nivel_; }
    static QColor cor() { return QColor(0x53, 0x53, 0x53, 200); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    int nivel_;
};

// The target's modal result; 0 when no backdrop level is free.
int ExibeModalComFundo(QDialog &janela);

// How many backdrop levels are in use now (0 to 5).
int niveisFundoEmUso();

} // namespace tcepe::ui
