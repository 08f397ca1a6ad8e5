#pragma once

#include "app/data/RewrittenRecord.h"
#include "app/data/StatementTransaction.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The stored state of the document a save writes again, read inside the save's transaction. A
// window reads the document's state when it loads it (annulled, still stored, what later documents
// hold of it); another window of this copy or another copy may change that state before the save.
// A refusal that tests the state therefore stands in the save's statement list as a check, so that
// the state of the moment of writing decides: refused in the operator's words, nothing stored, no
// stock moved. A check made before the transaction (from what the window read) may only give an
// earlier word.
class RequiredDocumentState {
public:
    // A state that forbids the change: `query` must find no row, else the save is undone and the
    // operator is told `text` under `caption` (information icon).
    static CountedStatement Refuses(const QByteArray& query, const QString& text, const QString& caption);
    // The document is still stored: `query` must find its one row, else the save is undone with the
    // gone record's text.
    static CountedStatement StillStored(RewrittenRecord::Kind kind, const QByteArray& query);
    // The invoice-family document of the number and kind (doc_type of invoices_main) is not
    // annulled: an annulment made meanwhile is refused with AnnulledText.
    static CountedStatement NotAnnulled(qint64 docId, int docType);

    // The refusal of a change of an annulled document, as the window gives it from the flag it read.
    static void RefuseAnnulled();
    static QString AnnulledText();
    static QString ForbiddenCaption();
};
