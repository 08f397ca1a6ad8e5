/*
 * Decides whether a line counts in its secondary unit from the unit's trimmed name and its factor.
 */
#include "app/data/records/SecondaryUnitLine.h"

namespace SecondaryUnitLine {

bool NamesUnit(const QString& unitName) {
    return !unitName.trimmed().isEmpty();
}

bool Counts(const QString& unitName, double factor) {
    return NamesUnit(unitName) && factor > 0.0;
}

} // namespace SecondaryUnitLine
