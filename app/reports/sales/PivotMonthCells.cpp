/*
 * Turns month sums into list cells and computes the totals line. Rows get two-decimal months and a
 * year total; the totals line adds each column's cells and sums the month totals as TotalText
 * formats them.
 */
#include "app/reports/sales/PivotMonthCells.h"

#include "app/data/SqlTable.h"
#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;

namespace PivotMonthCells {

// Any value that rounds to 0 at two decimals is shown as "-", not "0.00".
QString MonthText(double value) {
    // A sum of rounded months that cancel out may miss 0 by a trace.
    return RoundNumber(value, 2) == 0 ? u"-"_s : RoundNumberAsStr(value, 2, 2);
}

void AppendMonths(const SqlTable& table, int row, int firstCell, QStringList* cells) {
    double sum = 0;
    for (int month = 0; month < 12; ++month) {
        const int cell = firstCell + month;
        // A NULL month counts as 0. Each month is rounded before it is added, so the year total is
        // the sum of the values shown.
        const double value = table.isNull(row, cell) ? 0.0 : RoundNumber(table.toDouble(row, cell), 2);
        cells->append(MonthText(value));
        sum += value;
    }
    cells->append(MonthText(sum));
}

std::array<double, 13> Totals(int rows, int firstColumn, const CellText& cell) {
    std::array<double, 13> totals{};
    for (int month = 0; month < 12; ++month) {
        for (int row = 0; row < rows; ++row)
            totals[size_t(month)] += cell(row, firstColumn + month).toDouble();
        // The year total adds each month total as formatted to two decimals, so it agrees with the
        // printed month totals.
        totals[12] += TotalText(totals[size_t(month)]).toDouble();
    }
    return totals;
}

// A small negative total such as -0.004 formats as "-0.00" and is shown as "0.00".
QString TotalText(double value) {
    const QString text = QString::asprintf("%.2f", value);
    return text == u"-0.00"_s ? u"0.00"_s : text;
}

} // namespace PivotMonthCells
