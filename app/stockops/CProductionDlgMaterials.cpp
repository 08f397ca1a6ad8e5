// The materials list under the product lines: the operation's needs summed per material, per
// product line, or only those the active store is short of.
#include "app/stockops/CProductionDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/stockops/ProductionCells.h"
#include "app/stockops/ProductionShortage.h"

#include <QCheckBox>

namespace {

// The first cell becomes the item text and the rest fill columns 1 onward; an empty list of cells
// still adds a row with empty text.
void AppendRow(CSortedListCtrl* list, const QStringList& cells) {
    const int row = list->InsertItem(list->GetItemCount(), cells.value(0));
    for (int column = 1; column < cells.size(); ++column)
        list->SetItemText(row, column, cells[column]);
}

} // namespace

// Add is enabled only while composing; edit and remove also need a selected row; rebuild 1 also
// refills the materials list.
void CProductionDlg::RefreshMaterialLists(int rebuild) {
    const bool composing = m_composing == 1;
    const bool selected = SelectedProductRow() >= 0;
    Control(IdAddProduct)->setEnabled(composing);
    Control(IdEditProduct)->setEnabled(composing && selected);
    Control(IdRemoveProduct)->setEnabled(composing && selected);
    m_writeOffCheck->setEnabled(composing);
    if (rebuild == 1)
        FillMaterialList();
}

// Updates stay off during the refill so the list does not repaint for each row; shortages are
// measured against the active store, and the rows end up sorted on column 0.
void CProductionDlg::FillMaterialList() {
    m_materialList->setUpdatesEnabled(false);
    m_materialList->DeleteAllItems();
    const bool showCost = HasRight(m_doc, UserRight::CostPrices);
    switch (m_currentTab) {
    case TabDetailed:
        for (const st_material_detailed& row : ProductionRequirements::Detailed(*m_operation))
            AppendRow(m_materialList, ProductionCells::Detailed(row, m_costPrecision, showCost));
        break;
    case TabShort:
        for (const st_material_unavailable& row :
             ProductionShortage::Unavailable(m_doc, *m_operation, m_doc.GetActiveStore().id))
            AppendRow(m_materialList, ProductionCells::Unavailable(row));
        break;
    default:
        for (const st_material_summary& row : ProductionRequirements::Summary(*m_operation))
            AppendRow(m_materialList, ProductionCells::Summary(row, m_costPrecision, showCost));
        break;
    }
    m_materialList->SortByText(0, true, 0, -1);
    m_materialList->setUpdatesEnabled(true);
}

// The columns are rebuilt before the rows because the tabs differ in column count, six or seven.
void CProductionDlg::OnTabChanged(int tab) {
    m_currentTab = tab;
    CreateMaterialColumns();
    RefreshMaterialLists(1);
}
