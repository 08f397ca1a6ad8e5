// The offer view's line list: showing, selecting, changing, deleting and moving lines, header
// sorting and the column widths.
#include "app/purchasing/COffersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/sales/CNewOfferFreeItem.h"
#include "app/sales/CSellNewStockDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <algorithm>

using namespace Qt::StringLiterals;
using OfferCell = st_offer_line;

// The store decides the row and returns it. The list's item count is reset because the number of
// lines changed.
int COffersDlg::InsertLine(const st_offer_line& line) {
    const int row = m_lines.InsertLine(line);
    RefreshLines();
    return row;
}

// The selection is cleared before the store is emptied, so no selected row is left pointing past
// the end.
void COffersDlg::DeleteAllLines() {
    m_lineList->clearSelection();
    m_lines.Clear();
    RefreshLines();
}

// Sets the list's item count and then redraws it. Edits that keep the count only call
// RefreshItems.
void COffersDlg::RefreshLines() {
    m_lineList->SetItemCount(m_lines.LineCount());
    m_lineList->RefreshItems();
}

// The list is refreshed only when the store reports that following item rows through database 1
// changed something.
void COffersDlg::FollowItemRows() {
    if (m_lines.FollowItemRows(m_doc.GetDB(1)))
        RefreshLines();
}

void COffersDlg::ClearLineSelection() {
    m_lineList->clearSelection();
}

// A row out of range, such as 0 on an empty list, is ignored.
void COffersDlg::SelectLine(int row) {
    if (row < 0 || row >= m_lines.LineCount())
        return;
    m_lineList->SelectItem(row);
    m_lineList->scrollTo(m_lineList->Model()->index(row, 0));
}

