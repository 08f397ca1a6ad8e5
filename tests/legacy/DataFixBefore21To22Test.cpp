/*
 * Tests FixDataBeforeUpgrade21_TO_22 and GetItemQttyAtDateUpgradeProc on a version-21 database
 * built by OldDatabase. The fix must collapse duplicated stock codes, rewrite missing or repeated
 * store rows from the movements, leave a sound database unchanged, and on failure write nothing
 * and show a message. It must also keep decimals under several locales. Each test seeds rows, runs
 * the fix directly or through FindUpgradeStep(21), and compares table rows and the message boxes
 * the recorder caught.
 */
#include "helperfunc/TextConversion.h"
#include "legacy/ItemQuantityAtDate.h"
#include "legacy/legacy.h"
#include "platform/MessageBox.h"
#include "tests/legacy/OldDatabase.h"
#include "tests/support/QueryRows.h"
#include "tests/support/ScopedLocale.h"

using namespace Qt::StringLiterals;

namespace {

// The last message the step shows when the fix gives up; the failure tests compare the recorder's
// last text with it.
const QString kFixFailed =
    u"Програмата установи наличие на проблем с Вашите данни, но не успя да го отстрани "
    u"автоматично. Моля, свържете се с представител на Варниск ЕООД за решение на проблема."_s;

// Sets up a version-21 schema with no sample rows and exactly two stores, 0 and 1, so every item
// is expected to have one stores_qtty row in each.
class DataFixBefore21To22 : public OldDatabase {
protected:
    DataFixBefore21To22() {
        // Skipping disk syncs speeds up the many writes; the file does not need to survive a
        // crash.
        exec("PRAGMA synchronous = OFF;");
        // Zero rows per table, so only the rows each test inserts are present.
        Build(21, 0);
        exec("INSERT INTO stores (id, description, city, mol) VALUES(0, 'a', '', '');"
             "INSERT INTO stores (id, description, city, mol) VALUES(1, 'b', '', '');");
    }
    // Converts UTF-8 source text through ToAnsi so Cyrillic names are stored in the encoding
    // rows() reads back with FromAnsi; plain exec sends its bytes unchanged.
    void execText(const char* sql) { exec(ToAnsi(QString::fromUtf8(sql))); }
    // One stock movement of each kind that counts for the item in the store, dated after 2000.
    void addMovements(const char* code, int store) {
        // The supply of 10 and the stokovi of 3 net to 7, the quantity the rewritten store rows
        // are expected to hold.
        exec(
            QByteArray("INSERT INTO supplies_items (doc_id, doc_dt, item_code, quantity, store_id) VALUES(1, "
                       "'2024-01-05', '") +
            code + "', 10, " + QByteArray::number(store) +
            ");"
            "INSERT INTO stokovi_items (doc_id, doc_dt, item_code, quantity, store_id) VALUES(1, "
            "'2024-01-06', '" +
            code + "', 3, " + QByteArray::number(store) +
            ");"
            // A stock count on the reference day itself does not count.
            "INSERT INTO revisions_cmp (doc_id, doc_dt, item_code, projected_quantity, actual_quantity, "
            "store_id) VALUES(1, '2000-01-01', '" +
            code + "', 0, 50, " + QByteArray::number(store) + ");");
    }
};

// D keeps its first row: quantity 5, min 1, and a cost compared at five decimals (1.2345678 prints
// as 1.23457). Its work_costs becomes 0 because it is neither recipe nor service. The service S
// and the recipe R lose quantity and minimum; only the recipe keeps its work_costs of 2.5.
TEST_F(DataFixBefore21To22, DuplicatedCodesKeepTheFirstRowRoundedAndFitForTheirKind) {
    execText(
        "INSERT INTO stocks (code, stock_name, quantity, min_quantity, cost_price, work_costs, is_recipe, "
        "is_service) VALUES('D', 'Първи', 5, 1, 1.2345678, 2, 0, 0);"
        "INSERT INTO stocks (code, stock_name, quantity, cost_price) VALUES('D', 'Втори', 7, 9);"
        "INSERT INTO stocks (code, stock_name, quantity, cost_price) VALUES('D', 'Трети', 8, 9);"
        "INSERT INTO stocks (code, stock_name, quantity, min_quantity, work_costs, is_recipe, is_service) "
        "VALUES('S', 'Услуга', 4, 2, 3, 0, 1);"
        "INSERT INTO stocks (code, stock_name) VALUES('S', 'Услуга 2');"
        "INSERT INTO stocks (code, stock_name, work_costs, is_recipe) VALUES('R', 'Рецепта', 2.5, 1);"
        "INSERT INTO stocks (code, stock_name) VALUES('R', 'Рецепта 2');");
    // Gives each code a zero row in both stores, so this test isolates the merge and not the
    // store-row repair.
    for (const char* code : {"D", "S", "R"}) {
        for (int store : {0, 1})
            exec(QByteArray("INSERT INTO stores_qtty VALUES(") + QByteArray::number(store) + ", '" + code +
                 "', 0);");
    }

    // An answer of 1 means the fix finished.
    EXPECT_EQ(FixDataBeforeUpgrade21_TO_22(db()), 1);

    EXPECT_EQ(rows("SELECT code, stock_name, quantity, min_quantity, printf('%.5f', cost_price), work_costs, "
                   "is_recipe, is_service FROM stocks ORDER BY code;"),
              (QStringList{u"D|Първи|5|1|1.23457|0|0|0"_s, u"R|Рецепта|0|0|0.00000|2.5|1|0"_s,
                           u"S|Услуга|0|0|0.00000|0|0|1"_s}));
    // 3 codes × 2 stores: merging the duplicates neither adds nor removes store rows.
    EXPECT_EQ(value("SELECT COUNT(*) FROM stores_qtty;"), u"6"_s);
    EXPECT_EQ(recorder().count(), 0);
}

// A keeps its store-0 row of 42 and gets 7 in store 1 from its movements. B's two store-0 rows
// become one row of 7, and its single store-1 row of 5 stays. The service S gets 0 in both stores
// despite its movements.
TEST_F(DataFixBefore21To22, MissingOrRepeatedStoreRowsAreRewrittenFromTheMovements) {
    execText("INSERT INTO stocks (code, stock_name, quantity) VALUES('A', 'Брашно', 99);"
             "INSERT INTO stocks (code, stock_name, quantity) VALUES('B', 'Сол', 99);"
             "INSERT INTO stocks (code, stock_name, quantity, is_service) VALUES('S', 'Услуга', 0, 1);"
             // A keeps its one (wrong) row in store 0 and has none in store 1.
             "INSERT INTO stores_qtty VALUES(0, 'A', 42);"
             // B has two rows in store 0 and its one row in store 1.
             "INSERT INTO stores_qtty VALUES(0, 'B', 1);"
             "INSERT INTO stores_qtty VALUES(0, 'B', 2);"
             "INSERT INTO stores_qtty VALUES(1, 'B', 5);");
    addMovements("A", 1);
    addMovements("B", 0);
    addMovements("S", 0);

    // An answer of 1 with no message means the repairs count as success.
    EXPECT_EQ(FixDataBeforeUpgrade21_TO_22(db()), 1);

    EXPECT_EQ(rows("SELECT store_id, code, quantity FROM stores_qtty ORDER BY code, store_id;"),
              (QStringList{u"0|A|42"_s, u"1|A|7"_s, u"0|B|7"_s, u"1|B|5"_s, u"0|S|0"_s, u"1|S|0"_s}));
    EXPECT_EQ(recorder().count(), 0);
}

// One code with exactly one row per store needs no change, so every table must match its earlier
// dump.
TEST_F(DataFixBefore21To22, AnUndamagedDatabaseIsLeftAsItIs) {
    exec("INSERT INTO stocks (code, quantity) VALUES('A', 3);"
         "INSERT INTO stores_qtty VALUES(0, 'A', 1);"
         "INSERT INTO stores_qtty VALUES(1, 'A', 2);");
    const QStringList before = DatabaseContents(db());
    EXPECT_EQ(FixDataBeforeUpgrade21_TO_22(db()), 1);
    EXPECT_EQ(DatabaseContents(db()), before);
}

// The duplicated A would need merging, but dropping soldmat makes the quantity lookup's query
// fail. The whole step must then answer 0 and keep even the merge unwritten.
TEST_F(DataFixBefore21To22, AQuantityThatCannotBeReadStopsTheFixAndTheStep) {
    exec("INSERT INTO stocks (code, quantity) VALUES('A', 3);"
         "INSERT INTO stocks (code, quantity) VALUES('A', 4);"
         "INSERT INTO stores_qtty VALUES(0, 'A', 1);"
         "DROP TABLE soldmat;");
    const QStringList before = DatabaseContents(db());

    // Runs the full 21 step, which calls the fix before anything else it does.
    EXPECT_EQ(FindUpgradeStep(21)(db()), 0);

    // Nothing is written, not even the merge of the duplicated code: no quantity 0 in store 1.
    EXPECT_EQ(DatabaseContents(db()), before);
    // The version stays at 21, so the step can be run again later.
    EXPECT_EQ(version(), 21);
    // There are two messages: the database error for the failed query, then kFixFailed.
    ASSERT_EQ(recorder().count(), 2);
    EXPECT_EQ(recorder().messages()[0].caption, u"Грешка в БД"_s);
    EXPECT_EQ(recorder().last().text, kFixFailed);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
}

// With a store numbered -1 present, the step answers 0 and shows only kFixFailed, and the database
// matches its earlier dump.
TEST_F(DataFixBefore21To22, AStoreNumberedMinusOneEndsTheFixWithNothingKept) {
    exec("INSERT INTO stores (id, description, city, mol) VALUES(-1, 'c', '', '');"
         "INSERT INTO stocks (code, quantity) VALUES('A', 3);"
         "INSERT INTO stocks (code, quantity) VALUES('A', 4);");
    const QStringList before = DatabaseContents(db());

    EXPECT_EQ(FindUpgradeStep(21)(db()), 0);

    EXPECT_EQ(DatabaseContents(db()), before);
    // This time no database-error box comes first.
    EXPECT_EQ(recorder().texts(), QStringList{kFixFailed});
    // The connection is usable: no transaction was left open.
    exec("BEGIN; COMMIT;");
}

// A holds 10 now. After the reference date it has a supply of 3 and a stokovi of 2; the supply of
// 4 from 2023 comes before the date and is ignored in every call.
TEST_F(DataFixBefore21To22, QuantityAtADateUndoesOrSumsTheLaterMovements) {
    exec("INSERT INTO stocks (code, quantity) VALUES('A', 10);"
         "INSERT INTO stocks (code, quantity, is_service) VALUES('S', 10, 1);"
         "INSERT INTO supplies_items (doc_id, doc_dt, item_code, quantity, store_id) VALUES(1, '2024-02-01', "
         "'A', 3, 1);"
         "INSERT INTO supplies_items (doc_id, doc_dt, item_code, quantity, store_id) VALUES(2, '2023-12-01', "
         "'A', 4, 1);"
         "INSERT INTO stokovi_items (doc_id, doc_dt, item_code, quantity, store_id) VALUES(1, '2024-03-01', "
         "'A', 2, 1);");
    // Midnight of 2024-01-01; only movements dated later count.
    const QDateTime date(QDate(2024, 1, 1), QTime(0, 0));
    // With store -1 and last argument 0, the later movements are undone from the current quantity:
    // 10 − 3 + 2 = 9.
    EXPECT_DOUBLE_EQ(GetItemQttyAtDateUpgradeProc(db(), u"A"_s, date, -1, 0), 9);
    // With store 1 and last argument 1, the later movements are summed instead: +3 − 2 = 1.
    EXPECT_DOUBLE_EQ(GetItemQttyAtDateUpgradeProc(db(), u"A"_s, date, 1, 1), 1);
    // A service answers 0 whatever its quantity field holds.
    EXPECT_DOUBLE_EQ(GetItemQttyAtDateUpgradeProc(db(), u"S"_s, date, -1, 0), 0);
    // An unknown code answers 0 and shows no message.
    EXPECT_DOUBLE_EQ(GetItemQttyAtDateUpgradeProc(db(), u"X"_s, date, -1, 0), 0);
    EXPECT_EQ(recorder().count(), 0);
}

// The fix reads the quantities and prices it carries over as text cells: a Bulgarian desktop, whose
// locale writes decimals with a comma, keeps every decimal as any other does.
class DataFixInLocale : public DataFixBefore21To22, public ::testing::WithParamInterface<const char*> {};

// Runs once per locale in kTestedLocales. A locale whose decimal separator is a comma must not
// turn 1.75 into 1 or 0.
TEST_P(DataFixInLocale, QuantitiesAndPricesKeepTheirDecimals) {
    const ScopedLocale locale(GetParam());
    // The machine must have the locale generated; without it the test would only check the default
    // locale again.
    ASSERT_TRUE(locale.IsSet()) << GetParam()
                                << " is not generated on this machine (scripts/setup.sh does it)";
    execText(
        "INSERT INTO stocks (code, stock_name, quantity) VALUES('Q1', 'Кашкавал', 1.75);"
        "INSERT INTO stores_qtty VALUES(1, 'Q1', 0);"
        "INSERT INTO stocks (code, stock_name, quantity, price_1, cost_price) VALUES('D1', 'Сирене', 3.5, "
        "1.25, 0.5);"
        "INSERT INTO stocks (code, stock_name, quantity, price_1, cost_price) VALUES('D1', 'Сирене', 3.5, "
        "1.25, 0.5);"
        "INSERT INTO stores_qtty VALUES(0, 'D1', 3.5);"
        "INSERT INTO stores_qtty VALUES(1, 'D1', 0);"
        // Q1 has no row in store 0: its quantity there comes from its movements.
        "INSERT INTO supplies_items (doc_id, doc_dt, item_code, quantity, store_id) VALUES(1, '2024-01-05', "
        "'Q1', 2.5, 0);"
        "INSERT INTO stokovi_items (doc_id, doc_dt, item_code, quantity, store_id) VALUES(1, '2024-01-06', "
        "'Q1', 0.75, 0);");

    // Here the whole step must succeed, not just the fix.
    EXPECT_EQ(FindUpgradeStep(21)(db()), 1);

    // Q1's new store-0 row is 2.5 − 0.75 = 1.75, with its decimals intact. D1's duplicate
    // collapses to one stock row, while its store rows stay as they were.
    EXPECT_EQ(rows("SELECT store_id, code, quantity FROM stores_qtty ORDER BY code, store_id;"),
              (QStringList{u"0|D1|3.5"_s, u"1|D1|0"_s, u"0|Q1|1.75"_s, u"1|Q1|0"_s}));
    // Q1 never had prices, so price_1 and cost_price read 0; D1 keeps 1.25 and 0.5.
    EXPECT_EQ(rows("SELECT code, quantity, price_1, cost_price FROM stocks ORDER BY code;"),
              (QStringList{u"D1|3.5|1.25|0.5"_s, u"Q1|1.75|0|0"_s}));
    const QDateTime date(QDate(2024, 1, 1), QTime(0, 0));
    // Undoing the movements: 1.75 − 2.5 + 0.75 = 0.
    EXPECT_DOUBLE_EQ(GetItemQttyAtDateUpgradeProc(db(), u"Q1"_s, date, -1, 0), 0.0);
    // Summing store 0's later movements: 2.5 − 0.75 = 1.75.
    EXPECT_DOUBLE_EQ(GetItemQttyAtDateUpgradeProc(db(), u"Q1"_s, date, 0, 1), 1.75);
    EXPECT_EQ(recorder().count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Locales, DataFixInLocale, ::testing::ValuesIn(kTestedLocales));

} // namespace
