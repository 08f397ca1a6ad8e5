// The chart control drawn into an image: bars to scale, the value axis, pies' slices, the
// legend, and windows or data that leave nothing to divide by.
#include "app/reports/sales/CGraph.h"
#include "app/reports/sales/CGraphPieLayout.h"
#include "tests/app/reports/sales/ChartSeries.h"
#include "tests/app/reports/sales/ChartText.h"
#include "tests/support/MessageRecorder.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QColor Green(0, 150, 0);
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

// The three groups of the income and expenses diagram.
void SetThreeGroups(CGraph& chart, bool withLegend) {
    chart.SetColor(0, Green);
    chart.SetColor(1, Blue);
    chart.SetColor(2, Red);
    if (withLegend) {
        chart.SetLegend(0, u"продажби"_s);
        chart.SetLegend(1, u"вложени материали"_s);
        chart.SetLegend(2, u"доставки"_s);
    }
}

QImage Render(CGraph& chart, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(90, 90, 90));
    QPainter painter(&image);
    chart.DrawChart(painter);
    painter.end();
    return image;
}

QColor At(const QImage& image, int x, int y) {
    if (!image.rect().contains(x, y))
        return QColor();
    return QColor(image.pixel(x, y));
}

// Rows of the colour in the column, counted upward from y while they last.
int RunUpward(const QImage& image, int x, int y, const QColor& colour) {
    int rows = 0;
    while (y - rows >= 0 && At(image, x, y - rows) == colour)
        ++rows;
    return rows;
}

int CountPixels(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += At(image, x, y) == colour ? 1 : 0;
    return count;
}

bool IsDark(const QColor& colour) {
    return colour.isValid() && colour.red() < 100 && colour.green() < 100 && colour.blue() < 100;
}

// Saves the image to $BV_CHART_SHOTS/<name>.png when that folder is given: pictures to look at.
void SaveShot(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("BV_CHART_SHOTS");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name + u".png"_s));
}

TEST(ChartDrawing, BarsStandOnTheAxisInProportionToTheirValuesAndStopAtTheTop) {
    CGraph chart(CGraph::Bar);
    SetThreeGroups(chart, false);
    const QList<QList<int>> values = {{100, 50, 0}, {25, 75, 10}, {250, 1, 60}, {5, -30, 80}};
    for (int i = 0; i < values.size(); ++i)
        chart.AddSeries(MakeChartSeries(QString::number(i + 1), values.at(i)));
    chart.SetValueAxisRange(100, 10);
    const QImage image = Render(chart, 640, 480);
    SaveShot(image, u"bars-scale"_s);

    ASSERT_EQ(chart.Quadrant(), 1); // a later negative value does not move the axes
    const int x = chart.OriginX();
    const int y = chart.OriginY();
    const int h = chart.PlotHeight();
    const int slot = chart.PlotWidth() / 4;
    const int barWidth = int(slot * 0.6 / 3);
    ASSERT_GT(barWidth, 4);
    const double perUnit = double((h - 10) / 10) / 10; // a tick's pixels per its 10 units
    const QList<QColor> colours = {Green, Blue, Red};
    for (int i = 1; i <= 4; ++i) {
        const int c = x + i * slot - slot / 2;
        for (int g = 0; g < 3; ++g) {
            const int v = values.at(i - 1).at(g);
            const int expected = v < 0 ? 0 : std::min(int(v * perUnit), h);
            const int column = c + g * barWidth - 3 * barWidth / 2 + barWidth / 2;
            EXPECT_EQ(RunUpward(image, column, y - 1, colours.at(g)), expected)
                << "series " << i << " group " << g;
        }
    }
}

TEST(ChartDrawing, BarsReachTheTickThatReadsTheirValue) {
    // The diagram's scale: a largest sum of 12345 in ticks of 1371 up to 13710.
    CGraph chart(CGraph::Bar);
    chart.SetColor(0, Green);
    for (int k : {1, 5, 9, 10})
        chart.AddSeries(MakeChartSeries(QString::number(k), {1371 * k}));
    chart.SetValueAxisRange(12345, 12345 / 9);
    const QImage image = Render(chart, 800, 500);
    ASSERT_EQ(chart.TickCount(), 10);
    const int s = (chart.PlotHeight() - 10) / 10;
    const int slot = chart.PlotWidth() / 4;
    int i = 0;
    for (int k : {1, 5, 9, 10}) {
        ++i;
        const int c = chart.OriginX() + i * slot - slot / 2;
        EXPECT_EQ(RunUpward(image, c, chart.OriginY() - 1, Green), k * s) << k;
    }
}

