// The sale view's line commands: adding from the item picker, by barcode, as a new item or as a
// free-text line, changing and deleting lines. Each ends by recomputing the totals.
#include "app/sales/CSellDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/RequiredDocumentState.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_sell_item_entry.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/resources/ProgramStrings.h"
#include "app/sales/CNewOfferFreeItem.h"
#include "app/sales/CSellNewStockDlg.h"
#include "app/sales/PartnerItemLookup.h"
#include "app/sales/SaleLineAmounts.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "platform/WaitCursor.h"

using namespace Qt::StringLiterals;
using Cell = st_sell_line_cells;

namespace {

// The kinds whose annulled documents refuse every change of lines.
bool RefusesCanceledChanges(int docType) {
    // Applies to kinds 2, 10 and 11 only; annulled documents of any other kind still accept line
    // changes.
    return docType == 2 || docType == 10 || docType == 11;
}

// The picker's marked quantities are texts with up to 5 decimals.
double MarkedQuantity(const QStringList& quantities, qsizetype index) {
    // A code with no matching quantity gets 1.0. For example, with three codes and two quantities,
    // the third line starts at 1.
    return index < quantities.size() ? SaleLineAmounts::CellNumber(quantities[index]) : 1.0;
}

// A line typed as free text under the code of a stored item is that item's line, as its save stores
// it: from then on it knows the item by its row, whatever code the item's card gives it. A line
// under a code that names no item knows none.
void KnowItemOfTypedCode(CBrinvastelDoc& doc, SaleLineStore& lines, int row) {
    // Both the code check and the load must return 1. Otherwise the line gets row 0 and an empty
    // item name. The changed copy is written back with SetLine.
    st_sell_line_cells line = lines.Line(row);
    st_stock_item item;
    const bool named = doc.ItemCodeExists(line[Cell::Code]) == 1 &&
                       doc.LoadItem(line[Cell::Code], &item, 0, -1, -1, -2) == 1;
    line.itemRow = named ? item.rowid : 0;
    line.itemName = named ? item.stock_name : QString();
    lines.SetLine(row, line);
}

} // namespace

// Moving up passes 1 and moving down passes 0 to MoveSelectedLines; any other id returns false.
bool CSellDlg::HandleLineCommand(int commandId) {
    switch (commandId) {
    case IdAddItem:
        OnAddItem();
        return true;
    case IdAddByBarcode:
        OnAddByBarcode();
        return true;
    case IdNewItemLine:
        OnNewItemLine();
        return true;
    case IdAddFreeLine:
        OnAddFreeLine();
        return true;
    case IdChangeLine:
        OnChangeLine();
        return true;
    case IdDeleteLines:
        OnDeleteLines();
        return true;
    case IdMoveUp:
        MoveSelectedLines(1);
        return true;
    case IdMoveDown:
        MoveSelectedLines(0);
        return true;
    default:
        return false;
    }
}

// ---- Shared steps ------------------------------------------------------------------------------

bool CSellDlg::RefuseWithoutStore() const {
    // An active store id of -1 means none is chosen. The operator is told, and the method returns
    // true, which the callers take as the signal to stop.
    if (m_doc.GetActiveStore().id != -1)
        return false;
    QString text;
    StringTable::Lookup(ProgramString::NeedsActiveStore, &text);
    ShowMessageBox(text, mb::Ok | mb::IconInformation);
    return true;
}

bool CSellDlg::RefuseCanceledDocument() const {
    // Refuses only an annulled document, that is m_canceled equal to 1, of a refusing kind.
    if (m_canceled != 1 || !RefusesCanceledChanges(m_docType))
        return false;
    RequiredDocumentState::RefuseAnnulled();
    return true;
}

void CSellDlg::WarnCollectiveInvoice() const {
    // Warns for kind 9 and for any document whose note info has single_note equal to 0. The
    // warning never stops the command.
    if (m_docType != 9 && m_noteInfo.single_note != 0)
        return;
    ShowMessageBox(u"Добавянето, промяната и изтриването на артикули в сборни фактури не се отразява "
                   u"автоматично в стоковите разписки и наличностите в склада."_s,
                   mb::Ok | mb::IconWarning, u"Внимание"_s);
}

