/*
 * Tests saving a delivery of goods. DeliverySave::Store takes a DeliverySaveInput that points at a
 * CGenericSellDoc built by the fixture's delivery helper. It writes the header, the lines and the
 * party copies into the supplies tables, and raises the stock and store quantities at a moving
 * average cost. The tests read the stored rows back as one text per row, with the columns joined
 * by '|', and compare them. They also cover a second save of a stored delivery, the rollback when
 * a statement or the commit fails, the numbering of new deliveries, the save lock file, the unit
 * cost formula and the refusal of values the database cannot hold. Messages to the operator go to
 * recorder(), whose count several tests check.
 */
#include "app/purchasing/DeliverySave.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSaveLock.h"
#include "app/data/MovingAverageCost.h"
#include "app/data/records/CGenericSellDoc.h"
#include "app/purchasing/DeliveryCost.h"
#include "app/purchasing/DeliveryNumbering.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"
#include "tests/support/UnstorableValues.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The value 3 is also written out as store_id = 3 in storeQuantity's SQL, so the two must change
// together.
constexpr int Store = 3;
constexpr int Precision = 2;

// One line of a delivery as the view hands it to the document.
struct DeliveredLine {
    QString code;
    double quantity;
    double price;
    // A percent of the line's price.
    double discount = 0.0;
};

class DeliverySaveTest : public DatabaseFixture {
protected:
    // Inserts the store the inputs name and partner 7, which delivery() names as supplier.
    void SetUp() override {
        TestStore(Store, u"Склад"_s).Insert(doc());
        TestPartner(7, u"Доставчик ООД"_s).Insert(doc()); // the supplier the deliveries name
    }

    // A delivery from a VAT-registered supplier to a VAT-registered firm.
    std::unique_ptr<CGenericSellDoc> delivery(qint64 number, const QList<DeliveredLine>& lines,
                                              double docDiscount = 0.0) {
        // The lines take their names from stocks, so an item must be inserted before this is
        // called. Each line's discount_sum is the document percent when that is positive, else the
        // line's percent, times price and quantity. For example, 10% on 10 × 3 gives 3.0.
        auto document = std::make_unique<CGenericSellDoc>();
        document->doc_id = number;
        document->doc_dt = QDateTime(QDate(2026, 3, 14), QTime(10, 0));
        document->pay_dt = QDateTime(QDate(2026, 3, 21), QTime(10, 0));
        document->precision = Precision;
        document->discount = docDiscount;
        document->given_by = u"Петров"_s;
        document->received_by = u"Иванов"_s;
        document->partner.partner_id = 7;
        document->partner.partner_name = u"Доставчик ООД"_s;
        document->partner.partner_vat_registered = 1;
        document->firm.firm_name = u"Фирма ЕООД"_s;
        document->firm.vat_registered = 1;
        int seq = 0;
        for (const DeliveredLine& line : lines) {
            CDBStockSellEntry entry;
            entry.seq_id = ++seq;
            entry.item_code = line.code;
            // a line is begun with its item's name
            entry.item_name =
                value("SELECT stock_name FROM stocks WHERE code = '" + line.code.toUtf8() + "';");
            entry.item_units = u"бр."_s;
            entry.quantity = line.quantity;
            entry.price = line.price;
            entry.discount = line.discount;
            const double percent = docDiscount > 0.0 ? docDiscount : line.discount;
            entry.discount_sum = percent / 100.0 * line.price * line.quantity;
            document->AddLine(&entry);
        }
        return document;
    }
    // The amounts are fixed whatever the lines hold: sum 30, VAT 6, total 36. The stored-header
    // test expects exactly these, not values computed from its lines.
    DeliverySaveInput input(const CGenericSellDoc& document) {
        DeliverySaveInput in;
        in.document = &document;
        in.invoiceNumber = u"F-100"_s;
        in.sum = 30.0;
        in.vatAmount = 6.0;
        in.total = 36.0;
        in.storeId = Store;
        return in;
    }
    // Gives "quantity|cost|last price", each rounded to 5 decimals. SQLite prints a whole REAL as
    // "20.0", and the expected texts use that form.
    QString stock(const char* code) {
        return value(QByteArray("SELECT ROUND(quantity, 5) || '|' || ROUND(cost_price, 5) || '|' || "
                                "ROUND(last_price, 5) FROM stocks WHERE code = '") +
                     code + "';");
    }
    QString storeQuantity(const char* code) {
        return value(
            QByteArray("SELECT ROUND(quantity, 5) || '' FROM stores_qtty WHERE store_id = 3 AND code = '") +
            code + "';");
    }
    int count(const char* table) { return intValue(QByteArray("SELECT COUNT(*) FROM ") + table + ";"); }
};

