// The chart's axes: lines, the 3-D box, titles, value ticks and category ticks.
#include "app/reports/sales/CGraph.h"
#include "app/reports/sales/CGraphPainting.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

using namespace Qt::StringLiterals;

using graphpaint::TextOut;

namespace {

// Grid lines at labelled ticks; the lighter colour is for the 3-D half ticks and the scatter
// graph's quadrant-2 grid.
const QColor ChartGridColour(128, 128, 128);
const QColor ChartHalfGridColour(225, 225, 225);

// Draws a grid line in its own pen and puts the previous pen back.
void DrawChartGridLine(QPainter& dc, const QColor& colour, const QList<QPoint>& points) {
    const QPen previous = dc.pen();
    graphpaint::SelectPen(dc, colour);
    graphpaint::Polyline(dc, points);
    dc.setPen(previous);
}

} // namespace

// Changes the origin and plot size in place, so every later drawing step sees the shifted values,
// and a second call without resetting them shifts them again.
void CGraph::DrawAxes(QPainter& dc) {
    m_depth = 0;
    if (m_is3D) {
        // With a plot height of 200 and a factor of 0.1, d is 20: the origin moves 20 right and 20
        // up and the plot loses 20 pixels each way; flat charts keep a depth of 0.
        const int d = int(m_plotHeight * m_depthFactor);
        m_originX += d;
        m_originY -= d;
        m_plotWidth -= d;
        m_plotHeight -= d;
        m_depth = d;
    }
    // Stub length in front of a 3-D axis, 0 when flat; a depth of 20 gives 4.
    const int t = int(0.2 * m_depth);
    DrawAxisLines(dc, t);
    DrawAxisTitles(dc);
    DrawValueTicks(dc, t);
    if (m_graphType == Scatter)
        DrawScatterTicks(dc);
    else
        DrawCategoryTicks(dc, t);
}

void CGraph::DrawAxisLines(QPainter& dc, int t) {
    const QPen previous = dc.pen();
    graphpaint::SelectPen(dc, Qt::black, 2);
    // References: the 3-D step below writes the origin back to the front corner for the ticks
    // drawn afterwards, while width and height stay reduced by the depth.
    int& x = m_originX;
    int& y = m_originY;
    const int w = m_plotWidth;
    const int h = m_plotHeight;
    // Quadrant 2 centres the horizontal axis on the origin, 3 the vertical one, 4 both; any other
    // value draws the L from the bottom-left origin.
    switch (m_quadrant) {
    case 2:
        graphpaint::Line(dc, x, y + 1, x, y - h + 1);
        graphpaint::Line(dc, x - w / 2, y + 1, x + w / 2, y + 1);
        break;
    case 3:
        graphpaint::Line(dc, x - 1, y + h / 2, x - 1, y - h / 2);
        graphpaint::Line(dc, x - 1, y, x + w - 1, y);
        break;
    case 4:
        graphpaint::Line(dc, x, y + h / 2, x, y - h / 2);
        graphpaint::Line(dc, x - w / 2, y, x + w / 2, y);
        break;
    default:
        graphpaint::Line(dc, x - 1, y + 1, x - 1, y - h + 1);
        graphpaint::Line(dc, x - 1, y + 1, x + w - 1, y + 1);
        break;
    }
    if (m_is3D && m_quadrant == 1) {
        // The lines above are the back wall's edges; the origin goes back to the front corner.
        const int d = m_depth;
        y += d;
        x -= d;
        // Front axes lengthened by t past the corner, the three receding edges, then the back
        // wall's top and right edges, which close the box with the lines drawn above.
        graphpaint::Line(dc, x, y + t, x, y - h);
        graphpaint::Line(dc, x - t, y, x + w, y);
        graphpaint::Line(dc, x, y, x + d, y - d);
        graphpaint::Line(dc, x, y - h, x + d, y - d - h);
        graphpaint::Line(dc, x + w, y, x + w + d, y - d);
        graphpaint::Polyline(
            dc, {QPoint(x + d, y - d - h), QPoint(x + d + w, y - d - h), QPoint(x + w + d, y - d)});
    }
    dc.setPen(previous);
}

