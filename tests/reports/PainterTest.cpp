// The painter puts what the page model holds where it says, in millimetres, on any device:
// here an image of 10 pixels per millimetre.
#include <gtest/gtest.h>

#include "reports/engine/Painter.h"

#include <QImage>
#include <QPainter>

using namespace tcepe::reports;

namespace {

constexpr int kPxPorMm = 10;

QImage pinta(const PageModel &m)
{
    QImage img(210 * kPxPorMm, 297 * kPxPorMm, QImage::Format_RGB32);
    img.setDotsPerMeterX(kPxPorMm * 1000);
    img.setDotsPerMeterY(kPxPorMm * 1000);
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, m, 0);
    p.end();
    return img;
}

QColor em(const QImage &img, double xMm, double yMm)
{
    return img.pixelColor(int(xMm * kPxPorMm), int(yMm * kPxPorMm));
}

TEST(Painter, DrawsBoxesLinesPicturesAndTextWhereTheModelPutsThem)
{
    QImage vermelho(10, 10, QImage::Format_RGB32);
    vermelho.fill(Qt::red);
    Report r; // A4 portrait, margins of 10 mm: the page header starts at (10, 10)
    r.pageHeader.elements = {Element::box({0, 0, 50, 10}, QColor(216, 216, 216), false),
                             Element::picture({60, 0, 20, 10}, vermelho),
                             Element::hline(15, 100, 150, 1.0),
                             Element::label({0, 20, 190, 0}, QStringLiteral("MMMMMMMMMM"), Font{20, true})};
    const PageModel m = buildPageModel(r);
    const QImage img = pinta(m);

    EXPECT_EQ(em(img, 35, 15), QColor(216, 216, 216));
    EXPECT_EQ(em(img, 9, 15), QColor(Qt::white));   // left of the box: the margin
    // The square picture keeps its shape, centred in its 20 mm wide place (70 to 90 mm).
    EXPECT_EQ(em(img, 72, 15), QColor(Qt::white));
    EXPECT_EQ(em(img, 76, 15), QColor(Qt::red));
    EXPECT_EQ(em(img, 84, 15), QColor(Qt::red));
    EXPECT_EQ(em(img, 88, 15), QColor(Qt::white));
    EXPECT_EQ(em(img, 80, 21), QColor(Qt::white));
    EXPECT_EQ(em(img, 135, 25), QColor(Qt::black)); // the 1 mm rule at 15 mm below the band's top
    EXPECT_EQ(em(img, 135, 27), QColor(Qt::white));

    const Item *texto = nullptr;
    for (const Item &it : m.pages[0].items)
        if (it.kind == Item::Kind::Text)
            texto = &it;
    ASSERT_NE(texto, nullptr);
    int escuros = 0, fora = 0;
    for (int y = 28 * kPxPorMm; y < 50 * kPxPorMm; ++y)
        for (int x = 0; x < img.width(); x += 2) {
            const bool escuro = qGray(img.pixel(x, y)) < 128;
            const bool dentro = texto->rect.contains(QPointF(double(x) / kPxPorMm, double(y) / kPxPorMm));
            escuros += escuro && dentro;
            fora += escuro && !dentro;
        }
    EXPECT_GT(escuros, 100);
    EXPECT_EQ(fora, 0);
}

} // namespace