// Worked cases. 10 at cost 2 plus 10 at 3 gives 20 at 2.5. A short stock of −5 plus 10 at 3 gives
// 5 at 3.0, with the old cost dropped. A 10% discount on 3 gives 2.7, and 12.5% on 10 gives 8.75.
// Undeductible VAT turns 10 into 12. Returning 4 of 10 leaves 6 at the unchanged cost 2.0.
TEST_F(DeliverySaveTest, DeliveredGoodsRaiseTheStockAtTheMovingAverageCost) {
    const struct Case {
        const char* name;
        double stock;
        double cost;
        DeliveredLine line;
        bool firmVat;
        const char* expected; // quantity|cost|last price
    } cases[] = {
        {"onto stock", 10, 2, {u"A"_s, 10, 3}, true, "20.0|2.5|3.0"},
        {"onto stock sold short", -5, 2, {u"A"_s, 10, 3}, true, "5.0|3.0|3.0"},
        {"line discount", 0, 0, {u"A"_s, 10, 3, 10}, true, "10.0|2.7|3.0"},
        {"discount not rounded first", 0, 0, {u"A"_s, 10, 10, 12.5}, true, "10.0|8.75|10.0"},
        {"VAT the firm cannot deduct", 0, 0, {u"A"_s, 1, 10}, false, "1.0|12.0|10.0"},
        {"return", 10, 2, {u"A"_s, -4, 3}, true, "6.0|2.0|3.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the item and the supplies tables, so each case starts from its own stock and no
        // earlier delivery. The store from SetUp stays.
        exec("DELETE FROM stocks; DELETE FROM stores_qtty; DELETE FROM supplies_main; DELETE FROM "
             "supplies_items; "
             "DELETE FROM supplies_partners; DELETE FROM supplies_firmdata;");
        TestItem(u"A"_s).Quantity(c.stock).CostPrice(c.cost).InStore(Store, c.stock).Insert(doc());
        auto document = delivery(1, {c.line});
        document->firm.vat_registered = c.firmVat ? 1 : 0;
        DeliverySaveInput in = input(*document);
        // VAT is charged only in the case where the firm cannot deduct it. That is what raises
        // that case's cost from 10 to 12.
        in.vatCharged = !c.firmVat;
        ASSERT_TRUE(DeliverySave::Store(doc(), in));
        EXPECT_EQ(stock("A"), QString::fromLatin1(c.expected));
        // The store row must always end equal to the item's total quantity.
        EXPECT_EQ(storeQuantity("A"), stock("A").section(u'|', 0, 0));
    }
    EXPECT_EQ(recorder().count(), 0);
}

// The line is stored with discount_sum 3.0 and end_price 27.0, which is 10 × 3 less 10%. The
// invoice number and store are copied onto the line. The header amounts come from input(). The
// firm copy holds a rate of 20.0 even though delivery() sets none.
TEST_F(DeliverySaveTest, DeliveryIsStoredWithItsLinesCopiesAndHeader) {
    TestItem(u"A"_s).Quantity(10).CostPrice(2).Group(4).InStore(Store, 10).Insert(doc());
    auto document = delivery(12, {{u"A"_s, 10, 3, 10}});
    ASSERT_TRUE(DeliverySave::Store(doc(), input(*document)));
    EXPECT_EQ(
        rows("SELECT doc_id || '|' || doc_dt || '|' || seq_id || '|' || item_code || '|' || item_units || "
             "'|' || quantity || '|' || price || '|' || discount || '|' || discount_sum || '|' || end_price "
             "|| "
             "'|' || invoice_no || '|' || store_id FROM supplies_items;"),
        QStringList{u"12|2026-03-14|1|A|бр.|10.0|3.0|10.0|3.0|27.0|F-100|3"_s});
    EXPECT_EQ(
        value(
            "SELECT doc_id || '|' || doc_dt || '|' || given_by || '|' || received_by || '|' || partner_id || "
            "'|' || pay_dt || '|' || all_sum || '|' || oblagaema_sum || '|' || total_sum || '|' || "
            "store_id FROM supplies_main;"),
        u"12|2026-03-14|Петров|Иванов|7|2026-03-21|30.0|30.0|36.0|3"_s);
    EXPECT_EQ(
        value(
            "SELECT partner_name || '|' || partner_vat_registered FROM supplies_partners WHERE doc_id = 12;"),
        u"Доставчик ООД|1"_s);
    EXPECT_EQ(value("SELECT firm_name || '|' || firm_vat_value FROM supplies_firmdata WHERE doc_id = 12;"),
              u"Фирма ЕООД|20.0"_s);
}

// A document discount of 10% leaves the line at 0 discount and its full 30.0. The header holds the
// 3.0 discount and a taxable sum of 27.0, and the cost becomes 3 less 10%, which is 2.7.
TEST_F(DeliverySaveTest, DocumentDiscountStaysInTheHeaderAndLowersTheCost) {
    TestItem(u"A"_s).InStore(Store, 0).Insert(doc());
    auto document = delivery(1, {{u"A"_s, 10, 3}}, 10);
    DeliverySaveInput in = input(*document);
    in.discountSum = 3;
    ASSERT_TRUE(DeliverySave::Store(doc(), in));
    EXPECT_EQ(value("SELECT discount || '|' || discount_sum || '|' || end_price FROM supplies_items;"),
              u"0.0|0.0|30.0"_s);
    EXPECT_EQ(value("SELECT discount || '|' || discount_sum || '|' || oblagaema_sum FROM supplies_main;"),
              u"10.0|3.0|27.0"_s);
    EXPECT_EQ(stock("A"), u"10.0|2.7|3.0"_s);
}

// The store has no row for the item, so one is created holding the 5. Stock 2 at cost 1 plus 5 at
// 1 gives 7 at 1.0.
TEST_F(DeliverySaveTest, StoreWithoutARowOfTheItemStillReceivesTheGoods) {
    TestItem(u"A"_s).Quantity(2).CostPrice(1).Insert(doc());
    auto document = delivery(1, {{u"A"_s, 5, 1}});
    ASSERT_TRUE(DeliverySave::Store(doc(), input(*document)));
    EXPECT_EQ(storeQuantity("A"), u"5.0"_s);
    EXPECT_EQ(stock("A"), u"7.0|1.0|1.0"_s);
}

// The recipe R goes from 1 at 5 plus 1 at 7 to 2 at 6.0, but its last price stays 9. Component M,
// from 0 plus 4 at 2, gives 4 at 2.0. U, which uses M, gets is_dirty 1.
TEST_F(DeliverySaveTest, RecipeKeepsItsLastPriceAndItsUsersAreMarkedForANewCost) {
    TestItem(u"R"_s).Recipe().LastPrice(9).CostPrice(5).Quantity(1).InStore(Store, 1).Insert(doc());
    TestItem(u"M"_s).CostPrice(1).InStore(Store, 0).Insert(doc());
    TestItem(u"U"_s).Recipe().Dirty(0).Component(u"M"_s, 1).Insert(doc());
    auto document = delivery(1, {{u"R"_s, 1, 7}, {u"M"_s, 4, 2}});
    ASSERT_TRUE(DeliverySave::Store(doc(), input(*document)));
    EXPECT_EQ(stock("R"), u"2.0|6.0|9.0"_s);
    EXPECT_EQ(stock("M"), u"4.0|2.0|2.0"_s);
    EXPECT_EQ(intValue("SELECT is_dirty FROM stocks WHERE code = 'U';"), 1);
}

// With isNew false, the second save rewrites the date, names and invoice in the header, the lines
// and the partner copy. The stock stays as it was after the first save, so the goods are not
// received twice.
TEST_F(DeliverySaveTest, ResaveChangesTheHeaderAndCopiesOnly) {
    TestItem(u"A"_s).Quantity(10).CostPrice(2).InStore(Store, 10).Insert(doc());
    auto document = delivery(5, {{u"A"_s, 10, 3}});
    ASSERT_TRUE(DeliverySave::Store(doc(), input(*document)));
    const QString stockAfterSave = stock("A");

    document->doc_dt = QDateTime(QDate(2026, 3, 15), QTime(9, 0));
    document->given_by = u"Георгиев"_s;
    document->partner.partner_name = u"Нов доставчик"_s;
    DeliverySaveInput resave = input(*document);
    resave.isNew = false;
    resave.invoiceNumber = u"F-200"_s;
    resave.vatCharged = true; // as the view holds it for a delivery stored with VAT
    // Amounts the operator may not see reach the view as 0; they are never written back.
    resave.vatAmount = 0;
    resave.total = 0;
    // The stored 6.0 and 36.0 survive, even though this save passes 0 for VAT and total.
    ASSERT_TRUE(DeliverySave::Store(doc(), resave));
    EXPECT_EQ(
        value("SELECT doc_dt || '|' || given_by || '|' || invoice_no || '|' || vat_sum || '|' || total_sum "
              "FROM supplies_main;"),
        u"2026-03-15|Георгиев|F-200|6.0|36.0"_s);
    EXPECT_EQ(rows("SELECT doc_dt || '|' || invoice_no || '|' || quantity FROM supplies_items;"),
              QStringList{u"2026-03-15|F-200|10.0"_s});
    EXPECT_EQ(value("SELECT partner_name FROM supplies_partners;"), u"Нов доставчик"_s);
    EXPECT_EQ(stock("A"), stockAfterSave);
}

// The header and lines are deleted behind the document's back. The second save must fail with one
// message, store no header, and leave the count of partner copies as it was.
TEST_F(DeliverySaveTest, ADeliveryDeletedMeanwhileIsNotSavedAgainAndTheOperatorIsTold) {
    TestItem(u"A"_s).Quantity(10).CostPrice(2).InStore(Store, 10).Insert(doc());
    auto document = delivery(5, {{u"A"_s, 10, 3}});
    ASSERT_TRUE(DeliverySave::Store(doc(), input(*document)));
    exec("DELETE FROM supplies_main; DELETE FROM supplies_items;");
    const QString copies = value("SELECT COUNT(*) FROM supplies_partners;");
    recorder().clear();
    DeliverySaveInput resave = input(*document);
    resave.isNew = false;
    resave.invoiceNumber = u"F-200"_s;
    EXPECT_FALSE(DeliverySave::Store(doc(), resave));
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Доставката вече не съществува в базата данни (изтрита е "
                                      u"междувременно).\n\nОперацията не е извършена."_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM supplies_main;"), u"0"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM supplies_partners;"), copies);
}

