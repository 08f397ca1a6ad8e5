// The availability report view's printout: its printed columns, date line and totals.
#include "app/reports/stock/CReportQuantitiesDlg.h"

#include "app/reports/stock/AvailabilityPrintColumns.h"
#include "app/reports/stock/AvailabilityRowFormat.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;

// The printed columns come from the shared availability definitions. The date line uses the date
// of the last load. The totals join the stored quantity and value with the list's sums of the two
// sale-value columns, at the view's cost and sale precisions.
ReportPrintLayout::Setup CReportQuantitiesDlg::PrintSetup() const {
    ReportPrintLayout::Setup setup;
    setup.layoutKey = AvailabilityPrintColumns::ColumnsKey;
    setup.layoutVersion = AvailabilityPrintColumns::LayoutVersion;
    setup.columns = AvailabilityPrintColumns::Definitions();
    setup.title = u"СПРАВКА ЗА НАЛИЧНИТЕ СТОКИ, МАТЕРИАЛИ И ИЗДЕЛИЯ"_s;
    setup.conditionLine = u"към дата: %1"_s.arg(GetDateStringWithZeros(m_reportDate, 0));
    AvailabilityPrintColumns::AddTotals(&setup, m_totals, ColumnSum(AvailabilityRowFormat::SaleValue1),
                                        ColumnSum(AvailabilityRowFormat::SaleValue2), CostPrecision(),
                                        SellPrecision());
    return setup;
}
