#include "app/data/CBrinvastelDoc.h"
#include "legacy/legacy.h"
#include "platform/MessageBox.h"
#include "sqlite2/sqlite.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LegacySchema.h"
#include "tests/support/QueryRows.h"
#include "tests/support/RowPreservation.h"

#include <QFile>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Connection = std::unique_ptr<sqlite, decltype(&sqlite_close)>;

Connection Open(const QString& path) {
    return Connection(sqlite_open(QFile::encodeName(path).constData(), 0, nullptr), &sqlite_close);
}

class UpgradeChainTest : public DatabaseFixture, public ::testing::WithParamInterface<int> {
protected:
    UpgradeChainTest() {
        // The fixture's file is a new database of the current schema: the upgrade's goal.
        static const QStringList currentSchema = SchemaDescription(Open(databasePath()).get());
        m_currentSchema = currentSchema;
    }

    // Replaces the database with one of the older version, every table holding three rows.
    Connection writeOldDatabase(int version) {
        closeDoc();
        QFile::remove(databasePath());
        Connection db = Open(databasePath());
        Rows(db.get(), "PRAGMA synchronous = OFF;");
        LegacySchema::CreateFilled(db.get(), version, 3);
        return db;
    }

    QStringList m_currentSchema;
};

} // namespace

TEST_P(UpgradeChainTest, OldVersionReachesExactlyTheCurrentSchemaOnOneConnectionWithEveryRow) {
    const int version = GetParam();
    Connection db = writeOldDatabase(version);
    QList<RowPreservation::TableRows> before =
        RowPreservation::Snapshot(db.get(), RowPreservation::ChangedByTheUpgrade(version));
    // The version table of the first schemas gives way to the settings row.
    before.removeIf([](const RowPreservation::TableRows& table) { return table.table == u"version"_s; });
    // The step 9 to 10 asks: identifiers stay, old invoices are kept under negative numbers, stock
    // notes keep theirs.
    if (version <= 9) {
        for (const int answer : {mb::IdNo, mb::IdNo, mb::IdNo, mb::IdNo, mb::IdYes, mb::IdNo})
            recorder().pushAnswer(answer);
    }

    EXPECT_EQ(doc().UpgradeDatabase(version, db.get()), 1);

    EXPECT_EQ(Rows(db.get(), "SELECT key_value FROM settings WHERE key_name = 'dbversion';"),
              QStringList{u"24"_s});
    EXPECT_EQ(SchemaDescription(db.get()), m_currentSchema);
    EXPECT_EQ(Rows(db.get(), "SELECT name FROM sqlite_temp_master;"), QStringList{});
    const QStringList differences =
        RowPreservation::Differences(before, db.get(), RowPreservation::ChangedByTheUpgrade(version));
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
    // Nothing failed: the only messages are the six questions of the step 9 to 10.
    EXPECT_EQ(recorder().count(), version <= 9 ? 6 : 0) << recorder().texts().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(UpgradeChain, UpgradeChainTest, ::testing::Values(1, 9, 10, 14, 21));
