// Schema 9 to 10: the rules for VAT documents from 1 January 2007. The VAT bank rows and the VAT
// bank fields go, the operator decides about identifiers and about numbering invoices, proformas
// and stock notes anew, and the document headers get the tax-event date.
#include "legacy/TableRebuild.h"
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeMessages.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

using namespace Qt::StringLiterals;

namespace {

// Banks lose their is_vat column together with every row that had it set.
void RebuildBanksAt9To10(UpgradeStep& step) {
    // The id column becomes the primary key through a table constraint, not on the column itself.
    static const char* const kDefinition =
        "[id] INTEGER, [name] VARCHAR (255), [branch] VARCHAR (255), [code] "
        "VARCHAR (20), [acc] VARCHAR (20), PRIMARY KEY ([id])";
    // The same list serves as the copied columns and as both sides of the custom copy-in
    // statement.
    static const char* const kColumns = "[id], [name], [branch], [code], [acc]";
    // Only copyIn of the default plan is replaced below. The table, copy name, definition and
    // column list stay as ColumnsRebuild set them.
    TableRebuild rebuild = ColumnsRebuild("banks", "banks_tmp", kDefinition, kColumns);
    // Only the ordinary accounts stay; the VAT rows go.
    rebuild.copyIn = FormatUpgradeSql(
        "INSERT INTO [banks_tmp] (%s) SELECT %s FROM [banks] WHERE [is_vat] = '0';", kColumns, kColumns);
    // For example, a row with is_vat '1' is not copied into banks_tmp. Once the rebuild completes,
    // that bank row is gone.
    RebuildTable(step, rebuild);
}

// Used for all three firm-data tables, with the copy named after its table, so stokovi_firmdata
// uses stokovi_firmdata_tmp. firm_bank_id is in the copied list, so it must already exist in the
// old table; its default 0 applies only to rows inserted later.
void RebuildFirmDataAt9To10(UpgradeStep& step, const char* table) {
    RebuildTable(step, ColumnsRebuild(
                           table, QByteArray(table) + "_tmp",
                           "[doc_id] INTEGER, [doc_dt] DATETIME, [firm_name] VARCHAR (255), [firm_city] "
                           "VARCHAR (100), [firm_address] VARCHAR (255), [firm_mol] VARCHAR (100), "
                           "[firm_tax_id] VARCHAR (50), [firm_bulstat] VARCHAR (50), [firm_vat_reg] BOOLEAN, "
                           "[firm_vat_value] NUMERIC (13,2), [firm_bank_id] INTEGER NOT NULL DEFAULT 0",
                           "[doc_id], [doc_dt], [firm_name], [firm_city], [firm_address], [firm_mol], "
                           "[firm_tax_id], [firm_bulstat], [firm_vat_reg], [firm_vat_value], "
                           "[firm_bank_id]"));
}

// Unlike the eight-to-nine definition, this one leaves out partner_vat_code, partner_vat_acc and
// use_eik, so their values are not copied.
void RebuildPartnersAt9To10(UpgradeStep& step) {
    RebuildTable(
        step,
        ColumnsRebuild(
            "partners", "partners_tmp",
            "[partner_id] INTEGER PRIMARY KEY UNIQUE, [partner_is_customer] BOOLEAN NOT NULL  DEFAULT 1, "
            "[partner_is_supplier] BOOLEAN NOT NULL  DEFAULT 1, [partner_name] VARCHAR (255) NOT NULL , "
            "[partner_city] VARCHAR (100), [partner_address] VARCHAR (255), [partner_tax_id] VARCHAR (20), "
            "[partner_bulstat] VARCHAR (20), [partner_mol] VARCHAR (100), [partner_phone] VARCHAR (255), "
            "[partner_fax] "
            "VARCHAR (100), [partner_email] VARCHAR (100), [partner_url] VARCHAR (255), [partner_notes] "
            "MEMO, "
            "[partner_bank_name] VARCHAR (100), [partner_bank_branch] VARCHAR (100), [partner_bank_code] "
            "VARCHAR (20), "
            "[partner_bank_acc] VARCHAR (20), [partner_vat_registered] BOOLEAN DEFAULT 0, "
            "[partner_prefer_payment] "
            "INTEGER DEFAULT 0, [default_price] INTEGER NOT NULL DEFAULT 1",
            "[partner_id], [partner_is_customer], [partner_is_supplier], [partner_name], [partner_city], "
            "[partner_address], [partner_tax_id], [partner_bulstat], [partner_mol], [partner_phone], "
            "[partner_fax], "
            "[partner_email], [partner_url], [partner_notes], [partner_bank_name], [partner_bank_branch], "
            "[partner_bank_code], [partner_bank_acc], [partner_vat_registered], [partner_prefer_payment], "
            "[default_price]"));
}

// supplies_partners keeps one row per doc_id, with the partner's name, address, identifiers and
// bank fields. It has no VAT code or VAT account columns.
void RebuildSupplierCopiesAt9To10(UpgradeStep& step) {
    RebuildTable(
        step, ColumnsRebuild("supplies_partners", "supplies_partners_tmp",
                             "[doc_id] INTEGER PRIMARY KEY, [doc_dt] DATETIME, [partner_name] VARCHAR (255) "
                             "NOT NULL , [partner_city] VARCHAR (100), [partner_address] VARCHAR (255), "
                             "[partner_mol] VARCHAR (100), [partner_tax_id] VARCHAR (20), [partner_bulstat] "
                             "VARCHAR (20), [partner_bank_name] VARCHAR (100), [partner_bank_branch] VARCHAR "
                             "(100), [partner_bank_code] VARCHAR (20), [partner_bank_acc] VARCHAR (20), "
                             "[partner_vat_registered] BOOLEAN DEFAULT 0",
                             "[doc_id], [doc_dt], [partner_name], [partner_city], [partner_address], "
                             "[partner_mol], [partner_tax_id], [partner_bulstat], [partner_bank_name], "
                             "[partner_bank_branch], [partner_bank_code], [partner_bank_acc], "
                             "[partner_vat_registered]"));
}

// The operator's six decisions, asked while the step's transaction is open.
void AskAboutTheFirmsIdentifiers(UpgradeStep& step) {
    // tax_id is overwritten with bulstat for every firmdata row, whatever tax_id held before.
    if (AskUpgradeQuestion(
            u"Желаете ли програмата да въведе вашия БУЛСТАТ/ЕИК, на мястото на новия идентификационен "
            u"номер?\n(Ако не желаете това да стане автоматично, ще се наложи да отразите "
            u"необходимите корекции ръчно.)"_s))
        step.Require("UPDATE [firmdata] SET [tax_id] = [bulstat];");
    // For example, bulstat 123456789 on a firm with vat_registered '1' becomes BG123456789, while
    // BG123456789 is left as it is.
    if (AskUpgradeQuestion(
            u"В случай, че сте регистрирани по ЗДДС, желаете ли програмата да добави префикс 'BG' пред "
            u"вашия БУЛСТАТ/ЕИК, така че да формира валиден ДДС номер?\n(Ако не желаете това да стане "
            u"автоматично, ще се наложи да отразите необходимите корекции ръчно.)"_s)) {
        // An empty number stays empty and one that carries the prefix already keeps it once.
        step.Require(
            "UPDATE [firmdata] SET [bulstat] = 'BG' || [bulstat] WHERE [vat_registered] = '1' AND [bulstat] "
            "!= '' AND substr([bulstat], 1, 2) != 'BG';");
        // This clears bulstat of firms that are not VAT registered. If the first question was
        // answered no, that number is not kept in tax_id either.
        step.Require("UPDATE [firmdata] SET [bulstat] = '' WHERE [vat_registered] = '0';");
    }
}

void AskAboutThePartnersIdentifiers(UpgradeStep& step) {
    // partner_tax_id is overwritten with partner_bulstat for every partner.
    if (AskUpgradeQuestion(
            u"Желаете ли програмата да въведе БУЛСТАТ/ЕИК, на мястото на новия идентификационен номер, "
            u"за всеки контрагент от вашата номенклатура на клиентите и доставчиците?\n(Ако не желаете "
            u"това да стане автоматично, ще се наложи да отразите необходимите корекции ръчно.)"_s))
        step.Require("UPDATE [partners] SET [partner_tax_id] = [partner_bulstat];");
    // The partner rules match the firm rules: a prefix only for registered partners with a
    // non-empty number that lacks it.
    if (AskUpgradeQuestion(
            u"Желаете ли програмата да добави префикс 'BG' пред стойността на БУЛСТАТ/ЕИК на всеки от "
            u"вашите контрагенти, които са регистрирани по ЗДДС, така че да формира валиден ДДС "
            u"номер?\n(Ако не желаете това да стане автоматично, ще се наложи да отразите "
            u"необходимите корекции ръчно.)"_s)) {
        step.Require(
            "UPDATE [partners] SET [partner_bulstat] = 'BG' || [partner_bulstat] WHERE "
            "[partner_vat_registered] = '1' AND [partner_bulstat] != '' AND substr([partner_bulstat], 1, 2) "
            "!= 'BG';");
        // This runs after the prefix update, so it only clears the numbers of unregistered
        // partners.
        step.Require("UPDATE [partners] SET [partner_bulstat] = '' WHERE [partner_vat_registered] = '0';");
    }
}

// These are the eight tables whose doc_id is negated or emptied together, so a document's header,
// lines, firm copy and partner copy keep matching numbers.
const char* const kInvoiceTables[] = {"invoices_main",     "invoices_items",   "invoices_firmdata",
                                      "invoices_partners", "proforms_main",    "proforms_items",
                                      "proforms_firmdata", "proforms_partners"};

void AskAboutInvoiceNumbers(UpgradeStep& step) {
    // A yes keeps the old invoices and proformas by negating their numbers. A no deletes them and
    // only negates the links that point at invoices.
    const bool keep = AskUpgradeQuestion(u"Във връзка с влезлите в сила от 01.01.2007 г. нови разпоредби, "
                                         u"номерата на фактурите трябва да започват "
                                         u"отново от 0000000001. Желаете ли програмата да добави префикс '-' "
                                         u"пред номерата на вече издадените фактури и "
                                         u"проформи, така че номерацията на новите да започне от 1 и "
                                         u"същевременно да запазите старите документи, за "
                                         u"целите на отчетността и изготвянето на справки (все пак, няма да "
                                         u"можете да редактирате и съхранявате "
                                         u"фактури, издадени преди 01.01.2007 г.)\n\nЗабележка: ако "
                                         u"отговорите отрицателно, старите фактури и проформи "
                                         u"ще бъдат изтрити от базата данни, но при необходимост ще бъдат "
                                         u"достъпни чрез възстановяване на данните от "
                                         u"архив.\n\nНомерата на останалите документи (стокови и складови "
                                         u"разписки, както и други документи за "
                                         u"вътрешна употреба), няма да бъдат променяни."_s);
    if (keep) {
        // Negating every listed table keeps the documents linked. For example, invoice 15 becomes
        // -15 in all eight tables.
        for (const char* table : kInvoiceTables)
            step.Require(FormatUpgradeSql("UPDATE [%q] SET [doc_id] = ([doc_id] * -1);", table));
        // Links from stock notes and proformas are negated only where invoiced > 0, so they follow
        // the now negative invoice numbers.
        step.Require("UPDATE [stokovi_main] SET [invoice_id] = ([invoice_id] * -1) WHERE [invoiced] > 0;");
        step.Require("UPDATE [stokovi_items] SET [invoice_id] = ([invoice_id] * -1) WHERE [invoiced] > 0;");
        step.Require("UPDATE [proforms_main] SET [invoice_id] = ([invoice_id] * -1) WHERE [invoiced] > 0;");
        return;
    }
    // In this branch every row of all eight tables is deleted.
    for (const char* table : kInvoiceTables)
        step.Require(FormatUpgradeSql("DELETE FROM [%q];", table));
    // Links are negated where invoiced is '1' or invoice_id is positive. A link to the deleted
    // invoice 15 becomes -15 and cannot point at a new invoice numbered 15.
    step.Require(
        "UPDATE [stokovi_main] SET [invoice_id] = ([invoice_id] * -1) WHERE [invoiced] = '1' OR [invoice_id] "
        "> 0;");
    step.Require("UPDATE [stokovi_items] SET [invoice_id] = ([invoice_id] * -1) WHERE [invoiced] = '1' OR "
                 "[invoice_id] > 0;");
    step.Require("UPDATE [proforms_main] SET [invoice_id] = ([invoice_id] * -1) WHERE [invoiced] = '1' OR "
                 "[invoice_id] > 0;");
}

// A no leaves stock note numbers untouched. A yes negates them in the four stokovi tables and in
// the cash operations and sold materials that refer to them.
void AskAboutStockNoteNumbers(UpgradeStep& step) {
    if (!AskUpgradeQuestion(
            u"Желаете ли стоковите разписки също да започват от 0000000001? Ако отговорите с 'Да', "
            u"програмата ще добави префикс '-' пред номерата на вече издадените стокови разписки.\n\n"
            u"Забележка: Законът не изисква номерацията на стоковите разписки да започва от 1, така че "
            u"това решение зависи изцяло от Вас. Желателно е да запазите старата номерация."_s))
        return;
    // All four tables are negated, so each stock note's header, lines and copies keep matching
    // numbers.
    for (const char* table : {"stokovi_main", "stokovi_items", "stokovi_firmdata", "stokovi_partners"})
        step.Require(FormatUpgradeSql("UPDATE [%q] SET [doc_id] = ([doc_id] * -1);", table));
    // Only the cash operations of stock notes (incomes) refer to a stock note's number; those of
    // deliveries keep theirs.
    step.Require(
        "UPDATE [cash_register] SET [based_on_doc_id] = ([based_on_doc_id] * -1) WHERE [op_type] = 0;");
    // Every soldmat row is negated, with no filter on where it came from.
    step.Require("UPDATE [soldmat] SET [doc_id] = ([doc_id] * -1);");
}

// The opening part of each header definition ends in a comma and a space, so the invoice columns
// or kHeaderSums can follow directly.
const char* const kHeaderStart =
    "[doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), [received_by] VARCHAR "
    "(100), [compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), [partner_id] "
    "INTEGER, [osnovanie] VARCHAR (255), [place] VARCHAR (100), [object] VARCHAR (100), "
    "[recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] INTEGER DEFAULT 0, [discount] "
    "NUMERIC (13,2), [slovom] VARCHAR (255), ";
// This ends the definition with tax_event_dt and the two texts. osnovanie_vat and new_vehicle are
// in no column list, so copied rows get their default ''.
const char* const kHeaderSums =
    "[all_sum] NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC "
    "(13,2), [vat_sum] NUMERIC (13,2), [total_sum] NUMERIC (13,2), [tax_event_dt] "
    "DATETIME, [osnovanie_vat] VARCHAR(255) NOT NULL DEFAULT '', [new_vehicle] "
    "VARCHAR(255) NOT NULL DEFAULT ''";
// The copied columns matching kHeaderStart end in a separator, like the definition they follow.
const char* const kHeaderColumnsStart =
    "[doc_id], [doc_dt], [given_by], [received_by], [compiled_by], "
    "[transported_by], [partner_id], [osnovanie], [place], [object], [recv_dt], "
    "[pay_dt], [pay_by], [discount], [slovom], ";
// This has no trailing separator; the caller appends tax_event_dt after it.
const char* const kHeaderSumColumns = "[all_sum], [discount_sum], [oblagaema_sum], [vat_sum], [total_sum]";

// A document header gets the tax-event date, its document date, and two empty texts.
void RebuildHeaderAt9To10(UpgradeStep& step, const char* table, bool withInvoiceLink) {
    // For stokovi_main the definition is kHeaderStart, then invoiced and invoice_id, then
    // kHeaderSums. For invoices_main the middle part is empty.
    const QByteArray definition = QByteArray(kHeaderStart) +
                                  (withInvoiceLink ? "[invoiced] BOOLEAN, [invoice_id] INTEGER, " : "") +
                                  kHeaderSums;
    const QByteArray columns = QByteArray(kHeaderColumnsStart) +
                               (withInvoiceLink ? "[invoiced], [invoice_id], " : "") + kHeaderSumColumns;
    // The column list handed to ColumnsRebuild names tax_event_dt, which cannot be read from the
    // old table, so copyIn is replaced below.
    TableRebuild rebuild =
        ColumnsRebuild(table, QByteArray(table) + "_tmp", definition, columns + ", [tax_event_dt]");
    // Each row's doc_dt is read into its tax_event_dt, so every existing document starts with its
    // own date as the tax-event date.
    rebuild.copyIn = "INSERT INTO [" + rebuild.copy + "] (" + columns + ", [tax_event_dt]) SELECT " +
                     columns + ", [doc_dt] FROM [" + rebuild.table + "];";
    RebuildTable(step, rebuild);
}

} // namespace

