#pragma once

#include "app/reports/sales/PivotReportView.h"

class CGroupFilterDlg;
struct PivotItemConditions;

// The yearly turnover by months and items (view 23): the value of each item's stock-note lines of
// the year after the notes' discounts, month by month, for the active store when one is set. The
// operator starts by choosing the item groups: the first timer tick opens the group filter instead
// of loading, and the report loads when the choice is confirmed (or on a year step or a search).
class CReportOborotByMonthsAndItemsDlg : public PivotReportView {
    Q_OBJECT
public:
    static constexpr int ViewId = 23;

    // What a report by item gives its frame (the turnover and the profit).
    struct ItemTraits {
        QString title;
        PivotTraits pivot;
        int numberWidth; // the printout's "#" column
    };

    CReportOborotByMonthsAndItemsDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    // Nothing until the view is ready (its first timer tick).
    void LoadReportData() override;

    // True from the first timer tick on.
    bool IsReady() const { return m_ready; }
    // The group filter; null until it is first shown.
    CGroupFilterDlg* GroupFilter() const { return m_groupFilter; }

protected:
    CReportOborotByMonthsAndItemsDlg(CBrinvastelDoc& doc, IViewHost& host, int viewId, ItemTraits traits,
                                     QWidget* parent);

    // The conditions of a load: the year, the options, the active store and the chosen groups.
    PivotItemConditions Conditions(int year) const;

    QList<ReportColumn> LeadingColumns() const override;
    QList<ListPrintTable::Definition> LeadingPrintColumns() const override;
    QByteArray Statement(int year) const override;
    std::optional<QStringList> MakeRow(const SqlTable& table, int row, const QString& search) const override;
    void OnFirstTimer() override;
    // F2 and the groups button: the group filter, once the view is ready.
    void ShowConditions() override;

private:
    int m_numberWidth;
    // The sort type of the code column: decimal for numeric item codes, else text.
    int m_codeSortType;
    bool m_ready = false;
    // A window of the view's own, made the first time it is shown; it goes with the view.
    CGroupFilterDlg* m_groupFilter = nullptr;
};
