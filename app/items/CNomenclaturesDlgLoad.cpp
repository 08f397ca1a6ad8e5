// Loading the items register: the list statement, the loader's rows as they arrive, the cost worker
// and the ends of both workers. The workers only post; everything here runs on the UI thread.
#include "app/data/UserRight.h"
#include "app/items/CNomenclaturesDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UiWait.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/items/ItemsRegisterCostWorker.h"
#include "app/items/ItemsRegisterLoader.h"
#include "app/items/ItemsRegisterQuery.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProgressBar>
#include <QTimer>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Rows of the first page of an unfiltered load: enough to fill the window at once.
constexpr int FirstPageRows = 200;
// How long a replaced load or a stopped cost worker is waited for before it is left to end alone.
constexpr int ReplacedLoadWaitMs = 50;
constexpr int CostWorkerQuickWaitMs = 150;
// The wait box's bound: 100 steps of 50 ms.
constexpr int CostWorkerWaitSteps = 100;
constexpr int CostWorkerWaitStepMs = 50;

const QString LoadingText = u" Brinvastel извлича артикулите от базата данни... "_s;
const QString RecalculatingText =
    u" Brinvastel преизчислява себестойностите на услугите и на изделията без наличност... "_s;

// Puts new cost texts into the rows of their item codes, wherever those rows are now (the list may
// have been sorted or shortened meanwhile); only a row still showing a stale cost takes one. True
// when a row changed.
bool ApplyCosts(ItemsRegisterRowStore& rows, const std::vector<ItemsRegisterCostWorker::Cost>& costs) {
    if (costs.empty())
        return false;
    QHash<QString, QString> byCode;
    byCode.reserve(qsizetype(costs.size()));
    for (const ItemsRegisterCostWorker::Cost& cost : costs)
        byCode.insert(cost.code, cost.text);
    bool changed = false;
    for (int row = 0; row < rows.RowCount() && !byCode.isEmpty(); ++row) {
        if (!rows.HasStaleCost(row))
            continue;
        const auto found = byCode.constFind(rows.GetRowCode(row));
        if (found == byCode.constEnd())
            continue;
        rows.SetCost(row, found.value());
        byCode.erase(found);
        changed = true;
    }
    return changed;
}

} // namespace

void CNomenclaturesDlg::ArmReload(int ms) {
    if (m_stopped)
        return;
    m_reloadTimer->start(ms);
}

ItemsRegisterQueryInput CNomenclaturesDlg::QueryInput() {
    ItemsRegisterQueryInput input;
    input.storeId = m_doc.GetActiveStore().id;
    input.showHidden = CBrinvastelDoc::GetShowHiddenItems();
    input.autoHideZero = CBrinvastelDoc::GetAutoHideZeroQttyItems();
    input.showWithoutStock = m_showWithoutStockFlag;
    if (m_groupFilter->IsFilterActive()) {
        QByteArray ids;
        m_groupFilter->GetSelectedGroupIds(&ids);
        input.groupIds = QString::fromLatin1(ids);
    }
    input.tab = m_currentTab;
    input.sortMode = CBrinvastelDoc::GetItemSortMode();
    input.numericCodes = m_numericCodes;
    return input;
}

