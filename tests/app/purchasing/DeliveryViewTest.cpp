#include "app/purchasing/CDeliveryDlg.h"
#include "app/purchasing/PurchasingModule.h"
#include "app/shell/ShellModules.h"
#include "tests/app/shell/FrameFixture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class DeliveryViewFrameTest : public FrameFixture {};

TEST_F(DeliveryViewFrameTest, CtrlF4OpensTheDeliveryView) {
    exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, "
         "bulstat, "
         "vat_registered) VALUES ('Фирма', '', 'Варна', 'ул. 1', '', '123456789', 1);");
    ShellModules modules;
    AddPurchasingModule(modules);
    startFrame(std::move(modules));
    frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::keyClick(&frame(), Qt::Key_F4, Qt::ControlModifier);
    auto* view = qobject_cast<CDeliveryDlg*>(frame().ActiveView());
    for (const UserMessage& message : recorder().messages())
        ADD_FAILURE() << message.text.toStdString();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ViewId(), 4);
}

} // namespace
