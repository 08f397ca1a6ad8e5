#pragma once

#include "app/reports/stock/ReportPrintLayout.h"
#include "app/shell/CModuleView.h"
#include "app/shell/widgets/CColumnInfoList.h"
#include "app/shell/widgets/CPagePrintInfoList.h"
#include "app/shell/widgets/CommandMenu.h"
#include "app/shell/widgets/ListRowStore.h"
#include "platform/PrintableView.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <span>
#include <utility>
#include <vector>

class CSortedListCtrl;
class ListRow;
class QHBoxLayout;
class QLabel;
class QMenu;
class QTabBar;

// One column of a report's result list.
struct ReportColumn {
    QString caption;
    Qt::Alignment alignment = Qt::AlignLeft;
    int width = 100;  // unscaled; the frame scales it for the screen
    int sortType = 2; // SortType: 1 whole number, 2 text, 3 date, 4 decimal
    // An amount, price or quantity: the column is as wide as the widest figure it shows, its width
    // the least (CSortedListCtrl::SetFigureColumn).
    bool figure = false;

    // A column of figures: right-aligned, sorted as decimals.
    static ReportColumn Figure(const QString& caption, int width) {
        return {caption, Qt::AlignRight, width, 4, true};
    }
};

// The frame every stock report view is built on: the grey banner with the report's name and its
// period, the tabs, the result list over the view's row store (sorted by a header click, searched,
// summed on a double click), the buttons and keys (F2 conditions, F3 search, F4 clear search, F9
// print preview, F10 home), the settings menu and the printout's frame (printed columns, font size,
// pages). A report view derives from it and gives its columns, its load and its print layout.
//
// Building the rows: a load calls BeginRows(), appends rows (on the interface thread, or taken from
// a worker in batches) and ends with ShowRows(). While IsBusy() is true the frame neither sorts,
// sums nor prints the rows, so a worker may fill the store meanwhile.
class CReportViewFrame : public CModuleView, public PrintableView {
    Q_OBJECT
public:
    // Control ids; the controls carry them as their object names.
    enum ControlId {
        IdcBanner = 1448,
        IdcTabs = 1450,
        IdcList = 1005,
    };
    // Command ids of the buttons, keys and menus.
    enum Command {
        IdConditions = 1113,
        IdSearch = 1016,
        IdClearSearch = 1014,
        IdPrintPreview = 1128,
        IdSettingsMenu = 1115,
        IdFilePrint = 57607,
        IdFilePrintDirect = 57608,
        IdFilePrintPreview = 57609,
        IdFontLarge = 33501,
        IdFontNormal = 33502,
        IdFontSmall = 33503,
        IdPrintedColumns = 34255,
    };

    // What a view tells the frame about itself at construction.
    struct Traits {
        // The report's name: the banner's caption and, after "Brinvastel - ", the window title.
        QString name;
        // Milliseconds from the first update to OnFirstTimer().
        int firstTimerDelay = 0;
        // The report number of its remembered tab (CBrinvastelDoc::GetReportLastTab); -1: none.
        int lastTabReport = -1;
        // The captions of the conditions, search and print buttons.
        QString conditionsCaption = QStringLiteral("УСЛОВИЯ | F2");
        QString searchCaption = QStringLiteral("ТЪРСЕНЕ | F3");
        QString printCaption = QStringLiteral("ПЕЧАТ | F9");
    };

    CReportViewFrame(CBrinvastelDoc& doc, IViewHost& host, int viewId, Traits traits, QWidget* parent);
    ~CReportViewFrame() override;

    void OnInitialUpdate() override;
    bool HandleCommand(int commandId) override;

    CSortedListCtrl* List() const { return m_list; }
    QTabBar* Tabs() const { return m_tabs; }
    QLabel* Banner() const { return m_banner; }
    // The banner's two parts: the caption ("  NAME ", white) and the period text (yellow).
    QString BannerCaption() const { return m_bannerCaption; }
    QString BannerText() const { return m_bannerText; }
    // The operator's search text; empty when no search is set.
    const QString& SearchText() const { return m_searchText; }
    // The rows of the report, in the order shown.
    const ListRowStore& Rows() const { return m_rows; }
    // The tab shown (0 when the view has no tabs).
    int CurrentTab() const;
    // Decimals of cost and of sale amounts (2 until the first update reads the settings).
    int CostPrecision() const { return m_costPrecision; }
    int SellPrecision() const { return m_sellPrecision; }
    // The sort state of header clicks: the column sorted last (-1: none) and its direction.
    int SortColumn() const { return m_sortColumn; }
    bool SortAscending() const { return m_sortAscending; }
    // The printed-columns layout as read last.
    const CColumnInfoList& PrintedColumns() const { return m_printedColumns; }

