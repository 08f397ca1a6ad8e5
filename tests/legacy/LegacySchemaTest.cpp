/*
 * Checks that LegacySchema builds every covered old schema with its version recorded where the
 * upgrade reads it, and that each table can hold rows. It also checks the RowPreservation helpers:
 * filling, snapshots, and comparisons that notice a lost row or a changed cell while honouring
 * column and row exclusions.
 */
#include "tests/support/LegacySchema.h"
#include "tests/legacy/LegacyTestDatabase.h"
#include "tests/support/RowPreservation.h"

using namespace Qt::StringLiterals;

class LegacySchemaTest : public LegacyTestDatabase {};

// The loop stops before CurrentVersion; only older schemas are built here.
TEST_F(LegacySchemaTest, EveryCoveredVersionBuildsAndHoldsRowsOfEveryTable) {
    exec("PRAGMA synchronous = OFF;");
    for (int version = LegacySchema::OldestCoveredVersion; version < SchemaStatements::CurrentVersion;
         ++version) {
        SCOPED_TRACE(version);
        // Drops every table first so each version starts from an empty file rather than from the
        // previous version's tables.
        for (const QString& table : rows("SELECT name FROM sqlite_master WHERE type = 'table';"))
            exec("DROP TABLE [" + table.toUtf8() + "];");
        LegacySchema::Create(db(), version);
        // Versions up to 8 store the number in the version table, later ones in the settings row
        // dbversion.
        EXPECT_EQ(value(version <= 8 ? "SELECT version FROM version;"
                                     : "SELECT key_value FROM settings WHERE key_name = 'dbversion';"),
                  QString::number(version));
        RowPreservation::FillEveryTable(db(), 2);
        const QList<RowPreservation::TableRows> snapshot = RowPreservation::Snapshot(db());
        // The table that records the version holds its row besides the two filled in.
        const QString versionTable = version <= 8 ? u"version"_s : u"settings"_s;
        for (const RowPreservation::TableRows& table : snapshot)
            EXPECT_EQ(table.rows.size(), table.table == versionTable ? 3 : 2) << table.table.toStdString();
        // A snapshot compared with the unchanged database must show no differences, or the later
        // comparisons would mean nothing.
        EXPECT_TRUE(RowPreservation::Differences(snapshot, db()).isEmpty());
    }
}

TEST_F(LegacySchemaTest, RowCheckSeesALostRowAChangedCellAndSkipsWhatItIsTold) {
    exec("PRAGMA synchronous = OFF;");
    LegacySchema::Create(db(), 21);
    RowPreservation::FillEveryTable(db(), 2);
    RowPreservation::Exclusions exclusions;
    // This cell change must go unnoticed when exclusions are passed.
    exclusions.columns = QStringList({u"partners.partner_city"_s});
    // With this filter only offers_cmp rows where rec_id = 1 are taken, so deleting row 2 goes
    // unnoticed.
    exclusions.rowFilters.insert(u"offers_cmp"_s, "rec_id = 1");
    const QList<RowPreservation::TableRows> before = RowPreservation::Snapshot(db());
    const QList<RowPreservation::TableRows> beforeOutsideExclusions =
        RowPreservation::Snapshot(db(), exclusions);
    // The version-21 schema has at least 45 tables.
    EXPECT_GE(before.size(), 45);

    exec("DELETE FROM offers_cmp WHERE rec_id = 2;");
    exec("UPDATE partners SET partner_city = 'Русе' WHERE partner_id = 1;");
    const QStringList differences = RowPreservation::Differences(before, db());
    // There are exactly two differences, one per changed table, with offers_cmp first and partners
    // second.
    ASSERT_EQ(differences.size(), 2);
    EXPECT_TRUE(differences[0].startsWith(u"offers_cmp ("_s));
    EXPECT_TRUE(differences[1].startsWith(u"partners ("_s));
    EXPECT_EQ(RowPreservation::Differences(beforeOutsideExclusions, db(), exclusions), QStringList());
}
