/*
 * Exercises TransferSave::StoreNew against a test database holding two stores and two items. It
 * checks the header and line rows it writes, and the stock it moves from store 3 to store 4 while
 * the firm's totals stay put; DeleteTransfer must put that stock back. Other cases read a stored
 * transfer back through TransferReader, ask quantities at a date, list it through BrowserModes,
 * and check which number is used when the requested one is taken. Every refusal, whether from
 * input checks, triggers, a shortage or values the database cannot hold, must leave stock and
 * tables as they were, with the expected count of recorded messages.
 */
#include "app/stockops/TransferSave.h"

#include "app/browser/BrowserModes.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/stockops/TransferNumbering.h"
#include "app/stockops/TransferReader.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"
#include "tests/support/UnstorableValues.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Store ids used as source and target of every transfer in this file.
constexpr int Source = 3;
constexpr int Target = 4;

class TransferSaveTest : public DatabaseFixture {
protected:
    // A is held as 10 in the source and 2 in the target. B is held only in the source, so it has
    // no target row until a save creates one.
    void SetUp() override {
        TestStore(Source, u"Склад"_s).Insert(doc());
        TestStore(Target, u"Магазин"_s).Insert(doc());
        TestItem(u"A"_s)
            .Name(u"Маса"_s)
            .Quantity(12)
            .CostPrice(2)
            .InStore(Source, 10)
            .InStore(Target, 2)
            .Insert(doc());
        TestItem(u"B"_s).Name(u"Стол"_s).Quantity(5).CostPrice(1).InStore(Source, 5).Insert(doc());
    }

    // A transfer ready to store: 4 of A at unit value 2.125 and 1.5 of B at 1. Tests change one
    // field of it to bring about their case.
    TransferSaveInput Input(qint64 number = 1) {
        TransferSaveInput input;
        input.number = number;
        input.date = QDateTime(QDate(2026, 12, 14), QTime(10, 15));
        input.storeFrom = Source;
        input.storeTo = Target;
        input.givenBy = u"Иван 'Склад'"_s;
        input.receivedBy = u"Мария"_s;
        input.transportedBy = u"Петър"_s;
        input.reason = u"Зареждане"_s;
        input.lines = {{u"A"_s, u"Маса"_s, u"бр."_s, 0, 4, 2.125}, {u"B"_s, u"Стол"_s, u"бр."_s, 0, 1.5, 1}};
        return input;
    }
    // The firm's quantity, then the source store's and the target store's.
    QString stock(const char* code) {
        // Each sub-select yields a row even when its store has no row for the code, so the joined
        // text always has three parts. A missing one is empty, as "5.0 / 5.0 / " shows for B
        // before any save.
        return rows(QByteArray("SELECT ROUND(quantity, 5) || '' FROM stocks WHERE code = '") + code +
                    "' UNION ALL SELECT (SELECT ROUND(quantity, 5) || '' FROM stores_qtty WHERE store_id = 3 "
                    "AND "
                    "code = '" +
                    code +
                    "') UNION ALL SELECT (SELECT ROUND(quantity, 5) || '' FROM stores_qtty WHERE "
                    "store_id = 4 AND code = '" +
                    code + "');")
            .join(u" / "_s);
    }
    QString allStock() { return stock("A") + u", "_s + stock("B"); }
    // Header rows plus line rows, so 0 means no part of a transfer was written.
    int storedRows() {
        return intValue(
            "SELECT (SELECT COUNT(*) FROM transfers_main) + (SELECT COUNT(*) FROM transfers_items);");
    }
};

