/*
 * Parses result cells into numbers for the upgrade steps: integers with base-10 strtoll, decimals
 * through ReadLeadingDecimal.
 */
#include "legacy/UpgradeCells.h"

#include "helperfunc/Numbers.h"

#include <cstdlib>

long long UpgradeCellInteger(const QByteArray& cell) {
    return cell.isEmpty() ? 0 : std::strtoll(cell.constData(), nullptr, 10);
}

double UpgradeCellDecimal(const QByteArray& cell) {
    return ReadLeadingDecimal(cell.constData(), cell.constData() + cell.size());
}
