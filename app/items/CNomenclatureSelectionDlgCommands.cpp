// The item picker's item commands: new, duplicate and edit through the cards, quantities per store
// and the documents of an item.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CItemQuickQttyReport.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/items/ItemCellTexts.h"
#include "app/items/ItemPickerLoader.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

namespace {} // namespace

// Builds a picker row from an item record as a card left it, so a new, copied or edited item can
// be shown without reloading the list. The quantity cell is the record's quantity plus what the
// card added: for example, a quantity of 3 with 2 added gives the text of 5, rounded to five
// places.
st_item_picker_row CNomenclatureSelectionDlg::RowFromItem(const st_stock_item& item, double addedQuantity,
                                                          bool recipeCard, bool showLastPrice) const {
    st_item_picker_row row;
    row[st_item_picker_row::Code] = item.code;
    row[st_item_picker_row::Name] = item.stock_name;
    row[st_item_picker_row::Units] = item.units;
    // A service recipe holds no stock, so its quantity cell shows a dash instead of a number.
    if (recipeCard && item.is_service == 1)
        row[st_item_picker_row::Quantity] = u"-"_s;
    else
        row[st_item_picker_row::Quantity] = RoundNumberAsStr(item.quantity + addedQuantity, 5, 0);
    // Price cells are formatted by the same routine the loader uses, so rows added here match
    // loaded rows for the current show mode, VAT registration and rate.
    ItemPickerLoader::FormatPriceCells(m_showMode, m_vatRegistered, m_vatRate, m_sellPrecision, item.price_1,
                                       item.price1_vat, item.price_2, item.price2_vat, &row);
    // Recipe rows never show a last price. Without showLastPrice, the cell gets the hidden-price
    // text rather than the cost.
    if (recipeCard)
        row[st_item_picker_row::LastPrice] = u"-"_s;
    else if (!showLastPrice)
        row[st_item_picker_row::LastPrice] = HiddenPriceText();
    else
        row[st_item_picker_row::LastPrice] =
            RoundNumberAsStr(item.last_price, m_costPrecision, m_costPrecision);
    // "0" is the unmarked state; the row painter and the mark loops test the Mark cell against "0"
    // and "1".
    row[st_item_picker_row::Mark] = u"0"_s;
    row[st_item_picker_row::MinQuantity] = RoundNumberAsStr(item.min_quantity, 5, 0);
    return row;
}

// Opens a recipe card or an item card in New mode and waits for OK; cancelling leaves the list
// untouched. The new item is appended at the end of the list, outside any sort order, then
// selected and scrolled into view.
void CNomenclatureSelectionDlg::OnNewItem(bool recipe) {
    // A row added now would be followed by the rows of the load under way.
    if (IsLoading() || RefuseWithoutRight(*m_doc, UserRight::CreateItems))
        return;
    st_stock_item item;
    double added = 0.0;
    if (recipe) {
        CNewRecipe card(m_doc, CardMode::New, &item, QString(), nullptr, 0, m_costPrecision, m_sellPrecision,
                        this);
        if (card.DoModal() != mb::IdOk)
            return;
        // The two cards report their quantity through different getters: the recipe its added
        // quantity, the item its initial quantity.
        added = card.GetAddedQuantity();
    } else {
        CNewStockDlg card(m_doc, CardMode::New, &item, QString(), 0, m_costPrecision, m_sellPrecision, this);
        if (card.DoModal() != mb::IdOk)
            return;
        added = card.GetInitialQuantity();
    }
    // Passes true for showLastPrice, so a non-recipe row here holds the last price number rather
    // than the hidden-price text.
    st_item_picker_row row = RowFromItem(item, added, recipe, true);
    // Replaces the dash that RowFromItem put in for a service recipe with an empty cell.
    if (recipe && item.is_service == 1)
        row[st_item_picker_row::Quantity].clear();
    // AppendRow returns the index of the new row, which the selection and scroll below use.
    const int index = m_rows.AppendRow(row);
    // The view is told the new count first, so it knows the row exists before it is selected and
    // scrolled to.
    m_list->SetItemCount(m_rows.RowCount());
    m_list->SelectItem(index);
    m_list->scrollTo(m_list->Model()->index(index, 0));
    UpdateCountLabel();
    UpdateButtons();
}

