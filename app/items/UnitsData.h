#pragma once

#include <QString>
#include <QStringList>

class CBrinvastelDoc;

// The statements of the units-of-measure editor on the table `units` and on the unit written in
// each item (`stocks`.`units`). Every statement runs under the busy rule; a failure is reported
// (shown and logged) and answered as false. A change of a unit that also touches the items is
// one transaction, so the list of units and the items never disagree after a failure.
class UnitsData {
public:
    // What a use check found.
    enum class Use { NotUsed, Used, CheckFailed };

    // The names of all units in name order into *units (emptied first); false after a failure.
    static bool Load(CBrinvastelDoc& doc, QStringList* units);
    // Adds a unit; a unit of that name stays a single row.
    static bool Add(CBrinvastelDoc& doc, const QString& unit);
    // Renames a unit in the list and in every item that uses it, as one change. A new name that
    // another unit already has is refused (reported), and so is a unit deleted meanwhile: nothing
    // changes.
    static bool Rename(CBrinvastelDoc& doc, const QString& oldName, const QString& newName);
    // The refusal of a new name that another unit holds already.
    static QString TakenText(const QString& unit);
    // Whether any item uses the unit; a failed lookup is reported and answered as CheckFailed.
    static Use CheckUse(CBrinvastelDoc& doc, const QString& unit);
    // What a deletion came to: the unit is gone; an item uses it, so nothing was deleted; or a
    // failure (reported) left everything as it was.
    enum class Deletion { Deleted, Used, Failed };
    // Deletes a unit from the list when no item uses it, checked inside the transaction that
    // deletes; the items are not touched.
    static Deletion Delete(CBrinvastelDoc& doc, const QString& unit);
    // Deletes a unit and writes the replacement into every item that used it, as one change.
    static bool Replace(CBrinvastelDoc& doc, const QString& unit, const QString& replacement);
};
