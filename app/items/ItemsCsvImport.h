#pragma once

#include "app/shell/CsvImport.h"

#include <QList>
#include <QStringList>
#include <functional>

class CBrinvastelDoc;

// The items register's CSV imports: new items, and updates of the prices, weights, data-file names
// and picture names of stored items, from the file columns the operator associated with the
// fields. Rows are matched to items by their code. Each import is one transaction: every line it
// takes is stored, or (after a failure) none.
namespace ItemsCsvImport {

enum class Kind { NewItems, Prices, Weights, DataFileNames, ImageNames };

// The fields each import offers, in the order the import dialog lists them.
QList<CCsvField> Fields(Kind kind);

using Progress = CsvImportProgress;

struct Outcome {
    // False when a failure (already reported) undid the whole import.
    bool stored = true;
    // Items stored (new items) or changed (updates).
    int written = 0;
    // Lines left out: without a code or another value the import needs; of an item already stored
    // (new items; also a code met twice in the file); of no stored item (updates); with a value
    // that is not a number or not a file name (`invalid`, also a line whose fields do not match the
    // file's columns).
    int incomplete = 0;
    int existing = 0;
    int notFound = 0;
    int invalid = 0;
};

// Runs the import of the lines (as the import dialog gives them: cell 0 the line's number, cell N
// the value of file column N); new items are stored in the group newItemsGroup.
Outcome Run(CBrinvastelDoc& doc, Kind kind, const QList<CCsvField>& fields, const CsvChosenLines& lines,
            const Progress& progress = {}, int newItemsGroup = 0);

// A number as a file writes it, with an optional leading sign: a decimal point or comma (with both,
// the later one is the decimal mark; a mark met once alone is the decimal one, so "1,234" is
// 1.234), and a grouping mark (the other mark, a mark met more than once, or blanks) only between
// groups of three digits of the whole part ("1.234,5", "1 234 567"). False for anything else, such
// as "1.5,25" or "12,5,3", and for an empty text.
bool ParseNumber(const QString& text, double* value);
// The name a file-name value stands for inside the files folder: its last path component; empty
// for a value that names no file ("", ".", "..").
QString ConfinedFileName(const QString& value);

// What the operator is told after the import.
QString OutcomeText(Kind kind, const Outcome& outcome);

} // namespace ItemsCsvImport
