// The opening of a database gives every item its row in every store where one is missing, decided by
// the missing pairs themselves, and writes nothing when none is.
#include "app/data/CBrinvastelDoc.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "sqlite2/sqlite.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LegacySchema.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kStoreRows =
    "SELECT store_id, code, ROUND(quantity, 5) FROM stores_qtty ORDER BY store_id, code;";

class StoreRowsOpeningTest : public DatabaseFixture {
protected:
    // Stores 0 and 2 and five items, each with its row in store 0 (holding its quantity) and in the
    // closed store 1, whose rows stayed behind; store 2 was opened after them and has none.
    static void fillStoresOpenedAfterTheirItems(sqlite* connection) {
        TestStore(0, u"Основен склад"_s).Insert(connection);
        TestStore(2, u"Склад Север"_s).Insert(connection);
        const QString codes[] = {u"А-100"_s, u"А-200"_s, u"Б-1"_s, u"Б-2"_s, u"В-7"_s};
        double quantity = 1;
        for (const QString& code : codes) {
            TestItem(code)
                .Name(u"Артикул "_s + code)
                .Quantity(quantity)
                .InStore(0, quantity)
                .InStore(1, 0)
                .Insert(connection);
            ++quantity;
        }
    }
    static QStringList expectedRowsAfterOpening() {
        return {u"0|А-100|1"_s, u"0|А-200|2"_s, u"0|Б-1|3"_s, u"0|Б-2|4"_s, u"0|В-7|5"_s,
                u"1|А-100|0"_s, u"1|А-200|0"_s, u"1|Б-1|0"_s, u"1|Б-2|0"_s, u"1|В-7|0"_s,
                u"2|А-100|0"_s, u"2|А-200|0"_s, u"2|Б-1|0"_s, u"2|Б-2|0"_s, u"2|В-7|0"_s};
    }
};

} // namespace

// Ten rows for five codes in two stores: the counts balance, yet store 2 lacks every item's row.
TEST_F(StoreRowsOpeningTest, AVersion23DatabaseWithAClosedStoresRowsLeftGetsTheRowsOfTheStoreOpenedLater) {
    closeDoc();
    QFile::remove(databasePath());
    {
        sqlite* old = sqlite_open(QFile::encodeName(databasePath()).constData(), 0, nullptr);
        ASSERT_NE(old, nullptr);
        LegacySchema::Create(old, 23);
        fillStoresOpenedAfterTheirItems(old);
        sqlite_close(old);
    }
    recorder().pushAnswer(mb::IdYes); // the upgrade's question

    ASSERT_NE(doc().GetDB(1), nullptr);

    EXPECT_EQ(intValue("SELECT key_value FROM settings WHERE key_name = 'dbversion';"), 24);
    EXPECT_EQ(rows(kStoreRows), expectedRowsAfterOpening());
    EXPECT_EQ(rows(ToAnsi(u"SELECT store_id FROM stores_qtty WHERE code = 'А-100' ORDER BY store_id;"_s)),
              (QStringList{u"0"_s, u"1"_s, u"2"_s}));
    EXPECT_TRUE(exitRequests().isEmpty());
}

TEST_F(StoreRowsOpeningTest, TheSameDatabaseOfTheCurrentVersionGetsThemToo) {
    exec("DELETE FROM stores;");
    fillStoresOpenedAfterTheirItems(db());
    closeDoc();

    ASSERT_NE(doc().GetDB(1), nullptr);

    EXPECT_EQ(rows(kStoreRows), expectedRowsAfterOpening());
    EXPECT_EQ(recorder().texts(), QStringList());
}

// An opening that finds no row missing only reads: it never asks for the database's write lock,
// however the rows left by a closed store or a gone item make the counts differ.
struct NothingMissingCase {
    const char* name;
    QList<QByteArray> leftRows;
};

void PrintTo(const NothingMissingCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreRowsNothingMissingTest : public StoreRowsOpeningTest,
                                    public ::testing::WithParamInterface<NothingMissingCase> {};

TEST_P(StoreRowsNothingMissingTest, AnOpeningWithNothingMissingWritesNothing) {
    exec("DELETE FROM stores;");
    TestStore(0, u"Основен склад"_s).Insert(db());
    TestStore(2, u"Склад Север"_s).Insert(db());
    TestItem(u"A1"_s).Quantity(4).InStore(0, 4).InStore(2, 0).Insert(db());
    TestItem(u"A2"_s).Service().InStore(0, 0).InStore(2, 0).Insert(db());
    for (const QByteArray& statement : GetParam().leftRows)
        exec(statement);
    const QStringList before = rows(kStoreRows);
    closeDoc();

    // Another workstation holds the write lock for as long as nobody waits for it.
    ASSERT_TRUE(storeMeanwhile("INSERT INTO personnel VALUES ('meanwhile');"));
    ASSERT_NE(doc().GetDB(1), nullptr);
    EXPECT_FALSE(storedMeanwhile()) << "the opening waited for the write lock";
    // The other workstation stores and lets go as soon as the events run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(storedMeanwhile());
    EXPECT_EQ(rows(kStoreRows), before);
    EXPECT_EQ(recorder().texts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Databases, StoreRowsNothingMissingTest,
    ::testing::Values(NothingMissingCase{"EveryPairPresent", {}},
                      NothingMissingCase{"ClosedStoresRowsLeft",
                                         {"INSERT INTO stores_qtty VALUES (1, 'A1', 0);",
                                          "INSERT INTO stores_qtty VALUES (1, 'A2', 0);"}},
                      NothingMissingCase{"GoneItemsRowsLeft",
                                         {"INSERT INTO stores_qtty VALUES (0, 'GONE', 3);",
                                          "INSERT INTO stores_qtty VALUES (2, 'GONE', 0);"}}),
    [](const ::testing::TestParamInfo<NothingMissingCase>& info) { return info.param.name; });
