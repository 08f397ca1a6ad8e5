// Schema 12 to 13: prices and a total on requests; the firm's data in Latin script.
#include "helperfunc/TextConversion.h"
#include "legacy/TableRebuild.h"
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"
#include "platform/Profile.h"

using namespace Qt::StringLiterals;

namespace {

// The copy keeps the old firmdata columns with their old types and constraints. The four _lat
// columns exist only in the final definition.
constexpr const char* kFirmDataColumns =
    "[firm_name] VARCHAR (255) NOT NULL, [city] VARCHAR (255), [address] "
    "VARCHAR (255), [mol] VARCHAR (100), [tax_id] VARCHAR (20), [bulstat] "
    "VARCHAR (20), [vat_registered] BOOLEAN NOT NULL  DEFAULT 0, [vat_value] "
    "NUMERIC (2,2) DEFAULT 20";
// These columns go into the copy. On the way back, copyBack also reads four of them a second time
// to fill the _lat columns.
constexpr const char* kFirmDataCarried =
    "[firm_name], [city], [address], [mol], [tax_id], [bulstat], [vat_registered], [vat_value]";

// Each Latin-script column starts as a copy of its own column.
TableRebuild FirmDataRebuild() {
    // Written out by hand rather than with ColumnsRebuild, because copyBack must name [firm_name],
    // [city], [address] and [mol] twice. For example, a row with city X comes back with city = X
    // and city_lat = X. [firm_name_lat] is NOT NULL and has no DEFAULT, so it can only be filled
    // this way.
    return {
        "firmdata",
        "firmdata_tmp",
        QByteArray("CREATE TEMPORARY TABLE [firmdata_tmp] (") + kFirmDataColumns + ");",
        QByteArray("INSERT INTO [firmdata_tmp] (") + kFirmDataCarried + ") SELECT " + kFirmDataCarried +
            " FROM [firmdata];",
        "CREATE TABLE [firmdata] ([firm_name] VARCHAR (255) NOT NULL, [firm_name_lat] VARCHAR (255) NOT "
        "NULL, "
        "[city] VARCHAR (255), [city_lat] VARCHAR (255), [address] VARCHAR (255), [address_lat] VARCHAR "
        "(255), "
        "[mol] VARCHAR (100), [mol_lat] VARCHAR (100), [tax_id] VARCHAR (20), [bulstat] VARCHAR (20), "
        "[vat_registered] BOOLEAN NOT NULL  DEFAULT 0, [vat_value] NUMERIC (2,2) DEFAULT 20);",
        "INSERT INTO [firmdata] ([firm_name], [firm_name_lat], [city], [city_lat], [address], [address_lat], "
        "[mol], [mol_lat], [tax_id], [bulstat], [vat_registered], [vat_value]) SELECT [firm_name], "
        "[firm_name], [city], [city], [address], [address], [mol], [mol], [tax_id], [bulstat], "
        "[vat_registered], [vat_value] FROM [firmdata_tmp];"};
}

// The firm's Latin-script texts the operator may have kept in the profile; when one of them is
// given, all four replace the copies (an empty one empties its column).
void WriteLatinFirmData(UpgradeStep& step) {
    // The four texts are read from the profile's SessionData before anything is written.
    const QString name = Profile::GetString(Profile::SessionData, u"FirmDataName"_s);
    const QString city = Profile::GetString(Profile::SessionData, u"FirmDataCity"_s);
    const QString address = Profile::GetString(Profile::SessionData, u"FirmDataAddress"_s);
    const QString mol = Profile::GetString(Profile::SessionData, u"FirmDataMOL"_s);
    // When all four are empty, the copies made by the rebuild stay. When any one is set, an empty
    // text among the others overwrites its column with ''.
    if (name.isEmpty() && city.isEmpty() && address.isEmpty() && mol.isEmpty())
        return;
    // There is no WHERE, so every firmdata row gets the same four texts. Each %q takes one
    // argument, in the order name, city, address, mol.
    step.Exec(FormatUpgradeSql(
        "UPDATE [firmdata] SET firm_name_lat = '%q', city_lat = '%q', address_lat = '%q', mol_lat = '%q';",
        ToAnsi(name).constData(), ToAnsi(city).constData(), ToAnsi(address).constData(),
        ToAnsi(mol).constData()));
}

} // namespace

LEGACY_EXPORT int UpgradeDB_12_TO_13(sqlite* db) {
    // Reported mode is used from this step on. The step returns 0 when the transaction cannot
    // begin or version 13 cannot be recorded.
    UpgradeStep step(db, UpgradeFailureMode::Reported);
    if (!step.Begin() || !step.RecordVersion(13))
        return 0;
    // Requests gain [has_prices] and [total], both DEFAULT 0, so existing requests get no prices
    // and a total of 0.
    RebuildTable(
        step, ColumnsRebuild("requests_main", "requests_main_tmp",
                             "[doc_id] INTEGER UNIQUE PRIMARY KEY, [doc_dt] DATETIME, [partner_id] INTEGER, "
                             "[partner_name] VARCHAR(255), [prepared_by] VARCHAR (100), [transported_by] "
                             "VARCHAR (100), [notes] VARCHAR (255), [completed] BOOLEAN, [has_prices] "
                             "BOOLEAN DEFAULT 0, [total] NUMERIC(13,5) DEFAULT 0",
                             "[doc_id], [doc_dt], [partner_id], [partner_name], [prepared_by], "
                             "[transported_by], [notes], [completed]"));
    // Request lines gain [price] and [sumprice], both DEFAULT 0. [doc_id] is NOT NULL, so a NULL
    // there becomes the column's fallback before the copy.
    RebuildTable(
        step, ColumnsRebuild("requests_items", "requests_items_tmp",
                             "[doc_id] INTEGER NOT NULL, [doc_dt] DATETIME, [partner_id] INTEGER, [seq_id] "
                             "INTEGER, [name] VARCHAR (100), [code] VARCHAR (100), [supplier_code] "
                             "VARCHAR(100), [units] VARCHAR(50), [qtty] NUMERIC(13,2), [price] "
                             "NUMERIC(13,5) DEFAULT 0, [sumprice] NUMERIC(13,5) DEFAULT 0, [notes] "
                             "VARCHAR(255)",
                             "[doc_id], [doc_dt], [partner_id], [seq_id], [name], [code], [supplier_code], "
                             "[units], [qtty], [notes]"));
    // The firm data must be rebuilt before WriteLatinFirmData runs, because the UPDATE writes to
    // _lat columns that exist only after the rebuild.
    RebuildTable(step, FirmDataRebuild());
    WriteLatinFirmData(step);
    // Indexes are swept after all three rebuilds.
    SweepIndexes(step);
    return step.Finish();
}

namespace {
// Registered under 12, the version the step starts from.
const UpgradeStepRegistration kStep12To13Registration(12, &UpgradeDB_12_TO_13);
}