bool CSellDlg::RefuseLineChange() const {
    // The store is checked before the annulment, and the warning comes only when neither check
    // refuses.
    if (RefuseWithoutStore() || RefuseCanceledDocument())
        return true;
    WarnCollectiveInvoice();
    return false;
}

// Built anew on each call from the current precisions and the document discount, so a later change
// to these reaches the next line.
SaleLineBuilder CSellDlg::LineBuilder() const {
    return SaleLineBuilder(m_pricePrecision, m_costPrecision, m_discountPercent);
}

int CSellDlg::TakeLineNumber() {
    return m_lines.TakeNewLineNumber(m_isNew != 0);
}

QString CSellDlg::ClientItemCode(const QString& itemCode) {
    // Only while partner codes are in use does a line take the client's own code, and print it.
    if (CBrinvastelDoc::GetUsePartnerCodes() == 0)
        return {};
    return PartnerItemLookup::FindPartnerCode(m_doc, m_partner.partner_id, itemCode);
}

// The price kind comes from the partner's default only when it is 0 to 8, otherwise 0. Price and
// line discount start at 0, while the document discount is carried over. When a line is changed,
// the callers overwrite mode, name, price and discount afterwards.
st_sell_item_entry CSellDlg::MakeLineEntry(const QString& code, double quantity, int quick) const {
    st_sell_item_entry entry;
    entry.Reset();
    entry.mode = 0;
    entry.quick = quick;
    entry.partner_id = m_partner.partner_id;
    entry.code = code;
    entry.quantity = quantity;
    const int defaultPrice = m_partner.default_price;
    entry.price_kind = defaultPrice >= 0 && defaultPrice <= 8 ? defaultPrice : 0;
    entry.price = 0;
    entry.discount = 0;
    entry.doc_discount = m_discountPercent;
    entry.warn_below_cost = m_warnBelowCost;
    entry.price_precision = m_pricePrecision;
    entry.cost_precision = m_costPrecision;
    return entry;
}

// Returns false on anything but OK and leaves values untouched; on OK all six values are read from
// the dialog.
bool CSellDlg::RunLineDialog(const st_sell_item_entry& entry, SaleItemLineValues* values) {
    CSellNewStockDlg dialog(&m_doc, &entry, this);
    if (dialog.DoModal() != mb::IdOk)
        return false;
    values->quantity = dialog.GetQuantity();
    values->price = dialog.GetPrice();
    values->priceKind = dialog.GetPriceKind();
    values->discount = dialog.GetDiscount();
    values->name = dialog.GetName();
    values->description = dialog.GetDescription();
    return true;
}

bool CSellDlg::AddItemLine(const st_stock_item& item, const st_sell_item_entry& entry) {
    SaleItemLineValues values;
    if (!RunLineDialog(entry, &values))
        return false;
    // TakeLineNumber runs only after the dialog is accepted, so a canceled dialog uses up no line
    // number.
    m_lines.InsertRow(LineBuilder().ItemLine(item, values, TakeLineNumber(), ClientItemCode(item.code)));
    return true;
}

// Selects only this row, makes it current and scrolls to it.
void CSellDlg::ShowChangedLine(int row) {
    ShowLines({row}, row);
    UpdateControlStates(1, 0);
    m_lineList->setFocus();
}

// ---- Adding ------------------------------------------------------------------------------------

