#pragma once

// Statement pieces shared by the document routines: document numbers and the deletion of a
// document's rows table by table.

#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StatementTransaction.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

#include <QByteArray>
#include <QtGlobal>
#include <initializer_list>

// A document number as statements name it: the plain decimal text (only digits and a sign, so it
// needs no quoting beyond the statement's own quotes).
inline QByteArray DocIdSql(qint64 docId) {
    return GetDocIDAsString(docId, 1).toLatin1();
}

// "DELETE FROM <table> WHERE doc_id = '<number>';" for one of the program's own tables.
inline QByteArray DeleteDocRowsSql(const char* table, const QByteArray& docId) {
    return SqlGateway::Format("DELETE FROM %s WHERE doc_id = '%s';", table, docId.constData());
}

// Runs DeleteDocRowsSql on each table in turn inside the transaction; false at the first failure
// (reported, and the transaction rolled back).
inline bool DeleteDocRows(TransactionGuard& transaction, std::initializer_list<const char*> tables,
                          const QByteArray& docId) {
    for (const char* table : tables) {
        if (!transaction.Exec(DeleteDocRowsSql(table, docId)))
            return false;
    }
    return true;
}

// Runs the statement that deletes (or annuls) the document's own row, its header, inside the
// deletion's (or annulment's) transaction: it must change a row. A document deleted meanwhile
// elsewhere is refused with the gone record's text, as a re-save is: the transaction is rolled
// back and *gone (when given) set. False after a reported failure too (*gone then unchanged).
inline bool ChangeDocHeader(TransactionGuard& transaction, sqlite* db, RewrittenRecord::Kind kind,
                            const QByteArray& sql, bool* gone) {
    // At least one: an older database may hold a header twice, and both go.
    if (RunCountedStatement(transaction, db,
                            CountedStatement::AtLeast(1, FromAnsi(sql), RewrittenRecord::GoneText(kind))))
        return true;
    if (gone != nullptr && transaction.Failure().ok())
        *gone = true;
    return false;
}

// Refuses the deletion of a document a lookup before the transaction found no longer stored, in
// the words ChangeDocHeader uses; *gone (when given) set.
inline void RefuseGoneDocument(RewrittenRecord::Kind kind, bool* gone) {
    SaveRefusalWatch::Note();
    ShowMessageBox(RewrittenRecord::GoneText(kind), mb::Ok | mb::IconError);
    if (gone != nullptr)
        *gone = true;
}
