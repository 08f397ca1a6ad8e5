#pragma once

#include "app/sales/SaleDocKinds.h"

#include <QtGlobal>

class CBrinvastelDoc;
struct st_store;

// The numbers of sale documents. Three sequences: stock notes (`stokovi_main`), invoices
// (`invoices_main`, shared by invoices, debit and credit notes) and proformas (`proforms_main`).
// Each store numbers its invoices automatically or owns a manual range; automatic numbering keeps
// out of the band the manual stores own. The routines only read (no transaction); a failed
// statement is reported to the operator, the routine answers 0 and *ok (when given) is false.
class SaleNumbering {
public:
    // From the smallest `invoice_from` to the largest `invoice_to` of the manual stores; a store
    // whose range is 0 to 0 has no range and takes no part. Both 0 when there is none.
    struct Band {
        qint64 from = 0;
        qint64 to = 0;
        bool isEmpty() const { return from == 0 && to == 0; }
        bool contains(qint64 number) const { return !isEmpty() && number >= from && number <= to; }
    };

    // The largest positive stock-note number; 0 when there is none.
    static qint64 GetLastStockNoteNumber(CBrinvastelDoc& doc, bool* ok = nullptr);
    // The largest positive proforma number; 0 when there is none.
    static qint64 GetLastProformaNumber(CBrinvastelDoc& doc, bool* ok = nullptr);
    // The invoice number the active store continues from: an automatic store its largest number
    // outside the band (the band's end once its next number would fall into the band); a manual
    // store its largest number in its range, `invoice_from` - 1 when the range holds none, and the
    // overall largest number when it has no range.
    static qint64 GetLastInvoiceNumber(CBrinvastelDoc& doc, bool* ok = nullptr);
    // The largest invoice number of every kind, negative numbers included; 0 when there is none.
    static qint64 GetMaxInvoiceNumber(CBrinvastelDoc& doc, bool* ok = nullptr);
    // The band the manual stores own; false after a reported failure.
    static bool ReadManualBand(CBrinvastelDoc& doc, Band* band);

    // The last number of the kind's sequence (0 for a kind without one).
    static qint64 GetLastNumberOfKind(CBrinvastelDoc& doc, int kind, bool* ok = nullptr);
    // The number a new document of the kind takes: the last number + 1, moved past the manual
    // band when an automatic store's number falls into it, and on past every number already
    // taken in the sequence until a free one is found. After a failed read the answer is
    // the last number + 1 as far as it was found, and *ok is false.
    static qint64 NextNumberOfKind(CBrinvastelDoc& doc, int kind, bool* ok = nullptr);
    // Whether a document of the sequence already carries the number (any doc_type); false and
    // *ok false after a reported failure.
    static bool IsNumberTaken(CBrinvastelDoc& doc, SaleNumberSequence sequence, qint64 number,
                              bool* ok = nullptr);

    // Whether the store allows an invoice-family document of the kind to carry the number: every
    // number is allowed for other kinds, with no active store, in an automatic store and in a
    // manual store whose range is 0 to 0; otherwise the number must lie in the range, judged on
    // its value whatever the length of the typed text.
    static bool IsInvoiceNumberInStoreRange(const st_store& store, int kind, qint64 number);
};
