/*
 * Reads the last and next numbers of the three sale sequences from their main tables and checks
 * invoice numbers against a store's range. Every read goes through Read on doc.GetDB(1).
 * ReadNumber and FirstNumber turn a one-value result into a number and treat no row or an empty
 * cell as 0. Invoice numbers depend on the active store: GetLastInvoiceNumber and, for an
 * automatic store, NextNumberOfKind read the manual stores' band with ReadManualBand first.
 * NextNumberOfKind then asks IsNumberTaken again and again until it finds a free number outside
 * the band.
 */
#include "app/sales/SaleNumbering.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSql.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_store.h"

namespace {

// Runs a read; false after a reported failure.
bool Read(CBrinvastelDoc& doc, const QByteArray& sql, SqlTable* table) {
    return SqlGateway::Query(doc.GetDB(1), sql, table);
}

bool IsEmptyCell(const SqlTable& table, int row, int column) {
    return table.bytes(row, column).isEmpty();
}

// The number in the first cell of the first row; 0 when there is no row or the cell is empty.
qint64 FirstNumber(const SqlTable& table) {
    // The first row of the result is read at index 1, so at least one row must be present before
    // it is touched.
    if (table.rows() < 1 || IsEmptyCell(table, 1, 0))
        return 0;
    return table.toInt64(1, 0);
}

void SetOk(bool* ok, bool value) {
    if (ok)
        *ok = value;
}

// Answers the number of a one-value read, 0 and *ok false after a failure.
qint64 ReadNumber(CBrinvastelDoc& doc, const QByteArray& sql, bool* ok) {
    SqlTable table;
    const bool read = Read(doc, sql, &table);
    // *ok reports the read itself; a successful read with no number still answers 0 with *ok true.
    SetOk(ok, read);
    return read ? FirstNumber(table) : 0;
}

const char* MainTableOf(SaleNumberSequence sequence) {
    switch (sequence) {
    case SaleNumberSequence::StockNotes:
        return "stokovi_main";
    case SaleNumberSequence::Invoices:
        return "invoices_main";
    case SaleNumberSequence::Proformas:
        return "proforms_main";
    case SaleNumberSequence::None:
        break;
    }
    return nullptr;
}

bool IsAutomatic(const st_store& store) {
    return store.invoice_auto == 1;
}

bool HasNoRange(const st_store& store) {
    return store.invoice_from == 0 && store.invoice_to == 0;
}

} // namespace

qint64 SaleNumbering::GetLastStockNoteNumber(CBrinvastelDoc& doc, bool* ok) {
    // Only positive numbers count; ordering downward and taking one row gives the largest.
    return ReadNumber(doc, "SELECT doc_id FROM stokovi_main WHERE doc_id > 0 ORDER BY doc_id DESC LIMIT 0,1;",
                      ok);
}

qint64 SaleNumbering::GetLastProformaNumber(CBrinvastelDoc& doc, bool* ok) {
    return ReadNumber(doc, "SELECT MAX(doc_id) FROM proforms_main WHERE doc_id > 0;", ok);
}

qint64 SaleNumbering::GetMaxInvoiceNumber(CBrinvastelDoc& doc, bool* ok) {
    // No filter on doc_id here, so 0 and negative numbers take part as well.
    return ReadNumber(doc, "SELECT MAX(doc_id) FROM invoices_main;", ok);
}

bool SaleNumbering::ReadManualBand(CBrinvastelDoc& doc, Band* band) {
    *band = Band();
    SqlTable table;
    // Only stores with invoice_auto '0' and a range other than 0 to 0 take part; the band runs
    // from the smallest start to the largest end, so any gaps between ranges fall inside it.
    if (!Read(doc,
              "SELECT MIN(invoice_from), MAX(invoice_to) FROM stores WHERE invoice_auto = '0' "
              "AND NOT (invoice_from = 0 AND invoice_to = 0);",
              &table))
        return false;
    // The band was cleared first, so a failed read or a result without a row leaves it empty.
    if (table.rows() >= 1) {
        band->from = table.toInt64(1, 0);
        band->to = table.toInt64(1, 1);
    }
    return true;
}

