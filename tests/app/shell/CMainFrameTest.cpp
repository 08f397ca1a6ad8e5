#include "app/shell/CMainFrame.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(CMainFrame, OpensTitledBrinvastel) {
    CMainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Brinvastel"));
}
