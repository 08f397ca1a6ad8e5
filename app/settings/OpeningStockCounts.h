#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class CBrinvastelDoc;
class SqlTable;

// The stock counts that open the history a previous-period purge keeps: for every store one count
// dated on the cut day, whose lines hold each good's quantity in that store at the end of that day
// (counted against an expected 0), so that the movements left after the day still add up to the
// stock. The caller runs Build inside the purge's transaction, before its deletions, so that the
// quantities and the counts' numbers are those of the data the purge deletes from; the statements
// run in the same transaction after the deletions.
class OpeningStockCounts {
public:
    enum class Outcome {
        Ready,   // the statements were appended
        NoStore, // no store is listed: nothing to count
        Failed,  // a lookup failed and was reported (shown and logged)
    };

    // Appends the counts' statements for the cut day to *statements, numbered after the largest
    // stored count, one store after the other in the order the stores are listed. tell shows the
    // operator what is being done. Nothing is appended unless the outcome is Ready.
    static Outcome Build(CBrinvastelDoc& doc, const QDate& cutDay,
                         const std::function<void(const QString&)>& tell, QList<QByteArray>* statements);

    // Every good with a quantity row in the store: its data, its current quantity there and the sums
    // of its movements in the store after the day ("YYYY-MM-DD"), ordered by code (sortByCode 1) or
    // by name.
    static QByteArray QuantityQuery(int storeId, const QByteArray& day, int sortByCode);
    // A row of QuantityQuery: the quantity at the end of the day, to 5 decimals.
    static double QuantityAtDay(const SqlTable& table, int row);
};
