// A printed statement described as data plus callbacks: the page, the page header and footer,
// a title band, sections of rows (columns with headings of one to three lines, captions over
// several columns, up to four levels of groups, sums and running totals) and a summary band.
// buildPageModel (PageModel.h) lays it out into pages; the renderers only draw those pages.
#pragma once

#include "Formato.h"

#include "core/Decimal.h"
#include "core/db/Database.h"
#include "core/db/Value.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace tcepe::reports {

class LayoutEngine;

// Lengths are millimetres. An element's x counts from the left margin, its y from the top of its
// band line; this width reaches the right margin.
constexpr double kFullWidth = -1;

enum class Paper { A4, Letter };
enum class Orientation { Portrait, Landscape };
enum class Align { Left, Center, Right };

struct Margins {
    double left = 10, top = 10, right = 10, bottom = 10;
};

struct PageSetup {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    Margins margins;

    QSizeF size() const; // as oriented
    double bodyWidth() const { return size().width() - margins.left - margins.right; }
};

struct Font {
    Font() = default;
    Font(double pointSize, bool isBold = false, bool isItalic = false)
        : size(pointSize), bold(isBold), italic(isItalic) {}

    double size = 8; // points
    bool bold = false;
    bool italic = false;
    QString family; // empty: the report's family

    bool operator==(const Font &) const = default;
};

// One row of a section: named values, as a query returns them. Names compare without case;
// a field that is absent reads as NULL.
class Record {
public:
    Record() = default;
    Record(std::initializer_list<std::pair<QString, db::Value>> fields);
    static Record fromRow(const db::Row &row);

    const db::Value &operator[](const QString &key) const;
    bool has(const QString &key) const { return fields_.contains(key.toUpper()); }
    void set(const QString &key, db::Value value);

private:
    QHash<QString, db::Value> fields_;
};

using Sums = QHash<QString, Decimal>;

// What a callback sees while a band is laid out. "The band's scope" is: the group for a group
// header or footer (a header is laid out when its group ends, so it sees the group's sums too),
// the section so far for a detail row, the section for its header and footer, the whole report
// for the title and the summary, the page for the page header and footer.
class Context {
public:
    // Detail: its row; group header: the group's first row; group footer: its last row;
    // section footer and summary: the last row printed; elsewhere an empty record.
    const Record &row() const;
    const db::Value &value(const QString &key) const { return row()[key]; }
    // The row's value, formatted as its column prints it (automatically when no column has it).
    QString text(const QString &key) const;

    Decimal sum(const QString &key) const;
    Decimal groupSum(int level, const QString &key) const;
    Decimal sectionSum(const QString &key) const;
    Decimal reportSum(const QString &key) const;
    // Page header and footer only: the sums of the rows on this page, and of the pages before it.
    Decimal pageSum(const QString &key) const;
    Decimal carriedSum(const QString &key) const;

    int count() const { return count_; }          // rows in the band's scope
    int rowNumber() const { return rowNumber_; }  // detail: 1, 2 ... within its section
    int rowInGroup() const { return rowInGroup_; } // detail: 1, 2 ... within its innermost group
    int page() const { return page_; }            // page header and footer only
    int pageCount() const { return pageCount_; }  // page header and footer only

private:
    friend class LayoutEngine;
    static Decimal from(const Sums *sums, const QString &key);
    const Record *row_ = nullptr;
    const QHash<QString, Formato> *formats_ = nullptr;
    const Sums *scope_ = nullptr;
    std::array<const Sums *, 4> groups_{};
    const Sums *section_ = nullptr;
    const Sums *report_ = nullptr;
    const Sums *pageSums_ = nullptr;
    const Sums *carriedSums_ = nullptr;
    int count_ = 0, rowNumber_ = 0, rowInGroup_ = 0, page_ = 0, pageCount_ = 0;
};

struct Signature {
    QString name;
    QString title;
};

// Something drawn in a band: text, a line, a box, a picture, or a block of signatures.
struct Element {
    enum class Kind { Text, Line, Box, Image, Signatures };
    Kind kind = Kind::Text;
    // Lines go from the top-left to the bottom-right corner. A text with no height is one line
    // of its font high; with `wrap` it breaks at its width and grows its band line.
    QRectF rect;
    int line = 0; // band line: the lines of a band stack, each as high as its tallest content
    std::function<QString(const Context &)> text;
    Font font;
    Align align = Align::Left;
    bool wrap = false;
    bool stretch = false; // boxes and lines: down to the bottom of the band
    QColor fill;          // boxes: none when invalid
    bool border = true;   // boxes
    double pen = 0.2;     // lines and box borders
    QImage image;
    std::vector<Signature> signatures;
    std::function<bool(const Context &)> visible; // none: always
    double padding = 0; // texts: clear above and below, as a cell keeps (a table's total under its column)

