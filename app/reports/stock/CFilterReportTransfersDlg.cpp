/*
 * The transfers report's filter panel: all stores or one store, the chosen store, and whether that
 * store sends or receives. UpdateData syncs the working fields with the controls.
 * UpdateStoreControls enables the store controls only in one-store mode and clears the store
 * choice otherwise. The all-stores radio is tied to the AllStoresReports right. AfterApply copies
 * the working fields into the applied ones the view reads.
 */
#include "app/reports/stock/CFilterReportTransfersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/UserRight.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/shell/widgets/ScreenRoom.h"
#include "platform/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CFilterReportTransfersDlg::CFilterReportTransfersDlg(CBrinvastelDoc& doc, QWidget* ownerView)
    : CReportFilterPanel(doc, ownerView, IdcPeriodButton) {
    setObjectName(u"CFilterReportTransfersDlg"_s);
    setWindowTitle(u"филтър - трансфери"_s);
    auto* layout = new QVBoxLayout(this);
    auto* period = new QHBoxLayout;
    period->addWidget(PeriodBox(u"за периода"_s), 1);
    period->addWidget(GroupsButton());
    layout->addLayout(period);
    layout->addWidget(
        ReportTypeBox(u"тип на справката"_s, u"подробна справка"_s, u"обобщена"_s, ReportNumber));

    auto* stores = new QGroupBox(this);
    auto* storesLayout = new QVBoxLayout(stores);
    // Makes the two radios exclusive and tags them with the AllStores and OneStore ids.
    auto* modes = new QButtonGroup(stores);
    m_allStoresRadio =
        Named(new QRadioButton(u"показвай трансферите между всички обекти"_s, stores), IdcAllStores);
    m_oneStoreRadio =
        Named(new QRadioButton(u"само трансферите от и към избрания обект"_s, stores), IdcOneStore);
    modes->addButton(m_allStoresRadio, AllStores);
    modes->addButton(m_oneStoreRadio, OneStore);
    storesLayout->addWidget(m_allStoresRadio);
    storesLayout->addWidget(m_oneStoreRadio);
    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(u"избор на обект"_s, stores));
    m_storeList = Named(new QComboBox(stores), IdcStores);
    ScreenRoom::KeepNamesBoxNarrow(m_storeList);
    choice->addWidget(m_storeList, 1);
    storesLayout->addLayout(choice);
    m_leavesCheck = Named(new QCheckBox(u"артикулите излизат от наличността на обекта"_s, stores), IdcLeaves);
    m_receivesCheck = Named(new QCheckBox(u"обектът е получател на артикулите"_s, stores), IdcReceives);
    storesLayout->addWidget(m_leavesCheck);
    storesLayout->addWidget(m_receivesCheck);
    layout->addWidget(stores);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ApplyAndCloseButton());
    buttons->addWidget(ApplyButton());
    layout->addLayout(buttons);

    // The list is filled before UpdateData(false) so that findData can select the stored store id.
    FillStoreList();
    // Without an active store every store is shown, for a user who may see them all.
    if (m_doc.GetActiveStore().id == -1 && HasRight(m_doc, UserRight::AllStoresReports))
        m_storeMode = AllStores;
    UpdateData(false);
    UpdateStoreControls();
    // The applied mode starts equal to the constructor's mode, so it is set before the first
    // apply.
    m_appliedMode = m_storeMode;

    connect(m_allStoresRadio, &QRadioButton::clicked, this, &CFilterReportTransfersDlg::OnAllStores);
    connect(m_oneStoreRadio, &QRadioButton::clicked, this, [this] { UpdateStoreControls(); });
    for (QCheckBox* check : {m_leavesCheck, m_receivesCheck})
        connect(check, &QCheckBox::clicked, this, [this] { UpdateStoreControls(); });
    // Keeps m_chosenStoreId current on every selection change without a full UpdateData; it is -1
    // when the box has no selection.
    connect(m_storeList, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_chosenStoreId = index >= 0 ? m_storeList->itemData(index).toInt() : -1; });
}

CFilterReportTransfersDlg::~CFilterReportTransfersDlg() = default;

