// The material commands of the production line dialog: add, change and remove materials of this
// operation's line.
#include "app/stockops/CNewProduction.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ItemRowFollowing.h"
#include "app/shell/widgets/TypedComparer.h"
#include "app/stockops/ProductionCells.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QItemSelectionModel>

using namespace Qt::StringLiterals;

namespace {

// The sale-price precision passed to LoadItem for a chosen material.
constexpr int MaterialSalePrecision = 2;

// Asks for a material quantity starting from the text; false when cancelled.
bool AskQuantity(QWidget* parent, const QString& initial, double* value) {
    CEditValueDlg prompt(0, 0.0, initial, 0, 0, -1, 1, parent);
    prompt.SetLabel(u"КОЛИЧЕСТВО:"_s);
    prompt.CheckStoredColumn(3);
    // On cancel, value is left as it was.
    if (prompt.DoModal() != mb::IdOk)
        return false;
    *value = prompt.GetValue();
    return true;
}

} // namespace

// Checks the right, takes the quantity from the edit and lets the operator pick an item. It
// refuses the item if it would make a cycle, asks for a quantity, then either changes the matching
// material or appends a new one.
void CNewProduction::OnAddMaterial() {
    if (RefuseWithoutRight(*m_doc, UserRight::ChangeProductionMaterials))
        return;
    m_quantity = CNumericEdit::ValueOf(m_quantityEdit->text());
    CNomenclatureSelectionDlg::Options options;
    options.kindMask = CNomenclatureSelectionDlg::KindGoods | CNomenclatureSelectionDlg::KindMaterials |
                       CNomenclatureSelectionDlg::KindProducts;
    options.initialTab = 2;
    QString code;
    {
        CNomenclatureSelectionDlg picker(m_doc, options, this);
        if (picker.DoModal() != mb::IdOk)
            return;
        code = picker.GetChosenCode();
    }
    st_stock_item item;
    // A failed load ends the command without a message here.
    if (m_doc->LoadItem(code, &item, 1, m_costPrecision, MaterialSalePrecision, -2) != 1)
        return;
    // The product itself (its item's row, whatever code it shows), or an item whose recipe holds the
    // product, would make a cycle; a check that could not be made refuses the item as well.
    const std::optional<QString> productCode = PresentProductCode();
    if (!productCode)
        return;
    if (LineHoldsItem(m_productCode, m_productRow, item.code, item.rowid) ||
        m_doc->CheckRecipeCycle(code, *productCode) == 0) {
        ShowMessageBox(u"Избраният артикул не е валиден компонент на тази разходна норма."_s,
                       mb::Ok | mb::IconInformation, u"Невалиден избор"_s);
        return;
    }
    double value = 0.0;
    // The prompt starts at 1.
    if (!AskQuantity(this, u"1"_s, &value))
        return;
    // The quantity is rounded to 5 decimals, and the cost price to the dialog's cost precision.
    CProductionMaterial added(item.code, item.stock_name, item.stock_group, item.units, RoundNumber(value, 5),
                              RoundNumber(item.cost_price, m_costPrecision), m_costPrecision);
    added.itemRow = item.rowid;

    // The item's material, if the line holds it, is found by its row and shows the code it has now.
    if (CProductionMaterial* existing = FindMaterial(added.code, added.itemRow)) {
        // On No, neither the list nor the working line changes.
        if (ShowMessageBox(u"Сигурни ли сте, че желаете да промените количеството за този компонент?"_s,
                           mb::YesNo) != mb::IdYes)
            return;
        // The rows are matched while the material still has its old fields, so MaterialOfRow finds
        // every row that shows it.
        for (int row = 0; row < m_list->GetItemCount(); ++row)
            if (MaterialOfRow(row) == existing) {
                m_list->SetItemText(row, 0, added.code);
                m_list->SetItemData(row, added.itemRow);
                SetMaterialCells(row, added);
            }
        existing->code = added.code;
        existing->itemRow = added.itemRow;
        // The new quantity replaces the old one rather than adding to it: a material at 2, entered
        // again with 3, ends at 3. The name and units are kept.
        existing->quantity = added.quantity;
        existing->unitPrice = added.unitPrice;
    } else {
        // A new material goes both into the working line and into a new last row of the list.
        m_workingLine.AddMaterial(added);
        const int row = m_list->InsertItem(m_list->GetItemCount(), added.code);
        m_list->SetItemText(row, 1, added.name);
        m_list->SetItemText(row, 2, added.units);
        m_list->SetItemData(row, added.itemRow);
        SetMaterialCells(row, added);
    }
    // This also refreshes m_quantity and the button states.
    UpdateButtons();
}

void CNewProduction::OnEditMaterial() {
    if (RefuseWithoutRight(*m_doc, UserRight::ChangeProductionMaterials))
        return;
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    // Only the first selected row is changed.
    const int row = selected.first().row();
    // The prompt starts from the quantity as it is shown in column 3.
    const double current = TypedComparer::DecimalOf(m_list->GetItemText(row, 3));
    double value = 0.0;
    if (!AskQuantity(this, RoundNumberAsStr(current, 5, 0), &value))
        return;
    CProductionMaterial* material = MaterialOfRow(row);
    // If no material matches the row, the value entered is dropped.
    if (material == nullptr)
        return;
    material->quantity = RoundNumber(value, 5);
    SetMaterialCells(row, *material);
    UpdateButtons();
}

void CNewProduction::OnRemoveMaterials() {
    if (RefuseWithoutRight(*m_doc, UserRight::ChangeProductionMaterials))
        return;
    if (m_list->selectionModel()->selectedRows().isEmpty())
        return;
    if (ShowMessageBox(u"Сигурни ли сте, че желаете да премахнете избраните материали?"_s,
                       mb::YesNo | mb::IconWarning) != mb::IdYes)
        return;
    // The selection is read again after each deletion, because deleting a row shifts the rows
    // below it. The loop removes the first selected row until none is left.
    for (QModelIndexList selected = m_list->selectionModel()->selectedRows(); !selected.isEmpty();
         selected = m_list->selectionModel()->selectedRows()) {
        const int row = selected.first().row();
        if (const CProductionMaterial* material = MaterialOfRow(row))
            m_workingLine.materials.removeAt(material - m_workingLine.materials.data());
        m_list->DeleteItem(row);
    }
    UpdateButtons();
}
