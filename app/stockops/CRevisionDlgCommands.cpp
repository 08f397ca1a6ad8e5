// The stock count's commands: a new count, a stored one opened, an item added, a counted quantity
// changed, the print orientation and the guide.
#include "app/stockops/CRevisionDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/items/CRecipeEditComponentDlg.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/UpdateCheck.h"
#include "app/shell/WaitBoxIndicator.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ItemRowFollowing.h"
#include "app/stockops/NewRevisionDlg.h"
#include "app/stockops/RevisionLineBuilder.h"
#include "app/stockops/RevisionLookups.h"
#include "app/stockops/RevisionPrintOrientation.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QMenu>
#include <QPushButton>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace {

// The three item kinds that OnAddItem's picker is allowed to offer; other kinds can't be chosen
// for a count.
constexpr int GoodsMaterialsProducts = CNomenclatureSelectionDlg::KindGoods |
                                       CNomenclatureSelectionDlg::KindMaterials |
                                       CNomenclatureSelectionDlg::KindProducts;

} // namespace

// Rebuilds the count's lines from the dialog's current state: number, date, count store,
// precisions and whether same-date items are skipped. It replaces m_entry with a fresh entry for
// the date and number, then has RevisionLineBuilder::Build fill its components. The wait cursor
// and wait box stay up until Build returns. The result is Build's, but the callers shown here
// ignore it.
bool CRevisionDlg::BuildLines(bool skipSameDate) {
    RevisionBuildInput input;
    input.isNew = m_isNew;
    input.number = m_number;
    input.date = m_date;
    input.storeId = m_countStore;
    input.skipSameDate = skipSameDate;
    input.costPrecision = m_costPrecision;
    input.pricePrecision = m_pricePrecision;
    // Only a new count is narrowed to the groups ticked in the group filter. A stored count is
    // rebuilt with an empty group list.
    if (m_isNew && m_groupFilter != nullptr)
        m_groupFilter->GetSelectedGroupIds(&input.groupIds);
    // Replacing the entry first means Build starts from this date and number, not from the lines
    // of the count shown before.
    m_entry = CDBRevisionEntry(m_date, m_number);
    const WaitCursor wait;
    WaitBoxIndicator box(this);
    return RevisionLineBuilder::Build(m_doc, input, &m_entry.components, &box);
}

// Shows the new-count dialog until the user confirms or cancels. Asking for groups runs the group
// tree modally and then loops back to the same dialog. Cancelling returns false and leaves every
// output untouched. The outputs are written only after RevisionLookups::FreeNumber accepts the
// number, so a refused number also cancels the whole new count.
bool CRevisionDlg::RunNewRevisionDialog(qint64* number, QDateTime* date, QString* notes, bool* fillNone,
                                        bool* skipSameDate) {
    // The dialog opens with number 0, the current time and empty notes, so nothing from the
    // previous count is offered.
    NewRevisionDlg dialog(m_doc, m_groupFilter, 0, QDateTime::currentDateTime(), QString(), this);
    for (;;) {
        if (dialog.DoModal() != mb::IdOk)
            return false;
        if (!dialog.GroupsRequested())
            break;
        // The group tree is answered first; the same dialog then comes back as it was left.
        m_groupFilter->exec();
    }
    // Only a number returned by FreeNumber is used, not necessarily the one typed. An empty result
    // ends with false.
    const std::optional<qint64> free = RevisionLookups::FreeNumber(m_doc, dialog.GetNumber());
    if (!free.has_value())
        return false;
    *number = *free;
    *date = dialog.GetDate();
    *notes = dialog.GetNotes();
    *fillNone = dialog.IsFillNone();
    *skipSameDate = dialog.GetSkipSameDate();
    return true;
}