LEGACY_EXPORT int UpgradeDB_9_TO_10(sqlite* db) {
    UpgradeStep step(db, UpgradeFailureMode::Silent);
    if (!step.Begin())
        return 0;
    // The target version is recorded before any table is changed.
    step.RecordVersion(10);
    RebuildBanksAt9To10(step);
    // The three firm-data tables are rebuilt to the same definition.
    for (const char* table : {"stokovi_firmdata", "invoices_firmdata", "proforms_firmdata"})
        RebuildFirmDataAt9To10(step, table);
    // This removes the use_new_id key that the five-to-six step seeded.
    step.Exec(FormatUpgradeSql("DELETE FROM [settings] WHERE [key_name] = '%q';", "use_new_id"));
    RebuildPartnersAt9To10(step);
    // Nobody is asked about a step that has already failed.
    if (step.failed())
        return 0;
    // The identifier questions come after partners is rebuilt, so their updates work on the new
    // table.
    AskAboutTheFirmsIdentifiers(step);
    AskAboutThePartnersIdentifiers(step);
    RebuildSupplierCopiesAt9To10(step);
    // This is checked again before the numbering questions, whose answers negate or delete
    // documents.
    if (step.failed())
        return 0;
    // Numbering is settled before the headers are rebuilt, so the negated numbers and links are
    // what gets copied.
    AskAboutInvoiceNumbers(step);
    AskAboutStockNoteNumbers(step);
    // stokovi_main and proforms_main carry invoiced and invoice_id. invoices_main has neither.
    RebuildHeaderAt9To10(step, "stokovi_main", true);
    RebuildHeaderAt9To10(step, "invoices_main", false);
    RebuildHeaderAt9To10(step, "proforms_main", true);
    // All indexes come after every rebuild. Partners gets only its id and name indexes, since
    // use_eik is no longer a column.
    CreateIndexes(step, {{"IDX_partners_id", "partners", "partner_id", true},
                         {"IDX_partners_name", "partners", "partner_name"},
                         {"IDX_stokovi_firmdata_doc_id", "stokovi_firmdata", "doc_id", true},
                         {"IDX_invoices_firmdata_doc_id", "invoices_firmdata", "doc_id", true},
                         {"IDX_proforms_firmdata_doc_id", "proforms_firmdata", "doc_id", true},
                         {"IDX_stokovi_main_doc_id", "stokovi_main", "doc_id", true},
                         {"IDX_stokovi_main_doc_dt", "stokovi_main", "doc_dt"},
                         {"IDX_invoices_main_doc_id", "invoices_main", "doc_id", true},
                         {"IDX_invoices_main_doc_dt", "invoices_main", "doc_dt"},
                         {"IDX_proforms_main_doc_id", "proforms_main", "doc_id", true}});
    // The result is whatever Finish returns. The early returns above give 0 when the step has
    // failed.
    return step.Finish();
}

namespace {
// Registered under 9, the version this step starts from.
const UpgradeStepRegistration kStep9To10Registration(9, &UpgradeDB_9_TO_10);
}
