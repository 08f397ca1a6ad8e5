// The stock card's two lists: the columns of each tab and the loaded card's rows.
#include "app/reports/stock/CReportKarton.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/reports/stock/StockCardColumns.h"
#include "app/reports/stock/StockCardConditions.h"
#include "app/reports/stock/StockCardLoad.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/widgets/CSortedListCtrl.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace {

// Right alignment, and any value the switch does not list, fall through to right, vertically
// centred.
Qt::Alignment AlignmentOf(StockCardColumns::Align align) {
    switch (align) {
    case StockCardColumns::Align::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case StockCardColumns::Align::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case StockCardColumns::Align::Right:
        break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

// Rebuilds the list from nothing: rows first, then columns, with column 0 removed repeatedly until
// none remain.
void SetColumns(CSortedListCtrl* list, const std::vector<StockCardColumns::Column>& columns) {
    list->DeleteAllItems();
    while (list->GetColumnCount() > 0)
        list->DeleteColumn(0);
    int index = 0;
    for (const StockCardColumns::Column& column : columns) {
        // Scaled widths are adjusted for the screen DPI before use.
        const int width = column.scaled ? CBrinvastelApp::ScaleForDpi(column.width, 1) : column.width;
        list->InsertColumn(index, column.caption, AlignmentOf(column.align), width);
        // A shown column is never narrower than its caption, nor than the texts it may hold; a
        // figure column is as wide as the figures it shows.
        int shown = width > 0 ? std::max(width, list->CaptionWidth(index)) : 0;
        // A column whose width is zero stays at zero whatever its cells hold, so it remains
        // hidden. For example, a width of 80, a caption needing 95 and a longest cell needing 110
        // give 110.
        for (const QString& cell : column.cells)
            shown = shown > 0 ? std::max(shown, list->CellTextWidth(cell)) : 0;
        list->SetColumnWidth(index, shown);
        if (column.figure)
            list->SetFigureColumn(index);
        ++index;
    }
}

// The balance list shows its header and its three rows whole, with room for its scroll bar.
void FitBalanceHeight(CSortedListCtrl* list) {
    list->FitHeightToRows();
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFixedHeight(list->height() + list->horizontalHeader()->sizeHint().height() +
                         list->horizontalScrollBar()->sizeHint().height());
}

} // namespace

// Both lists get the current mode's columns. The store flag is true when the document has an
// active store, that is, its id is not -1.
void CReportKarton::SetupColumns() {
    const bool storeActive = m_doc.GetActiveStore().id != -1;
    for (CSortedListCtrl* list : {m_cardList, m_balanceList}) {
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setShowGrid(true);
        list->SetTypedSort(1);
        list->horizontalHeader()->setSectionsClickable(false);
    }
    SetColumns(m_cardList, StockCardColumns::CardColumns(m_mode, storeActive));
    SetColumns(m_balanceList, StockCardColumns::BalanceColumns(m_mode, storeActive));
    // The balance list's row labels go in its first column; ShowRows fills only columns 1 and up,
    // so these labels survive each reload.
    const QStringList labels = StockCardColumns::BalanceLabels();
    for (int row = 0; row < labels.size(); ++row)
        m_balanceList->InsertItem(row, labels[row]);
    FitBalanceHeight(m_balanceList);
    // The old rows no longer match the new columns, so they are cleared and tagged with the new
    // mode. Together with the emptied card list, this disables the print button.
    m_rows = StockCardRows();
    m_rows.mode = m_mode;
    UpdateButtons();
}

// With no item, the previous card is left as it is and only the buttons are refreshed.
void CReportKarton::LoadCard() {
    if (m_item.code.isEmpty()) {
        UpdateButtons();
        return;
    }
    StockCardConditions conditions;
    conditions.itemCode = m_item.code;
    conditions.itemName = m_item.stock_name;
    conditions.service = m_item.is_service != 0;
    conditions.from = From();
    conditions.to = To();
    conditions.mode = m_mode;
    conditions.storeId = m_doc.GetActiveStore().id;
    conditions.costPrecision = CBrinvastelDoc::GetCostPricePrecision();
    conditions.salePrecision = CBrinvastelDoc::GetSellPricePrecision();
    // Whether cost figures may be shown depends on the user's right to see cost prices.
    conditions.maySeeCosts = HasRight(m_doc, UserRight::CostPrices);
    // The wait cursor is set only around the load and restored right after it.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    StockCardLoad::Run(m_doc, conditions, &m_rows);
    QGuiApplication::restoreOverrideCursor();
    ShowRows();
}

void CReportKarton::ShowRows() {
    // Card rows are rebuilt each time. An empty row inserts an empty first cell, because value(0)
    // returns an empty string.
    m_cardList->DeleteAllItems();
    for (size_t r = 0; r < m_rows.card.size(); ++r) {
        const QStringList& cells = m_rows.card[r];
        const int row = m_cardList->InsertItem(int(r), cells.value(0));
        for (int column = 1; column < cells.size(); ++column)
            m_cardList->SetItemText(row, column, cells[column]);
    }
    // Balance rows are not inserted here; they must already exist from SetupColumns, and only
    // their cells from column 1 on are written.
    for (size_t r = 0; r < m_rows.balance.size(); ++r) {
        const QStringList& cells = m_rows.balance[r];
        for (int column = 1; column < cells.size(); ++column)
            m_balanceList->SetItemText(int(r), column, cells[column]);
    }
    UpdateButtons();
}

void CReportKarton::UpdateButtons() {
    // Print depends on the rows actually shown, and the item card button on whether an item is
    // chosen.
    m_printButton->setEnabled(m_cardList->GetItemCount() > 0);
    m_itemCardButton->setEnabled(!m_item.code.isEmpty());
}
