/*
 * Routes the frame's delete and annul commands: HandleDocumentRemovalCommand finds the command id
 * in a fixed table and runs a one-shot RemovalRun for that row. The run tests the row's right,
 * leaves the row's module view when it is the active one, and lets the document browser pick one
 * document in the row's mode. It then dispatches on the command id to a handler that asks for
 * confirmation, deletes or annuls under a wait cursor through DocumentRemoval or the document's
 * own routines, and reports the outcome. The stock-note and invoice deletions may then offer to
 * delete the bound document as a second, separate deletion with its own right test.
 */
#include "app/shell/DocumentRemovalCommands.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_stock_note_info.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CModuleView.h"
#include "app/shell/CommandIds.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/DocumentRemoval.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;
using namespace DocumentRemoval;

namespace {

// Marks a row with no module view to leave, so Run skips the view test for it; in the table only
// the annulment row has it.
constexpr int NoView = 0;
// Modes of the document browser.
constexpr int AllTransfersMode = 16;
// Used by Choose instead of AllTransfersMode when a store is active, that is when the active
// store's id is not -1.
constexpr int TransfersFromActiveStoreMode = 17;

// One row per command: the right tested before anything else, the view id compared with the active
// view's ViewId, and the browser mode that Choose passes on.
struct RemovalCommand {
    int commandId;
    UserRight right;
    int viewLeft; // the module view that may hold the document open
    int mode;     // the browser's mode
};

// Built once on the first call as a function-local static and kept for the rest of the program, so
// RemovalRun can hold a reference to a row. The three invoice-family delete commands share the
// DeleteInvoices right and view 6 and differ only in mode.
const std::array<RemovalCommand, 13>& RemovalCommands() {
    static const std::array<RemovalCommand, 13> table{{
        {cmd::DeleteRequests, UserRight::DeleteRequests, 5, 8},
        {cmd::DeleteDeliveries, UserRight::DeleteDeliveries, 4, 0},
        {cmd::DeleteProductions, UserRight::DeleteProductions, 15, 7},
        {cmd::DeleteTransfers, UserRight::DeleteTransfers, 30, AllTransfersMode},
        {cmd::DeleteStockCounts, UserRight::DeleteStockCounts, 14, 6},
        {cmd::DeleteStockNotes, UserRight::DeleteStockNotes, 6, 1},
        {cmd::DeleteInvoices, UserRight::DeleteInvoices, 6, 3},
        {cmd::DeleteDebitNotes, UserRight::DeleteInvoices, 6, 12},
        {cmd::DeleteCreditNotes, UserRight::DeleteInvoices, 6, 13},
        {cmd::DeleteProformas, UserRight::DeleteProformas, 6, 4},
        {cmd::DeleteWarrantyCards, UserRight::DeleteWarrantyCards, 28, 11},
        {cmd::DeleteOffers, UserRight::DeleteOffers, 16, 5},
        {cmd::AnnulInvoice, UserRight::AnnulInvoices, NoView, 15},
    }};
    return table;
}

// The wait cursor while a deletion runs.
class WaitCursor {
public:
    // The override is pushed here and popped in the destructor; each handler scopes it in a block
    // that ends before any message box, so the operator never answers a question under the wait
    // cursor.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// True only when the box returns IdYes; closing the box any other way counts as no.
bool AskYes(const QString& text, unsigned icon, const QString& caption = {}) {
    return ShowMessageBox(text, mb::YesNo | icon, caption) == mb::IdYes;
}

// Every delete handler uses the default caption except production, which passes an empty one; the
// annulment asks through AskYes directly.
bool ConfirmDeletion(const QString& caption = u"Изтриване?"_s) {
    return AskYes(u"Потвърждавате ли изтриването на този документ?"_s, mb::IconWarning, caption);
}

void TellDeleted() {
    ShowMessageBox(u"Документът беше изтрит успешно."_s, mb::Ok | mb::IconInformation, u"Изтриване"_s);
}

void TellNotDeleted() {
    ShowMessageBox(u"Документът не беше изтрит. Моля, опитайте отново."_s, mb::Ok | mb::IconError,
                   u"Грешка"_s);
}

// The end of a deletion: success, or the failure message unless the document was gone (which its
// deletion has told with the gone record's text).
void TellOutcome(bool deleted, bool gone) {
    if (deleted)
        TellDeleted();
    else if (!gone)
        TellNotDeleted();
}

// A bound document's number in the questions: ten digits with leading zeros.
QString ShownNumber(qint64 number) {
    return GetDocIDAsString(number, 0);
}

// One command's run: the frame and its document, the table row, and the chosen document that Run
// fills before any handler reads it. Made for a single Run call.
class RemovalRun {
public:
    RemovalRun(CMainFrame& frame, const RemovalCommand& command)
        : m_frame(frame), m_doc(frame.Document()), m_command(command) {}

