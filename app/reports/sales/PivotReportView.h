#pragma once

#include "app/reports/stock/CReportViewFrame.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>
#include <vector>

class QLabel;
class SqlTable;
class YearSpinBox;

// The frame of the yearly pivot reports: one row per customer or item with its amount in each
// month of a year and the year's sum, a totals row under the list, the total of the year beside
// the buttons and the year box whose arrows load the report for another year. The report runs as
// one statement on the interface thread under the wait box, with the windows painted and operator
// input dropped meanwhile; the list is then filled without taking further input. A pivot view
// gives its columns before the months, its statement and how a result row makes a list row.
class PivotReportView : public CReportViewFrame {
    Q_OBJECT
public:
    enum ControlId {
        IdcYear = 1062,
        IdcTotalsList = 1006,
        IdcTotal = 1083,
    };

    // What a pivot view tells its frame besides the report frame's traits.
    struct PivotTraits {
        // The title of the printout's pages.
        QString printTitle;
        // The height of the printout's table font.
        int printFontHeight = 28;
        // The frame's conditions button (F2) is shown.
        bool conditionsButton = false;
        // The banner shows the year once the rows are listed (a failed load keeps the previous
        // year's text); by default it shows it before the statement runs.
        bool yearTitleAfterLoad = false;
    };

    static constexpr int MonthCount = 12;
    static const QString WaitText;

    PivotReportView(CBrinvastelDoc& doc, IViewHost& host, int viewId, Traits traits, PivotTraits pivot,
                    QWidget* parent);
    ~PivotReportView() override;

    void OnInitialUpdate() override;
    bool IsBusy() const override { return m_loading; }

    // Empties the list and fills it again for the year shown, the search and the active store,
    // then the totals. Every load goes through here: the first timer tick, a year step, a search
    // and its clearing. A load asked for while one runs follows it.
    virtual void LoadReportData();

    // The year the year box shows.
    int Year() const;
    YearSpinBox* YearBox() const { return m_yearBox; }
    CSortedListCtrl* TotalsList() const { return m_totalsList; }
    QLabel* TotalLabel() const { return m_totalLabel; }
    // The totals row's texts: the twelve months, then the year.
    QStringList Totals() const;
    // The list column of January: the columns before it describe the customer or item.
    int FirstMonthColumn() const;

    // The captions of the month columns ("януари" ...).
    static QStringList MonthCaptions();

protected:
    // ---- What a pivot view supplies ----
    // The list's columns before the months.
    virtual QList<ReportColumn> LeadingColumns() const = 0;
    // The printout's columns before the months, the row number (98) first.
    virtual QList<ListPrintTable::Definition> LeadingPrintColumns() const = 0;
    // The statement of the year (code page 1251).
    virtual QByteArray Statement(int year) const = 0;
    // The list row of result row `row` (1 on); nothing when the search text is given and the row
    // does not hold it.
    virtual std::optional<QStringList> MakeRow(const SqlTable& table, int row,
                                               const QString& search) const = 0;

    // ---- The report frame's parts ----
    QList<ReportColumn> Columns() const final;
    void Load() final { LoadReportData(); }
    ReportPrintLayout::Setup PrintSetup() const override;
    QString PrintCellText(int row, int printColumn) const override;

private:
    void BuildPivotControls();
    void BuildTotalsList();
    void LoadOnce();
    // Shows the year in the box without loading it.
    void ShowYear(int year);
    void ShowTotals(const QStringList& totals);
    void OnListColumnResized(int column);

    PivotTraits m_pivot;
    YearSpinBox* m_yearBox = nullptr;
    QLabel* m_totalLabel = nullptr;
    CSortedListCtrl* m_totalsList = nullptr;
    bool m_loading = false;
    bool m_reloadPending = false;
    // The year of the rows listed (the printout's year line).
    int m_loadedYear = 0;
    // The printout's columns, made once from the view's leading ones and the months.
    mutable std::vector<ListPrintTable::Definition> m_printColumns;
};
