// The export window as the main window opens it ("Gerar Arquivos"): wired to the entity picker,
// the check lists' previews, the error report and the session's connection and configuration.
// The program that calls this links tcepe_relationships_ui, tcepe_reports_sagres and
// tcepe_reports_erros (the reports register themselves from object libraries).
#pragma once

#include <QWidget>

namespace tcepe {
class Tdm;
}

namespace tcepe::sagres::ui {

// A new `TfrmGeraArquivoTXT` for the main window's child area (the caller shows it and the
// child area deletes it when it closes).
QWidget *criaJanelaExportacao(Tdm &dm, QWidget *parent = nullptr);

} // namespace tcepe::sagres::ui