TEST_F(TransferSaveTest, SaveMovesStockBetweenStoresAndDeletionRestoresIt) {
    const QString before = allStock();
    EXPECT_EQ(before, u"12.0 / 10.0 / 2.0, 5.0 / 5.0 / "_s);
    EXPECT_EQ(TransferNumbering::GetNextTransferNumber(doc()), 1);
    TransferSaveInput input = Input();
    ASSERT_TRUE(TransferSave::StoreNew(doc(), input));
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(input.number, 1);
    // A goes 10 − 4 = 6 in the source and 2 + 4 = 6 in the target. B goes 5 − 1.5 = 3.5 and gets a
    // target row of 1.5. The firm's totals 12 and 5 do not change.
    EXPECT_EQ(allStock(), u"12.0 / 6.0 / 6.0, 5.0 / 3.5 / 1.5"_s);
    EXPECT_EQ(rows("SELECT doc_id, doc_dt, object_from, object_to, given_by, received_by, transported_by, "
                   "reason, total_value FROM transfers_main;"),
              QStringList{u"1|2026-12-14|3|4|Иван 'Склад'|Мария|Петър|Зареждане|10.02"_s});
    // 4 × 2.13 = 8.52 (the unit value at the cost precision), 1.5 × 1 = 1.5
    EXPECT_EQ(rows("SELECT doc_id, id, item_code, item_name, item_units, item_qtty, item_costprice, "
                   "item_costprice_total, store_from, store_to FROM transfers_items ORDER BY id;"),
              (QStringList{u"1|1|A|Маса|бр.|4|2.13|8.52|3|4"_s, u"1|2|B|Стол|бр.|1.5|1|1.5|3|4"_s}));
    EXPECT_EQ(TransferNumbering::GetNextTransferNumber(doc()), 2);

    ASSERT_EQ(doc().DeleteTransfer(1), 1);
    // Deletion returns both stores to their first quantities, but the target row the save made for
    // B remains, now at 0.0.
    EXPECT_EQ(allStock(), u"12.0 / 10.0 / 2.0, 5.0 / 5.0 / 0.0"_s);
    EXPECT_EQ(storedRows(), 0);
}

