/*
 * Checks how SaleNumbering picks document numbers against the fixture database. Each case clears
 * the tables, inserts stores through useStores (which also makes one store active), then inserts
 * documents and compares the last and next numbers returned. Invoice-family kinds share one
 * sequence that is shaped by store ranges. Stock notes and proformas count only positive numbers.
 * A dropped table shows how a failed read is reported, and typed invoice numbers are checked
 * against a store's range.
 */
#include "app/sales/SaleNumbering.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "helperfunc/Numbers.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"

#include <QList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A store of the case: its numbering and range.
struct StoreRange {
    int id;
    int invoiceAuto;
    qint64 from;
    qint64 to;
};

// An invoice-family document of the case: its number and doc_type.
struct StoredInvoice {
    qint64 number;
    // Defaults to 0; the cases use 1 and 2 for debit and credit notes, whose numbers count in the
    // same sequence as invoices.
    int docType = 0;
};

class SaleNumberingTest : public DatabaseFixture {
protected:
    // Each test starts without stores, so only the stores a case inserts can form bands or be
    // active.
    void SetUp() override { exec("DELETE FROM stores;"); }

    // Stores the stores and makes `active` the active store.
    void useStores(const QList<StoreRange>& stores, int active) {
        for (const StoreRange& range : stores) {
            TestStore(range.id, u"Обект %1"_s.arg(range.id))
                .InvoiceAuto(range.invoiceAuto)
                .InvoiceRange(range.from, range.to)
                .Insert(doc());
            // Besides its inserted row, the active store is set on the document with the same
            // numbering and range values.
            if (range.id == active) {
                st_store store;
                store.id = range.id;
                store.invoice_auto = range.invoiceAuto;
                store.invoice_from = range.from;
                store.invoice_to = range.to;
                doc().SetActiveStore(store);
            }
        }
    }
};

