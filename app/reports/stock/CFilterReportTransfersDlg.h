#pragma once

#include "app/reports/stock/CReportFilterPanel.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

// The transfers report's filter panel: the period, the report type, the item groups and the stores:
// the transfers between every store (a right of its own), or only those from and to one chosen store,
// narrowed by the two direction boxes (neither or both: either direction). The active store is not
// offered: with one, the report keeps to its transfers.
class CFilterReportTransfersDlg : public CReportFilterPanel {
    Q_OBJECT
public:
    enum ControlId {
        IdcPeriodButton = 1498,
        IdcAllStores = 1722,
        IdcOneStore = 1723,
        IdcLeaves = 1453,
        IdcReceives = 1447,
        IdcStores = 1133,
    };
    enum StoreMode { AllStores = 0, OneStore = 1 };
    // The transfers report's remembered tab.
    static constexpr int ReportNumber = 9;

    CFilterReportTransfersDlg(CBrinvastelDoc& doc, QWidget* ownerView);
    ~CFilterReportTransfersDlg() override;

    // As of the last apply: the store mode, the chosen store (-1 none) and the two directions.
    int GetStoreMode() const { return m_appliedMode; }
    int GetChosenStoreId() const { return m_appliedStoreId; }
    bool LeavesStore() const { return m_appliedLeaves; }
    bool StoreReceives() const { return m_appliedReceives; }

protected:
    void UpdateData(bool fromControls) override;
    void TakeApplyValues() override;
    bool RefusesApply() override;
    void AfterApply() override;

private:
    void FillStoreList();
    void UpdateStoreControls();
    void OnAllStores();
    void ClearStoreChoice();

    QRadioButton* m_allStoresRadio = nullptr;
    QRadioButton* m_oneStoreRadio = nullptr;
    QCheckBox* m_leavesCheck = nullptr;
    QCheckBox* m_receivesCheck = nullptr;
    QComboBox* m_storeList = nullptr;
    int m_storeMode = OneStore;
    bool m_leaves = false;
    bool m_receives = false;
    int m_chosenStoreId = -1;
    int m_appliedMode = OneStore;
    int m_appliedStoreId = -1;
    bool m_appliedLeaves = false;
    bool m_appliedReceives = false;
};
