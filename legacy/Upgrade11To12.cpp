// Schema 11 to 12: only the indexes go (the program makes its own again at the newest schema).
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

LEGACY_EXPORT int UpgradeDB_11_TO_12(sqlite* db) {
    UpgradeStep step(db, UpgradeFailureMode::Silent);
    if (!step.Begin() || !step.RecordVersion(12))
        return 0;
    SweepIndexes(step);
    return step.Finish();
}

namespace {
const UpgradeStepRegistration kStep11To12Registration(11, &UpgradeDB_11_TO_12);
}
