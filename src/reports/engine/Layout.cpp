// Lays a Report out in two steps. First every band becomes a block of items with its final
// height (group headers are laid out when their group ends, so they know its sums). Then the
// blocks go onto pages: page breaks, keep-together, new page per group, repeated headings, and a
// block taller than a page alone on a page of its own, cut at the bottom. The page header and
// footer come last, when the page count and the page sums are known.
#include "PageModel.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace tcepe::reports {

namespace {

// Text is measured at this resolution, and kMmPerPx turns one pixel of it into millimetres (25.4 /
// 1200).
constexpr double kMeasureDpi = 1200; // the PDF writer's resolution: measured as it is drawn
constexpr double kMmPerPx = 25.4 / kMeasureDpi;
// Tolerance for comparing heights in millimetres, so floating-point error does not push a block
// that fits exactly onto the next page.
constexpr double kEpsilon = 1e-6;
// Matches the four slots of the per-group arrays below; describe rejects sections with more group
// levels.
constexpr int kMaxGroups = 4;
constexpr double kCellInset = 0.5; // cells and headings keep this clear of their column's edges

QRectF inset(const QRectF &column)
{
    return column.adjusted(kCellInset, 0, -kCellInset, 0);
}

std::invalid_argument invalido(const QString &texto)
{
    return std::invalid_argument(texto.toStdString());
}

// Removes only trailing whitespace, such as the blank a wrapped line ends on; leading blanks stay.
QString rightTrimmed(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    s.truncate(n);
    return s;
}

// Adds each of from's keys into to, key by key.
void addSums(Sums &to, const Sums &from)
{
    for (auto it = from.cbegin(); it != from.cend(); ++it)
        to[it.key()] += it.value();
}

// A summed or accumulated value: exact, never through double.
std::optional<Decimal> money(const db::Value &v, const QString &key)
{
    // NULL adds nothing. Decimal and int64 are summed exactly. Any other stored kind, a double
    // included, throws with the column's name.
    if (v.isNull())
        return std::nullopt;
    if (auto d = std::get_if<Decimal>(&v.storage()))
        return *d;
    if (auto n = std::get_if<std::int64_t>(&v.storage()))
        return Decimal::fromInteger(*n);
    throw invalido(QStringLiteral("A coluna %1 é somada e precisa de valores decimais ou inteiros.").arg(key));
}

class Measurer {
public:
    // The 1×1 image is never drawn on. It serves only as a paint device that carries the
    // resolution: 1200 / 0.0254 ≈ 47244 dots per metre.
    Measurer() : device_(1, 1, QImage::Format_ARGB32)
    {
        const int dpm = qRound(kMeasureDpi / 0.0254);
        device_.setDotsPerMeterX(dpm);
        device_.setDotsPerMeterY(dpm);
    }

    double lineHeight(const Font &f) { return metrics(f).lineSpacing() * kMmPerPx; }

    double width(const QString &text, const Font &f) { return metrics(f).horizontalAdvance(text) * kMmPerPx; }

    // Lines of a text: its own line breaks, and with `wrap` the breaks that fit `widthMm`.
    QStringList lines(const QString &text, const Font &f, bool wrap, double widthMm)
    {
        QString t = text;
        // CRLF is replaced before lone CR. In the opposite order, each CRLF would become two line
        // breaks.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QStringList paragrafos = t.split(QLatin1Char('\n'));
        // Without wrap, each paragraph is one line, however wide it is.
        if (!wrap)
            return paragrafos;
        QStringList out;
        // The width is at least one pixel, so a zero or negative width still yields lines.
        const double widthPx = std::max(1.0, widthMm / kMmPerPx);
        for (const QString &p : paragrafos) {
            // An empty paragraph is kept as an empty line, so it still takes a line of height in
            // addText.
            if (p.isEmpty()) {
                out << QString();
                continue;
            }
            QTextLayout layout(p, qtFont(f), &device_);
            QTextOption option;
            // A word wider than the line is broken inside the word instead of overflowing.
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(widthPx);
                // Each line's text is cut from the paragraph by the start and length that
                // QTextLayout gave that line.
                out << rightTrimmed(p.mid(line.textStart(), line.textLength()));
            }
            layout.endLayout();
        }
        return out;
    }

private:
    // Metrics are cached per Font with a linear search. A font not seen before is measured once
    // and appended to the cache.
    const QFontMetricsF &metrics(const Font &f)
    {
        for (const auto &[font, m] : cache_)
            if (font == f)
                return m;
        cache_.emplace_back(f, QFontMetricsF(qtFont(f), &device_));
        return cache_.back().second;
    }

    QImage device_;
    std::vector<std::pair<Font, QFontMetricsF>> cache_;
};

