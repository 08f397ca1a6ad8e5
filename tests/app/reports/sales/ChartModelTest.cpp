// The chart control's model: series, colours, legend, the value-axis scale, and the plain
// geometry of its pies and boxes.
#include "app/reports/sales/CGraph.h"
#include "app/reports/sales/CGraphBoxStats.h"
#include "app/reports/sales/CGraphPieLayout.h"
#include "tests/app/reports/sales/ChartSeries.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct AxisCase {
    int maximum;
    int step;
    int valueMax;
    int tickStep;
    int tickCount;
};

class ChartAxisRange : public ::testing::TestWithParam<AxisCase> {};

TEST_P(ChartAxisRange, GivesTheScale) {
    const AxisCase& c = GetParam();
    CGraph chart(CGraph::Bar);
    chart.SetValueAxisRange(c.maximum, c.step);
    EXPECT_EQ(chart.ValueMin(), 0);
    EXPECT_EQ(chart.ValueMax(), c.valueMax);
    EXPECT_EQ(chart.TickStep(), c.tickStep);
    EXPECT_EQ(chart.TickCount(), c.tickCount);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChartAxisRange,
                         ::testing::Values(AxisCase{0, 5, 1, 1, 1}, AxisCase{1000, 111, 1000, 111, 10},
                                           AxisCase{9, 0, 9, 1, 9}, AxisCase{12345, 1371, 12345, 1371, 10},
                                           AxisCase{100, 10, 100, 10, 10}, AxisCase{-50, 10, 1, 1, 1},
                                           // a step below zero would give no ticks at all
                                           AxisCase{20, -5, 20, 1, 20}, AxisCase{8, 0, 8, 1, 8}));

// Each listed type, 7 and 320 among them, starts with the same scale (0 to 100 in ten ticks of
// 10), quadrant 1, depth 0 and no legend; Is3D is 1 only for type 30.
TEST(ChartModel, StartsWithItsDefaultsAndTheThreeDOptionOnlyForType30) {
    for (int type : {0, 1, 2, 3, 4, 20, 21, 30, 31, 32, 320, 7}) {
        const CGraph chart(type);
        EXPECT_EQ(chart.GraphType(), type);
        EXPECT_EQ(chart.Is3D(), type == 30 ? 1 : 0) << type;
        EXPECT_EQ(chart.ValueMax(), 100);
        EXPECT_EQ(chart.TickStep(), 10);
        EXPECT_EQ(chart.TickCount(), 10);
        EXPECT_EQ(chart.Quadrant(), 1);
        EXPECT_EQ(chart.Depth(), 0);
        EXPECT_EQ(chart.HasLegend(), 0);
    }
}

// A second SetData on group 1 does not replace the 7, yet GetPointCount still counts it: three
// calls give 3 points over two groups.
TEST(ChartModel, SeriesAnswerTheFirstPointOfAGroupAndZeroForAMissingOne) {
    st_graph_series series;
    series.SetData(1, 7);
    series.SetData(0, 3);
    series.SetData(1, 9);
    EXPECT_EQ(series.GetData(1), 7);
    EXPECT_EQ(series.GetData(0), 3);
    EXPECT_EQ(series.GetData(2), 0);
    EXPECT_EQ(series.GetPointCount(), 3);
}

// Series stay in the order they were added, and MaxPointCount is the four points of "b", not a
// sum.
TEST(ChartModel, GroupCountIsTheLargestPointCountOfAnySeries) {
    CGraph chart(CGraph::Bar);
    chart.AddSeries(MakeChartSeries(u"a"_s, {1, 2}));
    chart.AddSeries(MakeChartSeries(u"b"_s, {1, 2, 3, 4}));
    chart.AddSeries(MakeChartSeries(u"c"_s, {1}));
    EXPECT_EQ(chart.MaxPointCount(), 4);
    ASSERT_EQ(chart.Series().size(), 3u);
    EXPECT_EQ(chart.Series().at(1).GetLabel(), u"b"_s);
}

