/*
 * Wraps QPainter calls so callers pass rectangles as left, top, right, bottom with the right and
 * bottom edges excluded, and text by its top-left corner; each text call sets a black pen and puts
 * the caller's pen back.
 */
#include "app/reports/sales/CGraphPainting.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <utility>

namespace graphpaint {

namespace {

// The pixels from (left, top) up to but not including (right, bottom); empty when either side
// has no length.
QRect Inner(int left, int top, int right, int bottom) {
    // Swapping lets the corners come in any order: (10, 20, 5, 8) gives a rectangle at (5, 8), 5
    // wide and 12 high.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

void Rectangle(QPainter& dc, int left, int top, int right, int bottom) {
    const QRect area = Inner(left, top, right, bottom);
    if (area.isEmpty())
        return;
    const bool outlined = dc.pen().style() != Qt::NoPen;
    // A figure 2 pixels or thinner is filled with the pen colour, so it stays visible whatever the
    // brush.
    if (outlined && (area.width() <= 2 || area.height() <= 2)) {
        // All outline, no inside.
        dc.fillRect(area, dc.pen().color());
        return;
    }
    if (dc.brush().style() != Qt::NoBrush)
        dc.fillRect(area, dc.brush());
    if (outlined)
        dc.drawRect(area.adjusted(0, 0, -1, -1));
}

void Ellipse(QPainter& dc, int left, int top, int right, int bottom) {
    const QRect area = Inner(left, top, right, bottom);
    if (!area.isEmpty())
        dc.drawEllipse(area.adjusted(0, 0, -1, -1));
}

void Polygon(QPainter& dc, const QList<QPoint>& corners) {
    dc.drawPolygon(QPolygon(corners));
}

void Line(QPainter& dc, int x1, int y1, int x2, int y2) {
    dc.drawLine(x1, y1, x2, y2);
}

void Polyline(QPainter& dc, const QList<QPoint>& points) {
    dc.drawPolyline(QPolygon(points));
}

void TextOut(QPainter& dc, int x, int y, const QString& text) {
    const QPen previous = dc.pen();
    dc.setPen(Qt::black);
    // drawText takes the baseline, so adding the ascent puts the cell's top at y.
    dc.drawText(x, y + dc.fontMetrics().ascent(), text);
    dc.setPen(previous);
}

void TextOutUpward(QPainter& dc, int x, int y, const QString& text) {
    // save and restore also undo the translation and rotation.
    dc.save();
    dc.setPen(Qt::black);
    dc.translate(x, y);
    dc.rotate(-90);
    dc.drawText(0, dc.fontMetrics().ascent(), text);
    dc.restore();
}

void SelectPen(QPainter& dc, const QColor& colour, int width) {
    QPen pen(colour);
    pen.setWidth(std::max(width, 1));
    pen.setStyle(Qt::SolidLine);
    dc.setPen(pen);
}

QColor Darker(const QColor& colour, int amount) {
    // The result is always opaque, whatever the alpha of the input.
    return QColor(std::max(colour.red() - amount, 0), std::max(colour.green() - amount, 0),
                  std::max(colour.blue() - amount, 0));
}

QColor Lighter(const QColor& colour, int amount) {
    return QColor(std::min(colour.red() + amount, 255), std::min(colour.green() + amount, 255),
                  std::min(colour.blue() + amount, 255));
}

} // namespace graphpaint
