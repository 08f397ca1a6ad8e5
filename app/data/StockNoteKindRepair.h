#pragma once

#include <QByteArray>

struct sqlite;

// Stock notes an earlier version left bound under a kind no document of their number has: a note a
// debit note held and let go kept the debit note's kind when an invoice was made for it later, so
// the invoice's deletion, annulment and previews never found it. Opening a database gives such a
// note the kind of the one document that provably holds it; every other note stays as it is.
namespace StockNoteKindRepair {

// SQL: the notes to rebind, each as its number and the number of its invoice. A note qualifies when
// it is bound under the debit note's kind, its number holds no document of that kind but exactly
// one document, an invoice, of the note's partner, that invoice holds no other note, and the
// invoice's lines are the note's (code and quantity, each way) and the note's lines are bound to it.
// A note bound to a number that holds no document at all is left alone: a purge of invoices leaves
// its notes so on purpose.
QByteArray StrayedNotesSql();

// Rebinds every such note to the invoice's kind in one transaction; a database without any is only
// read. False after a reported failure (nothing changed).
bool RebindToHoldingInvoices(sqlite* db);

} // namespace StockNoteKindRepair