// Starts a new count for the active store. It is refused when the current count may not be
// discarded, when the user lacks the create right, or when no active store is chosen (id below 0).
// Every field of the dialog is reset, and unless "fill none" was chosen the lines are generated,
// stored at once without corrections and reloaded as a stored count. The list is filled once at
// the end.
void CRevisionDlg::OnNewRevision() {
    if (RefuseToDiscard() || RefuseWithoutRight(m_doc, UserRight::CreateStockCounts))
        return;
    if (m_doc.GetActiveStore().id < 0) {
        ShowMessageBox(u"Тази функция изисква да изберете активен складов обект."_s,
                       mb::Ok | mb::IconInformation);
        return;
    }
    // Clears the group filter before the dialog, so groups picked for an earlier count don't
    // narrow this one.
    m_groupFilter->ClearAll();
    qint64 number = 0;
    QDateTime date;
    QString notes;
    bool fillNone = false;
    // Overwritten by the dialog on success; true only matters if the dialog is cancelled, and then
    // it isn't used.
    bool skipSameDate = true;
    if (!RunNewRevisionDialog(&number, &date, &notes, &fillNone, &skipSameDate))
        return;

    m_number = number;
    m_date = date;
    m_notes = notes;
    m_notesEdit->setText(notes);
    // Cleared here as well, because OnClearSearch clears m_search only while m_number is above 0.
    m_search.clear();
    OnClearSearch();
    // The count belongs to the store that is active now; RefuseOtherStore later compares against
    // this id.
    m_countStore = m_doc.GetActiveStore().id;
    m_isNew = true;
    m_isStored = false;
    m_createdHere = true;
    m_openedFromBrowser = false;
    m_modified = false;
    m_filterIndex = 0;
    {
        // Blocking the tab bar's signals keeps the tab handler from running. m_filterIndex is
        // already 0, and the list is filled once below.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(0);
    }
    // With "fill none" the count stays with this empty entry, and the user adds lines one by one
    // with OnAddItem.
    m_entry = CDBRevisionEntry(m_date, m_number);
    if (!fillNone) {
        BuildLines(skipSameDate);
        // A generated count is stored at once without touching the stock, then reloaded as stored:
        // its lines then count as posted at their expected quantity.
        if (!m_entry.components.isEmpty()) {
            // SaveRevision(0) stores without applying corrections and returns 1 on success.
            // Because m_isNew becomes false, BuildLines(true) then reads the count back as stored.
            if (SaveRevision(0) == 1) {
                m_isNew = false;
                m_isStored = true;
                BuildLines(true);
                m_loaded.Keep(m_doc, m_entry, m_notes); // a failure was reported
            } else {
                // The save failed, so the generated lines remain a new, unsaved count. Marking it
                // modified lets the user try the save again.
                m_modified = true;
            }
        }
    }
    FillList();
    // Checked on the rows FillList shows, and only when lines were meant to be generated.
    if (!fillNone && m_rows.RowCount() == 0)
        ShowMessageBox(
            u"За съжаление програмата не откри нито един артикул, който да може да бъде добавен към "
            u"тази ревизия.\r\n\r\nКъм ревизията могат да бъдат добавяни единствено артикули, които не "
            u"участват в друга ревизия, създадена на същата или на по-късна дата."_s,
            mb::Ok | mb::IconWarning, u"Липсват данни"_s);
    UpdateTitle();
    UpdateControls(true);
}

// Opens a count chosen in the document browser. The current count is only replaced after the
// browser returns a choice and its header loads; either failure returns with nothing changed. The
// lines are rebuilt as stored with same-date skipping, and m_loaded keeps them for the next save
// to compare against.
void CRevisionDlg::OnOpenRevision() {
    if (RefuseToDiscard() || RefuseWithoutRight(m_doc, UserRight::LoadStockCounts))
        return;
    DocumentBrowserRequest request;
    request.mode = BrowserModeStockCounts;
    const std::optional<ChosenDocument> chosen = DocumentBrowserHook::ChooseOne(m_doc, request, this);
    if (!chosen.has_value())
        return;
    const std::optional<RevisionHeader> header = RevisionLookups::LoadHeader(m_doc, chosen->number);
    if (!header.has_value())
        return;
    m_groupFilter->ClearAll();
    m_number = chosen->number;
    m_date = header->date;
    m_notes = header->notes;
    m_notesEdit->setText(m_notes);
    m_countStore = header->storeId;
    m_isStored = true;
    m_isNew = false;
    m_createdHere = false;
    m_modified = false;
    m_filterIndex = 0;
    {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(0);
    }
    OnClearSearch();
    BuildLines(true);
    m_loaded.Keep(m_doc, m_entry,
                  m_notes); // a failure was reported: the save again finds nothing to write over
    FillList();
    m_openedFromBrowser = true;
    // SelectRow ignores row 0 when the count has no lines, so an empty count opens without error.
    m_list->setFocus();
    SelectRow(0);
    UpdateTitle();
    UpdateControls(true);
}

