// The chart's point graphs: scatter (type 3) and box and whisker (type 4).
#include "app/reports/sales/CGraph.h"
#include "app/reports/sales/CGraphBoxStats.h"
#include "app/reports/sales/CGraphPainting.h"

#include <QPainter>

// Draws one black dot, 6 pixels across, per series, and only for its first point. The point's
// group gives the x value and its value gives the y value, both measured from the origin, with y
// growing upward on the screen.
void CGraph::DrawScatterGraph(QPainter& dc) {
    // Scaled as the axes read: the value axis by its ticks, the x axis by the value written at
    // its last tick (the maximum where that reads 0).
    const int xUnits = m_lastTickXValue > 0 ? m_lastTickXValue : m_valueMax;
    const double ky = ValuePixelsPerUnit();
    // Pixels per x unit, taken from the span between the origin and the last tick. Example: last
    // tick at 440, origin at 40 and 100 units give 4.0, so group 25 lands at x 140.
    const double kx = double(m_lastTickX - m_originX) / xUnits;
    // The previous brush is put back afterwards, so later drawing is not filled black.
    const QBrush previousBrush = dc.brush();
    dc.setBrush(Qt::black);
    for (const st_graph_series& series : m_seriesList) {
        if (series.points.isEmpty())
            continue;
        const st_graph_point& first = series.points.first();
        const int x = m_originX + int(first.group * kx);
        const int y = m_originY - int(first.value * ky);
        graphpaint::Ellipse(dc, x - 3, y - 3, x + 3, y + 3);
    }
    dc.setBrush(previousBrush);
}

void CGraph::DrawBoxWhiskerGraph(QPainter& dc) {
    const int n = int(m_seriesList.size());
    if (n == 0)
        return;
    // Each series gets an equal slot of the plot's width. Example: 600 pixels and 4 series give
    // 150, so the box centres sit 75, 225, 375 and 525 pixels right of the origin.
    const int slot = m_plotWidth / n;
    const double perUnit = ValuePixelsPerUnit();
    auto at = [&](int value) { return m_originY - int(value * perUnit); };
    const QPen previousPen = dc.pen();
    const QBrush previousBrush = dc.brush();
    dc.setBrush(Qt::black);
    for (int i = 1; i <= n; ++i) {
        const st_graph_series& series = m_seriesList.at(std::size_t(i - 1));
        QList<int> values;
        // Values are looked up by group number 0 to count − 1, not by point position; a group the
        // series lacks reads 0.
        for (int g = 0; g < series.GetPointCount(); ++g)
            values.append(series.GetData(g));
        const std::optional<CGraphBoxStats> stats = CGraphBoxStats::Of(values);
        // A series for which CGraphBoxStats::Of gives nothing leaves its slot empty.
        if (!stats)
            continue;
        const int c = m_originX + i * slot - slot / 2;
        const int boxWidth = int(slot * 0.8);
        const int left = c - boxWidth / 2;
        const int right = left + boxWidth;
        // Each whisker end is a bar 3 pixels high: below the maximum and above the minimum.
        // Between them runs a stem 4 pixels wide.
        graphpaint::Rectangle(dc, left, at(stats->maximum), right, at(stats->maximum) + 3);
        graphpaint::Rectangle(dc, left, at(stats->minimum), right, at(stats->minimum) - 3);
        graphpaint::Rectangle(dc, c - 2, at(stats->maximum), c + 2, at(stats->minimum) - 3);
        graphpaint::Rectangle(dc, left, at(stats->q3), right, at(stats->q1));
        graphpaint::SelectPen(dc, QColor(255, 0, 0));
        graphpaint::Line(dc, left, at(stats->median), right, at(stats->median));
        // The pen goes back after each red median, so the next series' boxes use the caller's pen.
        dc.setPen(previousPen);
    }
    dc.setBrush(previousBrush);
}
