#pragma once

#include "app/shell/CModuleView.h"
#include "app/stockops/TransferRows.h"
#include "app/stockops/TransferSave.h"

#include <QDateTime>
#include <QString>

class CNumericEdit;
class CSortedListCtrl;
class ListColumnLayout;
class QComboBox;
class QDateTimeEdit;
class QLabel;

// The transfer view: the operator composes a transfer of goods from the active store to another
// store of the firm (lines from items, a stored delivery or a stored request), stores it with its
// stock moved between the two stores, reopens stored transfers and prints them. Controls and state
// live here; the line commands in CTransfersDlgLines.cpp, new/load/number/receiving store and the
// save in CTransfersDlgTransfer.cpp, the printout in CTransfersDlgPrint.cpp, keys, tooltips and
// icons in CTransfersDlgKeys.cpp.
class CTransfersDlg : public CModuleView {
    Q_OBJECT
public:
    static constexpr int ViewIdTransfers = 30;
    // The document browser's modes of stored transfers.
    static constexpr int BrowserModeTransfers = 16;
    static constexpr int BrowserModeTransfersToOthers = 17;
    static constexpr int BrowserModeTransfersToHere = 18;
    // Control ids; the controls carry them as their object names.
    enum ControlId : int {
        IdcTitle = 1448,
        IdcNumberLabel = 1392,
        IdcNumberEdit = 1148,
        IdcDate = 1080,
        IdcTargetStore = 1469,
        IdcReason = 1081,
        IdcGivenBy = 1076,
        IdcReceivedBy = 1077,
        IdcTransporter = 1480,
        IdcWeightTotal = 1391,
        IdcQuantityTotal = 1079,
        IdcValueTotal = 1078,
        IdcLines = 1005,
        IdcHelp = 1117,
    };
    // Command ids of the buttons, keys and menus.
    enum Command : int {
        IdNewTransfer = 1560,
        IdLoadMenu = 1359,
        IdLoadTransfers = 33655,
        IdLoadTransfersToOthers = 33653,
        IdLoadTransfersToHere = 33654,
        IdAddItems = 33731,
        IdChangeQuantity = 1012,
        IdOtherActions = 1361,
        IdImportDelivery = 34031,
        IdImportRequest = 34032,
        IdSave = 1130,
        IdPrintMenu = 1128,
        IdPrintCost = 33763,
        IdPrintPrice1 = 33764,
        IdPrintPrice2 = 33765,
        IdPrintQuantities = 34291,
        IdChooseColumns = 33922,
        IdDefaultColumnWidths = 33923,
    };
    // What the printout puts beside the quantities.
    enum PrintPriceKind { PrintQuantitiesOnly = -1, PrintCost = 0, PrintPrice1 = 1, PrintPrice2 = 2 };

    CTransfersDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);
    ~CTransfersDlg() override;

    void OnInitialUpdate() override;
    bool HandleCommand(int commandId) override;
    // The operator changed a transfer that is not stored yet.
    bool HasUnsavedData() const override { return m_isNew == 1 && m_modified; }

    // Data exchange: the members from the controls (true) or the controls from the members (false).
    void UpdateData(bool fromControls);
    // The title, the receiving-store list and what may be edited, after every change.
    void UpdateHeader();
    // The total boxes from the lines.
    void RecalcTotals();
    // The number label: ten digits, white while the transfer is new, grey once stored.
    void ShowNumber();
    // The lines change only in the transfer's source store, which must be the active store.
    bool CanEditHere() const;

    // ---- Lines (CTransfersDlgLines.cpp) ----
    void OnAddItems();
    void OnChangeQuantity();
    void OnImportDelivery();
    void OnImportRequest();

    // ---- The transfer (CTransfersDlgTransfer.cpp) ----
    void OnNewTransfer();
    // Browses the stored transfers in the mode and shows the one chosen.
    void OnLoadTransfer(int browserMode);
    // Shows the stored transfer; false (the view unchanged) when it cannot be read.
    bool LoadTransfer(qint64 number);
    void OnCorrectNumber();
    void OnNumberChanged();
    void OnTargetStoreChosen(int index);
    void OnSave();

    // ---- Printout (CTransfersDlgPrint.cpp) ----
    void OnPrintMenu();
    // Prints the stored transfer with the prices of the kind (PrintPriceKind), on screen first.
    void PrintTransfer(int priceKind);

    // ---- For tests and the other parts ----
    CSortedListCtrl* LineList() const { return m_lineList; }
    QLabel* NumberLabel() const { return m_numberLabel; }
    QLabel* TitleLabel() const { return m_titleLabel; }
    const TransferRows& Rows() const { return m_rows; }
    bool IsNew() const { return m_isNew == 1; }
    qint64 Number() const { return m_number; }
    int SourceStore() const { return m_sourceStoreId; }
    int TargetStore() const { return m_targetStoreId; }

    // ---- State ----
    int m_isNew = 1;
    qint64 m_number = 0;
    QString m_numberText;
    QDateTime m_date;
    QString m_givenBy;
    QString m_receivedBy;
    QString m_transporter;
    QString m_reason;
    QString m_targetStoreText;
    int m_targetStoreId = -1;
    int m_sourceStoreId = -1;
    QString m_sourceStoreName;
    int m_costPrecision = 2;
    bool m_sortAscending = true;
    int m_sortColumn = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void InitList();
    void InstallKeyMap();
    void SetToolTips();
    void SetButtonIcons();
    ListColumnLayout& ColumnLayout();
    // The receiving-store list: its first entry, then every other store of the firm.
    void FillTargetStores();
    void SelectTargetStore(int storeId);
    // The source store, "Предал:" and the receiving store of a transfer started in the active store.
    void TakeActiveStore();
    TransferRowFormat RowFormat() const;
    // The checks of every line command: an active store, right 161, the source-store rule.
    bool MayChangeLines();
    // The refusal of a quantity of 0 or less.
    static void TellQuantityNotPositive();
    bool RequireActiveStore();
    // Shows the lines after a change, the row (when given) selected, and refreshes the totals.
    void LinesChanged(int selectRow);
    void AppendLines(const QList<TransferLine>& lines);
    void OnHeaderClick(int column, int button);
    // Asks before an unsaved transfer is dropped (question of the command); true to go on.
    bool MayDropTransfer(const QString& question);
    // The popup menu of the button (1359 the stored transfers, 1361 the imports) under it.
    void OnMenuButton(int buttonId);
    // The transfer as the save stores it.
    TransferSaveInput SaveInput() const;
    // Marks an operator change.
    void MarkModified() { m_modified = true; }

    bool m_initialised = false;
    bool m_modified = false;
    // The transfer on screen was opened through the browser.
    bool m_loaded = false;
    TransferRows m_rows;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_numberLabel = nullptr;
    CNumericEdit* m_numberEdit = nullptr;
    QDateTimeEdit* m_dateEdit = nullptr;
    QComboBox* m_targetStoreBox = nullptr;
    CNumericEdit* m_reasonEdit = nullptr;
    CNumericEdit* m_givenByEdit = nullptr;
    CNumericEdit* m_receivedByEdit = nullptr;
    CNumericEdit* m_transporterEdit = nullptr;
    QLabel* m_weightTotal = nullptr;
    QLabel* m_quantityTotal = nullptr;
    QLabel* m_valueTotal = nullptr;
    CSortedListCtrl* m_lineList = nullptr;
    ListColumnLayout* m_columnLayout = nullptr;
};
