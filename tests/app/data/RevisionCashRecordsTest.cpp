/*
 * Tests the in-memory record types for counts and cash payments. A count line
 * (CDBRevisionComponent) works out the gap between its actual and projected quantity and what that
 * gap is worth at cost price. It also tracks whether its cost price really changed and remembers
 * the quantity already applied. A count document (CDBRevisionEntry) holds copies of its lines
 * under a date and a 64-bit document id. A payment (CDBCaseRecordEntry) keeps an id, a pay date
 * and an amount. No database is involved.
 */
#include "app/data/records/CDBCaseRecordEntry.h"
#include "app/data/records/CDBRevisionComponent.h"
#include "app/data/records/CDBRevisionEntry.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Only the quantities and cost vary between tests. The constructor takes code, name, group id,
// group name, units, projected, actual, cost, then the two prices, matching the checks in
// ComponentHoldsItsLine.
CDBRevisionComponent CountedLine(double projected, double actual, double cost) {
    return CDBRevisionComponent(u"A1"_s, u"Олио"_s, 3, u"Храни"_s, u"л"_s, projected, actual, cost, 4.2, 3.9);
}

} // namespace

TEST(RevisionCashRecordsTest, ComponentHoldsItsLine) {
    const CDBRevisionComponent line = CountedLine(10, 12.5, 2.0);
    EXPECT_EQ(line.item_code, u"A1"_s);
    EXPECT_EQ(line.item_name, u"Олио"_s);
    EXPECT_EQ(line.group_id, 3);
    EXPECT_EQ(line.group_name, u"Храни"_s);
    EXPECT_EQ(line.item_units, u"л"_s);
    EXPECT_EQ(line.price_1, 4.2);
    EXPECT_EQ(line.price_2, 3.9);
    EXPECT_EQ(line.GetCostPrice(), 2.0);
    // A freshly built line reports no cost change and no applied quantity.
    EXPECT_EQ(line.IsChanged(), 0);
    EXPECT_EQ(line.GetAppliedQuantity(), 0.0);
    // The difference is actual minus projected: 12.5 - 10 = 2.5. Its value multiplies by the cost
    // price: 2.5 × 2.0 = 5.0.
    EXPECT_DOUBLE_EQ(line.GetDifference(), 2.5);
    EXPECT_DOUBLE_EQ(line.GetDifferenceValue(), 5.0);
    // A shortfall gives a negative value: (7 - 10) × 2.0 = -6.0.
    EXPECT_DOUBLE_EQ(CountedLine(10, 7, 2.0).GetDifferenceValue(), -6.0);

    const CDBRevisionComponent blank;
    EXPECT_TRUE(blank.item_code.isEmpty());
    EXPECT_EQ(blank.GetDifference(), 0.0);
}

// Once the cost price has changed, the save must write it, even when it was set back later.
TEST(RevisionCashRecordsTest, SetCostPriceMarksARealChangeForGood) {
    // prices are set in order; changed and cost are the flag and price expected after the last
    // one.
    struct Case {
        QList<double> prices;
        int changed;
        double cost;
    };
    // Cases: the same price leaves the flag clear; a new price sets it; a new price set back to
    // 2.0 keeps it; repeating the same price twice never sets it.
    for (const Case& c :
         {Case{{2.0}, 0, 2.0}, Case{{2.5}, 1, 2.5}, Case{{2.5, 2.0}, 1, 2.0}, Case{{2.0, 2.0}, 0, 2.0}}) {
        CDBRevisionComponent line = CountedLine(10, 12, 2.0);
        for (const double price : c.prices)
            line.SetCostPrice(price);
        EXPECT_EQ(line.IsChanged(), c.changed) << c.prices.size();
        EXPECT_EQ(line.GetCostPrice(), c.cost);
        // The copy is taken after the prices are set, so it must carry the flag along with the
        // price.
        const CDBRevisionComponent copy(line);
        EXPECT_EQ(copy.IsChanged(), c.changed) << "a copy keeps the flag";
    }
}

// A stored count's line keeps its difference; it posts nothing while the counted quantity is
// the one already applied.
TEST(RevisionCashRecordsTest, AppliedQuantityFollowsTheCountedOne) {
    CDBRevisionComponent line = CountedLine(10, 12, 2.0);
    // Recording the counted quantity as applied leaves the difference alone: 12 - 10 = 2.
    line.SetAppliedQuantity(line.actual_quantity);
    EXPECT_DOUBLE_EQ(line.GetDifference(), 2.0);
    EXPECT_EQ(line.GetAppliedQuantity(), line.actual_quantity);
    // A recount to 15 moves the difference to 5, and the applied quantity no longer matches, so
    // the line has something to post again.
    line.actual_quantity = 15;
    EXPECT_DOUBLE_EQ(line.GetDifference(), 5.0);
    EXPECT_NE(line.GetAppliedQuantity(), line.actual_quantity);
}

TEST(RevisionCashRecordsTest, EntryOwnsCopiesOfItsComponents) {
    const QDateTime date(QDate(2024, 4, 30), QTime(0, 0, 1));
    // The id is above the 32-bit range, so the check shows the full 64-bit value is kept.
    CDBRevisionEntry entry(date, 9000000001LL);
    EXPECT_EQ(entry.doc_id, 9000000001LL);
    EXPECT_EQ(entry.doc_dt, date);
    EXPECT_TRUE(entry.components.isEmpty());
    CDBRevisionComponent line = CountedLine(1, 2, 3);
    entry.components.append(line);
    // append stored its own copy, so changing the local line afterwards leaves the stored quantity
    // at 2.
    line.actual_quantity = 50;
    EXPECT_EQ(entry.components.first().actual_quantity, 2);
}

TEST(RevisionCashRecordsTest, CashPayment) {
    // A default payment takes the current time as its pay date, so it must fall between the two
    // readings of the clock.
    const QDateTime before = QDateTime::currentDateTime();
    const CDBCaseRecordEntry blank;
    EXPECT_EQ(blank.GetID(), 0);
    EXPECT_EQ(blank.GetAmount(), 0.0);
    EXPECT_GE(blank.GetPayDate(), before);
    EXPECT_LE(blank.GetPayDate(), QDateTime::currentDateTime());

    const QDateTime paid(QDate(2024, 1, 31), QTime(0, 0, 1));
    CDBCaseRecordEntry payment(4, paid, 12.5);
    // Copied before the change, so it must keep the first date and amount.
    const CDBCaseRecordEntry kept(payment);
    payment.SetDateAndAmount(paid.addDays(1), 7.25);
    // SetDateAndAmount replaces date and amount together but never touches the id.
    EXPECT_EQ(payment.GetID(), 4);
    EXPECT_EQ(payment.GetPayDate(), paid.addDays(1));
    EXPECT_EQ(payment.GetAmount(), 7.25);
    EXPECT_EQ(kept.GetPayDate(), paid);
    EXPECT_EQ(kept.GetAmount(), 12.5);
}
