#pragma once

#include "app/purchasing/RequestDocument.h"

class CBrinvastelDoc;

// Reads a stored request to a supplier: its header row, its lines in the order of their sequence
// numbers and its supplier (the partner record, shown under the name stored with the request).
class RequestReader {
public:
    // True when the whole request was read into *out. False after a reported failure or when no
    // request carries the number; *out is then unusable and the caller keeps what it had.
    static bool Read(CBrinvastelDoc& doc, qint64 number, RequestDocument* out);
};
