// Schema 10 to 11: document kinds on stock notes and invoices, and the invoice a credit or debit
// note refers to.
#include "legacy/TableRebuild.h"
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

namespace {

// Columns of stokovi_main kept as they stand. The one column the new definition adds, [doc_type],
// is left out, so every existing stock note takes its DEFAULT 0.
const QByteArray kStockNoteHeadersCarried =
    "[doc_id], [doc_dt], [given_by], [received_by], [compiled_by], [transported_by], [partner_id], "
    "[osnovanie], "
    "[place], [object], [recv_dt], [pay_dt], [pay_by], [discount], [slovom], [invoiced], [invoice_id], "
    "[all_sum], "
    "[discount_sum], [oblagaema_sum], [vat_sum], [total_sum], [tax_event_dt], [osnovanie_vat], [new_vehicle]";

// This list differs from the stock-note list only in lacking [invoiced] and [invoice_id]. The
// three new invoice columns are left out, so existing invoices get [doc_type] 0, [to_invoice] 0
// and [to_invoice_dt] ''.
const QByteArray kInvoiceHeadersCarried =
    "[doc_id], [doc_dt], [given_by], [received_by], [compiled_by], [transported_by], [partner_id], "
    "[osnovanie], "
    "[place], [object], [recv_dt], [pay_dt], [pay_by], [discount], [slovom], [all_sum], [discount_sum], "
    "[oblagaema_sum], [vat_sum], [total_sum], [tax_event_dt], [osnovanie_vat], [new_vehicle]";

} // namespace

// Returns 0 when the transaction cannot begin or version 11 cannot be recorded. Otherwise it
// returns whatever Finish returns. This step runs in Silent mode, while the later steps use
// Reported.
LEGACY_EXPORT int UpgradeDB_10_TO_11(sqlite* db) {
    UpgradeStep step(db, UpgradeFailureMode::Silent);
    if (!step.Begin() || !step.RecordVersion(11))
        return 0;
    // RebuildTable's result is not looked at here, because by its contract a failed statement
    // rolls the whole step back. [osnovanie_vat] and [new_vehicle] are NOT NULL with DEFAULT '',
    // so a NULL there becomes '' before the copy.
    RebuildTable(
        step,
        ColumnsRebuild(
            "stokovi_main", "stokovi_main_tmp",
            "[doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), [received_by] VARCHAR (100), "
            "[compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), [partner_id] INTEGER, "
            "[osnovanie] VARCHAR (255), [place] VARCHAR (100), [object] VARCHAR (100), [recv_dt] DATETIME, "
            "[pay_dt] DATETIME, [pay_by] INTEGER DEFAULT 0, [discount] NUMERIC (13,2), [slovom] VARCHAR "
            "(255), [invoiced] BOOLEAN, [invoice_id] INTEGER, [all_sum] NUMERIC (13,2), [discount_sum] "
            "NUMERIC (13,2), [oblagaema_sum] NUMERIC (13,2), [vat_sum] NUMERIC (13,2), [total_sum] NUMERIC "
            "(13,2), [tax_event_dt] DATETIME, [osnovanie_vat] VARCHAR(255) NOT NULL DEFAULT '', "
            "[new_vehicle] VARCHAR(255) NOT NULL DEFAULT '', [doc_type] INTEGER NOT NULL DEFAULT 0",
            kStockNoteHeadersCarried));
    // [to_invoice_dt] is a DATETIME whose default is the empty string, so old invoices get ''
    // rather than a date.
    RebuildTable(
        step,
        ColumnsRebuild(
            "invoices_main", "invoices_main_tmp",
            "[doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), [received_by] VARCHAR (100), "
            "[compiled_by] VARCHAR (100), [transported_by] VARCHAR (100), [partner_id] INTEGER, "
            "[osnovanie] VARCHAR (255), [place] VARCHAR (100), [object] VARCHAR (100), [recv_dt] DATETIME, "
            "[pay_dt] DATETIME, [pay_by] INTEGER DEFAULT 0, [discount] NUMERIC (13,2), [slovom] VARCHAR "
            "(255), [all_sum] NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC "
            "(13,2), [vat_sum] NUMERIC (13,2), [total_sum] NUMERIC (13,2), [tax_event_dt] DATETIME, "
            "[osnovanie_vat] VARCHAR(255) NOT NULL DEFAULT '', [new_vehicle] VARCHAR(255) NOT NULL DEFAULT "
            "'', [doc_type] INTEGER NOT NULL DEFAULT 0, [to_invoice] INTEGER NOT NULL DEFAULT 0, "
            "[to_invoice_dt] DATETIME NOT NULL DEFAULT ''",
            kInvoiceHeadersCarried));
    // Indexes are swept only after both tables have their new definitions.
    SweepIndexes(step);
    return step.Finish();
}

namespace {
// Registered under 10, the version the step starts from. The function itself records 11.
const UpgradeStepRegistration kStep10To11Registration(10, &UpgradeDB_10_TO_11);
}
