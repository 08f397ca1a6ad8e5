#pragma once

#include "app/purchasing/RequestDocument.h"

#include "app/data/LoadedRecord.h"
#include "app/data/StatementTransaction.h"

#include <QList>
#include <QtGlobal>

class CBrinvastelDoc;

// A stored request as the request view loaded it (or last saved it): the request as the view showed
// it and its stored row, with its lines, as they stood then. A save again writes only what the
// operator changed since, over this row alone.
struct RequestLoaded {
    RequestDocument request;
    // False: nothing of a window is kept (a save of a stored request that no window showed): the
    // row as it stands when the save runs is written over, every field.
    bool kept = false;
    LoadedRecord row;

    // Keeps the request as the view shows it and reads its row as stored now; false after a
    // reported failure (the save again then finds nothing to write over).
    bool Keep(CBrinvastelDoc& doc, const RequestDocument& shown);
    // Keeps the request as the view shows it after its save again committed: the fields and lines
    // the operator changed are read as stored now, the others stay as loaded
    // (LoadedRecord::ReadSaved); false after a reported failure.
    bool KeepSaved(CBrinvastelDoc& doc, const RequestDocument& shown);
    // The row of the request `number` as stored now, nothing of a window kept.
    bool ReadNow(CBrinvastelDoc& doc, qint64 number);
    // The stored row of the request `number` as a window keeps it (to be read).
    static LoadedRecord StoredRow(qint64 number);
};

// Stores a request to a supplier as one transaction: a new one is inserted; a stored one has the
// header fields its operator changed updated (its kind and first store stay) and, when the operator
// changed its lines, its lines replaced. Every statement, the begin and the commit are checked; a
// failure is reported and leaves the database as it was.
class RequestSave {
public:
    // The statements of the save, in order (code page 1251 text held in QStrings). storeId is the
    // active store, written into a new header and into every line written. A stored request is
    // saved again over the row `loaded` holds (required then): the checks that the row is still the
    // one loaded (not a newcomer under the number: its store, kind and row tell it) and that each
    // field the operator changed still holds what was loaded, then only those fields. Lines the
    // operator left alone are kept as stored (following the header's day and supplier); lines the
    // operator changed are written again when the stored ones still read as loaded, else the save
    // is refused naming "Артикули".
    static QList<CountedStatement> Statements(const RequestDocument& request, bool isNew, int storeId,
                                              const RequestLoaded* loaded = nullptr);
    // True once committed; false after a reported failure, with nothing stored. A new request is
    // stored under its number, or under the largest stored number + 1 when that is taken (also by
    // another workstation during the save); *storedNumber (when given) tells the number stored. A
    // stored request is written over the row `loaded` holds; without one, over the row as stored
    // when the save runs.
    static bool Store(CBrinvastelDoc& doc, const RequestDocument& request, bool isNew, int storeId,
                      qint64* storedNumber = nullptr, const RequestLoaded* loaded = nullptr);
};