// The existing doc_id 1 makes the header insert fail after the line and stock updates have already
// run. All of them must roll back, including the last price, which returns to 0.0.
TEST_F(DeliverySaveTest, FailedStatementUndoesEveryStockChange) {
    TestItem(u"A"_s).Quantity(10).CostPrice(2).InStore(Store, 10).Insert(doc());
    // Another station stored the number meanwhile: the header's INSERT fails after the lines'.
    exec("INSERT INTO supplies_main (doc_id) VALUES (1);");
    auto document = delivery(1, {{u"A"_s, 10, 3}});
    EXPECT_FALSE(DeliverySave::Store(doc(), input(*document)));
    EXPECT_EQ(stock("A"), u"10.0|2.0|0.0"_s);
    EXPECT_EQ(storeQuantity("A"), u"10.0"_s);
    EXPECT_EQ(count("supplies_items"), 0);
    EXPECT_EQ(recorder().count(), 1);
}

// The trigger inserts a child row pointing at parent 99, which does not exist. Because the foreign
// key is deferred, each statement succeeds and only COMMIT refuses the save.
TEST_F(DeliverySaveTest, FailedCommitLeavesNoStockChange) {
    TestItem(u"A"_s).Quantity(10).CostPrice(2).InStore(Store, 10).Insert(doc());
    // A constraint checked only at COMMIT: every statement succeeds, the commit is refused.
    exec("PRAGMA foreign_keys = ON;");
    exec("CREATE TABLE commit_parent (id INTEGER PRIMARY KEY);");
    exec("CREATE TABLE commit_child (parent INTEGER REFERENCES commit_parent(id) DEFERRABLE INITIALLY "
         "DEFERRED);");
    exec("CREATE TRIGGER refuse_commit AFTER INSERT ON supplies_main BEGIN INSERT INTO commit_child VALUES "
         "(99); "
         "END;");
    auto document = delivery(1, {{u"A"_s, 10, 3}});
    EXPECT_FALSE(DeliverySave::Store(doc(), input(*document)));
    EXPECT_EQ(stock("A"), u"10.0|2.0|0.0"_s);
    EXPECT_EQ(storeQuantity("A"), u"10.0"_s);
    EXPECT_EQ(count("supplies_main"), 0);
    EXPECT_EQ(recorder().count(), 1);
}

