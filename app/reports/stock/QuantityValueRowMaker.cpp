/*
 * Turns each result row of the report's statement into one list row, reading every list column
 * through the Layout's result column numbers for the detailed or the summary shape. Quantity, unit
 * price and value always sit in three side by side list columns starting at the quantity column;
 * the detailed statement gives the unit price, while the summary row derives it. Each row also
 * adds to the totals that Totals returns after the load.
 */
#include "app/reports/stock/QuantityValueRowMaker.h"

#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView QuantityValueHidden = u"скрито";

// The cell of a result column; a column the statement lacks reads as NULL.
const sqlite_cell& QuantityValueCell(int columnCount, const sqlite_cell* cells, int column) {
    // One static default cell serves every column out of range, such as -1, so the returned
    // reference stays valid.
    static const sqlite_cell null{};
    return column >= 0 && column < columnCount ? cells[column] : null;
}

} // namespace

QuantityValueRowMaker::QuantityValueRowMaker(const st_report_load_job& job, const Layout& layout)
    : m_summary(job.summary != 0), m_precision(job.pricePrecision), m_maySeeAmounts(job.maySeeAmounts != 0),
      m_layout(layout) {}

// The search matches these two result columns of the current shape, the code and the name.
std::pair<int, int> QuantityValueRowMaker::SearchColumns() const {
    if (m_summary)
        return {m_layout.summary[SumCode], m_layout.summary[SumName]};
    return {m_layout.detailed[DetCode], m_layout.detailed[DetName]};
}

void QuantityValueRowMaker::AddText(int columnCount, const sqlite_cell* cells, int column,
                                    ListRow* row) const {
    const sqlite_cell& cell = QuantityValueCell(columnCount, cells, column);
    row->Add(ListCell::IsNull(cell) ? u"-"_s : CellText(cell));
}

void QuantityValueRowMaker::AddAmount(double amount, ListRow* row) const {
    // The amount is shown with the job's price precision only when the operator may see amounts.
    if (m_maySeeAmounts)
        row->AddNumber(amount, m_precision, 2);
    else
        row->Add(QuantityValueHidden);
}

ListRowPlace QuantityValueRowMaker::MakeRow(int columnCount, const sqlite_cell* cells, ListRow* row) {
    const auto number = [&](int column) {
        return ListCell::Number(QuantityValueCell(columnCount, cells, column));
    };
    const int* source = m_summary ? m_layout.summary : m_layout.detailed;
    const int quantityColumn = m_summary ? int(SumQuantity) : int(DetQuantity);
    // Quantity is rounded to 5 decimals and value to the price precision before either is shown or
    // totalled; a summary row of quantity 4 and value 10 shows a unit price of 2.5.
    const double quantity = RoundNumber(number(source[quantityColumn]), 5);
    const double value = RoundNumber(number(source[m_summary ? int(SumValue) : int(DetValue)]), m_precision);
    double unitPrice = 0;
    if (m_summary)
        unitPrice = quantity != 0 ? value / quantity : 0; // a code whose quantities sum to 0 has no price
    else
        unitPrice = number(source[DetUnitPrice]);
    const int listColumns = m_summary ? int(SummaryColumnCount) : int(DetailedColumnCount);
    // Columns are added in list order, so each branch must add exactly one cell.
    for (int column = 0; column < listColumns; ++column) {
        if (column == quantityColumn) {
            row->AddNumber(quantity, 5, 0);
        } else if (column == quantityColumn + 1) {
            AddAmount(unitPrice, row);
        } else if (column == quantityColumn + 2) {
            AddAmount(value, row);
        } else if (!m_summary && column == DetDate) {
            const sqlite_cell& cell = QuantityValueCell(columnCount, cells, source[DetDate]);
            row->Add(ListCell::IsNull(cell) ? u"-"_s : ParseSQLDateString(CellText(cell)));
        } else if (!m_summary && column == DetDocument) {
            row->Add(GetDocIDAsString(
                qint64(ListCell::Whole(QuantityValueCell(columnCount, cells, source[column]))), 0));
        } else {
            AddText(columnCount, cells, source[column], row);
        }
    }
    // Quantity is always totalled, while value is totalled only when amounts are shown, so a
    // hidden value total stays 0.
    m_quantityTotal += quantity;
    if (m_maySeeAmounts)
        m_valueTotal += value;
    return ListRowPlace::Append;
}
