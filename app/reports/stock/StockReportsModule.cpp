/*
 * Registers the stock report views with the shell. Each entry maps a view id to a factory lambda
 * that builds the view on the given document, host and parent widget. Seven views are registered,
 * and assigning by id replaces any earlier entry under the same id.
 */
#include "app/reports/stock/StockReportsModule.h"

#include "app/reports/stock/CReportConsumatives.h"
#include "app/reports/stock/CReportDeliveriesDlg.h"
#include "app/reports/stock/CReportKarton.h"
#include "app/reports/stock/CReportProductionDlg.h"
#include "app/reports/stock/CReportQuantitiesDlg.h"
#include "app/reports/stock/CReportStockMovementDlg.h"
#include "app/reports/stock/CReportTransfersDlg.h"
#include "app/shell/ShellModules.h"

void AddStockReportsModule(ShellModules& modules) {
    // Each report view joins here once it works; until then the frame opens its placeholder.
    modules.views[CReportQuantitiesDlg::ViewId] = [](CBrinvastelDoc& doc, IViewHost& host, QWidget* parent) {
        // The cast makes each lambda return CModuleView* rather than its own view type, so every
        // factory has the same return type.
        return static_cast<CModuleView*>(new CReportQuantitiesDlg(doc, host, parent));
    };
    modules.views[CReportStockMovementDlg::ViewId] = [](CBrinvastelDoc& doc, IViewHost& host,
                                                        QWidget* parent) {
        return static_cast<CModuleView*>(new CReportStockMovementDlg(doc, host, parent));
    };
    modules.views[CReportKarton::ViewIdStockCard] = [](CBrinvastelDoc& doc, IViewHost& host,
                                                       QWidget* parent) {
        return static_cast<CModuleView*>(new CReportKarton(doc, host, parent));
    };
    modules.views[CReportConsumatives::ViewId] = [](CBrinvastelDoc& doc, IViewHost& host, QWidget* parent) {
        return static_cast<CModuleView*>(new CReportConsumatives(doc, host, parent));
    };
    modules.views[CReportProductionDlg::ViewId] = [](CBrinvastelDoc& doc, IViewHost& host, QWidget* parent) {
        return static_cast<CModuleView*>(new CReportProductionDlg(doc, host, parent));
    };
    modules.views[CReportTransfersDlg::ViewId] = [](CBrinvastelDoc& doc, IViewHost& host, QWidget* parent) {
        return static_cast<CModuleView*>(new CReportTransfersDlg(doc, host, parent));
    };
    modules.views[CReportDeliveriesDlg::ViewId] = [](CBrinvastelDoc& doc, IViewHost& host, QWidget* parent) {
        return static_cast<CModuleView*>(new CReportDeliveriesDlg(doc, host, parent));
    };
}
