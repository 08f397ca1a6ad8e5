/*
 * Holds the fixed text of the schema's tables and indexes and hands it out through static
 * functions. Tables and IndexStatements expose the constant arrays as spans. CreateTableStatement
 * finds one table by its bare name and turns its entry into SQL that can run. Only stocks and
 * production_cmp_entries are flagged, because their units default is a %s placeholder that only
 * CreateTableStatement fills; a caller running Table::statement directly gets the placeholder as
 * written. Each index names a table from the list, so the indexes can run only once those tables
 * exist.
 */
#include "app/data/SchemaStatements.h"

#include "app/data/SqlGateway.h"
#include "helperfunc/TextConversion.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Each text runs exactly as written, brackets, double spaces and the missing semicolon of the last
// one included, so that new files and upgraded ones get the very same tables.
constexpr SchemaStatements::Table kTables[] = {
    // clang-format off
    {"similar_items", false,
        "CREATE TABLE [similar_items]([item_code] varchar (255) NOT NULL, "
        "[similar_code] varchar (255) NOT NULL);"},
    {"stock_discounts", false,
        "CREATE TABLE [stock_discounts]([rec_id] INTEGER UNIQUE PRIMARY KEY, "
        "[stock_code] varchar (255) NOT NULL, [partner_id] integer NOT NULL, "
        "[discount] numeric (13,2) NOT NULL  DEFAULT 0);"},
    {"transfers_main", false,
        "CREATE TABLE [transfers_main] (doc_id INTEGER NOT NULL, doc_dt DATETIME, "
        "object_from INTEGER NOT NULL, object_to INTEGER NOT NULL, given_by VARCHAR(255) NOT NULL, "
        "received_by VARCHAR(255) NOT NULL, transported_by VARCHAR(255) NOT NULL, "
        "reason VARCHAR(255) NOT NULL, total_value NUMERIC(13,5) NOT NULL DEFAULT 0);"},
    {"transfers_items", false,
        "CREATE TABLE [transfers_items] (doc_id INTEGER NOT NULL, doc_dt DATETIME, "
        "id INTEGER NOT NULL, item_code VARCHAR(255) NOT NULL, item_name VARCHAR(255) NOT NULL, "
        "item_group INTEGER NOT NULL DEFAULT 0, item_units VARCHAR(50) NOT NULL, "
        "item_qtty NUMERIC(13,3) NOT NULL DEFAULT 0, item_costprice NUMERIC(13,5) NOT NULL DEFAULT 0, "
        "item_costprice_total NUMERIC(13,5) NOT NULL DEFAULT 0, store_from INTEGER NOT NULL, "
        "store_to INTEGER NOT NULL);"},
    {"personnel", false,
        "CREATE TABLE [personnel] ([full_name] VARCHAR(255) NOT NULL  DEFAULT '', "
        "PRIMARY KEY ([full_name]));"},
    {"stores", false,
        "CREATE TABLE [stores] ([id] integer NOT NULL  DEFAULT 0, "
        "[description] varchar (255) NOT NULL, [city] varchar (255) NOT NULL, "
        "[mol] varchar (255) NOT NULL, [invoice_auto] boolean NOT NULL  DEFAULT 1, "
        "[invoice_from] integer NOT NULL  DEFAULT 0, [invoice_to] integer NOT NULL  DEFAULT 0, "
        "[users] varchar(255) NOT NULL DEFAULT '', [is_hidden] BOOLEAN NOT NULL DEFAULT 0, "
        "PRIMARY KEY ([id]));"},
    {"stores_qtty", false,
        "CREATE TABLE [stores_qtty] ([store_id] INTEGER NOT NULL DEFAULT 0, "
        "[code] VARCHAR (50) NOT NULL, [quantity] NUMERIC(13,3) NOT NULL DEFAULT 0);"},
    {"units", false,
        "CREATE TABLE [units] ([unit] VARCHAR (50) NOT NULL, PRIMARY KEY ([unit]));"},
    {"banks", false,
        "CREATE TABLE [banks] ([id] INTEGER, [name] VARCHAR (255), [branch] VARCHAR (255), "
        "[code] VARCHAR (20), [acc] VARCHAR (20), [hidden] BOOLEAN DEFAULT 0, "
        "[defacc] BOOLEAN NOT NULL DEFAULT 0, PRIMARY KEY ([id]));"},
    {"groups", false,
        "CREATE TABLE [groups] ([id] INTEGER, [name] VARCHAR (255), "
        "[parent_id] INTEGER,PRIMARY KEY ([id]));"},
    {"stocks", true,
        "CREATE TABLE stocks ([code] VARCHAR (50) NOT NULL, [stock_name] VARCHAR (255), "
        "[stock_group] INTEGER NOT NULL  DEFAULT 0, [units] VARCHAR (50) NOT NULL  DEFAULT '%s', "
        "[quantity] NUMERIC (13, 3) NOT NULL  DEFAULT 0, [min_quantity] NUMERIC (13, "
        "3) NOT NULL  DEFAULT 0, [cost_price] NUMERIC (13, 5) NOT NULL  DEFAULT 0, "
        "[price_1] NUMERIC (13, 2) NOT NULL  DEFAULT 0, [price_2] NUMERIC (13, 2) NOT NULL  DEFAULT 0, "
        "[work_costs] NUMERIC (13, 5) NOT NULL  DEFAULT 0, [last_price] NUMERIC (13, "
        "5) NOT NULL  DEFAULT 0, [is_material] BOOLEAN NOT NULL  DEFAULT 0, "
        "[is_recipe] BOOLEAN NOT NULL  DEFAULT 0, [is_service] BOOLEAN NOT NULL  DEFAULT 0, "
        "[is_hidden] BOOLEAN NOT NULL  DEFAULT 0, [is_dirty] BOOLEAN NOT NULL DEFAULT 1, "
        "[location] VARCHAR(255) NOT NULL DEFAULT '', [barcode] VARCHAR(30) NOT NULL DEFAULT '', "
        "[use_secondary_unit] BOOLEAN NOT NULL DEFAULT 0, "
        "[secondary_unit] VARCHAR(20) NOT NULL DEFAULT '', "
        "[unit_conv_coef] NUMERIC(13,4) NOT NULL DEFAULT 1, price1_vat  BOOLEAN NOT NULL DEFAULT 0, "
        "price2_vat BOOLEAN NOT NULL DEFAULT 0, description VARCHAR(255) NOT NULL DEFAULT '');"},
    {"stocks_cmp", false,
        "CREATE TABLE [stocks_cmp] ([owner_code] VARCHAR (50) NOT NULL , "
        "[code] VARCHAR (50) NOT NULL , [quantity] NUMERIC (13, 3) NOT NULL  DEFAULT 0, "
        "[randeman] NUMERIC (2, 2) NOT NULL  DEFAULT 0);"},
    {"requests_main", false,
        "CREATE TABLE [requests_main] ([doc_id] INTEGER UNIQUE, [doc_dt] DATETIME, "
        "[partner_id] INTEGER, [partner_name] VARCHAR(255), [prepared_by] VARCHAR (100), "
        "[transported_by] VARCHAR (100), [notes] VARCHAR (255), [completed] BOOLEAN, "
        "[has_prices] BOOLEAN DEFAULT 0, [total] NUMERIC(13,5) DEFAULT 0, [curr] VARCHAR(10), "
        "[store_id] INTEGER NOT NULL DEFAULT 0);"},
    {"requests_items", false,
        "CREATE TABLE [requests_items] ([doc_id] INTEGER NOT NULL, [doc_dt] DATETIME, "
        "[partner_id] INTEGER, [seq_id] INTEGER, [name] VARCHAR (100), [code] VARCHAR (100), "
        "[supplier_code] VARCHAR(100), [units] VARCHAR(50), [qtty] NUMERIC(13,2), "
        "[price] NUMERIC(13,5) DEFAULT 0, [sumprice] NUMERIC(13,5) DEFAULT 0, [notes] VARCHAR(255), "
        "[store_id] INTEGER NOT NULL DEFAULT 0);"},
    {"users", false,
        "CREATE TABLE [users] ([username] VARCHAR (50) NOT NULL , [password] VARCHAR (50) NOT NULL , "
        "[realname] VARCHAR (100), [is_admin] BOOLEAN NOT NULL  DEFAULT 0, "
        "[permissions] VARCHAR(255) NOT NULL DEFAULT '', "
        "[signing_code] VARCHAR(100) NOT NULL DEFAULT '', [is_deactivated] BOOLEAN NOT NULL DEFAULT 0, "
        "[last_store_id] INTEGER NOT NULL DEFAULT 0, PRIMARY KEY ([username]));"},
    {"production", false,
        "CREATE TABLE [production] ([doc_id] INTEGER UNIQUE, [doc_dt] DATETIME, "
        "[produced_by] VARCHAR (100), [store_id] INTEGER NOT NULL DEFAULT 0);"},
    {"production_cmp_entries", true,
        "CREATE TABLE [production_cmp_entries] ([doc_id] INTEGER NOT NULL,[doc_dt] DATETIME NOT NULL,"
        "[owner_id] INTEGER NOT NULL,[code] VARCHAR (50) NOT NULL , [stock_name] VARCHAR (255), "
        "[stock_group] INTEGER NOT NULL  DEFAULT 0, [units] VARCHAR (50) NOT NULL DEFAULT '%s', "
        "[quantity] NUMERIC (13, 3) NOT NULL  DEFAULT 0, [cost_price] NUMERIC (13, "
        "5) NOT NULL  DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0);"},
    {"production_cmp", false,
        "CREATE TABLE [production_cmp] ([doc_id] INTEGER NOT NULL, [doc_dt] DATETIME NOT NULL , "
        "[seq_id] INTEGER, [code] VARCHAR (50), [stock_name] VARCHAR (255), "
        "[group_id] INTEGER NOT NULL  DEFAULT 0, [units] VARCHAR (50), [quantity] NUMERIC (13, "
        "3) NOT NULL  DEFAULT 0, [cost_price] NUMERIC (13, 5) NOT NULL  DEFAULT 0,"
        "[produced_by] VARCHAR (100), [store_id] INTEGER NOT NULL DEFAULT 0);"},
    {"cash_register_cmp", false,
        "CREATE TABLE [cash_register_cmp] ([rec_id] INTEGER NOT NULL  DEFAULT 0, "
        "[id] INTEGER PRIMARY KEY, [pay_dt] DATETIME NOT NULL , [amount] NUMERIC (13, "
        "2)  NOT NULL  DEFAULT 0);"},
    {"firmdata", false,
        "CREATE TABLE [firmdata] ([firm_name] VARCHAR (255) NOT NULL, "
        "[firm_name_lat] VARCHAR (255) NOT NULL, [city] VARCHAR (255), [city_lat] VARCHAR (255), "
        "[address] VARCHAR (255), [address_lat] VARCHAR (255), [mol] VARCHAR (100), "
        "[mol_lat] VARCHAR (100), [tax_id] VARCHAR (20), [bulstat] VARCHAR (20), "
        "[vat_registered] BOOLEAN NOT NULL  DEFAULT 0, [vat_value] NUMERIC (2,2) DEFAULT 20);"},
    {"partners", false,
        "CREATE TABLE [partners] ([partner_id] INTEGER PRIMARY KEY UNIQUE, "
        "[partner_is_customer] BOOLEAN NOT NULL  DEFAULT 1, "
        "[partner_is_supplier] BOOLEAN NOT NULL DEFAULT 1, [partner_name] VARCHAR (255) NOT NULL , "
        "[partner_city] VARCHAR (100), [partner_address] VARCHAR (255), [partner_tax_id] VARCHAR (20), "
        "[partner_bulstat] VARCHAR (20), [partner_mol] VARCHAR (100), [partner_phone] VARCHAR (255), "
        "[partner_fax] VARCHAR (100), [partner_email] VARCHAR (100), [partner_url] VARCHAR (255), "
        "[partner_notes] MEMO, [partner_bank_name] VARCHAR (100), [partner_bank_branch] VARCHAR (100), "
        "[partner_bank_code] VARCHAR (20), [partner_bank_acc] VARCHAR (20), "
        "[partner_vat_registered] BOOLEAN DEFAULT 0, [partner_prefer_payment] INTEGER DEFAULT 0, "
        "[default_price] INTEGER NOT NULL DEFAULT 1, "
        "[partner_name_lat] VARCHAR (255) NOT NULL DEFAULT '', "
        "[partner_city_lat] VARCHAR (100) NOT NULL DEFAULT '', "
        "[partner_address_lat] VARCHAR (255) NOT NULL DEFAULT '', "
        "[partner_mol_lat] VARCHAR(100) NOT NULL DEFAULT '', "
        "[default_discount] NUMERIC(13,2) NOT NULL DEFAULT 0, "
        "[defer_payment] INTEGER NOT NULL DEFAULT 0, "
        "[responsible_person] VARCHAR(255) NOT NULL DEFAULT '', "
        "[is_hidden] BOOLEAN NOT NULL DEFAULT 0, [transporter] VARCHAR (255) NOT NULL DEFAULT '');"},
    {"stokovi_firmdata", false,
        "CREATE TABLE [stokovi_firmdata] ([doc_id] INTEGER, [doc_dt] DATETIME, "
        "[firm_name] VARCHAR (255), [firm_city] VARCHAR (100), [firm_address] VARCHAR (255), "
        "[firm_mol] VARCHAR (100), [firm_tax_id] VARCHAR (50), [firm_bulstat] VARCHAR (50), "
        "[firm_vat_reg] BOOLEAN, [firm_vat_value] NUMERIC (13,2), "
        "[firm_bank_id] INTEGER NOT NULL DEFAULT 0);"},
    {"stokovi_items", false,
        "CREATE TABLE [stokovi_items] ([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, "
        "[sel_price] INTEGER, [item_code] VARCHAR (100), [item_name] VARCHAR (255), "
        "[item_group] INTEGER, [item_units] VARCHAR (20), [quantity] NUMERIC (13,2), "
        "[price] NUMERIC (13,2), [discount] NUMERIC(13,2) NOT NULL DEFAULT 0, "
        "[discount_sum] NUMERIC(13, 2) NOT NULL DEFAULT 0, [end_price] NUMERIC (13,2), "
        "[vis_code] VARCHAR (100) NOT NULL DEFAULT '', [invoiced] BOOLEAN NOT NULL DEFAULT 0, "
        "[invoice_id] INTEGER NOT NULL DEFAULT 0, [cost_price] NUMERIC (13,5) NOT NULL DEFAULT 0, "
        "[store_id] INTEGER NOT NULL DEFAULT 0, [item_description] VARCHAR (255) NOT NULL DEFAULT '');"},
    {"invoices_main", false,
        "CREATE TABLE [invoices_main] ([doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), "
        "[received_by] VARCHAR (100), [compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), "
        "[partner_id] INTEGER, [osnovanie] VARCHAR (255), [place] VARCHAR (100), "
        "[object] VARCHAR (100), [recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] INTEGER DEFAULT 0, "
        "[discount] NUMERIC (13,2), [slovom] VARCHAR (255), [all_sum] NUMERIC (13,2), "
        "[discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC (13,2), [vat_sum] NUMERIC (13,2), "
        "[total_sum] NUMERIC (13,2), [tax_event_dt] DATETIME, "
        "[osnovanie_vat] VARCHAR(255) NOT NULL DEFAULT '', "
        "[new_vehicle] VARCHAR(255) NOT NULL DEFAULT '', [doc_type] INTEGER NOT NULL DEFAULT 0, "
        "[to_invoice] INTEGER NOT NULL DEFAULT 0, [to_invoice_dt] DATETIME NOT NULL DEFAULT '', "
        "[canceled] INTEGER NOT NULL DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0, "
        "[notes] VARCHAR(255) NOT NULL DEFAULT '');"},
    {"invoices_firmdata", false,
        "CREATE TABLE [invoices_firmdata] ([doc_id] INTEGER, [doc_dt] DATETIME, "
        "[firm_name] VARCHAR (255), [firm_city] VARCHAR (100), [firm_address] VARCHAR (255), "
        "[firm_mol] VARCHAR (100), [firm_tax_id] VARCHAR (50), [firm_bulstat] VARCHAR (50), "
        "[firm_vat_reg] BOOLEAN, [firm_vat_value] NUMERIC (13,2), "
        "[firm_bank_id] INTEGER NOT NULL DEFAULT 0);"},
    {"invoices_items", false,
        "CREATE TABLE [invoices_items] ([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, "
        "[sel_price] INTEGER, [item_code] VARCHAR (100), [item_name] VARCHAR (255), "
        "[item_group] INTEGER, [item_units] VARCHAR (20), [quantity] NUMERIC (13,2), "
        "[price] NUMERIC (13,2), [discount] NUMERIC(13,2) NOT NULL DEFAULT 0, "
        "[discount_sum] NUMERIC(13, 2) NOT NULL DEFAULT 0, [end_price] NUMERIC (13,2), "
        "[vis_code] VARCHAR(100) NOT NULL DEFAULT '', [cost_price] NUMERIC (13,5) NOT NULL DEFAULT 0, "
        "[canceled] INTEGER NOT NULL DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0, "
        "[item_description] VARCHAR (255) NOT NULL DEFAULT '');"},
    {"proforms_main", false,
        "CREATE TABLE [proforms_main] ([doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), "
        "[received_by] VARCHAR (100), [compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), "
        "[partner_id] INTEGER, [osnovanie] VARCHAR (255), [place] VARCHAR (100), "
        "[object] VARCHAR (100), [recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] INTEGER DEFAULT 0, "
        "[discount] NUMERIC (13,2), [slovom] VARCHAR (255), [invoiced] BOOLEAN, [invoice_id] INTEGER, "
        "[all_sum] NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC (13,2), "
        "[vat_sum] NUMERIC (13,2), [total_sum] NUMERIC (13,2), [tax_event_dt] DATETIME, "
        "[osnovanie_vat] VARCHAR(255) NOT NULL DEFAULT '', "
        "[new_vehicle] VARCHAR(255) NOT NULL DEFAULT '', [notes] VARCHAR(255) NOT NULL DEFAULT '');"},
    {"proforms_firmdata", false,
        "CREATE TABLE [proforms_firmdata] ([doc_id] INTEGER, [doc_dt] DATETIME, "
        "[firm_name] VARCHAR (255), [firm_city] VARCHAR (100), [firm_address] VARCHAR (255), "
        "[firm_mol] VARCHAR (100), [firm_tax_id] VARCHAR (50), [firm_bulstat] VARCHAR (50), "
        "[firm_vat_reg] BOOLEAN, [firm_vat_value] NUMERIC (13,2), "
        "[firm_bank_id] INTEGER NOT NULL DEFAULT 0);"},
    {"proforms_items", false,
        "CREATE TABLE [proforms_items] ([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, "
        "[sel_price] INTEGER, [item_code] VARCHAR (100), [item_name] VARCHAR (255), "
        "[item_group] INTEGER, [item_units] VARCHAR (20), [quantity] NUMERIC (13,2), "
        "[price] NUMERIC (13,2), [discount] NUMERIC(13,2) NOT NULL DEFAULT 0, "
        "[discount_sum] NUMERIC(13, 2) NOT NULL DEFAULT 0, [end_price] NUMERIC (13,2), "
        "[item_description] VARCHAR (255) NOT NULL DEFAULT '');"},
    {"supplies_main", false,
        "CREATE TABLE [supplies_main] ([doc_id] INTEGER UNIQUE, [doc_dt] DATETIME, "
        "[given_by] VARCHAR (100), [received_by] VARCHAR (100), [partner_id] INTEGER, "
        "[pay_dt] DATETIME, [discount] NUMERIC (13,2), [all_sum] NUMERIC (13,2), "
        "[discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC (13,2), [vat_sum] NUMERIC (13,2), "
        "[total_sum] NUMERIC (13,2), [invoice_no] varchar(30) NOT NULL DEFAULT '', "
        "[transported_by] varchar(30) NOT NULL DEFAULT '', "
        "[transport_costs] NUMERIC (13,5) NOT NULL DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0);"},
    {"supplies_firmdata", false,
        "CREATE TABLE [supplies_firmdata] ([doc_id] INTEGER, [doc_dt] DATETIME, "
        "[firm_name] VARCHAR (255), [firm_city] VARCHAR (100), [firm_address] VARCHAR (255), "
        "[firm_mol] VARCHAR (100), [firm_tax_id] VARCHAR (50), [firm_bulstat] VARCHAR (50), "
        "[firm_vat_reg] BOOLEAN,[firm_vat_value] NUMERIC (13,2));"},
    {"supplies_partners", false,
        "CREATE TABLE [supplies_partners] ([doc_id] INTEGER UNIQUE, [doc_dt] DATETIME, "
        "[partner_name] VARCHAR (255) NOT NULL , [partner_city] VARCHAR (100), "
        "[partner_address] VARCHAR (255), [partner_mol] VARCHAR (100), [partner_tax_id] VARCHAR (20), "
        "[partner_bulstat] VARCHAR (20), [partner_bank_name] VARCHAR (100), "
        "[partner_bank_branch] VARCHAR (100), [partner_bank_code] VARCHAR (20), "
        "[partner_bank_acc] VARCHAR (20), [partner_vat_registered] BOOLEAN DEFAULT 0);"},
    {"supplies_items", false,
        "CREATE TABLE [supplies_items] ([doc_id] INTEGER DEFAULT 0, [doc_dt] DATETIME, "
        "[seq_id] INTEGER DEFAULT 0, [item_code] VARCHAR (100), [item_name] VARCHAR (255), "
        "[item_group] INTEGER DEFAULT 0, [item_units] VARCHAR (20), [quantity] NUMERIC (13,3), "
        "[price] NUMERIC (13,5), [discount] NUMERIC(13,2) NOT NULL DEFAULT 0, "
        "[discount_sum] NUMERIC(13, 2) NOT NULL DEFAULT 0, [end_price] NUMERIC (13,5), "
        "[invoice_no] varchar(30) NOT NULL DEFAULT '', "
        "[secondary_units] VARCHAR(30) NOT NULL DEFAULT '', [secondary_units_qtty] NUMERIC(13, "
        "3) NOT NULL DEFAULT 0, [secondary_units_price] NUMERIC(13, 5) NOT NULL DEFAULT 0, "
        "[secondary_units_conv_coef] NUMERIC(13,5) NOT NULL DEFAULT 1, "
        "[transport_costs] NUMERIC (13,5) NOT NULL DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0);"},
    {"stokovi_main", false,
        "CREATE TABLE [stokovi_main] ([doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), "
        "[received_by] VARCHAR (100), [compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), "
        "[partner_id] INTEGER, [osnovanie] VARCHAR (255), [place] VARCHAR (100), "
        "[object] VARCHAR (100), [recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] INTEGER DEFAULT 0, "
        "[discount] NUMERIC (13,2), [slovom] VARCHAR (255), [invoiced] BOOLEAN, [invoice_id] INTEGER, "
        "[all_sum] NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC (13,2), "
        "[vat_sum] NUMERIC (13,2), [total_sum] NUMERIC (13,2), [tax_event_dt] DATETIME, "
        "[osnovanie_vat] VARCHAR(255) NOT NULL DEFAULT '', "
        "[new_vehicle] VARCHAR(255) NOT NULL DEFAULT '', [doc_type] INTEGER NOT NULL DEFAULT 0, "
        "[store_id] INTEGER NOT NULL DEFAULT 0, [notes] VARCHAR(255) NOT NULL DEFAULT '');"},
    {"stokovi_partners", false,
        "CREATE TABLE [stokovi_partners] ([doc_id] INTEGER, [doc_dt] DATETIME, "
        "[partner_name] VARCHAR (255), [partner_city] VARCHAR (100), [partner_address] VARCHAR (255), "
        "[partner_mol] VARCHAR (100),[partner_tax_id] VARCHAR (20), [partner_bulstat] VARCHAR (20) );"},
    {"proforms_partners", false,
        "CREATE TABLE [proforms_partners] ([doc_id] INTEGER, [doc_dt] DATETIME, "
        "[partner_name] VARCHAR (255), [partner_city] VARCHAR (100), [partner_address] VARCHAR (255), "
        "[partner_mol] VARCHAR (100),[partner_tax_id] VARCHAR (20), [partner_bulstat] VARCHAR (20) );"},
    {"invoices_partners", false,
        "CREATE TABLE [invoices_partners] ([doc_id] INTEGER, [doc_dt] DATETIME, "
        "[partner_name] VARCHAR (255), [partner_city] VARCHAR (100), [partner_address] VARCHAR (255), "
        "[partner_mol] VARCHAR (100),[partner_tax_id] VARCHAR (20), [partner_bulstat] VARCHAR (20) );"},
    {"settings", false,
        "CREATE TABLE [settings] ([key_name] VARCHAR(255) UNIQUE PRIMARY KEY, "
        "[key_value] INTEGER NOT NULL DEFAULT 0);"},
    {"vat_reasons", false,
        "CREATE TABLE [vat_reasons] ([vat_reason] varchar(255) NOT NULL, PRIMARY KEY([vat_reason]));"},
    {"transporters", false,
        "CREATE TABLE [transporters] ([transporter] varchar (255) NOT NULL, "
        "PRIMARY KEY ([transporter]));"},
    {"cash_register", false,
        "CREATE TABLE [cash_register] ([rec_id] INTEGER PRIMARY KEY, "
        "[op_type] INTEGER NOT NULL  DEFAULT 0, [osnovanie] VARCHAR (255) NOT NULL , "
        "[doc_dt] DATETIME NOT NULL , [pay_to_dt] DATETIME NOT NULL , "
        "[description] VARCHAR (255) NOT NULL , [partner_id] INTEGER NOT NULL  DEFAULT 0, "
        "[amount] NUMERIC (13, 2) NOT NULL  DEFAULT 0, [based_on_doc_id] INTEGER DEFAULT 0, "
        "[invoice_id] INTEGER NOT NULL DEFAULT 0, [bank_payment] BOOLEAN NOT NULL DEFAULT 0, "
        "[store_id] INTEGER NOT NULL DEFAULT 0);"},
    {"soldmat", false,
        "CREATE TABLE [soldmat] ([doc_id] INTEGER DEFAULT 0, [doc_dt] DATETIME, [customer_id] INTEGER, "
        "[group_id] INTEGER, [part_of_code] VARCHAR (50), [code] VARCHAR (50), [quantity] NUMERIC (13, "
        "3)  DEFAULT 0, [price] NUMERIC (13, 5)  DEFAULT 0, [total] NUMERIC (13, 5)  DEFAULT 0, "
        "[store_id] INTEGER NOT NULL DEFAULT 0);"},
    {"revisions_cmp", false,
        "CREATE TABLE [revisions_cmp] ([doc_id] INTEGER, [doc_dt] DATETIME, [item_code] VARCHAR (50), "
        "[item_name] VARCHAR (255), [group_id] INTEGER DEFAULT 0, [group_name] VARCHAR (255), "
        "[item_units] VARCHAR (50), [projected_quantity] NUMERIC (13,3), "
        "[actual_quantity] NUMERIC (13,3), [cost_price] NUMERIC (13,5), "
        "[store_id] INTEGER NOT NULL DEFAULT 0);"},
    {"revisions", false,
        "CREATE TABLE [revisions] ([doc_id] INTEGER, [doc_dt] DATETIME, "
        "[notes] VARCHAR(255) NOT NULL DEFAULT '', [store_id] INTEGER NOT NULL DEFAULT 0);"},
    {"offers", false,
        "CREATE TABLE [offers] ([doc_id] INTEGER UNIQUE NOT NULL DEFAULT 0, [doc_dt] DATETIME, "
        "[to_person] VARCHAR (100), [subtitle] VARCHAR (255), [note] VARCHAR (255), "
        "[validity] VARCHAR (255), [signed_by] VARCHAR (100), [vat_used] BOOLEAN, "
        "[discount] NUMERIC (13,2), [customer_id] INTEGER NOT NULL DEFAULT 0, "
        "[customer_name] VARCHAR (255) NOT NULL DEFAULT '');"},
    {"offers_cmp", false,
        "CREATE TABLE [offers_cmp] ([doc_id] INTEGER, [doc_dt] DATETIME, "
        "[rec_id] INTEGER UNIQUE PRIMARY KEY, [item_code] VARCHAR(255), [item_name] VARCHAR (255), "
        "[item_units] VARCHAR (50), [quantity] NUMERIC (13,2), [price] NUMERIC (13,2), "
        "[discount] NUMERIC(13,2) NOT NULL DEFAULT 0, "
        "[item_description] VARCHAR (255) NOT NULL DEFAULT '');"},
    {"stock_codes", false,
        "CREATE TABLE [stock_codes] ([rec_id] INTEGER UNIQUE PRIMARY KEY, [stock_code] VARCHAR(50), "
        "[partner_id] INTEGER, [partner_code] VARCHAR (255));"},
    {"gk_settings", false,
        "CREATE TABLE [gk_settings] ([key_name] VARCHAR(255) UNIQUE PRIMARY KEY, "
        "[key_value] VARCHAR(1024) );"},
    {"gk_main", false,
        "CREATE TABLE [gk_main] ([doc_id] INTEGER UNIQUE NOT NULL, [doc_dt] DATETIME NOT NULL, "
        "[customer_id] INTEGER NOT NULL, [customer_name] VARCHAR(255) NOT NULL, "
        "[received_by] VARCHAR(255) NOT NULL, [to_doc_mode] INTEGER NOT NULL DEFAULT 0, "
        "[to_doc_id] INTEGER NOT NULL DEFAULT 0, [gk_term] INTEGER NOT NULL DEFAULT 0, "
        "[cond_placement] INTEGER NOT NULL DEFAULT 0, [cond_text] VARCHAR(255), "
        "[created_by] VARCHAR(255) NOT NULL DEFAULT '');"},
    {"gk_items", false,
        "CREATE TABLE [gk_items] ([doc_id] INTEGER NOT NULL, [doc_dt] DATETIME NOT NULL, "
        "[customer_id] INTEGER NOT NULL, [seq_id] INTEGER NOT NULL, [item_code] VARCHAR(255) NOT NULL, "
        "[item_name] VARCHAR(255) NOT NULL, [item_units] VARCHAR(255) NOT NULL, "
        "[item_qtty] NUMERIC(13,2) NOT NULL DEFAULT 0, [item_serial] VARCHAR(255), "
        "[valid_for] INTEGER NOT NULL DEFAULT 0, [item_notes] VARCHAR(255) );"},
    {"stock_prices", false,
        "CREATE TABLE [stock_prices] ([rec_id] INTEGER UNIQUE PRIMARY KEY, [stock_code] VARCHAR(50), "
        "[partner_id] INTEGER, [partner_price] NUMERIC(13, 5) NOT NULL DEFAULT 0, "
        "[incl_vat] BOOLEAN NOT NULL DEFAULT 0);"},
    {"stocks_extended", false,
        "CREATE TABLE[stocks_extended]  ( [rec_id] integer, [item_code] varchar(50) NOT NULL, "
        "[param_type] integer NOT NULL, [param_value_t] varchar(255), [param_value_n] decimal(13,5), "
        "PRIMARY KEY([rec_id])) "},
    // clang-format on
};

