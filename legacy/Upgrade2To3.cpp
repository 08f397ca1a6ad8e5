// Schema 2 to 3: partner codes of items, every bank's VAT account as a bank row of its own that
// the firm-data copies of documents point to, new columns on items, stock-note and invoice tables
// and partners, and the invoiced mark of stock notes copied onto their lines.
#include "helperfunc/TextConversion.h"
#include "legacy/TableRebuild.h"
#include "legacy/UpgradeCells.h"
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A bank whose VAT account becomes a bank row of its own.
struct BankSplit {
    // The id the VAT row will get, above every id present before the step.
    long long newId = 0;
    // The bank's own id, as found in [firm_bank_id] of the firm-data tables.
    long long oldId = 0;
    QByteArray name;
    QByteArray branch;
    // Taken from the old [vat_code] column; it becomes [code] of the new row.
    QByteArray vatCode;
    // Taken from the old [vat_acc] column; it becomes [acc] of the new row.
    QByteArray vatAccount;
};

// The banks as they are before the step, each with the id of its VAT row: the ids after the
// largest one, in the order the rows come. A bank without an id ends the list. False when they
// could not be read (the step has failed then).
bool ReadBankSplits(UpgradeStep& step, std::vector<BankSplit>* splits) {
    UpgradeRows rows;
    if (!step.Query("SELECT MAX(id) FROM banks;", &rows))
        return false;
    // Read before the bank rows so that new ids can start just after the current maximum.
    const long long largestId =
        rows.isEmpty() || rows.first().isEmpty() ? 0 : UpgradeCellInteger(rows.first().first());
    if (!step.Query("SELECT id, name, branch, code, acc, vat_code, vat_acc FROM banks;", &rows))
        return false;
    // With a largest id of 0, no VAT rows are planned and splits stays empty, although the second
    // query has already run.
    if (largestId == 0)
        return true;
    // For example, with bank ids 3 and 7 the largest is 7, so the VAT rows get 8 and 9 in the
    // order the rows come back.
    long long nextId = largestId;
    for (const QList<QByteArray>& row : rows) {
        if (row.first().isEmpty())
            break;
        // Cells 0, 1, 2, 5 and 6 are id, name, branch, vat_code and vat_acc, filled in field
        // order. Cells 3 and 4 (code, acc) stay only in the bank's own row.
        splits->push_back(
            {++nextId, UpgradeCellInteger(row.at(0)), row.at(1), row.at(2), row.at(5), row.at(6)});
    }
    return true;
}

// A nullable cell text put into a statement: quoted with its quotes doubled, or NULL.
QByteArray Quoted(const QByteArray& cell) {
    // A null cell becomes the SQL word NULL, while an empty but non-null cell becomes ''. This
    // keeps the difference when the row is copied.
    return cell.isNull() ? QByteArray("NULL") : FormatUpgradeSql("'%q'", cell.constData());
}

// Must run after RebuildBanks: each INSERT gives six values in the order of the new banks table
// (id, name, branch, code, acc, is_vat). The VAT code and account fill code and acc, and is_vat is
// '1'.
void AddVatBanks(UpgradeStep& step, const std::vector<BankSplit>& splits) {
    for (const BankSplit& bank : splits) {
        step.Require(FormatUpgradeSql("INSERT INTO [banks] VALUES('%lld', ", bank.newId) + Quoted(bank.name) +
                     ", " + Quoted(bank.branch) + ", " + Quoted(bank.vatCode) + ", " +
                     Quoted(bank.vatAccount) + ", '1');");
    }
}

// Shared by the copy and the new table so that both keep the same two definitions.
const char* const kSettingsColumns =
    "[use_accounts] BOOLEAN NOT NULL  DEFAULT 1, [sells_on_zero] BOOLEAN NOT NULL  "
    "DEFAULT 1";

// Only [use_accounts] and [sells_on_zero] pass through the copy. The new table adds
// [use_partner_codes] with DEFAULT 1, which the copied rows are not given a value for.
void RebuildSettings(UpgradeStep& step) {
    RebuildTable(
        step,
        {"settings", "settings_tmp",
         FormatUpgradeSql("CREATE TEMPORARY TABLE [settings_tmp] (%s);", kSettingsColumns),
         "INSERT INTO [settings_tmp] ([use_accounts], [sells_on_zero]) SELECT [use_accounts], "
         "[sells_on_zero] FROM [settings];",
         FormatUpgradeSql("CREATE TABLE [settings] (%s, [use_partner_codes] BOOLEAN NOT NULL  DEFAULT "
                          "1);",
                          kSettingsColumns),
         "INSERT INTO [settings] ([use_accounts], [sells_on_zero]) SELECT [use_accounts], [sells_on_zero] "
         "FROM [settings_tmp];"});
}

