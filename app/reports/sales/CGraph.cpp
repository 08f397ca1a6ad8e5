/*
 * Draws the chart onto a painter in one pass. DrawChart paints the framed white area and the
 * title, and LayOutPlot sets the origin and plot size from the graph type and font metrics.
 * DrawLegend then cuts the plot width back to the legend's left edge, and PlaceOrigin shifts the
 * origin when the first points are negative. Finally the axes are drawn and DrawSeriesByType draws
 * the series. The layout fields (area, origin, plot, quadrant) are rewritten on each draw, and the
 * tick and scaling helpers read them, so their values hold only after DrawChart has run.
 */
#include "app/reports/sales/CGraph.h"

#include "app/reports/sales/CGraphPainting.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Cell height (ascent + descent) of the chart's font per pixel of em size, measured large so
// that hinting does not disturb it.
double ChartCellPerEm() {
    // The lambda runs once, on the first call; every later chart reuses the measured ratio.
    static const double ratio = [] {
        QFont probe(u"Arial"_s);
        probe.setWeight(QFont::Bold);
        probe.setPixelSize(1000);
        const QFontMetrics metrics(probe);
        const int cell = metrics.ascent() + metrics.descent();
        // A 1000-pixel font whose ascent plus descent is 1150 gives a ratio of 1.15. A zero cell
        // falls back to 1.0, so MakeFont never divides by zero.
        return cell > 0 ? cell / 1000.0 : 1.0;
    }();
    return ratio;
}

// The types whose plot has no axes and whose origin stays where the layout put it.
bool IsPieGraphType(int type) {
    return type == CGraph::Pie || type == CGraph::Pie3D;
}

// These types skip PlaceOrigin, so m_quadrant keeps the value it already has (1 at construction).
bool GraphKeepsQuadrant(int type) {
    return IsPieGraphType(type) || type == CGraph::Line3D || type == CGraph::BoxWhisker;
}

} // namespace

QString CGraph::UnknownTypeNotice() {
    return u"No graph type to display"_s;
}

CGraph::CGraph(int graphType) : m_graphType(graphType), m_is3D(graphType == Bar3D ? 1 : 0) {}

CGraph::~CGraph() = default;

void CGraph::AddSeries(st_graph_series series) {
    // The count only grows here. DrawLegend draws this many rows.
    m_maxPointCount = std::max(m_maxPointCount, series.GetPointCount());
    m_seriesList.push_back(std::move(series));
}

void CGraph::SetXAxisTitle(const QString& text) {
    m_xAxisTitle = text;
    m_xTitleLength = int(text.size());
}

void CGraph::SetColor(int group, const QColor& colour) {
    m_colourList.push_back(st_graph_colour{group, colour});
}

QColor CGraph::GetColor(int index) const {
    if (index < 0 || index >= int(m_colourList.size()))
        return QColor(Qt::black);
    return m_colourList.at(std::size_t(index)).colour;
}

void CGraph::SetLegend(int group, const QString& caption) {
    if (m_graphType == Scatter)
        return;
    m_legend.Add(group, caption);
    m_hasLegend = 1;
    // The longest caption in characters; DrawLegend uses it to size the colour swatches.
    m_legendCaptionLength = std::max(m_legendCaptionLength, int(caption.size()));
}

void CGraph::SetValueAxisRange(int maximum, int step) {
    m_valueMin = 0;
    m_valueMax = maximum > 0 ? maximum : 1;
    // A maximum of 50 with a step of 80 becomes one tick of 50.
    if (step > m_valueMax) {
        m_tickStep = m_valueMax;
        m_tickCount = 1;
        return;
    }
    // A step of 0 or below would never reach the maximum: one unit a tick instead.
    m_tickStep = step > 0 ? step : 1;
    m_tickCount = m_valueMax / m_tickStep;
    // A maximum of 100 with a step of 30 needs 4 ticks: 3 ticks reach only 90, so the last tick
    // lands at 120.
    if (m_tickCount * m_tickStep < m_valueMax)
        ++m_tickCount;
}

void CGraph::ClearAll() {
    m_seriesList.clear();
    m_legend.entries.clear();
    m_colourList.clear();
}

int CGraph::FittedFontHeight(int start, int length, int room) {
    int height = start;
    // With start 24, length 20 and room 200: 20×12 = 240 is too wide, then 20×11 = 220 is too
    // wide, and height 20 gives 200, which fits. A length of 0 keeps the start height.
    while (length * (height / 2) > room && height > 0)
        height -= 2;
    return height;
}

