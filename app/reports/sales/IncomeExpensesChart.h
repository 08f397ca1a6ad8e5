#pragma once

#include <QString>
#include <array>
#include <memory>

class CGraph;

// A year's sums by month as CBrinvastelDoc::GetMonthlyTurnover fills them: element 0 the largest
// monthly sum, and for month m = 1 .. 12 element 3m + 1 the net sales, 3m + 2 the deliveries and
// 3m + 3 the materials used in production.
using MonthlyTurnover = std::array<double, 40>;

// The income and expenses chart of one year: the chart's set-up and its twelve month series of
// net sales, production materials and deliveries, drawn as bars (or 3-D bars).
namespace IncomeExpensesChart {

// The groups of every month series, in drawing order.
enum Group { Sales = 0, Materials = 1, Deliveries = 2 };

// The month labels, January first.
const std::array<QString, 12>& MonthLabels();

// Empties the chart and gives it the axis titles, the three group colours and legend captions
// and grid lines.
void SetUp(CGraph& graph);
// A new chart, 3-D bars or flat ones, set up.
std::unique_ptr<CGraph> Make(bool threeD);
// The year's title, the twelve month series (each sum truncated to a whole number) and, when the
// largest sum is not 0, a value axis up to it in ticks of a ninth of it.
void Fill(CGraph& graph, int year, const MonthlyTurnover& sums);
// A sum as the chart draws it: truncated toward zero, held within the range of int.
int WholeAmount(double sum);

} // namespace IncomeExpensesChart
