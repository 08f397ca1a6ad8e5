#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class CBrinvastelDoc;

// A stored count's head.
struct RevisionHeader {
    QDateTime date;
    QString notes;
    int storeId = 0;
};

// The look-ups of a stock count that decide whether something may be done. Each reports a failed
// statement (shown and logged) and answers nothing then, so that the caller stops rather than guess.
class RevisionLookups {
public:
    // Whether a count of that number is stored.
    static std::optional<bool> IsNumberTaken(CBrinvastelDoc& doc, qint64 number);
    // Whether the item may still be added to or changed in the count of that date and number (0:
    // not numbered yet) in the store: not when another count of the store holds it on a later day,
    // or on the same day under a higher number. A negative store id (none active) never allows it.
    static std::optional<bool> CanChangeItem(CBrinvastelDoc& doc, const QString& code, const QDateTime& date,
                                             qint64 number, int storeId);
    // The refusal of an item CanChangeItem does not allow: to be added (a line new to the count) or
    // changed (its counted quantity or cost), and its caption.
    static QString LockedItemText(bool adding);
    static QString LockedItemCaption();
    // The stored count's head; nothing after a reported failure or when no such count is stored.
    static std::optional<RevisionHeader> LoadHeader(CBrinvastelDoc& doc, qint64 number);
    // A number for a new count: `wanted` unless it is taken, else the highest stored number + 1.
    static std::optional<qint64> FreeNumber(CBrinvastelDoc& doc, qint64 wanted);
};