// SetColor ignores the index it is given and appends: the colour set for 5 is read back at
// position 0, the one set for 1 at position 1.
TEST(ChartModel, ColoursAreReadByPositionAndBlackPastTheEnd) {
    CGraph chart(CGraph::Bar);
    chart.SetColor(5, QColor(0, 150, 0));
    chart.SetColor(1, QColor(0, 0, 255));
    EXPECT_EQ(chart.GetColor(0), QColor(0, 150, 0));
    EXPECT_EQ(chart.GetColor(1), QColor(0, 0, 255));
    EXPECT_EQ(chart.GetColor(2), QColor(Qt::black));
    EXPECT_EQ(chart.GetColor(-1), QColor(Qt::black));
}

// The legend also stores captions in call order; longestCaption 17 is the letter count of "вложени
// материали" (7 + space + 9).
TEST(ChartModel, LegendKeepsItsCaptionsInOrderExceptOnTheScatterGraph) {
    CGraph chart(CGraph::Bar);
    chart.SetLegend(2, u"продажби"_s);
    chart.SetLegend(0, u"вложени материали"_s);
    EXPECT_EQ(chart.HasLegend(), 1);
    EXPECT_EQ(chart.Legend().GetLabel(0), u"продажби"_s);
    EXPECT_EQ(chart.Legend().GetLabel(1), u"вложени материали"_s);
    EXPECT_EQ(chart.Legend().GetLabel(2), QString());
    EXPECT_EQ(chart.Legend().longestCaption, 17);

    CGraph scatter(CGraph::Scatter);
    scatter.SetLegend(0, u"точки"_s);
    EXPECT_EQ(scatter.HasLegend(), 0);
    EXPECT_TRUE(scatter.Legend().entries.isEmpty());
}

// ClearAll keeps the title, the scale of 50, the legend flag and longestCaption (8, the letters of
// "продажби"), and MaxPointCount still reports the 3 points of the cleared series.
TEST(ChartModel, ClearAllEmptiesSeriesColoursAndLegendAndKeepsTheRest) {
    CGraph chart(CGraph::Bar);
    chart.SetTitle(u"заглавие"_s);
    chart.SetColor(0, Qt::red);
    chart.SetLegend(0, u"продажби"_s);
    chart.AddSeries(MakeChartSeries(u"Януари"_s, {1, 2, 3}));
    chart.SetValueAxisRange(50, 5);
    chart.ClearAll();
    EXPECT_TRUE(chart.Series().empty());
    EXPECT_TRUE(chart.Legend().entries.isEmpty());
    EXPECT_EQ(chart.GetColor(0), QColor(Qt::black));
    EXPECT_EQ(chart.Title(), u"заглавие"_s);
    EXPECT_EQ(chart.MaxPointCount(), 3);
    EXPECT_EQ(chart.HasLegend(), 1);
    EXPECT_EQ(chart.Legend().longestCaption, 8);
    EXPECT_EQ(chart.ValueMax(), 50);
}

// Heights 24, 22, and so on down to 10 are all too large for 100 characters; the next step, 8,
// fits.
TEST(ChartModel, FontHeightShrinksByTwoUntilTheEstimateFits) {
    // 100 characters in a 500-pixel window (495 of area): 10 still gives 500.
    EXPECT_EQ(CGraph::FittedFontHeight(24, 100, 495), 8);
    // Ten characters already fit at the starting height, so it comes back unchanged.
    EXPECT_EQ(CGraph::FittedFontHeight(24, 10, 495), 24);
    // With no room at all the height stops at 0 rather than going below it.
    EXPECT_EQ(CGraph::FittedFontHeight(16, 5, -4), 0);
}

// One row of the box table: the values in any order, then the five numbers expected from them.
struct BoxCase {
    QList<int> values;
    int minimum;
    int q1;
    int median;
    int q3;
    int maximum;
};

class ChartBoxStats : public ::testing::TestWithParam<BoxCase> {};

TEST_P(ChartBoxStats, AreTheMediansOfTheWholeAndOfEachHalf) {
    const BoxCase& c = GetParam();
    const std::optional<CGraphBoxStats> stats = CGraphBoxStats::Of(c.values);
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->minimum, c.minimum);
    EXPECT_EQ(stats->q1, c.q1);
    EXPECT_EQ(stats->median, c.median);
    EXPECT_EQ(stats->q3, c.q3);
    EXPECT_EQ(stats->maximum, c.maximum);
}

