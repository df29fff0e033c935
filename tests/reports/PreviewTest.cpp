// The preview the desktop shows: maximised, at 100 %, with every page of the model.
#include <gtest/gtest.h>

#include "reports/engine/Preview.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

using namespace tcepe::reports;

namespace {

TEST(Preview, OpensMaximisedAtActualSizeWithEveryPage)
{
    Report r;
    r.name = QStringLiteral("Prévia");
    r.page.paper = Paper::Letter;
    r.page.orientation = Orientation::Landscape;
    Section s;
    s.columns = {Column::text(QStringLiteral("N"), {QStringLiteral("N")}, 20)};
    // 120 rows are more than one landscape Letter page, so the preview must show several pages.
    for (int i = 0; i < 120; ++i)
        s.rows.push_back(Record{{QStringLiteral("N"), i}});
    r.sections.push_back(s);
    PageModel m = buildPageModel(r);
    const int paginas = int(m.pages.size());
    ASSERT_GT(paginas, 1);

    // The model is moved into the dialog; m is not used afterwards.
    auto dialog = createPreview(std::move(m));
    dialog->show();
    // Lets the show request take effect before the window state and zoom are read.
    QApplication::processEvents();
    auto *view = dialog->findChild<QPrintPreviewWidget *>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(dialog->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::CustomZoom);
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.0);
    EXPECT_EQ(view->pageCount(), paginas);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Prévia"));
    // The dialog's printer takes its paper and orientation from the report's page settings.
    EXPECT_EQ(dialog->printer()->pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(dialog->printer()->pageLayout().orientation(), QPageLayout::Landscape);
    dialog->close();
}

} // namespace