qint64 SaleNumbering::GetLastInvoiceNumber(CBrinvastelDoc& doc, bool* ok) {
    // *ok starts false and turns true only once the invoice read has succeeded.
    SetOk(ok, false);
    Band band;
    if (!ReadManualBand(doc, &band))
        return 0;
    const st_store store = doc.GetActiveStore();
    const bool automatic = IsAutomatic(store);
    // An automatic store reads its largest positive number outside the band, a manual store its
    // largest positive number within its own range.
    const QByteArray sql =
        automatic
            ? SqlGateway::Format("SELECT doc_id FROM (SELECT doc_id FROM invoices_main WHERE doc_id > 0 "
                                 "AND (doc_id NOT BETWEEN %s AND %s) ORDER BY doc_id DESC LIMIT 0,1);",
                                 DocIdSql(band.from).constData(), DocIdSql(band.to).constData())
            : SqlGateway::Format("SELECT MAX(doc_id) FROM invoices_main WHERE doc_id > 0 AND "
                                 "doc_id >= '%s' AND doc_id <= '%s';",
                                 DocIdSql(store.invoice_from).constData(),
                                 DocIdSql(store.invoice_to).constData());
    SqlTable table;
    if (!Read(doc, sql, &table))
        return 0;
    SetOk(ok, true);
    if (table.rows() < 1)
        return 0;
    // An empty cell means no number matched: a store with a nonzero invoice_from continues from
    // invoice_from - 1 (a range from 1001 gives 1000, so the next is 1001); otherwise the overall
    // largest invoice number is used.
    if (IsEmptyCell(table, 1, 0)) {
        if (store.invoice_from != 0)
            return store.invoice_from - 1;
        return GetMaxInvoiceNumber(doc, ok);
    }
    const qint64 last = table.toInt64(1, 0);
    // A manual store keeps the number found. An automatic store keeps it when its successor lies
    // below the band, else takes the larger of it and the band's end. With a band from 100 to 200:
    // 50 stays 50, 99 gives 200 because 100 would fall in the band, and 250 stays 250.
    if (!automatic || last + 1 < band.from)
        return last;
    return qMax(last, band.to);
}

qint64 SaleNumbering::GetLastNumberOfKind(CBrinvastelDoc& doc, int kind, bool* ok) {
    switch (SaleKindOf(kind).sequence) {
    case SaleNumberSequence::StockNotes:
        return GetLastStockNoteNumber(doc, ok);
    case SaleNumberSequence::Invoices:
        return GetLastInvoiceNumber(doc, ok);
    case SaleNumberSequence::Proformas:
        return GetLastProformaNumber(doc, ok);
    case SaleNumberSequence::None:
        break;
    }
    // A kind without a sequence has nothing to read, so it answers 0 with success.
    SetOk(ok, true);
    return 0;
}

bool SaleNumbering::IsNumberTaken(CBrinvastelDoc& doc, SaleNumberSequence sequence, qint64 number, bool* ok) {
    // *ok is set true up front, so a sequence without a table answers false with success.
    SetOk(ok, true);
    const char* table = MainTableOf(sequence);
    if (!table)
        return false;
    SqlTable rows;
    if (!Read(doc,
              SqlGateway::Format("SELECT 1 FROM %s WHERE doc_id = '%s' LIMIT 1;", table,
                                 DocIdSql(number).constData()),
              &rows)) {
        SetOk(ok, false);
        return false;
    }
    return rows.rows() > 0;
}

qint64 SaleNumbering::NextNumberOfKind(CBrinvastelDoc& doc, int kind, bool* ok) {
    bool read = true;
    qint64 next = GetLastNumberOfKind(doc, kind, &read) + 1;
    const SaleNumberSequence sequence = SaleKindOf(kind).sequence;
    Band band;
    // Only an automatic store's invoice numbers skip the band; elsewhere the band stays empty and
    // contains never matches.
    if (read && sequence == SaleNumberSequence::Invoices && IsAutomatic(doc.GetActiveStore()))
        read = ReadManualBand(doc, &band);
    // Each pass first jumps past the band, then stops at the first free number, moving on by one
    // past each taken number: with a band from 100 to 200, 150 becomes 201; if 201 is taken and
    // 202 free, the answer is 202. A failed probe answers not taken with read false, so the loop
    // ends at the number it was testing.
    while (read) {
        if (band.contains(next))
            next = band.to + 1;
        if (!IsNumberTaken(doc, sequence, next, &read))
            break;
        if (read)
            ++next;
    }
    SetOk(ok, read);
    return next;
}

bool SaleNumbering::IsInvoiceNumberInStoreRange(const st_store& store, int kind, qint64 number) {
    // Every number passes unless the kind is invoice-family, a store is active, that store numbers
    // manually and it has a range.
    if (!IsInvoiceFamilyKind(kind) || store.id == -1 || IsAutomatic(store) || HasNoRange(store))
        return true;
    // Both ends count: a range from 1001 to 2000 accepts 1001 and 2000 but not 1000 or 2001.
    return number >= store.invoice_from && number <= store.invoice_to;
}
