#pragma once

#include <QByteArray>
#include <QString>

// What a document line keeps of its item: the item's name, group and unit as they stand when the
// line is stored. The line's own statement reads them from the item's row, inside the save's
// transaction, so that a change made by another window or workstation after the line was put on
// the document is stored, never the value from before. A save that uses these also checks the same
// code with RequiredItem::StillExists in its transaction, so that the item is always found there.
// Each answer is an SQL expression of code page 1251 text, to stand where the value would.
class ItemCopy {
public:
    enum class Field { Name, Group, Units };

    // The item's field: "(SELECT COALESCE(stock_group, '') FROM stocks WHERE code = '…' LIMIT 1)",
    // NULL only when no item has the code.
    static QByteArray Of(const QString& code, Field field);
    // The field of the item the code names, or the line's own value when the code names no item (a
    // line typed as free text).
    static QByteArray OfOr(const QString& code, Field field, const QString& own);
    static QByteArray OfOr(const QString& code, Field field, int own);
    // The item's name, group and unit, in that order, separated by commas: the three columns most
    // lines keep of their item.
    static QByteArray NameGroupUnits(const QString& code);
    // The name of the item's group as the groups register has it (empty when the group is gone).
    static QByteArray GroupName(const QString& code);
};
