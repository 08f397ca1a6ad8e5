// Schema 4 to 5: the indexes of invoices, stock notes and their partner copies.
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

LEGACY_EXPORT int UpgradeDB_4_TO_5(sqlite* db) {
    UpgradeStep step(db, UpgradeFailureMode::Silent);
    if (!step.Begin())
        return 0;
    // The version is recorded before the indexes are created.
    step.RecordVersion(5);
    // Only [invoices_main].[doc_id] is unique. Items, stock-note headers and the partner copies of
    // documents get plain indexes on [doc_id], [doc_dt] or [sel_price].
    CreateIndexes(step, {{"IDX_invoices_main_doc_id", "invoices_main", "doc_id", true},
                         {"IDX_invoices_items_doc_id", "invoices_items", "doc_id"},
                         {"IDX_invoices_items_doc_dt", "invoices_items", "doc_dt"},
                         {"IDX_invoices_main_doc_dt", "invoices_main", "doc_dt"},
                         {"IDX_stokovi_main_doc_dt", "stokovi_main", "doc_dt"},
                         {"IDX_stokovi_partners_doc_id", "stokovi_partners", "doc_id"},
                         {"IDX_invoices_partners_doc_id", "invoices_partners", "doc_id"},
                         {"IDX_stokovi_items_sel_price", "stokovi_items", "sel_price"}});
    return step.Finish();
}

namespace {
// Registered under 4, the version it upgrades from.
const UpgradeStepRegistration kStep4To5Registration(4, &UpgradeDB_4_TO_5);
}
