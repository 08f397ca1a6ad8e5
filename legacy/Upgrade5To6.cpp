// Schema 5 to 6: the one-row settings table becomes the key/value table of every later version.
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"
#include "platform/Profile.h"

using namespace Qt::StringLiterals;

LEGACY_EXPORT int UpgradeDB_5_TO_6(sqlite* db) {
    UpgradeStep step(db, UpgradeFailureMode::Silent);
    if (!step.Begin())
        return 0;
    step.RecordVersion(6);
    step.Require(
        "CREATE TEMPORARY TABLE [settings_temp] ([key_name] VARCHAR(255) UNIQUE PRIMARY KEY, [key_value] "
        "INTEGER NOT NULL DEFAULT 0);");
    // Without the old row (an empty table) its three keys are left out and the program's defaults hold.
    step.Exec(
        "INSERT INTO [settings_temp](key_name, key_value) VALUES('use_accounts', (SELECT use_accounts FROM "
        "settings) );");
    step.Exec(
        "INSERT INTO [settings_temp](key_name, key_value) VALUES('sells_on_zero', (SELECT sells_on_zero FROM "
        "settings) );");
    step.Exec("INSERT INTO [settings_temp](key_name, key_value) VALUES('use_partner_codes', (SELECT "
              "use_partner_codes FROM settings) );");
    step.Exec("INSERT INTO [settings_temp] (key_name, key_value) VALUES('use_new_id', '0');");
    step.Exec(
        FormatUpgradeSql("INSERT INTO [settings_temp] (key_name, key_value) VALUES('allow_inv_qtty_changes', "
                         "'%d');",
                         Profile::GetInt(Profile::Settings, u"InvQttyPriceChanges"_s, 0)));
    // The table is replaced only once its rows are safe in the copy.
    step.Require("DROP TABLE [settings];");
    step.Require(
        "CREATE TABLE [settings] ([key_name] VARCHAR(255) UNIQUE PRIMARY KEY, [key_value] INTEGER NOT NULL "
        "DEFAULT 0);");
    step.Require("INSERT INTO [settings] (key_name, key_value) SELECT * FROM [settings_temp];");
    step.Require("DROP TABLE [settings_temp];");
    return step.Finish();
}

namespace {
const UpgradeStepRegistration kStep5To6Registration(5, &UpgradeDB_5_TO_6);
}
