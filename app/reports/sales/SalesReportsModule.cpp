/*
 * Registers the seven sales report views in the shell's view table, each under its class's ViewId.
 * Each entry is a factory that creates the view on the document, host and parent it is given. A
 * view is built only when its factory is called, not when it is registered here.
 */
#include "app/reports/sales/SalesReportsModule.h"

#include "app/reports/sales/CIncomeExpencesDiagram.h"
#include "app/reports/sales/CReportOborotByMonthsAndCustomersDlg.h"
#include "app/reports/sales/CReportOborotByMonthsAndItemsDlg.h"
#include "app/reports/sales/CReportOborotByPartnerDlg.h"
#include "app/reports/sales/CReportProfitsByCustomersDlg.h"
#include "app/reports/sales/CReportProfitsByMonthsAndItemsDlg.h"
#include "app/reports/sales/CReportSellsByPartnerDlg.h"
#include "app/shell/ShellModules.h"

// Each lambda captures nothing, so an entry holds no reference to the document or host; those come
// in as arguments each time a view is made.
void AddSalesReportsModule(ShellModules& modules) {
    modules.views[CReportSellsByPartnerDlg::ViewId] = [](CBrinvastelDoc& doc, IViewHost& host,
                                                         QWidget* parent) {
        // The static_cast turns the new view into its CModuleView base, so every factory has the
        // same return type.
        return static_cast<CModuleView*>(new CReportSellsByPartnerDlg(doc, host, parent));
    };
    modules.views[CReportOborotByPartnerDlg::ViewId] = [](CBrinvastelDoc& doc, IViewHost& host,
                                                          QWidget* parent) {
        return static_cast<CModuleView*>(new CReportOborotByPartnerDlg(doc, host, parent));
    };
    modules.views[CIncomeExpencesDiagram::ViewId] = [](CBrinvastelDoc& doc, IViewHost& host,
                                                       QWidget* parent) {
        return static_cast<CModuleView*>(new CIncomeExpencesDiagram(doc, host, parent));
    };
    modules.views[CReportOborotByMonthsAndCustomersDlg::ViewId] = [](CBrinvastelDoc& doc, IViewHost& host,
                                                                     QWidget* parent) {
        return static_cast<CModuleView*>(new CReportOborotByMonthsAndCustomersDlg(doc, host, parent));
    };
    modules.views[CReportOborotByMonthsAndItemsDlg::ViewId] = [](CBrinvastelDoc& doc, IViewHost& host,
                                                                 QWidget* parent) {
        return static_cast<CModuleView*>(new CReportOborotByMonthsAndItemsDlg(doc, host, parent));
    };
    modules.views[CReportProfitsByCustomersDlg::ViewId] = [](CBrinvastelDoc& doc, IViewHost& host,
                                                             QWidget* parent) {
        return static_cast<CModuleView*>(new CReportProfitsByCustomersDlg(doc, host, parent));
    };
    modules.views[CReportProfitsByMonthsAndItemsDlg::ViewId] = [](CBrinvastelDoc& doc, IViewHost& host,
                                                                  QWidget* parent) {
        return static_cast<CModuleView*>(new CReportProfitsByMonthsAndItemsDlg(doc, host, parent));
    };
}