// With an empty table the largest number is 0 and ok is true. A typed number that is free (5) is
// kept. A number already taken (4) becomes the largest plus one, 9 + 1 = 10.
TEST_F(DeliverySaveTest, NewNumberIsTheTypedOneWhenFreeElseTheNextAfterTheLargest) {
    bool ok = false;
    EXPECT_EQ(DeliveryNumbering::GetMaxDeliveryNumber(doc(), &ok), 0);
    EXPECT_TRUE(ok);
    exec("INSERT INTO supplies_main (doc_id) VALUES (4); INSERT INTO supplies_main (doc_id) VALUES (9);");
    EXPECT_EQ(DeliveryNumbering::GetMaxDeliveryNumber(doc()), 9);
    qint64 number = 5;
    ASSERT_TRUE(DeliveryNumbering::ResolveNewNumber(doc(), &number));
    EXPECT_EQ(number, 5);
    number = 4;
    ASSERT_TRUE(DeliveryNumbering::ResolveNewNumber(doc(), &number));
    EXPECT_EQ(number, 10);
    EXPECT_EQ(recorder().count(), 0);
}

// With the table gone, the lookup fails, the typed number is left untouched, the largest number
// comes back as 0 with ok false, and at least one message is shown.
TEST_F(DeliverySaveTest, FailedNumberLookupStopsTheNumbering) {
    exec("DROP TABLE supplies_main;");
    qint64 number = 4;
    EXPECT_FALSE(DeliveryNumbering::ResolveNewNumber(doc(), &number));
    EXPECT_EQ(number, 4);
    bool ok = true;
    EXPECT_EQ(DeliveryNumbering::GetMaxDeliveryNumber(doc(), &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_GE(recorder().count(), 1);
}

// The lock file is named modsupplies.lock and sits in the data folder. While one holder has it, a
// second holder times out; after the release, the second holder gets it.
TEST_F(DeliverySaveTest, SaveLockIsTheSuppliesLockBesideTheDatabase) {
    DocumentSaveLock lock(dataFolder(), DeliverySave::LockFileName());
    ASSERT_TRUE(lock.TryTake());
    EXPECT_TRUE(QFile::exists(dataFolder() + u"/modsupplies.lock"_s));
    DocumentSaveLock other(dataFolder(), DeliverySave::LockFileName());
    EXPECT_EQ(other.Take(2, 1), DocumentSaveLock::Outcome::TimedOut);
    lock.Release();
    EXPECT_EQ(other.Take(1, 1), DocumentSaveLock::Outcome::Taken);
}

// Worked calls. 3 with 10% off gives 2.7; the second call gives 3.5 and the third gives the bare
// 3.0. Undeductible VAT turns 10 into 12.0. Average(10,2,10,3,2) gives 2.5, and with −5 in stock
// the result is 3.0, the same as in the Store cases.
TEST(DeliveryCostTest, UnitCostCarriesDiscountUndeductibleVatAndTransport) {
    DeliveryCostTerms terms;
    EXPECT_DOUBLE_EQ(DeliveryCost::UnitCost(3, 10, 0, 10, terms), 2.7);
    EXPECT_DOUBLE_EQ(DeliveryCost::UnitCost(3, 0, 5, 10, terms), 3.5);
    EXPECT_DOUBLE_EQ(DeliveryCost::UnitCost(3, 50, 0, -2, terms), 3.0);
    terms.supplierVatRegistered = true;
    terms.firmVatRegistered = false;
    terms.vatCharged = true;
    EXPECT_DOUBLE_EQ(DeliveryCost::UnitCost(10, 0, 0, 1, terms), 12.0);
    EXPECT_DOUBLE_EQ(MovingAverageCost::Average(10, 2, 10, 3, 2), 2.5);
    EXPECT_DOUBLE_EQ(MovingAverageCost::Average(-5, 2, 10, 3, 2), 3.0);
}

} // namespace

namespace {

// Each header field and each line price and quantity gets every unstorable value, for both new and
// stored deliveries. Every save must fail with that value's message. At the end, neither the stock
// nor any supplies table may have changed.
TEST_F(DeliverySaveTest, ValuesTheDatabaseCannotHoldAreRefusedAndNothingIsStored) {
    TestItem(u"A"_s).Quantity(10).CostPrice(2).InStore(Store, 10).Insert(doc());
    const QString before = stock("A") + storeQuantity("A");
    using Field = std::function<void(CGenericSellDoc&, DeliverySaveInput&, const UnstorableValue&)>;
    const struct {
        const char* name;
        int decimals; // -1: a text
        Field set;
    } fields[] = {
        {"supplier", -1,
         [](CGenericSellDoc& d, DeliverySaveInput&, const UnstorableValue& v) {
             d.partner.partner_name = v.text;
         }},
        {"given by", -1,
         [](CGenericSellDoc& d, DeliverySaveInput&, const UnstorableValue& v) { d.given_by = v.text; }},
        {"invoice number", -1,
         [](CGenericSellDoc&, DeliverySaveInput& in, const UnstorableValue& v) {
             in.invoiceNumber = v.text;
         }},
        {"firm's name", -1,
         [](CGenericSellDoc& d, DeliverySaveInput&, const UnstorableValue& v) { d.firm.firm_name = v.text; }},
        {"total", 2,
         [](CGenericSellDoc&, DeliverySaveInput& in, const UnstorableValue& v) { in.total = v.number; }},
    };
    const struct {
        const char* name;
        int decimals;
        DeliveredLine line;
        bool price; // the value goes into the price, else into the quantity
    } lineFields[] = {{"price", 5, {u"A"_s, 10, 3}, true}, {"quantity", 3, {u"A"_s, 10, 3}, false}};
    for (const bool isNew : {true, false}) {
        for (const auto& field : fields) {
            // A decimals value of −1 picks the unstorable texts; any other value picks numbers
            // with that many decimals.
            for (const UnstorableValue& value :
                 field.decimals < 0 ? UnstorableTexts() : UnstorableNumbers(field.decimals)) {
                SCOPED_TRACE(std::string(isNew ? "new, " : "stored, ") + field.name + ", " + value.name);
                const auto document = delivery(1, {{u"A"_s, 10, 3}});
                DeliverySaveInput in = input(*document);
                in.isNew = isNew;
                field.set(*document, in, value);
                EXPECT_FALSE(DeliverySave::Store(doc(), in));
                ExpectRefusal(recorder(), value.message);
            }
        }
        for (const auto& field : lineFields) {
            for (const UnstorableValue& value : UnstorableNumbers(field.decimals)) {
                SCOPED_TRACE(std::string(isNew ? "new, " : "stored, ") + field.name + ", " + value.name);
                DeliveredLine line = field.line;
                (field.price ? line.price : line.quantity) = value.number;
                const auto document = delivery(1, {line});
                DeliverySaveInput in = input(*document);
                in.isNew = isNew;
                EXPECT_FALSE(DeliverySave::Store(doc(), in));
                ExpectRefusal(recorder(), value.message);
            }
        }
    }
    for (const UnstorableValue& value : UnstorableTexts()) {
        SCOPED_TRACE(std::string("line's name, ") + value.name);
        const auto document = delivery(1, {{u"A"_s, 10, 3}});
        // A separate document is built because delivery() always reads a line's name from stocks.
        // It copies the parties and the first line, then replaces that line's name with the
        // unstorable text.
        CGenericSellDoc named;
        named.partner = document->partner;
        named.firm = document->firm;
        CDBStockSellEntry entry = document->GetLines().first();
        entry.item_name = value.text;
        named.AddLine(&entry);
        EXPECT_FALSE(DeliverySave::Store(doc(), input(named)));
        ExpectRefusal(recorder(), value.message);
    }
    EXPECT_EQ(stock("A") + storeQuantity("A"), before);
    EXPECT_EQ(count("supplies_main") + count("supplies_items") + count("supplies_partners") +
                  count("supplies_firmdata"),
              0);
}

} // namespace
