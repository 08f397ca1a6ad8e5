#pragma once

#include <QString>

// The one rule of a line delivered in a secondary unit (boxes of the item, say): the line counts in
// it exactly when it names that unit and converts it by a factor above 0. The line dialog, a scan,
// an edit, the joining of equal lines, the save, the load and the printout all ask here, so a line
// in a secondary unit always has its unit's name and its secondary quantity times its factor is its
// quantity; a line outside one keeps no secondary quantity, price or factor.
namespace SecondaryUnitLine {

// True when the text names a unit (not empty, not only blanks).
bool NamesUnit(const QString& unitName);
// True when a line of this unit name and factor counts in its secondary unit.
bool Counts(const QString& unitName, double factor);

} // namespace SecondaryUnitLine