// The unique ones hold the keys that lookups rely on: one quantity row per store and item; one
// invoice-family header per number and kind (an invoice and a credit note may share a number).
constexpr const char* kIndexes[] = {
    "CREATE UNIQUE INDEX IDX_stocks_extended_code_type ON [stocks_extended] (item_code, param_type);",
    "CREATE INDEX IDX_gk_main_doc_dt ON gk_main (doc_dt);",
    "CREATE INDEX IDX_gk_items_doc_id ON gk_items (doc_id);",
    "CREATE INDEX IDX_gk_items_item_serial ON gk_items (item_serial);",
    "CREATE INDEX IDX_similar_items ON [similar_items] (item_code, similar_code);",
    "CREATE INDEX IDX_stock_discounts ON [stock_discounts] (stock_code, partner_id);",
    "CREATE UNIQUE INDEX IDX_transfers_main_doc_id ON [transfers_main] (doc_id);",
    "CREATE INDEX IDX_transfers_main_doc_dt ON [transfers_main] (doc_dt);",
    "CREATE INDEX IDX_transfers_main_object_from ON [transfers_main] (object_from);",
    "CREATE INDEX IDX_transfers_main_object_to ON [transfers_main] (object_to);",
    "CREATE INDEX IDX_transfers_items_doc_id ON [transfers_items] (doc_id);",
    "CREATE INDEX IDX_transfers_items_doc_dt ON [transfers_items] (doc_dt);",
    "CREATE INDEX IDX_transfers_items_item_code ON [transfers_items] (item_code);",
    "CREATE INDEX IDX_transfers_items_store_from ON [transfers_items] (store_from);",
    "CREATE INDEX IDX_transfers_items_store_to ON [transfers_items] (store_to);",
    "CREATE INDEX IDX_groups_parent_id ON [groups] (parent_id);",
    "CREATE UNIQUE INDEX IDX_stores_qtty_primary ON [stores_qtty] (store_id, code);",
    "CREATE INDEX IDX_stocks_store_barcode ON [stocks] (barcode);",
    "CREATE INDEX IDX_stocks_cmp ON [stocks_cmp] (owner_code, code);",
    "CREATE INDEX IDX_stock_codes ON [stock_codes] (stock_code, partner_id);",
    "CREATE UNIQUE INDEX IDX_partners ON [partners] (partner_id, partner_is_customer, partner_is_supplier);",
    "CREATE INDEX IDX_partners_is_hidden ON [partners] (is_hidden);",
    "CREATE INDEX IDX_cash_register_doc_dt ON [cash_register] (doc_dt);",
    "CREATE INDEX IDX_cash_register_cmp_rec_id ON [cash_register_cmp] (rec_id);",
    "CREATE UNIQUE INDEX IDX_revisions_doc_id ON [revisions] (doc_id);",
    "CREATE INDEX IDX_revisions_cmp ON [revisions_cmp] (doc_id, item_code);",
    "CREATE INDEX IDX_revisions_cmp_code ON [revisions_cmp] (item_code);",
    "CREATE UNIQUE INDEX IDX_stokovi_main_doc_id ON [stokovi_main] (doc_id);",
    "CREATE INDEX IDX_stokovi_main_partner_id ON [stokovi_main] (partner_id);",
    "CREATE INDEX IDX_stokovi_main_doc_dt ON [stokovi_main] (doc_dt);",
    "CREATE INDEX IDX_requests_main_store_id ON [requests_main] (store_id);",
    "CREATE INDEX IDX_requests_items_store_id ON [requests_items] (store_id);",
    "CREATE INDEX IDX_requests_items_doc_id ON [requests_items] (doc_id);",
    "CREATE INDEX IDX_stokovi_partners_doc_id ON [stokovi_partners] (doc_id);",
    "CREATE INDEX IDX_stokovi_firmdata_doc_id ON [stokovi_firmdata] (doc_id);",
    "CREATE INDEX IDX_stokovi_items ON [stokovi_items] (doc_id, item_code);",
    "CREATE UNIQUE INDEX IDX_invoices_main ON [invoices_main] (doc_id, doc_type);",
    "CREATE INDEX IDX_invoices_partners_doc_id ON [invoices_partners] (doc_id);",
    "CREATE INDEX IDX_invoices_firmdata_doc_id ON [invoices_firmdata] (doc_id);",
    "CREATE INDEX IDX_invoices_items ON [invoices_items] (doc_id, item_code);",
    "CREATE UNIQUE INDEX IDX_proforms_main_doc_id ON [proforms_main] (doc_id);",
    "CREATE INDEX IDX_supplies_items_doc_id ON [supplies_items] (doc_id);",
    "CREATE INDEX IDX_supplies_items_store_id ON [supplies_items] (store_id);",
    "CREATE INDEX IDX_stock_prices ON [stock_prices] (stock_code, partner_id);",
    "CREATE INDEX IDX_supplies_main_doc_id ON [supplies_main] (doc_id);",
    "CREATE INDEX IDX_supplies_main_store_id ON [supplies_main] (store_id);",
    "CREATE INDEX IDX_supplies_partners_doc_id ON [supplies_partners] (doc_id);",
    "CREATE INDEX IDX_cash_register_store_id ON [cash_register] (store_id);",
    "CREATE INDEX IDX_cash_register_partner_id ON [cash_register] (partner_id);",
    "CREATE INDEX IDX_invoices_items_store_id ON [invoices_items] (store_id);",
    "CREATE INDEX IDX_invoices_main_store_id ON [invoices_main] (store_id);",
    "CREATE INDEX IDX_stokovi_main_store_id ON [stokovi_main] (store_id);",
    "CREATE INDEX IDX_stokovi_items_store_id ON [stokovi_items] (store_id);",
    "CREATE INDEX IDX_revisions_store_id ON [revisions] (store_id);",
    "CREATE INDEX IDX_revisions_cmp_store_id ON [revisions_cmp] (store_id);",
    "CREATE INDEX IDX_production_doc_id ON [production] (doc_id);",
    "CREATE INDEX IDX_production_store_id ON [production] (store_id);",
    "CREATE INDEX IDX_production_cmp_store_id ON [production_cmp] (store_id);",
    "CREATE INDEX IDX_production_cmp_doc_id ON [production_cmp] (doc_id);",
    "CREATE INDEX IDX_production_cmp_entries_store_id ON [production_cmp_entries] (store_id);",
    "CREATE INDEX IDX_production_cmp_entries_doc_id ON [production_cmp_entries] (doc_id);",
    "CREATE INDEX IDX_production_cmp_entries_code ON [production_cmp_entries] (code);",
    "CREATE INDEX IDX_production_cmp_entries_doc_dt ON [production_cmp_entries] (doc_dt);",
    "CREATE INDEX IDX_soldmat_store_id ON [soldmat] (store_id);",
    "CREATE INDEX IDX_soldmat_code ON [soldmat] (code);",
    "CREATE INDEX IDX_soldmat_doc_id ON [soldmat] (doc_id);",
    "CREATE INDEX IDX_soldmat_doc_dt ON [soldmat] (doc_dt);",
    "CREATE INDEX IDX_cash_register_invoice_id ON [cash_register] (invoice_id);",
    "CREATE INDEX IDX_cash_register_based_on_doc_id ON [cash_register] (based_on_doc_id);",
    "CREATE INDEX IDX_invoices_main_doc_dt ON [invoices_main] (doc_dt);",
    "CREATE INDEX IDX_stokovi_items_doc_dt ON [stokovi_items] (doc_dt);",
    "CREATE INDEX IDX_stokovi_items_invoiced ON [stokovi_items] (invoiced);",
    "CREATE INDEX IDX_stokovi_main_invoice_id ON [stokovi_main] (invoice_id);",
    "CREATE INDEX IDX_supplies_main_doc_dt ON [supplies_main] (doc_dt);",
    "CREATE INDEX IDX_supplies_firmdata_doc_id ON [supplies_firmdata] (doc_id);",
    "CREATE INDEX IDX_stocks_group_id ON [stocks] (stock_group);",
    "CREATE INDEX IDX_stocks_cmp_code ON [stocks_cmp] (code);",
    "CREATE INDEX IDX_stocks_code ON [stocks] (code);",
    "CREATE INDEX IDX_stocks_is_recipe ON [stocks] (is_recipe);",
    "CREATE INDEX IDX_stocks_is_dirty ON [stocks] (is_dirty);",
    "CREATE INDEX IDX_stocks_is_material ON [stocks] (is_material);",
    "CREATE INDEX IDX_stocks_is_service ON [stocks] (is_service);",
    "CREATE INDEX IDX_offers_doc_dt ON [offers] (doc_dt);",
    "CREATE INDEX IDX_supplies_items_doc_dt ON [supplies_items] (doc_dt);",
    "CREATE INDEX IDX_production_cmp_doc_dt ON [production_cmp] (doc_dt);",
    "CREATE INDEX IDX_revisions_cmp_doc_dt ON [revisions_cmp] (doc_dt);",
    "CREATE INDEX IDX_revisions_cmp_doc_id ON [revisions_cmp] (doc_id);",
    "CREATE INDEX IDX_revisions_cmp_item_code ON [revisions_cmp] (item_code);",
};

} // namespace

