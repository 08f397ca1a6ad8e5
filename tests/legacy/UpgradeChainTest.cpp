#include "app/data/CBrinvastelDoc.h"
#include "legacy/legacy.h"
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

// The settings row of the version changes on every step; every other row stays.
RowPreservation::Exclusions KeptRows() {
    RowPreservation::Exclusions exclusions;
    exclusions.rowFilters.insert(u"settings"_s, "key_name <> 'dbversion'");
    return exclusions;
}

class UpgradeChainTest : public DatabaseFixture {
protected:
    UpgradeChainTest() {
        // The fixture's file is a new database of the current schema: the upgrade's goal.
        static const QStringList currentSchema = SchemaDescription(Open(databasePath()).get());
        m_currentSchema = currentSchema;
    }

    // Replaces the database with one of the older version, every table holding two rows.
    Connection writeOldDatabase(int version) {
        closeDoc();
        QFile::remove(databasePath());
        Connection db = Open(databasePath());
        Rows(db.get(), "PRAGMA synchronous = OFF;");
        LegacySchema::Create(db.get(), version);
        RowPreservation::FillEveryTable(db.get(), 2);
        // One per-store quantity row for every item and store, as the program keeps them.
        if (version >= 16) {
            Rows(db.get(), "DELETE FROM stores_qtty;");
            Rows(db.get(), "INSERT INTO stores_qtty (store_id, code, quantity) SELECT s.id, k.code, 1.5 FROM "
                           "stores s, stocks k;");
        }
        return db;
    }

    int storedVersion(sqlite* db) {
        return Rows(db, "SELECT key_value FROM settings WHERE key_name = 'dbversion';").value(0).toInt();
    }

    QStringList m_currentSchema;
};

} // namespace

TEST_F(UpgradeChainTest, Versions14And21ReachTheCurrentSchemaWithEveryRow) {
    for (int version : {14, 21}) {
        SCOPED_TRACE(version);
        Connection db = writeOldDatabase(version);
        const QList<RowPreservation::TableRows> before = RowPreservation::Snapshot(db.get(), KeptRows());

        for (int from = version; from < 22; ++from) {
            const UpgradeStepFunc step = FindUpgradeStep(from);
            ASSERT_NE(step, nullptr) << from;
            ASSERT_EQ(step(db.get()), 1) << from;
            EXPECT_EQ(storedVersion(db.get()), from + 1);
        }
        EXPECT_TRUE(Rows(db.get(), "SELECT name FROM sqlite_temp_master;").isEmpty());
        EXPECT_EQ(RowPreservation::Differences(before, db.get(), KeptRows()).join(u'\n'), QString());

        // The program's own steps take it on to the current schema.
        EXPECT_EQ(doc().UpgradeDatabase(22, db.get()), 1);
        EXPECT_EQ(storedVersion(db.get()), 24);
        EXPECT_EQ(SchemaDescription(db.get()), m_currentSchema);
        // The last step moves the cost price of recipes and services into the last price.
        RowPreservation::Exclusions after = KeptRows();
        after.columns = QStringList({u"stocks.cost_price"_s, u"stocks.last_price"_s});
        EXPECT_EQ(RowPreservation::Differences(before, db.get(), after).join(u'\n'), QString());
        EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u'\n').toStdString();
    }
}
