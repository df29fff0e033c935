// The on-screen preview of a report as the desktop shows it: maximised, at 100 %, printing and
// saving through the same painter as the PDF. Needs a QApplication.
#pragma once

#include "PageModel.h"

#include <memory>

class QPrintPreviewDialog;
class QWidget;

namespace tcepe::reports {

// The dialog, ready to show; it keeps its own copy of the pages.
std::unique_ptr<QPrintPreviewDialog> createPreview(PageModel model, QWidget *parent = nullptr);

// Shows the preview and returns when the user closes it.
void showPreview(PageModel model, QWidget *parent = nullptr);

} // namespace tcepe::reports