// Adds one item to the open count. It requires a number above 0, the edit right and the count's
// own store. The item must load (LoadItem returns 1), must not already be on a line, and must not
// be locked by RevisionLookups::CanChangeItem.
void CRevisionDlg::OnAddItem() {
    if (m_number <= 0 || RefuseWithoutRight(m_doc, EditRight()) || RefuseOtherStore())
        return;
    QString code;
    {
        CNomenclatureSelectionDlg::Options options;
        options.kindMask = GoodsMaterialsProducts;
        CNomenclatureSelectionDlg picker(&m_doc, options, this);
        if (picker.DoModal() != mb::IdOk)
            return;
        code = picker.GetChosenCode();
    }
    // An OK with no chosen code adds nothing.
    if (code.isEmpty())
        return;
    const WaitCursor wait;
    st_stock_item item;
    item.Reset();
    if (m_doc.LoadItem(code, &item, 0, m_costPrecision, m_pricePrecision, m_countStore) != 1)
        return;
    // A line holds the item when it holds its row, whatever code either was shown with.
    if (FindLineOfItem(m_entry.components, &CDBRevisionComponent::item_code, &CDBRevisionComponent::begun_row,
                       item.code, item.rowid) >= 0) {
        ShowMessageBox(u"Артикулът вече е добавен към тази ревизия."_s, mb::Ok | mb::IconInformation,
                       u"Вече е добавен"_s);
        return;
    }
    // An empty result returns without a message here. False means the item is locked, and the
    // "add" wording of the lock text is shown (true; OnChangeQuantity passes false).
    const std::optional<bool> allowed =
        RevisionLookups::CanChangeItem(m_doc, code, m_date, m_number, m_countStore);
    if (!allowed.has_value())
        return;
    if (!*allowed) {
        ShowMessageBox(RevisionLookups::LockedItemText(true), mb::Ok | mb::IconInformation,
                       RevisionLookups::LockedItemCaption());
        return;
    }
    // The stock at the count's date is passed in both quantity places and as the applied quantity.
    // The new line therefore starts unchanged: with 12.5 on stock, both quantities are 12.5 and
    // the difference is 0.
    const double quantity = m_doc.GetItemQttyAtDate(code, m_date, m_countStore, 0, 0, 1);
    CDBRevisionComponent line(item.code, item.stock_name, item.stock_group,
                              m_doc.GetGroupName(item.stock_group), item.units, quantity, quantity,
                              item.cost_price, item.price_1, item.price_2);
    line.begun_row = item.rowid;
    line.SetAppliedQuantity(quantity);
    m_entry.components.append(line);
    // The new row shows whatever the filters say, until the list is filled again.
    const int row = m_rows.Append(static_cast<int>(m_entry.components.size()) - 1, line, RowFormat());
    m_list->SetItemCount(m_rows.RowCount());
    SelectRow(row);
    m_list->setFocus();
    m_modified = true;
    UpdateControls(true);
}

