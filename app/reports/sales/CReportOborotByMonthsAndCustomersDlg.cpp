/*
 * Sets up a PivotReportView for yearly turnover per customer. It supplies the frame and print
 * traits, one leading name column on screen and two in print, the statement for a year, and the
 * conversion of one result row. The base view calls these overrides. The protected constructor
 * lets a derived report pass its own view id and traits.
 */
#include "app/reports/sales/CReportOborotByMonthsAndCustomersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/reports/sales/PivotCustomerRows.h"
#include "app/reports/sales/PivotCustomerStatements.h"
#include "platform/PrintDC.h"

using namespace Qt::StringLiterals;

namespace {

CReportViewFrame::Traits FrameTraits() {
    CReportViewFrame::Traits traits;
    traits.name = CReportOborotByMonthsAndCustomersDlg::Title;
    // The frame's first timer fires 100 ms after it starts.
    traits.firstTimerDelay = 100;
    traits.printCaption = u"ПЕЧАТ"_s;
    return traits;
}

PivotReportView::PivotTraits TurnoverTraits() {
    PivotReportView::PivotTraits traits;
    traits.printTitle = CReportOborotByMonthsAndCustomersDlg::Title;
    traits.printFontHeight = 28;
    return traits;
}

} // namespace

const QString CReportOborotByMonthsAndCustomersDlg::Title =
    u"ГОДИШНА СПРАВКА ЗА СТОКООБОРОТА ПО МЕСЕЦИ И КЛИЕНТИ"_s;

CReportOborotByMonthsAndCustomersDlg::CReportOborotByMonthsAndCustomersDlg(CBrinvastelDoc& doc,
                                                                           IViewHost& host, QWidget* parent)
    : CReportOborotByMonthsAndCustomersDlg(doc, host, ViewId, FrameTraits(), TurnoverTraits(), parent) {}

CReportOborotByMonthsAndCustomersDlg::CReportOborotByMonthsAndCustomersDlg(CBrinvastelDoc& doc,
                                                                           IViewHost& host, int viewId,
                                                                           Traits traits, PivotTraits pivot,
                                                                           QWidget* parent)
    : PivotReportView(doc, host, viewId, std::move(traits), std::move(pivot), parent) {}

QList<ReportColumn> CReportOborotByMonthsAndCustomersDlg::LeadingColumns() const {
    // Caption, left alignment, width 250 and sort type 2, the text sort also used for non-numeric
    // item codes.
    return {{u"наименование на контрагента"_s, Qt::AlignLeft, 250, 2}};
}

QList<ListPrintTable::Definition> CReportOborotByMonthsAndCustomersDlg::LeadingPrintColumns() const {
    using Table = ListPrintTable;
    // The printout starts with a centred row number column 70 wide. The name column has width 0,
    // so it fills the page width that is left; it wraps and sets each row's height.
    return {{CColumnInfoList::RowNumberColumn, u"#", 1, 70, dt::Center, 0},
            {0, u"наименование", 1, 0, dt::Left, Table::Wrapped | Table::SizesRow | Table::FillsPage}};
}

QByteArray CReportOborotByMonthsAndCustomersDlg::Statement(int year) const {
    // The statement depends on the year, the cost precision and the active store's id.
    return PivotCustomerStatements::Turnover(year, CostPrecision(), m_doc.GetActiveStore().id);
}

std::optional<QStringList> CReportOborotByMonthsAndCustomersDlg::MakeRow(const SqlTable& table, int row,
                                                                         const QString& search) const {
    // An empty result leaves the row out of the list; the search text is passed through unchanged.
    return PivotCustomerRows::Make(table, row, PivotCustomerStatements::CustomerName, search);
}