// [vat_code] and [vat_acc] reach the copy but not the new table, which gains [is_vat] DEFAULT 0
// instead. After this call they exist only in the splits read earlier, so ReadBankSplits must come
// first.
void RebuildBanks(UpgradeStep& step) {
    RebuildTable(
        step,
        {"banks", "banks_tmp",
         "CREATE TEMPORARY TABLE [banks_tmp] ([id] INTEGER, [name] VARCHAR (255), [branch] VARCHAR "
         "(255), [code] VARCHAR (20), [acc] VARCHAR (20), [vat_code] VARCHAR (20), [vat_acc] VARCHAR "
         "(20), PRIMARY KEY ([id]));",
         "INSERT INTO [banks_tmp] ([id], [name], [branch], [code], [acc], [vat_code], [vat_acc]) SELECT "
         "[id], [name], [branch], [code], [acc], [vat_code], [vat_acc] FROM [banks];",
         "CREATE TABLE [banks] ([id] INTEGER PRIMARY KEY, [name] VARCHAR (255), [branch] VARCHAR (255), "
         "[code] VARCHAR (20), [acc] VARCHAR (20), [is_vat] BOOLEAN NOT NULL DEFAULT 0);",
         "INSERT INTO [banks] ([id], [name], [branch], [code], [acc]) SELECT [id], [name], [branch], "
         "[code], [acc] FROM [banks_tmp];"});
}

// The firm's data as printed on the documents of one kind: the bank's own texts go, the document
// points to the VAT row of its bank instead.
void RebuildFirmData(UpgradeStep& step, const char* table, const char* uniqueIndex,
                     const std::vector<BankSplit>& splits) {
    // The columns kept through the step; used both for the positional insert into the copy and for
    // the insert back.
    static const char* const kKeptColumns =
        "[doc_id], [doc_dt], [firm_name], [firm_city], [firm_address], [firm_mol], "
        "[firm_tax_id], [firm_bulstat], [firm_vat_reg], [firm_vat_value], "
        "[firm_bank_id]";
    // Same order as kKeptColumns, so the copy's positional INSERT puts each value in the matching
    // column, followed by the six bank texts.
    static const char* const kKeptDefinition =
        "[doc_id] INTEGER, [doc_dt] DATETIME, [firm_name] VARCHAR (255), [firm_city] VARCHAR (100), "
        "[firm_address] "
        "VARCHAR (255), [firm_mol] VARCHAR (100), [firm_tax_id] VARCHAR (50), [firm_bulstat] VARCHAR (50), "
        "[firm_vat_reg] BOOLEAN, [firm_vat_value] NUMERIC (13,2), [firm_bank_id] INTEGER NOT NULL DEFAULT 0";
    // The copy here is named with "_temp", not "_tmp" as in the other rebuilds of this file.
    const QByteArray copy = QByteArray(table) + "_temp";
    RebuildTable(
        step,
        {table, copy,
         FormatUpgradeSql(
             "CREATE TEMPORARY TABLE [%q] (%s, [firm_bank_name] VARCHAR (255), "
             "[firm_bank_branch] VARCHAR (255), [firm_bank_code] VARCHAR (20), [firm_bank_acc] "
             "VARCHAR (20), [firm_bank_vat_code] VARCHAR (20), [firm_bank_vat_acc] VARCHAR (20));",
             copy.constData(), kKeptDefinition),
         FormatUpgradeSql("INSERT INTO [%q] SELECT %s, [firm_bank_name], [firm_bank_branch], "
                          "[firm_bank_code], [firm_bank_acc], [firm_bank_vat_code], [firm_bank_vat_acc] FROM "
                          "[%q];",
                          copy.constData(), kKeptColumns, table),
         FormatUpgradeSql("CREATE TABLE [%q] (%s, [firm_vat_bank_id] INTEGER NOT NULL DEFAULT 0);", table,
                          kKeptDefinition),
         FormatUpgradeSql("INSERT INTO [%q] (%s) SELECT %s FROM [%q];", table, kKeptColumns, kKeptColumns,
                          copy.constData())});
    // The unique index on [doc_id] is created again on the new table.
    CreateIndexes(step, {{uniqueIndex, table, "doc_id", true}});
    // For example, if bank 7 got VAT row 9, every document with firm_bank_id 7 gets
    // firm_vat_bank_id 9. Documents whose bank is in no split keep the DEFAULT 0.
    for (const BankSplit& bank : splits) {
        step.Require(
            FormatUpgradeSql("UPDATE [%q] SET firm_vat_bank_id = '%lld' WHERE firm_bank_id = '%lld';", table,
                             bank.newId, bank.oldId));
    }
}

