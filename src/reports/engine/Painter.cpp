// The painter of the page model. Fonts are set in points and the device converts them, so the
// same code serves the preview, a printer and the PDF writer at their own resolutions.
#include "Painter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <stdexcept>

namespace tcepe::reports {

namespace {

// Draws a PageModel onto any QPainter device and sends it to a printer or to a PDF file. paintPage
// converts each item's millimetre rectangle to device units using the device's logical DPI, so
// pageLayout and preparePrinter only need to set the paper with zero margins for the model's
// origin to be the paper's corner. printModel honours the printer's page range, and savePdf writes
// every page through a QSaveFile, so a failed run leaves any existing file in place.
Qt::Alignment alignment(Align a)
{
    switch (a) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

QPageLayout pageLayout(const PageModel &model)
{
    // Any paper other than A4 is set up as Letter.
    const QPageSize size(model.setup.paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter);
    const auto orientation =
        model.setup.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Zero margins, because item positions are measured from the page's corner.
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

std::runtime_error naoGravou(const QString &path)
{
    return std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path).toStdString());
}

} // namespace

void paintPage(QPainter &painter, const PageModel &model, int index)
{
    const QPaintDevice *device = painter.device();
    // Millimetres to device pixels: at 1200 dpi one millimetre is about 47.24 pixels, and the
    // default 0.2 pen is about 9.45.
    const double fx = device->logicalDpiX() / 25.4;
    const double fy = device->logicalDpiY() / 25.4;
    auto toDevice = [&](const QRectF &r) { return QRectF(r.x() * fx, r.y() * fy, r.width() * fx, r.height() * fy); };

    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    for (const Item &it : model.pages.at(size_t(index)).items) {
        // Saved for each item so that one item's clip, pen, brush and font do not carry over to
        // the next.
        painter.save();
        if (it.clip)
            painter.setClipRect(toDevice(*it.clip));
        const QRectF r = toDevice(it.rect);
        QPen pen(Qt::black);
        pen.setWidthF(it.pen * fx);
        switch (it.kind) {
        case Item::Kind::Text:
            painter.setPen(Qt::black);
            painter.setFont(qtFont(it.font));
            // TextDontClip lets text run past its rect, so only the item's clip cuts it.
            painter.drawText(r, int(alignment(it.align) | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextDontClip,
                             it.text);
            break;
        case Item::Kind::Line:
            painter.setPen(pen);
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case Item::Kind::Box:
            if (it.fill.isValid())
                painter.fillRect(r, it.fill);
            if (it.border) {
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r);
            }
            break;
        case Item::Kind::Image:
            if (!it.image.isNull()) {
                // The image is scaled to fit while keeping its proportions, centred across the
                // rect and placed at its top.
                const QSizeF s = QSizeF(it.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                painter.drawImage(QRectF(r.x() + (r.width() - s.width()) / 2, r.y(), s.width(), s.height()), it.image);
            }
            break;
        }
        painter.restore();
    }
    painter.restore();
}

void preparePrinter(QPrinter &printer, const PageModel &model)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(model));
    printer.setDocName(model.name);
}

void printModel(const PageModel &model, QPrinter &printer)
{
    const int total = int(model.pages.size());
    int from = printer.fromPage();
    int to = printer.toPage();
    // Qt reports 0 when no range was set, and then every page prints; the end is clamped, so 3 to
    // 10 on a 5-page model prints pages 3, 4 and 5.
    if (from <= 0 || to <= 0) {
        from = 1;
        to = total;
    }
    to = std::min(to, total);
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error(QStringLiteral("Não foi possível iniciar a impressão.").toStdString());
    for (int p = from; p <= to; ++p) {
        // A new sheet comes before every page but the first; model pages are indexed from 0, hence
        // p - 1.
        if (p > from)
            printer.newPage();
        paintPage(painter, model, p - 1);
    }
    painter.end();
}

void savePdf(const PageModel &model, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw naoGravou(path);
    {
        // The writer and its painter live in this block so they are finished before the file is
        // committed.
        QPdfWriter writer(&file);
        // 1200 dots per inch; paintPage scales from the device's DPI, so the layout is the same at
        // any resolution.
        writer.setResolution(1200);
        writer.setTitle(model.name);
        writer.setCreator(QStringLiteral("TCE-PE"));
        writer.setPageLayout(pageLayout(model));
        QPainter painter;
        if (!painter.begin(&writer))
            throw naoGravou(path);
        for (size_t p = 0; p < model.pages.size(); ++p) {
            if (p > 0)
                writer.newPage();
            paintPage(painter, model, int(p));
        }
        painter.end();
    }
    // Only a successful commit replaces the target; on any earlier throw the QSaveFile discards
    // what was written.
    if (!file.commit())
        throw naoGravou(path);
}

} // namespace tcepe::reports