void CSellDlg::OnAddItem() {
    if (RefuseLineChange())
        return;
    CNomenclatureSelectionDlg::Options options;
    options.kindMask = CNomenclatureSelectionDlg::KindAll;
    // The tab last used in sales is reopened only while the remember option is 1; otherwise the
    // picker opens on the first tab.
    options.initialTab = CBrinvastelDoc::GetRememberLastSellItemType() == 1
                             ? Profile::GetInt(Profile::SessionData, u"SalesLastSelectedTab2"_s, 0)
                             : 0;
    options.multiSelect = true;
    options.callerKind = 2;
    options.searchMode = CNomenclatureSelectionDlg::SearchCodeName;
    options.markMode = false;
    const auto choice = CNomenclatureSelectionDlg::ChooseItems(&m_doc, options, this);
    if (!choice)
        return;
    const auto& [codes, quantities, chosen] = *choice;

    // An empty code list means one item was chosen without marking, and its dialog uses the list's
    // quick-select setting. Marked items each get their own dialog, with quick set to 1.
    if (codes.isEmpty()) {
        st_stock_item item;
        if (m_doc.LoadItem(chosen, &item, 0, -1, -1, -2) != 1)
            return;
        const st_sell_item_entry entry =
            MakeLineEntry(item.code, 1.0, CBrinvastelDoc::GetQuickSelectFromItemList());
        if (!AddItemLine(item, entry))
            return;
        FollowItemRows(); // a line of the item taken before shows the code the new one shows
        RefreshLines();
    } else {
        WaitCursor wait;
        m_lineList->setUpdatesEnabled(false);
        // The first code that fails to load, or whose dialog is canceled, ends the loop; lines
        // added before it stay. Updates stay off for the whole loop and are turned back on after
        // it.
        for (qsizetype index = 0; index < codes.size(); ++index) {
            st_stock_item item;
            if (m_doc.LoadItem(codes[index], &item, 0, -1, -1, -2) != 1)
                break;
            st_sell_item_entry entry = MakeLineEntry(item.code, MarkedQuantity(quantities, index), 1);
            entry.skip_price = CBrinvastelDoc::GetSkipPriceForMultiItemSelection();
            if (!AddItemLine(item, entry))
                break;
        }
        FollowItemRows();
        RefreshLines();
        m_lineList->setUpdatesEnabled(true);
    }
    // Shows the last row of the list; an empty list has none, so nothing is selected.
    if (m_lines.LineCount() == 0)
        return;
    ShowChangedLine(m_lines.LineCount() - 1);
}

void CSellDlg::OnNewItemLine() {
    // Unlike the other additions, this needs the right to create items, checked between the store
    // check and the annulment check.
    if (RefuseWithoutStore() || RefuseWithoutRight(m_doc, UserRight::CreateItems) || RefuseCanceledDocument())
        return;
    WarnCollectiveInvoice();
    st_stock_item item;
    CNewStockDlg card(&m_doc, CardMode::New, &item, QString(), 0, m_costPrecision, m_pricePrecision, this);
    if (card.DoModal() != mb::IdOk)
        return;
    // The line is built from the item the card has just filled in.
    if (!AddItemLine(item, MakeLineEntry(item.code, 1.0, CBrinvastelDoc::GetQuickSelectFromItemList())))
        return;
    RefreshLines();
    ShowChangedLine(m_lines.LineCount() - 1);
}

// In partial mode the picker opens searching barcodes for the typed text. Otherwise it searches by
// code and name with no text, filtered to the exact barcode. Returns true only when the picker is
// accepted and the chosen code loads.
bool CSellDlg::PickItemByBarcode(const QString& barcode, bool partial, st_stock_item* item) {
    CNomenclatureSelectionDlg::Options options;
    options.kindMask = CNomenclatureSelectionDlg::KindAll;
    options.initialTab = 0;
    options.multiSelect = false;
    options.callerKind = 0;
    options.searchText = partial ? barcode : QString();
    options.searchMode =
        partial ? CNomenclatureSelectionDlg::SearchBarcode : CNomenclatureSelectionDlg::SearchCodeName;
    options.markMode = false;
    CNomenclatureSelectionDlg picker(&m_doc, options, this);
    picker.SetBarcodeFilter(barcode, partial ? 1 : 0);
    if (picker.DoModal() != mb::IdOk)
        return false;
    return m_doc.LoadItem(picker.GetChosenCode(), item, 0, -1, -1, -2) == 1;
}