void CNomenclaturesDlg::BuildListQuery() {
    if (m_stopped)
        return;
    // Asked again while this routine waits for a cost worker's end: the request is kept for later.
    if (m_loadBusy) {
        ArmReload(30);
        return;
    }
    m_loadBusy = true;
    // The newest filters win: a running load is stopped and its rows are dropped, and a running cost
    // worker is ended, before the list is loaded again.
    if (m_loader)
        CancelLoad();
    if (m_costWorker)
        StopCostWorker();
    m_reloadPending = false;
    m_loadClock.start();

    const ItemsRegisterQueryInput input = QueryInput();
    m_lastStatement = ItemsRegisterQuery::Build(input);
    m_loadBlock.Reset();
    m_loadBlock.databasePath = CBrinvastelDoc::GetDBFilePath();
    m_loadBlock.statement = m_lastStatement;
    m_loadBlock.searchText = m_searchText;
    // A search filters after the statement, so only an unfiltered load can show a first page early.
    if (m_searchText.isEmpty())
        m_loadBlock.firstStatement = ItemsRegisterQuery::BuildFirstRows(input, FirstPageRows);
    m_loadBlock.costRights = HasRight(m_doc, UserRight::CostPrices) ? 1 : 0;
    m_loadBlock.costPrecision = m_costPrecision;
    m_loadBlock.sellPrecision = m_sellPrecision;
    m_loadBlock.vatRegistered = m_vatRegistered;
    m_loadBlock.pricesWithVat = m_pricesWithVat;
    m_loadBlock.vatRate = m_vatRate;

    m_progress->setRange(0, 0);
    m_progress->setValue(0);
    m_progress->setFormat(LoadingText);
    ShowProgress();
    m_rows.Clear();
    m_list->SetItemCount(0);
    UpdateShownCount();

    // The worker only posts; its rows are taken on this thread.
    m_loader = std::make_unique<ItemsRegisterLoader>(m_loadBlock, [this] {
        QMetaObject::invokeMethod(this, &CNomenclaturesDlg::TakeLoadedRows, Qt::QueuedConnection);
    });
    m_loader->Start();
    m_loadBusy = false;
}

void CNomenclaturesDlg::CancelLoad() {
    m_loader->Stop(ReplacedLoadWaitMs);
    m_loader.reset();
    m_reloadPending = true;
    m_rows.Clear();
    m_list->SetItemCount(0);
}

void CNomenclaturesDlg::TakeLoadedRows() {
    if (!m_loader)
        return;
    std::vector<ListRow> rows;
    const bool more = m_loader->TakeRows(&rows, ItemsRegisterLoader::RowsPerStep);
    if (more)
        QMetaObject::invokeMethod(this, &CNomenclaturesDlg::TakeLoadedRows, Qt::QueuedConnection);
    if (!rows.empty()) {
        m_rows.AppendRows(&rows);
        m_list->SetItemCount(m_rows.RowCount());
        // The first rows are there to work with at once.
        if (FirstSelectedRow() < 0)
            SelectOnlyRow(0);
        UpdateShownCount();
        emit rowsArrived(m_rows.RowCount());
    }
    if (m_loader->Result() != ItemsRegisterLoader::Running)
        FinishLoad();
}

void CNomenclaturesDlg::FinishLoad() {
    const int result = m_loader->Result();
    const int recipesToRecalculate = m_loader->RecipesToRecalculate();
    const QStringList damaged = m_loader->DamagedItems();
    m_loader->Stop();
    m_loader.reset();

    HideProgress();
    m_list->SetItemCount(m_rows.RowCount());
    m_list->RefreshItems();
    UpdateShownCount();
    if (m_rows.RowCount() > 0 && FirstSelectedRow() < 0)
        SelectOnlyRow(0);
    m_host.SetStatusPaneText(5, QString::number(m_loadClock.elapsed() / 1000.0, 'f', 2) + u" сек."_s);
    UpdateButtons();

    if (result == ItemsRegisterLoader::Done && recipesToRecalculate == 1 &&
        Profile::GetInt(Profile::Settings, u"EnableCalculatedCostPrice"_s, 0) == 1 &&
        HasRight(m_doc, UserRight::CostPrices))
        StartCostWorker();
    emit loadFinished();
    ReportLoadProblems(result, damaged);
}

void CNomenclaturesDlg::ReportLoadProblems(int result, const QStringList& damaged) {
    if (result == ItemsRegisterLoader::OpenFailed)
        ShowMessageBox(u"Базата данни не може да бъде отворена и списъкът с артикули не е зареден.\r\n\r\n"
                       u"Опитайте отново с F4 (ОПРЕСНИ)."_s,
                       mb::Ok | mb::IconError);
    else if (result == ItemsRegisterLoader::QueryFailed)
        ShowMessageBox(
            u"Списъкът с артикули не може да бъде извлечен от базата данни (базата данни е заета или "
            u"повредена). Показаните артикули не са пълният списък.\r\n\r\n"
            u"Опитайте отново с F4 (ОПРЕСНИ)."_s,
            mb::Ok | mb::IconError);
    m_damagedItems.Report(damaged);
}

