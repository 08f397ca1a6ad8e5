#include "app/cash/CCaseDlg.h"
#include "app/cash/CashModule.h"
#include "app/shell/CommandIds.h"
#include "app/shell/ShellModules.h"
#include "tests/app/shell/FrameFixture.h"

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
}

} // namespace
