// The cash register view's list: loading it and the summary for the panel's conditions, the rows
// of stored and deleted operations, and the selection.
#include "app/cash/CCaseDlg.h"

#include "app/cash/CCaseFilterDlg.h"
#include "app/cash/CashListLoader.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "platform/MessageBox.h"

#include <QGuiApplication>
#include <QItemSelectionModel>
#include <algorithm>

using namespace Qt::StringLiterals;

// The view's filter is the panel's last applied conditions, or a default filter when no panel
// exists. The active store and the search text are always taken from the view and override
// anything the panel holds.
CashListFilter CCaseDlg::CurrentFilter() const {
    CashListFilter filter;
    if (m_filterPanel != nullptr)
        filter = m_filterPanel->Conditions();
    filter.storeId = m_doc.GetActiveStore().id;
    filter.searchText = m_searchText;
    return filter;
}

// This counts whole selected rows through the selection model, so a row with several selected
// cells counts once.
int CCaseDlg::SelectedRowCount() const {
    return int(m_list->selectionModel()->selectedRows().size());
}

// This reads the first selected row's column 0 as the operation number. It gives 0 when nothing is
// selected, or when the text is not a number, which is why callers test for a number above zero.
int CCaseDlg::SelectedOperationId() const {
    const int row = m_list->GetFirstSelectedItem();
    return row < 0 ? 0 : m_list->GetItemText(row, 0).toInt();
}

// The selected rows are sorted so the ids come out in list order. Repeated numbers are dropped: if
// rows 2 and 3 both show operation 17, the result is just [17].
QList<int> CCaseDlg::SelectedOperationIds() const {
    QList<int> rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    QList<int> ids;
    for (const int row : rows) {
        const int id = m_list->GetItemText(row, 0).toInt();
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

// This is a linear search by the text of column 0, starting at `from`; a negative start counts as
// 0. It returns -1 when no row from there on matches.
int CCaseDlg::FindOperationRow(int recId, int from) const {
    const QString number = QString::number(recId);
    for (int row = std::max(from, 0); row < m_list->GetItemCount(); ++row)
        if (m_list->GetItemText(row, 0) == number)
            return row;
    return -1;
}

// A plain reload fetches the summary only while automatic balances are on.
void CCaseDlg::Reload() {
    StartLoad(m_autoBalance != 0);
}

// The running load is stopped before the list is cleared and a new loader replaces `m_loader`. The
// wait cursor is set before the worker starts.
void CCaseDlg::StartLoad(bool withSummary) {
    StopWorkers();
    m_list->DeleteAllItems();
    CashLoadInput input;
    input.databasePath = CBrinvastelDoc::GetDBFilePath();
    input.filter = CurrentFilter();
    input.mode = m_mode;
    input.withStore = HasStoreColumn();
    input.withSummary = withSummary;
    // The worker only posts; the rows are taken here, on the user-interface thread.
    m_loader = std::make_unique<CashListLoader>(
        input, [this] { QMetaObject::invokeMethod(this, &CCaseDlg::TakeLoadedRows, Qt::QueuedConnection); });
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    UpdateControls();
    m_loader->Start();
}

// Repainting is switched off for the batch, so each inserted row does not repaint the list. Each
// row's tag is kept as the item's data.
void CCaseDlg::AppendRows(const std::vector<ListRow>& rows) {
    m_list->setUpdatesEnabled(false);
    for (const ListRow& listRow : rows) {
        const int row = m_list->InsertItem(m_list->GetItemCount(), listRow.Cell(0).toString());
        for (int cell = 1; cell < listRow.CellCount(); ++cell)
            m_list->SetItemText(row, cell, listRow.Cell(cell).toString());
        m_list->SetItemData(row, listRow.tag);
    }
    m_list->setUpdatesEnabled(true);
}

// This runs once for each post from the worker and appends whatever rows have arrived since the
// last post. While the result is still Running it returns, so later posts keep adding rows. A post
// that arrives when no loader is set is ignored.
void CCaseDlg::TakeLoadedRows() {
    if (!m_loader)
        return;
    std::vector<ListRow> rows;
    m_loader->TakeRows(&rows);
    AppendRows(rows);
    const int result = m_loader->Result();
    if (result == CashListLoader::Running)
        return;
    const CashLoadSummary found = m_loader->Found();
    StopWorkers();
    // Only an open or query failure counts as failed. Any other finished result keeps the rows and
    // shows the summary, provided one was read.
    const bool failed = result == CashListLoader::OpenFailed || result == CashListLoader::QueryFailed;
    if (failed) {
        // Part of a list would pass for the whole one: a failed load lists nothing.
        m_list->DeleteAllItems();
    } else if (found.summaryRead) {
        ShowSummary(found.summary);
    }
    UpdateControls();
    if (failed)
        ShowMessageBox(u"Списъкът с операции не е зареден поради грешка в базата данни.\r\n\r\n"
                       u"Опитайте отново с F4."_s,
                       mb::Ok | mb::IconError);
}

// This reads the summary synchronously on the document's database connection. If the read fails,
// the summary already on screen stays as it is.
void CCaseDlg::RecalculateSummary() {
    CashSummary summary;
    sqlite* db = m_doc.GetDB(1);
    if (CashSummary::Read(
            [db](const QByteArray& sql, SqlTable* table) { return SqlGateway::Query(db, sql, table); },
            CurrentFilter(), &summary))
        ShowSummary(summary);
}

// Outside the operations list, the whole list is reloaded instead. Otherwise only this one
// operation is loaded synchronously. If that load fails or returns no row, the list is left as it
// is.
void CCaseDlg::ShowOperation(int recId) {
    if (m_mode != ModeOperations) {
        Reload();
        return;
    }
    StopWorkers();
    CashLoadInput input;
    input.databasePath = CBrinvastelDoc::GetDBFilePath();
    input.withStore = HasStoreColumn();
    input.onlyOperation = recId;
    std::vector<ListRow> rows;
    const int result = CashListLoader::LoadAll(input, &rows);
    if (result != CashListLoader::Done || rows.empty())
        return;
    // Only the first row showing the number is rewritten in place. An operation not yet listed is
    // appended at the end.
    int row = FindOperationRow(recId);
    if (row < 0) {
        AppendRows(rows);
        row = m_list->GetItemCount() - 1;
    } else {
        for (int cell = 0; cell < rows.front().CellCount(); ++cell)
            m_list->SetItemText(row, cell, rows.front().Cell(cell).toString());
    }
    m_list->clearSelection();
    m_list->SelectItem(row);
    m_list->scrollTo(m_list->Model()->index(row, 0));
    m_list->setFocus();
    if (m_autoBalance != 0)
        RecalculateSummary();
    UpdateControls();
}

// This deletes every row showing the number. Each search restarts at the deleted row's index
// because later rows move up: if rows 3 and 7 show 42, row 3 goes, and the next search from 3
// finds the former row 7, now at 6.
void CCaseDlg::RemoveOperation(int recId) {
    for (int row = FindOperationRow(recId); row >= 0; row = FindOperationRow(recId, row))
        m_list->DeleteItem(row);
    if (m_autoBalance != 0)
        RecalculateSummary();
    UpdateControls();
}
