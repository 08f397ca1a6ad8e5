// The report view frame's list: sorting the rows by a header click and a column's sum.
#include "app/reports/stock/CReportViewFrame.h"

#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/TypedComparer.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

void CReportViewFrame::OnHeaderClick(int column) {
    SortByColumn(column);
}

void CReportViewFrame::SortByColumn(int column) {
    // A worker may still be filling the rows.
    if (IsBusy() || column < 0 || column >= m_rows.CellsPerRow())
        return;
    m_sortAscending = m_sortColumn != column || !m_sortAscending;
    const int type = m_list->GetColumnType(column);
    const int tieBreak = TieBreakColumn(column);
    m_list->setUpdatesEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The sort keeps the order of equal rows: ordered by the tie-break first, they stay so.
    if (tieBreak >= 0 && tieBreak != column && tieBreak < m_rows.CellsPerRow()) {
        const int tieType = m_list->GetColumnType(tieBreak);
        m_rows.SortRows(tieBreak, m_sortAscending ? tieType : -tieType);
    }
    m_rows.SortRows(column, m_sortAscending ? type : -type);
    QGuiApplication::restoreOverrideCursor();
    m_sortColumn = column;
    m_list->RefreshItems();
    m_list->setUpdatesEnabled(true);
}

double CReportViewFrame::ColumnSum(int column) const {
    double sum = 0.0;
    for (int row = 0; row < m_rows.RowCount(); ++row)
        sum += TypedComparer::DecimalOf(m_rows.Cell(row, column));
    return RoundNumber(sum, 2);
}

void CReportViewFrame::OnDoubleClick(int column) {
    if (IsBusy() || !IsSumColumn(column))
        return;
    ShowMessageBox(QString::asprintf("Сумата на артикулите в тази колона е: %.2f", ColumnSum(column)),
                   mb::Ok | mb::IconInformation, u"Сумиране на колона"_s);
}
