/*
 * Checks that a frame started with the sales reports module added opens each report's view from
 * its command. Between cases it goes back to the home view.
 */
#include "app/reports/sales/SalesReportsModule.h"
#include "app/shell/CModuleView.h"
#include "app/shell/CommandIds.h"
#include "app/shell/ShellModules.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing of its own; startFrame and frame() come from FrameFixture.
class SalesReportsModuleTest : public FrameFixture {};

// The main frame's report commands open their views with the sales reports module wired in.
TEST_F(SalesReportsModuleTest, TheFramesReportCommandsOpenTheirViews) {
    ShellModules modules;
    AddSalesReportsModule(modules);
    startFrame(std::move(modules));
    const struct {
        int command;
        int viewId;
    } cases[] = {{cmd::ReportSalesByItem, 8}, {cmd::ReportTurnoverByCustomer, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        frame().OnCommand(c.command);
        ASSERT_TRUE(WaitUntil([&] { return frame().ActiveView()->ViewId() == c.viewId; }));
        // Returning home and waiting for it makes each case start from the home view, not from the
        // previous case's report, so a command that did nothing cannot pass on the view left
        // active before it.
        frame().SwitchView(CBrinvastelView::ViewIdHome);
        ASSERT_TRUE(WaitUntil([&] { return frame().ActiveView()->ViewId() == CBrinvastelView::ViewIdHome; }));
    }
}

} // namespace
