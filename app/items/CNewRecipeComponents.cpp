// The recipe card's component half: the grid, adding, changing and removing components, the totals.
#include "app/data/UserRight.h"
#include "app/items/CNewRecipe.h"
#include "app/items/ItemCellTexts.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/TransactionGuard.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/items/CRecipeEditComponentDlg.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ItemRowFollowing.h"
#include "app/shell/widgets/TypedComparer.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTabBar>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {} // namespace

void CNewRecipe::SetupComponentGrid() {
    // Rows are selected whole, several at once. Column 0, the code, is the one copied.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setShowGrid(true);
    m_grid->SetTypedSort(1);
    m_grid->SetCopyColumn(0);
    m_grid->setFont(QFont(u"Arial"_s, 10));
    m_grid->horizontalHeader()->setStyleSheet(u"QHeaderView::section { color: rgb(0, 100, 255); }"_s);
    struct Column {
        const char16_t* caption;
        Qt::Alignment alignment;
        int width;
        int type;
    };
    // The column order is fixed: RowTexts, OnChangeMaterial and GetQuantitySum address cells by
    // these indexes (3 quantity, 4 overage, 5 total quantity, 7 line cost, 9 and 10 sale sums).
    // Widths are scaled for the screen's DPI, and the type picks text or decimal sorting.
    const Column columns[] = {
        {u"код", Qt::AlignLeft, 75, SortType::Text},
        {u"наименование", Qt::AlignLeft, 220, SortType::Text},
        {u"мярка", Qt::AlignHCenter, 60, SortType::Text},
        {u"количество", Qt::AlignRight, 90, SortType::Decimal},
        {u"% надмерка", Qt::AlignRight, 85, SortType::Decimal},
        {u"общо к-во", Qt::AlignRight, 90, SortType::Decimal},
        {u"ед. цена", Qt::AlignRight, 90, SortType::Decimal},
        {u"сума", Qt::AlignRight, 90, SortType::Decimal},
        {u"тип материал", Qt::AlignHCenter, 110, SortType::Text},
        {u"сума ПЦ #1", Qt::AlignRight, 90, SortType::Decimal},
        {u"сума ПЦ #2", Qt::AlignRight, 110, SortType::Decimal},
    };
    int index = 0;
    for (const Column& column : columns) {
        m_grid->InsertColumn(index, QString::fromUtf16(column.caption), column.alignment,
                             CBrinvastelApp::ScaleForDpi(column.width, 0));
        m_grid->SetColumnType(index, column.type);
        ++index;
    }
    // The quantities, the price and the sums; the overage is a percent.
    for (const int figure : {3, 5, 6, 7, 9, 10})
        m_grid->SetFigureColumn(figure);
}

// Builds the eleven cell texts in column order. Quantities show 5 decimals and the overage 2;
// keepOverageDecimals changes only the last argument passed for the overage. Without cost rights,
// the unit cost and the line cost show the hidden-price text. A sale sum is the price times the
// total quantity at sell precision. A material_type of 1 shows as main, any other value as
// auxiliary.
QStringList CNewRecipe::RowTexts(const st_recipe_component_entry& entry, bool keepOverageDecimals) const {
    const int c = m_costPrecision;
    const int s = m_sellPrecision;
    return {
        entry.code,
        entry.name,
        entry.units,
        RoundNumberAsStr(entry.quantity, 5, 0),
        RoundNumberAsStr(entry.randeman, 2, keepOverageDecimals ? 2 : 0),
        RoundNumberAsStr(entry.sum_qtty, 5, 0),
        m_costRights ? RoundNumberAsStr(entry.cost_price, c, 2) : HiddenPriceText(),
        m_costRights ? RoundNumberAsStr(RecipeTotals::LineCost(entry, c), c, 2) : HiddenPriceText(),
        entry.material_type == 1 ? u"основни"_s : u"спомагателни"_s,
        RoundNumberAsStr(entry.price_1 * entry.sum_qtty, s, 2),
        RoundNumberAsStr(entry.price_2 * entry.sum_qtty, s, 2),
    };
}