// The middle value of an odd count joins neither half, and the median of an even half is the mean
// of its two middle values in whole numbers. For 6..1 the median is (3+4)/2 = 3, and the halves
// {1,2,3} and {4,5,6} give 2 and 5. In {-4, 10, 6} the negative value reads as 0, giving a minimum
// and q1 of 0. A lone 9 is its own half on both sides.
INSTANTIATE_TEST_SUITE_P(Cases, ChartBoxStats,
                         ::testing::Values(BoxCase{{5, 3, 1, 4, 2}, 1, 1, 3, 4, 5},
                                           BoxCase{{1, 2, 3, 4, 5, 6, 7, 8}, 1, 2, 4, 6, 8},
                                           BoxCase{{6, 5, 4, 3, 2, 1}, 1, 2, 3, 5, 6},
                                           BoxCase{{7, 1, 3, 5, 2, 6, 4}, 1, 2, 4, 6, 7},
                                           BoxCase{{-4, 10, 6}, 0, 0, 6, 10, 10}, BoxCase{{9}, 9, 9, 9, 9, 9},
                                           BoxCase{{4, 8}, 4, 4, 6, 8, 8}));

// An empty list yields no stats rather than five zeros.
TEST(ChartBoxStats, AreNoneWithoutValues) {
    EXPECT_FALSE(CGraphBoxStats::Of({}));
}

// Angle 0 is the left edge and 90 the bottom, because screen y grows downward; 180 is the right
// edge and 270 the top.
TEST(ChartPieLayout, PointsOnTheCircleRunCounterClockwiseFromTheLeftEdge) {
    EXPECT_EQ(CGraphPieLayout::PointAtAngle(100, 100, 50, 0), QPoint(50, 100));
    // sin(90) with pi taken as 3.14159 is a hair below 1: the point truncates a pixel inward.
    EXPECT_EQ(CGraphPieLayout::PointAtAngle(100, 100, 50, 90), QPoint(100, 149));
    // Cosine of 180 comes out a hair above -1 in the same way, so the right edge lands at 149, not
    // 150.
    EXPECT_EQ(CGraphPieLayout::PointAtAngle(100, 100, 50, 180), QPoint(149, 100));
    EXPECT_EQ(CGraphPieLayout::PointAtAngle(100, 100, 50, 270), QPoint(100, 50));
    // A full turn comes out a hair short of 0 in sine, which puts y just under 100; it truncates
    // to 99, one pixel above the start.
    EXPECT_EQ(CGraphPieLayout::PointAtAngle(100, 100, 50, 360), QPoint(50, 99));
}

// The values total 4, so 1 is a quarter (0 to 90), the next quarter runs 90 to 180, and 2 runs 180
// to 360.
TEST(ChartPieLayout, SlicesEndAtTheirShareOfTheCircleWithPercentLabels) {
    const CGraphPieLayout pie =
        CGraphPieLayout::Of(MakeChartSeries(u"a"_s, {1, 1, 2}), 3, 1, 1, 5, 400, 200, 60, 20, 20);
    ASSERT_EQ(pie.slices.size(), 3);
    EXPECT_EQ(pie.slices.at(0).endAngle, 90);
    EXPECT_EQ(pie.slices.at(1).startAngle, 90);
    EXPECT_EQ(pie.slices.at(1).endAngle, 180);
    EXPECT_EQ(pie.slices.at(2).endAngle, 360);
    EXPECT_EQ(CGraphPieLayout::PointAtAngle(pie.centreX, pie.centreY, pie.radius, 360),
              QPoint(pie.centreX - pie.radius, pie.centreY - 1));
    ASSERT_EQ(pie.labels.size(), 3);
    EXPECT_EQ(pie.labels.at(0).text, u"25%"_s);
    EXPECT_EQ(pie.labels.at(1).text, u"25%"_s);
    EXPECT_EQ(pie.labels.at(2).text, u"50%"_s);
    // Half of 1 is 0 in whole numbers: the first label stands at 90 degrees, the bottom.
    EXPECT_EQ(pie.labels.at(0).quadrant, 1);
    EXPECT_EQ(pie.labels.at(0).anchorX, pie.centreX);
    EXPECT_EQ(pie.labels.at(0).anchorY, pie.centreY + 30);
    // One pie is centred in the plot width.
    EXPECT_EQ(pie.centreX, 5 + 200);
}

