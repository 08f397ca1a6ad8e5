#pragma once

#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_partner.h"
#include "app/data/records/st_stock_item.h"
#include "app/purchasing/RequestDocument.h"
#include "app/purchasing/RequestPrintDocument.h"
#include "app/purchasing/RequestSave.h"
#include "app/purchasing/RequestTotals.h"
#include "app/purchasing/st_request_line.h"
#include "app/shell/CModuleView.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

class CNumericEdit;
class CSortedListCtrl;
class ListColumnLayout;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;

// The request view: a request (an order) to a supplier with its header, its item lines with
// quantities and, in a request with prices, prices and totals. It moves no stock. The lines are the
// rows of the line list. Lines and columns live in CRequestDlgLines.cpp; new requests, the supplier
// and the menus in CRequestDlgCommands.cpp; the number, load and save in CRequestDlgSave.cpp; the
// printout in CRequestDlgPrint.cpp.
class CRequestDlg : public CModuleView {
    Q_OBJECT
public:
    static constexpr int ViewIdRequests = 5;
    // Control ids; the controls carry them as their object names.
    enum ControlId : int {
        IdcTitle = 1448,
        IdcNumberLabel = 1396,
        IdcNumberEdit = 1482,
        IdcDate = 1483,
        IdcSupplierLabel = 1392,
        IdcTotals = 1160,
        IdcCarrier = 1480,
        IdcPreparedBy = 1478,
        IdcCompleted = 1454,
        IdcLines = 1005,
        IdcNotes = 1046,
    };
    // Command ids of the buttons, keys and menus.
    enum Command : int {
        IdNewRequestMenu = 1484,
        IdLoad = 1485,
        IdChooseSupplier = 1393,
        IdNewSupplier = 1361,
        IdAddLine = 1070,
        IdEditLine = 1012,
        IdDeleteLine = 1013,
        IdMoreOptions = 1014,
        IdSave = 1079,
        IdPrint = 1128,
        IdNewWithoutPrices = 33336,
        IdNewWithPrices = 33337,
        IdHelp = 1117,
        IdPrintLanguageBulgarian = 33328,
        IdTogglePrintVAT = 33938,
        IdColumnChooser = 33922,
        IdDefaultColumnWidths = 33923,
    };

    CRequestDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);
    ~CRequestDlg() override;

    void OnInitialUpdate() override;
    bool HandleCommand(int commandId) override;
    // The operator changed the request since it was started, loaded or saved.
    bool HasUnsavedData() const override { return m_modified; }

    // Data exchange: the members from the controls (true) or the controls from the members (false).
    void UpdateData(bool fromControls);
    // The buttons, the totals and what may be edited, after every change.
    void RefreshState();
    // Net, VAT and total from the lines.
    void ComputeTotals();
    // The number label from the number and the new flag.
    void UpdateTitle();

    // ---- Lines (CRequestDlgLines.cpp) ----
    void SetupLineColumns();
    int LineCount() const;
    st_request_line_cells LineCells(int row) const;
    // Every line as the list shows it, in the list's order.
    QList<st_request_line> Lines() const;
    void OnAddLine();
    void OnEditLine();
    void OnDeleteLine();
    void OnShowHideColumns();
    void OnDefaultColumnWidths();

    // ---- Commands (CRequestDlgCommands.cpp) ----
    void OnNewRequestWithoutPrices();
    void OnNewRequestWithPrices();
    void OnNewRequestMenu();
    void OnMoreOptionsMenu();
    void OnChooseSupplier();
    void OnNewSupplier();
    void OnOnlineHelp();
    void OnTogglePrintVAT();
    void OnPrintLanguageBulgarian();

    // ---- Number, load, save (CRequestDlgSave.cpp) ----
    void OnEditNumber();
    void OnNumberChanged();
    void OnNumberKillFocus();
    void OnLoadRequest();
    void OnSaveRequest();
    // True once the request is stored.
    bool SaveRequest();

    // ---- Printing (CRequestDlgPrint.cpp) ----
    void OnPrintButton();
    // The print preview of the request (right 96).
    void PrintPreview();
    // What the printout shows: the view's header, lines and totals.
    RequestPrintDocument PrintDocument() const;

    // ---- For tests and the other parts ----
    CSortedListCtrl* LineList() const { return m_lineList; }
    CSortedListCtrl* TotalsList() const { return m_totalsList; }
    QLabel* NumberLabel() const { return m_numberLabel; }
    QLabel* SupplierLabel() const { return m_supplierLabel; }
    const RequestTotals& Totals() const { return m_totals; }
    // What the view holds, as it would be stored.
    RequestDocument Document() const;

    // ---- State ----
    int m_isNew = 1;
    int m_hasPrices = 0;
    qint64 m_number = 0;
    QDateTime m_date;
    st_partner m_supplier;
    st_firm_data m_firmData;
    QString m_preparedBy;
    QString m_carrier;
    QString m_notes;
    int m_completed = 0;
    QString m_currency;
    int m_highestLineNumber = 0;
    // The names of the items the lines were taken from (or read with the request), by item row. Each
    // line keeps its item's row as its list row's data, so that it knows its item whatever code the
    // item's card gives it.
    QHash<qint64, QString> m_begunNames;
    RequestTotals m_totals;
    // A stored request as it was loaded or last saved: what a save again writes over.
    RequestLoaded m_loaded;

private:
    void BuildControls();
    void InstallKeyMap();
    void SetButtonIcons();
    void InitTotalsList();
    void FillTransporterSuggestions();
    ListColumnLayout& LineColumnLayout();
    // The columns the current kind shows.
    QList<int> VisibleColumns() const;
    void ShowTotals();
    // The operator changed the request.
    void MarkModified() { m_modified = true; }
    // Whether the user sees prices and values (right 4).
    bool ShowsPrices() const;
    // The store and rights test of the line, supplier and save commands.
    bool MayChangeRequest();
    // Reset for a new request of the kind.
    void StartNewRequest(int hasPrices);
    // Asks before unsaved changes are dropped; true when they may go.
    bool MayDiscardChanges();
    void TakeSupplier(const st_partner& supplier);
    void ShowLine(int row, const st_request_line& line);
    // Appends the line with the item it was taken from (its row and name then).
    int AppendLine(st_request_line line);
    // Inserts the line's row at the list's end, keeping its item's row and name.
    int InsertLineRow(const st_request_line& line);
    // Each line taken from an item shows the code the item's row has now.
    void FollowItemRows();
    void SelectOnly(int row);
    void OnLinesHeaderClick(int column, int button);
    void OnHeaderResized();
    void ConnectChangeSignals();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_initialised = false;
    bool m_modified = false;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_numberLabel = nullptr;
    CNumericEdit* m_numberEdit = nullptr;
    QDateTimeEdit* m_dateEdit = nullptr;
    QLabel* m_supplierLabel = nullptr;
    CSortedListCtrl* m_lineList = nullptr;
    CSortedListCtrl* m_totalsList = nullptr;
    QComboBox* m_carrierBox = nullptr;
    CNumericEdit* m_preparedByEdit = nullptr;
    QCheckBox* m_completedBox = nullptr;
    CNumericEdit* m_notesEdit = nullptr;
    ListColumnLayout* m_lineColumnLayout = nullptr;
};
