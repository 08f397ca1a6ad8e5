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
        EXPECT_EQ(value("SELECT key_value FROM settings WHERE key_name = 'dbversion';"),
                  QString::number(version));
        RowPreservation::FillEveryTable(db(), 2);
        const QList<RowPreservation::TableRows> snapshot = RowPreservation::Snapshot(db());
        for (const RowPreservation::TableRows& table : snapshot)
            EXPECT_EQ(table.rows.size(), table.table == u"settings"_s ? 3 : 2) << table.table.toStdString();
        EXPECT_TRUE(RowPreservation::Differences(snapshot, db()).isEmpty());
    }
}