void CGraph::DrawAxisTitles(QPainter& dc) {
    const int height = AxisTitleFontHeight();
    const QFont previousFont = dc.font();
    dc.setFont(MakeFont(height));
    const int charWidth = dc.fontMetrics().averageCharWidth();
    const bool lowerHalf = m_quadrant == 3 || m_quadrant == 4;
    const int yLength = int(m_yAxisTitle.size());
    // Upward text starts at its bottom end, so it begins half the estimated length below the
    // centre: 10 characters of average width 7 start 35 pixels below it.
    const int yTitleAt = (lowerHalf ? m_originY : m_originY - m_plotHeight / 2) + yLength * charWidth / 2;
    graphpaint::TextOutUpward(dc, 10, yTitleAt, m_yAxisTitle);

    const int xLength = int(m_xAxisTitle.size());
    const bool centredAxis = m_quadrant == 2 || m_quadrant == 4;
    // The half length is rounded down first: 9 characters of width 7 start 28 pixels left of the
    // centre.
    const int xTitleAt = (centredAxis ? m_originX : m_originX + m_plotWidth / 2) - (xLength / 2) * charWidth;
    TextOut(dc, xTitleAt, m_areaHeight - 11, m_xAxisTitle);
    dc.setFont(previousFont);
}

void CGraph::DrawValueTicks(QPainter& dc, int t) {
    const QFont previousFont = dc.font();
    dc.setFont(MakeFont(m_valueFontSize));
    const int x = m_originX;
    const int y0 = m_originY;
    const int w = m_plotWidth;
    const int d = m_depth;
    const int s = TickSpacing();
    // A centred value axis still gets its labels at the plot's left edge, half the width away from
    // the axis.
    const int labelShift = (m_quadrant == 2 || m_quadrant == 4) ? w / 2 : 0;
    auto label = [&](int value, int tickY) {
        const QString text = QString::number(value);
        // Each character counts as half the font size: value 250 at size 12 starts 28 pixels left
        // of the axis; 6 pixels up centres it on the tick.
        TextOut(dc, x - int(text.size()) * (m_valueFontSize / 2) - 10 - labelShift, tickY - 6, text);
        // Ends as the last label drawn: the top tick in quadrants 1 and 2, the bottom one in 3 and
        // 4.
        m_lastTickY = tickY;
    };

    switch (m_quadrant) {
    case 1:
        for (int i = 1; i <= m_tickCount; ++i) {
            const int y = y0 - i * s;
            if (m_is3D)
                graphpaint::Line(dc, x - t, y, x, y);
            else
                graphpaint::Line(dc, x - 4, y, x + 3, y);
            if (m_gridLines) {
                if (m_is3D)
                    DrawChartGridLine(dc, ChartGridColour,
                                      {QPoint(x, y), QPoint(x + d, y - d), QPoint(x + d + w, y - d)});
                else
                    DrawChartGridLine(dc, ChartGridColour, {QPoint(x, y), QPoint(x + w, y)});
            }
            label(m_tickStep * i, y);
            if (m_is3D) {
                // Halfway below tick i, each half truncated alone: spacing 40 puts it 20 above the
                // origin for tick 1 and 60 for tick 2.
                const int yb = y0 - int(0.5 * i * s) - int(0.5 * (i - 1) * s);
                graphpaint::Line(dc, x - t, yb, x, yb);
                if (m_gridLines)
                    DrawChartGridLine(dc, ChartHalfGridColour,
                                      {QPoint(x, yb), QPoint(x + d, yb - d), QPoint(x + d + w, yb - d)});
            }
        }
        break;
    case 2: {
        // The scatter graph's value axis carries half the ticks at twice the spacing, each
        // labelled with the value it stands for.
        const bool halfTicks = m_graphType == Scatter;
        // Halved with rounding down: 5 ticks draw two, at 2 and 4 spacings up.
        const int ticks = halfTicks ? m_tickCount / 2 : m_tickCount;
        const int spacing = halfTicks ? 2 * s : s;
        const int valuePerTick = halfTicks ? 2 * m_tickStep : m_tickStep;
        for (int i = 1; i <= ticks; ++i) {
            const int y = y0 - i * spacing;
            graphpaint::Line(dc, x - 3, y, x + 3, y);
            if (m_gridLines)
                DrawChartGridLine(dc, halfTicks ? ChartHalfGridColour : ChartGridColour,
                                  {QPoint(x - w / 2, y), QPoint(x + w / 2, y)});
            label(valuePerTick * i, y);
        }
        break;
    }
    case 3:
    case 4: {
        // 0 where the category axis runs, the positive scale above it and the same scale
        // mirrored below it for the negative values.
        const bool centred = m_quadrant == 4;
        // 2 × tickCount + 1 labels from the top down, 0 at the origin; a count of 4 gives 9.
        for (int k = m_tickCount; k >= -m_tickCount; --k) {
            const int y = y0 - k * s;
            if (centred)
                graphpaint::Line(dc, x - 3, y, x + 3, y);
            else
                graphpaint::Line(dc, x - 4, y, x + 3, y);
            if (m_gridLines && k != 0) {
                if (centred)
                    DrawChartGridLine(dc, ChartGridColour, {QPoint(x - w / 2, y), QPoint(x + w / 2, y)});
                else
                    DrawChartGridLine(dc, ChartGridColour, {QPoint(x, y), QPoint(x + w, y)});
            }
            label(k * m_tickStep, y);
        }
        break;
    }
    default:
        break;
    }
    // The loops of quadrants 1 and 2 start one tick up, so their 0 is written here; quadrants 3
    // and 4 label 0 in their loop.
    if (m_quadrant == 1 || m_quadrant == 2)
        TextOut(dc, x - 1 * (m_valueFontSize / 2) - 10 - labelShift, y0 - 6, u"0"_s);
    dc.setFont(previousFont);
}

