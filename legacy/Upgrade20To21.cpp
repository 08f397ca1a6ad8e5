// Schema 20 to 21: hidden partners. The whole step is stored or none of it.
#include "legacy/TableRebuild.h"
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

LEGACY_EXPORT int UpgradeDB_20_TO_21(sqlite* db) {
    UpgradeStep step(db, UpgradeFailureMode::RolledBack);
    // All three must succeed before partners is touched. If any fails, 0 is returned and Finish is
    // not reached.
    if (!step.Begin() || !step.RecordVersion(21) || !SweepIndexes(step))
        return 0;
    // Every column of the new definition is in the carried list except [is_hidden], the one new
    // column, declared NOT NULL DEFAULT 0. The copy is kept in partners_tmp, and [partner_id]
    // stays INTEGER PRIMARY KEY UNIQUE.
    RebuildTable(
        step, ColumnsRebuild("partners", "partners_tmp",
                             "[partner_id] INTEGER PRIMARY KEY UNIQUE, [partner_is_customer] BOOLEAN NOT "
                             "NULL  DEFAULT 1, [partner_is_supplier] BOOLEAN NOT NULL DEFAULT 1, "
                             "[partner_name] VARCHAR (255) NOT NULL , [partner_city] VARCHAR (100), "
                             "[partner_address] VARCHAR (255), [partner_tax_id] VARCHAR (20), "
                             "[partner_bulstat] VARCHAR (20), [partner_mol] VARCHAR (100), [partner_phone] "
                             "VARCHAR (255), [partner_fax] VARCHAR (100), [partner_email] VARCHAR (100), "
                             "[partner_url] VARCHAR (255), [partner_notes] MEMO, [partner_bank_name] "
                             "VARCHAR (100), [partner_bank_branch] VARCHAR (100), [partner_bank_code] "
                             "VARCHAR (20), [partner_bank_acc] VARCHAR (20), [partner_vat_registered] "
                             "BOOLEAN DEFAULT 0, [partner_prefer_payment] INTEGER DEFAULT 0, "
                             "[default_price] INTEGER NOT NULL DEFAULT 1, [partner_name_lat] VARCHAR (255) "
                             "NOT NULL DEFAULT '', [partner_city_lat] VARCHAR (100) NOT NULL DEFAULT '', "
                             "[partner_address_lat] VARCHAR (255) NOT NULL DEFAULT '', [partner_mol_lat] "
                             "VARCHAR(100) NOT NULL DEFAULT '', [default_discount] NUMERIC(13,2) NOT NULL "
                             "DEFAULT 0, [defer_payment] INTEGER NOT NULL DEFAULT 0, [responsible_person] "
                             "VARCHAR(255) NOT NULL DEFAULT '', [is_hidden] BOOLEAN NOT NULL DEFAULT 0",
                             "[partner_id], [partner_is_customer], [partner_is_supplier], [partner_name], "
                             "[partner_city], [partner_address], [partner_tax_id], [partner_bulstat], "
                             "[partner_mol], [partner_phone], [partner_fax], [partner_email], "
                             "[partner_url], [partner_notes], [partner_bank_name], [partner_bank_branch], "
                             "[partner_bank_code], [partner_bank_acc], [partner_vat_registered], "
                             "[partner_prefer_payment], [default_price], [partner_name_lat], "
                             "[partner_city_lat], [partner_address_lat], [partner_mol_lat], "
                             "[default_discount], [defer_payment], [responsible_person]"));
    // Reached only when Begin, RecordVersion and SweepIndexes all succeeded. The rebuild's own
    // result is not passed on; Finish decides what is returned.
    return step.Finish();
}

namespace {
// Registered under 20, the version it upgrades from.
const UpgradeStepRegistration kStep20To21Registration(20, &UpgradeDB_20_TO_21);
}
