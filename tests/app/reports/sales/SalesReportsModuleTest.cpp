#include "app/reports/sales/SalesReportsModule.h"
#include "app/shell/CModuleView.h"
#include "app/shell/CommandIds.h"
#include "app/shell/ShellModules.h"
#include "tests/app/shell/FrameFixture.h"

#include <gtest/gtest.h>

namespace {

class SalesReportsModuleTest : public FrameFixture {};

// The main frame's sales report command opens its view with the sales reports module wired in.
TEST_F(SalesReportsModuleTest, TheFramesSalesReportCommandOpensItsView) {
    ShellModules modules;
    AddSalesReportsModule(modules);
    startFrame(std::move(modules));
    frame().OnCommand(cmd::ReportSalesByItem);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame().ActiveView()->ViewId() == 8; }));
    frame().SwitchView(CBrinvastelView::ViewIdHome);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return frame().ActiveView()->ViewId() == CBrinvastelView::ViewIdHome; }));
}

} // namespace
