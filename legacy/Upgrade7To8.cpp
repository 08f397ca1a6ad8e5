// Schema 7 to 8: the warranty cards with their settings.
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

LEGACY_EXPORT int UpgradeDB_7_TO_8(sqlite* db) {
    UpgradeStep step(db, UpgradeFailureMode::Silent);
    if (!step.Begin())
        return 0;
    step.RecordVersion(8);
    // gk_settings stores its values as text up to 1024 characters, unlike the integer-only
    // settings table, so cond_text can hold a whole text.
    step.Exec("CREATE TABLE [gk_settings] ([key_name] VARCHAR(255) UNIQUE PRIMARY KEY, [key_value] "
              "VARCHAR(1024) );");
    // The three card settings are seeded with placement 0, an empty condition text and a term of
    // 12. The key_value column has no default of its own.
    step.Exec("INSERT INTO [gk_settings](key_name, key_value) VALUES('cond_placement', '0');");
    step.Exec("INSERT INTO [gk_settings](key_name, key_value) VALUES('cond_text', '');");
    step.Exec("INSERT INTO [gk_settings](key_name, key_value) VALUES('gk_term', '12');");
    // gk_main has one row per card, keyed by doc_id. Its gk_term, cond_placement and cond_text
    // columns share their names with the gk_settings keys but are stored per card, with 0 as the
    // default where no value is given.
    step.Exec(
        "CREATE TABLE [gk_main] ([doc_id] INTEGER UNIQUE PRIMARY KEY NOT NULL, [doc_dt] DATETIME NOT NULL, "
        "[customer_id] INTEGER NOT NULL, [customer_name] VARCHAR(255) NOT NULL, [received_by] VARCHAR(255) "
        "NOT "
        "NULL, [to_doc_mode] INTEGER NOT NULL DEFAULT 0, [to_doc_id] INTEGER NOT NULL DEFAULT 0, [gk_term] "
        "INTEGER NOT NULL DEFAULT 0, [cond_placement] INTEGER NOT NULL DEFAULT 0, [cond_text] VARCHAR(255) "
        ");");
    // gk_items has no key. The lines of one card share doc_id and are told apart by seq_id.
    step.Exec("CREATE TABLE [gk_items] ([doc_id] INTEGER NOT NULL, [doc_dt] DATETIME NOT NULL, [customer_id] "
              "INTEGER "
              "NOT NULL, [seq_id] INTEGER NOT NULL, [item_code] VARCHAR(255) NOT NULL, [item_name] "
              "VARCHAR(255) NOT "
              "NULL, [item_units] VARCHAR(255) NOT NULL, [item_qtty] NUMERIC(13,2) NOT NULL DEFAULT 0, "
              "[item_serial] "
              "VARCHAR(255), [valid_for] INTEGER NOT NULL DEFAULT 0, [item_notes] VARCHAR(255) );");
    // No entry here passes the fourth field, unlike the revisions index of the six-to-seven step.
    // That includes the doc_id index of gk_main, whose column is already declared a unique primary
    // key.
    CreateIndexes(step, {{"IDX_gk_main_doc_id", "gk_main", "doc_id"},
                         {"IDX_gk_main_doc_dt", "gk_main", "doc_dt"},
                         {"IDX_gk_main_customer_id", "gk_main", "customer_id"},
                         {"IDX_gk_main_customer_name", "gk_main", "customer_name"},
                         {"IDX_gk_items_doc_id", "gk_items", "doc_id"},
                         {"IDX_gk_items_doc_dt", "gk_items", "doc_dt"},
                         {"IDX_gk_items_customer_id", "gk_items", "customer_id"},
                         {"IDX_gk_items_seq_id", "gk_items", "seq_id"},
                         {"IDX_gk_items_item_code", "gk_items", "item_code"},
                         {"IDX_gk_items_item_serial", "gk_items", "item_serial"}});
    return step.Finish();
}

namespace {
// Registered under 7, the version this step starts from.
const UpgradeStepRegistration kStep7To8Registration(7, &UpgradeDB_7_TO_8);
}
