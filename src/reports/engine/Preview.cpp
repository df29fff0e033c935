// The preview dialog: Qt's print preview over our painter, opened maximised at 100 %.
#include "Preview.h"

#include "Painter.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QtDebug>

#include <exception>

namespace tcepe::reports {

std::unique_ptr<QPrintPreviewDialog> createPreview(PageModel model, QWidget *parent)
{
    auto pages = std::make_shared<const PageModel>(std::move(model));
    auto dialog = std::make_unique<QPrintPreviewDialog>(parent);
    preparePrinter(*dialog->printer(), *pages);
    dialog->setWindowTitle(pages->name);
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(), [pages](QPrinter *printer) {
        // No exception crosses the event loop: a printer that cannot start prints nothing.
        try {
            printModel(*pages, *printer);
        } catch (const std::exception &e) {
            qWarning("%s", e.what());
        }
    });
    dialog->setWindowState(dialog->windowState() | Qt::WindowMaximized);
    if (auto *view = dialog->findChild<QPrintPreviewWidget *>()) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(1.0);
    }
    return dialog;
}

void showPreview(PageModel model, QWidget *parent)
{
    createPreview(std::move(model), parent)->exec();
}

} // namespace tcepe::reports
