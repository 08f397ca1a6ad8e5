#pragma once

#include <QtGlobal>
#include <optional>

class CBrinvastelDoc;

// The deletions and the invoice annulment of the frame's commands, once the operator has chosen
// the document and answered the questions. Each runs as one transaction on the document's
// connection (the data layer's deletion routines join it as savepoints) and reports its database
// failures itself; the invoice family is always addressed by number and doc_type, as an invoice,
// a debit note and a credit note may share a number.
namespace DocumentRemoval {

// The invoice-family kinds (invoices_main.doc_type).
inline constexpr int InvoiceType = 0;
inline constexpr int DebitNoteType = 1;
inline constexpr int CreditNoteType = 2;

// Every deletion here runs its header's deletion first inside its transaction: a document deleted
// meanwhile elsewhere is refused with the gone record's text (ChangeDocHeader), *gone (when given)
// set, and nothing changed.

// Documents that go with their rows alone: nothing in stock depends on them.
enum class PlainKind { Request, WarrantyCard, Offer, Proforma };
bool DeletePlainDocument(CBrinvastelDoc& doc, PlainKind kind, qint64 number, bool* gone = nullptr);

// The doc_type of the chosen invoice-family document: `given` when such a row is stored; with
// `given` -1 the one kind stored under the number, or `preferred` among several. -1 when no such
// document is stored or the lookup failed (reported; *failed, when given, tells the two apart).
int ResolveInvoiceType(CBrinvastelDoc& doc, qint64 number, int given, int preferred, bool* failed = nullptr);

// The number of the stock note made with the invoice-family document (or invoiced by it): 0 when
// there is none or the invoice was made from several notes; nothing after a reported failure.
std::optional<qint64> BoundStockNote(CBrinvastelDoc& doc, qint64 number, int docType);

// Deletes the invoice-family document. A credit note takes its stock note (boundNote, 0 for none)
// with it, returning the goods; any other kind leaves its stock notes, their lines and their sale's
// cash operations no longer invoiced. True when committed; nothing changed otherwise.
bool DeleteInvoiceDocument(CBrinvastelDoc& doc, qint64 number, int docType, qint64 boundNote,
                           bool* gone = nullptr);

// How an annulment ends for the stock note bound to the invoice.
enum class NoteAfterAnnulment {
    Release, // no longer invoiced, so it can be invoiced again
    Delete,  // deleted, its goods back in stock
};
enum class AnnulmentResult {
    Done,
    AnnulFailed,
    NoteFailed,
    Gone,     // refused with the gone record's text
    Annulled, // refused: annulled meanwhile elsewhere (RequiredDocumentState::AnnulledText)
    Refused   // refused: the number's lines cannot be told apart (InvoiceFamilyLines::RefusalText)
};
// Marks the invoice-family document annulled (its lines too once no kind of that number is left
// valid); its number stays used. A credit note's stock note is always deleted; otherwise the bound
// note (boundNote, 0 for none) is released or deleted as asked, and without one the notes that
// still name the document are released. Nothing changes unless Done.
AnnulmentResult AnnulInvoice(CBrinvastelDoc& doc, qint64 number, int docType, qint64 boundNote,
                             NoteAfterAnnulment note);

// Deletes a stock count and takes back what it changed in its store: each line's difference
// between the counted and the expected quantity. True when committed.
bool DeleteStockCount(CBrinvastelDoc& doc, qint64 number, bool* gone = nullptr);

} // namespace DocumentRemoval
