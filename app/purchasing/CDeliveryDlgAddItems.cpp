// Adding lines: items from the picker, scanned barcodes and new items.
#include "app/purchasing/CDeliveryDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/purchasing/DeliveryLineAdding.h"
#include "app/purchasing/DeliveryLineCells.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "platform/MessageBox.h"
#include "platform/TaskDialog.h"
#include "platform/WaitCursor.h"

using namespace Qt::StringLiterals;

namespace {

using Cell = st_supply_line_cells;
// The item pickers of this file offer goods, materials and products alike.
constexpr int GoodsMaterialsProducts = CNomenclatureSelectionDlg::KindGoods |
                                       CNomenclatureSelectionDlg::KindMaterials |
                                       CNomenclatureSelectionDlg::KindProducts;

// Ids of the command links in the no-match dialog, which answers the chosen id; Cancel answers
// none of them and ends the command.
enum BarcodeChoice { PartialMatch = 189, TypeAgain = 190, CreateItem = 191 };

} // namespace

// Shows the error only when DeliveryLineAdding finds that the signed quantity would mix with the
// signs of the present lines; otherwise it is silent and answers false.
bool CDeliveryDlg::RefuseMixedSigns(double quantity) {
    if (!DeliveryLineAdding::MixesSigns(m_lines, quantity, m_isReturn == 1))
        return false;
    ShowMessageBox(DeliveryLineAdding::MixedSignsMessage(), mb::Ok | mb::IconError);
    return true;
}

// The quantity is signed for a return before the check, so a refused line leaves m_lines
// untouched; mode 0 opens the dialog for a new line.
bool CDeliveryDlg::AddLineFromDialog() {
    st_supply_line_values values;
    if (!RunLineDialog(m_currentItem.code, 0, values))
        return false;
    values.quantity = DeliveryLineAdding::SignedQuantity(values.quantity, m_isReturn == 1);
    if (RefuseMixedSigns(values.quantity))
        return false;
    st_supply_line_cells line;
    // Reset clears any cell not written below, and itemRow ties the line to the item's row, which
    // FindLineByCode searches by.
    line.Reset();
    line[Cell::Code] = m_currentItem.code;
    line[Cell::Name] = m_currentItem.stock_name;
    line.itemRow = m_currentItem.rowid;
    line[Cell::Unit] = m_currentItem.units;
    DeliveryLineCells::WriteLineValues(line, values, m_pricePrecision);
    SelectLine(AppendLine(line));
    return true;
}

// The first pass recomputes the totals for the added lines; the second, after the focus moved to
// the list, reapplies the enable rules without recomputing.
void CDeliveryDlg::ShowAddedLines() {
    UpdateControls(true);
    if (m_lines.LineCount() > 0)
        SelectLine(m_lines.LineCount() - 1);
    m_lineList->setFocus();
    UpdateControls(false);
}

// Only a new document takes lines. An empty code list means a single chosen item, which goes
// through the line dialog; a multiple choice appends every item straight from its picked quantity,
// with no dialog.
void CDeliveryDlg::OnAddItem() {
    if (!RequireActiveStore() || m_isNewDocument != 1 || RefuseWithoutRight(m_doc, UserRight::CostPrices))
        return;
    CNomenclatureSelectionDlg::Options options;
    options.kindMask = GoodsMaterialsProducts;
    options.initialTab = 1; // goods and materials
    options.multiSelect = true;
    const auto choice = CNomenclatureSelectionDlg::ChooseItems(&m_doc, options, this);
    if (!choice)
        return;
    const auto& [codes, quantities, chosen] = *choice;

    if (codes.isEmpty()) {
        m_currentItem = st_stock_item();
        // A failed load or a cancelled dialog ends the command before the totals are refreshed.
        if (m_doc.LoadItem(chosen, &m_currentItem, 0, m_pricePrecision, -1, -2) != 1 || !AddLineFromDialog())
            return;
    } else {
        WaitCursor wait;
        // Repainting is held off while the rows are appended and is turned back on after the loop,
        // also when it stops early.
        m_lineList->setUpdatesEnabled(false);
        for (qsizetype index = 0; index < codes.size(); ++index) {
            st_stock_item item;
            // The loop stops at the first item that fails to load or would mix signs; the lines
            // appended before it stay.
            if (m_doc.LoadItem(codes[index], &item, 0, m_pricePrecision, -1, -2) != 1)
                break;
            const double quantity = DeliveryLineCells::CellNumber(quantities.value(index));
            if (RefuseMixedSigns(DeliveryLineAdding::SignedQuantity(quantity, m_isReturn == 1)))
                break;
            AppendLine(DeliveryLineAdding::PickedLine(item, quantity, m_isReturn == 1, m_pricePrecision));
        }
        m_lineList->setUpdatesEnabled(true);
    }
    FollowItemRows(); // a line of the item taken before shows the code the new one shows
    ShowAddedLines();
}

