#pragma once

#include "app/purchasing/DeliverySaveStatements.h"

#include <QString>

class CBrinvastelDoc;

// Stores a delivery: its statements (DeliverySaveStatements) run as one transaction, every
// statement, the begin and the commit checked; a failure is reported and undoes the whole save,
// stock and cost prices included. The caller holds the save lock meanwhile.
class DeliverySave {
public:
    // The save lock's file beside the database, which the cash register also takes.
    static QString LockFileName() { return QStringLiteral("modsupplies.lock"); }

    // True once the delivery (or the changed header of a stored one) is committed; false after a
    // reported failure, with nothing stored. With selling at zero off, a return that would take the
    // store below zero is refused with the shortage message.
    static bool Store(CBrinvastelDoc& doc, const DeliverySaveInput& input);
};
