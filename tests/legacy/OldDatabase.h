#pragma once

#include "tests/legacy/LegacyTestDatabase.h"
#include "tests/support/RowPreservation.h"

// A test on a database of an older schema, carried forward by the upgrade library's steps.
class OldDatabase : public LegacyTestDatabase {
protected:
    // Creates the schema of that version with the given number of sample rows in every table.
    void Build(int version, int rowsPerTable);
    // The schema version the database records (in `settings` from 9 on, else in `version`).
    int version();
    // Runs the library's steps from the recorded version up to `target`; each must answer 1.
    void CarryTo(int target);
    // Every table's rows but the old version record's, which the step 8 to 9 removes.
    QList<RowPreservation::TableRows> Snapshot(const RowPreservation::Exclusions& exclusions = {});
};
