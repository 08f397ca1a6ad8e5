// The stock count's list: which lines it shows, their order, the totals under it, the search and
// the group filter.
#include "app/stockops/CRevisionDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>

using namespace Qt::StringLiterals;

// Built afresh on each call, so the cost-price right is checked every time the rows are formatted
// or refreshed.
RevisionRowFormat CRevisionDlg::RowFormat() const {
    RevisionRowFormat format;
    format.showCost = HasRight(m_doc, UserRight::CostPrices);
    format.costPrecision = m_costPrecision;
    format.pricePrecision = m_pricePrecision;
    return format;
}

// Refills the shown rows from all components through the current tab, search text and, when the
// group filter is active, its ticked groups. A group passes only when IsGroupChecked returns 1.
// Updates are switched off during the refill so the list is redrawn once.
void CRevisionDlg::FillList() {
    const WaitCursor wait;
    RevisionRowFilter filter;
    filter.tab = m_filterIndex;
    filter.search = m_search;
    if (m_groupFilter != nullptr && m_groupFilter->IsFilterActive())
        filter.groupPasses = [this](int groupId) { return m_groupFilter->IsGroupChecked(groupId) == 1; };
    m_list->setUpdatesEnabled(false);
    m_rows.Fill(m_entry.components, filter, RowFormat());
    m_list->SetItemCount(m_rows.RowCount());
    m_list->setUpdatesEnabled(true);
    UpdateControls(true);
}

// Totals cover only the rows the filters let through. The six labels are filled in a fixed order:
// expected, counted and difference quantities, then the same three as values. m_totals is also
// what PrintData prints.
void CRevisionDlg::UpdateTotals() {
    m_totals = RevisionTotals::Of(m_rows, m_costPrecision, m_pricePrecision);
    const QString texts[6] = {
        RevisionTotals::QuantityText(m_totals.expected),
        RevisionTotals::QuantityText(m_totals.counted),
        RevisionTotals::QuantityText(m_totals.difference),
        RevisionTotals::AmountText(m_totals.expectedValue),
        RevisionTotals::AmountText(m_totals.countedValue),
        RevisionTotals::AmountText(m_totals.differenceValue),
    };
    for (int index = 0; index < 6; ++index)
        m_totalLabels[index]->setText(texts[index] + u' ');
}

// Out-of-range rows, including any row of an empty list, are ignored.
void CRevisionDlg::SelectRow(int row) {
    if (row < 0 || row >= m_rows.RowCount())
        return;
    m_list->SelectItem(row);
    m_list->scrollTo(m_list->model()->index(row, 0));
}

// Clicking the sorted column again flips the direction; another column starts ascending. Example:
// column 2 sorted ascending, click 2 gives descending, then click 3 gives ascending. Only the row
// order changes, so the totals stay the same.
void CRevisionDlg::OnHeaderClick(int column, int button) {
    // The list numbers the buttons from 0 for the left one; a right click opens the column menu.
    if (button != 0)
        return;
    m_sortAscending = column != m_sortColumn || !m_sortAscending;
    m_sortColumn = column;
    const WaitCursor wait;
    m_list->setUpdatesEnabled(false);
    m_rows.Sort(column, m_sortAscending);
    m_list->RefreshItems();
    m_list->setUpdatesEnabled(true);
}

void CRevisionDlg::OnTabChanged(int tab) {
    if (tab == m_filterIndex)
        return;
    m_filterIndex = tab;
    FillList();
}

// The search text is stored lower-cased. The search button shows the apply icon while a search is
// active and falls back to the normal icon when the text is empty. Without an open count (number 0
// or below) it does nothing.
void CRevisionDlg::OnSearch() {
    if (m_number <= 0)
        return;
    CEditValueDlg prompt(1, 0.0, m_search, 1, 0, -1, 1, this);
    prompt.SetLabel(u"Търсене"_s);
    if (prompt.DoModal() != mb::IdOk)
        return;
    m_search = prompt.GetText().toLower();
    if (auto* button = qobject_cast<QPushButton*>(Control(IdSearch)); button != nullptr)
        button->setIcon(style()->standardIcon(m_search.isEmpty() ? QStyle::SP_FileDialogContentsView
                                                                 : QStyle::SP_DialogApplyButton));
    FillList();
    m_list->setFocus();
    SelectRow(0);
}

void CRevisionDlg::OnClearSearch() {
    if (auto* button = qobject_cast<QPushButton*>(Control(IdSearch)); button != nullptr)
        button->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    if (m_number > 0)
        m_search.clear();
    FillList();
}

// Shown without blocking, so the list stays usable while the filter window is open.
void CRevisionDlg::OnGroupFilter() {
    if (m_number <= 0 || m_groupFilter == nullptr)
        return;
    m_groupFilter->show();
    m_groupFilter->raise();
    m_groupFilter->activateWindow();
}
