#include "legacy/legacy.h"

UpgradeStepFunc FindUpgradeStep(int fromVersion) {
    // The steps from schema 1 to 22 are added here one by one as they are built.
    (void)fromVersion;
    return nullptr;
}
