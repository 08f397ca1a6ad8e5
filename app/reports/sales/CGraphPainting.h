#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>

class QPainter;

// Drawing primitives of the chart in the manner the chart's geometry is written for: a
// rectangle or ellipse from (left, top) up to but not including (right, bottom), outlined with
// the painter's pen and filled with its brush; text placed by the top-left corner of its cell.
namespace graphpaint {

// The rectangle's corners in any order; nothing for an empty one.
void Rectangle(QPainter& dc, int left, int top, int right, int bottom);
void Ellipse(QPainter& dc, int left, int top, int right, int bottom);
void Polygon(QPainter& dc, const QList<QPoint>& corners);
void Line(QPainter& dc, int x1, int y1, int x2, int y2);
// A line through the points in order.
void Polyline(QPainter& dc, const QList<QPoint>& points);
// Black text whose cell's top-left corner is at (x, y), in the painter's font.
void TextOut(QPainter& dc, int x, int y, const QString& text);
// Black text running upward from (x, y), the cell's top edge toward the left.
void TextOutUpward(QPainter& dc, int x, int y, const QString& text);
// A solid pen of the colour and width in pixels.
void SelectPen(QPainter& dc, const QColor& colour, int width = 1);
// Each of red, green and blue lowered (raised) by `amount`, within 0 to 255.
QColor Darker(const QColor& colour, int amount);
QColor Lighter(const QColor& colour, int amount);

} // namespace graphpaint