    void Run() {
        // When RefuseWithoutRight returns true the run stops before the view is left or the
        // browser opened.
        if (RefuseWithoutRight(m_doc, m_command.right))
            return;
        // The document must not stay open in its view while it goes.
        if (m_command.viewLeft != NoView && m_frame.ActiveView() != nullptr &&
            m_frame.ActiveView()->ViewId() == m_command.viewLeft && !m_frame.LeaveForHome())
            return;
        // An empty optional means nothing was chosen, and the run ends without a message.
        const std::optional<ChosenDocument> chosen = Choose();
        if (!chosen)
            return;
        m_chosen = *chosen;
        // Each of the table's thirteen command ids has a case here, so the default case is reached
        // only for an id not in the table.
        switch (m_command.commandId) {
        case cmd::DeleteRequests:
            return DeletePlain(PlainKind::Request);
        case cmd::DeleteWarrantyCards:
            return DeletePlain(PlainKind::WarrantyCard);
        case cmd::DeleteOffers:
            return DeletePlain(PlainKind::Offer);
        case cmd::DeleteProformas:
            return DeletePlain(PlainKind::Proforma);
        case cmd::DeleteDeliveries:
            return DeleteWithStore(1);
        case cmd::DeleteProductions:
            return DeleteWithStore(2);
        case cmd::DeleteTransfers:
            return DeleteTransfer();
        case cmd::DeleteStockCounts:
            return DeleteCount();
        case cmd::DeleteStockNotes:
            return DeleteNote();
        case cmd::DeleteInvoices:
            return DeleteInvoiceKind(InvoiceType);
        case cmd::DeleteDebitNotes:
            return DeleteInvoiceKind(DebitNoteType);
        case cmd::DeleteCreditNotes:
            return DeleteInvoiceKind(CreditNoteType);
        case cmd::AnnulInvoice:
            return Annul();
        default:
            return;
        }
    }

private:
    std::optional<ChosenDocument> Choose() {
        DocumentBrowserRequest request;
        request.mode = m_command.mode;
        // Only the transfer command narrows its browser to the active store; every other command
        // uses the row's mode unchanged.
        if (m_command.commandId == cmd::DeleteTransfers && m_doc.GetActiveStore().id != -1)
            request.mode = TransfersFromActiveStoreMode;
        return DocumentBrowserHook::ChooseOne(m_doc, request, &m_frame);
    }

    // Requests, warranty cards, offers and proformas: confirm, delete through DeletePlainDocument
    // with the gone flag, then report.
    void DeletePlain(PlainKind kind) {
        if (!ConfirmDeletion())
            return;
        bool deleted = false;
        bool gone = false;
        {
            const WaitCursor wait;
            deleted = DeletePlainDocument(m_doc, kind, m_chosen.number, &gone);
        }
        TellOutcome(deleted, gone);
    }

    // Deliveries (kind 1) and production (kind 2) are deleted from their own store.
    void DeleteWithStore(int kind) {
        // Kind 2 asks with an empty caption, kind 1 with the default one.
        if (!(kind == 2 ? ConfirmDeletion(QString()) : ConfirmDeletion()))
            return;
        bool deleted = false;
        bool gone = false;
        {
            const WaitCursor wait;
            // A document no longer stored is refused by the deletion itself.
            const int storeId = m_doc.GetDocumentStore(kind, m_chosen.number, nullptr, nullptr);
            // Any other store id leaves deleted and gone both false, so the failure message below
            // is shown without a deletion being tried. The deletion routines count as successful
            // only when they return 1.
            if (storeId >= 0 || storeId == CBrinvastelDoc::NoSuchDocument)
                deleted = kind == 1 ? m_doc.DeleteSupplyDocument(m_chosen.number, storeId, &gone) == 1
                                    : m_doc.DeleteProductionDocument(m_chosen.number, storeId, &gone) == 1;
        }
        if (deleted)
            TellDeleted();
        else if (!gone)
            ShowMessageBox(u"Програмата не успя да изтрие документа. Моля, опитайте отново."_s, mb::Ok);
    }

