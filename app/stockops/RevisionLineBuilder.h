#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>

class CBrinvastelDoc;
class CDBRevisionComponent;
class IWaitIndicator;

// What a stock count's lines are built for.
struct RevisionBuildInput {
    bool isNew = true; // a count not stored yet: the store's items; else its stored lines
    qint64 number = 0;
    QDateTime date;      // the count's date
    int storeId = -1;    // the count's store
    QByteArray groupIds; // the checked groups ("3, 7"); empty: every group
    bool skipSameDate = true;
    int costPrecision = 2;
    int pricePrecision = 2;
};

// Builds the lines of a stock count: for a new count the items of its store, each with the quantity
// it is expected to have at the end of the count's day (the store's current quantity with every
// later movement backed out), or the lines of a stored count. The statements run on the user-
// interface thread with the windows kept painted and the operator's input dropped.
class RevisionLineBuilder {
public:
    // Replaces *lines. False after a reported failure; the lines are then empty. `wait` (may be
    // null) shows the operator what is being done meanwhile.
    static bool Build(CBrinvastelDoc& doc, const RevisionBuildInput& input,
                      QList<CDBRevisionComponent>* lines, IWaitIndicator* wait = nullptr);
    // True when the store has a delivery, stock note, production operation or transfer dated after
    // the day, and after a reported failure (the full computation is the safe one).
    static bool HasLaterDocuments(CBrinvastelDoc& doc, const QDateTime& date, int storeId);
};