void CNewRecipe::SetRowTexts(int row, const st_recipe_component_entry& entry, bool keepOverageDecimals) {
    const QStringList texts = RowTexts(entry, keepOverageDecimals);
    for (int column = 0; column < texts.size(); ++column)
        m_grid->SetItemText(row, column, texts[column]);
}

int CNewRecipe::RowOfId(int id) const {
    // A linear search over the grid rows for the entry id kept as row data. Returns -1 when no row
    // shows the id, for example when the current tab filters it out.
    for (int row = 0; row < m_grid->GetItemCount(); ++row) {
        if (m_grid->GetItemData(row) == id)
            return row;
    }
    return -1;
}

QList<int> CNewRecipe::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : m_grid->selectionModel()->selectedRows())
        rows.append(index.row());
    // Sorted ascending, so first() is the topmost selected row whatever order the selection was
    // made in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CNewRecipe::LoadComponents() {
    // A new card has no stored recipe; 1 reports success with nothing loaded.
    if (m_mode == CardMode::New)
        return 1;
    return m_components.Load(*m_doc, m_openedCode);
}

void CNewRecipe::FillComponentGrid() {
    m_grid->DeleteAllItems();
    // The cost right is read again on every fill, so a change in rights shows on the next refill.
    m_costRights = HasRight(*m_doc, UserRight::CostPrices);
    for (const st_recipe_component_entry& entry : m_components.Entries()) {
        // Tab 0 shows every component; any other tab shows only those whose material_type equals
        // the tab index.
        if (m_currentTab != 0 && entry.material_type != m_currentTab)
            continue;
        const int row = m_grid->InsertItem(m_grid->GetItemCount(), entry.code);
        SetRowTexts(row, entry, false);
        // The row data holds the entry id, the link back to m_components that stays correct when
        // sorting moves rows.
        m_grid->SetItemData(row, entry.id);
    }
}

void CNewRecipe::OnTabChanged(int tab) {
    // A negative index (no current tab) leaves the grid as it is.
    if (tab < 0)
        return;
    m_currentTab = tab;
    FillComponentGrid();
    UpdateControls();
}

void CNewRecipe::RecalcTotals() {
    // Work costs typed in their box are read first. The sums are computed from every component,
    // not only the rows the current tab shows.
    ReadControls();
    const int c = m_costPrecision;
    const int s = m_sellPrecision;
    m_sums = RecipeTotals::Compute(m_components.Entries(), m_workCosts, c, s);
    m_productionCost = m_sums.productionCost;
    const auto cost = [this, c](double value) {
        return m_costRights ? RoundNumberAsStr(value, c, 0) + u" "_s : HiddenPriceText();
    };
    m_mainSum->setText(u" ОСН. М-ЛИ: "_s + cost(m_sums.mainMaterials));
    m_auxSum->setText(u" СПОМ. М-ЛИ: "_s + cost(m_sums.auxiliaryMaterials));
    m_allSum->setText(u" СУМА М-ЛИ: "_s + cost(m_sums.allMaterials));
    m_productionCostLabel->setText(u" ОБЩО ПРОИЗВ. РАЗХОДИ: "_s + cost(m_productionCost));
    m_saleSum1->setText(RoundNumberAsStr(m_sums.salePrice1, s, 2) + u" "_s);
    m_saleSum2->setText(RoundNumberAsStr(m_sums.salePrice2, s, 2) + u" "_s);
    // WriteControls puts the read values back into the boxes, so the refreshed labels and the
    // boxes agree.
    WriteControls();
}

int CNewRecipe::FindComponentById(int id, st_recipe_component_entry& out) const {
    return m_components.FindById(id, out);
}

int CNewRecipe::FindComponentByCode(QString code, st_recipe_component_entry& out, qint64 itemRow) const {
    return m_components.FindByCode(code, out, itemRow);
}

int CNewRecipe::UpdateComponent(int id, const st_recipe_component_entry& entry) {
    return m_components.Update(id, entry);
}

