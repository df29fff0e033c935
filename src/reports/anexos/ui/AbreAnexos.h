// The annex menu as the main window opens it ("Imprimir Relatórios [Anexos]"). The program that
// calls this links tcepe_reports_anexos_ui and tcepe_reports_anexos.
#pragma once

#include <QWidget>

namespace tcepe {
class Tdm;
}

namespace tcepe::reports::ui {

// A new `TfrmPE_ANEXOS` for the main window's child area (deleted when it closes).
QWidget *criaJanelaAnexos(Tdm &dm, QWidget *parent = nullptr);

} // namespace tcepe::reports::ui
