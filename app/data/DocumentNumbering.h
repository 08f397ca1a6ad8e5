#pragma once

#include <QtGlobal>

class CBrinvastelDoc;

// The numbers of a kind of document stored one row per number in its main table (`doc_id`), for
// the kinds whose new documents take "the largest stored number + 1". The routines only read; a
// failed statement is reported to the operator (shown and logged), the routine answers as stated
// and *ok (when given) is false, so that a save stops rather than numbering from a guess.
// `table` is the program's own table name, never operator text.
class DocumentNumbering {
public:
    // The largest stored number; 0 when there is none or after a failure.
    static qint64 GetMaxNumber(CBrinvastelDoc& doc, const char* table, bool* ok = nullptr);
    // Whether a document carries the number; true after a failure, so the number is not taken.
    static bool NumberExists(CBrinvastelDoc& doc, const char* table, qint64 number, bool* ok = nullptr);
    // The number a new document is stored under: the one it carries when that is free, else the
    // largest stored number + 1. False after a failed lookup (*number unchanged).
    static bool ResolveNewNumber(CBrinvastelDoc& doc, const char* table, qint64* number);
};