void RebuildStocks(UpgradeStep& step) {
    // One column text serves both the copy and the new table; each statement puts its own table
    // name in front. The units default is converted with ToAnsi before %q quotes it.
    const QByteArray columns = FormatUpgradeSql(
        "([code] VARCHAR (50) NOT NULL, [stock_name] VARCHAR (255), [stock_group] INTEGER NOT NULL  "
        "DEFAULT 0, [units] VARCHAR (50) NOT NULL  DEFAULT '%q', [quantity] NUMERIC (13, 3) NOT NULL  "
        "DEFAULT 0, [min_quantity] NUMERIC (13, 2) NOT NULL  DEFAULT 0, [cost_price] NUMERIC (13, 2) "
        "NOT NULL  DEFAULT 0, [price_1] NUMERIC (13, 2) NOT NULL  DEFAULT 0, [price_2] NUMERIC (13, 2) "
        "NOT NULL  DEFAULT 0, [work_costs] NUMERIC (13, 2) NOT NULL  DEFAULT 0, [last_price] NUMERIC "
        "(13, 2) NOT NULL  DEFAULT 0, [is_material] BOOLEAN NOT NULL  DEFAULT 0, [is_recipe] BOOLEAN "
        "NOT NULL  DEFAULT 0, [is_service] BOOLEAN NOT NULL  DEFAULT 0, [is_hidden] BOOLEAN NOT NULL  "
        "DEFAULT 0);",
        ToAnsi(u"бр."_s).constData());
    // All fifteen columns are copied both ways, so the step keeps every item and changes only the
    // definitions.
    static const char* const kColumns =
        "[code], [stock_name], [stock_group], [units], [quantity], [min_quantity], "
        "[cost_price], [price_1], [price_2], [work_costs], [last_price], "
        "[is_material], [is_recipe], [is_service], [is_hidden]";
    RebuildTable(
        step,
        {"stocks", "stocks_tmp", "CREATE TEMPORARY TABLE [stocks_tmp] " + columns,
         FormatUpgradeSql("INSERT INTO [stocks_tmp] (%s) SELECT %s FROM [stocks];", kColumns, kColumns),
         "CREATE TABLE [stocks] " + columns,
         FormatUpgradeSql("INSERT INTO [stocks] (%s) SELECT %s FROM [stocks_tmp];", kColumns, kColumns)});
}

// The eleven columns of a document line before the step.
const char* const kLineColumns = "[doc_id], [doc_dt], [seq_id], [sel_price], [item_code], [item_name], "
                                 "[item_group], [item_units], [quantity], [price], [end_price]";
// Column for column, this follows the order of kLineColumns.
const char* const kLineDefinition =
    "[doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] INTEGER, "
    "[item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, "
    "[item_units] VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC (13,2), "
    "[end_price] NUMERIC (13,2)";

// The new columns go after the eleven old ones and are not in the copied list, so existing lines
// start from their defaults.
void RebuildLines(UpgradeStep& step, const char* table, const char* newColumns) {
    const QByteArray copy = QByteArray(table) + "_tmp";
    RebuildTable(step,
                 {table, copy,
                  FormatUpgradeSql("CREATE TEMPORARY TABLE [%q] (%s);", copy.constData(), kLineDefinition),
                  FormatUpgradeSql("INSERT INTO [%q] (%s) SELECT %s FROM [%q];", copy.constData(),
                                   kLineColumns, kLineColumns, table),
                  FormatUpgradeSql("CREATE TABLE [%q] (%s, %s);", table, kLineDefinition, newColumns),
                  FormatUpgradeSql("INSERT INTO [%q] (%s) SELECT %s FROM [%q];", table, kLineColumns,
                                   kLineColumns, copy.constData())});
}

