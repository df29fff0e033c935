// The cover letter's dialog: the letter's number, its date (today when shown), the addressee
// block, letterhead paper or not; "&Imprimir" shows the letter, "Fechar" closes.
#pragma once

#include "DialogosAnexos.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tcepe::reports::ui {

class TFrmAnexo_Oficio : public QDialog {
public:
    TFrmAnexo_Oficio(Tdm &dm, ContextoAnexo contexto, MostraRelatorio mostra, QWidget *parent = nullptr);

    QLineEdit *Edit2;       // "Nº do Ofício"
    QLineEdit *MaskEdit1;   // "Data"
    QPlainTextEdit *Memo1;  // the addressee block
    QCheckBox *chTimbrado;  // "Imprimir em Papel Timbrado"
    QPushButton *btnImprimir;
    QPushButton *btnFechar;

private:
    void btnImprimirClick();

    Tdm &dm_;
    ContextoAnexo contexto_;
    MostraRelatorio mostra_;
};

} // namespace tcepe::reports::ui
