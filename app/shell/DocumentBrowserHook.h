#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class CBrinvastelDoc;
class QWidget;

// The document browser as the other subsystems open it without linking the browser module: the
// browser module installs it. A request names the browser's mode (1 stock notes, 2 stock notes
// without an invoice, 3 invoices, 4 proformas, 12 debit notes, 13 credit notes, 15 invoices that
// are not annulled, 19 sales to a customer, 20 sales of an item, ...), the partner filter (0 for
// none), single or multiple choice and the text the mode filters by (a partner's name, an item
// code, or empty).
struct DocumentBrowserRequest {
    int mode = 0;
    int partnerId = 0;
    bool multiSelect = false;
    QString text;
    // The lists of goods sold leave out the goods taken back: the credit notes (modes 3 and 15) and
    // the stock notes of returned goods (mode 1), for a choice where they are none (a warranty
    // card's base).
    bool withoutCreditNotes = false;
};

// One chosen document: its number (the list's first column), its date and, for the rows of the
// invoice family (modes 3, 12, 13, 15), the row's doc_type (0 invoice, 1 debit note, 2 credit
// note), since the kinds may share a number; -1 in the other modes or when the browser does not know.
struct ChosenDocument {
    qint64 number = 0;
    QDateTime date;
    int docType = -1;
};

// Runs the browser modally; answers the chosen documents (empty when cancelled). Callers that only
// show the browser ignore the answer.
using DocumentBrowser = std::function<QList<ChosenDocument>(
    CBrinvastelDoc& doc, const DocumentBrowserRequest& request, QWidget* parent)>;

namespace DocumentBrowserHook {

void Install(DocumentBrowser browser);
// False when no browser is installed (this build has no browser module).
bool IsInstalled();
// The first chosen document, or nothing when the browser was cancelled. Without an installed
// browser the operator is told that the browser is not available, and nothing is chosen.
std::optional<ChosenDocument> ChooseOne(CBrinvastelDoc& doc, const DocumentBrowserRequest& request,
                                        QWidget* parent);
// Shows the browser for looking only (the partner's sales, an item's deliveries, ...).
void Show(CBrinvastelDoc& doc, const DocumentBrowserRequest& request, QWidget* parent);

} // namespace DocumentBrowserHook
