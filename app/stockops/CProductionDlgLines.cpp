// The product line commands: add a product by its recipe, change a line, remove a line.
#include "app/stockops/CProductionDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/stockops/CNewProduction.h"
#include "app/stockops/ProductionCells.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

using namespace Qt::StringLiterals;

namespace {

// The whole firm's quantity, when a product is read for its line.
constexpr int ProductFirmWideStock = -2;
// Sale-price precision passed to LoadItem when a product is read for a new line.
constexpr int ProductSalePrecision = 2;

} // namespace

// A store id of -1 means no active store; the user is told, and the command stops.
bool CProductionDlg::RequireActiveStore() {
    if (m_doc.GetActiveStore().id != -1)
        return true;
    ShowMessageBox(LoadMyString(ProgramString::NeedsActiveStore), mb::Ok | mb::IconInformation);
    return false;
}

// The checks short-circuit in order: nothing is shown when the operation is not being composed,
// and the right is checked only once a store is active.
bool CProductionDlg::MayChangeLines() {
    return m_composing == 1 && RequireActiveStore() &&
           !RefuseWithoutRight(m_doc, UserRight::CreateProductions);
}

// On OK it copies the quantity, the own price and the unit cost from the dialog's working line,
// sets the precision, and replaces the materials wholesale; on cancel the line is left as it was
// and false is returned.
bool CProductionDlg::RunLineDialog(CProductionItem* line, int mode) {
    CNewProduction dialog(&m_doc, m_costPrecision, line, mode, this);
    if (dialog.DoModal() != mb::IdOk)
        return false;
    line->quantity = dialog.m_quantity;
    line->ownPrice = dialog.m_ownPrice;
    line->storedUnitCost = dialog.m_workingLine.GetUnitCost();
    line->precision = m_costPrecision;
    line->materials.clear();
    for (const CProductionMaterial& material : dialog.m_workingLine.materials)
        line->AddMaterial(material);
    return true;
}

// The picker is limited to products and opens at tab 3; it is destroyed in the inner block before
// the line dialog opens.
void CProductionDlg::OnAddProduct() {
    if (!MayChangeLines())
        return;
    CNomenclatureSelectionDlg::Options options;
    options.kindMask = CNomenclatureSelectionDlg::KindProducts;
    options.initialTab = 3;
    QString code;
    {
        CNomenclatureSelectionDlg picker(&m_doc, options, this);
        if (picker.DoModal() != mb::IdOk)
            return;
        code = picker.GetChosenCode();
    }
    AddProductLine(code);
}

// Returns false when LoadItem does not return 1; a new line starts at quantity 1.0 with the
// product's work costs and last price.
bool CProductionDlg::AddProductLine(const QString& code) {
    st_stock_item product;
    if (m_doc.LoadItem(code, &product, 1, m_costPrecision, ProductSalePrecision, ProductFirmWideStock) != 1)
        return false;
    CProductionItem line(m_lineCounter, product.code, product.stock_name, product.stock_group, product.units,
                         1.0, product.work_costs, product.last_price, m_costPrecision);
    line.itemRow = product.rowid;
    if (!RunLineDialog(&line, 1))
        return false;
    // The id is assigned only after OK, so a cancelled dialog uses no counter value; from 0, the
    // first line gets 1.
    line.lineId = ++m_lineCounter;
    m_operation->AddItem(line);

    const WaitCursor wait;
    const int row = m_productList->InsertItem(m_productList->GetItemCount(), line.code);
    // The row is filled from the copy the operation holds, which is its last item right after
    // AddItem.
    SetProductRow(row, m_operation->items.last());
    m_productList->SelectItem(row);
    m_productList->setFocus();
    RefreshMaterialLists(1);
    m_unsaved = 1;
    return true;
}

void CProductionDlg::OnEditProduct() {
    if (!MayChangeLines())
        return;
    const int row = SelectedProductRow();
    if (row < 0)
        return;
    // The row's item data holds the line id rather than a position, so sorting the list does not
    // break the lookup.
    const int lineId = static_cast<int>(m_productList->GetItemData(row));
    CProductionItem* stored = m_operation->FindItem(lineId);
    if (stored == nullptr)
        return;
    // The dialog edits a copy, so cancelling leaves the stored line untouched.
    CProductionItem line = *stored;
    if (!RunLineDialog(&line, 0))
        return;
    m_operation->UpdateItem(lineId, line);
    SetProductRow(row, *m_operation->FindItem(lineId));
    RefreshMaterialLists(1);
    // A changed line is unsaved work as much as a new one.
    m_unsaved = 1;
}

void CProductionDlg::OnRemoveProduct() {
    if (!MayChangeLines())
        return;
    const int row = SelectedProductRow();
    if (row < 0)
        return;
    if (ShowMessageBox(u"Изтриване на този запис?"_s, mb::YesNo | mb::IconWarning) != mb::IdYes)
        return;
    // The line id is read from the row before the row is deleted.
    m_operation->RemoveItem(static_cast<int>(m_productList->GetItemData(row)));
    m_productList->DeleteItem(row);
    RefreshMaterialLists(1);
    // Removing a line is unsaved work as much as adding one.
    m_unsaved = 1;
}

// The cells' cost columns depend on the CostPrices right; the line id goes into the item data,
// where the edit and remove commands read it.
void CProductionDlg::SetProductRow(int row, const CProductionItem& line) {
    const QStringList cells =
        ProductionCells::ProductLine(line, m_costPrecision, HasRight(m_doc, UserRight::CostPrices));
    for (int column = 0; column < cells.size(); ++column)
        m_productList->SetItemText(row, column, cells[column]);
    m_productList->SetItemData(row, line.lineId);
}

// Rebuilds the rows in operation order; the previous selection is lost.
void CProductionDlg::RefillProductList() {
    m_productList->DeleteAllItems();
    for (const CProductionItem& line : m_operation->items)
        SetProductRow(m_productList->InsertItem(m_productList->GetItemCount(), line.code), line);
}
