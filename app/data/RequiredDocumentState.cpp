/*
 * Builds the checks a save's statement list carries for the stored state of the document it
 * rewrites. Each is a CountedStatement expecting zero or one row, with a refusal text for a
 * mismatch. RefuseAnnulled gives the same annulled refusal outside any transaction, noting it with
 * SaveRefusalWatch first.
 */
#include "app/data/RequiredDocumentState.h"

#include "app/data/DocumentSql.h"
#include "app/data/SqlGateway.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

CountedStatement RequiredDocumentState::Refuses(const QByteArray& query, const QString& text,
                                                const QString& caption) {
    // Expecting zero rows means a row found is the forbidding state itself. The caption and
    // information icon set here go with that refusal.
    CountedStatement check = CountedStatement::Finds(0, FromAnsi(query), text);
    check.mismatchCaption = caption;
    check.mismatchIcon = mb::IconInformation;
    return check;
}

CountedStatement RequiredDocumentState::StillStored(RewrittenRecord::Kind kind, const QByteArray& query) {
    return CountedStatement::Finds(1, FromAnsi(query), RewrittenRecord::GoneText(kind));
}

CountedStatement RequiredDocumentState::NotAnnulled(qint64 docId, int docType) {
    // The query finds a row only when the document of this number and doc_type has canceled = '1',
    // so an annulment made meanwhile undoes the save.
    return Refuses(
        SqlGateway::Format("SELECT doc_id FROM invoices_main WHERE doc_id = '%s' AND doc_type = '%d' "
                           "AND canceled = '1' LIMIT 1;",
                           DocIdSql(docId).constData(), docType),
        AnnulledText(), ForbiddenCaption());
}

void RequiredDocumentState::RefuseAnnulled() {
    SaveRefusalWatch::Note();
    ShowMessageBox(AnnulledText(), mb::Ok | mb::IconInformation, ForbiddenCaption());
}

QString RequiredDocumentState::AnnulledText() {
    return u"Промяната на анулирани документи е забранена."_s;
}

QString RequiredDocumentState::ForbiddenCaption() {
    return u"Забранено действие"_s;
}