void CNewRecipe::RemoveComponent(int id) {
    m_components.Remove(id);
}

double CNewRecipe::GetQuantitySum() const {
    // Sums the total-quantity column of the rows the grid shows, so with a tab filter only that
    // tab's components count; the result is rounded to 5 decimals.
    double sum = 0.0;
    for (int row = 0; row < m_grid->GetItemCount(); ++row)
        sum += CNumericEdit::ValueOf(m_grid->GetItemText(row, 5));
    return RoundNumber(sum, 5);
}

void CNewRecipe::OnShowQuantitySum() {
    ShowMessageBox(u"Сумата на количествата на материалите е "_s + RoundNumberAsStr(GetQuantitySum(), 5, 5));
}

void CNewRecipe::OnWorkCostsChanged() {
    ReadControls();
    RecalcTotals();
}

void CNewRecipe::OnGridSelectionChanged() {
    // Merges a burst of selection changes into one timer run: m_refreshPending stays set and
    // further changes are ignored until it is cleared.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    m_selectionTimer->start();
}

void CNewRecipe::OnAddMaterial() {
    if (RefuseInViewOnly())
        return;
    // Checks read-only, reads the cost right again and keeps typed values before the picker opens;
    // the picker offers goods, materials and products and opens on tab 2.
    m_costRights = HasRight(*m_doc, UserRight::CostPrices);
    ReadControls();
    CNomenclatureSelectionDlg picker(m_doc,
                                     {.kindMask = CNomenclatureSelectionDlg::KindGoods |
                                                  CNomenclatureSelectionDlg::KindMaterials |
                                                  CNomenclatureSelectionDlg::KindProducts,
                                      .initialTab = 2},
                                     this);
    if (picker.DoModal() != mb::IdOk)
        return;
    const QString chosen = picker.GetChosenCode();
    QString recipeCode = m_mode == CardMode::Edit ? m_openedCode : m_code->text();
    // When editing, the recipe's own code is looked up from its stored row, so a code changed
    // elsewhere is still checked; if the row is gone, nothing is added. IsValidComponent gets 0
    // for a new card and 1 otherwise.
    if (m_mode == CardMode::Edit) {
        // The recipe opened is its row's item, under the code the row has now.
        const std::optional<QString> present =
            PresentCodeOfLine(m_doc->GetDB(1), m_openedCode, m_openedRecipe.item.rowid);
        if (!present)
            return;
        recipeCode = *present;
    }
    if (RecipeComponents::IsValidComponent(*m_doc, recipeCode, chosen, m_mode == CardMode::New ? 0 : 1) ==
        0) {
        ShowMessageBox(u"Избраният артикул не е валиден компонент на тази разходна норма."_s,
                       mb::IconInformation, u"Невалиден избор"_s);
        return;
    }
    st_stock_item item;
    {
        // A stale sub-recipe is costed for the card only; nothing is stored before saving.
        TransactionGuard readOnly(m_doc->GetDB(1));
        // The braces close the guard before the quantity dialog opens, so no transaction stays
        // open while the operator answers.
        m_doc->LoadItem(chosen, &item, 1, m_costPrecision, -1, -2);
    }
    // The dialog starts at quantity 1 with 0 overage.
    CRecipeEditComponentDlg dialog(QString(), 0, 1.0, 0.0, this);
    if (dialog.DoModal() != mb::IdOk)
        return;

    st_recipe_component_entry entry = m_components.MakeEntry(item, dialog.GetQuantity(), dialog.GetValue());
    st_recipe_component_entry existing;
    // The component of the item, if the recipe holds it, is found by its row and shows its code now.
    if (FindComponentByCode(chosen, existing, item.rowid) == 1) {
        if (ShowMessageBox(u"Сигурни ли сте, че желаете да промените количеството за този компонент?"_s,
                           mb::YesNo) != mb::IdYes)
            return;
        entry.id = existing.id;
        entry.name = item.stock_name;
        UpdateComponent(existing.id, entry);
        int row = RowOfId(existing.id);
        if (row < 0) {
            // Switching to tab 0 fires OnTabChanged, which refills the grid; this runs only when
            // the row is hidden by the tab.
            m_tabs->setCurrentIndex(0); // refills the grid with every tab's rows
            row = RowOfId(existing.id);
        }
        if (row >= 0)
            SetRowTexts(row, entry, true);
    } else {
        // A new entry takes the id Append returns, and the row is added at the bottom of the grid
        // as it stands.
        entry.id = m_components.Append(entry);
        const int row = m_grid->InsertItem(m_grid->GetItemCount(), entry.code);
        SetRowTexts(row, entry, true);
        m_grid->SetItemData(row, entry.id);
    }
    WriteControls();
    UpdateControls();
    RecalcTotals();
    // Only a newly added component resorts the grid, ascending by name (column 1); this relies on
    // existing.id still being -1 when no entry was found.
    if (existing.id == -1) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_grid->SortByText(1, true, 0, -1);
        QApplication::restoreOverrideCursor();
    }
}