void RebuildInvoiceHeaders(UpgradeStep& step) {
    // The fifteen leading header columns, shared by the copy and the new table.
    static const char* const kHead =
        "[doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), [received_by] "
        "VARCHAR (100), [compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), "
        "[partner_id] INTEGER, [osnovanie] VARCHAR (255), [place] VARCHAR (100), [object] "
        "VARCHAR (100), [recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] INTEGER DEFAULT "
        "0, [discount] NUMERIC (13,2), [slovom] VARCHAR (255)";
    static const char* const kSums =
        "[all_sum] NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] "
        "NUMERIC (13,2), [vat_sum] NUMERIC (13,2), [total_sum] NUMERIC (13,2)";
    // [invoiced] and [invoice_id] are left out here, so they reach the copy through the positional
    // insert but are dropped from the new invoices_main.
    static const char* const kKept =
        "[doc_id], [doc_dt], [given_by], [received_by], [compiled_by], [transported_by], "
        "[partner_id], [osnovanie], [place], [object], [recv_dt], [pay_dt], [pay_by], "
        "[discount], [slovom], [all_sum], [discount_sum], [oblagaema_sum], [vat_sum], "
        "[total_sum]";
    RebuildTable(
        step,
        {"invoices_main", "invoices_main_tmp",
         FormatUpgradeSql("CREATE TEMPORARY TABLE [invoices_main_tmp] (%s, [invoiced] BOOLEAN, [invoice_id] "
                          "INTEGER, %s);",
                          kHead, kSums),
         "INSERT INTO [invoices_main_tmp] SELECT [doc_id], [doc_dt], [given_by], [received_by], "
         "[compiled_by], [transported_by], [partner_id], [osnovanie], [place], [object], [recv_dt], "
         "[pay_dt], [pay_by], [discount], [slovom], [invoiced], [invoice_id], [all_sum], [discount_sum], "
         "[oblagaema_sum], [vat_sum], [total_sum] FROM [invoices_main];",
         FormatUpgradeSql("CREATE TABLE [invoices_main] (%s, %s);", kHead, kSums),
         FormatUpgradeSql("INSERT INTO [invoices_main] (%s) SELECT %s FROM [invoices_main_tmp];", kKept,
                          kKept)});
}

void RebuildPartners(UpgradeStep& step) {
    // The twenty-two columns copied both ways, in the order of kDefinition.
    static const char* const kCopied =
        "[partner_id], [partner_is_customer], [partner_is_supplier], [partner_name], [partner_city], "
        "[partner_address], [partner_tax_id], [partner_bulstat], [partner_mol], [partner_phone], "
        "[partner_fax], "
        "[partner_email], [partner_url], [partner_notes], [partner_bank_name], [partner_bank_branch], "
        "[partner_bank_code], [partner_bank_acc], [partner_vat_registered], [partner_vat_code], "
        "[partner_vat_acc], "
        "[partner_prefer_payment]";
    static const char* const kDefinition =
        "[partner_id] INTEGER PRIMARY KEY UNIQUE, [partner_is_customer] BOOLEAN NOT NULL  DEFAULT 1, "
        "[partner_is_supplier] BOOLEAN NOT NULL  DEFAULT 1, [partner_name] VARCHAR (255) NOT NULL , "
        "[partner_city] "
        "VARCHAR (100), [partner_address] VARCHAR (255), [partner_tax_id] VARCHAR (20), [partner_bulstat] "
        "VARCHAR "
        "(20), [partner_mol] VARCHAR (100), [partner_phone] VARCHAR (255), [partner_fax] VARCHAR (100), "
        "[partner_email] VARCHAR (100), [partner_url] VARCHAR (255), [partner_notes] MEMO, "
        "[partner_bank_name] "
        "VARCHAR (100), [partner_bank_branch] VARCHAR (100), [partner_bank_code] VARCHAR (20), "
        "[partner_bank_acc] "
        "VARCHAR (20), [partner_vat_registered] BOOLEAN DEFAULT 0, [partner_vat_code] VARCHAR (20), "
        "[partner_vat_acc] VARCHAR (20), [partner_prefer_payment] INTEGER DEFAULT 0";
    // A partner stored without a name (the old table allowed it) comes over with an empty one, as
    // the new table wants a name.
    step.Require("UPDATE [partners] SET [partner_name] = '' WHERE [partner_name] IS NULL;");
    // The new table adds [default_price] with DEFAULT 1 after the copied columns.
    RebuildTable(
        step,
        {"partners", "partners_tmp",
         FormatUpgradeSql("CREATE TEMPORARY TABLE [partners_tmp] (%s);", kDefinition),
         FormatUpgradeSql("INSERT INTO [partners_tmp] (%s) SELECT %s FROM [partners];", kCopied, kCopied),
         FormatUpgradeSql("CREATE TABLE [partners] (%s, [default_price] INTEGER NOT NULL DEFAULT 1);",
                          kDefinition),
         FormatUpgradeSql("INSERT INTO [partners] (%s) SELECT %s FROM [partners_tmp];", kCopied, kCopied)});
}

