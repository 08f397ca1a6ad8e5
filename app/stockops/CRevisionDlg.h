#pragma once

#include "app/data/UserRight.h"
#include "app/data/records/CDBRevisionEntry.h"
#include "app/shell/CModuleView.h"
#include "app/stockops/RevisionRows.h"
#include "app/stockops/RevisionSave.h"
#include "app/stockops/RevisionTotals.h"

#include <QDateTime>
#include <QString>
#include <memory>

class CGroupFilterDlg;
class CNumericEdit;
class CSortedListCtrl;
class ListColumnLayout;
class QLabel;
class QTabBar;
class QTimer;
struct RevisionPrintData;

// The stock count view: one count of one store at one date, new or stored, whose lines hold the
// quantity each item was expected to have and the quantity counted; saving posts the differences
// to the stock of the count's store. The list, its filters and totals live in
// CRevisionDlgList.cpp; the commands in CRevisionDlgCommands.cpp; the save in CRevisionDlgSave.cpp;
// the printout in CRevisionDlgPrint.cpp; keys and tooltips in CRevisionDlgKeys.cpp.
class CRevisionDlg : public CModuleView {
    Q_OBJECT
public:
    static constexpr int ViewIdStockCounts = 14;
    static constexpr int BrowserModeStockCounts = 6;
    // Control ids; the controls carry them as their object names.
    enum ControlId {
        IdcLines = 1005,
        IdcTitle = 1448,
        IdcNotes = 1469,
        IdcTabs = 1614,
        IdcExpectedTotal = 1083,
        IdcCountedTotal = 1695,
        IdcDifferenceTotal = 1696,
        IdcExpectedValue = 1697,
        IdcCountedValue = 1698,
        IdcDifferenceValue = 1699,
        IdcHelp = 1117,
    };
    // Command ids of the buttons, keys and menus.
    enum Command {
        IdNewRevision = 1129,
        IdOpenRevision = 1280,
        IdAddItem = 1015,
        IdChangeQuantity = 1012,
        IdSearch = 1016,
        IdClearSearch = 1014,
        IdGroupFilter = 1010,
        IdSave = 1079,
        IdPrint = 1128,
        IdOrientationMenu = 1013,
        IdPortrait = 34052,
        IdLandscape = 34053,
    };

    CRevisionDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);
    ~CRevisionDlg() override;

    void OnInitialUpdate() override;
    bool HandleCommand(int commandId) override;
    // A count whose lines or notes were changed and not saved, whatever the list shows now.
    bool HasUnsavedData() const override;

    // ---- Commands ----
    void OnNewRevision();
    void OnOpenRevision();
    void OnAddItem();
    void OnChangeQuantity();
    void OnSearch();
    void OnClearSearch();
    void OnGroupFilter();
    void OnSave();
    void OnPrintProtocol();
    void OnOrientationMenu();
    void OnHelp();
    // Stores the count (with the stock corrections when applyCorrections is 1); 1 stored, 0 refused
    // or failed.
    int SaveRevision(int applyCorrections);

    // ---- The list (CRevisionDlgList.cpp) ----
    // Shows the lines that pass the tab, group and search filters, in their order.
    void FillList();
    void UpdateTotals();
    // Reads the notes, sets what is enabled and writable and, with withTotals, the totals.
    void UpdateControls(bool withTotals);
    void UpdateTitle();
    void SelectRow(int row);

    // ---- For tests ----
    const CDBRevisionEntry& Entry() const { return m_entry; }
    const RevisionRows& Rows() const { return m_rows; }
    const RevisionTotals& Totals() const { return m_totals; }
    CSortedListCtrl* List() const { return m_list; }
    QLabel* TitleLabel() const { return m_titleLabel; }
    CGroupFilterDlg* GroupFilter() const { return m_groupFilter; }
    bool IsNew() const { return m_isNew; }
    bool IsStored() const { return m_isStored; }
    bool IsModified() const { return m_modified; }
    int CountStore() const { return m_countStore; }
    // What the protocol prints now: the shown rows in their order and the totals.
    RevisionPrintData PrintData() const;

private:
    void BuildControls();
    void InitList();
    void InstallKeyMap();
    void SetToolTips();
    void SetButtonIcons();
    ListColumnLayout& ColumnLayout();
    RevisionRowFormat RowFormat() const;
    void OnHeaderClick(int column, int button);
    void OnTabChanged(int tab);
    void OnNotesEdited();
    // ---- Rules ----
    // The right that editing and saving this count needs: creating counts for a count made in this
    // view since it was opened, editing stored counts for one loaded from the browser.
    UserRight EditRight() const;
    // True (after the message) when the count belongs to another store than the active one.
    bool RefuseOtherStore();
    // True (after the message) when the operator would lose unsaved edits and does not want to.
    bool RefuseToDiscard();
    // Starts the new count the dialog described; false when nothing was started.
    bool RunNewRevisionDialog(qint64* number, QDateTime* date, QString* notes, bool* fillNone,
                              bool* skipSameDate);
    // Rebuilds the lines (stored: from the database); false after a reported failure.
    bool BuildLines(bool skipSameDate);
    // The quantity (and, with the right to see costs, the unit cost) of the line, asked from the
    // operator; false when cancelled or nothing changed.
    bool AskQuantity(int line, double* quantity, double* cost);

    // ---- State ----
    qint64 m_number = 0;
    QDateTime m_date;
    QString m_notes;
    bool m_isNew = true;
    bool m_isStored = false;
    bool m_openedFromBrowser = false;
    bool m_modified = false;
    bool m_createdHere = false; // made with F7 since the view was opened
    int m_countStore = -1;      // the store the count belongs to
    int m_filterIndex = 0;
    QString m_search;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
    int m_costPrecision = 2;
    int m_pricePrecision = 2;
    CDBRevisionEntry m_entry;
    // The stored count as loaded or last saved, for the next save again.
    RevisionLoaded m_loaded;
    RevisionRows m_rows;
    RevisionTotals m_totals;
    bool m_initialised = false;

    QLabel* m_titleLabel = nullptr;
    CNumericEdit* m_notesEdit = nullptr;
    QTabBar* m_tabs = nullptr;
    CSortedListCtrl* m_list = nullptr;
    QLabel* m_totalLabels[6] = {};
    CGroupFilterDlg* m_groupFilter = nullptr;
    ListColumnLayout* m_columnLayout = nullptr;
    QTimer* m_selectionTimer = nullptr;
};
