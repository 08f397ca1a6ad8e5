/*
 * Creates an SQLite database laid out as it was at a given earlier schema version, one table at a
 * time. kLayouts records, per table, the statement text that held over an inclusive range of
 * versions; a null statement marks a version at which that table did not exist yet. FindLayout
 * picks the entry for a table and version, and CreateTableStatement turns it into SQL: the
 * recorded text, that text with the unit default filled in, nothing at all, or the current
 * schema's statement when no entry covers the version. CreateAll runs those statements over the
 * current table list and then writes the version number in the form that version used.
 */
#include "tests/support/LegacySchema.h"

#include "app/data/SqlGateway.h"
#include "helperfunc/TextConversion.h"

using namespace Qt::StringLiterals;

namespace {

// Each text as the step that made the layout wrote it; ranges end where a later step rebuilt the
// table. Layouts that the current schema still has are not repeated here.
constexpr LegacySchema::Layout kLayouts[] = {
    // clang-format off
    // Versions 1 to 9. The layouts of version 1 follow the columns the steps 1 to 10 carry over;
    // at version 1 a partner's name may still be empty (NULL).
    {"settings", 1, 2, false,
        "CREATE TABLE [settings] ([use_accounts] BOOLEAN NOT NULL  DEFAULT 1, [sells_on_zero] BOOLEAN "
        "NOT NULL  DEFAULT 1);"},
    {"settings", 3, 5, false,
        "CREATE TABLE [settings] ([use_accounts] BOOLEAN NOT NULL  DEFAULT 1, [sells_on_zero] BOOLEAN "
        "NOT NULL  DEFAULT 1, [use_partner_codes] BOOLEAN NOT NULL  DEFAULT 1);"},
    {"banks", 1, 2, false,
        "CREATE TABLE [banks] ([id] INTEGER PRIMARY KEY, [name] VARCHAR (255), [branch] VARCHAR (255), "
        "[code] VARCHAR (20), [acc] VARCHAR (20), [vat_code] VARCHAR (20), [vat_acc] VARCHAR (20));"},
    {"banks", 3, 9, false,
        "CREATE TABLE [banks] ([id] INTEGER PRIMARY KEY, [name] VARCHAR (255), [branch] VARCHAR (255), "
        "[code] VARCHAR (20), [acc] VARCHAR (20), [is_vat] BOOLEAN NOT NULL DEFAULT 0);"},
    {"stocks", 1, 2, false,
        "CREATE TABLE [stocks] ([code] VARCHAR (50) NOT NULL, [stock_name] VARCHAR (255), [stock_group] INTEGER "
        "NOT NULL  DEFAULT 0, [units] VARCHAR (50) NOT NULL, [quantity] NUMERIC (13, 3) NOT NULL  DEFAULT 0, "
        "[min_quantity] NUMERIC (13, 2) NOT NULL  DEFAULT 0, [cost_price] NUMERIC (13, 2) NOT NULL  DEFAULT 0, "
        "[price_1] NUMERIC (13, 2) NOT NULL  DEFAULT 0, [price_2] NUMERIC (13, 2) NOT NULL  DEFAULT 0, "
        "[work_costs] NUMERIC (13, 2) NOT NULL  DEFAULT 0, [last_price] NUMERIC (13, 2) NOT NULL  DEFAULT 0, "
        "[is_material] BOOLEAN NOT NULL  DEFAULT 0, [is_recipe] BOOLEAN NOT NULL  DEFAULT 0, [is_service] "
        "BOOLEAN NOT NULL  DEFAULT 0, [is_hidden] BOOLEAN NOT NULL  DEFAULT 0);"},
    {"stocks", 3, 8, true,
        "CREATE TABLE [stocks] ([code] VARCHAR (50) NOT NULL, [stock_name] VARCHAR (255), [stock_group] INTEGER "
        "NOT NULL  DEFAULT 0, [units] VARCHAR (50) NOT NULL  DEFAULT '%s', [quantity] NUMERIC (13, 3) NOT NULL  DEFAULT 0, "
        "[min_quantity] NUMERIC (13, 2) NOT NULL  DEFAULT 0, [cost_price] NUMERIC (13, 2) NOT NULL  DEFAULT 0, "
        "[price_1] NUMERIC (13, 2) NOT NULL  DEFAULT 0, [price_2] NUMERIC (13, 2) NOT NULL  DEFAULT 0, "
        "[work_costs] NUMERIC (13, 2) NOT NULL  DEFAULT 0, [last_price] NUMERIC (13, 2) NOT NULL  DEFAULT 0, "
        "[is_material] BOOLEAN NOT NULL  DEFAULT 0, [is_recipe] BOOLEAN NOT NULL  DEFAULT 0, [is_service] "
        "BOOLEAN NOT NULL  DEFAULT 0, [is_hidden] BOOLEAN NOT NULL  DEFAULT 0);"},
    {"stokovi_firmdata", 1, 2, false,
        "CREATE TABLE [stokovi_firmdata] "
        "([doc_id] INTEGER, [doc_dt] DATETIME, [firm_name] VARCHAR (255), [firm_city] VARCHAR (100), "
        "[firm_address] VARCHAR (255), [firm_mol] VARCHAR (100), [firm_tax_id] VARCHAR (50), [firm_bulstat] "
        "VARCHAR (50), [firm_vat_reg] BOOLEAN, [firm_vat_value] NUMERIC (13,2), [firm_bank_id] INTEGER NOT NULL "
        "DEFAULT 0, [firm_bank_name] VARCHAR (255), [firm_bank_branch] VARCHAR (255), [firm_bank_code] VARCHAR "
        "(20), [firm_bank_acc] VARCHAR (20), [firm_bank_vat_code] VARCHAR (20), [firm_bank_vat_acc] VARCHAR (20));"},
    {"stokovi_firmdata", 3, 9, false,
        "CREATE TABLE [stokovi_firmdata] "
        "([doc_id] INTEGER, [doc_dt] DATETIME, [firm_name] VARCHAR (255), [firm_city] VARCHAR (100), "
        "[firm_address] VARCHAR (255), [firm_mol] VARCHAR (100), [firm_tax_id] VARCHAR (50), [firm_bulstat] "
        "VARCHAR (50), [firm_vat_reg] BOOLEAN, [firm_vat_value] NUMERIC (13,2), [firm_bank_id] INTEGER NOT NULL "
        "DEFAULT 0, [firm_vat_bank_id] INTEGER NOT NULL DEFAULT 0);"},
    {"invoices_firmdata", 1, 2, false,
        "CREATE TABLE [invoices_firmdata] "
        "([doc_id] INTEGER, [doc_dt] DATETIME, [firm_name] VARCHAR (255), [firm_city] VARCHAR (100), "
        "[firm_address] VARCHAR (255), [firm_mol] VARCHAR (100), [firm_tax_id] VARCHAR (50), [firm_bulstat] "
        "VARCHAR (50), [firm_vat_reg] BOOLEAN, [firm_vat_value] NUMERIC (13,2), [firm_bank_id] INTEGER NOT NULL "
        "DEFAULT 0, [firm_bank_name] VARCHAR (255), [firm_bank_branch] VARCHAR (255), [firm_bank_code] VARCHAR "
        "(20), [firm_bank_acc] VARCHAR (20), [firm_bank_vat_code] VARCHAR (20), [firm_bank_vat_acc] VARCHAR (20));"},
    {"invoices_firmdata", 3, 9, false,
        "CREATE TABLE [invoices_firmdata] "
        "([doc_id] INTEGER, [doc_dt] DATETIME, [firm_name] VARCHAR (255), [firm_city] VARCHAR (100), "
        "[firm_address] VARCHAR (255), [firm_mol] VARCHAR (100), [firm_tax_id] VARCHAR (50), [firm_bulstat] "
        "VARCHAR (50), [firm_vat_reg] BOOLEAN, [firm_vat_value] NUMERIC (13,2), [firm_bank_id] INTEGER NOT NULL "
        "DEFAULT 0, [firm_vat_bank_id] INTEGER NOT NULL DEFAULT 0);"},
    {"proforms_firmdata", 1, 2, false,
        "CREATE TABLE [proforms_firmdata] "
        "([doc_id] INTEGER, [doc_dt] DATETIME, [firm_name] VARCHAR (255), [firm_city] VARCHAR (100), "
        "[firm_address] VARCHAR (255), [firm_mol] VARCHAR (100), [firm_tax_id] VARCHAR (50), [firm_bulstat] "
        "VARCHAR (50), [firm_vat_reg] BOOLEAN, [firm_vat_value] NUMERIC (13,2), [firm_bank_id] INTEGER NOT NULL "
        "DEFAULT 0, [firm_bank_name] VARCHAR (255), [firm_bank_branch] VARCHAR (255), [firm_bank_code] VARCHAR "
        "(20), [firm_bank_acc] VARCHAR (20), [firm_bank_vat_code] VARCHAR (20), [firm_bank_vat_acc] VARCHAR (20));"},
    {"proforms_firmdata", 3, 9, false,
        "CREATE TABLE [proforms_firmdata] "
        "([doc_id] INTEGER, [doc_dt] DATETIME, [firm_name] VARCHAR (255), [firm_city] VARCHAR (100), "
        "[firm_address] VARCHAR (255), [firm_mol] VARCHAR (100), [firm_tax_id] VARCHAR (50), [firm_bulstat] "
        "VARCHAR (50), [firm_vat_reg] BOOLEAN, [firm_vat_value] NUMERIC (13,2), [firm_bank_id] INTEGER NOT NULL "
        "DEFAULT 0, [firm_vat_bank_id] INTEGER NOT NULL DEFAULT 0);"},
    {"stokovi_main", 1, 9, false,
        "CREATE TABLE [stokovi_main] "
        "([doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), [received_by] VARCHAR (100), "
        "[compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), [partner_id] INTEGER, [osnovanie] VARCHAR "
        "(255), [place] VARCHAR (100), [object] VARCHAR (100), [recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] "
        "INTEGER DEFAULT 0, [discount] NUMERIC (13,2), [slovom] VARCHAR (255), [invoiced] BOOLEAN, [invoice_id] "
        "INTEGER, [all_sum] NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC (13,2), "
        "[vat_sum] NUMERIC (13,2), [total_sum] NUMERIC (13,2));"},
    {"proforms_main", 1, 9, false,
        "CREATE TABLE [proforms_main] "
        "([doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), [received_by] VARCHAR (100), "
        "[compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), [partner_id] INTEGER, [osnovanie] VARCHAR "
        "(255), [place] VARCHAR (100), [object] VARCHAR (100), [recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] "
        "INTEGER DEFAULT 0, [discount] NUMERIC (13,2), [slovom] VARCHAR (255), [invoiced] BOOLEAN, [invoice_id] "
        "INTEGER, [all_sum] NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC (13,2), "
        "[vat_sum] NUMERIC (13,2), [total_sum] NUMERIC (13,2));"},
    {"invoices_main", 1, 2, false,
        "CREATE TABLE [invoices_main] "
        "([doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), [received_by] VARCHAR (100), "
        "[compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), [partner_id] INTEGER, [osnovanie] VARCHAR "
        "(255), [place] VARCHAR (100), [object] VARCHAR (100), [recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] "
        "INTEGER DEFAULT 0, [discount] NUMERIC (13,2), [slovom] VARCHAR (255), [invoiced] BOOLEAN, [invoice_id] "
        "INTEGER, [all_sum] NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC (13,2), "
        "[vat_sum] NUMERIC (13,2), [total_sum] NUMERIC (13,2));"},
    {"invoices_main", 3, 9, false,
        "CREATE TABLE [invoices_main] ([doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), "
        "[received_by] VARCHAR (100), [compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), [partner_id] "
        "INTEGER, [osnovanie] VARCHAR (255), [place] VARCHAR (100), [object] VARCHAR (100), [recv_dt] DATETIME, "
        "[pay_dt] DATETIME, [pay_by] INTEGER DEFAULT 0, [discount] NUMERIC (13,2), [slovom] VARCHAR (255), "
        "[all_sum] NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC (13,2), [vat_sum] "
        "NUMERIC (13,2), [total_sum] NUMERIC (13,2));"},
    {"stokovi_items", 1, 2, false,
        "CREATE TABLE [stokovi_items] "
        "([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] INTEGER, [item_code] VARCHAR "
        "(100), [item_name] VARCHAR (255), [item_group] INTEGER, [item_units] VARCHAR (20), [quantity] NUMERIC "
        "(13,2), [price] NUMERIC (13,2), [end_price] NUMERIC (13,2));"},
    {"invoices_items", 1, 2, false,
        "CREATE TABLE [invoices_items] "
        "([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] INTEGER, [item_code] VARCHAR "
        "(100), [item_name] VARCHAR (255), [item_group] INTEGER, [item_units] VARCHAR (20), [quantity] NUMERIC "
        "(13,2), [price] NUMERIC (13,2), [end_price] NUMERIC (13,2));"},
    {"partners", 1, 2, false,
        "CREATE TABLE [partners] "
        "([partner_id] INTEGER PRIMARY KEY UNIQUE, [partner_is_customer] BOOLEAN NOT NULL  DEFAULT 1, "
        "[partner_is_supplier] BOOLEAN NOT NULL  DEFAULT 1, [partner_name] VARCHAR (255), [partner_city] "
        "VARCHAR (100), [partner_address] VARCHAR (255), [partner_tax_id] VARCHAR (20), [partner_bulstat] VARCHAR "
        "(20), [partner_mol] VARCHAR (100), [partner_phone] VARCHAR (255), [partner_fax] VARCHAR (100), "
        "[partner_email] VARCHAR (100), [partner_url] VARCHAR (255), [partner_notes] MEMO, [partner_bank_name] "
        "VARCHAR (100), [partner_bank_branch] VARCHAR (100), [partner_bank_code] VARCHAR (20), [partner_bank_acc] "
        "VARCHAR (20), [partner_vat_registered] BOOLEAN DEFAULT 0, [partner_vat_code] VARCHAR (20), "
        "[partner_vat_acc] VARCHAR (20), [partner_prefer_payment] INTEGER DEFAULT 0);"},
    {"partners", 3, 8, false,
        "CREATE TABLE [partners] "
        "([partner_id] INTEGER PRIMARY KEY UNIQUE, [partner_is_customer] BOOLEAN NOT NULL  DEFAULT 1, "
        "[partner_is_supplier] BOOLEAN NOT NULL  DEFAULT 1, [partner_name] VARCHAR (255) NOT NULL , [partner_city] "
        "VARCHAR (100), [partner_address] VARCHAR (255), [partner_tax_id] VARCHAR (20), [partner_bulstat] VARCHAR "
        "(20), [partner_mol] VARCHAR (100), [partner_phone] VARCHAR (255), [partner_fax] VARCHAR (100), "
        "[partner_email] VARCHAR (100), [partner_url] VARCHAR (255), [partner_notes] MEMO, [partner_bank_name] "
        "VARCHAR (100), [partner_bank_branch] VARCHAR (100), [partner_bank_code] VARCHAR (20), [partner_bank_acc] "
        "VARCHAR (20), [partner_vat_registered] BOOLEAN DEFAULT 0, [partner_vat_code] VARCHAR (20), "
        "[partner_vat_acc] VARCHAR (20), [partner_prefer_payment] INTEGER DEFAULT 0, [default_price] INTEGER NOT NULL DEFAULT 1);"},
    {"partners", 9, 9, false,
        "CREATE TABLE [partners] "
        "([partner_id] INTEGER PRIMARY KEY UNIQUE, [partner_is_customer] BOOLEAN NOT NULL  DEFAULT 1, "
        "[partner_is_supplier] BOOLEAN NOT NULL  DEFAULT 1, [partner_name] VARCHAR (255) NOT NULL , [partner_city] "
        "VARCHAR (100), [partner_address] VARCHAR (255), [partner_tax_id] VARCHAR (20), [partner_bulstat] VARCHAR "
        "(20), [partner_mol] VARCHAR (100), [partner_phone] VARCHAR (255), [partner_fax] VARCHAR (100), "
        "[partner_email] VARCHAR (100), [partner_url] VARCHAR (255), [partner_notes] MEMO, [partner_bank_name] "
        "VARCHAR (100), [partner_bank_branch] VARCHAR (100), [partner_bank_code] VARCHAR (20), [partner_bank_acc] "
        "VARCHAR (20), [partner_vat_registered] BOOLEAN DEFAULT 0, [partner_vat_code] VARCHAR (20), "
        "[partner_vat_acc] VARCHAR (20), [partner_prefer_payment] INTEGER DEFAULT 0, [default_price] INTEGER NOT NULL DEFAULT 1, [use_eik] BOOL NOT NULL DEFAULT 0);"},
    {"supplies_partners", 1, 9, false,
        "CREATE TABLE [supplies_partners] ([doc_id] INTEGER, [doc_dt] DATETIME, [partner_name] VARCHAR "
        "(255), [partner_city] VARCHAR (100), [partner_address] VARCHAR (255), [partner_mol] VARCHAR (100), "
        "[partner_tax_id] VARCHAR (20), [partner_bulstat] VARCHAR (20), [partner_bank_name] VARCHAR (100), "
        "[partner_bank_branch] VARCHAR (100), [partner_bank_code] VARCHAR (20), [partner_bank_acc] VARCHAR (20), "
        "[partner_vat_registered] BOOLEAN DEFAULT 0, [partner_vat_code] VARCHAR (20), [partner_vat_acc] VARCHAR "
        "(20));"},
    {"supplies_items", 1, 8, false,
        "CREATE TABLE [supplies_items] ([doc_id] INTEGER DEFAULT 0, [doc_dt] DATETIME, [seq_id] INTEGER "
        "DEFAULT 0, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER DEFAULT 0, "
        "[item_units] VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC (13,2), [end_price] NUMERIC "
        "(13,2));"},
    {"production_cmp", 1, 8, false,
        "CREATE TABLE [production_cmp] ([doc_id] INTEGER NOT NULL , [doc_dt] DATETIME NOT NULL , [seq_id] "
        "INTEGER, [code] VARCHAR (50), [stock_name] VARCHAR (255), [group_id] INTEGER NOT NULL  DEFAULT 0, "
        "[units] VARCHAR (50), [quantity] NUMERIC (13, 3) NOT NULL  DEFAULT 0, [cost_price] NUMERIC (13, 2) "
        "NOT NULL  DEFAULT 0,[produced_by] VARCHAR (100));"},
    {"production_cmp_entries", 1, 8, false,
        "CREATE TABLE [production_cmp_entries] ([doc_id] INTEGER NOT NULL,[doc_dt] DATETIME NOT NULL,"
        "[owner_id] INTEGER NOT NULL,[code] VARCHAR (50) NOT NULL , [stock_name] VARCHAR (255), [stock_group] "
        "INTEGER NOT NULL  DEFAULT 0, [units] VARCHAR (50) NOT NULL, [quantity] NUMERIC (13, 3) NOT NULL  "
        "DEFAULT 0, [cost_price] NUMERIC (13, 2) NOT NULL  DEFAULT 0);"},
    {"soldmat", 1, 8, false,
        "CREATE TABLE [soldmat] ([doc_id] INTEGER DEFAULT 0, [doc_dt] DATETIME, [customer_id] INTEGER, "
        "[group_id] INTEGER, [part_of_code] VARCHAR (50), [code] VARCHAR (50), [quantity] NUMERIC (13, 3)  "
        "DEFAULT 0, [price] NUMERIC (13, 2)  DEFAULT 0, [total] NUMERIC (13, 2)  DEFAULT 0);"},
    {"revisions", 1, 6, false,
        "CREATE TABLE [revisions] ([doc_id] INTEGER, [doc_dt] DATETIME);"},
    {"revisions_cmp", 1, 8, false,
        "CREATE TABLE [revisions_cmp] ([doc_id] INTEGER, [doc_dt] DATETIME, [item_code] VARCHAR (50), "
        "[item_name] VARCHAR (255), [group_id] INTEGER DEFAULT 0, [group_name] VARCHAR (255), [item_units] "
        "VARCHAR (50), [projected_quantity] NUMERIC (13,3), [actual_quantity] NUMERIC (13,3), [cost_price] "
        "NUMERIC (13,2));"},
    {"offers", 1, 8, false,
        "CREATE TABLE [offers] ([doc_id] INTEGER UNIQUE PRIMARY KEY NOT NULL DEFAULT 0, [doc_dt] DATETIME, "
        "[to_person] VARCHAR (100), [subtitle] VARCHAR (255), [note] VARCHAR (255), [validity] VARCHAR (255), "
        "[signed_by] VARCHAR (100), [vat_used] BOOLEAN, [discount] NUMERIC (13,2));"},
    {"offers_cmp", 1, 8, false,
        "CREATE TABLE [offers_cmp] ([doc_id] INTEGER, [doc_dt] DATETIME, [rec_id] INTEGER UNIQUE PRIMARY "
        "KEY, [item_name] VARCHAR (255), [item_units] VARCHAR (50), [quantity] NUMERIC (13,2), [price] NUMERIC "
        "(13,2));"},
    {"cash_register", 1, 8, false,
        "CREATE TABLE [cash_register] ([rec_id] INTEGER PRIMARY KEY, [op_type] INTEGER NOT NULL  DEFAULT 0, "
        "[osnovanie] VARCHAR (255) NOT NULL , [doc_dt] DATETIME NOT NULL , [pay_to_dt] DATETIME NOT NULL , "
        "[description] VARCHAR (255) NOT NULL , [partner_id] INTEGER NOT NULL  DEFAULT 0, [amount] NUMERIC (13, "
        "2) NOT NULL  DEFAULT 0, [based_on_doc_id] INTEGER DEFAULT 0);"},
    {"gk_main", 1, 7, false, nullptr},

    // Tables that later versions added.
    {"stock_codes", 1, 2, false, nullptr},
    {"gk_settings", 1, 7, false, nullptr},
    {"gk_items", 1, 7, false, nullptr},
    {"stock_prices", 1, 13, false, nullptr},
    {"transfers_main", 1, 15, false, nullptr},
    {"transfers_items", 1, 15, false, nullptr},
    {"personnel", 1, 15, false, nullptr},
    {"stores", 1, 15, false, nullptr},
    {"stores_qtty", 1, 15, false, nullptr},
    {"similar_items", 1, 17, false, nullptr},
    {"stock_discounts", 1, 17, false, nullptr},
    {"transporters", 1, 22, false, nullptr},
    {"vat_reasons", 1, 23, false, nullptr},
    {"stocks_extended", 1, 23, false, nullptr},

    {"banks", 10, 15, false,
        "CREATE TABLE [banks] ([id] INTEGER, [name] VARCHAR (255), [branch] VARCHAR (255), "
        "[code] VARCHAR (20), [acc] VARCHAR (20), PRIMARY KEY ([id]));"},
    {"banks", 16, 16, false,
        "CREATE TABLE [banks] ([id] INTEGER, [name] VARCHAR (255), [branch] VARCHAR (255), "
        "[code] VARCHAR (20), [acc] VARCHAR (20), [hidden] BOOLEAN DEFAULT 0, PRIMARY KEY ([id]));"},

    {"stores", 16, 19, false,
        "CREATE TABLE [stores] ([id] integer NOT NULL  DEFAULT 0, [description] varchar (255) NOT NULL, "
        "[city] varchar (255) NOT NULL, [mol] varchar (255) NOT NULL, [invoice_auto] boolean NOT NULL  "
        "DEFAULT 1, [invoice_from] integer NOT NULL  DEFAULT 0, [invoice_to] integer NOT NULL  DEFAULT 0, "
        "[users] varchar(255) NOT NULL DEFAULT '', PRIMARY KEY ([id]));"},

    {"stocks", 9, 15, true,
        "CREATE TABLE [stocks] ([code] VARCHAR (50) NOT NULL, [stock_name] VARCHAR (255), [stock_group] "
        "INTEGER NOT NULL  DEFAULT 0, [units] VARCHAR (50) NOT NULL  DEFAULT '%s', [quantity] NUMERIC (13, "
        "3) NOT NULL  DEFAULT 0, [min_quantity] NUMERIC (13, 3) NOT NULL  DEFAULT 0, [cost_price] NUMERIC "
        "(13, 5) NOT NULL  DEFAULT 0, [price_1] NUMERIC (13, 2) NOT NULL  DEFAULT 0, [price_2] NUMERIC (13, "
        "2) NOT NULL  DEFAULT 0, [work_costs] NUMERIC (13, 5) NOT NULL  DEFAULT 0, [last_price] NUMERIC (13, "
        "5) NOT NULL  DEFAULT 0, [is_material] BOOLEAN NOT NULL  DEFAULT 0, [is_recipe] BOOLEAN NOT NULL  "
        "DEFAULT 0, [is_service] BOOLEAN NOT NULL  DEFAULT 0, [is_hidden] BOOLEAN NOT NULL  DEFAULT 0, "
        "[is_dirty] BOOLEAN NOT NULL DEFAULT 1);"},
    {"stocks", 16, 23, true,
        "CREATE TABLE [stocks] ([code] VARCHAR (50) NOT NULL, [stock_name] VARCHAR (255), [stock_group] "
        "INTEGER NOT NULL  DEFAULT 0, [units] VARCHAR (50) NOT NULL  DEFAULT '%s', [quantity] NUMERIC (13, "
        "3) NOT NULL  DEFAULT 0, [min_quantity] NUMERIC (13, 3) NOT NULL  DEFAULT 0, [cost_price] NUMERIC "
        "(13, 5) NOT NULL  DEFAULT 0, [price_1] NUMERIC (13, 2) NOT NULL  DEFAULT 0, [price_2] NUMERIC (13, "
        "2) NOT NULL  DEFAULT 0, [work_costs] NUMERIC (13, 5) NOT NULL  DEFAULT 0, [last_price] NUMERIC (13, "
        "5) NOT NULL  DEFAULT 0, [is_material] BOOLEAN NOT NULL  DEFAULT 0, [is_recipe] BOOLEAN NOT NULL  "
        "DEFAULT 0, [is_service] BOOLEAN NOT NULL  DEFAULT 0, [is_hidden] BOOLEAN NOT NULL  DEFAULT 0, "
        "[is_dirty] BOOLEAN NOT NULL DEFAULT 1, [location] VARCHAR(255) NOT NULL DEFAULT '', [barcode] "
        "VARCHAR(30) NOT NULL DEFAULT '', [use_secondary_unit] BOOLEAN NOT NULL DEFAULT 0, [secondary_unit] "
        "VARCHAR(20) NOT NULL DEFAULT '', [unit_conv_coef] NUMERIC(13,4) NOT NULL DEFAULT 1, price1_vat  "
        "BOOLEAN NOT NULL DEFAULT 0, price2_vat  BOOLEAN NOT NULL DEFAULT 0);"},

    {"requests_main", 1, 1, false, nullptr},
    {"requests_main", 2, 12, false,
        "CREATE TABLE [requests_main] ([doc_id] INTEGER UNIQUE PRIMARY KEY, [doc_dt] DATETIME, "
        "[partner_id] INTEGER, [partner_name] VARCHAR(255), [prepared_by] VARCHAR (100), [transported_by] "
        "VARCHAR (100), [notes] VARCHAR (255), [completed] BOOLEAN);"},
    {"requests_main", 13, 13, false,
        "CREATE TABLE [requests_main] ([doc_id] INTEGER UNIQUE PRIMARY KEY, [doc_dt] DATETIME, "
        "[partner_id] INTEGER, [partner_name] VARCHAR(255), [prepared_by] VARCHAR (100), [transported_by] "
        "VARCHAR (100), [notes] VARCHAR (255), [completed] BOOLEAN, [has_prices] BOOLEAN DEFAULT 0, "
        "[total] NUMERIC(13,5) DEFAULT 0);"},
    {"requests_main", 14, 17, false,
        "CREATE TABLE [requests_main] ([doc_id] INTEGER UNIQUE PRIMARY KEY, [doc_dt] DATETIME, "
        "[partner_id] INTEGER, [partner_name] VARCHAR(255), [prepared_by] VARCHAR (100), [transported_by] "
        "VARCHAR (100), [notes] VARCHAR (255), [completed] BOOLEAN, [has_prices] BOOLEAN DEFAULT 0, "
        "[total] NUMERIC(13,5) DEFAULT 0, [curr] VARCHAR(10));"},
    {"requests_items", 1, 1, false, nullptr},
    {"requests_items", 2, 12, false,
        "CREATE TABLE [requests_items] ([doc_id] INTEGER NOT NULL, [doc_dt] DATETIME, [partner_id] INTEGER, "
        "[seq_id] INTEGER, [name] VARCHAR (100), [code] VARCHAR (100), [supplier_code] VARCHAR(100), "
        "[units] VARCHAR(50), [qtty] NUMERIC(13,2), [notes] VARCHAR(255));"},
    {"requests_items", 13, 17, false,
        "CREATE TABLE [requests_items] ([doc_id] INTEGER NOT NULL, [doc_dt] DATETIME, [partner_id] INTEGER, "
        "[seq_id] INTEGER, [name] VARCHAR (100), [code] VARCHAR (100), [supplier_code] VARCHAR(100), "
        "[units] VARCHAR(50), [qtty] NUMERIC(13,2), [price] NUMERIC(13,5) DEFAULT 0, [sumprice] "
        "NUMERIC(13,5) DEFAULT 0, [notes] VARCHAR(255));"},

    {"users", 1, 14, false,
        "CREATE TABLE [users] ([username] VARCHAR (50) NOT NULL , [password] VARCHAR (50) NOT NULL , "
        "[realname] VARCHAR (100), [is_admin] BOOLEAN NOT NULL  DEFAULT 0, PRIMARY KEY ([username]));"},
    {"users", 15, 19, false,
        "CREATE TABLE [users] ([username] VARCHAR (50) NOT NULL , [password] VARCHAR (50) NOT NULL , "
        "[realname] VARCHAR (100), [is_admin] BOOLEAN NOT NULL  DEFAULT 0, [permissions] VARCHAR(255) NOT "
        "NULL DEFAULT '', PRIMARY KEY ([username]));"},
    {"users", 20, 23, false,
        "CREATE TABLE [users] ([username] VARCHAR (50) NOT NULL , [password] VARCHAR (50) NOT NULL , "
        "[realname] VARCHAR (100), [is_admin] BOOLEAN NOT NULL  DEFAULT 0, [permissions] VARCHAR(255) NOT "
        "NULL DEFAULT '', [signing_code] VARCHAR(100) NOT NULL DEFAULT '', PRIMARY KEY ([username]));"},

    {"production", 1, 15, false,
        "CREATE TABLE [production] ([doc_id] INTEGER, [doc_dt] DATETIME, [produced_by] VARCHAR (100), "
        "PRIMARY KEY ([doc_id]));"},
    {"production", 16, 17, false,
        "CREATE TABLE [production] ([doc_id] INTEGER, [doc_dt] DATETIME, [produced_by] VARCHAR (100), "
        "[store_id] INTEGER NOT NULL DEFAULT 0, PRIMARY KEY ([doc_id]));"},
    {"production_cmp_entries", 9, 15, true,
        "CREATE TABLE [production_cmp_entries] ([doc_id] INTEGER NOT NULL,[doc_dt] DATETIME NOT NULL,"
        "[owner_id] INTEGER NOT NULL,[code] VARCHAR (50) NOT NULL , [stock_name] VARCHAR (255), "
        "[stock_group] INTEGER NOT NULL  DEFAULT 0, [units] VARCHAR (50) NOT NULL  DEFAULT '%s', [quantity] "
        "NUMERIC (13, 3) NOT NULL  DEFAULT 0, [cost_price] NUMERIC (13, 5) NOT NULL  DEFAULT 0);"},
    {"production_cmp", 9, 15, false,
        "CREATE TABLE [production_cmp] ([doc_id] INTEGER NOT NULL , [doc_dt] DATETIME NOT NULL , [seq_id] "
        "INTEGER, [code] VARCHAR (50), [stock_name] VARCHAR (255), [group_id] INTEGER NOT NULL  DEFAULT 0, "
        "[units] VARCHAR (50), [quantity] NUMERIC (13, 3) NOT NULL  DEFAULT 0, [cost_price] NUMERIC (13, 5) "
        "NOT NULL  DEFAULT 0,[produced_by] VARCHAR (100));"},

    {"firmdata", 1, 12, false,
        "CREATE TABLE [firmdata] ([firm_name] VARCHAR (255) NOT NULL, [city] VARCHAR (255), [address] "
        "VARCHAR (255), [mol] VARCHAR (100), [tax_id] VARCHAR (20), [bulstat] VARCHAR (20), "
        "[vat_registered] BOOLEAN NOT NULL  DEFAULT 0, [vat_value] NUMERIC (2,2) DEFAULT 20);"},

    {"partners", 10, 13, false,
        "CREATE TABLE [partners] ([partner_id] INTEGER PRIMARY KEY UNIQUE, [partner_is_customer] BOOLEAN "
        "NOT NULL  DEFAULT 1, [partner_is_supplier] BOOLEAN NOT NULL  DEFAULT 1, [partner_name] VARCHAR "
        "(255) NOT NULL , [partner_city] VARCHAR (100), [partner_address] VARCHAR (255), [partner_tax_id] "
        "VARCHAR (20), [partner_bulstat] VARCHAR (20), [partner_mol] VARCHAR (100), [partner_phone] VARCHAR "
        "(255), [partner_fax] VARCHAR (100), [partner_email] VARCHAR (100), [partner_url] VARCHAR (255), "
        "[partner_notes] MEMO, [partner_bank_name] VARCHAR (100), [partner_bank_branch] VARCHAR (100), "
        "[partner_bank_code] VARCHAR (20), [partner_bank_acc] VARCHAR (20), [partner_vat_registered] "
        "BOOLEAN DEFAULT 0, [partner_prefer_payment] INTEGER DEFAULT 0, [default_price] INTEGER NOT NULL "
        "DEFAULT 1);"},
    {"partners", 14, 17, false,
        "CREATE TABLE [partners] ([partner_id] INTEGER PRIMARY KEY UNIQUE, [partner_is_customer] BOOLEAN "
        "NOT NULL  DEFAULT 1, [partner_is_supplier] BOOLEAN NOT NULL  DEFAULT 1, [partner_name] VARCHAR "
        "(255) NOT NULL , [partner_city] VARCHAR (100), [partner_address] VARCHAR (255), [partner_tax_id] "
        "VARCHAR (20), [partner_bulstat] VARCHAR (20), [partner_mol] VARCHAR (100), [partner_phone] VARCHAR "
        "(255), [partner_fax] VARCHAR (100), [partner_email] VARCHAR (100), [partner_url] VARCHAR (255), "
        "[partner_notes] MEMO, [partner_bank_name] VARCHAR (100), [partner_bank_branch] VARCHAR (100), "
        "[partner_bank_code] VARCHAR (20), [partner_bank_acc] VARCHAR (20), [partner_vat_registered] "
        "BOOLEAN DEFAULT 0, [partner_prefer_payment] INTEGER DEFAULT 0, [default_price] INTEGER NOT NULL "
        "DEFAULT 1, [partner_name_lat] VARCHAR (255) NOT NULL DEFAULT '', [partner_city_lat] VARCHAR (100) "
        "NOT NULL DEFAULT '', [partner_address_lat] VARCHAR (255) NOT NULL DEFAULT '', [partner_mol_lat] "
        "VARCHAR(100) NOT NULL DEFAULT '');"},
    {"partners", 18, 20, false,
        "CREATE TABLE [partners] ([partner_id] INTEGER PRIMARY KEY UNIQUE, [partner_is_customer] BOOLEAN "
        "NOT NULL  DEFAULT 1, [partner_is_supplier] BOOLEAN NOT NULL  DEFAULT 1, [partner_name] VARCHAR "
        "(255) NOT NULL , [partner_city] VARCHAR (100), [partner_address] VARCHAR (255), [partner_tax_id] "
        "VARCHAR (20), [partner_bulstat] VARCHAR (20), [partner_mol] VARCHAR (100), [partner_phone] VARCHAR "
        "(255), [partner_fax] VARCHAR (100), [partner_email] VARCHAR (100), [partner_url] VARCHAR (255), "
        "[partner_notes] MEMO, [partner_bank_name] VARCHAR (100), [partner_bank_branch] VARCHAR (100), "
        "[partner_bank_code] VARCHAR (20), [partner_bank_acc] VARCHAR (20), [partner_vat_registered] "
        "BOOLEAN DEFAULT 0, [partner_prefer_payment] INTEGER DEFAULT 0, [default_price] INTEGER NOT NULL "
        "DEFAULT 1, [partner_name_lat] VARCHAR (255) NOT NULL DEFAULT '', [partner_city_lat] VARCHAR (100) "
        "NOT NULL DEFAULT '', [partner_address_lat] VARCHAR (255) NOT NULL DEFAULT '', [partner_mol_lat] "
        "VARCHAR(100) NOT NULL DEFAULT '', [default_discount] NUMERIC(13,2) NOT NULL DEFAULT 0, "
        "[defer_payment] INTEGER NOT NULL DEFAULT 0, [responsible_person] VARCHAR(255) NOT NULL DEFAULT "
        "'');"},
    {"partners", 21, 22, false,
        "CREATE TABLE [partners] ([partner_id] INTEGER PRIMARY KEY UNIQUE, [partner_is_customer] BOOLEAN "
        "NOT NULL  DEFAULT 1, [partner_is_supplier] BOOLEAN NOT NULL DEFAULT 1, [partner_name] VARCHAR "
        "(255) NOT NULL , [partner_city] VARCHAR (100), [partner_address] VARCHAR (255), [partner_tax_id] "
        "VARCHAR (20), [partner_bulstat] VARCHAR (20), [partner_mol] VARCHAR (100), [partner_phone] VARCHAR "
        "(255), [partner_fax] VARCHAR (100), [partner_email] VARCHAR (100), [partner_url] VARCHAR (255), "
        "[partner_notes] MEMO, [partner_bank_name] VARCHAR (100), [partner_bank_branch] VARCHAR (100), "
        "[partner_bank_code] VARCHAR (20), [partner_bank_acc] VARCHAR (20), [partner_vat_registered] "
        "BOOLEAN DEFAULT 0, [partner_prefer_payment] INTEGER DEFAULT 0, [default_price] INTEGER NOT NULL "
        "DEFAULT 1, [partner_name_lat] VARCHAR (255) NOT NULL DEFAULT '', [partner_city_lat] VARCHAR (100) "
        "NOT NULL DEFAULT '', [partner_address_lat] VARCHAR (255) NOT NULL DEFAULT '', [partner_mol_lat] "
        "VARCHAR(100) NOT NULL DEFAULT '', [default_discount] NUMERIC(13,2) NOT NULL DEFAULT 0, "
        "[defer_payment] INTEGER NOT NULL DEFAULT 0, [responsible_person] VARCHAR(255) NOT NULL DEFAULT "
        "'', [is_hidden] BOOLEAN NOT NULL DEFAULT 0);"},

    {"stokovi_items", 3, 13, false,
        "CREATE TABLE [stokovi_items] ([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] "
        "INTEGER, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, [item_units] "
        "VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC (13,2), [end_price] NUMERIC (13,2), "
        "[vis_code] VARCHAR (100) NOT NULL DEFAULT '', [invoiced] BOOLEAN NOT NULL DEFAULT 0, [invoice_id] "
        "INTEGER NOT NULL DEFAULT 0);"},
    {"stokovi_items", 14, 15, false,
        "CREATE TABLE [stokovi_items] ([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] "
        "INTEGER, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, [item_units] "
        "VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC (13,2), [end_price] NUMERIC (13,2), "
        "[vis_code] VARCHAR (100) NOT NULL DEFAULT '', [invoiced] BOOLEAN NOT NULL DEFAULT 0, [invoice_id] "
        "INTEGER NOT NULL DEFAULT 0, [cost_price] NUMERIC (13,5) NOT NULL DEFAULT 0);"},
    {"stokovi_items", 16, 16, false,
        "CREATE TABLE [stokovi_items] ([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] "
        "INTEGER, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, [item_units] "
        "VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC (13,2), [end_price] NUMERIC (13,2), "
        "[vis_code] VARCHAR (100) NOT NULL DEFAULT '', [invoiced] BOOLEAN NOT NULL DEFAULT 0, [invoice_id] "
        "INTEGER NOT NULL DEFAULT 0, [cost_price] NUMERIC (13,5) NOT NULL DEFAULT 0, [store_id] INTEGER NOT "
        "NULL DEFAULT 0);"},
    {"stokovi_items", 17, 23, false,
        "CREATE TABLE [stokovi_items] ([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] "
        "INTEGER, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, [item_units] "
        "VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC (13,2), [discount] NUMERIC(13,2) NOT NULL "
        "DEFAULT 0, [discount_sum] NUMERIC(13, 2) NOT NULL DEFAULT 0, [end_price] NUMERIC (13,2), [vis_code] "
        "VARCHAR (100) NOT NULL DEFAULT '', [invoiced] BOOLEAN NOT NULL DEFAULT 0, [invoice_id] INTEGER NOT "
        "NULL DEFAULT 0, [cost_price] NUMERIC (13,5) NOT NULL DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT "
        "0);"},

    {"invoices_main", 10, 10, false,
        "CREATE TABLE [invoices_main] ([doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), "
        "[received_by] VARCHAR (100), [compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), "
        "[partner_id] INTEGER, [osnovanie] VARCHAR (255), [place] VARCHAR (100), [object] VARCHAR (100), "
        "[recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] INTEGER DEFAULT 0, [discount] NUMERIC (13,2), "
        "[slovom] VARCHAR (255), [all_sum] NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] "
        "NUMERIC (13,2), [vat_sum] NUMERIC (13,2), [total_sum] NUMERIC (13,2), [tax_event_dt] DATETIME, "
        "[osnovanie_vat] VARCHAR(255) NOT NULL DEFAULT '', [new_vehicle] VARCHAR(255) NOT NULL DEFAULT "
        "'');"},
    {"invoices_main", 11, 15, false,
        "CREATE TABLE [invoices_main] ([doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), "
        "[received_by] VARCHAR (100), [compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), "
        "[partner_id] INTEGER, [osnovanie] VARCHAR (255), [place] VARCHAR (100), [object] VARCHAR (100), "
        "[recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] INTEGER DEFAULT 0, [discount] NUMERIC (13,2), "
        "[slovom] VARCHAR (255), [all_sum] NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] "
        "NUMERIC (13,2), [vat_sum] NUMERIC (13,2), [total_sum] NUMERIC (13,2), [tax_event_dt] DATETIME, "
        "[osnovanie_vat] VARCHAR(255) NOT NULL DEFAULT '', [new_vehicle] VARCHAR(255) NOT NULL DEFAULT '', "
        "[doc_type] INTEGER NOT NULL DEFAULT 0, [to_invoice] INTEGER NOT NULL DEFAULT 0, [to_invoice_dt] "
        "DATETIME NOT NULL DEFAULT '');"},
    {"invoices_main", 16, 19, false,
        "CREATE TABLE [invoices_main] ([doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), "
        "[received_by] VARCHAR (100), [compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), "
        "[partner_id] INTEGER, [osnovanie] VARCHAR (255), [place] VARCHAR (100), [object] VARCHAR (100), "
        "[recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] INTEGER DEFAULT 0, [discount] NUMERIC (13,2), "
        "[slovom] VARCHAR (255), [all_sum] NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] "
        "NUMERIC (13,2), [vat_sum] NUMERIC (13,2), [total_sum] NUMERIC (13,2), [tax_event_dt] DATETIME, "
        "[osnovanie_vat] VARCHAR(255) NOT NULL DEFAULT '', [new_vehicle] VARCHAR(255) NOT NULL DEFAULT '', "
        "[doc_type] INTEGER NOT NULL DEFAULT 0, [to_invoice] INTEGER NOT NULL DEFAULT 0, [to_invoice_dt] "
        "DATETIME NOT NULL DEFAULT '', [canceled] INTEGER NOT NULL DEFAULT 0, [store_id] INTEGER NOT NULL "
        "DEFAULT 0);"},
    {"invoices_items", 3, 13, false,
        "CREATE TABLE [invoices_items] ([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] "
        "INTEGER, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, [item_units] "
        "VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC (13,2), [end_price] NUMERIC (13,2), "
        "[vis_code] VARCHAR(100) NOT NULL DEFAULT '');"},
    {"invoices_items", 14, 15, false,
        "CREATE TABLE [invoices_items] ([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] "
        "INTEGER, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, [item_units] "
        "VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC (13,2), [end_price] NUMERIC (13,2), "
        "[vis_code] VARCHAR(100) NOT NULL DEFAULT '', [cost_price] NUMERIC (13,5) NOT NULL DEFAULT 0);"},
    {"invoices_items", 16, 16, false,
        "CREATE TABLE [invoices_items] ([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] "
        "INTEGER, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, [item_units] "
        "VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC (13,2), [end_price] NUMERIC (13,2), "
        "[vis_code] VARCHAR(100) NOT NULL DEFAULT '', [cost_price] NUMERIC (13,5) NOT NULL DEFAULT 0, "
        "[canceled] INTEGER NOT NULL DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0);"},
    {"invoices_items", 17, 23, false,
        "CREATE TABLE [invoices_items] ([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] "
        "INTEGER, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, [item_units] "
        "VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC (13,2), [discount] NUMERIC(13,2) NOT NULL "
        "DEFAULT 0, [discount_sum] NUMERIC(13, 2) NOT NULL DEFAULT 0, [end_price] NUMERIC (13,2), [vis_code] "
        "VARCHAR(100) NOT NULL DEFAULT '', [cost_price] NUMERIC (13,5) NOT NULL DEFAULT 0, [canceled] "
        "INTEGER NOT NULL DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0);"},

    {"proforms_main", 10, 19, false,
        "CREATE TABLE [proforms_main] ([doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), "
        "[received_by] VARCHAR (100), [compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), "
        "[partner_id] INTEGER, [osnovanie] VARCHAR (255), [place] VARCHAR (100), [object] VARCHAR (100), "
        "[recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] INTEGER DEFAULT 0, [discount] NUMERIC (13,2), "
        "[slovom] VARCHAR (255), [invoiced] BOOLEAN, [invoice_id] INTEGER, [all_sum] NUMERIC (13,2), "
        "[discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC (13,2), [vat_sum] NUMERIC (13,2), "
        "[total_sum] NUMERIC (13,2), [tax_event_dt] DATETIME, [osnovanie_vat] VARCHAR(255) NOT NULL DEFAULT "
        "'', [new_vehicle] VARCHAR(255) NOT NULL DEFAULT '');"},
    {"proforms_items", 1, 16, false,
        "CREATE TABLE [proforms_items] ([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] "
        "INTEGER, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, [item_units] "
        "VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC (13,2), [end_price] NUMERIC (13,2));"},
    {"proforms_items", 17, 23, false,
        "CREATE TABLE [proforms_items] ([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] "
        "INTEGER, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, [item_units] "
        "VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC (13,2), [discount] NUMERIC(13,2) NOT NULL "
        "DEFAULT 0, [discount_sum] NUMERIC(13, 2) NOT NULL DEFAULT 0, [end_price] NUMERIC (13,2));"},

    {"supplies_main", 1, 13, false,
        "CREATE TABLE [supplies_main] ([doc_id] INTEGER PRIMARY KEY UNIQUE, [doc_dt] DATETIME, [given_by] "
        "VARCHAR (100), [received_by] VARCHAR (100), [partner_id] INTEGER, [pay_dt] DATETIME, [discount] "
        "NUMERIC (13,2), [all_sum] NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC "
        "(13,2), [vat_sum] NUMERIC (13,2), [total_sum] NUMERIC (13,2));"},
    {"supplies_main", 14, 15, false,
        "CREATE TABLE [supplies_main] ([doc_id] INTEGER PRIMARY KEY UNIQUE, [doc_dt] DATETIME, [given_by] "
        "VARCHAR (100), [received_by] VARCHAR (100), [partner_id] INTEGER, [pay_dt] DATETIME, [discount] "
        "NUMERIC (13,2), [all_sum] NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC "
        "(13,2), [vat_sum] NUMERIC (13,2), [total_sum] NUMERIC (13,2), [invoice_no] varchar(30) NOT NULL "
        "DEFAULT '');"},
    {"supplies_main", 16, 16, false,
        "CREATE TABLE [supplies_main] ([doc_id] INTEGER PRIMARY KEY UNIQUE, [doc_dt] DATETIME, [given_by] "
        "VARCHAR (100), [received_by] VARCHAR (100), [partner_id] INTEGER, [pay_dt] DATETIME, [discount] "
        "NUMERIC (13,2), [all_sum] NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC "
        "(13,2), [vat_sum] NUMERIC (13,2), [total_sum] NUMERIC (13,2), [invoice_no] varchar(30) NOT NULL "
        "DEFAULT '', [transported_by] varchar(30) NOT NULL DEFAULT '', [store_id] INTEGER NOT NULL DEFAULT "
        "0);"},
    {"supplies_main", 17, 17, false,
        "CREATE TABLE [supplies_main] ([doc_id] INTEGER PRIMARY KEY UNIQUE, [doc_dt] DATETIME, [given_by] "
        "VARCHAR (100), [received_by] VARCHAR (100), [partner_id] INTEGER, [pay_dt] DATETIME, [discount] "
        "NUMERIC (13,2), [all_sum] NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC "
        "(13,2), [vat_sum] NUMERIC (13,2), [total_sum] NUMERIC (13,2), [invoice_no] varchar(30) NOT NULL "
        "DEFAULT '', [transported_by] varchar(30) NOT NULL DEFAULT '', [transport_costs] NUMERIC (13,5) NOT "
        "NULL DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0);"},
    {"supplies_partners", 10, 17, false,
        "CREATE TABLE [supplies_partners] ([doc_id] INTEGER PRIMARY KEY, [doc_dt] DATETIME, [partner_name] "
        "VARCHAR (255) NOT NULL , [partner_city] VARCHAR (100), [partner_address] VARCHAR (255), "
        "[partner_mol] VARCHAR (100), [partner_tax_id] VARCHAR (20), [partner_bulstat] VARCHAR (20), "
        "[partner_bank_name] VARCHAR (100), [partner_bank_branch] VARCHAR (100), [partner_bank_code] "
        "VARCHAR (20), [partner_bank_acc] VARCHAR (20), [partner_vat_registered] BOOLEAN DEFAULT 0);"},
    {"supplies_items", 9, 13, false,
        "CREATE TABLE [supplies_items] ([doc_id] INTEGER DEFAULT 0, [doc_dt] DATETIME, [seq_id] INTEGER "
        "DEFAULT 0, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER DEFAULT 0, "
        "[item_units] VARCHAR (20), [quantity] NUMERIC (13,3), [price] NUMERIC (13,5), [end_price] NUMERIC "
        "(13,5));"},
    {"supplies_items", 14, 15, false,
        "CREATE TABLE [supplies_items] ([doc_id] INTEGER DEFAULT 0, [doc_dt] DATETIME, [seq_id] INTEGER "
        "DEFAULT 0, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER DEFAULT 0, "
        "[item_units] VARCHAR (20), [quantity] NUMERIC (13,3), [price] NUMERIC (13,5), [end_price] NUMERIC "
        "(13,5), [invoice_no] varchar(30) NOT NULL DEFAULT '');"},
    {"supplies_items", 16, 16, false,
        "CREATE TABLE [supplies_items] ([doc_id] INTEGER DEFAULT 0, [doc_dt] DATETIME, [seq_id] INTEGER "
        "DEFAULT 0, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER DEFAULT 0, "
        "[item_units] VARCHAR (20), [quantity] NUMERIC (13,3), [price] NUMERIC (13,5), [end_price] NUMERIC "
        "(13,5), [invoice_no] varchar(30) NOT NULL DEFAULT '', [secondary_units] VARCHAR(30) NOT NULL "
        "DEFAULT '', [secondary_units_qtty] NUMERIC(13, 3) NOT NULL DEFAULT 0, [secondary_units_price] "
        "NUMERIC(13, 5) NOT NULL DEFAULT 0, [secondary_units_conv_coef] NUMERIC(13,5) NOT NULL DEFAULT 1, "
        "[store_id] INTEGER NOT NULL DEFAULT 0);"},
    {"supplies_items", 17, 18, false,
        "CREATE TABLE [supplies_items] ([doc_id] INTEGER DEFAULT 0, [doc_dt] DATETIME, [seq_id] INTEGER "
        "DEFAULT 0, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER DEFAULT 0, "
        "[item_units] VARCHAR (20), [quantity] NUMERIC (13,3), [price] NUMERIC (13,5), [end_price] NUMERIC "
        "(13,5), [invoice_no] varchar(30) NOT NULL DEFAULT '', [secondary_units] VARCHAR(30) NOT NULL "
        "DEFAULT '', [secondary_units_qtty] NUMERIC(13, 3) NOT NULL DEFAULT 0, [secondary_units_price] "
        "NUMERIC(13, 5) NOT NULL DEFAULT 0, [secondary_units_conv_coef] NUMERIC(13,5) NOT NULL DEFAULT 1, "
        "[transport_costs] NUMERIC (13,5) NOT NULL DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0);"},

    {"stokovi_main", 10, 10, false,
        "CREATE TABLE [stokovi_main] ([doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), "
        "[received_by] VARCHAR (100), [compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), "
        "[partner_id] INTEGER, [osnovanie] VARCHAR (255), [place] VARCHAR (100), [object] VARCHAR (100), "
        "[recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] INTEGER DEFAULT 0, [discount] NUMERIC (13,2), "
        "[slovom] VARCHAR (255), [invoiced] BOOLEAN, [invoice_id] INTEGER, [all_sum] NUMERIC (13,2), "
        "[discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC (13,2), [vat_sum] NUMERIC (13,2), "
        "[total_sum] NUMERIC (13,2), [tax_event_dt] DATETIME, [osnovanie_vat] VARCHAR(255) NOT NULL DEFAULT "
        "'', [new_vehicle] VARCHAR(255) NOT NULL DEFAULT '');"},
    {"stokovi_main", 11, 15, false,
        "CREATE TABLE [stokovi_main] ([doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), "
        "[received_by] VARCHAR (100), [compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), "
        "[partner_id] INTEGER, [osnovanie] VARCHAR (255), [place] VARCHAR (100), [object] VARCHAR (100), "
        "[recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] INTEGER DEFAULT 0, [discount] NUMERIC (13,2), "
        "[slovom] VARCHAR (255), [invoiced] BOOLEAN, [invoice_id] INTEGER, [all_sum] NUMERIC (13,2), "
        "[discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC (13,2), [vat_sum] NUMERIC (13,2), "
        "[total_sum] NUMERIC (13,2), [tax_event_dt] DATETIME, [osnovanie_vat] VARCHAR(255) NOT NULL DEFAULT "
        "'', [new_vehicle] VARCHAR(255) NOT NULL DEFAULT '', [doc_type] INTEGER NOT NULL DEFAULT 0);"},
    {"stokovi_main", 16, 19, false,
        "CREATE TABLE [stokovi_main] ([doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), "
        "[received_by] VARCHAR (100), [compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), "
        "[partner_id] INTEGER, [osnovanie] VARCHAR (255), [place] VARCHAR (100), [object] VARCHAR (100), "
        "[recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] INTEGER DEFAULT 0, [discount] NUMERIC (13,2), "
        "[slovom] VARCHAR (255), [invoiced] BOOLEAN, [invoice_id] INTEGER, [all_sum] NUMERIC (13,2), "
        "[discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC (13,2), [vat_sum] NUMERIC (13,2), "
        "[total_sum] NUMERIC (13,2), [tax_event_dt] DATETIME, [osnovanie_vat] VARCHAR(255) NOT NULL DEFAULT "
        "'', [new_vehicle] VARCHAR(255) NOT NULL DEFAULT '', [doc_type] INTEGER NOT NULL DEFAULT 0, "
        "[store_id] INTEGER NOT NULL DEFAULT 0);"},

    {"cash_register", 9, 15, false,
        "CREATE TABLE [cash_register] ([rec_id] INTEGER PRIMARY KEY, [op_type] INTEGER NOT NULL  DEFAULT 0, "
        "[osnovanie] VARCHAR (255) NOT NULL , [doc_dt] DATETIME NOT NULL , [pay_to_dt] DATETIME NOT NULL , "
        "[description] VARCHAR (255) NOT NULL , [partner_id] INTEGER NOT NULL  DEFAULT 0, [amount] NUMERIC "
        "(13, 2) NOT NULL  DEFAULT 0, [based_on_doc_id] INTEGER DEFAULT 0, [bank_payment] BOOLEAN NOT NULL "
        "DEFAULT 0);"},
    {"cash_register", 16, 17, false,
        "CREATE TABLE [cash_register] ([rec_id] INTEGER PRIMARY KEY, [op_type] INTEGER NOT NULL  DEFAULT 0, "
        "[osnovanie] VARCHAR (255) NOT NULL , [doc_dt] DATETIME NOT NULL , [pay_to_dt] DATETIME NOT NULL , "
        "[description] VARCHAR (255) NOT NULL , [partner_id] INTEGER NOT NULL  DEFAULT 0, [amount] NUMERIC "
        "(13, 2) NOT NULL  DEFAULT 0, [based_on_doc_id] INTEGER DEFAULT 0, [bank_payment] BOOLEAN NOT NULL "
        "DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0);"},
    {"soldmat", 9, 15, false,
        "CREATE TABLE [soldmat] ([doc_id] INTEGER DEFAULT 0, [doc_dt] DATETIME, [customer_id] INTEGER, "
        "[group_id] INTEGER, [part_of_code] VARCHAR (50), [code] VARCHAR (50), [quantity] NUMERIC (13, 3)  "
        "DEFAULT 0, [price] NUMERIC (13, 5)  DEFAULT 0, [total] NUMERIC (13, 5)  DEFAULT 0);"},
    {"revisions_cmp", 9, 15, false,
        "CREATE TABLE [revisions_cmp] ([doc_id] INTEGER, [doc_dt] DATETIME, [item_code] VARCHAR (50), "
        "[item_name] VARCHAR (255), [group_id] INTEGER DEFAULT 0, [group_name] VARCHAR (255), [item_units] "
        "VARCHAR (50), [projected_quantity] NUMERIC (13,3), [actual_quantity] NUMERIC (13,3), [cost_price] "
        "NUMERIC (13,5));"},
    {"revisions", 7, 15, false,
        "CREATE TABLE [revisions] ([doc_id] INTEGER, [doc_dt] DATETIME, [notes] VARCHAR(255) NOT NULL "
        "DEFAULT '');"},
    {"offers", 9, 17, false,
        "CREATE TABLE [offers] ([doc_id] INTEGER UNIQUE PRIMARY KEY NOT NULL DEFAULT 0, [doc_dt] DATETIME, "
        "[to_person] VARCHAR (100), [subtitle] VARCHAR (255), [note] VARCHAR (255), [validity] VARCHAR "
        "(255), [signed_by] VARCHAR (100), [vat_used] BOOLEAN, [discount] NUMERIC (13,2));"},
    {"offers", 18, 23, false,
        "CREATE TABLE [offers] ([doc_id] INTEGER UNIQUE NOT NULL DEFAULT 0, [doc_dt] DATETIME, [to_person] "
        "VARCHAR (100), [subtitle] VARCHAR (255), [note] VARCHAR (255), [validity] VARCHAR (255), "
        "[signed_by] VARCHAR (100), [vat_used] BOOLEAN, [discount] NUMERIC (13,2));"},
    {"offers_cmp", 9, 15, false,
        "CREATE TABLE [offers_cmp] ([doc_id] INTEGER, [doc_dt] DATETIME, [rec_id] INTEGER UNIQUE PRIMARY "
        "KEY, [item_name] VARCHAR (255), [item_units] VARCHAR (50), [quantity] NUMERIC (13,2), [price] "
        "NUMERIC (13,2));"},
    {"offers_cmp", 16, 23, false,
        "CREATE TABLE [offers_cmp] ([doc_id] INTEGER, [doc_dt] DATETIME, [rec_id] INTEGER UNIQUE PRIMARY "
        "KEY, [item_code] VARCHAR(255), [item_name] VARCHAR (255), [item_units] VARCHAR (50), [quantity] "
        "NUMERIC (13,2), [price] NUMERIC (13,2));"},
    {"gk_main", 8, 17, false,
        "CREATE TABLE [gk_main] ([doc_id] INTEGER UNIQUE PRIMARY KEY NOT NULL, [doc_dt] DATETIME NOT NULL, "
        "[customer_id] INTEGER NOT NULL, [customer_name] VARCHAR(255) NOT NULL, [received_by] VARCHAR(255) "
        "NOT NULL, [to_doc_mode] INTEGER NOT NULL DEFAULT 0, [to_doc_id] INTEGER NOT NULL DEFAULT 0, "
        "[gk_term] INTEGER NOT NULL DEFAULT 0, [cond_placement] INTEGER NOT NULL DEFAULT 0, [cond_text] "
        "VARCHAR(255) );"},
    {"gk_main", 18, 23, false,
        "CREATE TABLE [gk_main] ([doc_id] INTEGER UNIQUE NOT NULL, [doc_dt] DATETIME NOT NULL, [customer_id] "
        "INTEGER NOT NULL, [customer_name] VARCHAR(255) NOT NULL, [received_by] VARCHAR(255) NOT NULL, "
        "[to_doc_mode] INTEGER NOT NULL DEFAULT 0, [to_doc_id] INTEGER NOT NULL DEFAULT 0, [gk_term] INTEGER "
        "NOT NULL DEFAULT 0, [cond_placement] INTEGER NOT NULL DEFAULT 0, [cond_text] VARCHAR(255) );"},
    {"stock_prices", 14, 16, false,
        "CREATE TABLE [stock_prices] ([rec_id] INTEGER UNIQUE PRIMARY KEY, [stock_code] VARCHAR(50), "
        "[partner_id] INTEGER, [partner_price] NUMERIC(13, 5) NOT NULL DEFAULT 0);"},
    // clang-format on
};

// Returns the first entry, in array order, whose table name matches and whose range contains the
// version. If two ranges for one table ever overlapped, the earlier entry would be used and the
// later one would never be reached, so a new range must not overlap the ranges already listed for
// that table.
const LegacySchema::Layout* FindLayout(const char* table, int version) {
    // A plain linear scan over the whole array on every lookup. CreateAll calls this once per
    // table of the current schema, so building one database costs one pass per table.
    for (const LegacySchema::Layout& layout : kLayouts) {
        // Both ends of the range are inclusive. For example, "banks" at version 10 skips the 1..2
        // and 3..9 entries and matches 10..15, and "banks" at 16 matches the single-version entry
        // 16..16. Names are compared as exact C strings, so letter case must match the names in
        // SchemaStatements.
        if (qstrcmp(layout.table, table) == 0 && layout.since <= version && version <= layout.until)
            return &layout;
    }
    // No entry covers this table at this version, which covers versions past every recorded range
    // and versions below 1. The caller treats this as "the table already had its current layout"
    // and falls back to the current statement; it does not mean the table was absent.
    return nullptr;
}

} // namespace

