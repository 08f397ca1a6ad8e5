// Loading the list, searching, tabs and filters of the item picker.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/items/ItemPickerLoader.h"
#include "app/items/ItemPickerQuery.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CommandMenu.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <vector>

using namespace Qt::StringLiterals;

// The loader object exists exactly while a load runs; FinishLoad and StopLoader reset it.
bool CNomenclatureSelectionDlg::IsLoading() const {
    return m_loader != nullptr;
}

bool CNomenclatureSelectionDlg::IsSearchPending() const {
    return m_reloadTimer->isActive();
}

// QTimer::start restarts a running timer, so each call pushes the reload back by a full
// ReloadDelayMs; typing quickly gives a single reload.
void CNomenclatureSelectionDlg::ArmReload() {
    m_reloadTimer->start(ReloadDelayMs);
}

void CNomenclatureSelectionDlg::OnReloadTimer() {
    // A load in progress delays the next one rather than overlapping it.
    if (IsLoading()) {
        ArmReload();
        return;
    }
    LoadList();
}

// Takes a snapshot of the current filters for the query builder. Group ids are filled in only
// while the group filter is active; otherwise they are left empty.
ItemPickerQueryInput CNomenclatureSelectionDlg::QueryInput() const {
    ItemPickerQueryInput input;
    input.kindMask = m_kindMask;
    input.tab = m_currentTab;
    input.searchMode = m_searchMode;
    input.partnerCodeSearch = m_partnerCodeSearch;
    input.searchText = m_search->text();
    input.partnerId = m_partnerId;
    input.storeId = m_doc->GetActiveStore().id;
    input.barcode = m_barcodeFilter;
    input.barcodePartial = m_barcodePartial;
    input.showHiddenItems = CBrinvastelDoc::GetShowHiddenItems();
    input.showHiddenChecked = m_showHidden->isChecked() ? 1 : 0;
    input.autoHideZeroQuantity = CBrinvastelDoc::GetAutoHideZeroQttyItems();
    if (m_groupFilter->IsFilterActive())
        m_groupFilter->GetSelectedGroupIds(&input.groupIds);
    input.itemSortMode = CBrinvastelDoc::GetItemSortMode();
    input.numericCodes = m_numericCodes;
    return input;
}

// Clears the list, builds the statement from the current filters and starts the worker. It refuses
// while a load runs. A kind mask with none of its four low bits set loads nothing and leaves the
// list as it is.
void CNomenclatureSelectionDlg::LoadList() {
    if (IsLoading() || (m_kindMask & 15) == 0)
        return;
    // Updates are suspended so the list is not repainted between clearing the store and resetting
    // the count.
    m_list->setUpdatesEnabled(false);
    m_rows.Clear();
    m_list->SetItemCount(0);
    m_list->setUpdatesEnabled(true);
    UpdateCountLabel();

    // The statement is also kept in m_lastStatement after the load has started.
    m_lastStatement = ItemPickerQuery::Build(QueryInput());
    st_item_picker_load block;
    block.databasePath = CBrinvastelDoc::GetDBFilePath();
    block.statement = m_lastStatement;
    block.searchText = m_search->text();
    block.lastPriceRight = HasRight(*m_doc, UserRight::CostPrices);
    block.partnerCodeFlag = m_partnerCodeSearch ? 1 : 0;
    block.searchMode = m_searchMode;
    block.showMode = m_showMode;
    block.vatRegistered = m_vatRegistered;
    block.vatRate = m_vatRate;

    // The progress bar is shown only for a database on a network path; FinishLoad and StopLoader
    // hide it.
    if (m_doc->IsDatabaseOnNetworkPath())
        m_progress->show();
    // The worker only posts; the rows are taken here, on the user-interface thread.
    m_loader = std::make_unique<ItemPickerLoader>(block, [this] {
        QMetaObject::invokeMethod(this, &CNomenclatureSelectionDlg::TakeLoadedRows, Qt::QueuedConnection);
    });
    // This makes the first batch that arrives select row 0 and scroll to the top.
    m_firstBatch = true;
    m_loader->Start();
}

// Also stops a pending timer, so the same reload does not run again a delay later.
void CNomenclatureSelectionDlg::ReloadNow() {
    // A load under way would drop the request: the reload then waits for its end instead.
    if (IsLoading()) {
        ArmReload();
        return;
    }
    m_reloadTimer->stop();
    LoadList();
}