void CSellDlg::OnAddByBarcode() {
    // The kind rights are checked before the store and annulment checks, with their own error
    // message.
    if (!HasKindRights()) {
        ShowMessageBox(NoRightMessage(), mb::Ok | mb::IconError);
        return;
    }
    if (RefuseLineChange())
        return;
    st_stock_item item;
    QString barcode;
    // Repeats until an item is settled. An empty barcode asks whether to retry. A barcode with no
    // item offers a partial search (Yes), a new prompt (No) or the end of the command (Cancel).
    // More than one match opens the picker on the exact barcode, and exactly one match is used
    // directly.
    for (;;) {
        CEditValueDlg prompt(1, 0.0, QString(), 1, 0, -1, 1, this);
        prompt.SetLabel(u"Въведи или сканирай баркод"_s);
        if (prompt.DoModal() != mb::IdOk)
            return;
        barcode = prompt.GetText();
        if (barcode.isEmpty()) {
            if (ShowMessageBox(u"Не сте въвели баркода на търсения артикул! Ще опитате ли отново?"_s,
                               mb::YesNo | mb::IconWarning) != mb::IdYes)
                return;
            continue;
        }
        int count = 0;
        // Cleared on each pass, so a code found on an earlier pass cannot hide an unknown barcode
        // at the empty-code check.
        item = st_stock_item();
        // A failed lookup is reported by the data layer and ends the command.
        if (m_doc.FindItemByBarcode(barcode, &item, &count, m_costPrecision, m_pricePrecision, 1, 1) != 1)
            return;
        if (item.code.isEmpty()) {
            const int answer = ShowMessageBox(u"В базата данни не съществува артикул с този баркод.\n\n"
                                              u"Търсене по частично съвпадение?"_s,
                                              mb::YesNoCancel | mb::IconQuestion, u"Не е намерен"_s);
            if (answer == mb::IdNo)
                continue;
            if (answer != mb::IdYes || !PickItemByBarcode(barcode, true, &item))
                return;
        } else if (count > 1 && !PickItemByBarcode(barcode, false, &item)) {
            return;
        }
        break;
    }

    SaleItemLineValues values;
    // The dialog uses the barcode quick-select setting; canceling it adds nothing.
    if (!RunLineDialog(MakeLineEntry(item.code, 1.0, CBrinvastelDoc::GetQuickSelectByBarcode()), &values))
        return;
    AddScannedLine(item, values);
}

// Returns the row that was changed or inserted. When the item already has a line, the new quantity
// goes into that line instead of a second one. Only a new line takes the item card's name and an
// empty description, replacing what the dialog returned.
int CSellDlg::AddScannedLine(const st_stock_item& item, SaleItemLineValues values) {
    const SaleLineBuilder builder = LineBuilder();
    // The item's line is the one taken from its row, whatever code the lines showed: they show the
    // codes their items have now.
    FollowItemRows();
    int row = m_lines.FindLineOfItem(item.rowid);
    if (row >= 0) {
        builder.AddQuantity(m_lines, row, values.quantity);
        m_lineList->RefreshItems();
    } else {
        values.name = item.stock_name;
        values.description.clear();
        row = m_lines.InsertRow(builder.ItemLine(item, values, TakeLineNumber(), ClientItemCode(item.code)));
        RefreshLines();
    }
    ShowChangedLine(row);
    return row;
}

void CSellDlg::OnAddFreeLine() {
    // Needs the right to sell at another price. The dialog opens empty, with unit бр., quantity 1,
    // price and discount 0, and the document's discount.
    if (RefuseWithoutStore() || RefuseWithoutRight(m_doc, UserRight::SellAtOtherPrice) ||
        RefuseCanceledDocument())
        return;
    WarnCollectiveInvoice();
    CNewOfferFreeItem dialog(&m_doc, QString(), QString(), u"бр."_s, 1.0, 0.0, 0.0, m_discountPercent, 1,
                             this);
    if (dialog.DoModal() != mb::IdOk)
        return;
    // A code that already names an item only warns; Yes goes on and makes a free-text line under
    // that code.
    if (m_doc.ItemCodeExists(dialog.GetCode()) == 1 &&
        ShowMessageBox(u"Във Вашата номенклатура на стоките вече съществува артикул с този код. "
                       u"Препоръчително е да го изберете от списъка на съществуващите артикули.\n\n"
                       u"Желаете ли да продължите въпреки това предупреждение?"_s,
                       mb::YesNo | mb::IconWarning) != mb::IdYes)
        return;
    const SaleFreeLineValues values{dialog.GetCode(),     dialog.GetName(),  dialog.GetUnit(),
                                    dialog.GetQuantity(), dialog.GetPrice(), dialog.GetDiscount()};
    const int row = m_lines.InsertRow(LineBuilder().FreeLine(values, TakeLineNumber()));
    // Linked after insertion, so a typed code that names a stored item ends up as that item's
    // line.
    KnowItemOfTypedCode(m_doc, m_lines, row);
    RefreshLines();
    ShowChangedLine(row);
}

