/*
 * Tests ProductionSave against a test database holding one store, two recipe products and one
 * material. Saving a new operation must take the materials out of stock and bring the products in
 * at a cost averaged with the stock already held. It must also write the header, line and material
 * rows, as one unit that any failure undoes whole. Other cases cover the number a save falls back
 * to when its own is taken, rewriting only the header of a stored operation, the shortage check,
 * the statements that mark recipes built on a product, and the refusal of values the database
 * cannot hold.
 */
#include "app/stockops/ProductionSave.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/stockops/CProductionOperation.h"
#include "app/stockops/ProductionNumbering.h"
#include "app/stockops/ProductionShortage.h"
#include "app/stockops/ProductionStockStatements.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"
#include "tests/support/UnstorableValues.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int Store = 3;

class ProductionSaveTest : public DatabaseFixture {
protected:
    void SetUp() override {
        // P starts with 10 at cost 2.00 and M with 20 at 2.00, all of it in store 3; Q has none.
        TestStore(Store, u"Цех"_s).Insert(doc());
        TestItem(u"P"_s).Name(u"Маса"_s).Recipe().Quantity(10).CostPrice(2).InStore(Store, 10).Insert(doc());
        TestItem(u"Q"_s).Name(u"Стол"_s).Recipe().Quantity(0).CostPrice(0).InStore(Store, 0).Insert(doc());
        TestItem(u"M"_s)
            .Name(u"Дъска"_s)
            .Material()
            .Quantity(20)
            .CostPrice(2)
            .InStore(Store, 20)
            .Insert(doc());
    }

    // 5 of P, each from 1 of M at 2.00 and 1.00 of work: unit cost 3.00; 2 of Q from 0.5 of M.
    CProductionOperation Operation() {
        // P takes 5 × 1 = 5 of M and Q takes 2 × 0.5 = 1, so M loses 6 in all.
        CProductionOperation operation;
        CProductionItem p(1, u"P"_s, u"Маса"_s, 0, u"бр."_s, 5, 1.0, 0.0, 2);
        p.AddMaterial(CProductionMaterial(u"M"_s, u"Дъска"_s, 0, u"м"_s, 1, 2, 2));
        operation.AddItem(p);
        CProductionItem q(2, u"Q"_s, u"Стол"_s, 0, u"бр."_s, 2, 0.0, 0.0, 2);
        q.AddMaterial(CProductionMaterial(u"M"_s, u"Дъска"_s, 0, u"м"_s, 0.5, 2, 2));
        operation.AddItem(q);
        return operation;
    }
    // The input points at the caller's operation, which must stay alive while the input is used;
    // the number defaults to 1.
    ProductionSaveInput Input(const CProductionOperation& operation, qint64 number = 1) {
        ProductionSaveInput input;
        input.number = number;
        input.date = QDateTime(QDate(2026, 5, 4), QTime(9, 30));
        input.producer = u"Цех 1 'Изток'"_s;
        input.storeId = Store;
        input.operation = &operation;
        return input;
    }
    // Returns "quantity|cost / store quantity", each rounded to 5 decimals. The store part is
    // fixed to store 3, the fixture's Store.
    QString stock(const char* code) {
        return value(QByteArray("SELECT ROUND(quantity, 5) || '|' || ROUND(cost_price, 5) FROM stocks WHERE "
                                "code = '") +
                     code + "';") +
               u" / "_s +
               value(QByteArray(
                         "SELECT ROUND(quantity, 5) || '' FROM stores_qtty WHERE store_id = 3 AND code = '") +
                     code + "';");
    }
    // The table name is pasted into the query, so a caller may append a WHERE clause to it.
    int count(const char* table) { return intValue(QByteArray("SELECT COUNT(*) FROM ") + table + ";"); }
};

