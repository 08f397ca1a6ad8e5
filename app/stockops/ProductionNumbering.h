#pragma once

#include <QtGlobal>

class CBrinvastelDoc;

// The numbers of production operations (`production`). The routines only read; a failed statement
// is reported (shown and logged), the routine answers as stated and *ok (when given) is false, so
// that a save stops rather than numbering from a guess.
class ProductionNumbering {
public:
    // The largest stored number; 0 when there is none or after a failure.
    static qint64 GetMaxDocId(CBrinvastelDoc& doc, bool* ok = nullptr);
    // Whether an operation carries the number; true after a failure, so the number is not taken.
    static bool DocIdExists(CBrinvastelDoc& doc, qint64 number, bool* ok = nullptr);
    // The number a new operation is stored under: its own when free, else the largest + 1. False
    // after a failed lookup (*number unchanged).
    static bool ResolveNewNumber(CBrinvastelDoc& doc, qint64* number);
};