    // Loads the report again for the current conditions, tab and search (the view's Load).
    void Reload();
    // The sum of a column over every shown row, rounded to 2 decimals (texts that are no number
    // count 0).
    double ColumnSum(int column) const;
    // The same sum before rounding.
    double RawColumnSum(int column) const;
    // Sorts the rows by a column as a header click does: ascending for a new column or after a
    // descending sort, else descending. Nothing while the view is busy.
    void SortByColumn(int column);

    // ---- Printing (CReportViewFramePrint.cpp) ----
    void OnBeginPrinting(PrintDC& dc, PrintInfo& info) override;
    // What a print job prints with before its columns are fitted, and the printout with options.
    ReportPrintLayout::Options PrintOptions() const;
    ReportPrintLayout PrintLayout(const ReportPrintLayout::Options& options) const;
    void OnPrepareDC(PrintDC& dc, PrintInfo& info) override;
    void OnPrint(PrintDC& dc, PrintInfo& info) override;
    // The stored print-font size: 0 small, 1 normal (also when the view has no font size), 2 large.
    int PrintFontSize() const;
    // Reads the printed-columns layout; a missing one or one of another version becomes the
    // view's default for good.
    void ReadPrintedColumns();

protected:
    // ---- What the view supplies ----
    // The result list's columns for the current tab.
    virtual QList<ReportColumn> Columns() const = 0;
    // Loads the rows: BeginRows(), AppendRow()/AppendRows(), ShowRows() (at once or later).
    virtual void Load() = 0;
    // Runs once, firstTimerDelay after the first update: create the conditions window, or load.
    virtual void OnFirstTimer() { Reload(); }
    // F2: shows the conditions window (nothing until it exists).
    virtual void ShowConditions() {}
    // A column whose double click shows its sum.
    virtual bool IsSumColumn(int column) const {
        (void)column;
        return false;
    }
    // The decimals of a column's sum and how many of them always stay (RoundNumberAsStr).
    virtual std::pair<int, int> SumDecimals(int column) const {
        (void)column;
        return {2, 2};
    }
    // A double click on a cell, asked before the column's sum: true when the view handled it.
    virtual bool OnCellDoubleClick(int row, int column) {
        (void)row;
        (void)column;
        return false;
    }
    // Enter on a row: the view opens what the row names, as a double click on it does; true when
    // the view handled it.
    virtual bool OnRowEnter(int row) {
        (void)row;
        return false;
    }
    // Whether a print column belongs to the printout of the rows shown (a tab may have no such
    // column); one that does not is neither printed nor offered by the printed-columns chooser.
    virtual bool PrintsColumn(int printColumn) const {
        (void)printColumn;
        return true;
    }
    // The operator chose another tab (already remembered): by default the rows load again.
    virtual void OnTabChanged(int tab) {
        (void)tab;
        Reload();
    }
    // The settings menu under button 1115; by default the print-font sizes (when the view has a
    // font-size key) and the printed-columns chooser.
    virtual std::span<const CommandMenu::Entry> SettingsMenuEntries() const;
    // The check mark of a settings menu entry: -1 none, 0 cleared, 1 checked.
    virtual int SettingsMenuCheck(int commandId) const;
    // The printout: its keys, title, column definitions, condition line and totals.
    virtual ReportPrintLayout::Setup PrintSetup() const = 0;
    // Fits the widths of the printed columns (`columns`, the layout of this print) to their texts
    // on the device; called once at the start of every print. By default the widths stay.
    virtual void MeasurePrintColumns(PrintDC& dc, CColumnInfoList* columns) const {
        (void)dc;
        (void)columns;
    }
    // The text of a print column of a row; by default the cell of its list column (ListColumnOf).
    virtual QString PrintCellText(int row, int printColumn) const {
        return m_rows.Cell(row, ListColumnOf(printColumn));
    }
    // The list column a print column shows, whose header also names it in the printed-columns
    // chooser; by default the column with that number.
    virtual int ListColumnOf(int printColumn) const { return printColumn; }
    // The paper of the printout: 1 landscape, 0 portrait.
    virtual int PrintLandscape() const { return 1; }
    // The column that orders the rows a header click on `column` leaves equal (-1: none), in the
    // same direction unless TieBreakAlwaysAscending. Asked once per click, before the sort.
    virtual int TieBreakColumn(int column) {
        (void)column;
        return -1;
    }
    // True when the rows a header click leaves equal follow the tie-break column ascending whatever
    // the direction of the click.
    virtual bool TieBreakAlwaysAscending() const { return false; }
    // The rows were emptied (new columns, or a load begins): totals the view keeps beside the rows
    // go back to 0 and show it, so that they always sum the rows the list shows.
    virtual void OnRowsEmptied() {}

