// The register's item commands: new, change, copy, delete, hide and show again, and back to the
// home view. Rows are added or updated in place, so the operator keeps his place in a long list.
#include "app/data/UserRight.h"
#include "app/items/CNomenclaturesDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/ItemDeletion.h"
#include "app/items/ItemsRegisterRowBuilder.h"
#include "app/shell/CommandIds.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

// Rights positions of the item commands.

// From this many hidden rows on the list is loaded again rather than mended row by row.
constexpr int kHideReloadThreshold = 50;

// The group name of a recipe as its card shows it.
QString RecipeGroupName(CBrinvastelDoc& doc, int groupId) {
    // Group id 0 gets a fixed text instead of a lookup.
    return groupId == 0 ? u"не е избрана група"_s : doc.GetGroupName(groupId);
}

} // namespace

// Opens the recipe card or the item card modally in the given mode. On OK it builds the register
// row's texts from what the card stored and returns true; on any other answer it returns false and
// leaves row and cells untouched. cells receives the indexes of the cells the builder filled,
// which OnChange rewrites one by one.
bool CNomenclaturesDlg::RunCard(bool recipe, CardMode mode, const QString& code, int viewOnly,
                                st_items_register_row* row, QList<int>* cells) {
    ItemsRegisterRowBuilder::CardResult result;
    // Starts as cancel, so only an explicit OK from either card counts as stored.
    int answer = mb::IdCancel;
    if (recipe) {
        CNewRecipe card(&m_doc, mode, &result.item, code, nullptr, viewOnly, m_costPrecision, m_sellPrecision,
                        this);
        answer = card.DoModal();
        // The recipe card reports the quantity it added and the item card its initial quantity;
        // both go to the builder as the opening quantity.
        result.openingQuantity = card.GetAddedQuantity();
        result.groupName = RecipeGroupName(m_doc, result.item.stock_group);
    } else {
        CNewStockDlg card(&m_doc, mode, &result.item, code, viewOnly, m_costPrecision, m_sellPrecision, this);
        answer = card.DoModal();
        result.openingQuantity = card.GetInitialQuantity();
        result.groupName = card.GetGroupName();
    }
    if (answer != mb::IdOk)
        return false;

    ItemsRegisterRowBuilder::Options options;
    options.costRights = HasRight(m_doc, UserRight::CostPrices) ? 1 : 0;
    options.costPrecision = m_costPrecision;
    options.sellPrecision = m_sellPrecision;
    options.vatRegistered = m_vatRegistered;
    options.pricesWithVat = m_pricesWithVat;
    options.vatRate = m_vatRate;
    using Builder = ItemsRegisterRowBuilder;
    // Maps the card mode to the builder's command: New gives New, Edit gives Change, and any other
    // mode gives Copy.
    const Builder::Command command = mode == CardMode::New    ? Builder::Command::New
                                     : mode == CardMode::Edit ? Builder::Command::Change
                                                              : Builder::Command::Copy;
    const Builder::RowTexts texts =
        Builder::Build(recipe ? Builder::Card::Recipe : Builder::Card::Item, command, result, options);
    *row = texts.row;
    *cells = texts.cells;
    return true;
}

// Adds the row, makes it the only selected row and gives the list the focus, then refreshes the
// shown count and the buttons, which depend on the new selection.
void CNomenclaturesDlg::AppendItemRow(const st_items_register_row& row) {
    const int place = AddRow(row, 1, -1);
    if (m_list != nullptr) {
        m_list->clearSelection();
        SelectOnlyRow(place);
        m_list->setFocus();
    }
    UpdateShownCount();
    UpdateButtons();
}

// A modal card or message box may run while the list changes, so a remembered row index can go
// stale. The index is used only if it still holds the code; otherwise the code is searched for.
// Callers treat a negative result as the item no longer being listed.
int CNomenclaturesDlg::RowOfCode(int row, const QString& code) const {
    if (row >= 0 && row < m_rows.RowCount() && m_rows.GetRowCode(row) == code)
        return row;
    return m_rows.FindCode(code);
}

void CNomenclaturesDlg::OnNewGoods() {
    OnNewItem(false);
}

void CNomenclaturesDlg::OnNewRecipe() {
    OnNewItem(true);
}