TEST(ChartDrawing, ValueAxisCarriesOneTickPerStepWithGridLinesAcrossThePlot) {
    CGraph chart(CGraph::Bar);
    chart.SetGridLines(1);
    chart.SetValueAxisRange(12345, 1371);
    const QImage image = Render(chart, 640, 480);
    ASSERT_EQ(chart.TickCount(), 10);
    const int x = chart.OriginX();
    const int y = chart.OriginY();
    const int s = (chart.PlotHeight() - 10) / 10;
    ASSERT_GT(s, 8);
    for (int i = 1; i <= 10; ++i) {
        const int tickY = y - i * s;
        EXPECT_TRUE(IsDark(At(image, x - 3, tickY))) << "tick " << i;
        EXPECT_EQ(At(image, x - 3, tickY - s / 2), QColor(Qt::white)) << "between ticks " << i;
        EXPECT_EQ(At(image, x + chart.PlotWidth() / 2, tickY), QColor(128, 128, 128)) << "grid " << i;
    }
    EXPECT_EQ(chart.LastTickY(), y - 10 * s);
    // The axes: the value axis left of the plot, the category axis under it.
    EXPECT_TRUE(IsDark(At(image, x - 1, y - chart.PlotHeight() / 2)));
    EXPECT_TRUE(IsDark(At(image, x + chart.PlotWidth() / 2, y + 1)));
}

TEST(ChartDrawing, ThreeDBarsShrinkThePlotByTheDepthAndShowADarkerSideAndALighterLid) {
    CGraph chart(CGraph::Bar3D);
    chart.SetColor(0, Green);
    chart.AddSeries(MakeChartSeries(u"Януари"_s, {80}));
    chart.SetValueAxisRange(100, 10);
    const QImage image = Render(chart, 640, 480);

    const int areaHeight = 480 - 20;
    const int plotHeight = areaHeight - 50 - 40;
    const int depth = int(plotHeight * 0.05);
    EXPECT_EQ(chart.Depth(), depth);
    EXPECT_EQ(chart.PlotHeight(), plotHeight - depth);
    const int slot = chart.PlotWidth();
    const int barWidth = int(slot * 0.8);
    const int left = chart.OriginX() + slot - slot / 2 - barWidth / 2;
    const int h = int(80 * double(chart.PlotHeight() / 10) / 10);
    // The front up to the lid, whose edge takes the front's top row.
    EXPECT_EQ(RunUpward(image, left + barWidth / 2, chart.OriginY() - 1, Green), h - 1);
    EXPECT_EQ(At(image, left + barWidth + depth / 2, chart.OriginY() - h / 2), QColor(0, 115, 0));
    EXPECT_EQ(At(image, left + barWidth / 2, chart.OriginY() - h - depth / 2), QColor(35, 185, 35));
}

TEST(ChartDrawing, StackedBarsPileTheirPiecesAndCutEachAtThePlotHeight) {
    CGraph chart(CGraph::StackedBar);
    SetThreeGroups(chart, false);
    chart.AddSeries(MakeChartSeries(u"a"_s, {40, 0, 30}));
    chart.AddSeries(MakeChartSeries(u"b"_s, {500, 20, 0}));
    chart.SetValueAxisRange(100, 10);
    const QImage image = Render(chart, 640, 480);
    const int h = chart.PlotHeight();
    const double f = double((h - 10) / 10) / 10;
    const int slot = chart.PlotWidth() / 2;
    const int first = chart.OriginX() + slot - slot / 2;
    const int second = chart.OriginX() + 2 * slot - slot / 2;
    const int y = chart.OriginY();
    EXPECT_EQ(RunUpward(image, first, y - 1, Green), int(40 * f));
    EXPECT_EQ(RunUpward(image, first, y - 1 - int(40 * f), Red), int(30 * f));
    EXPECT_EQ(RunUpward(image, second, y - 1, Green), h);
    EXPECT_EQ(At(image, second, y - 1 - h - 1), Blue); // the next piece stands above the cut one
}

