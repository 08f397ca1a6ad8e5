/*
 * Binds the shared DocumentNumbering lookups to the requests_main table, so each call forwards
 * with the table name filled in.
 */
#pragma once

#include "app/data/DocumentNumbering.h"

// The numbers of requests to suppliers, kept in `requests_main` (DocumentNumbering's rules).
class RequestNumbering {
public:
    static constexpr const char* Table = "requests_main";

    static qint64 GetMaxNumber(CBrinvastelDoc& doc, bool* ok = nullptr) {
        return DocumentNumbering::GetMaxNumber(doc, Table, ok);
    }
    static bool NumberExists(CBrinvastelDoc& doc, qint64 number, bool* ok = nullptr) {
        return DocumentNumbering::NumberExists(doc, Table, number, ok);
    }
    // The number pointer is forwarded unchanged; what it is set to follows DocumentNumbering's
    // rules for the table.
    static bool ResolveNewNumber(CBrinvastelDoc& doc, qint64* number) {
        return DocumentNumbering::ResolveNewNumber(doc, Table, number);
    }
};