void CGraph::DrawCategoryTicks(QPainter& dc, int t) {
    const int n = int(m_seriesList.size());
    if (n == 0)
        return;
    const QFont previousFont = dc.font();
    dc.setFont(MakeFont(m_categoryFontSize));
    const int x = m_originX;
    const int y = m_originY;
    const int d = m_depth;
    // Equal slots rounded down: 600 pixels for 4 series give 150.
    const int slot = m_plotWidth / n;
    const bool centredAxis = m_quadrant == 2 || m_quadrant == 4;
    for (int i = 1; i <= n; ++i) {
        int c = SeriesCentre(i, slot);
        // An odd count on a centred axis puts the middle series on the value axis: of 5, series 3.
        if (centredAxis && n % 2 == 1 && i == n / 2 + 1)
            c = x;
        int labelY = y + 8;
        if (m_quadrant == 1 && m_is3D) {
            // 3-D ticks mark each slot's right edge, with a front stub and a receding floor line;
            // the label stays under the centre.
            const int e = x + i * slot;
            graphpaint::Polyline(dc, {QPoint(e, y + t), QPoint(e, y), QPoint(e + d, y - d)});
        } else if (m_quadrant == 1 || m_quadrant == 2) {
            graphpaint::Line(dc, c, y - 3, c, y + 4);
        } else {
            graphpaint::Line(dc, c, y - 3, c, y + 3);
            // The horizontal axis runs through the middle, so labels go below the plot's bottom.
            labelY = y + m_plotHeight / 2 + 8;
        }
        const QString text = m_seriesList.at(std::size_t(i - 1)).GetLabel();
        TextOut(dc, c - 4 * int(text.size()), labelY, text);
        m_lastTickX = c;
    }
    dc.setFont(previousFont);
}

void CGraph::DrawScatterTicks(QPainter& dc) {
    const QFont previousFont = dc.font();
    dc.setFont(MakeFont(m_categoryFontSize));
    const int charWidth = dc.fontMetrics().averageCharWidth();
    const int x0 = m_originX;
    const int y = m_originY;
    const int w = m_plotWidth;
    const int h = m_plotHeight;
    // Centres the number under the tick by the average character width and records the latest
    // tick's position and value.
    auto tick = [&](int x, int top, int bottom, int labelY, int value) {
        graphpaint::Line(dc, x, top, x, bottom);
        const QString text = QString::number(value);
        TextOut(dc, x - charWidth * int(text.size()) / 2, labelY, text);
        m_lastTickX = x;
        m_lastTickXValue = value;
    };
    if (m_quadrant == 2) {
        const int spacing = w / m_tickCount;
        for (int j = 0; j <= m_tickCount / 2; ++j)
            tick(x0 + j * spacing - w / 2 + 5, y - 3, y + 4, y + 8, m_tickStep * j);
        TextOut(dc, x0 - charWidth / 2, y + 8, u"0"_s);
        for (int j = m_tickCount / 2 + 1; j <= m_tickCount; ++j)
            tick(x0 + j * spacing - w / 2, y - 3, y + 4, y + 8, (j / 2) * m_tickStep);
    } else {
        // 20 pixels stay free before the width is shared: 620 pixels and 6 ticks give 100 per
        // tick.
        const int sx = (w - 20) / m_tickCount;
        for (int i = 1; i <= m_tickCount; ++i) {
            if (m_quadrant == 4)
                tick(x0 + i * sx - w / 2, y + h / 2 - 3, y + h / 2 + 3, y + 8, m_tickStep * i);
            else if (m_quadrant == 3)
                tick(x0 + i * sx, y - 3, y + 3, y + h / 2 + 8, m_tickStep * i);
            else
                tick(x0 + i * sx, y - 3, y + 4, y + 8, m_tickStep * i);
        }
    }
    dc.setFont(previousFont);
}