TEST(ChartDrawing, NegativeFirstValuesMoveTheAxesIntoTheMiddle) {
    struct Case {
        QList<int> first; // group, value of each series' first point
        int quadrant;
    };
    for (const Case& c : {Case{{0, 5}, 1}, Case{{0, -5}, 3}, Case{{-1, 5}, 2}, Case{{-2, -3}, 4}}) {
        CGraph chart(CGraph::Bar);
        st_graph_series series;
        series.SetData(c.first.at(0), c.first.at(1));
        chart.AddSeries(series);
        chart.AddSeries(MakeChartSeries(u"b"_s, {3}));
        const QImage image = Render(chart, 400, 300);
        EXPECT_EQ(chart.Quadrant(), c.quadrant) << c.first.at(0) << "," << c.first.at(1);
    }
}

// Where a first value is negative the category axis runs through the middle of the plot: it reads
// 0, the scale stands above it and mirrored below it, and bars reach the tick of their value and
// stop at the plot's edges. Above an axis at the bottom (a negative first group) negative bars
// are left out.
TEST(ChartDrawing, TheValueAxisReadsWhatTheBarsStandForInEveryQuadrant) {
    struct Case {
        int type;
        int firstGroup, firstValue; // the first series' only point
        int quadrant;
    };
    const QList<int> values = {100, 250, -300, -50, 70};
    for (const Case& q :
         {Case{CGraph::Bar, 0, -50, 3}, Case{CGraph::Bar, -1, -50, 4}, Case{CGraph::Bar3D, 0, -50, 3}}) {
        CGraph chart(q.type);
        chart.SetColor(0, Green);
        st_graph_series first;
        first.SetData(q.firstGroup, q.firstValue);
        chart.AddSeries(first);
        for (int v : values)
            chart.AddSeries(MakeChartSeries(u"m"_s, {v}));
        chart.SetValueAxisRange(100, 10);
        const QImage image = Render(chart, 640, 480);
        SaveShot(image, u"quadrant-%1-type-%2"_s.arg(q.quadrant).arg(q.type));
        const std::string what = "quadrant " + std::to_string(q.quadrant) + " type " + std::to_string(q.type);
        ASSERT_EQ(chart.Quadrant(), q.quadrant) << what;

        const bool centred = q.quadrant == 4;
        const int x = chart.OriginX();
        const int y = chart.OriginY();
        const int w = chart.PlotWidth();
        const int h = chart.PlotHeight();
        const int axisLength = q.type == CGraph::Bar3D ? h : h - 10;
        const int s = axisLength / 2 / 10;
        const int reach = h / 2;
        ASSERT_GT(s, 12) << what;

        // Ticks every s pixels from the category axis, labelled with the values they stand for.
        const int labelShift = centred ? w / 2 : 0;
        for (int k = -10; k <= 10; ++k) {
            const QString label = QString::number(10 * k);
            EXPECT_TRUE(
                ChartShowsText(image, x - int(label.size()) * 6 - 10 - labelShift, y - k * s - 6, label))
                << what << " tick " << k;
            // (In quadrant 4 the middle series' bar stands over the value axis.)
            if (k != 0 && !centred) {
                EXPECT_TRUE(IsDark(At(image, x - 3, y - k * s))) << what << " tick " << k;
            }
        }

        // Each bar from the category axis to the tick of its value, cut at the plot's edge.
        const int n = int(values.size()) + 1;
        const int slot = w / n;
        for (int i = 2; i <= n; ++i) {
            const int v = values.at(i - 2);
            int c = (centred ? x - w / 2 : x) + i * slot - slot / 2;
            if (centred && i == n / 2 + 1)
                c = x;
            const int column = c + 3;
            const int height = std::min(std::abs(v) / 10 * s, reach);
            // Outlined in the current pen: the rows inside the outline are the bar's colour.
            const int lowest = v >= 0 ? y - 2 : y + height - 2;
            EXPECT_EQ(RunUpward(image, column, lowest, Green), height - 2) << what << " value " << v;
        }
        // Nothing of a bar outside the plot.
        for (int row = 0; row < image.height(); ++row) {
            for (int column = 0; column < image.width(); ++column) {
                if (row < y - h / 2 || row >= y + h / 2) {
                    ASSERT_NE(At(image, column, row), Green) << what << " at " << column << "," << row;
                }
            }
        }
    }

    // Above an axis at the bottom of the plot (a negative first group) a later negative value
    // has no room and is left out.
    CGraph chart(CGraph::Bar);
    SetThreeGroups(chart, false);
    st_graph_series first;
    first.SetData(-1, 5);
    chart.AddSeries(first);
    chart.AddSeries(MakeChartSeries(u"b"_s, {60, -40}));
    chart.SetValueAxisRange(100, 10);
    const QImage image = Render(chart, 640, 480);
    ASSERT_EQ(chart.Quadrant(), 2);
    EXPECT_GT(CountPixels(image, Green), 100);
    EXPECT_EQ(CountPixels(image, Blue), 0);
}

