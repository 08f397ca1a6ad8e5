/*
 * Checks that deleting a stock note, transfer, production, delivery or invoice undoes its effect
 * on stock and removes its rows and bound cash operations. Each test builds items, documents and
 * cash operations through the Test* builders and raw statements. It then calls the document's
 * Delete routine and reads quantities, cost prices and row counts back from the tables. A trigger
 * that refuses deletions from one table makes a step fail partway, and such a run must leave every
 * table as before, with one report. The two CostReversal formulas are checked directly with worked
 * cases.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/CostReversal.h"
#include "app/data/SqlGateway.h"
#include "app/data/TransactionGuard.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"

using namespace Qt::StringLiterals;

namespace {

// The helpers read stores_qtty and stocks directly, so each test sees what a deletion stored.
class DocumentDeletionTest : public DatabaseFixture {
protected:
    // Store 0 and the firm's two other stores.
    void SetUp() override {
        // Adds stores 1 and 2 for items and documents to refer to.
        for (const int store : {1, 2})
            TestStore(store).Insert(db());
    }
    // An item with its firm-wide quantity and cost and a row in stores 0, 1 and 2.
    void addItem(const char* code, double firmQuantity, double cost, int isService = 0) {
        // The firm-wide quantity goes to stocks. Each store row starts at 0, so tests set store
        // amounts with setStoreQuantity.
        TestItem item(QString::fromLatin1(code));
        item.Name(QString::fromLatin1(code)).Quantity(firmQuantity).CostPrice(cost).Service(isService);
        for (const int store : {0, 1, 2})
            item.InStore(store, 0);
        item.Insert(db());
    }
    void setStoreQuantity(const char* code, int store, double quantity) {
        // The quantity is written with five decimals.
        exec(SqlGateway::Format("UPDATE stores_qtty SET quantity = %.5f WHERE code = '%s' AND store_id = %d;",
                                quantity, code, store));
    }
    double storeQuantity(const char* code, int store) {
        return value(
                   SqlGateway::Format("SELECT quantity FROM stores_qtty WHERE code = '%s' AND store_id = %d;",
                                      code, store))
            .toDouble();
    }
    double firmQuantity(const char* code) {
        return value(SqlGateway::Format("SELECT quantity FROM stocks WHERE code = '%s';", code)).toDouble();
    }
    double costPrice(const char* code) {
        return value(SqlGateway::Format("SELECT cost_price FROM stocks WHERE code = '%s';", code)).toDouble();
    }
    // The default condition "1" counts every row of the table.
    int count(const char* table, const char* where = "1") {
        return intValue(QByteArray("SELECT COUNT(*) FROM ") + table + " WHERE " + where + ";");
    }

    // A stock note in the store: header, copies, lines and the materials its recipes consumed.
    void addStockNote(qint64 docId, int store, std::initializer_list<std::pair<const char*, double>> lines,
                      std::initializer_list<std::pair<const char*, double>> materials = {}) {
        // Each line carries the note's store, which is where the deletion returns the goods.
        TestDocument note = TestDocument::StockNote(docId);
        note.Date(u"2024-05-02"_s).Store(store).PartnerName(u"X"_s).FirmName(u"F"_s);
        for (const auto& [code, quantity] : lines)
            note.Line(TestDocumentLine(QString::fromLatin1(code)).Quantity(quantity).Store(store));
        note.Insert(db());
        // Consumed recipe materials live in soldmat, keyed by document and store, apart from the
        // note's lines.
        for (const auto& [code, quantity] : materials)
            TestRow("soldmat")
                .Set("doc_id", docId)
                .Set("code", code)
                .Set("quantity", quantity)
                .Set("store_id", store)
                .Insert(db());
    }
    // A cash operation of the kind (0 sale, 1 delivery) bound to the document, with its payments.
    void addCashOperation(int recId, int opType, qint64 docId, int payments) {
        // Only based_on_doc_id binds the operation to a document. Op_type 0 or 1 tells a sale's
        // operation from a delivery's that shares the number.
        exec(SqlGateway::Format(
            "INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, "
            "description, based_on_doc_id) VALUES (%d, %d, '', '2024-05-02', '2024-05-02', "
            "'', %lld);",
            recId, opType, static_cast<long long>(docId)));
        // Every payment is 10 and is bound to its operation by rec_id.
        for (int payment = 0; payment < payments; ++payment)
            exec(SqlGateway::Format("INSERT INTO cash_register_cmp (rec_id, pay_dt, amount) VALUES (%d, "
                                    "'2024-05-02', 10);",
                                    recId));
    }
    // Makes the engine refuse every deletion from the table, as a failure in the middle would.
    void failDeletesFrom(const char* table) {
        // A BEFORE DELETE trigger raising ABORT makes that statement fail, so the routine must
        // undo its earlier steps. The fixed trigger name allows one such trigger per test.
        exec(QByteArray("CREATE TRIGGER fail_delete BEFORE DELETE ON ") + table +
             " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }
};

} // namespace

// Goods and consumed recipe materials go back to the note's store and to the firm; a service line
// changes nothing.
TEST_F(DocumentDeletionTest, StockNoteGivesGoodsAndMaterialsBack) {
    addItem("A", 10, 1);
    addItem("FLOUR", 4, 1);
    addItem("SRV", 0, 0, 1);
    setStoreQuantity("A", 2, 7);
    setStoreQuantity("FLOUR", 2, 4);
    addStockNote(5, 2, {{"A", 3}, {"SRV", 1}}, {{"FLOUR", 0.5}});
    addCashOperation(40, 0, 5, 2);
    addCashOperation(41, 0, 6, 1); // another note's

    // -1 asks the routine to find the note's cash operations itself.
    ASSERT_EQ(doc().DeleteStockNote(5, -1), 1);
    // Store 2 gets 7 + 3 = 10 and the firm 10 + 3 = 13; flour gets its 0.5 back in both, to 4.5.
    EXPECT_DOUBLE_EQ(storeQuantity("A", 2), 10);
    EXPECT_DOUBLE_EQ(firmQuantity("A"), 13);
    EXPECT_DOUBLE_EQ(storeQuantity("FLOUR", 2), 4.5);
    EXPECT_DOUBLE_EQ(firmQuantity("FLOUR"), 4.5);
    EXPECT_DOUBLE_EQ(firmQuantity("SRV"), 0);
    EXPECT_DOUBLE_EQ(storeQuantity("SRV", 2), 0);
    EXPECT_DOUBLE_EQ(storeQuantity("A", 1), 0);
    for (const char* table :
         {"stokovi_main", "stokovi_partners", "stokovi_firmdata", "stokovi_items", "soldmat"})
        EXPECT_EQ(count(table, "doc_id = 5"), 0) << table;
    // Operation 40 goes with its two payments; 41, bound to note 6, keeps its one payment.
    EXPECT_EQ(count("cash_register"), 1);
    EXPECT_EQ(count("cash_register_cmp"), 1);
    EXPECT_EQ(count("cash_register", "rec_id = 41"), 1);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(DocumentDeletionTest, StockNoteCashOperationGivenOrLookedUp) {
    struct Case {
        int given;      // the id handed to the routine
        int operations; // cash operations bound to the note (ids 50, 51)
        int remainingOps;
    };
    // In every case only operation 60, a delivery's, remains with its one payment. With -1 each
    // sale operation bound to note 7 is found and deleted, two in the last case; 50 given outright
    // goes too, and 0 with none bound deletes nothing.
    for (const Case& c : {Case{0, 0, 1}, Case{-1, 1, 1}, Case{50, 1, 1}, Case{-1, 2, 1}}) {
        exec("DELETE FROM cash_register; DELETE FROM cash_register_cmp;");
        addItem("B", 0, 0);
        addStockNote(7, 1, {{"B", 1}});
        for (int op = 0; op < c.operations; ++op)
            addCashOperation(50 + op, 0, 7, 2);
        addCashOperation(60, 1, 7, 1); // a delivery's operation of the same number stays
        ASSERT_EQ(doc().DeleteStockNote(7, c.given), 1) << c.given << " " << c.operations;
        EXPECT_EQ(count("cash_register"), c.remainingOps);
        EXPECT_EQ(count("cash_register_cmp"), 1) << "no payment outlives its operation";
        // Clears the stock rows so that addItem can insert B again in the next case.
        exec("DELETE FROM stocks; DELETE FROM stores_qtty;");
    }
}

// A store lookup that failed, or a note that does not exist (refused as gone), leaves everything
// as it was.
TEST_F(DocumentDeletionTest, StockNoteIsNotDeletedWithoutItsStore) {
    addItem("A", 10, 1);
    TestDocument::StockNote(8).WithoutHead().Line(TestDocumentLine(u"A"_s).Quantity(3)).Insert(db());
    bool gone = false;
    // Note 8 has lines but no header, so its store cannot be found. The routine answers 0, sets
    // gone and tells the operator the document no longer exists.
    EXPECT_EQ(doc().DeleteStockNote(8, -1, &gone), 0);
    EXPECT_TRUE(gone);
    EXPECT_EQ(count("stokovi_items", "doc_id = 8"), 1);
    EXPECT_DOUBLE_EQ(firmQuantity("A"), 10);
    EXPECT_EQ(recorder().texts(), QStringList{u"Документът вече не съществува в базата данни (изтрит е "
                                              u"междувременно).\n\nОперацията не е извършена."_s});
    recorder().clear();

    addStockNote(9, 0, {{"A", 2}}); // store 0 is a store like any other
    // Store 0 is used like any other: store 0 gets 0 + 2 and the firm 10 + 2 = 12.
    EXPECT_EQ(doc().DeleteStockNote(9, -1), 1);
    EXPECT_DOUBLE_EQ(storeQuantity("A", 0), 2);

    exec("ALTER TABLE stokovi_main RENAME TO stokovi_main_gone;");
    // With the header table missing, the lookup itself fails. This gives one report, and the firm
    // quantity stays at the 12 left by note 9.
    EXPECT_EQ(doc().DeleteStockNote(8, -1), 0);
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_DOUBLE_EQ(firmQuantity("A"), 12);
}

TEST_F(DocumentDeletionTest, StockNoteFailureInTheMiddleChangesNothing) {
    addItem("A", 10, 1);
    addItem("FLOUR", 4, 1);
    addStockNote(5, 2, {{"A", 3}}, {{"FLOUR", 0.5}});
    addCashOperation(40, 0, 5, 2);
    failDeletesFrom("soldmat"); // the last step
    EXPECT_EQ(doc().DeleteStockNote(5, -1), 0);
    EXPECT_EQ(recorder().count(), 1);
    // None of the earlier steps survives: the firm quantity of A is still 10 and flour's store row
    // still 0.
    EXPECT_DOUBLE_EQ(firmQuantity("A"), 10);
    EXPECT_DOUBLE_EQ(storeQuantity("FLOUR", 2), 0);
    for (const char* table :
         {"stokovi_main", "stokovi_partners", "stokovi_firmdata", "stokovi_items", "soldmat"})
        EXPECT_EQ(count(table, "doc_id = 5"), 1) << table;
    EXPECT_EQ(count("cash_register_cmp"), 2);
}

// A credit note takes its stock note with it inside the caller's transaction: the note's deletion
// is a savepoint, kept or undone with the caller's decision.
TEST_F(DocumentDeletionTest, StockNoteInsideACallersTransactionFollowsIt) {
    // Runs once with the outer transaction dropped and once with it committed.
    for (const bool commit : {false, true}) {
        exec("DELETE FROM stocks; DELETE FROM stores_qtty;");
        addItem("R", 5, 1);
        addStockNote(12, 1, {{"R", -2}}); // returned goods carry a minus sign
        TestDocument::Invoice(30).Type(2).Insert(db());
        {
            // The guard opened here is the caller's transaction.
            TransactionGuard outer(db());
            ASSERT_TRUE(outer.Exec("DELETE FROM invoices_main WHERE doc_id = '30' AND doc_type = '2';"));
            // The routine works inside the open transaction and leaves it open, so the caller
            // decides.
            ASSERT_EQ(doc().DeleteStockNote(12, -1), 1);
            EXPECT_TRUE(outer.IsOpen());
            if (commit) {
                ASSERT_TRUE(outer.Commit());
            }
        }
        // When committed, the firm quantity of R is 5 − (−2) = 3 and store 1 gets −2; when
        // dropped, both the note and the invoice stay, and the quantities stay at 5 and 0.
        EXPECT_EQ(count("stokovi_main", "doc_id = 12"), commit ? 0 : 1) << commit;
        EXPECT_EQ(count("invoices_main", "doc_id = 30"), commit ? 0 : 1) << commit;
        EXPECT_DOUBLE_EQ(firmQuantity("R"), commit ? 3 : 5) << commit;
        EXPECT_DOUBLE_EQ(storeQuantity("R", 1), commit ? -2 : 0) << commit;
        // Clears the documents for the next round; the stock rows are cleared at the top of the
        // loop.
        exec("DELETE FROM stokovi_main; DELETE FROM stokovi_items; DELETE FROM invoices_main;");
    }
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(DocumentDeletionTest, TransferMovesGoodsBack) {
    addItem("T", 20, 1);
    setStoreQuantity("T", 1, 15);
    setStoreQuantity("T", 2, 5);
    exec("INSERT INTO transfers_main VALUES (3, '2024-05-02', 1, 2, '', '', '', '', 0);");
    exec("INSERT INTO transfers_items (doc_id, id, item_code, item_name, item_units, item_qtty, store_from, "
         "store_to) VALUES (3, 1, 'T', 'T', '', 5, 1, 2);");
    // Five units moved from store 1 to store 2.
    ASSERT_EQ(doc().DeleteTransfer(3), 1);
    // Store 1 gets 15 + 5 = 20 and store 2 keeps 5 − 5 = 0. Goods only move between stores, so the
    // firm total and the cost stay.
    EXPECT_DOUBLE_EQ(storeQuantity("T", 1), 20);
    EXPECT_DOUBLE_EQ(storeQuantity("T", 2), 0);
    EXPECT_DOUBLE_EQ(firmQuantity("T"), 20);
    EXPECT_DOUBLE_EQ(costPrice("T"), 1);
    EXPECT_EQ(count("transfers_main"), 0);
    EXPECT_EQ(count("transfers_items"), 0);

    // The second call finds no transfer, so the quantities stay at what the first call left.
    EXPECT_EQ(doc().DeleteTransfer(3), 0); // gone: nothing to move back, the operator told
    EXPECT_DOUBLE_EQ(storeQuantity("T", 1), 20);
    EXPECT_EQ(recorder().texts(), QStringList{u"Трансферът вече не съществува в базата данни (изтрит е "
                                              u"междувременно).\n\nОперацията не е извършена."_s});
}

// The products' cost price goes back to what it was before the production, where that can be
// worked out; a result below zero would be no cost at all, so the cost is left then.
TEST_F(DocumentDeletionTest, ProductionTakesProductsOutAndMaterialsBack) {
    struct Case {
        double stock;
        double cost;
        double costAfter;
    };
    // Ten units of P were produced at 4.0. At 30 held and 3.0 the earlier cost is (30 × 3.0 − 10 ×
    // 4.0) / (30 − 10) = 2.5. At 10 held nothing remains to divide by, at 11 and 0.1 the result is
    // below zero, and at 20 and 4.0 the cost stays 4.0, so in these last three cases the cost is
    // left as it was.
    for (const Case& c : {Case{30, 3.0, 2.5}, Case{10, 3.0, 3.0}, Case{11, 0.1, 0.1}, Case{20, 4.0, 4.0}}) {
        exec("DELETE FROM stocks; DELETE FROM stores_qtty;");
        addItem("P", c.stock, c.cost);
        addItem("M", 0, 1);
        setStoreQuantity("P", 1, 10);
        exec("INSERT INTO production (doc_id, doc_dt, store_id) VALUES (4, '2024-05-02', 1);");
        exec("INSERT INTO production_cmp (doc_id, doc_dt, code, quantity, cost_price, store_id) VALUES "
             "(4, '2024-05-02', 'P', 6, 4.0, 1), (4, '2024-05-02', 'P', 4, 4.0, 1);");
        exec("INSERT INTO production_cmp_entries (doc_id, doc_dt, owner_id, code, quantity, store_id) VALUES "
             "(4, '2024-05-02', 1, 'M', 1.25, 1), (4, '2024-05-02', 2, 'M', 0.75, 1);");
        // The second argument is the production's store as found by the caller.
        ASSERT_EQ(doc().DeleteProductionDocument(4, 1), 1) << c.stock;
        EXPECT_NEAR(costPrice("P"), c.costAfter, 1e-9) << c.stock << " at " << c.cost;
        EXPECT_DOUBLE_EQ(firmQuantity("P"), c.stock - 10);
        EXPECT_DOUBLE_EQ(storeQuantity("P", 1), 0);
        // The materials, 1.25 + 0.75 = 2 of M, go back to store 1 and to the firm.
        EXPECT_DOUBLE_EQ(storeQuantity("M", 1), 2);
        EXPECT_DOUBLE_EQ(firmQuantity("M"), 2);
        for (const char* table : {"production", "production_cmp", "production_cmp_entries"})
            EXPECT_EQ(count(table), 0) << table;
    }
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(DocumentDeletionTest, CostReversalCases) {
    struct Case {
        double current, firmQuantity, unitCost, quantity, expected;
    };
    // CostBeforeReceipt takes a receipt of quantity at unitCost out of an average of current over
    // firmQuantity: (3.0 × 30 − 4.0 × 10) / (30 − 10) = 2.5. It answers -1 when nothing would
    // remain (10 or 5 held), when the result is below zero (0.1 at 11), for a zero quantity, and
    // for 4.0 at 20. With 3.004 it gives 2.5, as 3.0 does, and not 2.506.
    for (const Case& c :
         {Case{3.0, 30, 4.0, 10, 2.5}, Case{3.0, 10, 4.0, 10, -1.0}, Case{3.0, 5, 4.0, 10, -1.0},
          Case{4.0, 20, 4.0, 10, -1.0}, Case{0.1, 11, 4.0, 10, -1.0}, Case{3.0, 30, 4.0, 0, -1.0},
          Case{3.004, 30, 4.0, 10, 2.5}})
        EXPECT_DOUBLE_EQ(
            CostReversal::CostBeforeReceipt(c.current, c.firmQuantity, c.unitCost, c.quantity, 2), c.expected)
            << c.current << " " << c.firmQuantity << " " << c.quantity;

    struct UnitCase {
        double total, quantity, discount;
        bool addVat;
        double transport, expected;
    };
    // 50 / 10 = 5.0 less the 10 % discount is 4.5, and with the 20 rate added it is 5.4. A
    // transport of 10 over 10 units adds 1.0 to give 6.0. 10 / 3 comes out as 3.33 at two
    // decimals, and a zero quantity gives 0.
    for (const UnitCase& c : {UnitCase{50, 10, 10, true, 0, 5.4}, UnitCase{50, 10, 10, false, 0, 4.5},
                              UnitCase{50, 10, 0, false, 10, 6.0}, UnitCase{10, 3, 0, false, 0, 3.33},
                              UnitCase{50, 0, 0, false, 0, 0.0}})
        EXPECT_DOUBLE_EQ(
            CostReversal::DeliveryUnitCost(c.total, c.quantity, c.discount, c.addVat, 20, c.transport, 2),
            c.expected)
            << c.total << " " << c.quantity;
}

// A delivery of 10 at a line total of 50.00 with a 10 % document discount from a firm not
// registered for VAT (rate 20) entered the average at 4.50 + 0.90 = 5.40.
TEST_F(DocumentDeletionTest, DeliveryTakesItsUnitCostOutOfTheAverage) {
    struct Case {
        const char* vatRegistered; // the firm's copy on the delivery; null = no copy
        double vatSum;
        double cost;
        double costAfter;
    };
    // The ten units entered at 5.40 only where the firm's copy says it is not registered and the
    // delivery carries VAT: (20 × 5.0 − 10 × 5.40) / 10 = 4.6. Registered, without VAT, or with no
    // firm copy they entered at 4.50, giving (100 − 45) / 10 = 5.5. At 2.0 the result would be
    // below zero, so the cost stays.
    for (const Case& c : {Case{"0", 18, 5.0, 4.6}, Case{"1", 18, 5.0, 5.5}, Case{"0", 0, 5.0, 5.5},
                          Case{nullptr, 18, 5.0, 5.5}, Case{"0", 18, 2.0, 2.0}}) {
        exec("DELETE FROM stocks; DELETE FROM stores_qtty; DELETE FROM cash_register; "
             "DELETE FROM cash_register_cmp;");
        addItem("D", 20, c.cost);
        setStoreQuantity("D", 2, 10);
        TestDocument delivery = TestDocument::Delivery(6);
        delivery.Date(u"2024-05-02"_s).Discount(10).VatSum(c.vatSum).Store(2).PartnerName(u"S"_s);
        if (c.vatRegistered != nullptr)
            delivery.FirmVat(QByteArray(c.vatRegistered).toInt(), 20);
        // Lines of 4 at 20 and 6 at 30 give the 10 units at a total of 50.
        delivery.Line(TestDocumentLine(u"D"_s).Quantity(4).Discount(0).EndPrice(20))
            .Line(TestDocumentLine(u"D"_s).Quantity(6).Discount(0).EndPrice(30))
            .Insert(db());
        // Operations 70 and 71, both the delivery's, go with their three payments.
        addCashOperation(70, 1, 6, 2);
        addCashOperation(71, 1, 6, 1);
        addCashOperation(72, 0, 6, 1); // a sale's operation of the same number stays

        // The second argument is the delivery's store.
        ASSERT_EQ(doc().DeleteSupplyDocument(6, 2), 1);
        EXPECT_NEAR(costPrice("D"), c.costAfter, 1e-9) << c.vatRegistered << " " << c.vatSum << " " << c.cost;
        // The firm gets 20 − 10 = 10 and store 2 gets 10 − 10 = 0.
        EXPECT_DOUBLE_EQ(firmQuantity("D"), 10);
        EXPECT_DOUBLE_EQ(storeQuantity("D", 2), 0);
        for (const char* table :
             {"supplies_main", "supplies_partners", "supplies_firmdata", "supplies_items"})
            EXPECT_EQ(count(table), 0) << table;
        EXPECT_EQ(count("cash_register"), 1);
        EXPECT_EQ(count("cash_register_cmp"), 1);
    }
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(DocumentDeletionTest, DeliveryOfReturnedGoodsLeavesTheCost) {
    addItem("D", 20, 5.0);
    TestDocument::Delivery(6)
        .Date(u"2024-05-02"_s)
        .Discount(0)
        .VatSum(0)
        .Store(2)
        .Line(TestDocumentLine(u"D"_s).Quantity(-4).EndPrice(-20))
        .Insert(db());
    // Taking out −4 units adds them back, 20 + 4 = 24, and the cost stays at 5.0.
    ASSERT_EQ(doc().DeleteSupplyDocument(6, 2), 1);
    EXPECT_DOUBLE_EQ(costPrice("D"), 5.0);
    EXPECT_DOUBLE_EQ(firmQuantity("D"), 24);
}

TEST_F(DocumentDeletionTest, DeliveryFailureInTheMiddleChangesNothing) {
    addItem("D", 20, 5.0);
    setStoreQuantity("D", 2, 10);
    TestDocument::Delivery(6)
        .Date(u"2024-05-02"_s)
        .Discount(0)
        .VatSum(0)
        .Store(2)
        .Line(TestDocumentLine(u"D"_s).Quantity(10).EndPrice(40))
        .Insert(db());
    // The refused step removes the lines, after the stock changes would already have been made.
    failDeletesFrom("supplies_items");
    EXPECT_EQ(doc().DeleteSupplyDocument(6, 2), 0);
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(count("supplies_main"), 1);
    EXPECT_EQ(count("supplies_items"), 1);
    EXPECT_DOUBLE_EQ(firmQuantity("D"), 20);
    EXPECT_DOUBLE_EQ(storeQuantity("D", 2), 10);
    EXPECT_DOUBLE_EQ(costPrice("D"), 5.0);
}

// A store the caller could not find refuses the deletion before anything changes.
TEST_F(DocumentDeletionTest, DeliveryAndProductionRefuseAMissingStore) {
    addItem("D", 20, 5.0);
    TestDocument::Delivery(6)
        .Date(u"2024-05-02"_s)
        .Store(2)
        .Line(TestDocumentLine(u"D"_s).Quantity(10).EndPrice(40))
        .Insert(db());
    exec("INSERT INTO production (doc_id, doc_dt, store_id) VALUES (4, '2024-05-02', 1);");
    // Both a store of -1 and NoSuchDocument make each routine answer 0 before touching a row.
    for (const int store : {-1, CBrinvastelDoc::NoSuchDocument}) {
        EXPECT_EQ(doc().DeleteSupplyDocument(6, store), 0);
        EXPECT_EQ(doc().DeleteProductionDocument(4, store), 0);
    }
    EXPECT_EQ(count("supplies_items"), 1);
    EXPECT_EQ(count("production"), 1);
    EXPECT_DOUBLE_EQ(firmQuantity("D"), 20);
}

// An invoice and a credit note of one number, each with its copies and lines: deleting either
// takes its own copies and lines and leaves the other's whole.
TEST_F(DocumentDeletionTest, ADocumentSharingItsNumberTakesItsOwnCopiesAndLines) {
    const struct {
        int deleted;
        const char* kept; // the kind kept, its client, firm name and line quantities
    } cases[] = {{2, "0|X|F|1.0,2.0"}, {0, "2|Y|G|-1.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        TestDocument::Invoice(11)
            .Type(0)
            .PartnerName(u"X"_s)
            .FirmName(u"F"_s)
            .Line(TestDocumentLine(u"A"_s).Quantity(2))
            .Line(TestDocumentLine(u"B"_s).Quantity(1))
            .Insert(db());
        TestDocument::Invoice(11)
            .Type(2)
            .PartnerName(u"Y"_s)
            .FirmName(u"G"_s)
            .Line(TestDocumentLine(u"A"_s).Quantity(-1))
            .Insert(db());
        ASSERT_EQ(doc().DeleteInvoice(11, c.deleted), 1);
        // Joins the kinds, client names, firm names and sorted line quantities left in the tables
        // into one string.
        EXPECT_EQ(
            value("SELECT (SELECT group_concat(doc_type) FROM invoices_main) || '|' || (SELECT "
                  "group_concat(partner_name) FROM invoices_partners) || '|' || (SELECT "
                  "group_concat(firm_name) FROM invoices_firmdata) || '|' || (SELECT group_concat(quantity) "
                  "FROM (SELECT quantity FROM invoices_items ORDER BY quantity));"),
            QString::fromLatin1(c.kept));
        // Empties the invoice tables so the next case starts from both documents again.
        exec(
            "DELETE FROM invoices_main; DELETE FROM invoices_partners; DELETE FROM invoices_firmdata; DELETE "
            "FROM invoices_items;");
    }
}

// An invoice and a credit note may share a number: deleting one leaves the other whole.
TEST_F(DocumentDeletionTest, InvoiceIsDeletedByNumberAndKind) {
    TestDocument::Invoice(9)
        .Type(0)
        .PartnerName(u"X"_s)
        .FirmName(u"F"_s)
        .Line(TestDocumentLine(u"A"_s))
        .Line(TestDocumentLine(u"B"_s))
        .Insert(db());
    TestDocument::Invoice(9).Type(2).Insert(db());
    TestDocument::Invoice(10)
        .Type(0)
        .PartnerName(u"Y"_s)
        .FirmName(u"F"_s)
        .Line(TestDocumentLine(u"C"_s))
        .Insert(db());

    // The credit note goes, while invoice 9 keeps its header, both lines and its client copy.
    ASSERT_EQ(doc().DeleteInvoice(9, 2), 1);
    EXPECT_EQ(rows("SELECT doc_id, doc_type FROM invoices_main ORDER BY doc_id;"),
              (QStringList{u"9|0"_s, u"10|0"_s}));
    EXPECT_EQ(count("invoices_items", "doc_id = 9"), 2);
    EXPECT_EQ(count("invoices_partners", "doc_id = 9"), 1);

    ASSERT_EQ(doc().DeleteInvoice(9, 0), 1);
    // Once both are deleted, nothing of number 9 remains and invoice 10 is untouched.
    for (const char* table : {"invoices_main", "invoices_partners", "invoices_firmdata", "invoices_items"}) {
        EXPECT_EQ(count(table, "doc_id = 9"), 0) << table;
        EXPECT_EQ(count(table, "doc_id = 10"), 1) << table;
    }
    EXPECT_EQ(recorder().count(), 0);
}
