// Schema 18 to 19: line discounts on delivery lines.
#include "legacy/TableRebuild.h"
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

// Returns 0 at once when Begin or recording version 19 fails. Otherwise it runs one rebuild and
// one index sweep and returns the result of Finish.
LEGACY_EXPORT int UpgradeDB_18_TO_19(sqlite* db) {
    UpgradeStep step(db, UpgradeFailureMode::Reported);
    if (!step.Begin() || !step.RecordVersion(19))
        return 0;
    // Delivery lines gain [discount] and [discount_sum] between [price] and [end_price]. Both are
    // NOT NULL DEFAULT 0 and missing from the carried list, so every existing line holds 0 in
    // each. [transport_costs], which the 16 to 17 upgrade added without carrying it, is now
    // carried over with the rest.
    RebuildTable(step,
                 ColumnsRebuild("supplies_items", "supplies_items_tmp",
                                "[doc_id] INTEGER DEFAULT 0, [doc_dt] DATETIME, [seq_id] INTEGER DEFAULT 0, "
                                "[item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER "
                                "DEFAULT 0, [item_units] VARCHAR (20), [quantity] NUMERIC (13,3), [price] "
                                "NUMERIC (13,5), [discount] NUMERIC(13,2) NOT NULL DEFAULT 0, [discount_sum] "
                                "NUMERIC(13, 2) NOT NULL DEFAULT 0, [end_price] NUMERIC (13,5), [invoice_no] "
                                "varchar(30) NOT NULL DEFAULT '', [secondary_units] VARCHAR(30) NOT NULL "
                                "DEFAULT '', [secondary_units_qtty] NUMERIC(13, 3) NOT NULL DEFAULT 0, "
                                "[secondary_units_price] NUMERIC(13, 5) NOT NULL DEFAULT 0, "
                                "[secondary_units_conv_coef] NUMERIC(13,5) NOT NULL DEFAULT 1, "
                                "[transport_costs] NUMERIC (13,5) NOT NULL DEFAULT 0, [store_id] INTEGER NOT "
                                "NULL DEFAULT 0",
                                "[doc_id], [doc_dt], [seq_id], [item_code], [item_name], [item_group], "
                                "[item_units], [quantity], [price], [end_price], [invoice_no], "
                                "[secondary_units], [secondary_units_qtty], [secondary_units_price], "
                                "[secondary_units_conv_coef], [transport_costs], [store_id]"));
    // Runs after the rebuild, on the same step.
    SweepIndexes(step);
    return step.Finish();
}

namespace {
// Keyed by 18, the schema this upgrade starts from, while the function records 19.
const UpgradeStepRegistration kStep18To19Registration(18, &UpgradeDB_18_TO_19);
}
