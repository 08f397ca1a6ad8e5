/*
 * Checks that FindUpgradeStep returns null for 0, -1 and 22, and a step for 1.
 */
#include "legacy/legacy.h"

#include <gtest/gtest.h>

TEST(UpgradeSteps, OutsideTheChainThereIsNoStep) {
    EXPECT_EQ(FindUpgradeStep(0), nullptr);
    EXPECT_EQ(FindUpgradeStep(22), nullptr);
    EXPECT_EQ(FindUpgradeStep(-1), nullptr);
}

TEST(UpgradeSteps, TheStepsRegisterThemselves) {
    EXPECT_NE(FindUpgradeStep(1), nullptr);
}
