// The sale view's line list: row drawing, type-ahead on the code, header sorting, the selection helpers and
// moving lines.
#include "app/sales/CSellDlg.h"

#include "app/shell/widgets/CSortedListCtrl.h"
#include "platform/WaitCursor.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Black text on every row, even rows on a light tint.
class SaleLineRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Rows 0, 2, 4 and so on get the tint. The text colour is set to black on all rows after the
    // base options, so it overrides whatever the model or style gave.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.row() % 2 == 0)
            option->backgroundBrush = QColor(255, 250, 248);
        option->palette.setColor(QPalette::Text, Qt::black);
    }
};

// Letters and digits typed into the list jump to the first line whose code begins with them.
class LineTypeAhead : public QObject {
public:
    // Parented to the list, so the filter is destroyed with it.
    explicit LineTypeAhead(CSortedListCtrl* list) : QObject(list), m_list(list) {}

protected:
    // A key press is swallowed only when TypeAhead reports that it used it; other keys and every
    // other event go on to the list as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_list && event->type() == QEvent::KeyPress &&
            m_list->TypeAhead(static_cast<QKeyEvent*>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    CSortedListCtrl* m_list;
};

} // namespace

// Both the delegate and the filter are owned by the list. Type-ahead searches column 0, and
// forwarded header clicks reach OnLinesHeaderClick, which sorts the lines.
void CSellDlg::ConnectLineList() {
    m_lineList->setItemDelegate(new SaleLineRowDelegate(m_lineList));
    m_lineList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lineList->SetTypeAheadColumn(0);
    m_lineList->installEventFilter(new LineTypeAhead(m_lineList));
    m_lineList->SetForwardHeaderClicks(true);
    connect(m_lineList, &CSortedListCtrl::headerItemClicked, this, &CSellDlg::OnLinesHeaderClick);
}

// Rows come back ascending, whatever order the selection model keeps. OnChangeLine takes the first
// one as the lowest row, and OnDeleteLines walks the list backwards.
QList<int> CSellDlg::SelectedLines() const {
    QList<int> rows;
    for (const QModelIndex& index : m_lineList->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The old selection is dropped first, so only the given rows stay selected. The current row is set
// only when it lies inside the list, and it uses NoUpdate so the selection is left as it is. A
// value of -1, or a row past the end, leaves the current row and the scroll position alone.
void CSellDlg::ShowLines(const QList<int>& selected, int current) {
    QItemSelectionModel* selection = m_lineList->selectionModel();
    selection->clearSelection();
    QItemSelection rows;
    for (const int row : selected) {
        const QModelIndex index = m_lineList->Model()->index(row, 0);
        rows.select(index, index);
    }
    selection->select(rows, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (current >= 0 && current < m_lines.LineCount()) {
        const QModelIndex index = m_lineList->Model()->index(current, 0);
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        m_lineList->scrollTo(index);
    }
}

// A nonzero up moves the lines up. When the store reports no move, the list, the selection and the
// control states are left as they were.
void CSellDlg::MoveSelectedLines(int up) {
    const SaleLineMove move = m_lines.MoveSelectedLines(SelectedLines(), up != 0);
    if (!move.moved)
        return;
    m_lineList->RefreshItems();
    ShowLines(move.selected, move.focusRow);
    UpdateControlStates(1, 0);
}

// Only button 0 on a real column sorts. A new column sorts ascending, and the same column again
// flips the direction. For example, clicking column 2 three times sorts it ascending, then
// descending, then ascending.
void CSellDlg::OnLinesHeaderClick(int column, int button) {
    if (button != 0 || column < 0 || column >= st_sell_line_cells::Count)
        return;
    const bool ascending = m_sortColumn != column || m_sortAscending == 0;
    {
        // The wait cursor covers only the sort, not the repaint.
        WaitCursor wait;
        m_lines.SortRows(column, ascending);
    }
    m_sortColumn = column;
    m_sortAscending = ascending ? 1 : 0;
    m_lineList->RefreshItems();
}
