// The computed pages of a report: every text line, rule, box and picture at its place in
// millimetres from the page's corner. Renderers only draw these; nothing is laid out twice.
#pragma once

#include "Report.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace tcepe::reports {

struct Item {
    enum class Kind { Text, Line, Box, Image };
    Kind kind = Kind::Text;
    QRectF rect;  // a line goes from the top-left to the bottom-right corner
    QString text; // one line, drawn at the top of rect with `align`
    Font font;    // family resolved
    Align align = Align::Left;
    QColor fill;
    bool border = true;
    double pen = 0.2;
    QImage image;
    std::optional<QRectF> clip; // a row taller than a page is cut at the bottom of the body
};

struct Page {
    std::vector<Item> items;
};

struct PageModel {
    QString name;
    PageSetup setup;
    std::vector<Page> pages;
};

// Lays the report out. Needs a QGuiApplication (fonts are measured). Throws std::invalid_argument
// for a description that cannot be laid out (more than four group levels, an unknown column).
PageModel buildPageModel(const Report &report);

// The Qt font of an item (its family already resolved), for measuring and drawing alike.
QFont qtFont(const Font &font);

// The pages as plain text, for tests: a "--- Página N de M ---" line per page, then one line per
// row of text from the top, its pieces left to right joined by " | ". Text that a clip hides is left out.
QString toText(const PageModel &model);

} // namespace tcepe::reports