QFont CGraph::MakeFont(int height) {
    QFont font(u"Arial"_s);
    font.setWeight(QFont::Bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    // A font cannot be smaller than a pixel; text that tiny is a dot at most.
    font.setPixelSize(std::max(1, int(std::lround(std::max(height, 1) / ChartCellPerEm()))));
    return font;
}

int CGraph::AxisTitleFontHeight() const {
    // In a wide area the vertical y title is fitted to the height; otherwise the x title is fitted
    // to the width.
    if (m_areaWidth > m_areaHeight)
        return FittedFontHeight(16, int(m_yAxisTitle.size()), m_areaHeight);
    return FittedFontHeight(16, int(m_xAxisTitle.size()), m_areaWidth);
}

void CGraph::DrawChart(QPainter& dc) {
    const QPaintDevice* device = dc.device();
    // A painter with no device, or one that is not active, draws nothing and leaves the layout
    // fields from the last draw.
    if (!device || !dc.isActive())
        return;
    const int width = device->width();
    const int height = device->height();
    // save and restore bracket everything drawn, so the painter state is put back even where a
    // step does not restore it itself.
    dc.save();

    // A frame in the current pen round a white area.
    const QBrush previousBrush = dc.brush();
    dc.setBrush(QColor(255, 255, 255));
    graphpaint::Rectangle(dc, 0, 0, width, height);
    dc.setBrush(previousBrush);

    m_areaHeight = height - 20;
    m_areaWidth = width - 5;

    m_titleFontHeight = FittedFontHeight(24, int(m_title.size()), m_areaWidth);
    const QRect titleRect(0, 10, width, height - 10);
    if (!m_title.isEmpty() && titleRect.isValid()) {
        const QFont previousFont = dc.font();
        const QPen previousPen = dc.pen();
        dc.setFont(MakeFont(m_titleFontHeight));
        dc.setPen(Qt::black);
        dc.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_title);
        dc.setPen(previousPen);
        dc.setFont(previousFont);
    }

    // LayOutPlot must run before the legend, which then replaces the plot width it set.
    LayOutPlot();
    if (m_hasLegend == 1) {
        const int legendLeft = DrawLegend(dc);
        // The plot ends 10 pixels short of the legend box.
        m_plotWidth = legendLeft - m_originX - 10;
    }

    // A window too small to hold a plot shows the frame, title and legend only.
    if (m_plotWidth > 0 && m_plotHeight > 0) {
        // LayOutPlot has just reset the origin, so PlaceOrigin's shift does not build up over
        // repeated draws.
        if (!GraphKeepsQuadrant(m_graphType))
            PlaceOrigin();
        if (!IsPieGraphType(m_graphType))
            DrawAxes(dc);
        DrawSeriesByType(dc);
    }
    dc.restore();
}

void CGraph::LayOutPlot() {
    if (IsPieGraphType(m_graphType)) {
        // Pies have no axes or titles to leave room for, so fixed margins are used.
        m_plotWidth = m_areaWidth - 10;
        m_originX = 5;
        m_plotHeight = m_areaHeight - 50;
        m_originY = m_areaHeight - 5;
        return;
    }
    QFont titleFont = MakeFont(AxisTitleFontHeight());
    const QFontMetrics metrics(titleFont);
    const int charHeight = metrics.ascent() + metrics.descent();
    // Extra room at the left for the y-axis title, when there is one.
    const int extra = m_yAxisTitle.isEmpty() ? 0 : charHeight + 10;
    const int charWidth = metrics.averageCharWidth();
    if (m_graphType == Scatter) {
        m_originX = m_xTitleLength * charWidth + 5 + extra;
        m_originY = m_areaHeight - charHeight - 15;
    } else {
        // Room for the value labels: digits of the maximum times half the value font size, plus
        // 50. A maximum of 1000 gives 4×6+50 = 74.
        m_originX = int(QString::number(m_valueMax).size()) * (m_valueFontSize / 2) + 50;
        m_originY = m_areaHeight - 50;
    }
    m_plotHeight = m_originY - 40;
    m_plotWidth = m_areaWidth - m_originX - 5;
}

int CGraph::DrawLegend(QPainter& dc) {
    const int rows = m_maxPointCount;
    // One 18-pixel row per group (m_maxPointCount, not the number of legend entries), plus 26 for
    // the heading.
    const int boxHeight = 18 * rows + 26;
    const int top = m_areaHeight / 2 - boxHeight / 2;
    const int right = m_areaWidth - 5;
    // The box by the captions' length in characters, the swatches at its right after room for
    // the captions at half the font height a character.
    const int charWidth = int(m_legendFontSize * 0.66);
    // At a font size of 12, charWidth is int(7.92) = 7. A longest caption of 10 gives an estimate
    // of 95 and a swatch of max(0, 95−10−6×10−5) = 20.
    const int estimatedWidth = m_legend.longestCaption * charWidth + 25;
    const int swatchWidth =
        std::max(0, estimatedWidth - 10 - (m_legendFontSize / 2) * m_legendCaptionLength - 5);
    // Captions wider than the estimate widen the box: a caption never runs into its swatch.
    const QFont captionFont = MakeFont(m_legendFontSize);
    const QFontMetrics captionMetrics(captionFont, dc.device());
    int captionWidth = 0;
    for (int i = 0; i < rows; ++i)
        captionWidth = std::max(captionWidth, captionMetrics.horizontalAdvance(m_legend.GetLabel(i)));
    m_legendWidth = std::max(estimatedWidth, 5 + captionWidth + 5 + swatchWidth + 5);
    const int left = right - m_legendWidth;
    graphpaint::Rectangle(dc, left, top, right, top + boxHeight);

    const QFont previousFont = dc.font();
    dc.setFont(MakeFont(16));
    // The heading is roughly centred by stepping back three average character widths from the box
    // middle.
    graphpaint::TextOut(dc, left + m_legendWidth / 2 - 3 * dc.fontMetrics().averageCharWidth(), top + 3,
                        u"Легенда"_s);
    dc.setFont(captionFont);
    const QBrush previousBrush = dc.brush();
    for (int i = 0; i < rows; ++i) {
        const int y = top + 25 + 18 * i;
        graphpaint::TextOut(dc, left + 5, y, m_legend.GetLabel(i));
        dc.setBrush(GetColor(i));
        graphpaint::Rectangle(dc, right - 5 - swatchWidth, y, right - 5, y + 12);
        dc.setBrush(previousBrush);
    }
    dc.setFont(previousFont);
    return left;
}