// Copies the selected item through a card opened in Copy mode with the source code; the card fills
// `item` with the new record. It does nothing while a load runs, with no selection, or without the
// right to create items.
void CNomenclatureSelectionDlg::OnDuplicateItem() {
    const QString code = SelectedCode();
    if (IsLoading() || code.isEmpty() || RefuseWithoutRight(*m_doc, UserRight::CreateItems))
        return;
    st_stock_item item;
    double added = 0.0;
    // The source item's kind decides which card opens, and whether the row gets recipe formatting.
    const bool recipe = m_doc->IsRecipe(code) == 1;
    if (recipe) {
        CNewRecipe card(m_doc, CardMode::Copy, &item, code, nullptr, 0, m_costPrecision, m_sellPrecision,
                        this);
        if (card.DoModal() != mb::IdOk)
            return;
        added = card.GetAddedQuantity();
    } else {
        CNewStockDlg card(m_doc, CardMode::Copy, &item, code, 0, m_costPrecision, m_sellPrecision, this);
        if (card.DoModal() != mb::IdOk)
            return;
        added = card.GetInitialQuantity();
    }
    // Unlike OnNewItem, this appends the copy without selecting it or scrolling to it. Here the
    // last price shows only with the cost-prices right.
    m_rows.AppendRow(RowFromItem(item, added, recipe, HasRight(*m_doc, UserRight::CostPrices)));
    m_list->SetItemCount(m_rows.RowCount());
    m_list->RefreshItems();
    UpdateCountLabel();
    UpdateButtons();
}

// Edits the item of the first selected row in place. Without the right to change items, the card
// opens with viewOnly set to 1, but an OK still rewrites the row from the record the card returns.
void CNomenclatureSelectionDlg::OnEditItem() {
    const int row = m_list->GetFirstSelectedItem();
    if (IsLoading() || row < 0)
        return;
    // The code is read before the card opens because the card may give the item a different code.
    const QString code = m_rows.GetCellText(row, st_item_picker_row::Code);
    const int viewOnly = HasRight(*m_doc, UserRight::ChangeItems) ? 0 : 1;
    // The rights are read once, before the modal card, and used for the rewritten row.
    const bool lastPrices = HasRight(*m_doc, UserRight::CostPrices);
    st_stock_item item;
    double added = 0.0;
    const bool recipe = m_doc->IsRecipe(code) == 1;
    if (recipe) {
        CNewRecipe card(m_doc, CardMode::Edit, &item, code, nullptr, viewOnly, m_costPrecision,
                        m_sellPrecision, this);
        if (card.DoModal() != mb::IdOk)
            return;
        added = card.GetAddedQuantity();
    } else {
        CNewStockDlg card(m_doc, CardMode::Edit, &item, code, viewOnly, m_costPrecision, m_sellPrecision,
                          this);
        if (card.DoModal() != mb::IdOk)
            return;
        added = card.GetInitialQuantity();
    }
    // The item keeps its marks under the code its card gave it.
    m_marks.FollowCode(code, item.code);
    // A full row is built, but only some of its cells are copied into the existing row.
    const st_item_picker_row fresh = RowFromItem(item, added, recipe, lastPrices);
    // These five cells always take the card's values. The Mark cell is never overwritten, so the
    // row keeps its checked state.
    for (const int cell :
         {int(st_item_picker_row::Name), int(st_item_picker_row::Code), int(st_item_picker_row::Units),
          int(st_item_picker_row::LastPrice), int(st_item_picker_row::MinQuantity)})
        m_rows.SetCellText(row, cell, fresh[cell]);
    // The loop relies on the price columns running without a gap from Price1 to Price2Vat. Hidden
    // price columns keep their old text.
    for (int cell = st_item_picker_row::Price1; cell <= st_item_picker_row::Price2Vat; ++cell)
        if (ColumnShown(cell))
            m_rows.SetCellText(row, cell, fresh[cell]);
    // An item card changes the quantity only by an opening quantity; a recipe card shows its own.
    if (recipe || added > 0.0)
        m_rows.SetCellText(row, st_item_picker_row::Quantity, fresh[st_item_picker_row::Quantity]);
    // Focus goes back to the list so keyboard navigation resumes on the edited row.
    m_list->setFocus();
    m_list->RefreshItems();
}

// Shows the selected item's quantities per store in a modal report; it does nothing without a
// selection.
void CNomenclatureSelectionDlg::OnItemQuantities() {
    const QString code = SelectedCode();
    if (code.isEmpty())
        return;
    // A service has no stock, so an information box is shown instead of the report.
    if (m_doc->IsService(code)) {
        ShowMessageBox(u"Разходните норми на услуги не могат да имат наличност."_s,
                       mb::Ok | mb::IconInformation, u"Не е приложимо"_s);
        return;
    }
    CItemQuickQttyReport report(m_doc, code, this);
    report.DoModal();
}

// The right checked depends on the report: deliveries need DeliveriesReport, sales need
// SalesByItemFromStockNotes. The right is tested before the single-selection check.
void CNomenclatureSelectionDlg::OnItemDocuments(bool deliveries) {
    if (RefuseWithoutRight(*m_doc,
                           deliveries ? UserRight::DeliveriesReport : UserRight::SalesByItemFromStockNotes) ||
        !ExactlyOneSelected())
        return;
    // The browser's quick report of the item's deliveries (21) or sales (20).
    DocumentBrowserHook::Show(*m_doc, {.mode = deliveries ? 21 : 20, .text = SelectedCode()}, this);
}
