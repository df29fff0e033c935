// The window of the units report: the unit code shown in the court's inconsistency report,
// "Imprimir" (the report previewed) and "Sair".
#pragma once

#include "reports/engine/PageModel.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace tcepe {
class Tdm;
}

namespace tcepe::utilities::ui {

// How a report reaches the screen; tests replace it to look at the pages.
using MostraRelatorio = std::function<void(reports::PageModel, QWidget *)>;

class TfrmRelUnidade : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelUnidade(Tdm &dm, QWidget *parent = nullptr);
    void setMostraRelatorio(MostraRelatorio mostra) { mostra_ = std::move(mostra); }

    void Imprimir();

    QLineEdit *edUnidade;
    QPushButton *btnImprimir;
    QPushButton *btnSair;

private:
    Tdm &dm_;
    MostraRelatorio mostra_;
};

} // namespace tcepe::utilities::ui
