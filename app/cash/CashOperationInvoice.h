#pragma once

#include <QtGlobal>
#include <optional>

class CBrinvastelDoc;

// The invoice a cash operation names, as its previews open it. The operation keeps the invoice's
// number alone, and an invoice, its debit note and its credit note may share a number: the stock
// note the operation is based on carries the kind of the document it is bound to
// (StockNoteBinding) and keeps it when the document lets it go, so the note tells the kind of the
// document the operation paid, whatever became of the note since.
namespace CashOperationInvoice {

// The doc_type of the operation's invoice (0 invoice, 1 debit note, 2 credit note), or -1 when the
// based-on stock note tells no stored document of the number: the document the bare number names. Nothing
// after a reported failure of the lookup.
std::optional<int> DocType(CBrinvastelDoc& doc, qint64 basedOnDocId, qint64 invoiceId);

} // namespace CashOperationInvoice
