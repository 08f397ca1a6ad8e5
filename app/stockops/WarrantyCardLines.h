#pragma once

#include "app/stockops/WarrantyCard.h"

#include <QDate>
#include <QList>
#include <QString>

// What the warranty card view shows and does with the card's lines, apart from any widget.
namespace WarrantyCardLines {

// The term column: "12*" for a line that follows the card's term, "0" for no months, else "6".
QString TermCell(const WarrantyCardLine& line, int defaultTerm);
// The expiry column: the day the line's term runs out from the card's date, empty for no months.
QString ExpiryCell(const WarrantyCardLine& line, const QDate& cardDate, int defaultTerm);
// The term the line dialog opens with: -1 for no months, the card's term, or the line's months.
int DialogTerm(const WarrantyCardLine& line, int defaultTerm);
// The stored form of the term the line dialog gave back: a term equal to the card's follows the
// card's term, 0 is no months.
int StoredTerm(int dialogTerm, int defaultTerm);

// A quantity that can be split into lines of one piece each: a whole number above 1.
bool CanSplit(double quantity);
// Whether a quantity is a whole number (to 5 decimals).
bool IsWholeQuantity(double quantity);
// The number of lines a split of the quantity makes; 0 when it cannot be split.
int SplitCount(double quantity);
// Splits lines[index] into SplitCount lines of quantity 1, the copies inserted above it, each
// with the line's code, name, unit, serial number, term and note. Nothing for a line that cannot
// be split.
void Split(QList<WarrantyCardLine>* lines, int index);

// Two lines merge when they carry the same item (by its row; lines that know no row by their code),
// name and unit.
bool CanMerge(const WarrantyCardLine& first, const WarrantyCardLine& second);
// The quantity of the merged line, to 5 decimals.
double MergedQuantity(const WarrantyCardLine& first, const WarrantyCardLine& second);
// Merges lines[second] into lines[first] (which keeps its serial number, term and note) and removes
// lines[second]. Nothing for lines that cannot be merged.
void Merge(QList<WarrantyCardLine>* lines, int first, int second);

} // namespace WarrantyCardLines