// selectedRows comes back in no guaranteed order. Sorting it ascending lets OnDeleteLines walk it
// backwards and lets MoveRows get rows in order.
QList<int> COffersDlg::SelectedLines() const {
    QList<int> rows;
    for (const QModelIndex& index : m_lineList->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Edit needs exactly one selected line. Moving needs some lines but not all of them, so selecting
// all 3 of 3 lines disables both move buttons.
void COffersDlg::UpdateLineButtons() {
    const auto selected = int(SelectedLines().size());
    Control(IdEditLine)->setEnabled(selected == 1);
    Control(IdDeleteLines)->setEnabled(selected > 0);
    const bool movable = selected > 0 && selected < m_lines.LineCount();
    Control(IdMoveUp)->setEnabled(movable);
    Control(IdMoveDown)->setEnabled(movable);
}

// Edits the one selected line. A line with an empty code opens the free-text dialog, which also
// supplies the value and clears the description. An item line opens the sale dialog in mode 1 with
// price kind 3 and its current cells, and its value is recomputed. The edited copy then replaces
// the row in the store.
void COffersDlg::OnEditLine() {
    const QList<int> selected = SelectedLines();
    if (selected.size() != 1 || !RequireEditRight())
        return;
    UpdateData(true);
    const int row = selected.first();
    FollowItemRows(); // the line dialog shows the line's item under the code it has now
    st_offer_line line = m_lines.Line(row);
    const int n = m_pricePrecision;
    const double quantity = OfferLineStore::CellNumber(line[OfferCell::Quantity]);
    const double price = OfferLineStore::CellNumber(line[OfferCell::Price]);
    const double discount = OfferLineStore::CellNumber(line[OfferCell::Discount]);

    // An empty code marks a free-text line, as added by OnAddFreeLine.
    if (line[OfferCell::Code].isEmpty()) {
        CNewOfferFreeItem dialog(&m_doc, QString(), line[OfferCell::Name], line[OfferCell::Unit], quantity,
                                 price, discount, m_discountPercent, 0, this);
        if (dialog.DoModal() != mb::IdOk)
            return;
        line[OfferCell::Name] = dialog.GetName();
        line[OfferCell::Unit] = dialog.GetUnit();
        line[OfferCell::Quantity] = RoundNumberAsStr(dialog.GetQuantity(), 5, 0);
        line[OfferCell::Price] = RoundNumberAsStr(dialog.GetPrice(), n, 2);
        line[OfferCell::Discount] = RoundNumberAsStr(dialog.GetDiscount(), 2, 0);
        line[OfferCell::Value] = RoundNumberAsStr(dialog.GetTotal(), n, 2);
        line[OfferCell::Description].clear();
    } else {
        st_sell_item_entry entry;
        entry.Reset();
        entry.mode = 1;
        entry.quick = 0;
        // Unlike AddItemLine, the customer is not passed here.
        entry.partner_id = 0;
        entry.code = line[OfferCell::Code];
        entry.name = line[OfferCell::Name];
        entry.description = line[OfferCell::Description];
        entry.quantity = quantity;
        entry.price = price;
        entry.discount = discount;
        entry.price_kind = 3;
        entry.doc_discount = m_discountPercent;
        entry.price_precision = n;
        CSellNewStockDlg dialog(&m_doc, &entry, this);
        if (dialog.DoModal() != mb::IdOk)
            return;
        line[OfferCell::Name] = dialog.GetName();
        line[OfferCell::Quantity] = RoundNumberAsStr(dialog.GetQuantity(), 5, 0);
        line[OfferCell::Price] = RoundNumberAsStr(dialog.GetPrice(), n, 2);
        line[OfferCell::Discount] = RoundNumberAsStr(dialog.GetDiscount(), 2, 0);
        line[OfferCell::Description] = dialog.GetDescription();
        OfferLineStore::ComputeValue(line, n);
    }
    m_lines.SetLine(row, line);
    m_lineList->RefreshItems();
    SetModified();
    UpdateLineButtons();
    RecalcTotals();
    m_lineList->setFocus();
}

// After the user confirms, deletes the selected rows from the highest to the lowest. This way no
// deletion shifts a row still waiting: with rows 1 and 3 selected, 3 goes before 1.
void COffersDlg::OnDeleteLines() {
    const QList<int> selected = SelectedLines();
    if (selected.isEmpty() || !RequireEditRight())
        return;
    if (ShowMessageBox(u"Изтриване на избрания ред от документа?"_s, mb::YesNo | mb::IconWarning) == mb::IdNo)
        return;
    m_lineList->setUpdatesEnabled(false);
    m_lineList->clearSelection();
    for (auto row = selected.crbegin(); row != selected.crend(); ++row)
        m_lines.DeleteRow(*row);
    RefreshLines();
    m_lineList->setUpdatesEnabled(true);
    SetModified();
    UpdateLineButtons();
    RecalcTotals();
}

// MoveRows returns false when nothing moved. Otherwise movedTo holds the new rows, which are
// selected across every column. The topmost moved row becomes current when moving up and the
// bottommost when moving down, and the view scrolls to it.
void COffersDlg::MoveSelectedLines(bool up) {
    QList<int> movedTo;
    if (!m_lines.MoveRows(SelectedLines(), up, &movedTo))
        return;
    m_lines.RenumberLines();
    m_lineList->RefreshItems();
    QItemSelection selection;
    for (int row : movedTo)
        selection.select(m_lineList->Model()->index(row, 0),
                         m_lineList->Model()->index(row, st_offer_line::Count - 1));
    m_lineList->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const int current = up ? movedTo.first() : movedTo.last();
    m_lineList->selectionModel()->setCurrentIndex(m_lineList->Model()->index(current, 0),
                                                  QItemSelectionModel::NoUpdate);
    m_lineList->scrollTo(m_lineList->Model()->index(current, 0));
    SetModified();
    m_lineList->setFocus();
}

// Sorts only on a left click (button 0), on a column with a sort type, and when the list has
// lines. A new column sorts ascending, and a second click on the same column flips the order:
// ascending, then descending.
void COffersDlg::OnLinesHeaderClick(int column, int button) {
    if (button != 0 || OfferLineStore::ColumnSortType(column) == 0 || m_lines.LineCount() == 0)
        return;
    m_sortAscending = m_sortColumn != column || !m_sortAscending;
    m_sortColumn = column;
    {
        const WaitCursor wait;
        m_lines.SortRows(column, m_sortAscending);
    }
    // The line numbers are rewritten to match the new order.
    m_lines.RenumberLines();
    m_lineList->clearSelection();
    m_lineList->RefreshItems();
    // The order of the lines is what the offer prints and stores.
    SetModified();
}

// Both column commands go to the list's column layout helper.
void COffersDlg::OnDefaultColumnWidths() {
    LineColumnLayout().RestoreDefaultWidths();
}

void COffersDlg::OnColumnChooser() {
    LineColumnLayout().ChooseColumns();
}
