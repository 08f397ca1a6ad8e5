#pragma once

#include "app/items/DamagedItemsReport.h"
#include "app/items/ItemPickerMarks.h"
#include "app/items/ItemPickerQuery.h"
#include "app/items/ItemPickerRowStore.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class CBrinvastelDoc;
class CGroupFilterDlg;
class CNumericEdit;
class CSortedListCtrl;
class ItemPickerLoader;
class ListColumnLayout;
class QCheckBox;
class QLabel;
class QMenu;
class QMouseEvent;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTimer;
class QToolButton;
struct st_stock_item;

// The item picker: the one modal dialog through which documents, reports and item dialogs choose
// items. It lists the items its tab, kind mask, search and filters admit (loaded by a worker on a
// connection of its own), lets the operator create, duplicate and edit items on the way, and
// answers either one chosen item or, in multi-select mode, the marked items with a quantity each.
class CNomenclatureSelectionDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 206;

    // Kind mask bits (only the low four are read).
    enum KindBits : int {
        KindGoods = 1,
        KindMaterials = 2,
        KindProducts = 4,
        KindServices = 8,
        KindAll = 15
    };
    // Search modes: how the search text is applied.
    enum SearchMode : int { SearchCodeName = 0, SearchPartnerCode = 1, SearchBarcode = 2, SearchNone = 3 };

    // How the picker opens.
    struct Options {
        int kindMask = KindAll;          // the kinds it offers (KindBits)
        int initialTab = 0;              // 0 to 4
        bool multiSelect = false;        // items are marked, each with a quantity
        int callerKind = 0;              // 2 remembers every accepted tab ("SalesLastSelectedTab2")
        QString searchText{};            // the search box's text at the start
        int searchMode = SearchCodeName; // how that text is applied (SearchMode)
        bool markMode = false;           // starts with check boxes and never asks for a quantity
    };

    // The document is not owned.
    CNomenclatureSelectionDlg(CBrinvastelDoc* doc, const Options& options, QWidget* parent = nullptr);
    ~CNomenclatureSelectionDlg() override;

    // Before DoModal: only items with this barcode (partialMatch 1: containing it); empty = no filter.
    void SetBarcodeFilter(const QString& barcode, int partialMatch);
    // The partner whose own item codes search mode 1 looks in (0: none, so nothing matches).
    void SetPartnerId(int partnerId) { m_partnerId = partnerId; }

    // Runs the dialog: mb::IdOk when an item was chosen (or items marked), else mb::IdCancel.
    int DoModal();

    // Results, valid after IdOk: the code and name of the row selected on OK.
    const QString& GetChosenCode() const { return m_chosenCode; }
    const QString& GetChosenName() const { return m_chosenName; }
    // The marked items in marking order, with their quantities as texts (up to 5 decimals).
    // A caller takes these when they are not empty and the chosen code otherwise.
    const QStringList& GetMarkedCodes() const { return m_marks.Codes(); }
    const QStringList& GetMarkedQuantities() const { return m_marks.Quantities(); }

    // What a multi-select picker answered: the marked codes with their quantities, or, with none
    // marked, the one chosen code.
    struct Choice {
        QStringList codes;
        QStringList quantities;
        QString chosen;
    };
    // Opens a picker modally and answers what the operator chose; nothing when cancelled.
    static std::optional<Choice> ChooseItems(CBrinvastelDoc* doc, const Options& options, QWidget* parent);

    // Cancel (button 2, F10, Escape): stops a running load and closes with mb::IdCancel.
    void reject() override;

    // Command 34036: unmarks every listed marked row (marks of rows not listed stay); only in
    // multi-select mode with mark mode on.
    void OnClearMarks();

    // ---- For the tests and the benchmark: the list as the operator sees it ----
    CSortedListCtrl* List() const { return m_list; }
    CNumericEdit* SearchBox() const { return m_search; }
    QTabBar* Tabs() const { return m_tabs; }
    // True while a load runs.
    bool IsLoading() const;
    // True while a search typed into the box waits out its delay before its load begins.
    bool IsSearchPending() const;
    // The rows listed, in display order.
    const ItemPickerRowStore& Rows() const { return m_rows; }
    // The statement of the last load.
    const QByteArray& LastStatement() const { return m_lastStatement; }
    // The count label's text.
    QString CountText() const;