// The invoiced mark and invoice number of every invoiced stock note go onto its lines.
void MarkInvoicedLines(UpgradeStep& step) {
    // Must follow RebuildLines of stokovi_items, which adds [invoiced] and [invoice_id] to the
    // lines. If the query fails, nothing is marked.
    UpgradeRows rows;
    if (!step.Query("SELECT DISTINCT doc_id, invoice_id FROM stokovi_main WHERE invoiced = '1'", &rows))
        return;
    // For example, note 12 invoiced under 340 gives every line of note 12 invoiced '1' and
    // invoice_id 340. DISTINCT lets repeated header rows with equal values update only once.
    for (const QList<QByteArray>& row : rows) {
        step.Require(
            FormatUpgradeSql("UPDATE stokovi_items SET invoiced = '1', invoice_id = '%lld' WHERE doc_id = "
                             "'%lld';",
                             UpgradeCellInteger(row.at(1)), UpgradeCellInteger(row.at(0))));
    }
}

} // namespace

LEGACY_EXPORT int UpgradeDB_2_TO_3(sqlite* db) {
    // Silent failure mode, as in the steps before 19-to-20.
    UpgradeStep step(db, UpgradeFailureMode::Silent);
    if (!step.Begin())
        return 0;
    std::vector<BankSplit> splits;
    // The banks are read before anything is rebuilt, because RebuildBanks drops the VAT columns
    // the splits come from.
    if (!ReadBankSplits(step, &splits))
        return 0;
    RebuildSettings(step);
    step.Exec("CREATE TABLE [stock_codes] ([rec_id] INTEGER UNIQUE PRIMARY KEY, [stock_code] VARCHAR(50), "
              "[partner_id] "
              "INTEGER, [partner_code] VARCHAR (255));");
    // The version is recorded part-way through, after the settings and the stock_codes table.
    step.RecordVersion(3);
    // Indexes for the new stock_codes table, plus date and code indexes on production_cmp and
    // soldmat.
    CreateIndexes(step, {{"IDX_stock_codes_stock_code", "stock_codes", "stock_code"},
                         {"IDX_stock_codes_partner_id", "stock_codes", "partner_id"},
                         {"IDX_production_cmp_dt", "production_cmp", "doc_dt"},
                         {"IDX_production_cmp_code", "production_cmp", "code"},
                         {"IDX_soldmat_dt", "soldmat", "doc_dt"},
                         {"IDX_soldmat_part_of_code", "soldmat", "part_of_code"}});
    // Order matters: the banks take their new form, then the VAT rows are added, then the three
    // firm-data tables are pointed at those rows.
    RebuildBanks(step);
    AddVatBanks(step, splits);
    RebuildFirmData(step, "stokovi_firmdata", "IDX_stokovi_firmdata_doc_id", splits);
    RebuildFirmData(step, "invoices_firmdata", "IDX_invoices_firmdata_doc_id", splits);
    RebuildFirmData(step, "proforms_firmdata", "IDX_proforms_firmdata_doc_id", splits);
    RebuildStocks(step);
    // The lines gain [vis_code], [invoiced] and [invoice_id], which MarkInvoicedLines fills at the
    // end.
    RebuildLines(
        step, "stokovi_items",
        "[vis_code] VARCHAR (100) NOT NULL DEFAULT '', [invoiced] BOOLEAN NOT NULL DEFAULT 0, [invoice_id] "
        "INTEGER NOT NULL DEFAULT 0");
    // Created after the rebuild, since [invoiced] and [invoice_id] exist on the lines only from
    // then on.
    CreateIndexes(step, {{"IDX_stokovi_items_doc_dt", "stokovi_items", "doc_dt"},
                         {"IDX_stokovi_items_code", "stokovi_items", "item_code"},
                         {"IDX_stokovi_items_doc_id", "stokovi_items", "doc_id"},
                         {"IDX_stokovi_items_invoiced", "stokovi_items", "invoiced"},
                         {"IDX_stokovi_items_invoice_id", "stokovi_items", "invoice_id"}});
    RebuildInvoiceHeaders(step);
    // Invoice lines gain only [vis_code].
    RebuildLines(step, "invoices_items", "[vis_code] VARCHAR(100) NOT NULL DEFAULT ''");
    RebuildPartners(step);
    // Created after the partners rebuild, with a unique index on [partner_id].
    CreateIndexes(step, {{"IDX_partners_id", "partners", "partner_id", true},
                         {"IDX_partners_name", "partners", "partner_name"}});
    // Read and written inside the step's one transaction, so that a failure leaves version 2 whole.
    MarkInvoicedLines(step);
    return step.Finish();
}

namespace {
// Registered under 2, the version it upgrades from.
const UpgradeStepRegistration kStep2To3Registration(2, &UpgradeDB_2_TO_3);
}