// A successful save shows no message. The line rows carry each product's unit cost: 1 × 2.00 +
// 1.00 = 3 for P and 0.5 × 2.00 = 1 for Q. The material rows carry each line's whole need: 5 × 1
// and 2 × 0.5.
TEST_F(ProductionSaveTest, MaterialsLeaveAndProductsEnterAtTheAverageCostInOneSave) {
    const CProductionOperation operation = Operation();
    ProductionSaveInput input = Input(operation);
    ASSERT_TRUE(ProductionSave::StoreNew(doc(), input));
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(stock("P"), u"15.0|2.33 / 15.0"_s); // (10 × 2 + 5 × 3) / 15
    EXPECT_EQ(stock("Q"), u"2.0|1.0 / 2.0"_s);    // no stock before: the unit cost
    EXPECT_EQ(stock("M"), u"14.0|2.0 / 14.0"_s);  // 5 + 1 taken, the cost unchanged
    EXPECT_EQ(rows("SELECT doc_id, doc_dt, produced_by, store_id FROM production;"),
              QStringList{u"1|2026-05-04|Цех 1 'Изток'|3"_s});
    EXPECT_EQ(
        rows("SELECT seq_id, code, stock_name, quantity, cost_price FROM production_cmp ORDER BY seq_id;"),
        (QStringList{u"1|P|Маса|5|3"_s, u"2|Q|Стол|2|1"_s}));
    EXPECT_EQ(
        rows("SELECT owner_id, code, quantity, cost_price FROM production_cmp_entries ORDER BY owner_id;"),
        (QStringList{u"1|M|5|2"_s, u"2|M|1|2"_s}));
}

// Each trigger breaks a different step. In the first, the second line's material row aborts. In
// the second, Q is deleted from stocks once the header is in. In the third, M's stock update is
// skipped, so it changes no row. Every case must leave stock and cost as they were, store no row,
// and show exactly one message.
TEST_F(ProductionSaveTest, AnyFailureUndoesEveryStockAndCostChange) {
    const CProductionOperation operation = Operation();
    const struct Case {
        const char* name;
        QByteArray setUp;
    } cases[] = {
        {"a failing line row",
         "CREATE TRIGGER refuse AFTER INSERT ON production_cmp_entries WHEN NEW.owner_id = 2 "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END;"},
        {"a product gone meanwhile",
         "CREATE TRIGGER refuse AFTER INSERT ON production BEGIN DELETE FROM stocks "
         "WHERE code = 'Q'; END;"},
        {"a material gone meanwhile",
         "CREATE TRIGGER refuse BEFORE UPDATE ON stocks WHEN OLD.code = 'M' BEGIN "
         "SELECT RAISE(IGNORE); END;"},
    };
    const QString before = stock("P") + stock("Q") + stock("M");
    for (const Case& c : cases) {
        exec(c.setUp);
        recorder().clear();
        ProductionSaveInput input = Input(operation);
        EXPECT_FALSE(ProductionSave::StoreNew(doc(), input)) << c.name;
        EXPECT_EQ(stock("P") + stock("Q") + stock("M"), before) << c.name;
        EXPECT_EQ(count("production") + count("production_cmp") + count("production_cmp_entries"), 0)
            << c.name;
        EXPECT_EQ(recorder().count(), 1) << c.name;
        // All three triggers share the name refuse, so dropping it after each case lets the next
        // case start from the plain schema.
        exec("DROP TRIGGER refuse;");
    }
}

// Number 1 is taken and 7 is the largest, so the save moves to 8 and writes it back into
// input.number; both line rows carry 8.
TEST_F(ProductionSaveTest, TakenNumberGivesTheNextAfterTheLargest) {
    exec("INSERT INTO production (doc_id) VALUES (1); INSERT INTO production (doc_id) VALUES (7);");
    EXPECT_EQ(ProductionNumbering::GetMaxDocId(doc()), 7);
    const CProductionOperation operation = Operation();
    ProductionSaveInput input = Input(operation, 1);
    ASSERT_TRUE(ProductionSave::StoreNew(doc(), input));
    EXPECT_EQ(input.number, 8);
    EXPECT_EQ(count("production_cmp WHERE doc_id = 8"), 2);
}

TEST_F(ProductionSaveTest, ANumberAnotherWorkstationStoresDuringTheSaveGivesTheNextAfterTheLargest) {
    // The other workstation's save holds the database while this one starts and then stores
    // number 1: this save, which found 1 free when it began, is stored under 2.
    ASSERT_TRUE(storeMeanwhile("INSERT INTO production VALUES ('1', '2026-05-04', 'other', '3');"));
    const CProductionOperation operation = Operation();
    ProductionSaveInput input = Input(operation, 1);
    // The insert given to storeMeanwhile must have run, as storedMeanwhile reports. This save must
    // still succeed without a message under number 2, and its stock change must be applied once.
    ASSERT_TRUE(ProductionSave::StoreNew(doc(), input)) << recorder().texts().join(u" / ").toStdString();
    EXPECT_TRUE(storedMeanwhile());
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(input.number, 2);
    EXPECT_EQ(rows("SELECT doc_id, produced_by FROM production ORDER BY doc_id;"),
              (QStringList{u"1|other"_s, u"2|Цех 1 'Изток'"_s}));
    EXPECT_EQ(count("production_cmp WHERE doc_id = 2"), 2);
    EXPECT_EQ(stock("P"), u"15.0|2.33 / 15.0"_s);
}

// After a full save, UpdateHeader writes the new date and producer into the header and every line
// row, and the date into every material row. It leaves stock and cost untouched.
TEST_F(ProductionSaveTest, SavingAStoredOperationAgainRewritesOnlyItsDateAndProducer) {
    const CProductionOperation operation = Operation();
    ProductionSaveInput input = Input(operation);
    ASSERT_TRUE(ProductionSave::StoreNew(doc(), input));
    const QString stockAfterSave = stock("P") + stock("Q") + stock("M");
    input.date = QDateTime(QDate(2026, 6, 1), QTime(8, 0));
    input.producer = u"Петров"_s;
    ASSERT_TRUE(ProductionSave::UpdateHeader(doc(), input));
    EXPECT_EQ(rows("SELECT doc_dt, produced_by FROM production;"), QStringList{u"2026-06-01|Петров"_s});
    EXPECT_EQ(rows("SELECT DISTINCT doc_dt, produced_by FROM production_cmp;"),
              QStringList{u"2026-06-01|Петров"_s});
    EXPECT_EQ(rows("SELECT DISTINCT doc_dt FROM production_cmp_entries;"), QStringList{u"2026-06-01"_s});
    EXPECT_EQ(stock("P") + stock("Q") + stock("M"), stockAfterSave);
}

TEST_F(ProductionSaveTest, ShortageIsCheckedOnTheSummedNeedInTheStore) {
    const CProductionOperation operation = Operation(); // needs 6 of M
    EXPECT_FALSE(ProductionShortage::HasShortage(doc(), operation, Store));
    exec("UPDATE stores_qtty SET quantity = 5.99999 WHERE code = 'M';");
    EXPECT_TRUE(ProductionShortage::HasShortage(doc(), operation, Store));
}

TEST_F(ProductionSaveTest, ProductWhoseCostChangesMarksTheRecipesAboveIt) {
    TestItem(u"R"_s).Recipe().Dirty(0).Component(u"P"_s, 1).Insert(doc());
    QList<CountedStatement> statements;
    ProductionStockStatements stock(doc(), Store, 2);
    ASSERT_TRUE(stock.AppendProductIn(u"P"_s, 5, 2.0, &statements)); // the cost stays 2.00
    EXPECT_EQ(statements.size(), 3);
    ASSERT_TRUE(stock.AppendProductIn(u"P"_s, 5, 3.0, &statements));
    EXPECT_EQ(statements.size(), 7);
}

} // namespace

