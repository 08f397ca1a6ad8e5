#include "tests/support/LegacySchema.h"
#include "tests/legacy/LegacyTestDatabase.h"
#include "tests/support/RowPreservation.h"

using namespace Qt::StringLiterals;

class LegacySchemaTest : public LegacyTestDatabase {};

TEST_F(LegacySchemaTest, EveryCoveredVersionBuildsAndHoldsRowsOfEveryTable) {
    exec("PRAGMA synchronous = OFF;");
    for (int version = LegacySchema::OldestCoveredVersion; version < SchemaStatements::CurrentVersion;
         ++version) {
        SCOPED_TRACE(version);
        for (const QString& table : rows("SELECT name FROM sqlite_master WHERE type = 'table';"))
            exec("DROP TABLE [" + table.toUtf8() + "];");
        LegacySchema::Create(db(), version);
        EXPECT_EQ(value(version <= 8 ? "SELECT version FROM version;"
                                     : "SELECT key_value FROM settings WHERE key_name = 'dbversion';"),
                  QString::number(version));
        RowPreservation::FillEveryTable(db(), 2);
        const QList<RowPreservation::TableRows> snapshot = RowPreservation::Snapshot(db());
        // The table that records the version holds its row besides the two filled in.
        const QString versionTable = version <= 8 ? u"version"_s : u"settings"_s;
        for (const RowPreservation::TableRows& table : snapshot)
            EXPECT_EQ(table.rows.size(), table.table == versionTable ? 3 : 2) << table.table.toStdString();
        EXPECT_TRUE(RowPreservation::Differences(snapshot, db()).isEmpty());
    }
}