void CFilterReportTransfersDlg::FillStoreList() {
    m_storeList->clear();
    // With an active store, that store is left out of the list. Without one (id -1), every store
    // not flagged hidden is listed.
    const int active = m_doc.GetActiveStore().id;
    const QByteArray sql =
        active == -1
            ? QByteArray("SELECT id, description FROM stores WHERE is_hidden = '0' ORDER BY description ASC;")
            : SqlGateway::Format("SELECT id, description FROM stores WHERE is_hidden = '0' AND id <> %d "
                                 "ORDER BY description ASC;",
                                 active);
    SqlTable table;
    // A failure is reported; the list stays empty.
    if (!SqlGateway::Query(m_doc.GetDB(1), sql, &table))
        return;
    for (int row = 1; row <= table.rows(); ++row)
        m_storeList->addItem(table.text(row, 1), table.text(row, 0).toInt());
    // Starts with no selection, so the operator must pick a store.
    m_storeList->setCurrentIndex(-1);
}

void CFilterReportTransfersDlg::UpdateData(bool fromControls) {
    CReportFilterPanel::UpdateData(fromControls);
    if (fromControls) {
        m_storeMode = m_allStoresRadio->isChecked() ? AllStores : OneStore;
        m_leaves = m_leavesCheck->isChecked();
        m_receives = m_receivesCheck->isChecked();
        const int index = m_storeList->currentIndex();
        m_chosenStoreId = index >= 0 ? m_storeList->itemData(index).toInt() : -1;
        return;
    }
    (m_storeMode == AllStores ? m_allStoresRadio : m_oneStoreRadio)->setChecked(true);
    m_leavesCheck->setChecked(m_leaves);
    m_receivesCheck->setChecked(m_receives);
    // findData gives -1 for an id not in the list, such as -1 itself, which clears the box's
    // selection.
    m_storeList->setCurrentIndex(m_storeList->findData(m_chosenStoreId));
}

void CFilterReportTransfersDlg::ClearStoreChoice() {
    m_leaves = false;
    m_receives = false;
    m_chosenStoreId = -1;
}

void CFilterReportTransfersDlg::UpdateStoreControls() {
    // Reads the controls first, so the click that triggered this call is counted.
    UpdateData(true);
    const bool oneStore = m_storeMode == OneStore;
    for (QWidget* control : {static_cast<QWidget*>(m_storeList), static_cast<QWidget*>(m_leavesCheck),
                             static_cast<QWidget*>(m_receivesCheck)})
        control->setEnabled(oneStore);
    // Re-evaluated on every call, so the all-stores radio stays disabled for a user without the
    // right.
    m_allStoresRadio->setEnabled(HasRight(m_doc, UserRight::AllStoresReports));
    // Leaving one-store mode clears the store, the leaves flag and the receives flag, and writes
    // them back so the controls show the cleared state.
    if (!oneStore) {
        ClearStoreChoice();
        UpdateData(false);
    }
}

// Without the right, the mode is forced back to one store and the controls are restored before the
// error is shown.
void CFilterReportTransfersDlg::OnAllStores() {
    UpdateData(true);
    if (!HasRight(m_doc, UserRight::AllStoresReports)) {
        m_storeMode = OneStore;
        UpdateData(false);
        UpdateStoreControls();
        ShowMessageBox(u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на "
                       u"програмата."_s,
                       mb::Ok | mb::IconError);
        return;
    }
    UpdateStoreControls();
}

bool CFilterReportTransfersDlg::RefusesApply() {
    // Refuses only with no active store, one-store mode and no store chosen. With an active store,
    // an empty choice is accepted.
    if (m_doc.GetActiveStore().id == -1 && m_storeMode == OneStore && m_chosenStoreId < 0) {
        ShowMessageBox(u"Необходимо е да изберете обект от списъка."_s, mb::Ok | mb::IconError);
        return true;
    }
    return false;
}

void CFilterReportTransfersDlg::TakeApplyValues() {}

void CFilterReportTransfersDlg::AfterApply() {
    // Only conditions the view was told of count: a refused apply keeps the last ones.
    m_appliedMode = m_storeMode;
    // In all-stores mode the applied store id is -1, whatever the box shows.
    m_appliedStoreId = m_storeMode == OneStore ? m_chosenStoreId : -1;
    m_appliedLeaves = m_leaves;
    m_appliedReceives = m_receives;
    // The group filter window is hidden once the apply is done.
    GetGroupFilter()->hide();
}
