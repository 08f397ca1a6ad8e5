/*
 * Builds the yearly profit view by months and customers on top of the turnover view by months and
 * customers. The constructor hands the base this view's id and two trait sets made here. Statement
 * and MakeRow override the base's versions, so the query and each listed row come from the profit
 * statement. A close request never closes the widget; it sends the host to the home view.
 */
#include "app/reports/sales/CReportProfitsByCustomersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/reports/sales/PivotCustomerProfitStatement.h"
#include "app/reports/sales/PivotCustomerRows.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/IViewHost.h"
#include "helperfunc/TextConversion.h"

#include <QCloseEvent>

using namespace Qt::StringLiterals;

namespace {

// Frame traits: the title from the program strings, a first-timer delay of 100 and the print
// button's caption.
CReportViewFrame::Traits CustomerProfitFrameTraits() {
    CReportViewFrame::Traits traits;
    traits.name = LoadMyString(ProgramString::ProfitByMonthsAndCustomersTitle);
    traits.firstTimerDelay = 100;
    traits.printCaption = u"ПЕЧАТ"_s;
    return traits;
}

// Pivot traits for the printout: its title and a font height of 28.
PivotReportView::PivotTraits CustomerProfitTraits() {
    PivotReportView::PivotTraits traits;
    traits.printTitle = u"СПРАВКА ЗА ПЕЧАЛБАТА ПО МЕСЕЦИ И КЛИЕНТИ"_s;
    traits.printFontHeight = 28;
    return traits;
}

} // namespace

CReportProfitsByCustomersDlg::CReportProfitsByCustomersDlg(CBrinvastelDoc& doc, IViewHost& host,
                                                           QWidget* parent)
    : CReportOborotByMonthsAndCustomersDlg(doc, host, ViewId, CustomerProfitFrameTraits(),
                                           CustomerProfitTraits(), parent) {}

// The store id is read from the document at each call, so the next load follows the store that is
// active at that time.
QByteArray CReportProfitsByCustomersDlg::Statement(int year) const {
    return PivotCustomerProfitStatement::Build(year, CostPrecision(), m_doc.GetActiveStore().id);
}

// The rows come from the shared customer-row maker, keyed on the profit statement's partner-name
// column; the search text is passed on, so that maker decides which rows are left out.
std::optional<QStringList> CReportProfitsByCustomersDlg::MakeRow(const SqlTable& table, int row,
                                                                 const QString& search) const {
    return PivotCustomerRows::Make(table, row, PivotCustomerProfitStatement::PartnerName, search);
}

// The close is ignored so the widget stays alive, and the host shows the home view in its place.
void CReportProfitsByCustomersDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    m_host.SwitchView(HomeViewId);
}
