#include "app/reports/stock/StockReportsModule.h"
#include "app/shell/CModuleView.h"
#include "app/shell/CommandIds.h"
#include "app/shell/ShellModules.h"
#include "tests/app/shell/FrameFixture.h"

#include <gtest/gtest.h>

namespace {

class StockReportsModuleTest : public FrameFixture {};

// The main frame's stock report commands open their views with the stock reports module wired in.
TEST_F(StockReportsModuleTest, TheFramesStockReportCommandsOpenTheirViews) {
    ShellModules modules;
    AddStockReportsModule(modules);
    startFrame(std::move(modules));
    const struct {
        int command;
        int viewId;
    } cases[] = {{cmd::ReportQuantities, 7}, {cmd::ReportStockMovement, 17}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.command);
        frame().OnCommand(entry.command);
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame().ActiveView()->ViewId() == entry.viewId; }));
        frame().SwitchView(CBrinvastelView::ViewIdHome);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return frame().ActiveView()->ViewId() == CBrinvastelView::ViewIdHome; }));
    }
}

} // namespace