namespace LegacySchema {

// Exposes the whole static table, in the order written, including the entries whose statement is
// null. The span points into storage that lives for the whole program, so callers may keep it.
std::span<const Layout> Layouts() {
    // The array converts to a span whose size comes from the array itself, so adding or removing
    // entries in kLayouts needs no change here.
    return kLayouts;
}

// Chooses the statement in three cases. No layout covers the version: the current schema's
// statement is used. A layout with a null statement: the table did not exist yet and the result is
// empty. Otherwise the recorded text is used, with the unit default filled in where the entry asks
// for it. For example, "stores" at version 10 gives an empty result, at 17 its 16..19 text, and at
// 23 the current statement.
QByteArray CreateTableStatement(const SchemaStatements::Table& table, int version) {
    // The table is looked up by its name in the current schema, so a layout counts only if its
    // name matches exactly a table that SchemaStatements still lists.
    const Layout* layout = FindLayout(table.name, version);
    // Example: "partners" at version 23 matches no entry, because its last range ends at 22, so
    // the current statement is returned unchanged. The same happens for "transporters" at 23 and
    // "vat_reasons" at 24.
    if (layout == nullptr)
        return SchemaStatements::CreateTableStatement(table);
    // An empty result is the signal CreateAll uses to skip a table. For example, "transfers_main"
    // yields nothing for any version from 1 to 15, so it is first created at 16 from the current
    // schema.
    if (layout->statement == nullptr)
        return {};
    // Only entries flagged this way carry a single %s, inside the units column's DEFAULT '%s'.
    // These are the stocks ranges 3..8, 9..15 and 16..23 and production_cmp_entries 9..15. The
    // unit text goes through ToAnsi and is passed as the one format argument, so the stored
    // default matches the text as that conversion encodes it.
    if (layout->unitDefault)
        return SqlGateway::Format(layout->statement, ToAnsi(u"бр."_s).constData());
    // The unflagged texts are returned verbatim without formatting, so any percent sign in them
    // would stay literal. The QByteArray is built from the null-terminated static text.
    return layout->statement;
}

// Creates every current table in the form it had at the version, then records the version. It
// stops at the first statement that fails and reports the table name with the failure text. The
// tables created before that failure are left in the database, since this function does not drop
// them. The result is true only if every table and the version record were written.
bool CreateAll(sqlite* db, int version, QByteArray* error) {
    // The loop walks the current schema's table list, in its order. A kLayouts entry for a name
    // that this list no longer contains is never consulted. The order matters only if a statement
    // depends on a table made earlier.
    for (const SchemaStatements::Table& table : SchemaStatements::Tables()) {
        // Each table gets its own statement. For example, at version 5 "stocks" gets its 3..8 text
        // with the unit default filled in, and "settings" gets its 3..5 text with three boolean
        // columns.
        const QByteArray statement = CreateTableStatement(table, version);
        // The table did not exist at this version, so nothing is created for it and the loop moves
        // on. Skipping here is not treated as an error.
        if (statement.isEmpty())
            continue;
        // Each statement runs on its own. A failure leaves the tables that earlier loop passes
        // already made.
        const SqlOutcome outcome = SqlGateway::TryExec(db, statement);
        // Only the first failure is reported; the tables after it in the list are not attempted.
        if (!outcome.ok()) {
            *error = QByteArray(table.name) + ": " + outcome.error;
            // The error names the table so that a bad recorded text can be traced, e.g. "stocks: "
            // followed by the SQLite message. The version record below is not written on this
            // path.
            return false;
        }
    }
    // Up to version 8 the version is the one row of its own table.
    const QByteArray record =
        version <= 8
            ? SqlGateway::Format(
                  "CREATE TABLE [version] ([version] VARCHAR (10)); INSERT INTO [version] VALUES('%d');",
                  version)
            : SqlGateway::Format("REPLACE INTO settings VALUES('dbversion', '%d');", version);
    // Up to version 8 the record text holds two statements, CREATE and INSERT, so it relies on
    // TryExec running every statement in the string. For example, version 5 stores the text '5' as
    // the only row of [version]. From version 9 the number goes into settings under 'dbversion',
    // e.g. '12' for version 12. By then settings comes from the current statement, because no
    // settings layout reaches past version 5.
    const SqlOutcome recorded = SqlGateway::TryExec(db, record);
    *error = recorded.error;
    // The error is assigned from this outcome whether or not it succeeded. A caller should
    // therefore read the error only when false is returned.
    return recorded.ok();
}

} // namespace LegacySchema