    // Same shape as DeletePlain, but through the document's DeleteTransfer and with its own
    // failure message instead of TellNotDeleted.
    void DeleteTransfer() {
        if (!ConfirmDeletion())
            return;
        bool deleted = false;
        bool gone = false;
        {
            const WaitCursor wait;
            deleted = m_doc.DeleteTransfer(m_chosen.number, &gone) == 1;
        }
        if (deleted)
            TellDeleted();
        else if (!gone)
            ShowMessageBox(u"Програмата не успя да изтрие указания документ."_s, mb::Ok | mb::IconError);
    }

    void DeleteCount() {
        if (!ConfirmDeletion())
            return;
        bool deleted = false;
        bool gone = false;
        {
            const WaitCursor wait;
            deleted = DeleteStockCount(m_doc, m_chosen.number, &gone);
        }
        TellOutcome(deleted, gone);
    }

    // Deletes a stock note and then, when it had been invoiced, offers to delete that
    // invoice-family document too. The header is read before the deletion so its invoice_id and
    // doc_type are at hand afterwards; a failed read only skips the offer.
    void DeleteNote() {
        if (!ConfirmDeletion())
            return;
        st_stock_note_info header;
        bool deleted = false;
        bool gone = false;
        bool headerRead = false;
        {
            const WaitCursor wait;
            headerRead = m_doc.LoadStockNoteHeader(m_chosen.number, &header) == 1;
            deleted = m_doc.DeleteStockNote(m_chosen.number, -1, &gone) == 1;
        }
        if (!deleted)
            return TellOutcome(false, gone);
        TellDeleted();
        if (!headerRead || header.invoice_id == 0)
            return;
        // Asked only after the note's deletion has committed; the invoice needs the DeleteInvoices
        // right on its own, and a no or a refusal leaves it as it is.
        if (!AskYes(u"Програмата установи, че към тази стокова разписка е издадена фактура/известие №"_s +
                        ShownNumber(header.invoice_id) + u". Желаете ли да я изтриете?"_s,
                    mb::IconQuestion) ||
            RefuseWithoutRight(m_doc, UserRight::DeleteInvoices))
            return;
        // The note is bound to the document whose doc_type it carries (StockNoteBinding).
        bool invoiceDeleted = false;
        bool invoiceGone = false;
        {
            const WaitCursor wait;
            // The note's doc_type is passed as both the given and the preferred kind. boundNote 0
            // is passed because the note has already been deleted.
            const int docType = InvoiceTypeToDelete(header.invoice_id, header.doc_type, header.doc_type);
            invoiceDeleted =
                docType >= 0 && DeleteInvoiceDocument(m_doc, header.invoice_id, docType, 0, &invoiceGone);
        }
        TellOutcome(invoiceDeleted, invoiceGone);
    }

    // The kind of the chosen invoice-family document: the named one (the browser names it), else
    // the kind stored under the number (the command's own first among several); -1 after a
    // reported failure. A document no longer stored keeps the named kind (else the command's), so
    // that its deletion or annulment refuses it with the gone record's text.
    int InvoiceTypeToDelete(qint64 number, int given, int preferred) {
        bool failed = false;
        const int docType = ResolveInvoiceType(m_doc, number, given, preferred, &failed);
        // Example: a number stored only as a debit note, given -1, preferred 0: ResolveInvoiceType
        // returns 1, which is used. When nothing is stored and the lookup did not fail, given 2
        // yields 2 and given -1 yields preferred.
        if (docType >= 0 || failed)
            return docType;
        return given >= 0 ? given : preferred;
    }