// The width of 600 splits into three slots of 200, and pie i is centred on the odd half-slot 2i-1.
// With r = 40, pie 1's left edge is 5 - 40 + 15 + 100 = 80, pie 2's is 280 and pie 3's is 480.
TEST(ChartPieLayout, PiesStandSideBySideInHalfSlots) {
    const int r = 40;
    for (int i = 1; i <= 3; ++i) {
        const CGraphPieLayout pie =
            CGraphPieLayout::Of(MakeChartSeries(u"a"_s, {1}), 1, i, 3, 5, 600, 200, r, 20, 20);
        EXPECT_EQ(pie.bounds.left(), 5 - r + 15 + (2 * i - 1) * (600 / 3 / 2)) << i;
    }
}

// Only groups 0 and 3 get slices. The total is 3 + 0 - 1 + 2 = 4, so 3 is 75%.
TEST(ChartPieLayout, ZeroAndNegativeValuesGetNoSliceAndATotalOfZeroNone) {
    const CGraphPieLayout mixed =
        CGraphPieLayout::Of(MakeChartSeries(u"a"_s, {3, 0, -1, 2}), 4, 1, 1, 5, 400, 200, 60, 20, 20);
    ASSERT_EQ(mixed.slices.size(), 2);
    EXPECT_EQ(mixed.slices.at(0).group, 0);
    EXPECT_EQ(mixed.slices.at(1).group, 3);
    // The negative value still counts in the total (4); the angles stay on the circle.
    EXPECT_EQ(mixed.labels.at(0).text, u"75%"_s);
    EXPECT_EQ(mixed.slices.at(1).endAngle, 360);

    // Totals of 0 ({0,0} and {2,-2}), a negative total and no values at all each give neither
    // slices nor labels.
    for (const QList<int>& values : {QList<int>{0, 0}, QList<int>{2, -2}, QList<int>{-1, -3}, QList<int>{}}) {
        const CGraphPieLayout pie = CGraphPieLayout::Of(MakeChartSeries(u"a"_s, values), int(values.size()),
                                                        1, 1, 5, 400, 200, 60, 20, 20);
        EXPECT_TRUE(pie.slices.isEmpty());
        EXPECT_TRUE(pie.labels.isEmpty());
    }
}

TEST(ChartPieLayout, SmallSlicesInTheLowerHalfPushTheirLabelsDownALineEach) {
    // Three slices of 1 in 400 at 45 degrees: their labels would share one text line.
    const int th = 20;
    const CGraphPieLayout pie =
        CGraphPieLayout::Of(MakeChartSeries(u"a"_s, {50, 1, 1, 1, 347}), 5, 1, 1, 5, 400, 200, 100, 30, th);
    ASSERT_EQ(pie.labels.size(), 5);
    const st_pie_label& first = pie.labels.at(1);
    // Each of the 1-in-400 slices spans under a degree just past 45, so all three labels fall in
    // the same quadrant.
    EXPECT_EQ(first.quadrant, 0);
    EXPECT_EQ(first.textY, 320);
    // Each next crowded label moves down one text height from the one before, and its labelY moves
    // along with its textY.
    EXPECT_EQ(pie.labels.at(2).textY, first.textY + th);
    EXPECT_EQ(pie.labels.at(3).textY, first.textY + 2 * th);
    EXPECT_EQ(pie.labels.at(3).labelY, first.labelY + 2 * th);
}

TEST(ChartPieLayout, RadiusLeavesRoomForLabelsAndIsNothingWithoutSeries) {
    // One pie on 400 by 300 with text height 20 gives (300 - 3·20)/3 = 80.
    EXPECT_EQ(CGraphPieLayout::Radius(400, 300, 1, 20), (300 - 60) / 3);
    // With two pies the trace replaces 300 with 150, giving (150 - 60)/3 = 30.
    EXPECT_EQ(CGraphPieLayout::Radius(400, 300, 2, 20), (150 - 60) / 3);
    // Zero pies give a radius of 0, and a 10-by-10 area is only held to no more than 0.
    EXPECT_EQ(CGraphPieLayout::Radius(400, 300, 0, 20), 0);
    EXPECT_LE(CGraphPieLayout::Radius(10, 10, 1, 20), 0);
}

} // namespace
