#pragma once

#include "app/data/UserRight.h"
#include "app/items/CardMode.h"
#include "app/items/DamagedItemsReport.h"
#include "app/items/ItemsRegisterRowStore.h"
#include "app/items/st_items_register_load.h"
#include "app/items/st_items_register_row.h"
#include "app/shell/CModuleView.h"
#include "app/shell/widgets/CColumnInfoList.h"
#include "app/shell/widgets/CPagePrintInfoList.h"
#include "app/shell/widgets/ListPrintTable.h"
#include "platform/PrintableView.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <memory>

class CGroupFilterDlg;
class CNumericEdit;
class CSortedListCtrl;
class ItemsRegisterCostWorker;
class ItemsRegisterLoader;
class QCheckBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTimer;
class QToolButton;
struct st_stock_item;

// The items register: the module view that lists the firm's items with their stock, prices and
// marks, loaded in the background, filtered by kind, groups and a search text, and from which the
// operator creates, changes, copies, deletes, hides, changes in bulk and prints items.
class CNomenclaturesDlg : public CModuleView, public PrintableView {
    Q_OBJECT
public:
    static constexpr int IDD = 140;
    static constexpr int ViewIdItems = 3;
    // The register's report number in the document's last-tab store.
    static constexpr int ReportNumber = 8;
    // The column layout of the list in the column catalogue.
    static constexpr int ListLayoutId = 25;

    // Controls and commands of the register.
    enum Id : int {
        IDC_NEW_GOODS = 33136,
        IDC_NEW_RECIPE = 1019,
        IDC_CHANGE = 1012,
        IDC_COPY = 1020,
        IDC_MORE_ACTIONS = 1116,
        IDC_GROUP_FILTER = 1010,
        IDC_SHOW_ALL = 5,
        IDC_SEARCH = 1753,
        IDC_REFRESH = 1014,
        IDC_STOCK_BY_STORE = 33842,
        IDC_DELIVERIES = 34219,
        IDC_PRODUCTION = 8,
        IDC_SALES = 4,
        IDC_SETTINGS = 1115,
        IDC_MANUAL = 1117,
        IDC_HEADING = 1448,
        IDC_TABS = 1450,
        IDC_SHOW_WITHOUT_STOCK = 1454,
        IDC_LIST = 1005,
        IDC_PROGRESS = 1162,
        IDC_IMPORT_LIST = 1160,

        ID_DELETE = 1013,
        ID_HIDE_SELECTED = 33262,
        ID_UNHIDE_SELECTED = 33264,
        ID_FOCUS_SEARCH = 34246,
        ID_PRINT = 1128,
        ID_SHOW_LIST_ON_OPEN = 1763,
        ID_DEFAULT_COLUMN_WIDTHS = 33923,
        ID_HIDE_SHOW_COLUMNS = 33922,
        ID_CHANGE_GROUP = 33855,
        ID_CHANGE_MIN_QUANTITY = 33982,
        ID_MAKE_BASE_MATERIAL = 34013,
        ID_MAKE_AUX_MATERIAL = 34016,
        ID_RECIPES_USING_ITEM = 34182,
        ID_GOODS_TO_PRODUCT = 33440,
        ID_GOODS_TO_SERVICE = 33442,
        ID_RECIPE_TO_GOODS = 33444,
        ID_PRICES_WITH_VAT = 33893,
        ID_CLIENT_DISCOUNT = 33919,
        ID_FONT_LARGE = 33572,
        ID_FONT_NORMAL = 33573,
        ID_FONT_SMALL = 33574,
        ID_SAVE_LAST_TAB = 34001,
        ID_CALCULATED_COST = 34003,
        ID_AUTO_LAST_UNIT = 34005,
        ID_PRINTED_COLUMNS = 34255,
        ID_IMPORT_ITEMS_CSV = 33777,
        ID_IMPORT_PRICES_CSV = 33778,
        ID_UPDATE_WEIGHTS_CSV = 34231,
        ID_UPDATE_DATA_FILES_CSV = 34232,
        ID_UPDATE_IMAGES_CSV = 34233,
        ID_EXPORT_CSV = 33543,
        ID_EXPORT_TEXT = 33544,
        ID_EXPORT_PRICES = 34223,
        ID_EXPORT_BARCODES = 34225,
        ID_EXPORT_QUANTITIES = 34227,
    };

    CNomenclaturesDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);
    ~CNomenclaturesDlg() override;

    // ---- The module view ----
    void OnInitialUpdate() override;
    // Every command of the register's buttons, keys and menus arrives here.
    bool HandleCommand(int commandId) override;
    bool IsReloadInProgress() const override;
    bool AreWorkersRunning() const override;
    // Ends both workers before the frame leaves or closes the view.
    void StopWorkers() override;
    // After StopWorkers() for a command that keeps the view: loads may run again, and the list is
    // loaded at once.
    void ResumeWorkers();

    // ---- Row operations (the list follows when redraw is 1) ----
    // Inserts at position when 0 <= position < row count, else appends; returns the row's place.
    int AddRow(const st_items_register_row& row, int redraw, int position);
    // Removes a listed row; 1.
    int RemoveRow(int row, int redraw);
    // Cell 0 of a listed row.
    QString GetRowCode(int row) const;
    // Replaces one cell; the list is not repainted.
    void SetCellText(int row, int cell, const QString& text);
    const ItemsRegisterRowStore& Rows() const { return m_rows; }

    // ---- The register's options (Settings); read anew on every call, defaults in brackets ----
    // "EnableCalculatedCostPrice" (0): 1 lets the cost worker recompute stale recipe cost prices.
    static int GetEnableCalculatedCostPrice();
    static void SetEnableCalculatedCostPrice(int value);
    // "RepNomSaveLastTab" (0): 1 opens the register on the last chosen tab.
    static int GetSaveLastTab();
    static void SetSaveLastTab(int value);

    // ---- Selection ----
    // The selected rows in ascending order.
    QList<int> SelectedRows() const;
    // The lowest selected row, -1 when none.
    int FirstSelectedRow() const;
    // Makes the row the only selected one, focused and scrolled into view.
    void SelectOnlyRow(int row);

    // ---- For the tests and the benchmark: the view as the operator sees it ----
    CSortedListCtrl* List() const { return m_list; }
    CNumericEdit* SearchBox() const { return m_search; }
    QTabBar* Tabs() const { return m_tabs; }
    QProgressBar* Progress() const { return m_progress; }
    QPushButton* RefreshButton() const { return m_refresh; }
    QCheckBox* ShowWithoutStockBox() const { return m_showWithoutStock; }
    CGroupFilterDlg* GroupFilter() const { return m_groupFilter; }
    // The count part of the heading label ("%d показани артикула " or empty).
    QString CountText() const;
    // True while a load runs.
    bool IsLoading() const;
    // True while a reload waits for its pause (after a key or a filter change) to end.
    bool IsReloadArmed() const;
    // True while the cost worker runs.
    bool IsRecalculating() const;
    // The statement of the last load.
    const QByteArray& LastStatement() const { return m_lastStatement; }

signals:
    // A load has handed over all its rows (or failed); the list shows them.
    void loadFinished();
    // Rows of a running load have reached the row store (count so far).
    void rowsArrived(int rowCount);
    // The cost worker has ended.
    void costsFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- Printing (PrintableView) ----
    void OnBeginPrinting(PrintDC& dc, PrintInfo& info) override;
    void OnPrepareDC(PrintDC& dc, PrintInfo& info) override;
    void OnPrint(PrintDC& dc, PrintInfo& info) override;

