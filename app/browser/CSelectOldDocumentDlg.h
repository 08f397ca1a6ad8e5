#pragma once

#include "app/shell/widgets/CPagePrintInfoList.h"
#include "app/shell/widgets/ListRowStore.h"

#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <memory>
#include <vector>

class BrowserLoader;
class CBrinvastelDoc;
class CDatePeriodsBtn;
class CSortedListCtrl;
class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The program-wide browser of stored documents: a modal dialog that lists the documents of one
// kind (its mode) for a period, loaded by a worker on a connection of its own, and lets the
// operator search them, preview one and choose one. Modes 19 to 23 make it a read-only quick report
// of the lines that concern one partner or one item. After IdOk the caller reads m_SelectedDocId
// and, where it needs it, m_SelectedDocDate.
class CSelectOldDocumentDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 237;
    // The controls' ids, which are also their object names.
    enum ControlId : int {
        IdOk = 1,
        IdCancel = 2,
        IdList = 1005,
        IdClearSearch = 1014,
        IdSearch = 1016,
        IdPrint = 1017,
        IdProgress = 1162,
        IdFrom = 1283,
        IdTo = 1284,
        IdPeriodBox = 1454,
        IdPeriodButton = 1498,
        IdTitle = 1626,
        IdCount = 1647,
        IdPreview = 1678,
    };

    // The document is not owned. partnerFilter 0: no partner filter; filterText: the item code
    // (modes 20, 21, 23) or the partner's name (modes 19, 22); selectionStyle 0: single choice.
    CSelectOldDocumentDlg(CBrinvastelDoc* doc, int mode, int partnerFilter, int selectionStyle,
                          QString filterText, QWidget* parent = nullptr);
    // Stops a running load.
    ~CSelectOldDocumentDlg() override;

    // Runs the dialog: mb::IdOk when a document was chosen, else mb::IdCancel.
    int DoModal();

    // The chosen document's number; 0 until a choice.
    qint64 m_SelectedDocId = 0;
    // The chosen row's date; the current date and time until a choice.
    QDateTime m_SelectedDocDate;
    // The chosen row's date as shown (DD.MM.YYYY); empty until a choice.
    QString GetSelectedDateText() const { return m_selectedDateText; }
    // Mode 6: the chosen stock count's description; empty in every other mode.
    QString GetSelectedRevisionNotes() const { return m_mode == 6 ? m_selectedNotes : QString(); }
    // The chosen row's doc_type in the invoice-family modes (0 invoice, 1 debit note, 2 credit note),
    // as an invoice and a credit note may share a number; -1 in the other modes or before a choice.
    int GetSelectedDocType() const { return m_selectedDocType; }
    // Modes 3 and 15 list no credit note, mode 1 no stock note of returned goods (to set before
    // DoModal): the choice needs goods sold.
    void SetWithoutCreditNotes(bool without) { m_withoutCreditNotes = without; }

    // Starts a load of the mode's list; while one runs, it asks for one more load after it (the rows
    // of the running one are not shown). Returns at once: loadFinished tells the end.
    void LoadList();
    // Stops a running load; 1 when its worker could not be ended within the bound and was left to
    // end by itself, else 0.
    int StopLoader();

    // ---- For the commands, the printout and the tests ----
    int Mode() const { return m_mode; }
    CBrinvastelDoc* Doc() const { return m_doc; }
    // True from the start of a load until its rows are listed (also while a reload waits).
    bool IsLoading() const { return m_loading; }
    // True once the dialog has opened and no load runs or waits to start.
    bool IsIdle() const;
    CSortedListCtrl* List() const { return m_list; }
    // The listed rows in the order shown.
    const ListRowStore& Rows() const { return m_rows; }
    QString CellText(int row, int column) const { return m_rows.Cell(row, column); }
    // The sum of the mode's amount or quantity over the listed rows.
    double ListedTotal() const { return m_listedTotal; }
    QString SearchText() const { return m_searchText; }
    void SetSearchText(const QString& text) { m_searchText = text; }
    // The row-count strip's count text ("12 ").
    QString CountText() const { return m_countText; }
    // The title strip's text.
    QString TitleText() const;
    // Lists rows found outside the loader (the warranty-card searches): the sort is reset, the
    // rows replace the list's, the newest (last) is selected and the count strip and controls follow.
    void ShowRows(std::vector<ListRow> rows);
    // Moves the period box and dates from the controls into the members (save) or back.
    void UpdateData(bool save);

    // The period box and dates as the next load reads them.
    bool m_periodOn = false;
    QDateTime m_periodFrom;
    QDateTime m_periodTo;
    // 1 only during the one reload that searches outside the period.
    int m_searchOutsidePeriod = 0;

    // The clocks the dialog reads the current time from: the local time unless tests fix it.
    static void SetClockForTests(QDateTime (*clock)());

