#pragma once

#include "app/data/DocumentNumbering.h"

// The numbers of transfers between stores, kept in `transfers_main` (DocumentNumbering's rules).
struct TransferNumbering {
    static constexpr const char* Table = "transfers_main";
    // The number a new transfer is offered: the largest stored + 1, so 1 for the first one and
    // after a failed lookup (reported).
    static qint64 GetNextTransferNumber(CBrinvastelDoc& doc) {
        return DocumentNumbering::GetMaxNumber(doc, Table) + 1;
    }
    static bool ResolveNewNumber(CBrinvastelDoc& doc, qint64* number) {
        return DocumentNumbering::ResolveNewNumber(doc, Table, number);
    }
};
