// Loading the browser's list: the worker's hand-over, reloads asked for during a load, the first
// load's widening of the period, stopping, and sorting by a header click.
#include "app/browser/BrowserLoader.h"
#include "app/browser/BrowserModes.h"
#include "app/browser/CSelectOldDocumentDlg.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <vector>

using namespace Qt::StringLiterals;

void CSelectOldDocumentDlg::LoadList() {
    if (m_loading) {
        RequestRestart();
        return;
    }
    StartLoad();
}

bool CSelectOldDocumentDlg::IsIdle() const {
    return m_initialised && !m_loading && !m_firstLoadTimer->isActive() && !m_reloadTimer->isActive();
}

void CSelectOldDocumentDlg::RequestRestart() {
    if (m_restartPending)
        return; // reloads asked for during a load merge into one
    m_restartPending = true;
    // The running load's rows would be thrown away: it is stopped rather than waited for.
    if (m_loader) {
        m_loader->Stop();
        m_loader.reset();
        QGuiApplication::restoreOverrideCursor();
    }
    m_rows.Clear();
    m_list->SetItemCount(0);
    m_reloadTimer->start(10);
}

void CSelectOldDocumentDlg::OnReloadTimer() {
    if (m_loader) {
        RequestRestart();
        return;
    }
    m_loading = false;
    StartLoad();
}

void CSelectOldDocumentDlg::StartLoad() {
    m_restartPending = false;
    m_reloadTimer->stop();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ShowCount(0);
    m_listedTotal = 0.0;
    UpdateData(true);
    m_sortColumn = -1;
    m_sortAscending = true;
    m_list->setUpdatesEnabled(false);
    m_rows.Clear();
    m_list->SetItemCount(0);
    m_list->setUpdatesEnabled(true);
    m_rowsShown.invalidate();
    m_loading = true;

    BrowserQueryInput query;
    query.mode = m_mode;
    query.partnerId = m_partnerFilter;
    query.filterText = m_filterText;
    query.periodTicked = m_periodOn;
    query.searchOutsidePeriod = m_searchOutsidePeriod != 0;
    query.from = m_periodFrom;
    query.to = m_periodTo;
    query.searchText = m_searchText;
    query.withoutCreditNotes = m_withoutCreditNotes;
    BrowserModes::ReadSettings(*m_doc, &query);
    m_title->setText(BrowserModes::Title(m_mode, m_filterText));

    BrowserLoadInput input;
    input.databasePath = CBrinvastelDoc::GetDBFilePath();
    input.statement = BrowserModes::Statement(query);
    input.searchText = m_searchText;
    input.context.mode = m_mode;
    input.context.costRights = HasRight(*m_doc, UserRight::CostPrices);
    input.context.amountPrecision = m_secondPrecision;
    input.context.firstAmountPrecision = m_firstPrecision;

    UpdateControls();
    ShowProgress(true);
    // The worker only posts; the rows are taken here, on the user-interface thread.
    m_loader = std::make_unique<BrowserLoader>(input, [this] {
        QMetaObject::invokeMethod(this, &CSelectOldDocumentDlg::TakeLoadedRows, Qt::QueuedConnection);
    });
    m_loader->Start();
}

void CSelectOldDocumentDlg::TakeLoadedRows() {
    if (!m_loader)
        return;
    std::vector<ListRow> rows;
    if (m_loader->TakeRows(&rows, BrowserLoader::RowsPerStep))
        QMetaObject::invokeMethod(this, &CSelectOldDocumentDlg::TakeLoadedRows, Qt::QueuedConnection);
    if (!rows.empty()) {
        m_rows.AppendRows(&rows);
        // The first rows show at once; later batches join the list at most once a second and at its
        // end, so that a long list is not laid out and painted again for every batch.
        if (!m_rowsShown.isValid() || m_rowsShown.hasExpired(ShowRowsEveryMs)) {
            m_list->SetItemCount(m_rows.RowCount());
            ShowCount(m_rows.RowCount());
            m_rowsShown.start();
        }
    }
    if (m_loader->Result() != BrowserLoader::Running)
        FinishLoad();
}

