/*
 * Runs the application frame with only the cash module added and drives it through commands. The
 * cash-register command must make a CCaseDlg the active view and set both its title label and the
 * frame's window title. Back from that view must reach the view whose id is 1. Back is tried once
 * after the list and its filter panel finish loading, and once at once while the load may still be
 * running. Any user message recorded along the way fails the test.
 */
#include "app/cash/CCaseDlg.h"
#include "app/cash/CCaseFilterDlg.h"
#include "app/cash/CashModule.h"
#include "app/shell/CommandIds.h"
#include "app/shell/ShellModules.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/Waiting.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CashViewFrameTest : public FrameFixture {};

TEST_F(CashViewFrameTest, TheFramesCashCommandOpensTheCashRegisterView) {
    ShellModules modules;
    AddCashModule(modules);
    startFrame(std::move(modules));
    frame().OnCommand(cmd::CashRegister);
    auto* view = qobject_cast<CCaseDlg*>(frame().ActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ViewId(), 20);
    auto* title = view->findChild<QLabel*>(QString::number(CCaseDlg::IdcTitle));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), u"  ПРИХОДИ И РАЗХОДИ "_s);
    EXPECT_EQ(frame().windowTitle(), u"Brinvastel - ПРИХОДИ И РАЗХОДИ"_s);
}

TEST_F(CashViewFrameTest, TheBackCommandGoesHomeWhetherOrNotTheListIsStillLoading) {
    ShellModules modules;
    AddCashModule(modules);
    startFrame(std::move(modules));
    frame().show();
    ASSERT_TRUE(WaitForActive(&frame()));
    // Both passes share one frame, so the second pass opens a fresh cash view after the first one
    // has gone home.
    for (const bool waitForLoad : {true, false}) {
        SCOPED_TRACE(waitForLoad);
        frame().OnCommand(cmd::CashRegister);
        auto* view = qobject_cast<CCaseDlg*>(frame().ActiveView());
        ASSERT_NE(view, nullptr);
        if (waitForLoad) {
            ASSERT_TRUE(WaitUntil([&] { return view->FilterPanel() != nullptr && !view->IsBusy(); }));
            // The panel took the keyboard when it showed; Escape puts it away.
            QTest::keyClick(view->FilterPanel(), Qt::Key_Escape);
            EXPECT_FALSE(view->FilterPanel()->isVisible());
            // Focus left with the hidden panel, so the frame is made active again and Back is sent
            // from an active window, as in the pass that skips the wait.
            frame().activateWindow();
            ASSERT_TRUE(WaitForActive(&frame()));
        }
        view->HandleCommand(cmd::Back);
        ASSERT_TRUE(WaitUntil([&] { return frame().ActiveView()->ViewId() == 1; }));
    }
    for (const UserMessage& message : recorder().messages())
        ADD_FAILURE() << message.text.toStdString();
}

} // namespace
