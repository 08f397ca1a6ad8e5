// The item picker's list: row painting, check boxes, sorting, buttons and menus.
#include "app/items/CNomenclatureSelectionDlg.h"

#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CommandMenu.h"
#include "app/shell/widgets/TypedComparer.h"
#include "helperfunc/CNumericEdit.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTimer>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Paints a row as the picker wants it: even rows on a light tint, rows short of their minimum
// quantity in red, and in mark mode a check box in the code column from the row's mark.
class PickerRowDelegate : public QStyledItemDelegate {
public:
    // The delegate keeps a reference to the row store, so the store must outlive it. Mark mode is
    // read through the callback at each paint, so switching it needs only a repaint.
    PickerRowDelegate(const ItemPickerRowStore& rows, std::function<bool()> markMode, QObject* parent)
        : QStyledItemDelegate(parent), m_rows(rows), m_markMode(std::move(markMode)) {}

protected:
    // Called for each cell as it is painted, so the tint, colour and check box follow the store's
    // current text without any model role data.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = index.row();
        // Rows 0, 2, 4 and so on get the tint.
        if (row % 2 == 0)
            option->backgroundBrush = QColor(255, 250, 248);
        // Both cells are parsed from their display text. A row with minimum 5 and quantity 3 turns
        // red; a minimum of 0 never does.
        const double minimum =
            TypedComparer::DecimalOf(m_rows.GetCellText(row, st_item_picker_row::MinQuantity));
        const double quantity =
            TypedComparer::DecimalOf(m_rows.GetCellText(row, st_item_picker_row::Quantity));
        if (minimum > 0.0 && minimum > quantity)
            option->palette.setColor(QPalette::Text, QColor(255, 0, 0));
        // Only the code column carries the check box. Any Mark text other than "0" counts as
        // checked.
        if (index.column() == st_item_picker_row::Code && m_markMode()) {
            option->features |= QStyleOptionViewItem::HasCheckIndicator;
            option->checkState =
                m_rows.GetCellText(row, st_item_picker_row::Mark) != u"0"_s ? Qt::Checked : Qt::Unchecked;
        }
    }

private:
    const ItemPickerRowStore& m_rows;
    std::function<bool()> m_markMode;
};

// How far into the code column a click counts as a click on the check box.
constexpr int CheckBoxHitWidth = 22;

} // namespace

// The delegate is parented to the list, so it is deleted with it. The lambda captures this to read
// the current m_markMode. The dialog becomes the viewport's event filter, so it sees the list's
// mouse events before the view does.
void CNomenclatureSelectionDlg::InstallRowPainting() {
    m_list->setItemDelegate(new PickerRowDelegate(
        m_rows, [this] { return m_markMode; }, m_list));
    m_list->SetHeaderTextColour();
    m_list->viewport()->installEventFilter(this);
}

// Columns past LastPrice are not sortable.
void CNomenclatureSelectionDlg::OnHeaderClick(int column) {
    // Rows still arriving would land after the sorted ones: the list sorts once it is complete.
    if (IsLoading() || column < 0 || column > st_item_picker_row::LastPrice)
        return;
    // A new column sorts ascending; clicking the same column again flips the order. For example,
    // column 2 ascending clicked again becomes descending, then column 3 clicked becomes
    // ascending.
    m_sortAscending = column != m_sortColumn || !m_sortAscending;
    m_sortColumn = column;
    // Sorting moves rows, so the selection is remembered by code and found again afterwards.
    const QString selectedCode = SelectedCode();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The list's type for the column chooses how the cells are compared.
    m_rows.SortRows(column, m_list->GetColumnType(column), m_sortAscending);
    QGuiApplication::restoreOverrideCursor();
    m_list->RefreshItems();
    if (!selectedCode.isEmpty()) {
        const int row = m_rows.FindCode(selectedCode);
        m_list->SelectItem(row);
        m_list->scrollTo(m_list->Model()->index(row, 0));
    }
}

