// Annex XVII's dialog: choose "Só Inscrição" or "Inscrição e Baixa" and print; the window closes
// after printing.
#pragma once

#include "DialogosAnexos.h"

#include <QDialog>

class QRadioButton;
class QPushButton;

namespace tcepe::reports::ui {

class TFrmAnexo_XVII : public QDialog {
public:
    TFrmAnexo_XVII(Tdm &dm, ContextoAnexo contexto, MostraRelatorio mostra, QWidget *parent = nullptr);

    QRadioButton *rdSoInscricao;
    QRadioButton *rdInscricaoEBaixa;
    QPushButton *btnImprimir;
    QPushButton *btnFechar;

private:
    void btnImprimirClick();

    Tdm &dm_;
    ContextoAnexo contexto_;
    MostraRelatorio mostra_;
};

} // namespace tcepe::reports::ui