    // ---- What the frame offers the view ----
    // The tabs, with the remembered one (Traits::lastTabReport) shown, without OnTabChanged; call it
    // before CReportViewFrame::OnInitialUpdate, which builds the columns of the tab shown.
    void SetTabs(const QStringList& captions);
    // Shows the tab (the filter panel's report type) without OnTabChanged, and builds its columns when
    // it was not shown.
    void ShowTab(int tab);
    // The banner: "  NAME " in white followed by the text in yellow.
    void SetBannerText(const QString& text);
    // The buttons' tips of a report whose conditions come from a filter panel.
    void SetFilterPanelToolTips();
    // The list's columns afresh from Columns() (after a tab change that changes them); empties
    // the rows.
    void RebuildColumns();
    // Empties the rows and the list.
    void BeginRows();
    // Appends a row (cells as the columns); answers its place.
    int AppendRow(const QStringList& cells);
    // Appends a batch (taken over, leaving *rows empty).
    void AppendRows(std::vector<ListRow>* rows);
    // The list shows every row appended; the first row is selected and current when there is one.
    void ShowRows();
    // Sorts the rows by a column in a direction; rows equal in it follow `secondary` (-1: none) in
    // the same direction, or in `secondaryAscending`'s. Nothing while the view is busy.
    void SortRows(int column, bool ascending, int secondary) {
        SortRows(column, ascending, secondary, ascending);
    }
    void SortRows(int column, bool ascending, int secondary, bool secondaryAscending);
    // Records the rows as sorted by a column, as a load that gives them in that order does: the
    // next header click on it reverses the direction.
    void SetSortState(int column, bool ascending) {
        m_sortColumn = column;
        m_sortAscending = ascending;
    }
    // The rows for loaders that fill the store directly (only while the list shows none).
    ListRowStore& MutableRows() { return m_rows; }
    // The row of buttons under the banner, for a view's own conditions controls.
    QHBoxLayout* ButtonRow() const { return m_buttonRow; }

private:
    void BuildControls();
    void SetButtonIcons();
    void OnSearch();
    void OnClearSearch();
    void OnTabBarChanged(int tab);
    void OnHeaderClick(int column);
    void OnDoubleClick(int row, int column);
    void OnEnter();
    void OnSettingsMenu();

    // Printing (CReportViewFramePrint.cpp).
    void OnPrintCommand(int commandId);
    void OnFontSize(int commandId);
    void OnPrintedColumns();

    Traits m_traits;
    // The host, when it is an object, watched so that a view outliving it leaves it alone.
    QPointer<QObject> m_hostObject;
    bool m_hostIsObject;
    QLabel* m_banner = nullptr;
    QTabBar* m_tabs = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    CSortedListCtrl* m_list = nullptr;
    ListRowStore m_rows{1};
    QString m_bannerCaption;
    QString m_bannerText;
    QString m_searchText;
    bool m_sortAscending = true;
    int m_sortColumn = -1;
    int m_costPrecision = 2;
    int m_sellPrecision = 2;
    CColumnInfoList m_printedColumns;
    // The columns and widths of the print under way.
    CColumnInfoList m_printColumns;
    // What every page of the running print job prints with.
    ReportPrintLayout::Options m_printOptions;
    CPagePrintInfoList m_pages;
};
