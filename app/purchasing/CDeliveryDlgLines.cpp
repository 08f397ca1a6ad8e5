// The delivery view's line list: adding, changing and deleting lines, the selection, header
// sorting, the column widths and the sum of the quantities.
#include "app/purchasing/CDeliveryDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/purchasing/ActiveStoreCheck.h"
#include "app/purchasing/DeliveryLineCells.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QItemSelectionModel>
#include <algorithm>

using namespace Qt::StringLiterals;
using Cell = st_supply_line_cells;

// Forwards the view's document to the free function of the same name; the :: prefix is what
// reaches that function instead of this member.
bool CDeliveryDlg::RequireActiveStore() {
    return ::RequireActiveStore(m_doc);
}

// Stamps the line with a fresh sequence number before it is appended; TakeNewLineNumber is told
// whether the document is new. Returns the row the store gave the line, after the list has been
// resized.
int CDeliveryDlg::AppendLine(st_supply_line_cells line) {
    line[Cell::SeqId] = QString::number(m_lines.TakeNewLineNumber(m_isNewDocument == 1));
    const int row = m_lines.AppendLine(line);
    RefreshLines();
    return row;
}

// The list takes its row count from the store. Call this after rows are added or removed; a row
// changed in place needs only RefreshItems, as in OnEditLine.
void CDeliveryDlg::RefreshLines() {
    m_lineList->SetItemCount(m_lines.LineCount());
    m_lineList->RefreshItems();
}

void CDeliveryDlg::FollowItemRows() {
    // The list is repainted only when the store reports that a line changed.
    if (m_lines.FollowItemRows(m_doc.GetDB(1)))
        RefreshLines();
}

// Out-of-range rows are ignored, and in an empty list that is every row.
void CDeliveryDlg::SelectLine(int row) {
    if (row < 0 || row >= m_lines.LineCount())
        return;
    m_lineList->SelectItem(row);
    m_lineList->scrollTo(m_lineList->Model()->index(row, 0));
}

// Rows come back in ascending order, whatever order they were selected in; OnDeleteLines relies on
// this.
QList<int> CDeliveryDlg::SelectedLines() const {
    QList<int> rows;
    for (const QModelIndex& index : m_lineList->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CDeliveryDlg::OnEditLine() {
    // Only a new document's lines are edited. With several rows selected, the one highest in the
    // list is edited.
    if (!RequireActiveStore() || m_isNewDocument != 1)
        return;
    const QList<int> selected = SelectedLines();
    if (selected.isEmpty())
        return;
    const int row = selected.first();
    FollowItemRows(); // the line dialog shows the line's item under the code it has now
    st_supply_line_cells line = m_lines.Line(row);
    st_supply_line_values values = DeliveryLineCells::ReadLineValues(line);
    if (!RunLineDialog(line[Cell::Code], 1, values))
        return;
    // The values are written back with the view's price precision and the row is replaced in
    // place, so a repaint is enough for the list.
    DeliveryLineCells::WriteLineValues(line, values, m_pricePrecision);
    m_lines.SetLine(row, line);
    m_lineList->RefreshItems();
    UpdateControls(true);
}

void CDeliveryDlg::OnDeleteLines() {
    if (!RequireActiveStore() || m_isNewDocument != 1)
        return;
    const QList<int> selected = SelectedLines();
    if (selected.isEmpty())
        return;
    if (ShowMessageBox(u"Изтриване на избраните редове от документа?"_s, mb::YesNo | mb::IconWarning) !=
        mb::IdYes)
        return;
    m_lineList->clearSelection();
    // Rows are deleted from the bottom up, so each index still names its row. For example, with
    // rows 1 and 3 selected, row 3 goes first; deleting 1 first would shift the old row 3 to 2.
    for (auto row = selected.crbegin(); row != selected.crend(); ++row)
        m_lines.DeleteRow(*row);
    RefreshLines();
    UpdateControls(true);
    m_lineList->setFocus();
}

void CDeliveryDlg::OnShowQuantitySum() {
    // With no lines there is nothing to sum and no message appears; otherwise the Quantity cell of
    // every line is read as a number and added up.
    if (m_lines.LineCount() == 0)
        return;
    double sum = 0.0;
    for (int row = 0; row < m_lines.LineCount(); ++row)
        sum += DeliveryLineCells::CellNumber(m_lines.GetCell(row, Cell::Quantity));
    ShowMessageBox(u"Сумата от количествата на артикулите е %1"_s.arg(RoundNumberAsStr(sum, 5, 0)),
                   mb::Ok | mb::IconInformation);
}

void CDeliveryDlg::OnLinesHeaderClick(int column, int button) {
    // Only left clicks (button 0) on columns that have a sort type are handled.
    if (button != 0 || DeliveryLineStore::ColumnSortType(column) == 0)
        return;
    // Clicking the same column again flips the order, while a new column starts ascending. For
    // example, from column 2 ascending, a click on 2 gives descending and a click on 4 gives
    // ascending.
    m_sortAscending = m_sortColumn != column || !m_sortAscending;
    m_sortColumn = column;
    {
        const WaitCursor wait;
        m_lines.SortRows(column, m_sortAscending);
    }
    // The rows moved, so the old selection is cleared.
    m_lineList->clearSelection();
    m_lineList->RefreshItems();
}

// Both handlers work through a LineColumnLayout created just for the call.
void CDeliveryDlg::OnDefaultColumnWidths() {
    LineColumnLayout().RestoreDefaultWidths();
}

void CDeliveryDlg::OnColumnChooser() {
    LineColumnLayout().ChooseColumns();
}
