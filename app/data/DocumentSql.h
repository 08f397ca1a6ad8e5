#pragma once

// Statement pieces shared by the document routines: document numbers and the deletion of a
// document's rows table by table.

#include "app/data/SqlGateway.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/Numbers.h"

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
