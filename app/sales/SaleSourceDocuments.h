#pragma once

#include "app/data/records/CGenericSellDoc.h"
#include "app/data/records/st_bank_account.h"
#include "app/data/records/st_firm_data.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class CBrinvastelDoc;

// A stored sale document read as the source of a new one (an invoice for a proforma or a stock
// note, a credit note with the invoice's lines): the document itself, and the firm data, bank
// account and note it was stored with, which the new document takes over.
struct SaleSourceDocument {
    // Header and lines. Each line's discount and VAT amounts are recomputed from its price,
    // quantity and discounts; the stored sums and line values are not read.
    std::unique_ptr<CGenericSellDoc> document;
    // The stored firm copy; the reset record (VAT-registered, 20 %) when the source has none.
    st_firm_data firm;
    // The account the source was stored with (id 0: none).
    st_bank_account bankAccount;
    QString notes;
};

// What the new document's view lends the loaders.
struct SaleSourceSettings {
    int pricePrecision = 2;
    // A proforma stores no tax-event date, VAT ground nor new-vehicle text that a new invoice
    // could take: its document carries these values of the view instead.
    QDateTime taxEventDate;
    QString vatReason;
    QString newVehicle;
};

// Reads the stored sale documents that conversions start from. Reads open no transaction; a
// failed statement is reported (shown and logged) and the answer is nothing. A source without a
// client or firm copy gives a client with only its id and the reset firm data; a source without
// lines a document without lines.
namespace SaleSourceDocuments {

// A stock note with its lines not yet invoiced. A line without a discount of its own takes the
// document discount as its percent.
std::optional<SaleSourceDocument> LoadStockNote(CBrinvastelDoc& doc, qint64 number,
                                                const SaleSourceSettings& settings);
// A proforma with every line; each line carries the proforma's invoiced flag and invoice number.
std::optional<SaleSourceDocument> LoadProforma(CBrinvastelDoc& doc, qint64 number,
                                               const SaleSourceSettings& settings);
// An invoice, debit or credit note with every line. Where several kinds share the number,
// `docType` (0 invoice, 1 debit note, 2 credit note) chooses the row; -1 takes the first. A line
// without a discount of its own takes the document discount as its percent.
std::optional<SaleSourceDocument> LoadInvoice(CBrinvastelDoc& doc, qint64 number, int docType,
                                              const SaleSourceSettings& settings);

// The document discount of an invoice-family document (chosen by `docType` as above); 0 for a
// number that is not stored, and 0 with *ok false after a reported failure.
double InvoiceDiscount(CBrinvastelDoc& doc, qint64 number, int docType, bool* ok = nullptr);

} // namespace SaleSourceDocuments
