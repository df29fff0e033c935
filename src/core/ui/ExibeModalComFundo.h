// A modal window shown over a darkened, translucent backdrop that covers the work area. Up to
// five backdrops nest (a modal window that opens another); a sixth call shows nothing and
// gives 0. The caller creates the window before the call and destroys it after.
#pragma once

#include <QDialog>

#include <exception>

namespace tcepe::ui {

// The backdrop of one nesting level: borderless, RGB 0x53,0x53,0x53 at 200 of 255. Shown
// modally; a moment later it shows the target modally and ends with the target's result.
class TFrmFundo : public QDialog {
    Q_OBJECT
public:
    TFrmFundo(int nivel, QDialog *alvo, QWidget *parent = nullptr);
    int nivel() const { return nivel_; }
    // An error the target let escape while shown; rethrown to the caller.
    std::exception_ptr erro() const { return erro_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostraAlvo();

    int nivel_;
    QDialog *alvo_;
    bool iniciado_ = false;
    std::exception_ptr erro_;
};

// The target's modal result; 0 when no backdrop level is free.
int ExibeModalComFundo(QDialog &janela);

// How many backdrop levels are in use now (0 to 5).
int niveisFundoEmUso();

} // namespace tcepe::ui