    // Deletes an invoice, debit note or credit note; commandType is the kind preferred when the
    // browser names none. The bound note is looked up before the deletion, as the deletion
    // releases or removes it.
    void DeleteInvoiceKind(int commandType) {
        if (!ConfirmDeletion())
            return;
        bool deleted = false;
        int docType = -1;
        std::optional<qint64> note;
        bool gone = false;
        {
            const WaitCursor wait;
            docType = InvoiceTypeToDelete(m_chosen.number, m_chosen.docType, commandType);
            if (docType >= 0)
                note = BoundStockNote(m_doc, m_chosen.number, docType);
            // A failed note lookup leaves note empty and stops the deletion, so deleted is true
            // only when note holds a value; the reads of *note below rely on that.
            deleted = note && DeleteInvoiceDocument(m_doc, m_chosen.number, docType, *note, &gone);
        }
        if (!deleted)
            return TellOutcome(false, gone);
        TellDeleted();
        // A credit note took its stock note along; an invoice or a debit note asks.
        if (docType == CreditNoteType || *note == 0)
            return;
        // The question names the note with ShownNumber and differs between a debit note and an
        // invoice at its start and at its end.
        const bool debit = docType == DebitNoteType;
        const QString question =
            (debit ? u"Програмата установи, че към това известие е издадена стокова разписка №"_s
                   : u"Програмата установи, че към тази фактура е издадена стокова разписка №"_s) +
            ShownNumber(*note) +
            u". Желаете ли да я изтриете?\n\nЗабележка: Ако стоковата разписка не бъде изтрита, наличностите "
            u"в "
            u"склада няма да бъдат актуализирани автоматично след изтриването на "_s +
            (debit ? u"известието."_s : u"фактурата."_s);
        // The note's right is tested only after a yes. The note goes in a separate deletion after
        // the invoice has committed, so a failure here leaves the invoice deleted and the note in
        // place.
        if (!AskYes(question, mb::IconQuestion) || RefuseWithoutRight(m_doc, UserRight::DeleteStockNotes))
            return;
        bool noteDeleted = false;
        bool noteGone = false;
        {
            const WaitCursor wait;
            noteDeleted = m_doc.DeleteStockNote(*note, -1, &noteGone) == 1;
        }
        TellOutcome(noteDeleted, noteGone);
    }

    // Annuls the chosen invoice-family document, with InvoiceType preferred when the browser names
    // no kind.
    void Annul() {
        if (!AskYes(u"Потвърждавате ли анулирането на този документ?"_s, mb::IconWarning))
            return;
        int docType = -1;
        std::optional<qint64> note;
        {
            const WaitCursor wait;
            docType = InvoiceTypeToDelete(m_chosen.number, m_chosen.docType, InvoiceType);
            if (docType >= 0)
                note = BoundStockNote(m_doc, m_chosen.number, docType);
        }
        // An empty note covers both an unresolved kind (docType -1) and a failed note lookup; both
        // end with the same message and nothing changed.
        if (!note) {
            ShowMessageBox(u"Документът не може да бъде анулиран. Моля, опитайте отново."_s);
            return;
        }
        // Asked before anything changes: no transaction stays open while the operator answers.
        NoteAfterAnnulment after = NoteAfterAnnulment::Release;
        // Yes keeps the note, so Release is passed; no needs the DeleteStockNotes right and passes
        // Delete. Without a bound note, or for a credit note, nothing is asked; AnnulInvoice
        // deletes a credit note's note whatever `after` says.
        if (*note != 0 && docType != CreditNoteType &&
            !AskYes(u"Желаете ли да запазите стоковата разписка към тази фактура, за да можете да издадете "
                    u"нова фактура към нея?"_s,
                    mb::IconQuestion)) {
            if (RefuseWithoutRight(m_doc, UserRight::DeleteStockNotes))
                return;
            after = NoteAfterAnnulment::Delete;
        }
        AnnulmentResult result = AnnulmentResult::AnnulFailed;
        {
            const WaitCursor wait;
            result = AnnulInvoice(m_doc, m_chosen.number, docType, *note, after);
        }
        // Gone, Annulled and Refused are refusals that carry their own text, so no further message
        // is shown for them.
        switch (result) {
        case AnnulmentResult::Done:
            ShowMessageBox(u"Фактурата беше анулирана успешно."_s);
            break;
        case AnnulmentResult::AnnulFailed:
            ShowMessageBox(u"Документът не може да бъде анулиран. Моля, опитайте отново."_s);
            break;
        case AnnulmentResult::NoteFailed:
            TellNotDeleted();
            break;
        case AnnulmentResult::Gone:
        case AnnulmentResult::Annulled:
        case AnnulmentResult::Refused:
            break;
        }
    }

    CMainFrame& m_frame;
    CBrinvastelDoc& m_doc;
    // Refers to a row of the static table, which outlives the run.
    const RemovalCommand& m_command;
    // Set by Run from the browser's choice before the dispatch; the handlers read its number and
    // docType.
    ChosenDocument m_chosen;
};

} // namespace

bool HandleDocumentRemovalCommand(CMainFrame& frame, int commandId) {
    const auto& commands = RemovalCommands();
    const auto it = std::find_if(commands.begin(), commands.end(), [commandId](const RemovalCommand& row) {
        return row.commandId == commandId;
    });
    // False tells the caller the id is not one of these commands; nothing has run.
    if (it == commands.end())
        return false;
    RemovalRun(frame, *it).Run();
    return true;
}
