#pragma once

#include <QByteArray>
#include <QList>

// What the line statements of a stock count are built from: the count's store and day, the groups
// it is limited to and how items are ordered.
struct RevisionLineQuery {
    int storeId = -1;
    QByteArray day;            // "YYYY-MM-DD", the count's date
    QByteArray groupIds;       // "3, 7" for an IN( ) list; empty: every group
    bool skipSameDate = true;  // leave out items counted in another count of the same day
    bool orderByName = true;   // else by code
    bool numericCodes = false; // codes ordered as numbers
};

// The statements a stock count's lines are read with, in one place so that the view, its tests and
// the benchmark run the very same SQL. Texts are code page 1251; nothing runs here.
class RevisionLineStatements {
public:
    // The store's items with their current quantity: for a count when the store has no movement
    // after its day. Columns 0-11: code, name, group id, units, store quantity, cost price,
    // is_recipe, price 1, price 2, price 1 with VAT, price 2 with VAT, group name.
    static QByteArray CurrentQuantities(const RevisionLineQuery& query);
    // The same columns and, 12-19, the movements after the day, each summed per item: deliveries,
    // sales, products made, materials consumed, recipe materials sold, sent away, received, count
    // corrections. The expected quantity backs them out of the store quantity (ExpectedQuantity).
    static QByteArray ExpectedQuantities(const RevisionLineQuery& query);
    // The store quantity (column 4) with the later movements (columns 12-19) of one result row
    // backed out, to 5 decimals; a NULL movement counts 0.
    static double ExpectedQuantity(double storeQuantity, const double (&movements)[8]);

    // A stored count's lines with the item's current prices. Columns 0-11: code, name, group id,
    // group name, units, expected, counted, cost price, price 1, price 2, price 1 with VAT, price 2
    // with VAT (NULL prices when the item is gone).
    static QByteArray StoredLines(qint64 number, bool orderByName, bool numericCodes);
    // What a stored count has posted: the code, counted quantity and item row (0 when the code names
    // no item) of each of its lines, in the order they were stored.
    static QByteArray PostedQuantities(qint64 number);
    // A stored count's header: date, notes, store id.
    static QByteArray StoredHeader(qint64 number);

    // One query per kind of document, each answering a row when the store has a document of that
    // kind dated after the day.
    static QList<QByteArray> LaterDocuments(const QByteArray& day, int storeId);
    // Lines of other counts of the store that lock the item in the count (number 0: a count not yet
    // numbered, locked by any count of the same day or later; otherwise by one dated later, or the
    // same day with a higher number).
    static QByteArray LockingLines(const QByteArray& code, const QByteArray& day, qint64 number, int storeId);
    // A row when a count of that number is stored.
    static QByteArray NumberTaken(qint64 number);
};
