// Schema 1 to 2: the tables of requests (orders to suppliers).
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

LEGACY_EXPORT int UpgradeDB_1_TO_2(sqlite* db) {
    // This step runs in Silent failure mode, while the later steps here use RolledBack.
    UpgradeStep step(db, UpgradeFailureMode::Silent);
    if (!step.Begin())
        return 0;
    step.Exec(
        "CREATE TABLE [requests_main] ([doc_id] INTEGER UNIQUE PRIMARY KEY, [doc_dt] DATETIME, [partner_id] "
        "INTEGER, [partner_name] VARCHAR(255), [prepared_by] VARCHAR (100), [transported_by] VARCHAR (100), "
        "[notes] VARCHAR (255), [completed] BOOLEAN);");
    // The items carry [doc_id] and [seq_id] but declare no key or link to [requests_main].
    step.Exec(
        "CREATE TABLE [requests_items] ([doc_id] INTEGER NOT NULL, [doc_dt] DATETIME, [partner_id] INTEGER, "
        "[seq_id] INTEGER, [name] VARCHAR (100), [code] VARCHAR (100), [supplier_code] VARCHAR(100), [units] "
        "VARCHAR(50), [qtty] NUMERIC(13,2), [notes] VARCHAR(255));");
    // The version is set after both tables exist and its result is not looked at; the return value
    // comes from Finish.
    step.RecordVersion(2);
    return step.Finish();
}

namespace {
// Registered under 1, the version it upgrades from.
const UpgradeStepRegistration kStep1To2Registration(1, &UpgradeDB_1_TO_2);
}
