#pragma once

#include "legacy/LegacyExport.h"
#include "sqlite2/sqlite.h"

// An upgrade step carries the database on the given connection from schema N to N+1 and
// records the new version itself; 1 when done, 0 when it stopped on a failure.
using UpgradeStepFunc = int (*)(sqlite* db);

// The step that starts at `fromVersion` (1 to 21), or null when this library has none for it;
// the upgrade driver then stops the chain as after a failed step.
LEGACY_EXPORT UpgradeStepFunc FindUpgradeStep(int fromVersion);