TEST_F(TransferSaveTest, StoredTransferReadsBackAsSaved) {
    TransferSaveInput saved = Input(5);
    ASSERT_TRUE(TransferSave::StoreNew(doc(), saved));
    TransferSaveInput loaded;
    // A number never stored gives NotFound and is no error: the recorder is still empty at the
    // end.
    EXPECT_EQ(TransferReader::Load(doc(), 6, &loaded), TransferReader::Result::NotFound);
    ASSERT_EQ(TransferReader::Load(doc(), 5, &loaded), TransferReader::Result::Loaded);
    EXPECT_EQ(loaded.number, 5);
    EXPECT_EQ(loaded.date.date(), QDate(2026, 12, 14));
    EXPECT_EQ(loaded.storeFrom, Source);
    EXPECT_EQ(loaded.storeTo, Target);
    EXPECT_EQ(QStringList({loaded.givenBy, loaded.receivedBy, loaded.transportedBy, loaded.reason}),
              QStringList({saved.givenBy, saved.receivedBy, saved.transportedBy, saved.reason}));
    ASSERT_EQ(loaded.lines.size(), 2);
    EXPECT_EQ(loaded.lines[0].code, u"A"_s);
    EXPECT_EQ(loaded.lines[0].name, u"Маса"_s);
    EXPECT_EQ(loaded.lines[0].units, u"бр."_s);
    EXPECT_DOUBLE_EQ(loaded.lines[0].quantity, 4);
    // The unit value comes back as stored, 2.125 read as 2.13.
    EXPECT_DOUBLE_EQ(loaded.lines[0].unitValue, 2.13);
    EXPECT_EQ(loaded.lines[1].code, u"B"_s);
    EXPECT_DOUBLE_EQ(loaded.lines[1].quantity, 1.5);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(TransferSaveTest, QuantityBeforeTheTransferDayUndoesItInBothStores) {
    TransferSaveInput input = Input();
    ASSERT_TRUE(TransferSave::StoreNew(doc(), input));
    const QDateTime dayBefore(QDate(2026, 12, 13), QTime(12, 0));
    const QDateTime sameDay(QDate(2026, 12, 14), QTime(12, 0));
    // A time before the transfer's day sees the quantities before it, and a time on its day
    // already sees the move. Store -1 asks for the firm's total, which a transfer never changes.
    EXPECT_DOUBLE_EQ(doc().GetItemQttyAtDate(u"A"_s, dayBefore, Source, 0, 0, 0), 10);
    EXPECT_DOUBLE_EQ(doc().GetItemQttyAtDate(u"A"_s, dayBefore, Target, 0, 0, 0), 2);
    EXPECT_DOUBLE_EQ(doc().GetItemQttyAtDate(u"A"_s, sameDay, Source, 0, 0, 0), 6);
    EXPECT_DOUBLE_EQ(doc().GetItemQttyAtDate(u"A"_s, sameDay, Target, 0, 0, 0), 6);
    EXPECT_DOUBLE_EQ(doc().GetItemQttyAtDate(u"A"_s, dayBefore, -1, 0, 0, 0), 12);
}

TEST_F(TransferSaveTest, StoredTransferIsListedInTheBrowserOfEitherStore) {
    TransferSaveInput input = Input(7);
    ASSERT_TRUE(TransferSave::StoreNew(doc(), input));
    // The plain transfers mode lists it from either store. The from-store mode lists it only in
    // the source, and the to-store mode only in the target.
    const struct Case {
        int mode;
        int activeStore;
        int listed;
    } cases[] = {
        {BrowserMode::Transfers, Source, 1},          {BrowserMode::Transfers, Target, 1},
        {BrowserMode::TransfersFromStore, Source, 1}, {BrowserMode::TransfersFromStore, Target, 0},
        {BrowserMode::TransfersToStore, Target, 1},   {BrowserMode::TransfersToStore, Source, 0},
    };
    for (const Case& c : cases) {
        BrowserQueryInput query;
        query.mode = c.mode;
        query.activeStore = c.activeStore;
        const QStringList listed = rows(BrowserModes::Statement(query));
        ASSERT_EQ(listed.size(), c.listed) << c.mode << " " << c.activeStore;
        if (c.listed == 1) {
            // The listed row holds the number, the day, both store names and 5.5, which is the
            // quantities 4 + 1.5 summed.
            EXPECT_EQ(listed[0], u"7|2026-12-14|Склад|Магазин|5.5"_s);
        }
    }
}

TEST_F(TransferSaveTest, NumberFollowsTheLargestStoredOne) {
    // A stored header numbered 41, with no lines, makes the next number 42.
    exec("INSERT INTO transfers_main (doc_id, object_from, object_to, given_by, received_by, transported_by, "
         "reason) VALUES (41, 3, 4, '', '', '', '');");
    EXPECT_EQ(TransferNumbering::GetNextTransferNumber(doc()), 42);
    TransferSaveInput taken = Input(41);
    // A requested number that is already stored is replaced by the one after the largest, and
    // StoreNew writes the number it used back into its input. A free number is kept even far above
    // the rest.
    ASSERT_TRUE(TransferSave::StoreNew(doc(), taken));
    EXPECT_EQ(taken.number, 42);
    TransferSaveInput free = Input(100);
    ASSERT_TRUE(TransferSave::StoreNew(doc(), free));
    EXPECT_EQ(free.number, 100);
    EXPECT_EQ(rows("SELECT doc_id FROM transfers_main ORDER BY doc_id;"),
              (QStringList{u"41"_s, u"42"_s, u"100"_s}));
}

TEST_F(TransferSaveTest, ANumberAnotherWorkstationStoresDuringTheSaveGivesTheNextAfterTheLargest) {
    // The other workstation's save holds the database while this one starts and then stores transfer
    // 1: this save, which found 1 free when it began, is stored under 2, with its lines and moves.
    ASSERT_TRUE(
        storeMeanwhile("INSERT INTO transfers_main (doc_id, object_from, object_to, given_by, "
                       "received_by, transported_by, reason) VALUES (1, 3, 4, 'other', '', '', '');"));
    TransferSaveInput input = Input(1);
    ASSERT_TRUE(TransferSave::StoreNew(doc(), input)) << recorder().texts().join(u" / ").toStdString();
    EXPECT_TRUE(storedMeanwhile());
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(input.number, 2);
    EXPECT_EQ(rows("SELECT doc_id, given_by FROM transfers_main ORDER BY doc_id;"),
              (QStringList{u"1|other"_s, u"2|Иван 'Склад'"_s}));
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM transfers_items WHERE doc_id = 2;"), 2);
    EXPECT_EQ(stock("A"), u"12.0 / 6.0 / 6.0"_s);
}

TEST_F(TransferSaveTest, AnyFailureUndoesEveryStockChange) {
    // The first trigger aborts the insert of the second line after the first line went in. The
    // second makes the update of B's stock row silently do nothing. In both cases StoreNew must
    // return false, keep nothing and record one message.
    const struct Case {
        const char* name;
        QByteArray setUp;
    } cases[] = {
        {"a failing line row", "CREATE TRIGGER refuse AFTER INSERT ON transfers_items WHEN NEW.id = 2 "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END;"},
        {"an item gone meanwhile", "CREATE TRIGGER refuse BEFORE UPDATE ON stocks WHEN OLD.code = 'B' BEGIN "
                                   "SELECT RAISE(IGNORE); END;"},
    };
    const QString before = allStock();
    for (const Case& c : cases) {
        exec(c.setUp);
        recorder().clear();
        TransferSaveInput input = Input();
        EXPECT_FALSE(TransferSave::StoreNew(doc(), input)) << c.name;
        EXPECT_EQ(allStock(), before) << c.name;
        EXPECT_EQ(storedRows(), 0) << c.name;
        EXPECT_EQ(recorder().count(), 1) << c.name;
        // Each case drops its trigger, so the next case starts from the plain schema.
        exec("DROP TRIGGER refuse;");
    }
}

TEST_F(TransferSaveTest, TransferThatCannotBeStoredWritesNothing) {
    // The checks on stores, lines and quantities refuse without a message, and 0.000001 counts as
    // a quantity of 0. Only the text the database cannot carry is refused with a message.
    const struct Case {
        const char* name;
        void (*change)(TransferSaveInput&);
        int messages;
    } cases[] = {
        {"no lines", [](TransferSaveInput& t) { t.lines.clear(); }, 0},
        {"no receiving store", [](TransferSaveInput& t) { t.storeTo = -1; }, 0},
        {"no source store", [](TransferSaveInput& t) { t.storeFrom = -1; }, 0},
        {"the same store", [](TransferSaveInput& t) { t.storeTo = t.storeFrom; }, 0},
        {"a quantity of 0", [](TransferSaveInput& t) { t.lines[1].quantity = 0.000001; }, 0},
        {"a negative quantity", [](TransferSaveInput& t) { t.lines[0].quantity = -1; }, 0},
        {"a text the database cannot carry", [](TransferSaveInput& t) { t.reason = u"Зареждане 😀"_s; }, 1},
    };
    const QString before = allStock();
    for (const Case& c : cases) {
        recorder().clear();
        TransferSaveInput input = Input();
        c.change(input);
        EXPECT_FALSE(TransferSave::StoreNew(doc(), input)) << c.name;
        EXPECT_EQ(allStock(), before) << c.name;
        EXPECT_EQ(storedRows(), 0) << c.name;
        EXPECT_EQ(recorder().count(), c.messages) << c.name;
    }
}

TEST_F(TransferSaveTest, WithSellingAtZeroOffNoStoreIsTakenBelowZero) {
    // Store 3 holds 10 of A; lines of one item count together.
    const struct Case {
        const char* name;
        int sellsOnZero;
        QList<double> quantitiesOfA;
        bool stored;
        const char* stockOfA; // the firm / store 3 / store 4 afterwards
    } cases[] = {
        {"more than the store holds", 0, {10.5}, false, "12.0 / 10.0 / 2.0"},
        {"two lines together more", 0, {6, 4.00001}, false, "12.0 / 10.0 / 2.0"},
        {"all the store holds", 0, {6, 4}, true, "12.0 / 0.0 / 12.0"},
        {"selling at zero on", 1, {10.5}, true, "12.0 / -0.5 / 12.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first clears stored transfers and resets A to 10 in store 3 and 2 in store 4,
        // since a stored case moved stock.
        exec("DELETE FROM transfers_main; DELETE FROM transfers_items; UPDATE stores_qtty SET quantity = 10 "
             "WHERE store_id = 3 AND code = 'A'; UPDATE stores_qtty SET quantity = 2 WHERE store_id = 4 AND "
             "code = 'A';");
        // The setting outlasts a case, so every case sets it. SetSellsOnZero returning 1 is taken
        // as success.
        ASSERT_EQ(doc().SetSellsOnZero(c.sellsOnZero), 1);
        recorder().clear();
        TransferSaveInput input = Input();
        input.lines.clear();
        for (const double quantity : c.quantitiesOfA)
            input.lines.append({u"A"_s, u"Маса"_s, u"бр."_s, 0, quantity, 2});
        EXPECT_EQ(TransferSave::StoreNew(doc(), input), c.stored);
        EXPECT_EQ(stock("A"), QString::fromUtf8(c.stockOfA));
        if (c.stored) {
            EXPECT_EQ(recorder().count(), 0);
            continue;
        }
        EXPECT_EQ(storedRows(), 0);
        ASSERT_EQ(recorder().count(), 1);
        // A shortage is refused with a fixed caption and a text naming the item's code. 6 +
        // 4.00001 exceeds 10 at the fifth decimal, 6 + 4 leaves exactly 0.0, and with selling at
        // zero on, 10.5 leaves −0.5.
        EXPECT_EQ(recorder().last().caption, u"Недостатъчна наличност"_s);
        // The transfer view lists no short materials: the refusal names the item.
        EXPECT_EQ(recorder().last().text,
                  u"Не разполагате с достатъчна наличност от артикула с номенклатурен код A.\n\nУвеличете "
                  u"наличността на артикула или разрешете работата без достатъчна наличност в настройките на "
                  u"програмата."_s);
    }
}

} // namespace

namespace {

TEST_F(TransferSaveTest, ValuesTheDatabaseCannotHoldAreRefusedWithTheirMessage) {
    using Field = std::function<void(TransferSaveInput&, const UnstorableValue&)>;
    // Each field is tried with every unstorable text or, for numbers, every unstorable number at
    // the field's decimals: 3 for a quantity and 5 for a unit value.
    const struct {
        const char* name;
        int decimals; // -1: a text
        Field set;
    } fields[] = {
        {"given by", -1, [](TransferSaveInput& t, const UnstorableValue& v) { t.givenBy = v.text; }},
        {"line's name", -1, [](TransferSaveInput& t, const UnstorableValue& v) { t.lines[1].name = v.text; }},
        {"quantity", 3,
         [](TransferSaveInput& t, const UnstorableValue& v) { t.lines[0].quantity = v.number; }},
        {"unit value", 5,
         [](TransferSaveInput& t, const UnstorableValue& v) { t.lines[1].unitValue = v.number; }},
    };
    const QString before = allStock();
    for (const auto& field : fields) {
        for (const UnstorableValue& value :
             field.decimals < 0 ? UnstorableTexts() : UnstorableNumbers(field.decimals)) {
            SCOPED_TRACE(std::string(field.name) + ", " + value.name);
            TransferSaveInput input = Input();
            field.set(input, value);
            EXPECT_FALSE(TransferSave::StoreNew(doc(), input));
            // Each value must be refused with the message its UnstorableValue carries.
            ExpectRefusal(recorder(), value.message);
        }
    }
    // Checked once after all values, so no refusal in the whole loop moved stock or wrote a row.
    EXPECT_EQ(allStock(), before);
    EXPECT_EQ(storedRows(), 0);
}

} // namespace