namespace {

// Every unstorable text is tried as the producer. Unstorable numbers with 3 and 5 decimals are
// tried as the second line's quantity and the first line's work cost. Each value gets a fresh
// operation and input, must make StoreNew fail with its own refusal message, and after all of them
// no stock or row may have changed.
TEST_F(ProductionSaveTest, ValuesTheDatabaseCannotHoldAreRefusedAndNothingIsStored) {
    using Field = std::function<void(CProductionOperation&, ProductionSaveInput&, const UnstorableValue&)>;
    const struct {
        const char* name;
        int decimals; // -1: a text
        Field set;
    } fields[] = {
        {"producer", -1,
         [](CProductionOperation&, ProductionSaveInput& in, const UnstorableValue& v) {
             in.producer = v.text;
         }},
        {"produced quantity", 3,
         [](CProductionOperation& o, ProductionSaveInput&, const UnstorableValue& v) {
             o.items[1].quantity = v.number;
         }},
        {"work cost", 5,
         [](CProductionOperation& o, ProductionSaveInput&, const UnstorableValue& v) {
             o.items[0].ownPrice = v.number;
         }},
    };
    const QString before = stock("P") + stock("Q") + stock("M");
    for (const auto& field : fields) {
        for (const UnstorableValue& value :
             field.decimals < 0 ? UnstorableTexts() : UnstorableNumbers(field.decimals)) {
            SCOPED_TRACE(std::string(field.name) + ", " + value.name);
            CProductionOperation operation = Operation();
            ProductionSaveInput input = Input(operation);
            field.set(operation, input, value);
            EXPECT_FALSE(ProductionSave::StoreNew(doc(), input));
            ExpectRefusal(recorder(), value.message);
        }
    }
    EXPECT_EQ(stock("P") + stock("Q") + stock("M"), before);
    EXPECT_EQ(count("production") + count("production_cmp") + count("production_cmp_entries"), 0);
}

} // namespace
