// The LC 101 report menu as the main window opens it ("Impressão de Relatórios da LC 101"). The
// program that calls this links tcepe_reports_lc101_ui and tcepe_reports_lc101.
#pragma once

#include <QWidget>

namespace tcepe {
class Tdm;
}

namespace tcepe::reports::ui {

// A new `TfrmPE_LC101` for the main window's child area (deleted when it closes).
QWidget *criaJanelaLC101(Tdm &dm, QWidget *parent = nullptr);

} // namespace tcepe::reports::ui