// With partial 1 the picker searches barcodes containing the typed text; with 0 it lists, by code
// and name, the items matched by the exact barcode. It answers true only when the chosen code
// loads into m_currentItem.
bool CDeliveryDlg::PickItemByBarcode(const QString& barcode, int partial) {
    CNomenclatureSelectionDlg::Options options;
    options.kindMask = GoodsMaterialsProducts;
    options.multiSelect = false;
    options.searchText = partial == 1 ? barcode : QString();
    options.searchMode =
        partial == 1 ? CNomenclatureSelectionDlg::SearchBarcode : CNomenclatureSelectionDlg::SearchCodeName;
    CNomenclatureSelectionDlg picker(&m_doc, options, this);
    picker.SetBarcodeFilter(barcode, partial);
    if (picker.DoModal() != mb::IdOk)
        return false;
    m_currentItem = st_stock_item();
    return m_doc.LoadItem(picker.GetChosenCode(), &m_currentItem, 0, m_pricePrecision, -1, -2) == 1;
}

void CDeliveryDlg::OnBarcode() {
    if (!RequireActiveStore() ||
        RefuseWithoutRight(m_doc,
                           m_isNewDocument == 1 ? UserRight::CreateDeliveries : UserRight::EditDeliveries) ||
        RefuseWithoutRight(m_doc, UserRight::CostPrices))
        return;
    // A stored delivery keeps its lines: a re-save writes only its header.
    if (m_isNewDocument != 1)
        return;
    // Repeats the prompt until one item is found or the user gives up. With exactly one match,
    // FindItemByBarcode has already filled m_currentItem.
    for (;;) {
        CEditValueDlg prompt(1, 0.0, QString(), 1, 0, -1, 1, this);
        prompt.SetLabel(u"Въведи или сканирай баркод"_s);
        if (prompt.DoModal() != mb::IdOk)
            return;
        const QString barcode = prompt.GetText();
        if (barcode.isEmpty()) {
            if (ShowMessageBox(u"Не сте въвели баркода на търсения артикул! Ще опитате ли отново?"_s,
                               mb::YesNo | mb::IconWarning) != mb::IdYes)
                return;
            continue;
        }
        int count = 0;
        m_currentItem = st_stock_item();
        // A failed lookup is reported by the data layer and ends the command.
        if (m_doc.FindItemByBarcode(barcode, &m_currentItem, &count, m_pricePrecision, -1, 0, 0) != 1)
            return;
        if (count == 0) {
            TaskDialog dialog;
            dialog.SetTitle(u"Няма съвпадение"_s);
            dialog.SetMainInstruction(u"Не са открити артикули с този баркод"_s);
            dialog.SetContent(u"Изберете друго действие:"_s);
            dialog.SetIcon(mb::IconInformation);
            dialog.SetCommonButtons(TaskDialog::CancelButton);
            dialog.AddCommandLink(
                PartialMatch, u"Търсене по частично съвпадение\nИзвършва търсене за артикули, чийто баркод "
                              u"съдържа тази последователност от символи: %1"_s.arg(barcode));
            dialog.AddCommandLink(
                TypeAgain, u"Ръчно въвеждане на баркод\nПоказва екрана за ръчно въвеждане на баркод."_s);
            dialog.AddCommandLink(CreateItem, u"Създай нов артикул с този баркод\nСъздава нова стока и й "
                                              u"присвоява вече прочетения баркод."_s);
            const int answer = dialog.DoModal(this);
            if (answer == TypeAgain)
                continue;
            if (answer == CreateItem) {
                m_barcodeToAssign = barcode;
                // OnNewItem takes the barcode and adds the line itself, so nothing more is done
                // here.
                OnNewItem();
                return;
            }
            if (answer != PartialMatch || !PickItemByBarcode(barcode, 1))
                return;
        } else if (count > 1 && !PickItemByBarcode(barcode, 0)) {
            return;
        }
        // Reached only with m_currentItem loaded, from the single match or from a picker.
        break;
    }

    // The item's line is the one taken from its row, whatever code the lines showed: they show the
    // codes their items have now.
    FollowItemRows();
    // A line that already holds the item has its quantity stepped instead of a second line being
    // added; a stepped quantity that would mix signs leaves the line as it was.
    const int row = FindLineByCode(m_currentItem);
    if (row >= 0) {
        st_supply_line_cells line = m_lines.Line(row);
        DeliveryLineAdding::StepQuantity(line, m_isReturn == 1, m_pricePrecision);
        if (!RefuseMixedSigns(DeliveryLineCells::CellNumber(line[Cell::Quantity]))) {
            m_lines.SetLine(row, line);
            RefreshLines();
            SelectLine(row);
        }
    } else {
        AddLineFromDialog();
    }
    // Cleared so that a later command does not act on the scanned item.
    m_currentItem = st_stock_item();
    UpdateControls(true);
    m_lineList->setFocus();
    UpdateControls(false);
}

void CDeliveryDlg::OnNewItem() {
    if (!RequireActiveStore() || m_isNewDocument != 1 || RefuseWithoutRight(m_doc, UserRight::CostPrices) ||
        RefuseWithoutRight(m_doc, UserRight::CreateItems))
        return;
    st_stock_item item;
    item.barcode = m_barcodeToAssign;
    // Cleared as soon as it is copied, so a later New Item command opened directly starts without
    // a barcode.
    m_barcodeToAssign.clear();
    CNewStockDlg card(&m_doc, CardMode::New, &item, QString(), 0, m_pricePrecision, -1, this);
    // The card is opened for a new item with its quantity button hidden; on OK it has filled item,
    // which becomes the line's item.
    card.HideQuantityButton();
    if (card.DoModal() != mb::IdOk)
        return;
    m_currentItem = item;
    if (AddLineFromDialog())
        ShowAddedLines();
}