signals:
    // A load has ended and the list shows its rows (every load, the first load's widening ones too).
    void loadFinished();

public:
    // ---- Commands (CSelectOldDocumentDlgCommands.cpp) ----
    // Choose (IDOK, F9, Enter, double click).
    void OnOK();
    // Exit (ИЗХОД, F10, Escape, the close box).
    void OnCancel();
    // Search (1016, F3).
    void OnSearch();
    // Clear search (1014, F4).
    void OnClearSearch();
    // Quick preview of the selected row (1678, right click).
    void OnPreview();
    // The list printout (1017).
    void OnPrintList();
    // The period box was clicked.
    void OnPeriodBox();
    // Enables and shows the controls by the state of the list and the load.
    void UpdateControls();

    // ---- Warranty-card searches (CSelectOldDocumentDlgWarrantySearch.cpp) ----
    // The commands of the search menu of the warranty-card list (menu 353).
    enum WarrantySearchCommand : int {
        IdSearchCardOrCustomer = 33325,
        IdSearchSerialNumber = 33326,
        IdSearchInvoiceNumber = 33867,
        IdSearchStockNoteNumber = 33869,
    };
    // The search button in the warranty-card list: the menu of searches below the button.
    void ShowWarrantySearchMenu();
    // One command of the search menu.
    void OnWarrantyCardSearch(int command);

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The opening runs once, when the dialog is first shown (DoModal or show()).
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Set-up (CSelectOldDocumentDlg.cpp).
    void BuildControls();
    void ConnectControls();
    void OnInitDialog();
    void SetDefaultPeriod();
    void InitListColumns();
    void SetToolTips();
    void ShowCount(int rows);
    void OnDateChanged(QDateTimeEdit* picker);

    // Searching (CSelectOldDocumentDlgCommands.cpp).
    void SearchDocuments();
    bool AskSearchText(QString* text);
    void ShowSearchState();
    void WaitForLoad();

    // Loading (CSelectOldDocumentDlgLoad.cpp).
    void StartLoad();
    void RequestRestart();
    void OnReloadTimer();
    void TakeLoadedRows();
    void FinishLoad();
    void SelectLastRow();
    void ShowProgress(bool on);
    void ContinueFirstLoad();
    void OnHeaderClick(int column);

    CBrinvastelDoc* m_doc;
    const int m_mode;
    const int m_partnerFilter;
    const int m_selectionStyle;
    const QString m_filterText;

    QString m_selectedDateText;
    QString m_selectedNotes;
    int m_selectedDocType = -1;
    bool m_withoutCreditNotes = false;
    QString m_searchText;
    double m_listedTotal = 0.0;
    QString m_countText;
    int m_firstPrecision = 2;
    int m_secondPrecision = 2;

    ListRowStore m_rows;
    CPagePrintInfoList m_printPages;
    std::unique_ptr<BrowserLoader> m_loader;
    bool m_loading = false;
    // When the list last showed the rows taken so far; invalid until the load's first rows.
    QElapsedTimer m_rowsShown;
    static constexpr qint64 ShowRowsEveryMs = 1000;
    bool m_restartPending = false;
    // The first load's steps: 1 the first load, 2 the widened period, 3 all documents; 0 done.
    int m_firstLoadStep = 0;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
    bool m_initialised = false;

    CSortedListCtrl* m_list = nullptr;
    QLabel* m_title = nullptr;
    QCheckBox* m_periodBox = nullptr;
    QDateTimeEdit* m_from = nullptr;
    QDateTimeEdit* m_to = nullptr;
    CDatePeriodsBtn* m_periodButton = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_clearSearch = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_count = nullptr;
    QTimer* m_firstLoadTimer = nullptr; // 150
    QTimer* m_reloadTimer = nullptr;    // 179
    QTimer* m_controlsTimer = nullptr;  // 181
};
