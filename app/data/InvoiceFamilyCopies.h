#pragma once

#include <QByteArray>

// The partner and firm copies of invoices, debit and credit notes (`invoices_partners`,
// `invoices_firmdata`) carry no kind, and the kinds may share a number. Each save stores a
// document's header and its copies together, so the copies of a number stand in the order of its
// headers: a document's own copy is the copy at its header's place among the number's headers (the
// last copy before that place when the number has fewer copies than documents).
namespace InvoiceFamilyCopies {

// SQL condition on the `doc_type` of a header of the number in `invoices_main`, or of a stock note
// made with it in `stokovi_main` (a note carries its document's kind): the kind given, or, for a
// bare number (-1), the kind the number names first: its invoice, else its debit note, else its
// credit note. Every lookup of an invoice-family document by number goes through it.
QByteArray KindOfNumberSql(const QByteArray& number, int docType);

// SQL: the rowid of the own copy in `table` of the document whose `invoices_main` row is the alias
// `header` of the statement.
QByteArray CopyRowidSql(const char* table, const char* header);
// SQL: the rowid of the own copy in `table` of the stored document of the number and kind.
QByteArray CopyRowidSql(const char* table, const QByteArray& number, int docType);
// SQL condition for a statement on `table` of the number: the row is the document's own copy.
QByteArray OwnCopyCondition(const char* table, const QByteArray& number, int docType);
// The statement that deletes the document's own copy in `table`, while another kind still uses the
// number: only when every document of the number has a copy of its own (otherwise the copies are
// kept for the documents that remain). It runs before the document's header is deleted.
QByteArray DeleteOwnCopy(const char* table, const QByteArray& number, int docType);

} // namespace InvoiceFamilyCopies