    static Element label(QRectF rect, const QString &text, Font font = {}, Align align = Align::Left);
    // The row's value of `key`.
    static Element field(QRectF rect, const QString &key, Formato format = {}, Font font = {},
                         Align align = Align::Left);
    static Element computed(QRectF rect, std::function<QString(const Context &)> text, Font font = {},
                            Align align = Align::Left);
    // The sum of `key` in the band's scope.
    static Element total(QRectF rect, const QString &key, Formato format = Formato::valor(), Font font = {},
                         Align align = Align::Right);
    // "Página N de M".
    static Element pageNumber(QRectF rect, Font font = {}, Align align = Align::Right);
    static Element hline(double y, double x1 = 0, double x2 = kFullWidth, double pen = 0.2);
    static Element vline(double x, double y1, double y2, bool stretch = false, double pen = 0.2);
    static Element box(QRectF rect, QColor fill = {}, bool border = true);
    static Element picture(QRectF rect, QImage image);
    // Two or three (up to four) signatures side by side across the band: a rule of underscores,
    // the name under it and the title under the name.
    static Element signatureBlock(double y, std::vector<Signature> names, Font font = {});

    Element &onLine(int l)
    {
        line = l;
        return *this;
    }
    Element &wrapped()
    {
        wrap = true;
        return *this;
    }
    Element &padded(double p)
    {
        padding = p;
        return *this;
    }
    Element &stretched()
    {
        stretch = true;
        return *this;
    }
    Element &when(std::function<bool(const Context &)> condition)
    {
        visible = std::move(condition);
        return *this;
    }
};

// A horizontal strip: elements placed on stacked lines, and optionally the section's sums under
// their columns.
struct Band {
    double height = 0; // at least this high
    std::vector<Element> elements;
    bool sums = false; // the sums of the summed columns, in the band's scope, under their columns
    QStringList sumsOf; // only these columns; empty: every summed column
    Font sumsFont{8, true};
    bool keepWithNext = false;
    std::function<bool(const Context &)> visible; // none: printed

    bool isEmpty() const { return elements.empty() && !sums && height <= 0; }
};

struct Column {
    QString key; // the row's field; a calculated column names its own result
    QStringList heading; // one to three lines
    double width = 20;
    std::optional<double> x; // none: right after the previous column of the same line
    int line = 0;            // a row of several lines puts this column on that line
    Align align = Align::Left;
    std::optional<Align> headingAlign; // none: as the cells
    Formato format;
    bool wrap = false;
    bool visible = true; // a hidden column prints nothing and leaves its place empty
    bool sum = false;    // summed per group, page, section and report (Decimal or integer values)
    // Sums printed under this column use this format (none: the cells' format, zeros shown).
    std::optional<Formato> sumFormat;
    std::function<db::Value(const Context &)> compute; // calculated cell, from the rest of the row
    QString runningTotalOf;    // a running total of that column
    int runningResetLevel = -1; // -1: the whole section; 0..3: restarts with each group of that level

    static Column text(const QString &key, QStringList heading, double width, Align align = Align::Left);
    static Column money(const QString &key, QStringList heading, double width, bool blankIfZero = false,
                        bool sum = true);
};

// A caption over several columns of one line: from `from` to `to`, `level` 0 right above
// their headings, 1 above that.
struct Caption {
    QString text;
    QString from, to;
    int level = 0;
    bool rule = false; // a line under the caption, across its columns
    Align align = Align::Center;
};

struct Group {
    QString field;                                // the rows' value that starts a new group when it changes
    std::function<QString(const Record &)> key;   // or a key computed from the row
    Band header, footer;
    bool keepTogether = false; // starts on a new page when it does not fit on this one but fits on one
    bool newPage = false;      // each group starts a page
    bool repeatHeader = false; // the header again at the top of each page the group continues on
    bool headings = false;     // the column headings follow this group's header (and repeat with it)
};

struct Section {
    std::vector<Column> columns;
    std::vector<Caption> captions;
    std::vector<Group> groups; // outermost first, at most four; rows come sorted by them
    std::vector<Record> rows;
    Band header;  // once, before the column headings
    Band detail;  // drawn with each row, besides its columns
    Band footer;  // once, after the rows
    bool headings = true;          // the column headings at the start of the section
    bool headingsEveryPage = true; // and at the top of each further page it continues on
    bool headingRule = true;       // a line under the headings
    bool printDetail = true;       // false: rows only feed groups and sums
    QString emptyText;             // printed when there is no row, e.g. kSemMovimento
    std::function<QColor(const Context &)> rowFill; // shading behind a row; invalid colour: none
    Font font;
    Font headingFont{8, true};
    double padding = 0.4; // above and below the text of a cell

    Column *column(const QString &key);
    void hide(const QString &key);
};

struct Report {
    QString name; // the document's name (PDF title, print job)
    PageSetup page;
    QString fontFamily = QStringLiteral("Arial");
    Band pageHeader; // top of every page; not stretched by its content
    Band pageFooter; // bottom of every page
    Band title;      // once, at the top of the first page
    std::vector<Section> sections;
    Band summary;    // once, after the last section; its sums are under the last section's columns
};

} // namespace tcepe::reports
