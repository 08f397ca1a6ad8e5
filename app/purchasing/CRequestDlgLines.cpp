// The request view's line list: its columns, adding lines from the item picker, changing and
// deleting them, header sorting and the column widths.
#include "app/purchasing/CRequestDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/RequiredItem.h"
#include "app/data/UserRight.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/purchasing/ActiveStoreCheck.h"
#include "app/purchasing/CRequestAddEditItemDlg.h"
#include "app/purchasing/RequestLineCells.h"
#include "app/purchasing/RequestLineSources.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/ItemRowFollowing.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace {

using RequestCell = st_request_line_cells;
using RequestSource = RequestLineSources::PriceSource;

// The type codes the line list's typed sort takes, named for the two kinds this list uses.
constexpr int RequestTypeText = 2;
constexpr int RequestTypeDecimal = 4;

// The sequence, quantity, price and amount columns sort as decimals so that 10 comes after 9;
// every other column sorts as text.
int RequestColumnSortType(int column) {
    switch (column) {
    case RequestCell::SeqId:
    case RequestCell::Quantity:
    case RequestCell::Price:
    case RequestCell::Amount:
        return RequestTypeDecimal;
    default:
        return RequestTypeText;
    }
}

Qt::Alignment RequestColumnAlignment(int column) {
    switch (column) {
    case RequestCell::Unit:
        return Qt::AlignHCenter;
    case RequestCell::Quantity:
    case RequestCell::Price:
    case RequestCell::Amount:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// The item of a line, by its code; a code no longer in the register keeps at least its code.
st_stock_item LoadRequestLineItem(CBrinvastelDoc& doc, const QString& code) {
    // LoadItem must return 1; any other result leaves a reset item carrying only the code, so the
    // edit dialog can still open.
    st_stock_item item;
    item.Reset();
    if (doc.LoadItem(code, &item, 0, -1, -1, -2) != 1)
        item.code = code;
    return item;
}

} // namespace

// Created once, on first use, with the columns of the kind current at that moment; its own
// commands, such as the column chooser, come back through HandleCommand.
ListColumnLayout& CRequestDlg::LineColumnLayout() {
    if (m_lineColumnLayout == nullptr) {
        m_lineColumnLayout = new ListColumnLayout(m_lineList, ListId::RequestLines, VisibleColumns());
        m_lineColumnLayout->SetCommandHandler([this](int commandId) { HandleCommand(commandId); });
    }
    return *m_lineColumnLayout;
}

// Starts at Code, so columns numbered below it are never offered; without prices Price and Amount
// are left out as well.
QList<int> CRequestDlg::VisibleColumns() const {
    QList<int> columns;
    for (int column = RequestCell::Code; column < RequestCell::Count; ++column)
        if (m_hasPrices != 0 || (column != RequestCell::Price && column != RequestCell::Amount))
            columns << column;
    return columns;
}

// Rebuilds the list from nothing, removing every row and column, so any call drops all lines.
// Remembered widths are applied first and the zero widths after, so a remembered width can never
// show the sequence column or, in a request without prices, Price and Amount.
void CRequestDlg::SetupLineColumns() {
    m_lineList->DeleteAllItems();
    while (m_lineList->GetColumnCount() > 0)
        m_lineList->DeleteColumn(0);
    for (int column = 0; column < RequestCell::Count; ++column) {
        QString caption = ColumnCatalogue::Caption(ListId::RequestLines, column);
        if (column == RequestCell::Amount && m_hasPrices == 0)
            caption = u"общо"_s;
        m_lineList->InsertColumn(column, caption, RequestColumnAlignment(column),
                                 ColumnCatalogue::DefaultWidth(ListId::RequestLines, column));
        m_lineList->SetColumnType(column, RequestColumnSortType(column));
    }
    // Turns on sorting by the column types set above.
    m_lineList->SetTypedSort(1);
    m_lineList->SetHeaderTextColour();
    ListColumnLayout& layout = LineColumnLayout();
    layout.SetColumns(VisibleColumns());
    layout.ApplyRememberedWidths();
    m_lineList->SetColumnWidth(RequestCell::SeqId, 0);
    if (m_hasPrices == 0) {
        m_lineList->SetColumnWidth(RequestCell::Price, 0);
        m_lineList->SetColumnWidth(RequestCell::Amount, 0);
    }
}

int CRequestDlg::LineCount() const {
    return m_lineList->GetItemCount();
}

// Cells are the list's text for each column of the row, as shown.
st_request_line_cells CRequestDlg::LineCells(int row) const {
    st_request_line_cells cells;
    for (int column = 0; column < RequestCell::Count; ++column)
        cells[column] = m_lineList->GetItemText(row, column);
    return cells;
}

// Lines are rebuilt from cell text; the item row comes from the row's data and the item name from
// m_begunNames by that row, empty when the row has none.
QList<st_request_line> CRequestDlg::Lines() const {
    QList<st_request_line> lines;
    for (int row = 0; row < LineCount(); ++row) {
        st_request_line line = RequestLineCells::Read(LineCells(row));
        line.itemRow = m_lineList->GetItemData(row);
        line.itemName = m_begunNames.value(line.itemRow);
        lines << line;
    }
    return lines;
}

// When FollowLines returns false nothing changes; otherwise each row's Code cell is rewritten,
// bounded by both the line count and the list's rows.
void CRequestDlg::FollowItemRows() {
    QList<st_request_line> lines = Lines();
    if (!RequiredItem::FollowLines(m_doc.GetDB(1), &lines, &st_request_line::code, &st_request_line::itemRow))
        return;
    for (int row = 0; row < lines.size() && row < LineCount(); ++row)
        m_lineList->SetItemText(row, RequestCell::Code, lines[row].code);
}

// The cells are formatted by the kind and by whether this user may see prices.
void CRequestDlg::ShowLine(int row, const st_request_line& line) {
    const st_request_line_cells cells = RequestLineCells::Write(line, m_hasPrices != 0, ShowsPrices());
    for (int column = 0; column < RequestCell::Count; ++column)
        m_lineList->SetItemText(row, column, cells[column]);
}

// The row goes to the list's end with the sequence number as its first text. The first name stored
// for an item row is kept: if row 17 was first added as "A", a later line from row 17 named "B"
// leaves "A" in m_begunNames.
int CRequestDlg::InsertLineRow(const st_request_line& line) {
    const int row = m_lineList->InsertItem(LineCount(), QString::number(line.seqId));
    ShowLine(row, line);
    m_lineList->SetItemData(row, line.itemRow);
    if (!m_begunNames.contains(line.itemRow))
        m_begunNames.insert(line.itemRow, line.itemName);
    return row;
}

int CRequestDlg::AppendLine(st_request_line line) {
    line.seqId = ++m_highestLineNumber;
    const int row = InsertLineRow(line);
    MarkModified();
    return row;
}

void CRequestDlg::SelectOnly(int row) {
    m_lineList->clearSelection();
    m_lineList->SelectItem(row);
    m_lineList->scrollTo(m_lineList->model()->index(row, RequestCell::Code));
    m_lineList->setFocus();
}

// Needs an active store; a stored request then needs the edit right, and a new one needs the
// create right of its kind.
bool CRequestDlg::MayChangeRequest() {
    if (!RequireActiveStore(m_doc))
        return false;
    const UserRight right = m_isNew == 0  ? UserRight::EditRequests
                            : m_hasPrices ? UserRight::CreateRequestsWithPrices
                                          : UserRight::CreateRequestsWithoutPrices;
    return !RefuseWithoutRight(m_doc, right);
}

// The picker either returns several codes with quantities, which become lines directly, or one
// chosen item, which goes through the line dialog first.
void CRequestDlg::OnAddLine() {
    if (!MayChangeRequest() || (m_hasPrices != 0 && RefuseWithoutRight(m_doc, UserRight::CostPrices)))
        return;
    CNomenclatureSelectionDlg::Options options;
    options.kindMask = CNomenclatureSelectionDlg::KindGoods | CNomenclatureSelectionDlg::KindMaterials |
                       CNomenclatureSelectionDlg::KindProducts;
    options.initialTab = 1;
    options.multiSelect = true;
    const auto choice = CNomenclatureSelectionDlg::ChooseItems(&m_doc, options, this);
    if (!choice)
        return;
    const auto& [codes, quantities, chosen] = *choice;

    if (!codes.isEmpty()) {
        {
            // The wait cursor lasts until the inner block's brace, and list updates stay off while
            // the rows are added.
            const WaitCursor wait;
            m_lineList->setUpdatesEnabled(false);
            // Supplier item codes are filled only when the setting is on and a supplier is chosen,
            // i.e. its id is above 0.
            const bool partnerCodes = CBrinvastelDoc::GetUsePartnerCodes() != 0 && m_supplier.partner_id > 0;
            for (int i = 0; i < codes.size(); ++i) {
                st_stock_item item;
                item.Reset();
                // An item deleted meanwhile is left out.
                if (m_doc.LoadItem(codes[i], &item, 0, -1, -1, -2) != 1)
                    continue;
                st_request_line line;
                line.code = item.code;
                line.name = item.stock_name;
                line.itemName = item.stock_name;
                line.itemRow = item.rowid;
                line.units = item.units;
                // The quantity is rounded to 5 decimals (1.234567 becomes 1.23457); the price is
                // the item's last price rounded to 2 decimals, or 0 without prices.
                line.quantity = RoundNumber(CNumericEdit::ValueOf(quantities.value(i)), 5);
                line.price = m_hasPrices != 0 ? RoundNumber(item.last_price, 2) : 0.0;
                if (partnerCodes)
                    line.supplierCode = CBrinvastelDoc::GetPartnerItemCode(m_supplier.partner_id, item.code);
                AppendLine(line);
            }
            m_lineList->setUpdatesEnabled(true);
        }
        // Selects the last line added; if every code was skipped and the list is empty, nothing is
        // selected.
        if (LineCount() > 0)
            SelectOnly(LineCount() - 1);
        RefreshState();
        return;
    }

    if (chosen.isEmpty())
        return;
    // The dialog opens with quantity 1 and the last delivery price, or with no price source at all
    // in a request without prices.
    const st_stock_item item = LoadRequestLineItem(m_doc, chosen);
    const int source = m_hasPrices != 0 ? RequestSource::LastDelivery : RequestSource::NoPrices;
    const double price = m_hasPrices != 0 ? RoundNumber(item.last_price, 2) : 0.0;
    CRequestAddEditItemDlg dialog(&m_doc, m_supplier.partner_id, item, QString(), 1.0, source, price,
                                  QString(), &m_currency, this);
    if (dialog.DoModal() != mb::IdOk)
        return;
    st_request_line line;
    line.code = dialog.GetItemCode();
    line.name = dialog.GetItemName();
    // itemName is the register's name, not the dialog's, so m_begunNames records the item's own
    // name while the line's name may be edited.
    line.itemName = item.stock_name;
    line.itemRow = item.rowid;
    line.units = item.units;
    line.quantity = RoundNumber(dialog.GetQuantity(), 5);
    line.price = m_hasPrices != 0 ? RoundNumber(dialog.GetPrice(), 2) : 0.0;
    line.note = dialog.GetNote();
    if (dialog.GetUseSupplierCode() != 0)
        line.supplierCode = dialog.GetSupplierCode();
    SelectOnly(AppendLine(line));
    RefreshState();
}

void CRequestDlg::OnEditLine() {
    if (!MayChangeRequest() || (m_hasPrices != 0 && RefuseWithoutRight(m_doc, UserRight::CostPrices)))
        return;
    const int row = m_lineList->GetFirstSelectedItem();
    if (row < 0)
        return;
    // A null result from PresentCodeOfLine ends the edit; otherwise the Code cell is updated to
    // the present code even if the dialog is then cancelled.
    st_request_line line = RequestLineCells::Read(LineCells(row));
    // The line's item is its row's, whatever code its card has given it since.
    const std::optional<QString> present =
        PresentCodeOfLine(m_doc.GetDB(1), line.code, m_lineList->GetItemData(row));
    if (!present)
        return;
    line.code = *present;
    m_lineList->SetItemText(row, RequestCell::Code, line.code);
    st_stock_item item = LoadRequestLineItem(m_doc, line.code);
    // The dialog shows the line's own name and units rather than the register's.
    item.stock_name = line.name;
    item.units = line.units;
    const int source = m_hasPrices != 0 ? RequestSource::Manual : RequestSource::NoPrices;
    CRequestAddEditItemDlg dialog(&m_doc, m_supplier.partner_id, item, line.supplierCode, line.quantity,
                                  source, m_hasPrices != 0 ? line.price : 0.0, line.note, &m_currency, this);
    if (dialog.DoModal() != mb::IdOk)
        return;
    // An unticked supplier code clears the line's stored one.
    line.supplierCode = dialog.GetUseSupplierCode() != 0 ? dialog.GetSupplierCode() : QString();
    line.name = dialog.GetItemName();
    line.units = dialog.GetUnits();
    line.quantity = RoundNumber(dialog.GetQuantity(), 5);
    line.price = m_hasPrices != 0 ? RoundNumber(dialog.GetPrice(), 2) : 0.0;
    line.note = dialog.GetNote();
    ShowLine(row, line);
    MarkModified();
    SelectOnly(row);
    RefreshState();
}

// Asks for confirmation first; the deleted line's sequence number is not reused.
void CRequestDlg::OnDeleteLine() {
    if (!MayChangeRequest())
        return;
    const int row = m_lineList->GetFirstSelectedItem();
    if (row < 0)
        return;
    if (ShowMessageBox(u"Изтриване на избрания ред от документа?"_s, mb::YesNo | mb::IconWarning) !=
        mb::IdYes)
        return;
    m_lineList->DeleteItem(row);
    MarkModified();
    RefreshState();
}

void CRequestDlg::OnLinesHeaderClick(int, int button) {
    // A left click sorts the lines: their order is the request's.
    if (button == 0 && LineCount() > 1)
        MarkModified();
}

void CRequestDlg::OnShowHideColumns() {
    // Updates stay off while the chooser runs, so the list repaints once afterwards.
    m_lineList->setUpdatesEnabled(false);
    LineColumnLayout().ChooseColumns();
    m_lineList->setUpdatesEnabled(true);
}

void CRequestDlg::OnDefaultColumnWidths() {
    m_lineList->setUpdatesEnabled(false);
    LineColumnLayout().RestoreDefaultWidths();
    m_lineList->setUpdatesEnabled(true);
}