// The span views the namespace-scope constexpr array, which lives for the whole program, so
// callers may keep it without it dangling. Entries come in array order, from similar_items first
// to stocks_extended last. Each entry pairs the bare table name with its flag and statement text.
std::span<const SchemaStatements::Table> SchemaStatements::Tables() {
    // Converting the array to a span takes the array's full length, so adding an entry to kTables
    // needs no change here, and no statement text is copied.
    return kTables;
}

// A linear search that compares the view with each entry's C-string name byte for byte, so the
// match is exact and case-sensitive. "stocks" finds its entry, but "Stocks", "stock" or the
// bracketed "[stocks]" do not. If two entries had the same name, the first would win.
QByteArray SchemaStatements::CreateTableStatement(QByteArrayView tableName) {
    const auto found = std::find_if(std::begin(kTables), std::end(kTables),
                                    [&](const Table& table) { return tableName == table.name; });
    // An unknown name gives an empty default-constructed QByteArray rather than an error, so
    // callers must test for emptiness before running the result. A found entry goes through the
    // overload below, so the unit default is filled in one place only.
    return found == std::end(kTables) ? QByteArray() : CreateTableStatement(*found);
}

QByteArray SchemaStatements::CreateTableStatement(const Table& table) {
    // Unflagged statements contain no placeholder and are returned as written. QByteArray(const
    // char*) copies up to the terminating zero, so the result owns its bytes apart from the static
    // array.
    if (!table.hasUnitDefault)
        return QByteArray(table.statement);
    // The one %s in each flagged statement sits inside the quotes of the units column's DEFAULT.
    // The text "бр.", turned into bytes by ToAnsi, is put there by SqlGateway::Format, so DEFAULT
    // '%s' becomes a default of that unit and rows inserted without units get it.
    return SqlGateway::Format(table.statement, ToAnsi(u"бр."_s).constData());
}

// The statements come back in array order. Each is a complete CREATE INDEX or CREATE UNIQUE INDEX
// text with no placeholder, so it runs as it stands, but only after the tables from Tables have
// been created. Besides the two unique keys the array's comment names, unique indexes also cover
// stocks_extended (item_code, param_type), the doc_id of transfers_main, revisions, stokovi_main
// and proforms_main, and partners on partner_id with its two role flags.
std::span<const char* const> SchemaStatements::IndexStatements() {
    // Like Tables, the span views static storage and stays valid for the program's life. Its
    // pointers are const, so the list cannot be edited through it.
    return kIndexes;
}