void CNomenclaturesDlg::OnNewItem(bool recipe) {
    // A command is ignored while a load runs; otherwise the workers are waited for before the
    // right is checked.
    if (IsLoading())
        return;
    WaitForWorkers();
    if (RefuseWithoutRight(m_doc, UserRight::CreateItems))
        return;
    st_items_register_row row;
    QList<int> cells;
    // A new card starts from an empty code and is editable.
    if (RunCard(recipe, CardMode::New, QString(), 0, &row, &cells))
        AppendItemRow(row);
}

void CNomenclaturesDlg::OnChange() {
    const int selected = FirstSelectedRow();
    if (selected < 0)
        return;
    const QString code = GetRowCode(selected);
    // A database error counts as a recipe: the recipe card then reports what it cannot read.
    const bool recipe = m_doc.IsRecipe(code) != 0;
    // Without the change right the card opens with viewOnly 1.
    const int viewOnly = HasRight(m_doc, UserRight::ChangeItems) ? 0 : 1;
    st_items_register_row texts;
    QList<int> cells;
    const bool stored = RunCard(recipe, CardMode::Edit, code, viewOnly, &texts, &cells);
    // Focus goes back to the list whether or not the card stored anything.
    if (m_list != nullptr)
        m_list->setFocus();
    if (!stored)
        return;
    // The card was modal, so the row is found again by its code before its cells are written.
    const int row = RowOfCode(selected, code);
    if (row < 0)
        return;
    for (const int cell : cells)
        SetCellText(row, cell, texts[cell]);
    // The kind and the cost written follow the card; a cost it wrote is no longer stale.
    quint32 tag = m_rows.Tag(row);
    if (cells.contains(st_items_register_row::CostPrice))
        tag &= ~quint32(st_items_register_row::TagStaleCost);
    if (cells.contains(st_items_register_row::Product))
        tag = (tag & st_items_register_row::TagStaleCost) |
              (texts.tag & (st_items_register_row::TagProduct | st_items_register_row::TagService));
    m_rows.SetTag(row, tag);
    if (m_list != nullptr)
        m_list->RefreshItems();
}

void CNomenclaturesDlg::OnCopy() {
    if (IsLoading())
        return;
    WaitForWorkers();
    if (RefuseWithoutRight(m_doc, UserRight::CreateItems))
        return;
    const int selected = FirstSelectedRow();
    if (selected < 0)
        return;
    const QString code = GetRowCode(selected);
    // Read only to choose the card; a failed read has been reported and stops the copy.
    st_stock_item item;
    // LoadItem must return 1. Its is_recipe field alone picks the card, and the copy card loads
    // the item again itself from the code.
    if (m_doc.LoadItem(code, &item, 0, -1, -1, -2) != 1)
        return;
    st_items_register_row row;
    QList<int> cells;
    if (RunCard(item.is_recipe == 1, CardMode::Copy, code, 0, &row, &cells))
        AppendItemRow(row);
}

// Deletion works on exactly one selected row; no selection and a selection of several rows both do
// nothing.
void CNomenclaturesDlg::OnDelete() {
    WaitForWorkers();
    if (RefuseWithoutRight(m_doc, UserRight::DeleteItems))
        return;
    const QList<int> selected = SelectedRows();
    if (selected.size() != 1)
        return;
    const int selectedRow = selected.first();
    const QString code = GetRowCode(selectedRow);

    double quantity = 0.0;
    {
        const WaitCursor cursor;
        // Quantity is read under a wait cursor. A positive total gets the stronger warning; zero
        // or negative gets the plain question.
        quantity = m_doc.GetItemQuantity(code, nullptr, -1);
    }
    const int answer =
        quantity > 0.0
            ? ShowMessageBox(u"Артикулът има положителна наличност в поне един от складовите обекти.\r\n\r\n"
                             u"Сигурни ли сте, че желаете да го изтриете?"_s,
                             mb::YesNo | mb::IconWarning, u"Потвърдете"_s)
            : ShowMessageBox(u"Изтриване на избрания артикул?"_s, mb::YesNo | mb::IconWarning,
                             u"Изтриване?"_s);
    if (answer != mb::IdYes)
        return;

    // Message boxes have run since the row was taken, so the row is found again by code. If the
    // item is no longer listed, nothing is removed.
    const auto removeListedRow = [&] {
        const int row = RowOfCode(selectedRow, code);
        if (row < 0)
            return;
        RemoveRow(row, 1);
        UpdateButtons();
        UpdateShownCount();
    };
    ItemDeletion::Result result = ItemDeletion::Result::Failed;
    {
        const WaitCursor cursor;
        result = ItemDeletion::Delete(m_doc, code);
    }
    // Only Deleted removes the row at once; every other result offers to hide the item instead.
    if (result == ItemDeletion::Result::Deleted) {
        removeListedRow();
        return;
    }
    // Used, or a database error stopped the delete: hiding keeps the item out of the way.
    if (ShowMessageBox(u"Артикулът е част от предишна складова операция или документ и това не позволява на "
                       u"програмата да го изтрие.\r\n\r\nМожете да го изтриете само след като премахнете "
                       u"операциите и документите, в които участва.\r\n\r\nЖелаете ли вместо това да го "
                       u"направите скрит, за да не се показва в списъка с останалите артикули?"_s,
                       mb::YesNo | mb::IconQuestion, u"Участва в операция"_s) != mb::IdYes)
        return;
    // The row leaves the list only when SetItemHidden reports 1.
    if (m_doc.SetItemHidden(code, 1) == 1)
        removeListedRow();
}