// Each call takes at most RowsPerStep rows. While more remain, it queues itself again, so the
// event loop runs between batches. For example, if a step takes 500 of 1200 waiting rows, two more
// queued calls follow.
void CNomenclatureSelectionDlg::TakeLoadedRows() {
    // A call queued before the loader was reset finds no loader and returns.
    if (!m_loader)
        return;
    std::vector<ListRow> rows;
    const bool more = m_loader->TakeRows(&rows, ItemPickerLoader::RowsPerStep);
    if (more)
        QMetaObject::invokeMethod(this, &CNomenclatureSelectionDlg::TakeLoadedRows, Qt::QueuedConnection);
    if (!rows.empty()) {
        const int first = m_rows.RowCount();
        m_rows.AppendRows(&rows);
        // In mark mode, newly arrived rows take their marks from m_marks by code, so marks survive
        // a new search or reload.
        if (m_markMode)
            for (int row = first; row < m_rows.RowCount(); ++row)
                if (m_marks.IsMarked(m_rows.GetCellText(row, st_item_picker_row::Code)))
                    m_rows.SetCellText(row, st_item_picker_row::Mark, u"1"_s);
        m_list->SetItemCount(m_rows.RowCount());
        if (m_firstBatch) {
            m_firstBatch = false;
            m_list->SelectItem(0);
            m_list->scrollToTop();
        }
        UpdateCountLabel();
        emit rowsArrived(m_rows.RowCount());
    }
    // The result is checked after this step's rows are appended, so the last batch is in the list
    // before FinishLoad runs.
    const int result = m_loader->Result();
    if (result != ItemPickerLoader::Running)
        FinishLoad();
}

void CNomenclatureSelectionDlg::FinishLoad() {
    // The damaged-item list is copied before Stop and reset, because the loader is gone
    // afterwards.
    const QStringList damaged = m_loader->DamagedItems();
    m_loader->Stop();
    m_loader.reset();
    m_progress->hide();
    UpdateCountLabel();
    m_list->SetItemCount(m_rows.RowCount());
    // The first row is selected only if the batches left no selection.
    if (m_rows.RowCount() > 0) {
        if (m_list->GetFirstSelectedItem() < 0)
            m_list->SelectItem(0);
        if (m_focusListAfterLoad)
            FocusListFirstRow();
    }
    m_focusListAfterLoad = false;
    UpdateButtons();
    // The partner-code variant lasts for one load only; SetPartnerCodeVariant sets it again for
    // the next.
    m_partnerCodeSearch = false;
    // Marks are reapplied over the whole finished list.
    if (m_multiSelect && m_markMode)
        RestoreMarks();
    // An empty result sends the focus back to the search box with its text selected.
    if (m_rows.RowCount() == 0)
        FocusAndSelectAll(m_search);
    emit loadFinished();
    // Told once the list is whole, on this thread.
    m_damagedItems.Report(damaged);
}

// Unlike FinishLoad, this emits no loadFinished signal and reports no damaged items. The progress
// bar is checked for null before it is hidden.
void CNomenclatureSelectionDlg::StopLoader() {
    if (!m_loader)
        return;
    m_loader->Stop(3000);
    m_loader.reset();
    if (m_progress)
        m_progress->hide();
}

void CNomenclatureSelectionDlg::UpdateCountLabel() {
    m_count->setText(u" ПОКАЗАНИ АРТИКУЛИ: %1 "_s.arg(m_rows.RowCount()));
}

QString CNomenclatureSelectionDlg::CountText() const {
    return m_count->text();
}

// ---- Search ------------------------------------------------------------------------------------

void CNomenclatureSelectionDlg::SetPartnerCodeVariant() {
    // Modes other than the three named here leave the flag as it was.
    if (m_searchMode == SearchPartnerCode)
        m_partnerCodeSearch = true;
    else if (m_searchMode == SearchCodeName || m_searchMode == SearchBarcode)
        m_partnerCodeSearch = false;
}

// Ignored until the dialog is initialised. Outside every-key mode, typing only updates the
// buttons; the search waits for the button.
void CNomenclatureSelectionDlg::OnSearchChanged() {
    UpdateButtons();
    if (!m_initialised)
        return;
    SetPartnerCodeVariant();
    if (m_searchOnEveryKey)
        ArmReload();
}

void CNomenclatureSelectionDlg::OnSearchButton() {
    SetPartnerCodeVariant();
    ArmReload();
}