private:
    // Set-up, filters, search and loading (CNomenclaturesDlg.cpp, CNomenclaturesDlgLoad.cpp).
    void BuildControls();
    void SetToolTips();
    void OnGroupFilter();
    void OnGroupFilterApplied();
    // The group filter button shows whether a filter is applied.
    void ShowGroupFilterState();
    void OnShowAll();
    void OnTabChanged(int tab);
    void OnSearchChange();
    void OnRefresh();
    void OnFocusSearch();
    void OnShowZeroQuantity();
    void OnShowListOnOpen();
    // Arms the reload timer (timer 179) for ms milliseconds.
    void ArmReload(int ms);
    void BuildListQuery();
    void TakeLoadedRows();
    void FinishLoad();
    void StartCostWorker();
    void TakeCosts();
    void ShowProgress();
    void HideProgress();
    void UpdateShownCount();
    // Ends running workers (bounded waits, never a kill); 1 when one had to be abandoned.
    int WaitForWorkers();
    bool SearchBoxKey(class QKeyEvent* event);
    bool ListKey(class QKeyEvent* event);
    // Adds a view shortcut that runs the command.
    void AddCommandKey(const class QKeySequence& key, int commandId);
    // The list statement's input from the filters now in force.
    struct ItemsRegisterQueryInput QueryInput();
    // Stops a running load and forgets its rows (the caller loads again).
    void CancelLoad();
    // Ends the cost worker: a short wait, then the wait box while it takes visible time.
    int StopCostWorker();
    // Tells the operator about a failed load and about damaged items, once each.
    void ReportLoadProblems(int result, const QStringList& damaged);

    // Options read when the view opens.
    int m_showListOnOpen = 1;
    int m_showWithoutStockFlag = 1;
    int m_vatRegistered = 0;
    double m_vatRate = 20.0;
    int m_pricesWithVat = 0;
    int m_costPrecision = 2;
    int m_sellPrecision = 2;
    int m_numericCodes = 0;
    int m_currentTab = 0;
    QString m_searchText;

    // Loading state.
    st_items_register_load m_loadBlock;
    std::unique_ptr<ItemsRegisterLoader> m_loader;
    std::unique_ptr<ItemsRegisterCostWorker> m_costWorker;
    QByteArray m_lastStatement;
    QElapsedTimer m_loadClock;
    bool m_loadBusy = false;
    bool m_reloadPending = false;
    bool m_stopped = false;
    bool m_initialised = false;

    // Controls.
    QPushButton* m_newGoods = nullptr;
    QPushButton* m_newRecipe = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_moreActions = nullptr;
    QPushButton* m_groupFilterButton = nullptr;
    QPushButton* m_showAll = nullptr;
    CNumericEdit* m_search = nullptr;
    QPushButton* m_refresh = nullptr;
    QToolButton* m_stockByStore = nullptr;
    QToolButton* m_deliveries = nullptr;
    QToolButton* m_production = nullptr;
    QToolButton* m_sales = nullptr;
    QToolButton* m_settings = nullptr;
    QToolButton* m_manual = nullptr;
    QLabel* m_heading = nullptr;
    QTabBar* m_tabs = nullptr;
    QCheckBox* m_showWithoutStock = nullptr;
    CSortedListCtrl* m_list = nullptr;
    CSortedListCtrl* m_importList = nullptr;
    QProgressBar* m_progress = nullptr;
    CGroupFilterDlg* m_groupFilter = nullptr;
    QTimer* m_reloadTimer = nullptr;
    // Cost results are taken in bursts, so that many small results cost few passes over the rows.
    QTimer* m_costTakeTimer = nullptr;
    // Items already reported as damaged: a reload (every search) does not repeat the message.
    DamagedItemsReport m_damagedItems;
    bool m_tabGuard = false;

    // The list: columns, painting, sorting, header menu, popup menus and command
    // states (CNomenclaturesDlgList.cpp).
    void InitListColumns();
    void InstallRowPainting();
    void OnHeaderItemClick(int column);
    void OnHideShowColumns();
    void OnDefaultColumnWidths();
    void OnListContextMenu(const QPoint& position);
    void OnMoreActions();
    void OnSettingsMenu();
    void OnSelectionChanged();
    // Enables the six single-selection buttons when exactly one row is selected.
    void UpdateButtons();
    // The enabling rule of a command of the register's menus; true for commands without one.
    bool IsCommandEnabled(int commandId) const;
    // Menu 141: the list's menu; moreActions leaves out the first two groups.
    QMenu* BuildItemsMenu(bool moreActions);

    // Distinct selected rows, counted up to `limit` (a hidden column may split a row's selection).
    int SelectedRowCount(int limit) const;
    // Shows a popup menu of the register at a global position; it deletes itself when closed.
    void ShowPopup(QMenu* menu, const QPoint& globalPosition);

    int m_sortColumn = -1;
    bool m_sortAscending = true;
    QTimer* m_buttonsTimer = nullptr;
    class ListColumnLayout* m_columnLayout = nullptr;

    // Item commands (CNomenclaturesDlgCommands.cpp).
    void OnNewGoods();
    void OnNewRecipe();
    // A new good or material (the item card) or a new product or service (the recipe card).
    void OnNewItem(bool recipe);
    void OnChange();
    void OnCopy();
    void OnDelete();
    void OnHideSelected();
    void OnUnhideSelected();
    void OnBack();
    // Runs the item card (recipe false) or the recipe card in the mode on
    // `code`; true after OK, with the texts of the item's row in *row and the cells to write in
    // *cells.
    bool RunCard(bool recipe, CardMode mode, const QString& code, int viewOnly, st_items_register_row* row,
                 QList<int>* cells);
    // Appends the row of a new item as the only selected row, with the focus in the list.
    void AppendItemRow(const st_items_register_row& row);
    // The listed row of the item: `row` while it still holds the code, else wherever the code is
    // listed now (rows may move while a dialog is open); -1 when it is not listed.
    int RowOfCode(int row, const QString& code) const;
    // Hides (1) or shows again (0) the selected items.
    void ChangeVisibility(int hidden);

    // Changes to the selected items and quick views (CNomenclaturesDlgMassChanges.cpp).
    void OnChangeGroup();
    void OnChangeMinQuantity();
    void OnMakeMaterial(int kind);
    void OnShowStockByStore();
    void OnShowRecipesUsingItem();
    void OnShowItemDocuments(int mode, UserRight right);
    void OnChangeItemKind(int commandId);
    void OnChangeClientDiscount();
    // The codes of the rows, in the rows' order.
    QStringList CodesOfRows(const QList<int>& rows) const;
    // Each row's code with the item's name as the row shows it.
    QList<std::pair<QString, QString>> ItemsOfRows(const QList<int>& rows) const;
    // Where the items are listed now, in ascending row order (items no longer listed are left out):
    // a load or sort may have run while a dialog of the command was open.
    QList<int> RowsOfCodes(const QStringList& codes) const;

    // Options, printed columns, CSV commands, exports, button images, manual
    // (CNomenclaturesDlgOptions.cpp).
    void SetButtonIcons();
    // Menu 368 (the register's settings), built afresh with its check marks; it is a child of the
    // view and its entries send their commands to HandleCommand. The caller deletes it after use.
    QMenu* BuildSettingsMenu();
    // -1 when the command is not an option of the register, else 1 checked / 0 not.
    int OptionCheckState(int commandId) const;
    void OnFontSize(int value);
    void OnSaveLastTab();
    void OnEnableCalculatedCostPrice();
    void OnAutoApplyLastUnit();
    void OnShowPricesWithVat();
    void OnPrintedColumns();
    void OnCsvCommand(int commandId);
    void OnExport(int commandId);
    void OnShowManual();

    // Printing of the listed rows (CNomenclaturesDlgPrint.cpp).
    void OnPrintCommand();
    // The printed columns from Settings "RepNomCols-v2" (the default layout when its version is
    // not 2).
    void ReadPrintedColumns();

    CColumnInfoList m_printColumns;
    // What every page of the running print job prints with.
    ListPrintTable::Options m_printOptions;
    CPagePrintInfoList m_pages;

    ItemsRegisterRowStore m_rows;
};
