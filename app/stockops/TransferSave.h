#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class CBrinvastelDoc;

// One line of a transfer as it is stored.
struct TransferLine {
    QString code;
    QString name;
    QString units;
    int group = 0;
    double quantity = 0.0;  // rounded to 5 decimals when stored
    double unitValue = 0.0; // rounded to the cost precision when stored
    // The row of the item the line was taken from (0: unknown, the line's name tells it): the
    // transfer is stored only while the code still names that item, renamed or not.
    qint64 itemRow = 0;
};

// A transfer between two stores of the firm as the view composed it.
struct TransferSaveInput {
    qint64 number = 0;
    QDateTime date;
    int storeFrom = -1;
    int storeTo = -1;
    QString givenBy;
    QString receivedBy;
    QString transportedBy;
    QString reason;
    int precision = 2;
    QList<TransferLine> lines;
};

// Stores a new transfer in one transaction: its header and lines, every line's quantity out of the
// source store and into the receiving one (the firm-wide quantity stays as it was), the exact
// reverse of deleting the transfer. Each line keeps its item's name, group and unit as they stand
// in that transaction, whatever the view showed. Every statement, the begin and the commit are checked; any
// failure (reported) undoes all of it.
class TransferSave {
public:
    // False, with nothing written, for a transfer that cannot be stored as it stands: no lines, a
    // store missing, the same store on both sides, or a quantity of 0 or less (the view refuses
    // these first with its own messages). A line whose item was deleted meanwhile is refused with
    // a message naming its code. With selling at zero off, a transfer taking more of an
    // item than the source store holds is refused with the stock shortage message. A number
    // already stored is replaced by the largest + 1 (written back into input.number). True once
    // committed.
    static bool StoreNew(CBrinvastelDoc& doc, TransferSaveInput& input);
    // Whether StoreNew would take the transfer's shape (the checks named there).
    static bool IsComplete(const TransferSaveInput& input);
    // The value of a line as stored: quantity × unit value, both rounded as stored.
    static double LineValue(const TransferLine& line, int precision);

    // What the operator is told when an item's stock could not be moved.
    static QString StockFailureText();
};