// Lines and scatter dots use the same middle axis: a value stands at the height its tick reads.
TEST(ChartDrawing, LinesAndDotsStandAtTheirValuesAboveAndBelowAMiddleAxis) {
    CGraph line(CGraph::Line);
    line.SetColor(0, Blue);
    line.AddSeries(MakeChartSeries(u"a"_s, {-50}));
    line.AddSeries(MakeChartSeries(u"b"_s, {50}));
    line.SetValueAxisRange(100, 10);
    const QImage lines = Render(line, 640, 480);
    ASSERT_EQ(line.Quadrant(), 3);
    const int s = (line.PlotHeight() - 10) / 2 / 10;
    const int slot = line.PlotWidth() / 2;
    // Each series' dot one pixel lower than the one before.
    EXPECT_EQ(At(lines, line.OriginX() + slot / 2, line.OriginY() + 5 * s + 1), Blue);
    EXPECT_EQ(At(lines, line.OriginX() + slot / 2, line.OriginY() + 5 * s - 4), QColor(Qt::white));
    EXPECT_EQ(At(lines, line.OriginX() + slot + slot / 2, line.OriginY() - 5 * s + 2), Blue);
    EXPECT_EQ(At(lines, line.OriginX() + slot + slot / 2, line.OriginY() - 5 * s - 3), QColor(Qt::white));

    CGraph scatter(CGraph::Scatter);
    st_graph_series point;
    point.SetData(50, -40);
    scatter.AddSeries(point);
    scatter.SetValueAxisRange(100, 10);
    const QImage dots = Render(scatter, 640, 480);
    ASSERT_EQ(scatter.Quadrant(), 3);
    const int dotX = scatter.OriginX() + 5 * ((scatter.PlotWidth() - 20) / 10);
    const int dotY = scatter.OriginY() + 4 * ((scatter.PlotHeight() - 10) / 2 / 10);
    EXPECT_EQ(At(dots, dotX, dotY), QColor(Qt::black));
    EXPECT_EQ(At(dots, dotX, dotY + 6), QColor(Qt::white));
    EXPECT_EQ(At(dots, dotX, dotY - 6), QColor(Qt::white));
}

// The legend box is 7 pixels a character of its longest caption plus 25 wide, 18 a row plus 26
// high, with the swatches at its right; captions wider than that estimate widen the box so that
// each stands whole, clear of its swatch.
TEST(ChartDrawing, LegendBoxHoldsItsLongestCaptionBesideTheSwatches) {
    struct Case {
        QStringList captions;
        bool wider; // the captions need more than the estimate
    };
    for (const Case& c : {Case{{u"продажби"_s, u"вложени материали"_s, u"доставки"_s}, true},
                          Case{{u"продажби"_s, QString(17, u'i'), u"доставки"_s}, false}}) {
        CGraph chart(CGraph::Bar);
        SetThreeGroups(chart, false);
        for (int g = 0; g < 3; ++g)
            chart.SetLegend(g, c.captions.at(g));
        chart.AddSeries(MakeChartSeries(u"Януари"_s, {10, 20, 30}));
        const QImage image = Render(chart, 640, 480);
        SaveShot(image, u"legend-%1"_s.arg(c.wider ? u"wide"_s : u"narrow"_s));
        const std::string what = c.captions.at(1).toStdString();

        if (c.wider) {
            EXPECT_GT(chart.LegendWidth(), 17 * 7 + 25) << what;
        } else {
            EXPECT_EQ(chart.LegendWidth(), 17 * 7 + 25) << what;
        }
        const int right = chart.AreaWidth() - 5;
        const int left = right - chart.LegendWidth();
        const int top = chart.AreaHeight() / 2 - 80 / 2;
        const int middle = left + chart.LegendWidth() / 2;
        EXPECT_TRUE(IsDark(At(image, left, top + 40))) << what;
        EXPECT_TRUE(IsDark(At(image, right - 1, top + 40))) << what;
        EXPECT_TRUE(IsDark(At(image, middle, top))) << what;
        EXPECT_TRUE(IsDark(At(image, middle, top + 79))) << what;
        EXPECT_EQ(At(image, middle, top + 81), QColor(Qt::white)) << what;
        EXPECT_EQ(chart.PlotWidth(), left - chart.OriginX() - 10) << what;

        const QFontMetrics metrics(CGraph::MakeFont(12));
        const QList<QColor> colours = {Green, Blue, Red};
        for (int i = 0; i < 3; ++i) {
            const int y = top + 25 + 18 * i;
            EXPECT_TRUE(ChartShowsText(image, left + 5, y, c.captions.at(i))) << what << " row " << i;
            EXPECT_EQ(At(image, right - 8, y + 6), colours.at(i)) << what << " row " << i;
            // The swatch's outline stands clear of the caption, at the estimate's place where the
            // caption fits it.
            int swatch = left + 5;
            while (swatch < right && At(image, swatch, y + 6) != colours.at(i))
                ++swatch;
            --swatch;
            EXPECT_GE(swatch - (left + 5 + metrics.horizontalAdvance(c.captions.at(i))), 4)
                << what << " row " << i;
            if (!c.wider) {
                EXPECT_EQ(swatch, left + 10 + 6 * 17) << what << " row " << i;
            }
        }
    }
}

