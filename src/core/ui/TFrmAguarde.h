// The waiting window: borderless, centred on the screen, with a picture, "Aguarde..." and a
// progress bar that appears only when the caller asks for it. The caller creates it, shows it
// without waiting, runs its long query and destroys it.
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace tcepe::ui {

class TFrmAguarde : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAguarde(QWidget *parent = nullptr);

    QProgressBar *barra() const { return barra_; }
    QLabel *legenda() const { return legenda_; }
    // The bar is shown only when used (the export never uses it).
    void setUsaBarra(bool usa);
    // Shows the window and lets it paint before the long work starts.
    void exibir();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *legenda_;
    QProgressBar *barra_;
    bool usaBarra_ = false;
};

} // namespace tcepe::ui
