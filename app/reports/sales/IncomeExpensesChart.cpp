/*
 * Builds the yearly income and expenses bar chart. Make creates the chart and styles it through
 * SetUp, which clears everything first. Fill must therefore come after SetUp: it adds the title,
 * the twelve month series and the value-axis range.
 */
#include "app/reports/sales/IncomeExpensesChart.h"

#include "app/reports/sales/CGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace IncomeExpensesChart {

const std::array<QString, 12>& MonthLabels() {
    static const std::array<QString, 12> labels{u"Януари"_s,    u"Феврурари"_s, u"Март"_s,    u"Април"_s,
                                                u"Май"_s,       u"Юни"_s,       u"Юли"_s,     u"Август"_s,
                                                u"Септември"_s, u"Октомври"_s,  u"Ноември"_s, u"Декември"_s};
    return labels;
}

void SetUp(CGraph& graph) {
    graph.ClearAll();
    graph.SetXAxisTitle(u"месеци"_s);
    graph.SetYAxisTitle(u"сума"_s);
    graph.SetColor(Sales, QColor(0, 150, 0));
    graph.SetColor(Materials, QColor(0, 0, 255));
    graph.SetColor(Deliveries, QColor(255, 0, 0));
    graph.SetLegend(Sales, u"продажби"_s);
    graph.SetLegend(Materials, u"вложени материали"_s);
    graph.SetLegend(Deliveries, u"доставки"_s);
    graph.SetGridLines(1);
}

std::unique_ptr<CGraph> Make(bool threeD) {
    auto graph = std::make_unique<CGraph>(threeD ? CGraph::Bar3D : CGraph::Bar);
    SetUp(*graph);
    return graph;
}

void Fill(CGraph& graph, int year, const MonthlyTurnover& sums) {
    graph.SetTitle(u"ДИАГРАМА НА НЕТНИТЕ ПРИХОДИ И РАЗХОДИ ПРЕЗ %1 ГОДИНА"_s.arg(year));
    // Month m reads sales from 3m + 1, deliveries from 3m + 2 and materials from 3m + 3. Month 1
    // uses elements 4, 5 and 6, and month 12 uses 37, 38 and 39, the last of the forty.
    for (int month = 1; month <= 12; ++month) {
        st_graph_series series;
        series.SetLabel(MonthLabels()[month - 1]);
        // The series data follow the Group order, so materials (3m + 3) are set before deliveries
        // (3m + 2).
        series.SetData(Sales, WholeAmount(sums[3 * month + 1]));
        series.SetData(Materials, WholeAmount(sums[3 * month + 3]));
        series.SetData(Deliveries, WholeAmount(sums[3 * month + 2]));
        graph.AddSeries(std::move(series));
    }
    // With a largest sum of 0 the graph keeps its own range. A largest sum of 9000 gives a range
    // of 9000 in ticks of 1000, and 100 gives ticks of 11 after truncation.
    if (sums[0] != 0)
        graph.SetValueAxisRange(WholeAmount(sums[0]), WholeAmount(sums[0] / 9));
}

int WholeAmount(double sum) {
    // Converting a double outside the range of int is undefined; such a year cannot be drawn to
    // scale anyway, so its sums stop at the ends of the range.
    if (std::isnan(sum))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Clamped first, then truncated: 3.7e9 becomes 2147483647, and -2.9 becomes -2.
    return static_cast<int>(std::trunc(std::clamp(sum, lowest, highest)));
}

} // namespace IncomeExpensesChart