// The blocker keeps the clear from reaching OnSearchChanged, which would set the partner flag and
// arm a reload; the reload is armed explicitly at the end.
void CNomenclatureSelectionDlg::OnClearSearch() {
    const QSignalBlocker quiet(m_search);
    m_search->clear();
    m_barcodeFilter.clear();
    m_partnerCodeSearch = false;
    FocusAndSelectAll(m_search);
    UpdateButtons();
    ArmReload();
}

// Reloads only when there is search text and the mode really changed; pressing F3 again in the
// same mode just selects the text.
void CNomenclatureSelectionDlg::OnSearchByCodeOrName() {
    const bool modeChanged = m_searchMode != SearchCodeName;
    m_searchMode = SearchCodeName;
    m_partnerCodeSearch = false;
    m_barcodeFilter.clear();
    if (m_search->hasFocus())
        m_search->selectAll();
    else
        FocusAndSelectAll(m_search);
    m_search->SetPrefix(u" Търсене на артикул по код или наименование | F3"_s, 1, 1);
    if (!m_search->text().isEmpty() && modeChanged)
        ArmReload();
}

// The flag is an int flipped between 0 and 1, and it is stored as the setting for later sessions.
void CNomenclatureSelectionDlg::OnToggleSearchOnEveryKey() {
    m_searchOnEveryKey = m_searchOnEveryKey ? 0 : 1;
    CBrinvastelDoc::SetSearchOnEveryKeyPress(m_searchOnEveryKey);
    FocusAndSelectAll(m_search);
}

// The menu is cleared and refilled, so the check marks match the current search mode and every-key
// setting.
void CNomenclatureSelectionDlg::FillSearchMenu() {
    QMenu* menu = m_searchButton->menu();
    menu->clear();
    QAction* byCode = menu->addAction(u"Търсене по номенклатурен код или наименование\tF3"_s);
    byCode->setCheckable(true);
    byCode->setChecked(m_searchMode == SearchCodeName);
    CommandMenu::SetDefault(menu, byCode);
    CommandMenu::OnChosen(byCode, this, [this] { OnSearchByCodeOrName(); });
    menu->addSeparator();
    QAction* everyKey = menu->addAction(u"Автоматично търсене след всеки въведен символ"_s);
    everyKey->setCheckable(true);
    everyKey->setChecked(m_searchOnEveryKey != 0);
    CommandMenu::OnChosen(everyKey, this, [this] { OnToggleSearchOnEveryKey(); });
}

// ---- Tabs and filters --------------------------------------------------------------------------

void CNomenclatureSelectionDlg::OnTabChanged(int tab) {
    // m_tabGuard suppresses this handler during programmatic tab changes. A rejected tab is undone
    // with signals blocked, so this handler is not entered again.
    if (m_tabGuard || tab < 0)
        return;
    if (!ItemPickerQuery::TabAccepted(m_kindMask, tab)) {
        ShowMessageBox(u"Избраният изглед не е достъпен в тази част на програмата."_s, mb::Ok);
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(m_currentTab);
        return;
    }
    m_currentTab = tab;
    // Only caller kind 2 stores the last tab in the profile.
    if (m_callerKind == 2)
        Profile::WriteInt(u"SessionData"_s, u"SalesLastSelectedTab2"_s, tab);
    ArmReload();
}

void CNomenclatureSelectionDlg::OnShowGroups() {
    m_groupFilter->show();
}

// Reloads at once rather than after the search delay.
void CNomenclatureSelectionDlg::OnShowHidden() {
    ReloadNow();
}

// Turning the option on asks for confirmation; answering No unchecks the box again and changes
// nothing. The stored setting is inverted: direct search mode is 1 when the list is not shown at
// load. A reload runs only if the list is currently empty.
void CNomenclatureSelectionDlg::OnShowListAtLoad() {
    if (m_showListAtLoad->isChecked()) {
        const int answer = ShowMessageBox(u"Показването на списъка без предварително търсене и филтриране не "
                                          u"се препоръчва при работа в мрежа "
                                          u"или при наличие на много артикули.\r\n\r\nСигурни ли сте?"_s,
                                          mb::YesNo | mb::IconWarning);
        if (answer == mb::IdNo) {
            m_showListAtLoad->setChecked(false);
            return;
        }
    }
    CBrinvastelDoc::SetDirectSearchMode(m_showListAtLoad->isChecked() ? 0 : 1);
    if (m_showListAtLoad->isChecked() && m_rows.RowCount() == 0)
        ReloadNow();
}
