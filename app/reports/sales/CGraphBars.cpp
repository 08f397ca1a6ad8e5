// The chart's bars: side by side per series (types 0 and 30) and stacked (types 20 and 320).
#include "app/reports/sales/CGraph.h"
#include "app/reports/sales/CGraphPainting.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

using graphpaint::Rectangle;

namespace {

// Pen and brush of the colour for one figure; the previous ones are put back afterwards.
class ChartFillScope {
public:
    // Saves the painter's pen and brush and puts them back on destruction; withPen false keeps the
    // current pen as the outline, and copying is removed so no second restore can happen.
    ChartFillScope(QPainter& dc, const QColor& colour, bool withPen)
        : m_dc(dc), m_pen(dc.pen()), m_brush(dc.brush()) {
        if (withPen)
            graphpaint::SelectPen(dc, colour);
        dc.setBrush(colour);
    }
    ~ChartFillScope() {
        m_dc.setPen(m_pen);
        m_dc.setBrush(m_brush);
    }
    ChartFillScope(const ChartFillScope&) = delete;
    ChartFillScope& operator=(const ChartFillScope&) = delete;

private:
    QPainter& m_dc;
    const QPen m_pen;
    const QBrush m_brush;
};

} // namespace

void CGraph::DrawBarGraph(QPainter& dc) {
    const int n = int(m_seriesList.size());
    const int groups = m_maxPointCount;
    // Guards the divisions by the series and group counts below.
    if (n == 0 || groups == 0)
        return;
    const int x = m_originX;
    const int y = m_originY;
    const int w = m_plotWidth;
    const int d = m_depth;
    const int slot = w / n;
    // A slot's share, 0.8 in 3-D and 0.6 flat, split among the groups: slot 150 with 3 groups flat
    // gives bars of 30 and a group 90 wide.
    const int barWidth = int(slot * (m_is3D ? 0.8 : 0.6) / groups);
    const int groupWidth = groups * barWidth;
    // The bars follow the ticks of the value axis and stop at its end.
    const double perUnit = ValuePixelsPerUnit();
    const int reach = ValueAxisReach();
    const bool centredAxis = m_quadrant == 2 || m_quadrant == 4;
    const bool middleAxis = m_quadrant == 3 || m_quadrant == 4;

    for (int i = 1; i <= n; ++i) {
        const st_graph_series& series = m_seriesList.at(std::size_t(i - 1));
        int c = SeriesCentre(i, slot);
        // With a centred axis series n / 2 + 1 is put on the value axis for any count, series 3 of
        // 4 included.
        if (centredAxis && i == n / 2 + 1)
            c = x;
        for (int g = 0; g < groups; ++g) {
            const int value = series.GetData(g);
            // Negative values have no room below an axis at the bottom of the plot.
            if (value < 0 && !middleAxis)
                continue;
            // Bar height ignores sign here and never passes the value axis's reach.
            const int height = std::min(std::abs(ScaleValue(g, series, perUnit)), reach);
            const int top = value < 0 ? y : y - height;
            const int bottom = value < 0 ? y + height : y;
            // Groups run left to right around the centre: centre 200, group width 90, group 1
            // starts at 185.
            const int left = c + g * barWidth - groupWidth / 2;
            const int right = left + barWidth;
            const QColor colour = GetColor(g);
            // Outside quadrant 1 the bar is filled without selecting a pen and may hang below the
            // axis.
            if (m_quadrant != 1) {
                const ChartFillScope fill(dc, colour, false);
                Rectangle(dc, left, top, right, bottom);
                continue;
            }
            {
                const ChartFillScope fill(dc, colour, true);
                // Reaching here means quadrant 1, where negative values were skipped, so the bar
                // always ends on the axis.
                Rectangle(dc, left, top, right, y);
            }
            if (m_is3D) {
                // The right side is 35 darker per channel and the lid 35 lighter; the side's scope
                // closes before the lid's opens.
                const QColor side = graphpaint::Darker(colour, 35);
                const QColor lid = graphpaint::Lighter(colour, 35);
                {
                    const ChartFillScope fill(dc, side, true);
                    graphpaint::Polygon(dc, {QPoint(right, top), QPoint(right, y), QPoint(right + d, y - d),
                                             QPoint(right + d, top - d)});
                }
                const ChartFillScope fill(dc, lid, true);
                graphpaint::Polygon(dc, {QPoint(left, top), QPoint(right, top), QPoint(right + d, top - d),
                                         QPoint(left + d, top - d)});
            }
        }
    }
}

void CGraph::DrawStackedBarGraph(QPainter& dc) {
    const int n = int(m_seriesList.size());
    if (n == 0)
        return;
    const int x = m_originX;
    const int reach = ValueAxisReach();
    const int slot = m_plotWidth / n;
    // One bar per series, 0.6 of its slot, centred in it: slot 150 at series 1 gives a 90-pixel
    // bar starting 30 right of the origin.
    const int barWidth = int(slot * 0.6);
    const double perUnit = ValuePixelsPerUnit();
    for (int i = 1; i <= n; ++i) {
        const st_graph_series& series = m_seriesList.at(std::size_t(i - 1));
        const int c = x + i * slot - slot / 2;
        const int left = c - barWidth / 2;
        const int right = left + barWidth;
        int base = m_originY;
        for (int g = 0; g < m_maxPointCount; ++g) {
            const int value = series.GetData(g);
            // Negative values add nothing to the stack.
            if (value < 0)
                continue;
            int piece = int(value * perUnit);
            if (value > 0 && piece == 0)
                piece = int(perUnit);
            // Each piece is capped at the reach on its own, so the whole stack is not; the next
            // piece starts on this one's top.
            const int top = base - std::min(reach, piece);
            const ChartFillScope fill(dc, GetColor(g), true);
            Rectangle(dc, left, top, right, base);
            base = top;
        }
    }
}