// A band being laid out: items collected per band line, then the lines stacked.
class BandBuilder {
public:
    // The item is recorded under its band line, and that line's bottom is raised to `bottom`. Text
    // is added with bottom 0 and then extended separately.
    void add(int line, Item item, double bottom, bool stretch = false)
    {
        extend(line, bottom);
        entries_.push_back({line, std::move(item), stretch});
    }
    void extend(int line, double bottom)
    {
        // std::map's operator[] starts an unseen line at 0, so the first call sets the line's
        // bottom outright.
        double &b = bottoms_[line];
        b = std::max(b, bottom);
    }

    struct Laid {
        double height = 0;
        std::vector<Item> items; // y from the band's top
    };

    Laid finish(double minHeight)
    {
        std::map<int, double> tops;
        double y = 0;
        for (const auto &[line, bottom] : bottoms_) {
            tops[line] = y;
            y += bottom;
        }
        Laid laid;
        laid.height = std::max(minHeight, y);
        for (Entry &e : entries_) {
            Item it = std::move(e.item);
            it.rect.translate(0, tops[e.line]);
            if (e.stretch)
                it.rect.setBottom(laid.height);
            laid.items.push_back(std::move(it));
        }
        return laid;
    }

private:
    struct Entry {
        int line;
        Item item;
        bool stretch;
    };
    std::map<int, double> bottoms_;
    std::vector<Entry> entries_;
};

using Laid = BandBuilder::Laid;

// A band without a visibility predicate always shows.
bool shows(const Band &band, const Context &ctx)
{
    return !band.visible || band.visible(ctx);
}

} // namespace