TEST(ChartDrawing, PieSlicesRunCounterClockwiseFromTheLeftByTheirShare) {
    CGraph chart(CGraph::Pie);
    SetThreeGroups(chart, true);
    chart.AddSeries(MakeChartSeries(u"Година"_s, {1, 1, 2}));
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    const QFontMetrics metrics = painter.fontMetrics();
    chart.DrawChart(painter);
    painter.end();
    SaveShot(image, u"pie"_s);

    const int r = CGraphPieLayout::Radius(chart.PlotWidth(), chart.PlotHeight(), 1, metrics.maxWidth() + 10);
    ASSERT_GT(r, 20);
    const int cx = chart.OriginX() + chart.PlotWidth() / 2;
    const int cy = (chart.PlotHeight() + 60) / 2;
    struct Probe {
        double angle;
        QColor colour;
    };
    // 0 degrees is the left edge, 90 the bottom, 180 the right, 270 the top.
    for (const Probe& probe :
         {Probe{45, Green}, Probe{135, Blue}, Probe{200, Red}, Probe{250, Red}, Probe{340, Red}}) {
        const double radians = probe.angle * M_PI / 180;
        const int x = int(cx - r / 2.0 * std::cos(radians));
        const int y = int(cy + r / 2.0 * std::sin(radians));
        EXPECT_EQ(At(image, x, y), probe.colour) << probe.angle;
    }
    // Outside the circle the background stays.
    EXPECT_EQ(At(image, cx, cy - r - 3), QColor(Qt::white));
}

TEST(ChartDrawing, PiesWithoutPositiveTotalsAndEmptyChartsDrawNoSlicesAndNoMessage) {
    MessageRecorder recorder;
    for (const QList<QList<int>>& rows : {QList<QList<int>>{{0, 0, 0}}, QList<QList<int>>{{3, -3}},
                                          QList<QList<int>>{{-1}, {0, 0}}, QList<QList<int>>{}}) {
        CGraph chart(CGraph::Pie);
        SetThreeGroups(chart, false);
        for (const QList<int>& values : rows)
            chart.AddSeries(MakeChartSeries(u"a"_s, values));
        const QImage image = Render(chart, 400, 300);
        EXPECT_EQ(CountPixels(image, Green), 0);
        EXPECT_EQ(CountPixels(image, Blue), 0);
    }
    EXPECT_EQ(recorder.count(), 0);
}

TEST(ChartDrawing, UnknownTypeShowsANoticeInThePlotInsteadOfAMessageBox) {
    MessageRecorder recorder;
    CGraph chart(7);
    chart.AddSeries(MakeChartSeries(u"a"_s, {10}));
    const QImage image = Render(chart, 640, 480);
    SaveShot(image, u"unknown-type"_s);
    EXPECT_EQ(recorder.count(), 0);
    EXPECT_EQ(CGraph::UnknownTypeNotice(), u"No graph type to display"_s);
    int dark = 0;
    const int midY = chart.OriginY() - chart.PlotHeight() / 2;
    for (int y = midY - 12; y <= midY + 12; ++y)
        for (int x = chart.OriginX() + 10; x < chart.OriginX() + chart.PlotWidth() - 10; ++x)
            dark += IsDark(At(image, x, y)) ? 1 : 0;
    EXPECT_GT(dark, 50);
}