void CNomenclaturesDlg::OnHideSelected() {
    ChangeVisibility(1);
}

void CNomenclaturesDlg::OnUnhideSelected() {
    ChangeVisibility(0);
}

// hidden is 1 to hide and 0 to show again. An empty selection returns before the right is checked,
// so nothing is refused for it.
void CNomenclaturesDlg::ChangeVisibility(int hidden) {
    const QList<int> selected = SelectedRows();
    if (selected.isEmpty())
        return;
    if (RefuseWithoutRight(m_doc, UserRight::ChangeItems))
        return;
    const int count = int(selected.size());
    QString question;
    if (hidden == 1)
        question = count == 1 ? u"Скриване на избрания артикул?"_s
                              : u"Скриване на избраните %1 артикула?"_s.arg(count);
    else
        question = count == 1 ? u"Отмяна на скриването на избрания артикул?"_s
                              : u"Отмяна на скриването на %1 артикула?"_s.arg(count);
    // The codes are taken before the question, so that exactly the confirmed items change.
    QStringList codes;
    for (const int row : selected)
        codes.append(GetRowCode(row));
    if (ShowMessageBox(question, mb::YesNo | mb::IconQuestion,
                       hidden == 1 ? u"Скриване"_s : u"Промяна на видимостта"_s) != mb::IdYes)
        return;

    bool stored = false;
    {
        const WaitCursor cursor;
        stored = ItemDeletion::SetHidden(m_doc, codes, hidden) == 1;
        // Rows leave the list only once the items are hidden, so that a failure leaves the list
        // telling the truth.
        if (stored && hidden == 1 && count < kHideReloadThreshold) {
            // The selected entries are walked from the last to the first. When the selection lists
            // rows in ascending order, each removal leaves the remembered indexes of the entries
            // still to go unchanged; RowOfCode's search covers any other case.
            for (int at = count - 1; at >= 0; --at) {
                const int row = RowOfCode(selected.at(at), codes.at(at));
                if (row >= 0)
                    RemoveRow(row, 0);
            }
            if (m_list != nullptr) {
                // The list is given the new row count and refreshed once after all the removals,
                // and not once for each row.
                m_list->SetItemCount(m_rows.RowCount());
                m_list->clearSelection();
                m_list->RefreshItems();
            }
            UpdateShownCount();
            UpdateButtons();
        }
    }
    if (!stored)
        return;

    // When hidden items are set to be shown, the just hidden items would stay visible, so the
    // operator is offered to switch that option off.
    if (hidden == 1 && CBrinvastelDoc::GetShowHiddenItems() == 1) {
        if (ShowMessageBox(
                u"Командата е изпълнена успешно, но в настройките на програмата сте избрали да се "
                u"показват скритите артикули.\r\n\r\nЖелаете ли да деактивирате тази опция, за да не "
                u"се показват повече току що скритите записи?"_s,
                mb::YesNo | mb::IconQuestion, u"Изпълнено"_s) == mb::IdYes)
            CBrinvastelDoc::SetShowHiddenItems(0);
    } else {
        ShowMessageBox(u"Командата е изпълнена успешно."_s, mb::Ok | mb::IconInformation, u"Изпълнено"_s);
    }
    // Reloaded after the answer, so that the list follows the option as the operator left it.
    if (hidden == 1 && count >= kHideReloadThreshold)
        ArmReload(30);
}

// Waits only when a load or a recalculation is running, so that none is left working on the
// register after the view leaves.
void CNomenclaturesDlg::OnBack() {
    if (IsLoading() || IsRecalculating())
        WaitForWorkers();
    CModuleView::HandleCommand(cmd::Back);
}
