/*
 * Drives the main frame with stock report modules in place. It checks that each report command
 * activates its view, that F10 in a report view's list returns home, and that switching a view
 * away just before the frame ends does not disturb the shutdown. Each step waits with WaitUntil
 * for the active view id before going on.
 */
#include "app/reports/stock/StockReportsModule.h"
#include "app/shell/CModuleView.h"
#include "app/shell/CommandIds.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/app/reports/stock/TestReportView.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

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
    } cases[] = {{cmd::ReportQuantities, 7},   {cmd::ReportStockMovement, 17}, {cmd::ReportStockCard, 32},
                 {cmd::ReportConsumables, 10}, {cmd::ReportProduction, 18},    {cmd::ReportTransfers, 31},
                 {cmd::ReportDeliveries, 9}};
    // Every command starts from home: once its view shows, the frame switches back and waits for
    // the home view before the next command.
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.command);
        frame().OnCommand(entry.command);
        ASSERT_TRUE(WaitUntil([&] { return frame().ActiveView()->ViewId() == entry.viewId; }));
        frame().SwitchView(CBrinvastelView::ViewIdHome);
        ASSERT_TRUE(WaitUntil([&] { return frame().ActiveView()->ViewId() == CBrinvastelView::ViewIdHome; }));
    }
}

// A report view in the frame: its keys work from its list, and F10 goes home.
TEST_F(StockReportsModuleTest, AReportViewOpenedByItsCommandGoesHomeWithF10) {
    ShellModules modules;
    // TestReportView uses id 7, the view that ReportQuantities opens, so that command brings up
    // the test view with its one row.
    modules.views[TestReportView::ViewId] = [](CBrinvastelDoc& doc, IViewHost& host, QWidget* parent) {
        return static_cast<CModuleView*>(
            new TestReportView(doc, host, {{u"K1"_s, u"Артикул"_s, u"1"_s, u""_s}}, parent));
    };
    startFrame(std::move(modules));
    frame().show();
    ASSERT_TRUE(WaitForActive(&frame()));
    frame().OnCommand(cmd::ReportQuantities);
    auto* view = qobject_cast<CReportViewFrame*>(frame().ActiveView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return view->List()->GetItemCount() == 1; }));
    // The frame's title is expected to carry the report's name after the application's name.
    EXPECT_EQ(frame().windowTitle(), u"Brinvastel - ТЕСТОВА СПРАВКА"_s);
    QTest::keyClick(view->List(), Qt::Key_F10);
    ASSERT_TRUE(WaitUntil([&] { return frame().ActiveView()->ViewId() == CBrinvastelView::ViewIdHome; }));
}

// A view put aside by a switch goes a pass later; the window may have gone by then.
TEST_F(StockReportsModuleTest, AReportViewPutAsideJustBeforeTheWindowClosesGoesQuietly) {
    ShellModules modules;
    modules.views[TestReportView::ViewId] = [](CBrinvastelDoc& doc, IViewHost& host, QWidget* parent) {
        return static_cast<CModuleView*>(new TestReportView(doc, host, {}, parent));
    };
    startFrame(std::move(modules));
    frame().OnCommand(cmd::ReportQuantities);
    ASSERT_NE(qobject_cast<CReportViewFrame*>(frame().ActiveView()), nullptr);
    // There is no wait after the switch, and endFrame follows at once. The view put aside is
    // therefore still pending when the frame ends, and the test passes if ending does not fail.
    frame().SwitchView(CBrinvastelView::ViewIdHome);
    endFrame();
}

} // namespace