TEST(ChartDrawing, EveryTypeDrawsInAnyWindowAndWithoutDataWithoutDividingByZero) {
    MessageRecorder recorder;
    const QList<int> types = {0, 1, 2, 3, 4, 20, 21, 30, 31, 32, 320};
    const QList<QSize> sizes = {QSize(1, 1), QSize(3, 2), QSize(40, 30), QSize(90, 70), QSize(400, 300)};
    for (int type : types) {
        for (const QSize& size : sizes) {
            for (int data = 0; data < 3; ++data) {
                CGraph chart(type);
                SetThreeGroups(chart, true);
                chart.SetTitle(u"ДИАГРАМА"_s);
                chart.SetXAxisTitle(u"месеци"_s);
                chart.SetYAxisTitle(u"сума"_s);
                chart.SetGridLines(1);
                if (data == 1) {
                    chart.AddSeries(MakeChartSeries(u"a"_s, {0, 0, 0}));
                    chart.AddSeries(st_graph_series());
                    chart.SetValueAxisRange(0, 0);
                } else if (data == 2) {
                    chart.AddSeries(MakeChartSeries(u"a"_s, {5, -3, 9}));
                    chart.AddSeries(MakeChartSeries(u"b"_s, {-2, 7, 1}));
                    chart.SetValueAxisRange(9, 1);
                }
                const QImage image = Render(chart, size.width(), size.height());
                EXPECT_EQ(chart.AreaWidth(), size.width() - 5);
                EXPECT_EQ(chart.AreaHeight(), size.height() - 20);
                // Even a window of one pixel gets its frame.
                if (size == QSize(1, 1)) {
                    EXPECT_TRUE(IsDark(At(image, 0, 0))) << type;
                }
            }
        }
    }
    EXPECT_EQ(recorder.count(), 0);
}

TEST(ChartDrawing, ThreeDPiesAndStackedBarsLookLikeTheFlatOnes) {
    for (const auto& [type, flat] :
         {std::pair{CGraph::Pie3D, CGraph::Pie}, std::pair{CGraph::StackedBar3D, CGraph::StackedBar}}) {
        QList<QImage> images;
        for (int t : {int(type), int(flat)}) {
            CGraph chart(t);
            SetThreeGroups(chart, true);
            chart.AddSeries(MakeChartSeries(u"a"_s, {30, 20, 10}));
            chart.AddSeries(MakeChartSeries(u"b"_s, {5, 40, 25}));
            chart.SetValueAxisRange(100, 10);
            images.append(Render(chart, 500, 400));
        }
        EXPECT_EQ(images.at(0), images.at(1)) << type;
        EXPECT_GT(CountPixels(images.at(0), Blue), 100) << type;
    }
}

TEST(ChartDrawing, LongTitlesGetASmallerFont) {
    CGraph chart(CGraph::Bar);
    chart.SetTitle(QString(100, u'Д'));
    const QImage image = Render(chart, 500, 300);
    EXPECT_EQ(chart.TitleFontHeight(), 8);
    chart.SetTitle(u"ДИАГРАМА"_s);
    const QImage again = Render(chart, 500, 300);
    EXPECT_EQ(chart.TitleFontHeight(), 24);
}

TEST(ChartDrawing, LineDotsOfEqualValuesSinkOnePixelPerSeries) {
    CGraph chart(CGraph::Line);
    chart.SetColor(0, Blue);
    chart.AddSeries(MakeChartSeries(u"a"_s, {50}));
    chart.AddSeries(MakeChartSeries(u"b"_s, {50}));
    chart.SetValueAxisRange(100, 10);
    const QImage image = Render(chart, 640, 480);
    const int slot = chart.PlotWidth() / 2;
    const int y = int(chart.OriginY() - double((chart.PlotHeight() - 10) / 10) / 10 * 50);
    for (int i = 1; i <= 2; ++i) {
        const int x = chart.OriginX() + i * slot - slot / 2;
        EXPECT_EQ(At(image, x, y + i), Blue) << i;
        // The dot is 6 pixels across, centred on its point and outlined in the current pen.
        int top = y - 8;
        while (At(image, x, top) == QColor(Qt::white))
            ++top;
        EXPECT_EQ(top, y + i - 3) << i;
    }
}

