#include "app/items/CNomenclaturesDlg.h"

#include "app/items/ItemsRegisterCostWorker.h"
#include "app/items/ItemsRegisterLoader.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"

#include <QTabBar>
#include <QVBoxLayout>

CNomenclaturesDlg::CNomenclaturesDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CModuleView(doc, host, ViewIdItems, parent) {
    BuildControls();
}

CNomenclaturesDlg::~CNomenclaturesDlg() {
    WaitForWorkers();
}

void CNomenclaturesDlg::BuildControls() {
    m_search = new CNumericEdit(this);
    m_tabs = new QTabBar(this);
    m_list = new CSortedListCtrl(this);
    m_list->SetOwnerData([this](int row, int column) { return m_rows.Cell(row, column); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_tabs);
    layout->addWidget(m_list, 1);
}

void CNomenclaturesDlg::OnInitialUpdate() {
    InitListColumns();
}

bool CNomenclaturesDlg::IsReloadInProgress() const {
    return m_loadBusy;
}

bool CNomenclaturesDlg::AreWorkersRunning() const {
    return IsLoading() || IsRecalculating();
}

void CNomenclaturesDlg::StopWorkers() {
    WaitForWorkers();
}

QString CNomenclaturesDlg::CountText() const {
    return {};
}

bool CNomenclaturesDlg::IsLoading() const {
    return m_loader != nullptr;
}

bool CNomenclaturesDlg::IsRecalculating() const {
    return m_costWorker != nullptr;
}

bool CNomenclaturesDlg::eventFilter(QObject* watched, QEvent* event) {
    return CModuleView::eventFilter(watched, event);
}

void CNomenclaturesDlg::SetToolTips() {}
void CNomenclaturesDlg::OnGroupFilter() {}
void CNomenclaturesDlg::OnGroupFilterApplied() {}
void CNomenclaturesDlg::OnShowAll() {}
void CNomenclaturesDlg::OnTabChanged(int) {}
void CNomenclaturesDlg::OnSearchChange() {}
void CNomenclaturesDlg::OnRefresh() {}
void CNomenclaturesDlg::OnFocusSearch() {}
void CNomenclaturesDlg::OnShowZeroQuantity() {}
void CNomenclaturesDlg::OnShowListOnOpen() {}
bool CNomenclaturesDlg::SearchBoxKey(QKeyEvent*) {
    return false;
}
bool CNomenclaturesDlg::ListKey(QKeyEvent*) {
    return false;
}