signals:
    // A load has handed over all its rows (or failed); the list shows them.
    void loadFinished();
    // Rows of a running load have reached the list.
    void rowsArrived(int rowCount);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Set-up and keys (CNomenclatureSelectionDlg.cpp).
    void BuildControls();
    void OnInitDialog();
    void InitListColumns();
    bool ColumnShown(int column) const;
    void SetToolTips();
    bool SearchBoxKey(QKeyEvent* event);
    bool ListKey(QKeyEvent* event);
    void FocusListFirstRow();
    void OnMarkModeKey();
    void OnOK();

    // Loading, search, tabs and filters (CNomenclatureSelectionDlgLoad.cpp).
    // A reload asked for while typing or filtering waits this long, so keystrokes close together
    // load once.
    static constexpr int ReloadDelayMs = 50;
    void ArmReload();
    void OnReloadTimer();
    ItemPickerQueryInput QueryInput() const;
    void LoadList();
    void ReloadNow();
    void TakeLoadedRows();
    void FinishLoad();
    void StopLoader();
    void UpdateCountLabel();
    void SetPartnerCodeVariant();
    void OnSearchChanged();
    void OnSearchButton();
    void OnClearSearch();
    void OnSearchByCodeOrName();
    void OnToggleSearchOnEveryKey();
    void FillSearchMenu();
    void OnTabChanged(int tab);
    void OnShowGroups();
    void OnShowHidden();
    void OnShowListAtLoad();

    // The list (CNomenclatureSelectionDlgList.cpp).
    void InstallRowPainting();
    void OnHeaderClick(int column);
    void UpdateButtons();
    void OnSelectionChanged();
    bool ListMouse(QMouseEvent* event);
    void OnListContextMenu(const QPoint& position);
    void ShowMoreActionsMenu(const QPoint& globalPosition);
    bool ExactlyOneSelected() const;

    // Marks (CNomenclatureSelectionDlgMarks.cpp).
    void OnToggleMarkMode();
    void SetMarkMode(bool on);
    void ToggleRowMark(int row);
    void OnMarkAll();
    void RestoreMarks();

    // Item commands (CNomenclatureSelectionDlgCommands.cpp).
    void OnNewGoods() { OnNewItem(false); }
    void OnNewRecipe() { OnNewItem(true); }
    void OnNewItem(bool recipe);
    void OnDuplicateItem();
    void OnEditItem();
    void OnItemQuantities();
    void OnItemDocuments(bool deliveries);
    st_item_picker_row RowFromItem(const st_stock_item& item, double addedQuantity, bool recipeCard,
                                   bool showLastPrice) const;
    QString SelectedCode() const;

    CBrinvastelDoc* m_doc;
    int m_kindMask;
    int m_initialTab;
    int m_currentTab;
    int m_multiSelect;
    int m_callerKind;
    QString m_initialSearch;
    int m_searchMode;
    int m_markModeArg;
    int m_partnerId = 0;
    QString m_barcodeFilter;
    int m_barcodePartial = 0;
    bool m_partnerCodeSearch = false;

    // Values read once at set-up.
    int m_sellPrecision = 2;
    int m_costPrecision = 2;
    int m_numericCodes = 0;
    int m_vatRegistered = 0;
    double m_vatRate = 20.0;
    int m_showMode = 0;
    int m_askQuantity = 1;
    int m_searchOnEveryKey = 1;

    // Results and marks.
    QString m_chosenCode;
    QString m_chosenName;
    ItemPickerMarks m_marks;
    bool m_markMode = false;

    // Rows, loader and list state.
    ItemPickerRowStore m_rows;
    std::unique_ptr<ItemPickerLoader> m_loader;
    DamagedItemsReport m_damagedItems;
    QByteArray m_lastStatement;
    int m_sortColumn = -1;
    bool m_sortAscending = true;

    // Controls.
    CNumericEdit* m_search = nullptr;
    QToolButton* m_searchButton = nullptr;
    QPushButton* m_clearSearch = nullptr;
    QPushButton* m_groups = nullptr;
    QCheckBox* m_showListAtLoad = nullptr;
    QCheckBox* m_showHidden = nullptr;
    QLabel* m_count = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_markModeButton = nullptr;
    QPushButton* m_markAll = nullptr;
    QPushButton* m_clearMarks = nullptr;
    QTabBar* m_tabs = nullptr;
    CSortedListCtrl* m_list = nullptr;
    ListColumnLayout* m_columns = nullptr;
    QToolButton* m_newItem = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_moreActions = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    CGroupFilterDlg* m_groupFilter = nullptr;
    QTimer* m_reloadTimer = nullptr;
    QTimer* m_buttonsTimer = nullptr;
    bool m_initialised = false;
    bool m_tabGuard = false;
    // The first rows of a load select row 0; Enter in the search box sends the focus to the list
    // once the rows are there.
    bool m_firstBatch = false;
    bool m_focusListAfterLoad = false;
};
