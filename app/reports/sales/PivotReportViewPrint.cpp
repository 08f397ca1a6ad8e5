// The yearly pivots' printout: the list as shown, numbered, with the totals row on the last page.
#include "app/reports/sales/PivotReportView.h"

#include "platform/PrintDC.h"

using namespace Qt::StringLiterals;

namespace {

using Table = ListPrintTable;

// The printed headings of the twelve month columns, January first.
constexpr const char16_t* MonthHeadings[PivotReportView::MonthCount] = {
    u"мес. 01", u"мес. 02", u"мес. 03", u"мес. 04", u"мес. 05", u"мес. 06",
    u"мес. 07", u"мес. 08", u"мес. 09", u"мес. 10", u"мес. 11", u"мес. 12"};
constexpr int MonthWidth = 160;
constexpr int YearWidth = 180;

} // namespace

ReportPrintLayout::Setup PivotReportView::PrintSetup() const {
    const int first = FirstMonthColumn();
    // The columns are built on the first print and kept in m_printColumns, so later prints reuse
    // them.
    if (m_printColumns.empty()) {
        for (const Table::Definition& definition : LeadingPrintColumns())
            m_printColumns.push_back(definition);
        for (int month = 0; month < PivotReportView::MonthCount; ++month)
            m_printColumns.push_back({first + month, MonthHeadings[month], 1, MonthWidth, dt::Right, 0});
        m_printColumns.push_back(
            {first + PivotReportView::MonthCount, u"всичко", 1, YearWidth, dt::Right, 0});
    }
    ReportPrintLayout::Setup setup;
    setup.columns = m_printColumns;
    setup.rowFontHeight = m_pivot.printFontHeight;
    setup.title = m_pivot.printTitle;
    // m_loadedYear is the year of the rows listed, not the year box's value, so the year line
    // matches the printed rows.
    setup.conditionLine = u"за %1 година"_s.arg(m_loadedYear);
    setup.totalsLabel = u"ВСИЧКО:  "_s;
    const QStringList totals = Totals();
    // Totals gives 13 texts, so the totals line has one entry under each month column and under
    // the year column, each a blank off the edge like the cells.
    for (int column = 0; column < totals.size(); ++column)
        setup.AddTotal(first + column, totals[column] + u' ');
    return setup;
}

QString PivotReportView::PrintCellText(int row, int printColumn) const {
    // The amounts stand a blank off their cells' right edge.
    if (printColumn >= FirstMonthColumn())
        return Rows().Cell(row, printColumn) + u' ';
    return CReportViewFrame::PrintCellText(row, printColumn);
}
