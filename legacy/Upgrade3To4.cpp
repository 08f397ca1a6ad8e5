// Schema 3 to 4: the indexes of the items table.
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

LEGACY_EXPORT int UpgradeDB_3_TO_4(sqlite* db) {
    UpgradeStep step(db, UpgradeFailureMode::Silent);
    if (!step.Begin())
        return 0;
    step.RecordVersion(4);
    // Duplicate item codes leave the unique index out; the step goes on without it.
    CreateIndexes(step, {{"idx_stocks_code", "stocks", "code", true},
                         {"idx_stocks_recipe", "stocks", "is_recipe"},
                         {"idx_stocks_service", "stocks", "is_service"},
                         {"idx_stocks_hidden", "stocks", "is_hidden"},
                         {"idx_stocks_name", "stocks", "stock_name"},
                         {"idx_stocks_group", "stocks", "stock_group"}});
    return step.Finish();
}

namespace {
const UpgradeStepRegistration kStep3To4Registration(3, &UpgradeDB_3_TO_4);
}
