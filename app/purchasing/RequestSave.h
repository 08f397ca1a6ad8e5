#pragma once

#include "app/purchasing/RequestDocument.h"

#include "app/data/StatementTransaction.h"

#include <QList>
#include <QtGlobal>

class CBrinvastelDoc;

// Stores a request to a supplier as one transaction: a new one is inserted; a stored one has its
// header updated (its kind and first store stay) and its lines replaced. Every statement, the
// begin and the commit are checked; a failure is reported and leaves the database as it was.
class RequestSave {
public:
    // The statements of the save, in order (code page 1251 text held in QStrings). storeId is the
    // active store, written into a new header and into every line. A stored request's header
    // update must change its row: a request deleted meanwhile undoes the save.
    static QList<CountedStatement> Statements(const RequestDocument& request, bool isNew, int storeId);
    // True once committed; false after a reported failure, with nothing stored. A new request is
    // stored under its number, or under the largest stored number + 1 when that is taken (also by
    // another workstation during the save); *storedNumber (when given) tells the number stored.
    static bool Store(CBrinvastelDoc& doc, const RequestDocument& request, bool isNew, int storeId,
                      qint64* storedNumber = nullptr);
};
