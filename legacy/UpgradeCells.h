#pragma once

#include "legacy/LegacyExport.h"

#include <QByteArray>

// A result cell read as a number the way the steps read them: the leading digits (with a sign and,
// for a decimal, a fraction), 0 when the cell has none or is NULL.
LEGACY_EXPORT long long UpgradeCellInteger(const QByteArray& cell);
LEGACY_EXPORT double UpgradeCellDecimal(const QByteArray& cell);
