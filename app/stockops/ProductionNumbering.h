/*
 * Binds the numbering lookups to the `production` table. Each call is forwarded, with the table
 * name, to DocumentNumbering. The optional ok pointer reports whether the lookup succeeded.
 */
#pragma once

#include "app/data/DocumentNumbering.h"

// The numbers of production operations, kept in `production` (DocumentNumbering's rules).
struct ProductionNumbering {
    static constexpr const char* Table = "production";
    static qint64 GetMaxDocId(CBrinvastelDoc& doc, bool* ok = nullptr) {
        return DocumentNumbering::GetMaxNumber(doc, Table, ok);
    }
    static bool DocIdExists(CBrinvastelDoc& doc, qint64 number, bool* ok = nullptr) {
        return DocumentNumbering::NumberExists(doc, Table, number, ok);
    }
    static bool ResolveNewNumber(CBrinvastelDoc& doc, qint64* number) {
        return DocumentNumbering::ResolveNewNumber(doc, Table, number);
    }
};