void CSelectOldDocumentDlg::FinishLoad() {
    const int result = m_loader->Result();
    const bool failed = result == BrowserLoader::OpenFailed || result == BrowserLoader::QueryFailed;
    m_listedTotal = failed ? 0.0 : m_loader->ListedTotal();
    m_loader->Stop();
    m_loader.reset();
    if (failed) {
        // Part of a list would pass for the whole one: a failed load lists nothing.
        m_rows.Clear();
        m_firstLoadStep = 0;
    }
    ShowProgress(false);
    m_list->SetItemCount(m_rows.RowCount());
    SelectLastRow();
    QGuiApplication::restoreOverrideCursor();
    ShowCount(m_rows.RowCount());
    m_loading = false;
    UpdateControls();
    if (m_firstLoadStep != 0)
        ContinueFirstLoad();
    if (m_loading)
        return;
    emit loadFinished();
    if (failed)
        ShowMessageBox(u"Списъкът с документи не е зареден поради грешка в базата данни.\r\n\r\n"
                       u"Опитайте отново с F4."_s,
                       mb::Ok | mb::IconError);
}

void CSelectOldDocumentDlg::SelectLastRow() {
    m_list->setFocus();
    if (m_rows.RowCount() == 0)
        return;
    // The newest document is the last row.
    const int last = m_rows.RowCount() - 1;
    m_list->SelectItem(last);
    m_list->scrollTo(m_list->Model()->index(last, 0));
}

void CSelectOldDocumentDlg::ShowRows(std::vector<ListRow> rows) {
    m_sortColumn = -1;
    m_sortAscending = true;
    m_rows.Clear();
    m_list->SetItemCount(0);
    m_rows.AppendRows(&rows);
    m_list->SetItemCount(m_rows.RowCount());
    m_list->RefreshItems();
    SelectLastRow();
    ShowCount(m_rows.RowCount());
    UpdateControls();
}

void CSelectOldDocumentDlg::ContinueFirstLoad() {
    const int step = m_firstLoadStep;
    m_firstLoadStep = 0;
    if (m_rows.RowCount() > 0 || !m_periodOn || step >= 3)
        return;
    if (step == 1) {
        // An empty period: the month before the period's first month is added.
        const QDate from = m_periodFrom.date().addMonths(-1);
        m_periodFrom = QDateTime(QDate(from.year(), from.month(), 1), QTime(0, 0));
    } else {
        // Still nothing: every document is listed.
        m_periodOn = false;
    }
    UpdateData(false);
    m_firstLoadStep = step + 1;
    StartLoad();
}

int CSelectOldDocumentDlg::StopLoader() {
    if (!m_loading)
        return 0;
    int leftRunning = 0;
    if (m_loader) {
        leftRunning = m_loader->Stop() ? 0 : 1;
        m_loader.reset();
        QGuiApplication::restoreOverrideCursor();
    }
    m_reloadTimer->stop();
    m_restartPending = false;
    m_firstLoadStep = 0;
    m_loading = false;
    ShowProgress(false);
    return leftRunning;
}

void CSelectOldDocumentDlg::ShowProgress(bool on) {
    // The progress bar takes the period box's place while a load runs.
    m_progress->setVisible(on);
    m_periodBox->setVisible(!on);
}

void CSelectOldDocumentDlg::OnHeaderClick(int column) {
    // Rows still arriving would land after the sorted ones.
    if (m_loading || column < 0 || column >= m_rows.CellsPerRow())
        return;
    m_sortAscending = m_sortColumn != column || !m_sortAscending;
    m_sortColumn = column;
    const int type = m_list->GetColumnType(column);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_rows.SortRows(column, m_sortAscending ? type : -type);
    QGuiApplication::restoreOverrideCursor();
    m_list->RefreshItems();
}