// ---- Changing and deleting ---------------------------------------------------------------------

void CSellDlg::OnChangeLine() {
    if (RefuseWithoutStore())
        return;
    // Only the lowest selected row is changed.
    const QList<int> selected = SelectedLines();
    if (selected.isEmpty())
        return;
    const int row = selected.first();
    // An item line opens its item's dialog under the code the item has now.
    FollowItemRows();
    const st_sell_line_cells line = m_lines.Line(row);
    const SaleLineBuilder builder = LineBuilder();
    auto number = [](const QString& text) { return SaleLineAmounts::CellNumber(text); };

    // A line that knows no item's row is told by its code, as its save tells it.
    if (m_lines.IsFreeTextLine(row) && m_doc.ItemCodeExists(line[Cell::Code]) != 1) {
        // The price right is needed only for documents that are not new, that is when m_isNew is
        // 0.
        if (m_isNew == 0 && RefuseWithoutRight(m_doc, UserRight::SellAtOtherPrice))
            return;
        CNewOfferFreeItem dialog(&m_doc, line[Cell::Code], line[Cell::Name], line[Cell::Unit],
                                 number(line[Cell::Quantity]), number(line[Cell::Price]),
                                 number(line[Cell::Discount]), m_discountPercent, 1, this);
        if (dialog.DoModal() != mb::IdOk)
            return;
        builder.ChangeFreeLine(m_lines, row,
                               {dialog.GetCode(), dialog.GetName(), dialog.GetUnit(), dialog.GetQuantity(),
                                dialog.GetPrice(), dialog.GetDiscount()});
        // Relinks the line, since the edit may have turned its code into, or away from, the code
        // of a stored item.
        KnowItemOfTypedCode(m_doc, m_lines, row);
    } else {
        // A free-text line whose code names a stored item also comes here. It opens in mode 1 with
        // the line's own values, and toInt gives 0 when the price kind cell is not a number.
        st_sell_item_entry entry = MakeLineEntry(line[Cell::Code], number(line[Cell::Quantity]), 0);
        entry.mode = 1;
        entry.name = line[Cell::Name];
        entry.description = line[Cell::Description];
        entry.price_kind = line[Cell::PriceKind].toInt();
        entry.price = number(line[Cell::Price]);
        entry.discount = number(line[Cell::Discount]);
        SaleItemLineValues values;
        if (!RunLineDialog(entry, &values))
            return;
        // The client code is looked up under the line's code as it was before the change.
        builder.ChangeItemLine(m_lines, row, values, ClientItemCode(line[Cell::Code]));
    }
    m_lineList->RefreshItems();
    UpdateControlStates(1, 0);
    m_lineList->setFocus();
}

void CSellDlg::OnDeleteLines() {
    if (RefuseWithoutStore() || RefuseCanceledDocument())
        return;
    const QList<int> selected = SelectedLines();
    if (selected.isEmpty())
        return;
    WarnCollectiveInvoice();
    // The question is singular for one row and plural for more.
    const QString question = selected.size() == 1 ? u"Изтриване на избрания ред от документа?"_s
                                                  : u"Изтриване на избраните редове от документа?"_s;
    if (ShowMessageBox(question, mb::YesNo | mb::IconWarning) != mb::IdYes)
        return;
    m_lineList->setUpdatesEnabled(false);
    m_lineList->clearSelection();
    // Deletes from the highest row down, so each remaining index still names its row. For example,
    // with rows 1 and 3 selected, row 3 goes first; going upward instead would delete what had
    // been row 4.
    for (auto row = selected.crbegin(); row != selected.crend(); ++row)
        m_lines.DeleteRow(*row);
    RefreshLines();
    m_lineList->setUpdatesEnabled(true);
    UpdateControlStates(1, 0);
    m_lineList->setFocus();
}
