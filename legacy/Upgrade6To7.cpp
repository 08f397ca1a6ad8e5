// Schema 6 to 7: stock counts get their notes.
#include "legacy/TableRebuild.h"
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

LEGACY_EXPORT int UpgradeDB_6_TO_7(sqlite* db) {
    UpgradeStep step(db, UpgradeFailureMode::Silent);
    if (!step.Begin())
        return 0;
    step.RecordVersion(7);
    // The rebuilt revisions table adds notes. Because notes is not in the copied column list,
    // every existing row takes the default empty text.
    RebuildTable(
        step, ColumnsRebuild("revisions", "revisions_tmp",
                             "[doc_id] INTEGER, [doc_dt] DATETIME, [notes] VARCHAR(255) NOT NULL DEFAULT ''",
                             "[doc_id], [doc_dt]"));
    CreateIndexes(step, {{"IDX_revisions_doc_id", "revisions", "doc_id", true}});
    return step.Finish();
}

namespace {
// Registered under 6, the schema version this step starts from.
const UpgradeStepRegistration kStep6To7Registration(6, &UpgradeDB_6_TO_7);
}
