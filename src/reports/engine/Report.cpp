// The small pieces of a report description: page sizes, records, the callbacks' context and the
// factories of elements and columns.
#include "Report.h"

#include <stdexcept>

namespace tcepe::reports {

QSizeF PageSetup::size() const
{
    // Sizes are in millimetres: A4 is 210 × 297 and the other paper 215.9 × 279.4; landscape swaps
    // width and height.
    const QSizeF retrato = paper == Paper::A4 ? QSizeF(210, 297) : QSizeF(215.9, 279.4);
    return orientation == Orientation::Landscape ? retrato.transposed() : retrato;
}

// Field names compare without case, as the columns of a query result do.
Record::Record(std::initializer_list<std::pair<QString, db::Value>> fields)
{
    // Keys are stored upper-cased and looked up upper-cased, so "valor" and "VALOR" name one
    // field; a repeated key keeps its last value.
    for (const auto &[key, value] : fields)
        fields_.insert(key.toUpper(), value);
}

Record Record::fromRow(const db::Row &row)
{
    Record r;
    // Columns of a row that share a name collapse into one field, holding the later column's
    // value.
    for (int i = 0; i < row.size(); ++i)
        r.fields_.insert(row.columns().name(i).toUpper(), row[i]);
    return r;
}

const db::Value &Record::operator[](const QString &key) const
{
    // A missing field yields a reference to one shared null value, so the returned reference stays
    // valid and callers need no presence check.
    static const db::Value nulo;
    const auto it = fields_.constFind(key.toUpper());
    return it == fields_.constEnd() ? nulo : *it;
}

void Record::set(const QString &key, db::Value value)
{
    fields_.insert(key.toUpper(), std::move(value));
}

const Record &Context::row() const
{
    // Without a current row, an empty record stands in, and all its fields read as null.
    static const Record vazio;
    return row_ ? *row_ : vazio;
}

QString Context::text(const QString &key) const
{
    // With no format table, or no entry for the key, the default Formato is used.
    const Formato f = formats_ ? formats_->value(key.toUpper()) : Formato{};
    return formata(value(key), f);
}

Decimal Context::from(const Sums *sums, const QString &key)
{
    // An absent sums table, or a key missing from it, gives a default Decimal.
    if (!sums)
        return {};
    return sums->value(key.toUpper());
}

Decimal Context::sum(const QString &key) const
{
    return from(scope_, key);
}

Decimal Context::groupSum(int level, const QString &key) const
{
    // A level outside the groups held reads as a default Decimal rather than failing; with two
    // groups, level 2 is already outside.
    return level >= 0 && level < int(groups_.size()) ? from(groups_[size_t(level)], key) : Decimal{};
}

Decimal Context::sectionSum(const QString &key) const
{
    return from(section_, key);
}

Decimal Context::reportSum(const QString &key) const
{
    return from(report_, key);
}

Decimal Context::pageSum(const QString &key) const
{
    return from(pageSums_, key);
}

Decimal Context::carriedSum(const QString &key) const
{
    return from(carriedSums_, key);
}

Element Element::label(QRectF rect, const QString &text, Font font, Align align)
{
    // Every text element is a callback evaluated when the page is drawn; a label's text is copied
    // into its callback.
    return computed(rect, [text](const Context &) { return text; }, font, align);
}

Element Element::field(QRectF rect, const QString &key, Formato format, Font font, Align align)
{
    return computed(rect, [key, format](const Context &c) { return formata(c.value(key), format); }, font, align);
}

Element Element::computed(QRectF rect, std::function<QString(const Context &)> text, Font font, Align align)
{
    Element e;
    e.kind = Kind::Text;
    e.rect = rect;
    e.text = std::move(text);
    e.font = font;
    e.align = align;
    return e;
}

Element Element::total(QRectF rect, const QString &key, Formato format, Font font, Align align)
{
    // A total reads the sum of the current scope, not a group, section, page or carried sum.
    return computed(rect, [key, format](const Context &c) { return formata(c.sum(key), format); }, font, align);
}

Element Element::pageNumber(QRectF rect, Font font, Align align)
{
    return computed(rect, [](const Context &c) { return paginaDe(c.page(), c.pageCount()); }, font, align);
}

Element Element::hline(double y, double x1, double x2, double pen)
{
    Element e;
    e.kind = Kind::Line;
    // A negative x2 gives the line kFullWidth from x1; otherwise its width is x2 − x1, so
    // hline(10, 5, 50) spans x 5 to 50 at y 10. A height of 0 keeps it horizontal.
    e.rect = QRectF(x1, y, x2 < 0 ? kFullWidth : x2 - x1, 0);
    e.pen = pen;
    return e;
}

Element Element::vline(double x, double y1, double y2, bool stretch, double pen)
{
    Element e;
    e.kind = Kind::Line;
    // A width of 0 keeps the line vertical, with height y2 − y1.
    e.rect = QRectF(x, y1, 0, y2 - y1);
    e.stretch = stretch;
    e.pen = pen;
    return e;
}

Element Element::box(QRectF rect, QColor fill, bool border)
{
    Element e;
    e.kind = Kind::Box;
    e.rect = rect;
    e.fill = fill;
    e.border = border;
    return e;
}

Element Element::picture(QRectF rect, QImage image)
{
    Element e;
    e.kind = Kind::Image;
    e.rect = rect;
    e.image = std::move(image);
    return e;
}

Element Element::signatureBlock(double y, std::vector<Signature> names, Font font)
{
    // From one to four signatures; any other count throws invalid_argument before an element is
    // built.
    if (names.empty() || names.size() > 4)
        throw std::invalid_argument("Um bloco de assinaturas tem de uma a quatro assinaturas.");
    Element e;
    e.kind = Kind::Signatures;
    e.rect = QRectF(0, y, kFullWidth, 0);
    e.signatures = std::move(names);
    e.font = font;
    return e;
}

Column Column::text(const QString &key, QStringList heading, double width, Align align)
{
    Column c;
    c.key = key;
    c.heading = std::move(heading);
    c.width = width;
    c.align = align;
    return c;
}

Column Column::money(const QString &key, QStringList heading, double width, bool blankIfZero, bool sum)
{
    Column c;
    c.key = key;
    c.heading = std::move(heading);
    c.width = width;
    // Money columns are always right-aligned, and Formato::valor receives the blankIfZero choice.
    c.align = Align::Right;
    c.format = Formato::valor(blankIfZero);
    c.sum = sum;
    return c;
}

Column *Section::column(const QString &key)
{
    // Keys match without case, like record fields. The first match wins, and the pointer refers
    // into columns, so it lasts only while that vector is not resized.
    for (Column &c : columns)
        if (c.key.compare(key, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void Section::hide(const QString &key)
{
    Column *c = column(key);
    // Hiding an unknown column throws rather than doing nothing, so a misspelled key surfaces at
    // once.
    if (!c)
        throw std::invalid_argument(("Coluna inexistente: " + key).toStdString());
    c->visible = false;
}

} // namespace tcepe::reports