QFont qtFont(const Font &font)
{
    QFont q(font.family);
    q.setPointSizeF(font.size);
    q.setBold(font.bold);
    q.setItalic(font.italic);
    // Outlines as designed, so a width measured here is the width drawn at any resolution.
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

class LayoutEngine {
public:
    explicit LayoutEngine(const Report &report) : report_(report), setup_(report.page) {}

    PageModel run()
    {
        // The margins are checked before any section is described or laid out.
        if (setup_.bodyWidth() <= 0)
            throw invalido(QStringLiteral("As margens não deixam espaço para o corpo da página."));
        for (const Section &s : report_.sections)
            infos_.push_back(describe(s));

        // The title takes block index 0 but is laid out last, so it can use the report's sums, its
        // row count and its last row.
        const int title = push(Block{});
        for (size_t s = 0; s < report_.sections.size(); ++s)
            addSection(int(s));
        {
            Context ctx = context(lastRow(), &reportSums_, reportCount_);
            Block &t = blocks_[size_t(title)];
            // The title does not count as content, so it does not trigger a page break for a group
            // that asks for a new page.
            t.content = false;
            fill(t, shows(report_.title, ctx) ? layoutBand(report_.title, ctx, nullptr) : Laid{});
            Block summary;
            // Any row sums still pending go to the summary's page. The summary lays its columns
            // out with the last section's positions, which is also the section that describe
            // checked the summary's sumsOf against.
            summary.rowSums = std::exchange(pending_, {});
            fill(summary, shows(report_.summary, ctx)
                              ? layoutBand(report_.summary, ctx, infos_.empty() ? nullptr : &infos_.back())
                              : Laid{});
            push(std::move(summary));
        }
        paginate();
        return std::move(model_);
    }

private:
    // Per-section data computed once by describe: each column's x, and the column's format and
    // index keyed by the upper-cased column key, so lookups ignore case.
    struct SectionInfo {
        const Section *sec = nullptr;
        std::vector<double> x; // per column, from the left margin
        QHash<QString, Formato> formats;
        QHash<QString, int> index;
        // -1 while the section has no headings block.
        int headingsBlock = -1;
    };

    struct Block {
        double height = 0;
        std::vector<Item> items; // y from the block's top
        bool content = true;     // rows, group bands, footers; not titles or headings
        bool keepWithNext = false;
        bool newPageBefore = false;
        int section = -1;
        // Set only on a group's header block when the group keeps together. Pagination measures
        // the group from here up to this index.
        int keepEnd = -1;                      // keep-together: one past the group's last block
        // Filled by openHeaders. Slot g holds the header block of enclosing group level g, or -1.
        // repeatedTop reads it to repeat headers at a page top.
        std::array<int, kMaxGroups> open{-1, -1, -1, -1}; // header blocks of the groups around it
        // These sums and rows move into the PageState of the page the block lands on, which gives
        // the page and carried totals.
        Sums rowSums;                          // what it adds to its page's sums
        int rows = 0;
    };

    struct PageState {
        Sums sums;
        int rows = 0;
        // The section of the first counted block on the page. The page header and footer use its
        // column positions.
        int section = -1;
    };

    // ----- description checks and column positions

    SectionInfo describe(const Section &sec)
    {
        if (sec.groups.size() > size_t(kMaxGroups))
            throw invalido(QStringLiteral("Um relatório tem no máximo quatro níveis de grupo."));
        for (const Group &g : sec.groups)
            if (g.field.isEmpty() && !g.key)
                throw invalido(QStringLiteral("Um grupo precisa de um campo ou de uma chave."));
        SectionInfo info;
        info.sec = &sec;
        std::map<int, double> next;
        for (size_t i = 0; i < sec.columns.size(); ++i) {
            const Column &c = sec.columns[i];
            const double x = c.x ? *c.x : next[c.line];
            info.x.push_back(x);
            next[c.line] = x + c.width;
            info.formats.insert(c.key.toUpper(), c.format);
            info.index.insert(c.key.toUpper(), int(i));
            // Only the first row is checked. Computed and running-total columns are exempt, and a
            // section without rows is not checked at all.
            if (c.visible && !c.compute && c.runningTotalOf.isEmpty() && !sec.rows.empty() && !sec.rows.front().has(c.key))
                throw invalido(QStringLiteral("Campo inexistente nos registros: %1").arg(c.key));
        }
        for (const Caption &cap : sec.captions) {
            const Column *a = column(info, cap.from);
            const Column *b = column(info, cap.to);
            // A caption must span columns that exist and that lie on the same heading line.
            if (!a || !b || a->line != b->line)
                throw invalido(QStringLiteral("Legenda sobre colunas inexistentes: %1").arg(cap.text));
        }
        QStringList sumsOf = sec.header.sumsOf + sec.detail.sumsOf + sec.footer.sumsOf;
        for (const Group &g : sec.groups)
            sumsOf += g.header.sumsOf + g.footer.sumsOf;
        // Sections are compared by address, so only the last section checks the summary's sums,
        // matching the info the summary is laid out with.
        if (&sec == &report_.sections.back())
            sumsOf += report_.summary.sumsOf;
        for (const QString &k : sumsOf)
            if (!column(info, k))
                throw invalido(QStringLiteral("Coluna inexistente: %1").arg(k));
        return info;
    }

    static const Column *column(const SectionInfo &info, const QString &key)
    {
        const int i = info.index.value(key.toUpper(), -1);
        return i < 0 ? nullptr : &info.sec->columns[size_t(i)];
    }

    // ----- bands

    Font resolved(Font f) const
    {
        if (f.family.isEmpty())
            f.family = report_.fontFamily;
        return f;
    }

    QRectF resolved(QRectF r) const
    {
        // A negative width means "to the body's right edge": x 10 with a body width of 180 gives a
        // width of 170. The rectangle is then shifted right by the left margin into page
        // coordinates; y is left unchanged.
        if (r.width() < 0)
            r.setWidth(setup_.bodyWidth() - r.x());
        return r.translated(setup_.margins.left, 0);
    }

    void addText(BandBuilder &b, int line, QRectF rect, const QString &text, Font font, Align align, bool wrap,
                 double padding = 0)
    {
        font = resolved(font);
        rect = resolved(rect);
        const double ls = measure_.lineHeight(font);
        // Wrapping needs a positive width. With no width, the box is sized to the widest line
        // instead.
        const QStringList lines = measure_.lines(text, font, wrap && rect.width() > 0, rect.width());
        double width = rect.width();
        if (width <= 0)
            for (const QString &l : lines)
                width = std::max(width, measure_.width(l, font));
        for (qsizetype k = 0; k < lines.size(); ++k) {
            // Empty lines produce no item, but they still count in lines.size(), so they keep
            // their height.
            if (lines[k].isEmpty())
                continue;
            Item it;
            it.kind = Item::Kind::Text;
            it.rect = QRectF(rect.x(), rect.y() + padding + double(k) * ls, width, ls);
            it.text = lines[k];
            it.font = font;
            it.align = align;
            b.add(line, std::move(it), 0);
        }
        // The line's bottom is the larger of the rectangle's height and the text's padding on both
        // sides plus its lines. Example: 3 lines with a line height of 4 and padding 1 give 14.
        b.extend(line, rect.y() + std::max(rect.height(), 2 * padding + double(lines.size()) * ls));
    }

    void addShape(BandBuilder &b, const Element &e)
    {
        Item it;
        // Every element kind other than Line and Box is mapped to an image here. Text and
        // Signatures never reach this function.
        it.kind = e.kind == Element::Kind::Line  ? Item::Kind::Line
                  : e.kind == Element::Kind::Box ? Item::Kind::Box
                                                 : Item::Kind::Image;
        it.rect = resolved(e.rect);
        it.fill = e.fill;
        it.border = e.border;
        it.pen = e.pen;
        it.image = e.image;
        // The larger y is taken, so a shape whose height is negative still extends the band to its
        // lower end.
        const double bottom = std::max(e.rect.top(), e.rect.bottom());
        b.add(e.line, std::move(it), bottom, e.stretch);
    }

    // `row` cells: the section's visible columns from the context's row. `fill` shades the band.
    Laid layoutBand(const Band &band, const Context &ctx, const SectionInfo *info, bool cells = false,
                    QColor fill = {})
    {
        BandBuilder b;
        if (fill.isValid()) {
            Item it;
            it.kind = Item::Kind::Box;
            it.rect = resolved(QRectF(0, 0, kFullWidth, 0));
            it.fill = fill;
            it.border = false;
            b.add(0, std::move(it), 0, true);
        }
        if (info) {
            const Section &sec = *info->sec;
            for (size_t i = 0; i < sec.columns.size(); ++i) {
                const Column &c = sec.columns[i];
                if (!c.visible)
                    continue;
                const QRectF rect = inset(QRectF(info->x[i], 0, c.width, 0));
                if (cells)
                    addText(b, c.line, rect, formata(ctx.value(c.key), c.format), sec.font, c.align, c.wrap,
                            sec.padding);
                // A band with its own sumsOf list sums only the columns it names, compared without
                // case. A band without one sums the columns flagged with sum.
                const bool summed = band.sumsOf.isEmpty() ? c.sum : band.sumsOf.contains(c.key, Qt::CaseInsensitive);
                if (band.sums && summed) {
                    // When the column has no sum format, its cell format is used with
                    // blank-on-zero turned off, so a total of zero still prints.
                    Formato f = c.sumFormat.value_or(c.format);
                    if (!c.sumFormat)
                        f.brancoSeZero = false;
                    addText(b, c.line, rect, formata(ctx.sum(c.key), f), band.sumsFont, c.align, false, sec.padding);
                }
            }
        }
        for (const Element &e : band.elements) {
            if (e.visible && !e.visible(ctx))
                continue;
            switch (e.kind) {
            case Element::Kind::Text:
                addText(b, e.line, e.rect, e.text ? e.text(ctx) : QString(), e.font, e.align, e.wrap, e.padding);
                break;
            case Element::Kind::Signatures: {
                // Signatures share the body width equally. Each slot holds a rule of underscores,
                // with the name one line below it and the title one line below the name.
                const double slot = setup_.bodyWidth() / double(e.signatures.size());
                const double ls = measure_.lineHeight(resolved(e.font));
                for (size_t i = 0; i < e.signatures.size(); ++i) {
                    const double x = slot * double(i);
                    const double y = e.rect.y();
                    addText(b, e.line, QRectF(x, y, slot, 0), QStringLiteral("__________________________________"),
                            e.font, Align::Center, false);
                    addText(b, e.line, QRectF(x, y + ls, slot, 0), e.signatures[i].name, e.font, Align::Center, false);
                    addText(b, e.line, QRectF(x, y + 2 * ls, slot, 0), e.signatures[i].title, e.font, Align::Center,
                            false);
                }
                break;
            }
            default:
                addShape(b, e);
            }
        }
        return b.finish(band.height);
    }

    Laid layoutHeadings(const SectionInfo &info)
    {
        const Section &sec = *info.sec;
        const Font hf = sec.headingFont;
        const double ls = measure_.lineHeight(resolved(hf));
        // The number of heading lines is the highest column line plus one.
        int lines = 0;
        for (const Column &c : sec.columns)
            lines = std::max(lines, c.line + 1);
        BandBuilder b;
        for (int line = 0; line < lines; ++line) {
            int levels = 0;
            int depth = 0;
            for (const Caption &cap : sec.captions)
                if (column(info, cap.from)->line == line)
                    levels = std::max(levels, cap.level + 1);
            for (const Column &c : sec.columns)
                if (c.visible && c.line == line)
                    depth = std::max(depth, int(c.heading.size()));
            for (const Caption &cap : sec.captions) {
                const Column *from = column(info, cap.from);
                const Column *to = column(info, cap.to);
                if (from->line != line || (!from->visible && !to->visible))
                    continue;
                const double xa = info.x[size_t(info.index.value(cap.from.toUpper()))];
                const double xb = info.x[size_t(info.index.value(cap.to.toUpper()))];
                const double x1 = std::min(xa, xb);
                const double x2 = std::max(xa + from->width, xb + to->width);
                // Caption level 0 sits lowest, just above the column headings. With two levels,
                // level 1 is at y 0 and level 0 at one line height.
                const double y = double(levels - 1 - cap.level) * ls;
                addText(b, line, QRectF(x1, y, x2 - x1, 0), cap.text, hf, cap.align, false);
                if (cap.rule) {
                    Item rule;
                    rule.kind = Item::Kind::Line;
                    // The rule goes under the caption, kept 0.5 clear of each end of the span.
                    rule.rect = resolved(QRectF(x1 + 0.5, y + ls, x2 - x1 - 1, 0));
                    rule.pen = 0.1;
                    b.add(line, std::move(rule), y + ls);
                }
            }
            for (size_t i = 0; i < sec.columns.size(); ++i) {
                const Column &c = sec.columns[i];
                if (!c.visible || c.line != line)
                    continue;
                const int n = int(c.heading.size());
                // Headings are aligned at the bottom. A column with n heading lines starts at row
                // levels + depth − n, so all columns end on the same row.
                for (int k = 0; k < n; ++k)
                    addText(b, line, inset(QRectF(info.x[i], double(levels + depth - n + k) * ls, c.width, 0)),
                            c.heading[k], hf, c.headingAlign.value_or(c.align), false);
            }
        }
        Laid laid = b.finish(0);
        // The closing rule sits 0.3 below the headings, and the band grows by 0.8 to make room for
        // it.
        if (sec.headingRule && laid.height > 0) {
            Item rule;
            rule.kind = Item::Kind::Line;
            rule.rect = resolved(QRectF(0, laid.height + 0.3, kFullWidth, 0));
            laid.items.push_back(std::move(rule));
            laid.height += 0.8;
        }
        return laid;
    }

    // ----- blocks

    int push(Block b)
    {
        blocks_.push_back(std::move(b));
        return int(blocks_.size()) - 1;
    }

    static void fill(Block &b, Laid laid)
    {
        b.height = laid.height;
        b.items = std::move(laid.items);
    }

    const Record *lastRow() const { return hasLast_ ? &lastRow_ : nullptr; }

    Context context(const Record *row, const Sums *scope, int count) const
    {
        Context c;
        c.row_ = row;
        // current_ is null outside addSection, so title, summary and page bands get no column
        // formats.
        c.formats_ = current_ ? &current_->formats : nullptr;
        c.scope_ = scope;
        // Every group level's sums are exposed, including those of groups the band is not inside.
        for (size_t g = 0; g < groupSums_.size(); ++g)
            c.groups_[g] = &groupSums_[g];
        c.section_ = &sectionSums_;
        c.report_ = &reportSums_;
        c.count_ = count;
        return c;
    }

    std::array<int, kMaxGroups> openHeaders(int levels) const
    {
        std::array<int, kMaxGroups> open{-1, -1, -1, -1};
        for (int g = 0; g < levels; ++g)
            open[size_t(g)] = headerBlock_[size_t(g)];
        return open;
    }

    void addSection(int s)
    {
        const Section &sec = report_.sections[size_t(s)];
        SectionInfo &info = infos_[size_t(s)];
        current_ = &info;
        // Section and group sums restart with each section; report sums and the report's row count
        // keep growing across sections.
        sectionSums_.clear();
        for (Sums &g : groupSums_)
            g.clear();
        const int depth = int(sec.groups.size());
        std::vector<Record> rows = sec.rows; // calculated cells are written into the copies

        Block header;
        header.section = s;
        header.content = false;
        header.keepWithNext = true; // a section's own title never ends a page
        // The section header is a placeholder block pushed before the rows. It is filled at the
        // end, when the section's sums and count are known.
        const int headerIndex = push(std::move(header));
        if (sec.headings) {
            Laid h = layoutHeadings(info);
            if (h.height > 0) {
                Block b;
                b.section = s;
                b.content = false;
                b.keepWithNext = true;
                fill(b, std::move(h));
                info.headingsBlock = push(std::move(b));
            }
        }
        if (rows.empty() && !sec.emptyText.isEmpty()) {
            BandBuilder bb;
            addText(bb, 0, QRectF(0, 1, kFullWidth, 0), sec.emptyText, sec.font, Align::Center, true);
            Block b;
            b.section = s;
            fill(b, bb.finish(0));
            push(std::move(b));
        }

        std::vector<Decimal> running(sec.columns.size());
        std::array<QString, kMaxGroups> keys;
        std::array<size_t, kMaxGroups> firstRow{};
        std::array<int, kMaxGroups> groupCount{};
        int count = 0;
        int inGroup = 0;

        // Closes group g. Its header is laid out now into the block reserved when the group
        // opened, using the group's first row, sums and count. The footer uses the group's last
        // row. The header counts as content only if it has height. With keepTogether, keepEnd
        // points one past the new footer.
        auto closeGroup = [&](int g, size_t lastIndex) {
            const Group &grp = sec.groups[size_t(g)];
            const Context hctx = context(&rows[firstRow[size_t(g)]], &groupSums_[size_t(g)], groupCount[size_t(g)]);
            Laid h = shows(grp.header, hctx) ? layoutBand(grp.header, hctx, &info) : Laid{};
            if (grp.headings) {
                Laid cols = layoutHeadings(info);
                for (Item &it : cols.items) {
                    it.rect.translate(0, h.height);
                    h.items.push_back(std::move(it));
                }
                h.height += cols.height;
            }
            Block &hb = blocks_[size_t(headerBlock_[size_t(g)])];
            hb.content = h.height > 0;
            fill(hb, std::move(h));

            const Context fctx = context(&rows[lastIndex], &groupSums_[size_t(g)], groupCount[size_t(g)]);
            Block footer;
            footer.section = s;
            footer.open = openHeaders(g + 1);
            // The footer takes the sums of rows that have not yet gone into a placed block, for
            // example rows whose detail band is hidden.
            footer.rowSums = std::exchange(pending_, {});
            footer.keepWithNext = grp.footer.keepWithNext;
            fill(footer, shows(grp.footer, fctx) ? layoutBand(grp.footer, fctx, &info) : Laid{});
            push(std::move(footer));
            if (grp.keepTogether)
                blocks_[size_t(headerBlock_[size_t(g)])].keepEnd = int(blocks_.size());
        };

        for (size_t r = 0; r < rows.size(); ++r) {
            Record &row = rows[r];
            std::array<QString, kMaxGroups> next;
            // changed becomes the outermost level whose key differs, or level 0 on the first row.
            // Every inner level is treated as changed too.
            int changed = depth;
            for (int g = 0; g < depth; ++g) {
                const Group &grp = sec.groups[size_t(g)];
                next[size_t(g)] = grp.key ? grp.key(row) : row[grp.field].toString();
                if (changed == depth && (r == 0 || next[size_t(g)] != keys[size_t(g)]))
                    changed = g;
            }
            if (changed < depth) {
                // Inner groups close before outer ones, each ending at the previous row.
                if (r > 0)
                    for (int g = depth - 1; g >= changed; --g)
                        closeGroup(g, r - 1);
                // New headers open from the outside in, so each header records the headers of the
                // groups that enclose it.
                for (int g = changed; g < depth; ++g) {
                    keys[size_t(g)] = next[size_t(g)];
                    firstRow[size_t(g)] = r;
                    groupCount[size_t(g)] = 0;
                    groupSums_[size_t(g)].clear();
                    Block hb;
                    hb.section = s;
                    hb.keepWithNext = true;
                    hb.newPageBefore = sec.groups[size_t(g)].newPage;
                    hb.open = openHeaders(g);
                    headerBlock_[size_t(g)] = push(std::move(hb));
                }
                // A running total resets when the changed level is at or above its reset level.
                // With a reset level of 1, a change in group 0 or in group 1 resets it.
                for (size_t i = 0; i < sec.columns.size(); ++i)
                    if (sec.columns[i].runningResetLevel >= changed)
                        running[i] = Decimal{};
                inGroup = 0;
            }

            // Computed columns see the section sums and a count that do not yet include this row.
            Context ctx = context(&row, &sectionSums_, count);
            for (const Column &c : sec.columns)
                if (c.compute)
                    row.set(c.key, c.compute(ctx));
            // Running totals come after the computed columns, so they can add up computed values.
            // A NULL source adds nothing, but the current total is still written.
            for (size_t i = 0; i < sec.columns.size(); ++i) {
                const Column &c = sec.columns[i];
                if (c.runningTotalOf.isEmpty())
                    continue;
                if (auto d = money(row[c.runningTotalOf], c.runningTotalOf))
                    running[i] += *d;
                row.set(c.key, running[i]);
            }
            Sums rowSums;
            for (const Column &c : sec.columns)
                if (c.sum)
                    if (auto d = money(row[c.key], c.key))
                        rowSums[c.key.toUpper()] += *d;
            addSums(sectionSums_, rowSums);
            addSums(reportSums_, rowSums);
            for (int g = 0; g < depth; ++g) {
                addSums(groupSums_[size_t(g)], rowSums);
                ++groupCount[size_t(g)];
            }
            ++count;
            ++reportCount_;
            ++inGroup;
            // Row sums wait in pending_ until the next pushed block that takes them, so hidden
            // rows still reach a page's sums.
            addSums(pending_, rowSums);
            ++pendingRows_;

            if (!sec.printDetail)
                continue;
            Context dctx = context(&row, &sectionSums_, count);
            // count has already been increased, so row numbers start at 1.
            dctx.rowNumber_ = count;
            dctx.rowInGroup_ = inGroup;
            if (!shows(sec.detail, dctx))
                continue;
            Block b;
            b.section = s;
            b.open = openHeaders(depth);
            b.rowSums = std::exchange(pending_, {});
            b.rows = std::exchange(pendingRows_, 0);
            b.keepWithNext = sec.detail.keepWithNext;
            fill(b, layoutBand(sec.detail, dctx, &info, true, sec.rowFill ? sec.rowFill(dctx) : QColor()));
            push(std::move(b));
        }
        // After the last row, every still-open group closes with that row. The row is kept for the
        // title and the summary.
        if (!rows.empty()) {
            for (int g = depth - 1; g >= 0; --g)
                closeGroup(g, rows.size() - 1);
            lastRow_ = rows.back();
            hasLast_ = true;
        }
        // The group header indices are reset so that blocks of the next section do not point back
        // into this one.
        for (int &h : headerBlock_)
            h = -1;

        const Context sctx = context(rows.empty() ? nullptr : &rows.back(), &sectionSums_, count);
        Block footer;
        footer.section = s;
        footer.rowSums = std::exchange(pending_, {});
        footer.rows = std::exchange(pendingRows_, 0);
        fill(footer, shows(sec.footer, sctx) ? layoutBand(sec.footer, sctx, &info) : Laid{});
        push(std::move(footer));

        // The section header gets the first row along with the section's full sums and count.
        const Context hctx = context(rows.empty() ? nullptr : &rows.front(), &sectionSums_, count);
        fill(blocks_[size_t(headerIndex)], shows(sec.header, hctx) ? layoutBand(sec.header, hctx, &info) : Laid{});
        current_ = nullptr;
    }

    // ----- pages

    // What a page started before block i repeats at its top: the section's headings, then the
    // headers of the groups around block i that repeat.
    std::vector<int> repeatedTop(size_t i) const
    {
        std::vector<int> top;
        const Block &b = blocks_[i];
        if (b.section < 0)
            return top;
        const SectionInfo &info = infos_[size_t(b.section)];
        const Section &sec = *info.sec;
        // The headings repeat only for blocks that come after the headings block itself.
        if (sec.headings && sec.headingsEveryPage && info.headingsBlock >= 0 && size_t(info.headingsBlock) < i)
            top.push_back(info.headingsBlock);
        for (size_t g = 0; g < sec.groups.size(); ++g)
            if (b.open[g] >= 0 && sec.groups[g].repeatHeader)
                top.push_back(b.open[g]);
        return top;
    }

    void paginate()
    {
        const QSizeF size = setup_.size();
        model_.name = report_.name;
        model_.setup = setup_;

        // The page header and footer are measured once, as page 1 of 1. That height is reserved on
        // every page; the real bands are laid out per page later.
        Context probe = context(nullptr, nullptr, 0);
        probe.page_ = probe.pageCount_ = 1;
        const SectionInfo *first = infos_.empty() ? nullptr : &infos_.front();
        const double headerHeight = shows(report_.pageHeader, probe) ? layoutBand(report_.pageHeader, probe, first).height : 0;
        const double footerHeight = shows(report_.pageFooter, probe) ? layoutBand(report_.pageFooter, probe, first).height : 0;
        const double top = setup_.margins.top + headerHeight;
        const double bottom = size.height() - setup_.margins.bottom - footerHeight;
        const double body = bottom - top;
        if (body <= 0)
            throw invalido(QStringLiteral("As margens, o cabeçalho e o rodapé não deixam espaço para o corpo da página."));

        std::vector<PageState> states;
        double y = top;
        bool hasContent = false; // rows or group bands: what a new page per group breaks after
        bool used = false;       // anything besides what the page repeats at its top
        bool leading = false;    // the last block placed keeps with the next (a group header)

        // place puts a block at y. A block that overruns the body drops items starting at or below
        // the bottom and clips the rest to the body. Repeated tops are placed uncounted, so they
        // add no sums and do not mark the page as used.
        auto place = [&](const Block &b, bool counted) {
            Page &page = model_.pages.back();
            const bool tooTall = y + b.height > bottom + kEpsilon;
            const QRectF clip(0, top, size.width(), body);
            for (Item it : b.items) {
                it.rect.translate(0, y);
                if (tooTall) {
                    if (std::min(it.rect.top(), it.rect.bottom()) >= bottom)
                        continue;
                    it.clip = clip;
                }
                page.items.push_back(std::move(it));
            }
            y += b.height;
            if (!counted)
                return;
            PageState &st = states.back();
            addSums(st.sums, b.rowSums);
            st.rows += b.rows;
            if (st.section < 0)
                st.section = b.section;
            used = true;
            hasContent = hasContent || b.content;
            leading = b.keepWithNext;
        };
        auto topHeight = [&](size_t i) {
            double h = 0;
            for (int t : repeatedTop(i))
                h += blocks_[size_t(t)].height;
            return h;
        };
        auto startPage = [&](size_t i) {
            model_.pages.emplace_back();
            states.emplace_back();
            y = top;
            hasContent = used = leading = false;
            for (int t : repeatedTop(i))
                place(blocks_[size_t(t)], false);
        };

        // Per block, from the end: the height of the run of blocks kept with it, whether a new
        // page is asked inside that run, and the height of everything before it.
        const size_t n = blocks_.size();
        // Example: a header of 5 and headings of 8, both kept with the next block, followed by a
        // row of 4, give chain 17 at the header. chainNewPage carries a newPageBefore back through
        // the run, and before[i] is the height of all blocks ahead of i.
        std::vector<double> chain(n + 1, 0.0), before(n + 1, 0.0);
        std::vector<char> chainNewPage(n + 1, 0);
        for (size_t i = n; i-- > 0;) {
            const Block &b = blocks_[i];
            chain[i] = b.height + (b.keepWithNext ? chain[i + 1] : 0.0);
            chainNewPage[i] = b.newPageBefore || (b.keepWithNext && chainNewPage[i + 1]);
        }
        for (size_t i = 0; i < n; ++i)
            before[i + 1] = before[i] + blocks_[i].height;

        startPage(0);
        for (size_t i = 0; i < n; ++i) {
            const Block &b = blocks_[i];
            // A group that starts a page takes along what keeps with it (its outer group's
            // header, the section's headings): the page breaks before the first of them.
            if (chainNewPage[i] && hasContent && !leading) {
                startPage(i);
            } else if (b.keepEnd > int(i) && used) {
                const double whole = before[size_t(b.keepEnd)] - before[i];
                if (whole > bottom - y + kEpsilon && whole <= body - topHeight(i) + kEpsilon)
                    startPage(i);
            }
            const double need = chain[i];
            const double remaining = bottom - y;
            // If the block itself does not fit, a new page always starts. If only its kept run
            // does not fit, a new page starts only when that run would fit on a fresh page;
            // otherwise the run is split here. An unused page never breaks.
            if (need > remaining + kEpsilon && used) {
                const double fresh = body - topHeight(i);
                // A block taller than any page still gets a page of its own: placed and cut.
                if (b.height > remaining + kEpsilon || need <= fresh + kEpsilon)
                    startPage(i);
            }
            place(b, true);
        }

        const int total = int(model_.pages.size());
        Sums carried;
        for (int p = 0; p < total; ++p) {
            PageState &st = states[size_t(p)];
            // Page bands see that page's sums and row count. carried holds the sums of the pages
            // before it, because it is added to only after the bands are laid out.
            Context ctx = context(nullptr, &st.sums, st.rows);
            ctx.page_ = p + 1;
            ctx.pageCount_ = total;
            ctx.pageSums_ = &st.sums;
            ctx.carriedSums_ = &carried;
            // A page with no counted block uses the first section's column positions.
            const SectionInfo *info = st.section >= 0 ? &infos_[size_t(st.section)] : first;
            Page &page = model_.pages[size_t(p)];
            if (shows(report_.pageHeader, ctx))
                for (Item it : layoutBand(report_.pageHeader, ctx, info).items) {
                    it.rect.translate(0, setup_.margins.top);
                    page.items.push_back(std::move(it));
                }
            if (shows(report_.pageFooter, ctx))
                for (Item it : layoutBand(report_.pageFooter, ctx, info).items) {
                    // The footer starts at the body's bottom, and the header starts at the top
                    // margin.
                    it.rect.translate(0, bottom);
                    page.items.push_back(std::move(it));
                }
            addSums(carried, st.sums);
        }
    }

    const Report &report_;
    PageSetup setup_;
    Measurer measure_;
    std::vector<SectionInfo> infos_;
    const SectionInfo *current_ = nullptr;
    std::vector<Block> blocks_;
    Sums sectionSums_, reportSums_, pending_;
    std::array<Sums, kMaxGroups> groupSums_;
    std::array<int, kMaxGroups> headerBlock_{-1, -1, -1, -1};
    int reportCount_ = 0;
    int pendingRows_ = 0;
    Record lastRow_;
    bool hasLast_ = false;
    PageModel model_;
};

PageModel buildPageModel(const Report &report)
{
    return LayoutEngine(report).run();
}

QString toText(const PageModel &model)
{
    QString out;
    const int total = int(model.pages.size());
    for (int p = 0; p < total; ++p) {
        out += QStringLiteral("--- %1 ---\n").arg(paginaDe(p + 1, total));
        std::vector<const Item *> texts;
        for (const Item &it : model.pages[size_t(p)].items)
            if (it.kind == Item::Kind::Text && !it.text.isEmpty())
                texts.push_back(&it);
        // Text pieces are sorted by their top. The stable sort keeps pieces with the same top in
        // page order.
        std::stable_sort(texts.begin(), texts.end(),
                         [](const Item *a, const Item *b) { return a->rect.top() < b->rect.top(); });
        // Pieces whose tops lie within a millimetre of the row's first piece share its row.
        for (size_t i = 0; i < texts.size();) {
            size_t j = i;
            // Example: tops of 10.0, 10.6 and 11.2 put the first two in one row. 11.2 is 1.2 below
            // 10.0, so it starts the next row.
            while (j < texts.size() && texts[j]->rect.top() - texts[i]->rect.top() < 1.0)
                ++j;
            std::vector<const Item *> row(texts.begin() + qsizetype(i), texts.begin() + qsizetype(j));
            // Within a row, pieces are ordered left to right and joined with " | ".
            std::stable_sort(row.begin(), row.end(),
                             [](const Item *a, const Item *b) { return a->rect.left() < b->rect.left(); });
            QStringList pieces;
            for (const Item *it : row)
                pieces << it->text;
            out += pieces.join(QStringLiteral(" | ")) + QLatin1Char('\n');
            i = j;
        }
    }
    return out;
}

} // namespace tcepe::reports