// Asks for a new counted quantity for component index line, which the caller has already checked.
// Users with the cost-price right also edit the cost in the recipe prompt, rounded to
// m_costPrecision. Others get a quantity-only prompt, and the cost comes back unchanged. Cancel
// returns false and leaves the outputs unset. True means the quantity or cost differs from the
// current one after rounding to five decimals: entering 3.000004 over 3 counts as no change.
bool CRevisionDlg::AskQuantity(int line, double* quantity, double* cost) {
    const CDBRevisionComponent& component = m_entry.components[line];
    const double q0 = component.actual_quantity;
    if (HasRight(m_doc, UserRight::CostPrices)) {
        const double p0 = component.GetCostPrice();
        CRecipeEditComponentDlg prompt(component.item_units, 1, q0, p0, this);
        if (prompt.DoModal() != mb::IdOk)
            return false;
        *quantity = RoundNumber(prompt.GetQuantity(), 5);
        *cost = RoundNumber(prompt.GetValue(), m_costPrecision);
        return *quantity != q0 || *cost != p0;
    }
    // The counted quantity keeps its five decimals both in the prompt and after it.
    CEditValueDlg prompt(0, q0, RoundNumberAsStr(q0, 5, 0), 0, 0, 5, 1, this);
    prompt.SetLabel(u"КОЛИЧЕСТВО:"_s);
    prompt.UseFiveDecimals();
    prompt.CheckStoredColumn(3);
    if (prompt.DoModal() != mb::IdOk)
        return false;
    *quantity = RoundNumber(prompt.GetValue(), 5);
    *cost = component.GetCostPrice();
    return *quantity != q0;
}

// Changes the counted quantity of the selected line. LineOf maps the list row to an index in
// m_entry.components, and a negative index (no selection) ends the command. A stored code that
// differs from the row's present code is written back and redrawn before the lock check. That code
// update stays even when the prompt is cancelled, but it doesn't mark the count modified.
void CRevisionDlg::OnChangeQuantity() {
    const int row = m_list->GetFirstSelectedItem();
    const int line = m_rows.LineOf(row);
    if (m_number <= 0 || line < 0 || RefuseWithoutRight(m_doc, EditRight()) || RefuseOtherStore())
        return;
    // The lock is the line's item's, asked under the code its row has now.
    const std::optional<QString> code = PresentCodeOfLine(m_doc.GetDB(1), m_entry.components[line].item_code,
                                                          m_entry.components[line].begun_row);
    if (!code)
        return;
    if (*code != m_entry.components[line].item_code) {
        m_entry.components[line].item_code = *code;
        m_rows.Refresh(row, m_entry.components[line], RowFormat());
        m_list->RefreshItems();
    }
    // Locked items get the "change" wording of the lock text. An empty result returns silently.
    const std::optional<bool> allowed =
        RevisionLookups::CanChangeItem(m_doc, *code, m_date, m_number, m_countStore);
    if (!allowed.has_value())
        return;
    if (!*allowed) {
        ShowMessageBox(RevisionLookups::LockedItemText(false), mb::Ok | mb::IconInformation,
                       RevisionLookups::LockedItemCaption());
        return;
    }
    double quantity = 0.0;
    double cost = 0.0;
    if (!AskQuantity(line, &quantity, &cost))
        return;
    CDBRevisionComponent& component = m_entry.components[line];
    component.actual_quantity = quantity;
    component.SetCostPrice(cost);
    m_rows.Refresh(row, component, RowFormat());
    m_list->RefreshItems();
    m_modified = true;
    UpdateControls(true);
}

// Shows the orientation submenu on its own, under the menu button or at the cursor when the button
// isn't found. The check marks mirror the stored setting. A choice is written through
// RevisionPrintOrientation::Set, and closing the menu without choosing leaves the setting as it
// was.
void CRevisionDlg::OnOrientationMenu() {
    QMenu menu(this);
    QMenu* sub = menu.addMenu(u"Ориентация на листа при отпечатване на протокол"_s);
    QAction* portrait = sub->addAction(u"Портретна"_s);
    QAction* landscape = sub->addAction(u"Пейзажна"_s);
    portrait->setCheckable(true);
    landscape->setCheckable(true);
    const bool isLandscape = RevisionPrintOrientation::Landscape();
    portrait->setChecked(!isLandscape);
    landscape->setChecked(isLandscape);
    QWidget* button = Control(IdOrientationMenu);
    QAction* chosen =
        sub->exec(button != nullptr ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
    if (chosen == portrait)
        RevisionPrintOrientation::Set(false);
    else if (chosen == landscape)
        RevisionPrintOrientation::Set(true);
}

// Opens the guide page under the key "stock-counts".
void CRevisionDlg::OnHelp() {
    UpdateCheck::OpenGuide(u"stock-counts"_s);
}
