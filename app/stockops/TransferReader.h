#pragma once

#include "app/stockops/TransferSave.h"

class CBrinvastelDoc;

// Reads a stored transfer back: its header and its lines in their stored order.
class TransferReader {
public:
    enum class Result { Loaded, NotFound, Failed };
    // Fills *out (its precision kept) from the transfer of that number; Failed after a reported
    // failure, NotFound (with *out untouched) when no transfer has the number.
    static Result Load(CBrinvastelDoc& doc, qint64 number, TransferSaveInput* out);
};
