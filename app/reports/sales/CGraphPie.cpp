// The chart's pies (types 2 and 32): one pie per series side by side, a slice per positive
// group, percentage labels with leader lines and the series label under each pie.
#include "app/reports/sales/CGraph.h"
#include "app/reports/sales/CGraphPainting.h"
#include "app/reports/sales/CGraphPieLayout.h"

#include <QFontMetrics>
#include <QPainter>

void CGraph::DrawPieGraph(QPainter& dc) {
    const int n = int(m_seriesList.size());
    const QFontMetrics metrics = dc.fontMetrics();
    const int cwPad = metrics.maxWidth() + 10;
    const int th = metrics.ascent() + metrics.descent() + 6;
    const int r = CGraphPieLayout::Radius(m_plotWidth, m_plotHeight, n, cwPad);
    if (r <= 0)
        return;
    const int cy = (m_plotHeight + 60) / 2;
    const QPen previousPen = dc.pen();
    const QBrush previousBrush = dc.brush();
    for (int i = 1; i <= n; ++i) {
        const st_graph_series& series = m_seriesList.at(std::size_t(i - 1));
        const CGraphPieLayout pie =
            CGraphPieLayout::Of(series, m_maxPointCount, i, n, m_originX, m_plotWidth, cy, r, cwPad, th);
        graphpaint::TextOut(dc, pie.seriesLabelAt.x(), pie.seriesLabelAt.y(), series.GetLabel());
        for (const CGraphPieSlice& slice : pie.slices) {
            const QColor colour = GetColor(slice.group);
            graphpaint::SelectPen(dc, colour);
            dc.setBrush(colour);
            // Angles run from the left edge counter-clockwise; the painter's zero is the right edge.
            dc.drawPie(pie.bounds.adjusted(0, 0, -1, -1), (180 + slice.startAngle) * 16,
                       (slice.endAngle - slice.startAngle) * 16);
        }
        graphpaint::SelectPen(dc, Qt::black);
        for (const st_pie_label& label : pie.labels) {
            graphpaint::Line(dc, label.anchorX, label.anchorY, label.labelX, label.labelY);
            graphpaint::TextOut(dc, label.textX, label.textY, label.text);
        }
    }
    dc.setPen(previousPen);
    dc.setBrush(previousBrush);
}
