#pragma once

#include "platform/PrintDC.h"
#include "platform/PrintInfo.h"
#include "platform/PrintableView.h"

#include <QImage>
#include <QPainter>
#include <cmath>

// Printed pages drawn on images, for the tests that look at what a page shows (fills, widths).
namespace PagePixels {

// The grey every shaded cell of a printout is filled with.
constexpr QRgb ShadeGrey = qRgb(220, 220, 220);

// A white page of that many pixels at that many dots per inch.
inline QImage BlankPage(int width, int height, int dotsPerInch) {
    QImage page(width, height, QImage::Format_RGB32);
    const int dotsPerMetre = int(std::lround(dotsPerInch / 0.0254));
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    page.fill(Qt::white);
    return page;
}

// Page 1 of a printable view drawn on an upright A4 page at 60 dots per inch, as a print run
// draws it.
inline QImage FirstPageOf(PrintableView& view) {
    QImage page = BlankPage(496, 702, 60);
    QPainter painter(&page);
    PrintDC dc(&painter);
    PrintInfo info;
    view.OnBeginPrinting(dc, info);
    view.OnPrepareDC(dc, info);
    view.OnPrint(dc, info);
    view.OnEndPrinting(dc, info);
    return page;
}

// The pixels of that colour.
inline int Count(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += (line[x] & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    }
    return count;
}

} // namespace PagePixels
