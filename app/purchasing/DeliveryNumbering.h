#pragma once

#include <QtGlobal>

class CBrinvastelDoc;

// The numbers of deliveries (`supplies_main`). The routines only read; a failed statement is
// reported to the operator (shown and logged), the routine answers as stated and *ok (when given)
// is false, so that a save stops rather than numbering from a guess.
class DeliveryNumbering {
public:
    // The largest stored delivery number; 0 when there is none or after a failure.
    static qint64 GetMaxDeliveryNumber(CBrinvastelDoc& doc, bool* ok = nullptr);
    // Whether a delivery carries the number; true after a failure, so the number is not taken.
    static bool DeliveryNumberExists(CBrinvastelDoc& doc, qint64 number, bool* ok = nullptr);
    // The number a new delivery is stored under: the one it carries when that is free, else the
    // largest stored number + 1. False after a failed lookup (*number unchanged).
    static bool ResolveNewNumber(CBrinvastelDoc& doc, qint64* number);
};
