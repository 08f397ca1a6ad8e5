#pragma once

#include <QByteArray>

// A stock note bound to an invoice-family document: the one it was made with (an invoice, a debit
// or a credit note with its stock note) or the invoice made for it later. The note's `invoiced` is
// 1, its `invoice_id` the document's number and its `doc_type` the document's kind (0 invoice,
// 1 debit note, 2 credit note), as an invoice, a debit and a credit note may share a number. Every
// statement that binds a note writes all three, and every one that finds, releases or previews a
// note by its document asks for all three through here, so a note released from one kind and
// bound to another is found under the kind it is bound to now.
namespace StockNoteBinding {

// SQL SET list that binds a stock note to the document of the number and kind.
QByteArray BindAssignments(const QByteArray& number, int docType);
// SQL SET list that releases a stock note (or a line of one) from its document.
QByteArray ReleaseAssignments();

// SQL condition on `stokovi_main`: the note names the document of the number and kind (-1: the
// kind the bare number names first, as every lookup by number takes it), bound or left naming it.
QByteArray NamesDocument(const QByteArray& number, int docType);
// SQL condition on `stokovi_main`: the note is bound to the document of the number and kind.
QByteArray BoundTo(const QByteArray& number, int docType);

// SQL: the kind of the document of the number that the stock note named when something was paid on
// it: the document it is bound to under the number, or, once let go (a release keeps the kind), the
// one it was bound to last, while a document of that kind and number is stored (an annulled one
// too). Once the note is bound to another number: the kind under the number that no other note is
// bound to (the invoice before the debit note, as a number alone names them). No row when none is.
QByteArray KindOfPaidDocumentSql(const QByteArray& noteNumber, const QByteArray& number);

} // namespace StockNoteBinding
