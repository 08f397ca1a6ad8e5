#pragma once

#include "app/settings/DataPurgeChoice.h"

#include <QDateTime>
#include <QDialog>
#include <array>

class CBrinvastelDoc;
class CDatePeriodsBtn;
class QAbstractButton;
class QCheckBox;
class QDateEdit;
class QRadioButton;

// "Унищожаване на данни по тип и период": the administrator's tool that deletes chosen kinds of
// documents and operations, of all days, up to a day or of a period, with whole registers on
// request; it can replace the deleted stock history by opening stock counts, archives the database
// first when asked and compacts it afterwards. The dialog keeps only the choice; the purge is
// DataPurgeRun's. The caller checks the rights.
class CPeriodFinalizationDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids; the controls carry them as their object names.
    enum Control {
        IdcSelective = 1135,
        IdcFull = 1136,
        IdcPreviousPeriod = 1137,
        IdcAllDates = 1132,
        IdcUpToDate = 1133,
        IdcCutDate = 1282,
        IdcInPeriod = 1134,
        IdcPeriodFrom = 1283,
        IdcPeriodTo = 1284,
        IdcPeriodButton = 1496,
        IdcStockNotes = 1286,
        IdcSupplies = 1285,
        IdcInvoices = 1287,
        IdcRevisions = 1289,
        IdcProduction = 1293,
        IdcSoldMaterials = 1288,
        IdcProformas = 1291,
        IdcOffers = 1292,
        IdcRequests = 1294,
        IdcCashRegister = 1296,
        IdcWarranty = 1297,
        IdcTransfers = 1298,
        IdcPartners = 1160,
        IdcItems = 1161,
        IdcGroups = 1010,
        IdcBanks = 3,
        IdcUnits = 1024,
        IdcVirtualStores = 1056,
        IdcBackupFirst = 1290,
        IdcZeroStock = 1838,
        IdcOk = 1,
        IdcCancel = 2,
    };

    CPeriodFinalizationDlg(CBrinvastelDoc& doc, QWidget* parent);
    ~CPeriodFinalizationDlg() override;

    // Runs the dialog until the purge has ended or the operator cancels: a purge that stops before
    // its changes are kept (no archive, a failed lookup or statement) shows the dialog again with
    // the choices as they were. QDialog::Accepted once the documents are deleted.
    int DoModal();

    // The choice as the controls show it.
    const DataPurgeChoice& Choice() const { return m_choice; }

    // OK: the checks and the operator's confirmation; the dialog then closes for the purge.
    void OnOK();

private:
    void BuildControls();
    QWidget* BuildModeBox();
    QWidget* BuildDateBox();
    QWidget* BuildDocumentBox();
    QWidget* BuildRegisterBox();
    void UpdateData(bool fromControls);
    // A purge mode chosen: its preset, then the rules.
    void OnModeChanged();
    // Any other choice changed: the rules.
    void UpdateControls();
    // Applies the rules to the choice and shows it with the controls the operator may change.
    void ShowRules();
    // Runs the confirmed purge; true when it ended with the documents deleted.
    bool RunPurge();

    CBrinvastelDoc& m_doc;
    DataPurgeChoice m_choice;
    QDateTime m_periodFrom; // the period button's targets
    QDateTime m_periodTo;

    std::array<QRadioButton*, 3> m_modeButtons{};
    std::array<QRadioButton*, 3> m_dateButtons{};
    QDateEdit* m_cutDateEdit = nullptr;
    QDateEdit* m_fromEdit = nullptr;
    QDateEdit* m_toEdit = nullptr;
    CDatePeriodsBtn* m_periodButton = nullptr;
    std::array<QCheckBox*, DataPurgeChoice::DocumentCount> m_documentChecks{};
    std::array<QCheckBox*, DataPurgeChoice::RegisterCount> m_registerChecks{};
    QCheckBox* m_backupCheck = nullptr;
    QCheckBox* m_zeroStockCheck = nullptr;
    bool m_updating = false;
};