TEST(ChartDrawing, BoxesShareTheValueAxisScaleWithARedMedian) {
    CGraph chart(CGraph::BoxWhisker);
    chart.AddSeries(MakeChartSeries(u"a"_s, {20, 60, 40, 80, 30}));
    chart.SetValueAxisRange(100, 10);
    const QImage image = Render(chart, 640, 480);
    SaveShot(image, u"box"_s);
    const int s = (chart.PlotHeight() - 10) / 10;
    const int c = chart.OriginX() + chart.PlotWidth() / 2;
    auto at = [&](int value) { return chart.OriginY() - int(value * s / 10.0); };
    // Median 40: a red line across the box at the height of the axis' 40.
    EXPECT_EQ(At(image, c + 10, at(40)), QColor(255, 0, 0));
    // The box from Q1 (mid(20, 30) = 25) to Q3 (mid(60, 80) = 70) is black.
    EXPECT_EQ(At(image, c + 10, at(60)), QColor(Qt::black));
    EXPECT_EQ(At(image, c + 10, at(72)), QColor(Qt::white));
    EXPECT_EQ(At(image, c + 10, at(23)), QColor(Qt::white));
    EXPECT_EQ(At(image, c, at(75)), QColor(Qt::black)); // the whisker
}

TEST(ChartDrawing, ScatterDotsStandAtTheirGroupAndValueOnBothScales) {
    CGraph chart(CGraph::Scatter);
    st_graph_series series;
    series.SetData(50, 50);
    chart.AddSeries(series);
    chart.SetValueAxisRange(100, 10);
    const QImage image = Render(chart, 640, 480);
    const double kx = double(chart.LastTickX() - chart.OriginX()) / 100;
    const double ky = double(chart.OriginY() - chart.LastTickY()) / 100;
    EXPECT_EQ(At(image, chart.OriginX() + int(50 * kx), chart.OriginY() - int(50 * ky)), QColor(Qt::black));
    EXPECT_EQ(At(image, chart.OriginX() + int(50 * kx), chart.OriginY() - int(50 * ky) - 6),
              QColor(Qt::white));
}

// The pictures of every type for the eye (only with BV_CHART_SHOTS set).
TEST(ChartDrawing, PicturesOfEveryType) {
    if (qEnvironmentVariableIsEmpty("BV_CHART_SHOTS"))
        GTEST_SKIP() << "BV_CHART_SHOTS names no folder";
    const QStringList months = {u"Януари"_s,    u"Феврурари"_s, u"Март"_s,    u"Април"_s,
                                u"Май"_s,       u"Юни"_s,       u"Юли"_s,     u"Август"_s,
                                u"Септември"_s, u"Октомври"_s,  u"Ноември"_s, u"Декември"_s};
    for (int type : {0, 1, 2, 3, 4, 20, 21, 30, 31}) {
        CGraph chart(type);
        chart.SetXAxisTitle(u"месеци"_s);
        chart.SetYAxisTitle(u"сума"_s);
        SetThreeGroups(chart, true);
        chart.SetGridLines(1);
        chart.SetTitle(u"ДИАГРАМА НА НЕТНИТЕ ПРИХОДИ И РАЗХОДИ ПРЕЗ 2026 ГОДИНА"_s);
        const int count = type == 2 ? 3 : 12;
        for (int m = 0; m < count; ++m) {
            st_graph_series series;
            series.SetLabel(months.at(m));
            if (type == 3) {
                series.SetData(5 + m * 8, 10 + (m * 37) % 85);
            } else {
                // Stacked bars add up the groups: a third of each keeps the stack on the axis.
                const int share = type == 20 ? 3 : 1;
                series.SetData(0, (4000 + (m * 1733) % 7000) / share);
                series.SetData(1, (1000 + (m * 977) % 3000) / share);
                series.SetData(2, (2500 + (m * 2311) % 6000) / share);
            }
            chart.AddSeries(series);
        }
        chart.SetValueAxisRange(type == 3 ? 100 : 12345, type == 3 ? 10 : 12345 / 9);
        SaveShot(Render(chart, 1000, 600), u"type-%1"_s.arg(type));
    }
}

} // namespace