void CNewRecipe::OnChangeMaterial() {
    if (RefuseInViewOnly())
        return;
    m_costRights = HasRight(*m_doc, UserRight::CostPrices);
    // Only the topmost selected row is changed, even when several are selected.
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.first();
    st_recipe_component_entry entry;
    if (FindComponentById(int(m_grid->GetItemData(row)), entry) == 0) {
        ShowMessageBox(u"Записът не беше открит."_s, mb::IconError);
        return;
    }
    CRecipeEditComponentDlg dialog(QString(), 0, entry.quantity, entry.randeman, this);
    if (dialog.DoModal() != mb::IdOk)
        return;
    entry.quantity = dialog.GetQuantity();
    entry.randeman = dialog.GetValue();
    // The total quantity is the quantity plus the overage percent: quantity 2 with overage 10
    // gives 2 × 1.1 = 2.2.
    entry.sum_qtty = entry.quantity * (1 + entry.randeman / 100);
    const int c = m_costPrecision;
    const int s = m_sellPrecision;
    // Only the cells that depend on the quantity and overage are rewritten; code, name, unit, unit
    // cost and type stay.
    m_grid->SetItemText(row, 3, RoundNumberAsStr(entry.quantity, 5, 0));
    m_grid->SetItemText(row, 4, RoundNumberAsStr(entry.randeman, 2, 2));
    m_grid->SetItemText(row, 5, RoundNumberAsStr(entry.sum_qtty, 5, 0));
    m_grid->SetItemText(
        row, 7, m_costRights ? RoundNumberAsStr(RecipeTotals::LineCost(entry, c), c, 2) : HiddenPriceText());
    // The sale sums are rounded to sell precision before being formatted.
    m_grid->SetItemText(row, 9, RoundNumberAsStr(RoundNumber(entry.price_1 * entry.sum_qtty, s), s, 2));
    m_grid->SetItemText(row, 10, RoundNumberAsStr(RoundNumber(entry.price_2 * entry.sum_qtty, s), s, 2));
    UpdateComponent(entry.id, entry);
    UpdateControls();
    RecalcTotals();
}

void CNewRecipe::OnDeleteMaterials() {
    if (RefuseInViewOnly())
        return;
    ReadControls();
    if (SelectedRows().isEmpty())
        return;
    if (ShowMessageBox(u"Премахване на избраните материали?"_s, mb::YesNo | mb::IconWarning) != mb::IdYes)
        return;
    // Removes one row at a time and reads the selection again after each removal, since deleting a
    // row shifts the indexes of the rows below it. Each row's id removes its entry from
    // m_components, and the loop ends when nothing is selected.
    for (QList<int> rows = SelectedRows(); !rows.isEmpty(); rows = SelectedRows()) {
        const int row = rows.first();
        RemoveComponent(int(m_grid->GetItemData(row)));
        m_grid->DeleteItem(row);
    }
    UpdateControls();
    RecalcTotals();
}
