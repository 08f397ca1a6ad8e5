/*
 * Builds an old-schema database with sample rows, reads back the version it records, and runs the
 * library's steps one by one up to a target. CarryTo relies on version() after every step, so each
 * step must record its new number where version() looks.
 */
#include "tests/legacy/OldDatabase.h"

#include "legacy/UpgradeStatement.h"
#include "legacy/legacy.h"
#include "tests/support/LegacySchema.h"

void OldDatabase::Build(int version, int rowsPerTable) {
    LegacySchema::Create(db(), version);
    RowPreservation::FillEveryTable(db(), rowsPerTable);
}

int OldDatabase::version() {
    UpgradeRows rows;
    // Before version 9 there is no settings table, so this query fails and the version table is
    // read instead.
    if (RunUpgradeQuery(db(), "SELECT key_value FROM settings WHERE key_name = 'dbversion';", &rows).ok() &&
        !rows.isEmpty())
        return rows.first().first().toInt();
    // The first row is the version record; filled rows come after it.
    return value("SELECT version FROM version;").toInt();
}

void OldDatabase::CarryTo(int target) {
    // Each step must answer 1 and raise the version by exactly one; ASSERT stops at the first step
    // that does not.
    for (int from = version(); from < target; ++from) {
        SCOPED_TRACE(from);
        const UpgradeStepFunc step = FindUpgradeStep(from);
        ASSERT_NE(step, nullptr);
        ASSERT_EQ(step(db()), 1);
        ASSERT_EQ(version(), from + 1);
    }
}

QList<RowPreservation::TableRows> OldDatabase::Snapshot(const RowPreservation::Exclusions& exclusions) {
    QList<RowPreservation::TableRows> tables = RowPreservation::Snapshot(db(), exclusions);
    // Dropping the version table from the snapshot lets one taken below version 9 compare with one
    // taken after it.
    tables.removeIf(
        [](const RowPreservation::TableRows& table) { return table.table == QStringLiteral("version"); });
    return tables;
}
