// The COP window as the main window opens it ("LAYOUT COP [ 4.320 ]"): wired to the entity
// picker over the backdrop, the save dialog and the session's connection and configuration.
#pragma once

#include <QWidget>

namespace tcepe {
class Tdm;
}

namespace tcepe::cop::ui {

// A new `TfrmCOP` for the main window's child area.
QWidget *criaJanelaCOP(Tdm &dm, QWidget *parent = nullptr);

} // namespace tcepe::cop::ui
