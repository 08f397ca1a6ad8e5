#pragma once

#include "app/reports/sales/CGraphRecords.h"

#include <QColor>
#include <QString>
#include <vector>

class QFont;
class QPainter;

// The program's chart control: series of integer points by group, group colours, a legend,
// titles and a value-axis scale, drawn in one call onto a painter: white background, title,
// legend, axes with ticks and grid, then the series in the form of the graph type. Not a
// widget: the owner keeps it as a plain object and draws it onto its own window or an image.
//
// Order of use: construct, set titles, colours, legend and grid option, add the series, set the
// value-axis range, draw.
class CGraph {
public:
    // The graph types the constructor takes.
    enum Type {
        Bar = 0,
        Line = 1,
        Pie = 2,
        Scatter = 3,
        BoxWhisker = 4,
        StackedBar = 20,
        XYLine = 21,
        Bar3D = 30,
        Line3D = 31,
        Pie3D = 32,
        StackedBar3D = 320,
    };

    // Drawn in the plot instead of series for a type the control does not know.
    static QString UnknownTypeNotice();

    // The 3-D option is on exactly for type 30.
    explicit CGraph(int graphType);
    ~CGraph();
    CGraph(const CGraph&) = delete;
    CGraph& operator=(const CGraph&) = delete;

    // Appends the series (drawn in the order added); the number of groups grows to its point
    // count when that is larger.
    void AddSeries(st_graph_series series);
    void SetTitle(const QString& text) { m_title = text; }
    // Sets the category-axis title and its length.
    void SetXAxisTitle(const QString& text);
    void SetYAxisTitle(const QString& text) { m_yAxisTitle = text; }
    // Appends a colour entry; entries are read back by position, not by group.
    void SetColor(int group, const QColor& colour);
    // The colour of the index-th entry in the order added; black past the end.
    QColor GetColor(int index) const;
    // Appends a legend entry (ignored by the scatter graph) and turns the legend on.
    void SetLegend(int group, const QString& caption);
    // 1 draws grid lines.
    void SetGridLines(int on) { m_gridLines = on; }
    // The value axis from 0 to `maximum` (1 when not positive) in ticks of `step` (1 when not
    // positive; the whole axis in one tick when the step exceeds it).
    void SetValueAxisRange(int maximum, int step);
    // Removes every series, legend entry and colour entry; everything else stays.
    void ClearAll();
    // Draws the whole chart over the painter's device (its width and height are the client
    // area). Pens, brushes and fonts the chart selects are put back before it returns.
    void DrawChart(QPainter& dc);

    // ---- What the model and the last drawing hold ----
    int GraphType() const { return m_graphType; }
    int Is3D() const { return m_is3D; }
    const std::vector<st_graph_series>& Series() const { return m_seriesList; }
    const st_graph_legend& Legend() const { return m_legend; }
    int HasLegend() const { return m_hasLegend; }
    int MaxPointCount() const { return m_maxPointCount; }
    QString Title() const { return m_title; }
    int GridLines() const { return m_gridLines; }
    int ValueMin() const { return m_valueMin; }
    int ValueMax() const { return m_valueMax; }
    int TickStep() const { return m_tickStep; }
    int TickCount() const { return m_tickCount; }
    int AreaWidth() const { return m_areaWidth; }
    int AreaHeight() const { return m_areaHeight; }
    int OriginX() const { return m_originX; }
    int OriginY() const { return m_originY; }
    int PlotWidth() const { return m_plotWidth; }
    int PlotHeight() const { return m_plotHeight; }
    int LegendWidth() const { return m_legendWidth; }
    int Depth() const { return m_depth; }
    int Quadrant() const { return m_quadrant; }
    int LastTickX() const { return m_lastTickX; }
    int LastTickY() const { return m_lastTickY; }
    // The font height the title was drawn with.
    int TitleFontHeight() const { return m_titleFontHeight; }

    // The height of the font, at most `start` and lowered by 2 while `length` characters at
    // half the height each are wider than `room` (and the height is above 0).
    static int FittedFontHeight(int start, int length, int room);
    // "Arial", bold, of the given cell height (ascent + descent) in pixels.
    static QFont MakeFont(int height);

private:
    // Layout of the plot rectangle by graph type; the axis-title font's metrics are read here.
    void LayOutPlot();
    // The axis-title font height, as the titles and the window's shape allow.
    int AxisTitleFontHeight() const;
    // Draws the legend box at the right and answers its left edge.
    int DrawLegend(QPainter& dc);
    // The quadrant from the first points of the series, and the origin moved into the plot.
    void PlaceOrigin();
    void DrawAxes(QPainter& dc);
    void DrawAxisLines(QPainter& dc, int t);
    void DrawAxisTitles(QPainter& dc);
    void DrawValueTicks(QPainter& dc, int t);
    void DrawCategoryTicks(QPainter& dc, int t);
    void DrawScatterTicks(QPainter& dc);
    void DrawSeriesByType(QPainter& dc);
    void DrawNotice(QPainter& dc, const QString& text);
    // The pixels between two ticks of the value axis. With the category axis in the middle of
    // the plot each half holds the whole scale: upward for values above 0, downward below it.
    int TickSpacing() const;
    // The pixels from the category axis to the end of the value axis: how far a bar may reach.
    int ValueAxisReach() const;
    // The pixels one unit of value takes on the value axis as its ticks are labelled: a bar
    // reaching a tick stands as high as the value written there.
    double ValuePixelsPerUnit() const;
    // The series' value of the group times the pixels per unit, truncated.
    int ScaleValue(int group, const st_graph_series& series, double pixelsPerUnit) const;

    void DrawBarGraph(QPainter& dc);
    void DrawStackedBarGraph(QPainter& dc);
    void DrawLineGraph(QPainter& dc);
    void DrawXYLineGraph(QPainter& dc);
    void Draw3DLineGraph(QPainter& dc);
    void DrawScatterGraph(QPainter& dc);
    void DrawBoxWhiskerGraph(QPainter& dc);
    void DrawPieGraph(QPainter& dc);
    // The centre of series i (1-based) on the category axis; in quadrants 2 and 4 the axis is
    // centred on the origin.
    int SeriesCentre(int i, int slot) const;

    int m_tickStep = 10;
    std::vector<st_graph_series> m_seriesList;
    int m_graphType = 0;
    int m_areaHeight = 0;
    int m_areaWidth = 0;
    std::vector<st_graph_colour> m_colourList;
    QString m_yAxisTitle;
    QString m_xAxisTitle;
    int m_originY = 0;
    int m_originX = 0;
    int m_plotHeight = 0;
    int m_plotWidth = 0;
    int m_valueFontSize = 12;
    int m_categoryFontSize = 12;
    int m_legendFontSize = 12;
    int m_tickCount = 10;
    int m_valueMin = 0;
    int m_valueMax = 100;
    int m_maxPointCount = 0;
    st_graph_legend m_legend;
    int m_hasLegend = 0;
    int m_legendWidth = 0;
    int m_xTitleLength = 0;
    QString m_title;
    int m_gridLines = 0;
    int m_legendCaptionLength = 0;
    int m_lastTickY = 0;
    int m_lastTickX = 0;
    int m_lastTickXValue = 0; // the value written at the last category tick of the scatter graph
    int m_depth = 0;
    double m_depthFactor = 0.05;
    int m_quadrant = 1;
    int m_is3D = 0;
    int m_titleFontHeight = 0;
};
