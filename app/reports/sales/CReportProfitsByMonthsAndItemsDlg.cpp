/*
 * Builds the yearly profit view by months and items on top of the turnover view by months and
 * items, changing only the traits, the statement and what a close does. The statement is built
 * from the base's Conditions for the year, so the conditions button turned on here shapes the
 * profit query. A close request never closes the widget; it sends the host to the home view.
 */
#include "app/reports/sales/CReportProfitsByMonthsAndItemsDlg.h"

#include "app/reports/sales/PivotItemConditions.h"
#include "app/reports/sales/PivotItemStatements.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/IViewHost.h"
#include "helperfunc/TextConversion.h"

#include <QCloseEvent>

using namespace Qt::StringLiterals;

namespace {

// Traits: the title, the print title with a font height of 28, a visible conditions button and
// number columns 70 wide.
CReportOborotByMonthsAndItemsDlg::ItemTraits ItemProfitTraits() {
    CReportOborotByMonthsAndItemsDlg::ItemTraits traits;
    traits.title = LoadMyString(ProgramString::ProfitByMonthsAndItemsTitle);
    traits.pivot.printTitle = u"СПРАВКА ЗА ПЕЧАЛБАТА ПО МЕСЕЦИ И АРТИКУЛИ"_s;
    traits.pivot.printFontHeight = 28;
    traits.pivot.conditionsButton = true;
    traits.numberWidth = 70;
    return traits;
}

} // namespace

CReportProfitsByMonthsAndItemsDlg::CReportProfitsByMonthsAndItemsDlg(CBrinvastelDoc& doc, IViewHost& host,
                                                                     QWidget* parent)
    : CReportOborotByMonthsAndItemsDlg(doc, host, ViewId, ItemProfitTraits(), parent) {}

// The profit statement is built from the same year conditions the turnover view uses.
QByteArray CReportProfitsByMonthsAndItemsDlg::Statement(int year) const {
    return PivotItemStatements::Profit(Conditions(year));
}

// The close is ignored so the widget stays alive, and the host shows the home view in its place.
void CReportProfitsByMonthsAndItemsDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    m_host.SwitchView(HomeViewId);
}
