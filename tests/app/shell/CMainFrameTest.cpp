#include "app/data/CBrinvastelDoc.h"
#include "app/shell/CMainFrame.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

class CMainFrameTest : public DatabaseFixture {};

TEST_F(CMainFrameTest, TitleIsTheProductName) {
    CMainFrame frame(doc(), ShellModules{});
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Brinvastel"));
}
