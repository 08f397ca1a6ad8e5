#pragma once

#include "legacy/LegacyExport.h"

#include <initializer_list>

class UpgradeStep;

// An index on one column that a step creates.
struct UpgradeIndex {
    const char* name;
    const char* table;
    const char* column;
    bool unique = false;
};

// Creates the indexes in order with "CREATE [UNIQUE] INDEX [name] ON [table] ([column]);", each
// treated by the step's failure mode (an index a silent step cannot create, say a unique one over
// duplicate values, is left out).
LEGACY_EXPORT void CreateIndexes(UpgradeStep& step, std::initializer_list<UpgradeIndex> indexes);

// Drops every index whose name begins with "idx" in any case, temporary ones included; the
// program creates its indexes again at the newest version. The listing and the drops are
// treated by the step's failure mode (in a silent step a failed listing drops nothing). True
// unless the step failed.
LEGACY_EXPORT bool SweepIndexes(UpgradeStep& step);
