// The report view frame's list: sorting the rows by a header click and a column's sum.
#include "app/reports/stock/CReportViewFrame.h"

#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/TypedComparer.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

// A header click goes through SortByColumn, so it gets the same busy and range checks and the same
// direction toggling as a sort asked for by code.
void CReportViewFrame::OnHeaderClick(int column) {
    SortByColumn(column);
}

void CReportViewFrame::SortByColumn(int column) {
    if (IsBusy() || column < 0 || column >= m_rows.CellsPerRow())
        return;
    // The direction reverses only on a repeated click of the same column. For example, if column 3
    // is sorted ascending, a click on 3 sorts it descending and the next click ascending again; a
    // click on column 5 then starts ascending.
    const bool ascending = m_sortColumn != column || !m_sortAscending;
    // The tie-break column is sorted in the click's direction unless the view forces it ascending.
    SortRows(column, ascending, TieBreakColumn(column), TieBreakAlwaysAscending() || ascending);
}

void CReportViewFrame::SortRows(int column, bool ascending, int secondary, bool secondaryAscending) {
    // A worker may still be filling the rows.
    if (IsBusy() || column < 0 || column >= m_rows.CellsPerRow())
        return;
    m_sortAscending = ascending;
    const int type = m_list->GetColumnType(column);
    // Repaints stay off until RefreshItems has shown the new order, so the list never draws rows
    // half sorted.
    m_list->setUpdatesEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The sort keeps the order of equal rows: ordered by the secondary column first, they stay so.
    if (secondary >= 0 && secondary != column && secondary < m_rows.CellsPerRow()) {
        const int secondaryType = m_list->GetColumnType(secondary);
        m_rows.SortRows(secondary, secondaryAscending ? secondaryType : -secondaryType);
    }
    // A negated sort type asks the store for the descending order of that type.
    m_rows.SortRows(column, m_sortAscending ? type : -type);
    QGuiApplication::restoreOverrideCursor();
    // The column is recorded only after the sort, and the next SortByColumn compares against it.
    m_sortColumn = column;
    m_list->RefreshItems();
    m_list->setUpdatesEnabled(true);
}

double CReportViewFrame::ColumnSum(int column) const {
    return RoundNumber(RawColumnSum(column), 2);
}

double CReportViewFrame::RawColumnSum(int column) const {
    double sum = 0.0;
    for (int row = 0; row < m_rows.RowCount(); ++row)
        sum += TypedComparer::DecimalOf(m_rows.Cell(row, column));
    return sum;
}

void CReportViewFrame::OnEnter() {
    const int row = m_list->GetFirstSelectedItem();
    // Enter does nothing while no row is selected (a negative index).
    if (!IsBusy() && row >= 0)
        OnRowEnter(row);
}

void CReportViewFrame::OnDoubleClick(int row, int column) {
    // The view's own double-click handling comes first. The sum is shown only when the view
    // declines and the column is a sum column, and it is rounded with the view's SumDecimals
    // rather than ColumnSum's fixed 2.
    if (IsBusy() || OnCellDoubleClick(row, column) || !IsSumColumn(column))
        return;
    const auto [decimals, kept] = SumDecimals(column);
    ShowMessageBox(u"Сумата на артикулите в тази колона е: "_s +
                       RoundNumberAsStr(RawColumnSum(column), decimals, kept),
                   mb::Ok | mb::IconInformation, u"Сумиране на колона"_s);
}
