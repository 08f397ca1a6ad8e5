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

// What the chain changes on purpose and other tests check: the settings row of the version; the
// numbers of the invoices and proformas kept under negative numbers by the step 9 to 10 and the
// invoice numbers of the notes (and their lines) made from them; the cost and last prices of recipes and
// services, which the step 23 to 24 moves.
RowPreservation::Exclusions ChangedOnPurpose(int version) {
    RowPreservation::Exclusions exclusions;
    // Before 6 the settings are one row of columns, which the key/value rows replace.
    if (version >= 6)
        exclusions.rowFilters.insert(u"settings"_s, "key_name <> 'dbversion'");
    for (const QString& family : {u"invoices"_s, u"proforms"_s}) {
        for (const QString& part : {u"main"_s, u"items"_s, u"firmdata"_s, u"partners"_s})
            exclusions.columns.append(family + u'_' + part + u".doc_id"_s);
    }
    exclusions.columns.append({u"stokovi_main.invoice_id"_s, u"stokovi_items.invoice_id"_s,
                               u"proforms_main.invoice_id"_s, u"stocks.cost_price"_s,
                               u"stocks.last_price"_s});
    return exclusions;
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
        LegacySchema::Create(db.get(), version);
        RowPreservation::FillEveryTable(db.get(), 3);
        // Bank rows of their own for VAT accounts exist only between the steps 2 to 3 and 9 to 10,
        // which makes and removes them; the filled rows are ordinary accounts.
        if (version >= 3 && version <= 9)
            Rows(db.get(), "UPDATE banks SET is_vat = 0;");
        // One per-store quantity row for every item and store, as the program keeps them.
        if (version >= 16) {
            Rows(db.get(), "DELETE FROM stores_qtty;");
            Rows(db.get(), "INSERT INTO stores_qtty (store_id, code, quantity) SELECT s.id, k.code, 1.5 FROM "
                           "stores s, stocks k;");
        }
        return db;
    }

    QStringList m_currentSchema;
};

} // namespace

TEST_P(UpgradeChainTest, OldVersionReachesExactlyTheCurrentSchemaOnOneConnectionWithEveryRow) {
    const int version = GetParam();
    Connection db = writeOldDatabase(version);
    QList<RowPreservation::TableRows> before = RowPreservation::Snapshot(db.get(), ChangedOnPurpose(version));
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
    const QStringList differences = RowPreservation::Differences(before, db.get(), ChangedOnPurpose(version));
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
    // Nothing failed: the only messages are the six questions of the step 9 to 10.
    EXPECT_EQ(recorder().count(), version <= 9 ? 6 : 0) << recorder().texts().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(UpgradeChain, UpgradeChainTest, ::testing::Values(1, 9, 10, 14, 21));
