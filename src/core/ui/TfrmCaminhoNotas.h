// Chooses the text editor that opens the generated files (ORVA.INI, VUZUD_2014/BLOCO_NOTAS).
#pragma once

#include "core/Prompter.h"
#include "core/config/Configuracao.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace tcepe::ui {

class TfrmCaminhoNotas : public QDialog {
    Q_OBJECT
public:
    // Both configuracao and prompter are held as references, not copies, so each must outlive the
    // dialog.
    TfrmCaminhoNotas(config::Configuracao &configuracao, Prompter &prompter, QWidget *parent = nullptr);
    // These accessors hand out the dialog's own widget pointers; callers get no ownership and must
    // not delete them.
    QLineEdit *edCaminho() const { return edCaminho_; }
    QPushButton *btnSalvar() const { return btnSalvar_; }

public slots:
    void btnProcurarClick();
    void btnSalvarClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    config::Configuracao &configuracao_;
    Prompter &prompter_;
    QLineEdit *edCaminho_;
    QPushButton *btnSalvar_;
};

} // namespace tcepe::ui