// With the automatic store active and a band of 1000 to 1999, a last number of 999 would give
// 1000, which is inside the band, so the last becomes 1999 and the next 2000. With a band of 1 to
// 999 and only 5 stored, the last is 0 yet the next is 1000, because 1 lies in the band. A manual
// store of 5000 to 5999 starts at 5000; at 5999 it skips the taken 6000 and 6001 and gives 6002.
TEST_F(SaleNumberingTest, InvoiceNumbersFollowTheStoresRanges) {
    const StoreRange automatic{0, 1, 0, 0};
    const StoreRange band{1, 0, 1000, 1999};
    const StoreRange manual{2, 0, 5000, 5999};
    const StoreRange noRange{3, 0, 0, 0};
    const struct Case {
        const char* name;
        QList<StoreRange> stores;
        int active;
        QList<StoredInvoice> invoices;
        qint64 last; // GetLastInvoiceNumber
        qint64 next; // NextNumberOfKind
    } cases[] = {
        {"no manual store: the largest positive number", {automatic}, 0, {{3}, {7}, {-20}}, 7, 8},
        {"numbers of debit and credit notes count", {automatic}, 0, {{3}, {9, 1}, {8, 2}}, 9, 10},
        {"below the band", {automatic, band}, 0, {{500}, {1500}}, 500, 501},
        {"next number would enter the band", {automatic, band}, 0, {{999}, {1200}}, 1999, 2000},
        {"above the band", {automatic, band}, 0, {{999}, {2500}}, 2500, 2501},
        {"every number inside the band", {automatic, band}, 0, {{1500}}, 0, 1},
        {"number 1 inside the band jumps past it", {automatic, {1, 0, 1, 999}}, 0, {{5}}, 0, 1000},
        {"manual store without an invoice in its range", {automatic, manual}, 2, {{7}}, 4999, 5000},
        {"manual store counts on in its range", {automatic, manual}, 2, {{5123}, {7000}}, 5123, 5124},
        {"manual store at its range end", {automatic, manual}, 2, {{5999}}, 5999, 6000},
        {"a taken number is passed over", {automatic, manual}, 2, {{5999}, {6000}, {6001}}, 5999, 6002},
        {"a store of range 0 to 0 makes no band", {automatic, band, noRange}, 0, {{500}}, 500, 501},
        {"a manual store without range continues the largest", {automatic, noRange}, 3, {{42}, {6}}, 42, 43},
        {"negative numbers when no other is stored", {automatic, noRange}, 3, {{-5}, {-9}}, -5, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are cleared for each case because every case inserts its own stores and
        // invoices into the same database.
        exec("DELETE FROM stores; DELETE FROM invoices_main;");
        useStores(c.stores, c.active);
        for (const StoredInvoice& invoice : c.invoices)
            TestDocument::Invoice(invoice.number).Type(invoice.docType).Insert(doc());
        bool ok = false;
        EXPECT_EQ(SaleNumbering::GetLastInvoiceNumber(doc(), &ok), c.last);
        EXPECT_TRUE(ok);
        // Every invoice-family kind must get the same next number, since they share one sequence.
        for (int kind :
             {SaleKind::Invoice, SaleKind::InvoiceForStockNote, SaleKind::DebitNote, SaleKind::CreditNote}) {
            EXPECT_EQ(SaleNumbering::NextNumberOfKind(doc(), kind, &ok), c.next) << kind;
            EXPECT_TRUE(ok);
        }
    }
}

// Each number is stored both as a stock note and as a proforma. Numbers of zero and below are
// skipped, so an empty table or only negatives give 0, and the next number is 1.
TEST_F(SaleNumberingTest, StockNotesAndProformasIgnoreNumbersOfZeroAndBelow) {
    const struct Case {
        QList<qint64> numbers;
        qint64 last;
    } cases[] = {{{}, 0}, {{-3, 0, 5, 2}, 5}, {{-3, -1}, 0}};
    for (const Case& c : cases) {
        exec("DELETE FROM stokovi_main; DELETE FROM proforms_main;");
        for (qint64 number : c.numbers) {
            TestDocument::StockNote(number).Insert(doc());
            TestDocument::Proforma(number).Insert(doc());
        }
        EXPECT_EQ(SaleNumbering::GetLastStockNoteNumber(doc()), c.last);
        EXPECT_EQ(SaleNumbering::GetLastProformaNumber(doc()), c.last);
        for (int kind : {SaleKind::StockNote, SaleKind::ReturnedGoods, SaleKind::Proforma})
            EXPECT_EQ(SaleNumbering::NextNumberOfKind(doc(), kind), c.last + 1) << kind;
    }
}

// Unlike stock notes, the invoice maximum keeps negative numbers: -4 and -2 give -2, and an empty
// table gives 0.
TEST_F(SaleNumberingTest, GreatestInvoiceNumberCountsNegativeNumbers) {
    EXPECT_EQ(SaleNumbering::GetMaxInvoiceNumber(doc()), 0);
    TestDocument::Invoice(-4).Insert(doc());
    TestDocument::Invoice(-2).Insert(doc());
    EXPECT_EQ(SaleNumbering::GetMaxInvoiceNumber(doc()), -2);
}

TEST_F(SaleNumberingTest, FailedReadIsReportedAndStartsAtOne) {
    exec("DROP TABLE proforms_main;");
    MessageRecorder recorder;
    // ok starts true, so the test shows that the failed read clears it; the next number falls back
    // to 1 and exactly one message is recorded.
    bool ok = true;
    EXPECT_EQ(SaleNumbering::NextNumberOfKind(doc(), SaleKind::Proforma, &ok), 1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(recorder.count(), 1);
}

// The check works on the parsed value, not the typed length. With a range of 100 to 199, eleven
// digits ending in 150 pass, while nine digits of 250 fail. Only invoice-family kinds are held to
// the range. Stock notes, proformas and returned goods pass any number, as do a store given only
// id 0, a store with range 0 to 0, and a default store.
TEST_F(SaleNumberingTest, TypedInvoiceNumberIsCheckedOnItsValueForEveryInvoiceKind) {
    st_store manual;
    manual.id = 2;
    manual.invoice_auto = 0;
    manual.invoice_from = 100;
    manual.invoice_to = 199;
    st_store automatic;
    automatic.id = 0;
    st_store noRange = manual;
    noRange.invoice_from = 0;
    noRange.invoice_to = 0;
    const st_store none;
    const struct Case {
        const st_store* store;
        int kind;
        QString typed;
        bool allowed;
    } cases[] = {
        {&manual, SaleKind::Invoice, u"0000000150"_s, true},
        {&manual, SaleKind::Invoice, u"0000000100"_s, true},
        {&manual, SaleKind::Invoice, u"0000000199"_s, true},
        {&manual, SaleKind::Invoice, u"0000000250"_s, false},
        {&manual, SaleKind::Invoice, u"000000250"_s, false},
        {&manual, SaleKind::Invoice, u"00000000150"_s, true},
        {&manual, SaleKind::Invoice, u"00000000250"_s, false},
        {&manual, SaleKind::Invoice, u"12345678901"_s, false},
        {&manual, SaleKind::InvoiceForStockNote, u"0000000099"_s, false},
        {&manual, SaleKind::InvoiceForProforma, u"0000000250"_s, false},
        {&manual, SaleKind::DebitNote, u"0000000250"_s, false},
        {&manual, SaleKind::CreditNote, u"0000000250"_s, false},
        {&manual, SaleKind::StockNote, u"0000000250"_s, true},
        {&manual, SaleKind::Proforma, u"0000000250"_s, true},
        {&manual, SaleKind::ReturnedGoods, u"0000000250"_s, true},
        {&automatic, SaleKind::Invoice, u"0000000250"_s, true},
        {&noRange, SaleKind::Invoice, u"0000000250"_s, true},
        {&none, SaleKind::Invoice, u"0000000250"_s, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaleNumbering::IsInvoiceNumberInStoreRange(*c.store, c.kind, ParseDocID(c.typed)),
                  c.allowed)
            << c.kind << " " << c.typed.toStdString() << " store " << c.store->id;
}

} // namespace
