#pragma once

#include "legacy/legacy.h"

// Enters a step into the table that FindUpgradeStep answers from. Each step's file registers its
// step with a namespace-scope object of a name of its own (the files of the library are compiled
// in batches, so two files must not share one): for example
//     const UpgradeStepRegistration kStep1To2Registration(1, &UpgradeDB_1_TO_2);
struct UpgradeStepRegistration {
    UpgradeStepRegistration(int fromVersion, UpgradeStepFunc step);
};