// ---- The cost worker ----------------------------------------------------------------------------

void CNomenclaturesDlg::StartCostWorker() {
    QStringList codes;
    for (int row = 0; row < m_rows.RowCount(); ++row)
        if (m_rows.HasStaleCost(row))
            codes.append(m_rows.GetRowCode(row));
    if (codes.isEmpty())
        return;
    m_progress->setRange(0, int(codes.size()));
    m_progress->setValue(0);
    m_progress->setFormat(RecalculatingText);
    ShowProgress();
    m_costWorker = std::make_unique<ItemsRegisterCostWorker>(codes, m_costPrecision, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_costTakeTimer->isActive())
                    m_costTakeTimer->start();
            },
            Qt::QueuedConnection);
    });
    m_costWorker->Start();
}

void CNomenclaturesDlg::TakeCosts() {
    if (!m_costWorker)
        return;
    std::vector<ItemsRegisterCostWorker::Cost> costs;
    int handled = 0;
    m_costWorker->TakeCosts(&costs, &handled);
    if (ApplyCosts(m_rows, costs))
        m_list->RefreshItems();
    m_progress->setValue(handled);
    if (!m_costWorker->IsFinished())
        return;
    m_costWorker->Stop();
    m_costWorker.reset();
    HideProgress();
    emit costsFinished();
}

int CNomenclaturesDlg::StopCostWorker() {
    m_costTakeTimer->stop();
    // Costs already computed are right whatever happens next: they go into their rows.
    const auto settle = [this] {
        std::vector<ItemsRegisterCostWorker::Cost> costs;
        m_costWorker->TakeCosts(&costs);
        if (ApplyCosts(m_rows, costs))
            m_list->RefreshItems();
        return m_costWorker->IsFinished();
    };
    int abandoned = 0;
    if (!m_costWorker->Stop(CostWorkerQuickWaitMs)) {
        // It takes visible time: the operator is told, the window keeps painting, input is dropped.
        CWaitBoxDlg waitBox;
        waitBox.Create(window());
        waitBox.SetText(u"Прекъсвам обработката на данни. Моля, почакайте..."_s);
        waitBox.show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        {
            // One wait until the worker's end, what was typed in its last moment dropped too.
            const UiWait::WaitScope waiting;
            for (int step = 0; step < CostWorkerWaitSteps && !settle(); ++step)
                UiWait::Pause(CostWorkerWaitStepMs);
        }
        QApplication::restoreOverrideCursor();
        waitBox.hide();
        // Past the bound it is left to end by itself; it holds nothing of the view's.
        abandoned = settle() ? 0 : 1;
    } else {
        settle();
    }
    m_costWorker.reset();
    HideProgress();
    emit costsFinished();
    return abandoned;
}

// ---- Ending the workers -------------------------------------------------------------------------

int CNomenclaturesDlg::WaitForWorkers() {
    int abandoned = 0;
    if (m_loader) {
        if (!m_loader->Stop(1000))
            abandoned = 1;
        m_loader.reset();
        HideProgress();
        UpdateShownCount();
        // The list holds only part of the items: unless the view is going, it loads them again.
        ArmReload(30);
    }
    if (m_costWorker && StopCostWorker() == 1)
        abandoned = 1;
    return abandoned;
}

// ---- Progress -----------------------------------------------------------------------------------

void CNomenclaturesDlg::ShowProgress() {
    // The bar takes its place below the list; the layout shortens the list meanwhile.
    m_progress->show();
}

void CNomenclaturesDlg::HideProgress() {
    m_progress->hide();
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
}
