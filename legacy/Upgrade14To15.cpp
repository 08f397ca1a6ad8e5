// Schema 14 to 15: users get their rights text, and every existing user every right.
#include "legacy/TableRebuild.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

namespace {
// One '1' per rights position of this version.
constexpr int kRightsPositions = 170;
} // namespace

// Returns 0 when the transaction cannot begin or version 15 cannot be recorded.
LEGACY_EXPORT int UpgradeDB_14_TO_15(sqlite* db) {
    UpgradeStep step(db, UpgradeFailureMode::Reported);
    if (!step.Begin() || !step.RecordVersion(15))
        return 0;
    // Users keep their four columns. The new [permissions] column starts at its DEFAULT '' on
    // every row.
    RebuildTable(step,
                 ColumnsRebuild("users", "users_tmp",
                                "[username] VARCHAR (50) NOT NULL , [password] VARCHAR (50) NOT NULL , "
                                "[realname] VARCHAR (100), [is_admin] BOOLEAN NOT NULL  DEFAULT 0, "
                                "[permissions] VARCHAR(255) NOT NULL DEFAULT '', PRIMARY KEY ([username])",
                                "[username], [password], [realname], [is_admin]"));
    // Every user then gets a text of 170 '1's, one per rights position, so all rights are granted.
    // The UPDATE has no WHERE.
    step.Exec(FormatUpgradeSql("UPDATE [users] SET [permissions] = '%q';",
                               QByteArray(kRightsPositions, '1').constData()));
    return step.Finish();
}

namespace {
// Registered under 14, the version the step starts from.
const UpgradeStepRegistration kStep14To15Registration(14, &UpgradeDB_14_TO_15);
}
