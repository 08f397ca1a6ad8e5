// The chart's lines: dots joined per group (type 1), XY lines (type 21) and ribbons (type 31).
#include "app/reports/sales/CGraph.h"
#include "app/reports/sales/CGraphPainting.h"

#include <QPainter>
#include <optional>

namespace {

// The height of a non-negative value above the category axis for the XY lines and ribbons.
int ChartLineHeight(int value, double scale, int originY, int valueMax) {
    int height = int(value * scale);
    if (value > 0 && height < 1)
        height = int(scale);
    // A height above the origin's distance from the top is replaced by the maximum's height plus
    // 5: origin 300, scale 2, value 200 and maximum 140 give 285.
    if (height > originY)
        height = int(valueMax * scale) + 5;
    return height;
}

} // namespace

void CGraph::DrawLineGraph(QPainter& dc) {
    const int n = int(m_seriesList.size());
    if (n == 0)
        return;
    const int w = m_plotWidth;
    const int slot = w / n;
    const bool centredAxis = m_quadrant == 2 || m_quadrant == 4;
    const double perUnit = ValuePixelsPerUnit();
    const QBrush previousBrush = dc.brush();
    // One chain of dots per group, running across the series.
    for (int g = 0; g < m_maxPointCount; ++g) {
        const QColor colour = GetColor(g);
        int previousX = 0;
        int previousY = 0;
        for (int i = 1; i <= n; ++i) {
            const int value = m_seriesList.at(std::size_t(i - 1)).GetData(g);
            // Slot centres, moved left by half the plot width when the value axis is centred.
            const int x = m_originX + i * slot - slot / 2 - (centredAxis ? w / 2 : 0);
            const int y = int(m_originY - perUnit * value + i);
            dc.setBrush(colour);
            // The joining line stops short of both dots, starting 2 right of the previous centre
            // and ending 3 left of this one, 1 pixel up, in the group's colour with the pen put
            // back after.
            if (i > 1) {
                const QPen previousPen = dc.pen();
                graphpaint::SelectPen(dc, colour);
                graphpaint::Line(dc, previousX + 2, previousY - 1, x - 3, y - 1);
                dc.setPen(previousPen);
            }
            // A 6 by 6 pixel dot around the point in the group's colour, the brush restored right
            // after.
            graphpaint::Ellipse(dc, x - 3, y - 3, x + 3, y + 3);
            dc.setBrush(previousBrush);
            previousX = x;
            previousY = y;
        }
    }
}

void CGraph::DrawXYLineGraph(QPainter& dc) {
    const int n = int(m_seriesList.size());
    if (n == 0)
        return;
    const int slot = m_plotWidth / n;
    const double scale = ValuePixelsPerUnit();
    const QPen previousPen = dc.pen();
    for (int g = 0; g < m_maxPointCount; ++g) {
        graphpaint::SelectPen(dc, GetColor(g), 2);
        // Reset per group so lines of different groups never join; a negative value is skipped
        // without a reset, so the line bridges the gap.
        std::optional<QPoint> previous;
        for (int i = 1; i <= n; ++i) {
            const int value = m_seriesList.at(std::size_t(i - 1)).GetData(g);
            if (value < 0)
                continue;
            const QPoint point(m_originX + i * slot - slot / 2,
                               m_originY - ChartLineHeight(value, scale, m_originY, m_valueMax));
            if (previous)
                graphpaint::Line(dc, previous->x(), previous->y(), point.x(), point.y());
            previous = point;
        }
    }
    dc.setPen(previousPen);
}

void CGraph::Draw3DLineGraph(QPainter& dc) {
    const int n = int(m_seriesList.size());
    const int groups = m_maxPointCount;
    if (n == 0 || groups == 0)
        return;
    const double scale = ValuePixelsPerUnit();
    const QPen previousPen = dc.pen();
    const QBrush previousBrush = dc.brush();
    for (int g = 0; g < groups; ++g) {
        const QColor colour = GetColor(g);
        // Each group gets a depth band of depth / groups, group 0 furthest back and drawn first:
        // depth 30 and 3 groups give bands 30 to 20, 20 to 10 and 10 to 0.
        const int a = (m_depth / groups) * (groups - g);
        const int b = (m_depth / groups) * (groups - g - 1);
        // The first segment of each ribbon rises from the origin.
        int px = m_originX;
        int py = m_originY;
        for (int i = 1; i <= n; ++i) {
            const int value = m_seriesList.at(std::size_t(i - 1)).GetData(g);
            if (value < 0)
                continue;
            // Steps of the slot width plus one: 600 pixels and 4 series put points 151 apart.
            const int x = m_originX + i * (m_plotWidth / n + 1);
            const int y = m_originY - ChartLineHeight(value, scale, m_originY, m_valueMax);
            graphpaint::SelectPen(dc, Qt::black, 2);
            dc.setBrush(colour);
            // The ribbon segment's outline, closed by repeating its first corner.
            graphpaint::Polyline(dc, {QPoint(px + a, py - a), QPoint(x + a, y - a), QPoint(x + b, y - b),
                                      QPoint(px + b, py - b), QPoint(px + a, py - a)});
            graphpaint::SelectPen(dc, Qt::black);
            // A 45-degree rise runs parallel to the depth and would give a face with no area, so
            // one edge is drawn instead.
            if (x - px == py - y) {
                graphpaint::Line(dc, x + a, y - a, x + b, y - b);
            } else {
                // Faces rising more steeply than 45 degrees are darkened, all others lightened.
                const bool steep = x - px < py - y && x - px > 0;
                dc.setBrush(steep ? graphpaint::Darker(colour, 55) : graphpaint::Lighter(colour, 35));
                graphpaint::Polygon(dc, {QPoint(px + a, py - a), QPoint(px + b, py - b), QPoint(x + b, y - b),
                                         QPoint(x + a, y - a)});
            }
            px = x;
            py = y;
        }
    }
    dc.setPen(previousPen);
    dc.setBrush(previousBrush);
}