// Counts distinct rows among the selected cell indexes: one row with eight selected cells gives 1,
// so the check answers true.
bool CNomenclatureSelectionDlg::ExactlyOneSelected() const {
    // A selected row whose hidden columns the view leaves out of the selection still counts.
    QSet<int> rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    return rows.size() == 1;
}

// Returns an empty string when nothing is selected; callers treat isEmpty as "no selection".
QString CNomenclatureSelectionDlg::SelectedCode() const {
    const int row = m_list->GetFirstSelectedItem();
    return row < 0 ? QString() : m_rows.GetCellText(row, st_item_picker_row::Code);
}

// OK is enabled for exactly one selected row or, in multi-select mark mode, for any existing mark.
// The mark-mode button is disabled while marks exist, in line with OnToggleMarkMode's refusal.
void CNomenclatureSelectionDlg::UpdateButtons() {
    const bool selected = m_list->GetFirstSelectedItem() >= 0;
    const bool marked = !m_marks.IsEmpty();
    m_edit->setEnabled(selected);
    m_ok->setEnabled(ExactlyOneSelected() || (m_multiSelect && m_markMode && marked));
    m_clearSearch->setEnabled(!m_search->text().isEmpty());
    if (m_multiSelect) {
        m_markModeButton->setEnabled(!marked);
        m_clearMarks->setEnabled(marked);
        m_markAll->setEnabled(m_rows.RowCount() > 0);
    }
}

// Bursts of selection changes are coalesced: the timer starts only if it is idle, so the update
// runs once, a timeout later, rather than once per change.
void CNomenclatureSelectionDlg::OnSelectionChanged() {
    if (!m_buttonsTimer->isActive())
        m_buttonsTimer->start();
}

// Returns true only when the click toggled a mark; false leaves the event to the view. The hit
// area is measured from the cell's left edge: a click 30 pixels in, with the width of 22, is an
// ordinary click.
bool CNomenclatureSelectionDlg::ListMouse(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_multiSelect || !m_markMode)
        return false;
    const QModelIndex index = m_list->indexAt(event->position().toPoint());
    if (!index.isValid() || index.column() != st_item_picker_row::Code)
        return false;
    const QRect cell = m_list->visualRect(index);
    if (event->position().x() - cell.left() > CheckBoxHitWidth)
        return false;
    // The row is selected first, so the toggled row is also the selected one.
    m_list->SelectItem(index.row());
    ToggleRowMark(index.row());
    return true;
}

// A right click on a row selects that row, so the menu acts on it; a click on empty space keeps
// the current selection.
void CNomenclatureSelectionDlg::OnListContextMenu(const QPoint& position) {
    const QModelIndex index = m_list->indexAt(position);
    if (index.isValid())
        m_list->SelectItem(index.row());
    // Converts viewport coordinates to screen coordinates, which menu.exec expects.
    ShowMoreActionsMenu(m_list->viewport()->mapToGlobal(position));
}

// The menu is built fresh each time. All four actions are enabled only when exactly one row is
// selected.
void CNomenclatureSelectionDlg::ShowMoreActionsMenu(const QPoint& globalPosition) {
    QMenu menu(this);
    const bool one = ExactlyOneSelected();
    QAction* quantities = menu.addAction(u"Покажи наличността на избрания артикул по обекти"_s);
    menu.addSeparator();
    QAction* duplicate = menu.addAction(u"Дублирай този артикул...\tF8"_s);
    menu.addSeparator();
    QAction* deliveries = menu.addAction(u"Покажи доставките на избрания артикул"_s);
    QAction* sales = menu.addAction(u"Покажи продажбите на избрания артикул"_s);
    menu.addSeparator();
    for (QAction* action : {quantities, duplicate, deliveries, sales})
        action->setEnabled(one);
    CommandMenu::OnChosen(quantities, this, [this] { OnItemQuantities(); });
    CommandMenu::OnChosen(duplicate, this, [this] { OnDuplicateItem(); });
    CommandMenu::OnChosen(deliveries, this, [this] { OnItemDocuments(true); });
    CommandMenu::OnChosen(sales, this, [this] { OnItemDocuments(false); });
    menu.exec(globalPosition);
}