void CGraph::PlaceOrigin() {
    int xMin = 0;
    int yMin = 0;
    for (const st_graph_series& series : m_seriesList) {
        // Only each series' first point decides the quadrant.
        const st_graph_point first = series.points.isEmpty() ? st_graph_point() : series.points.first();
        xMin = std::min(xMin, first.group);
        yMin = std::min(yMin, first.value);
    }
    // Quadrant 1 has nothing negative, 2 a negative group, 3 a negative value and 4 both. A
    // negative group moves the origin to mid-width, and a negative value moves it to mid-height.
    if (xMin >= 0)
        m_quadrant = yMin >= 0 ? 1 : 3;
    else
        m_quadrant = yMin >= 0 ? 2 : 4;
    if (m_quadrant == 2 || m_quadrant == 4)
        m_originX += m_plotWidth / 2;
    if (m_quadrant == 3 || m_quadrant == 4)
        m_originY -= m_plotHeight / 2;
}

int CGraph::TickSpacing() const {
    // With a plot height of 310, 2-D and 4 ticks: (310−10)/4 = 75 pixels. In quadrant 3 it is
    // 150/4 = 37.
    const int length = m_is3D ? m_plotHeight : m_plotHeight - 10;
    const bool middleAxis = m_quadrant == 3 || m_quadrant == 4;
    return (middleAxis ? length / 2 : length) / m_tickCount;
}

int CGraph::ValueAxisReach() const {
    return m_quadrant == 3 || m_quadrant == 4 ? m_plotHeight / 2 : m_plotHeight;
}

double CGraph::ValuePixelsPerUnit() const {
    // 75 pixels a tick at a step of 30 gives 2.5 pixels per unit.
    return double(TickSpacing()) / m_tickStep;
}

int CGraph::ScaleValue(int group, const st_graph_series& series, double pixelsPerUnit) const {
    // Held within the range of int before truncating (a bar stops at the plot's end anyway).
    constexpr double limit = std::numeric_limits<int>::max();
    // Clamping first keeps the double-to-int conversion within range; an out-of-range conversion
    // is undefined.
    return int(std::clamp(series.GetData(group) * pixelsPerUnit, -limit, limit));
}

int CGraph::SeriesCentre(int i, int slot) const {
    if (m_quadrant == 2 || m_quadrant == 4)
        return m_originX - m_plotWidth / 2 + i * slot - slot / 2;
    return m_originX + i * slot - slot / 2;
}

void CGraph::DrawSeriesByType(QPainter& dc) {
    switch (m_graphType) {
    case Bar:
    case Bar3D:
        DrawBarGraph(dc);
        break;
    case Line:
        DrawLineGraph(dc);
        break;
    case Pie:
    case Pie3D:
        DrawPieGraph(dc);
        break;
    case Scatter:
        DrawScatterGraph(dc);
        break;
    case BoxWhisker:
        DrawBoxWhiskerGraph(dc);
        break;
    case StackedBar:
    case StackedBar3D:
        DrawStackedBarGraph(dc);
        break;
    case XYLine:
        DrawXYLineGraph(dc);
        break;
    case Line3D:
        Draw3DLineGraph(dc);
        break;
    default:
        // Drawing runs inside a paint: a message box here would stop the paint and come back
        // with every repaint, so the plot says it instead.
        DrawNotice(dc, UnknownTypeNotice());
        break;
    }
}

void CGraph::DrawNotice(QPainter& dc, const QString& text) {
    // The notice is centred in the plot rectangle, which reaches up from the origin by the plot
    // height.
    const QRect plot(m_originX, m_originY - m_plotHeight, m_plotWidth, m_plotHeight);
    const QFont previousFont = dc.font();
    const QPen previousPen = dc.pen();
    dc.setFont(MakeFont(16));
    dc.setPen(Qt::black);
    dc.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, text);
    dc.setPen(previousPen);
    dc.setFont(previousFont);
}
