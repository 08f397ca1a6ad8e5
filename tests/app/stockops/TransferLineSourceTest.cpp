/*
 * Checks how TransferLineSource turns an item, a delivery or a request into transfer lines. Each
 * line carries code, name, units, group, quantity and unit value, and Text flattens a line into
 * one pipe-joined string for comparison. A line comes from the item's own cost, or, for a product
 * with no stock, from its last price. Deliveries and requests filter their rows differently. A
 * failing query yields no lines, clears the ok flag and shows a message.
 */
#include "app/stockops/TransferLineSource.h"

#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Numbers are printed with up to 10 significant digits, so any rounding done by the source stays
// visible.
QString Text(const TransferLine& line) {
    return QStringList{line.code,
                       line.name,
                       line.units,
                       QString::number(line.group),
                       QString::number(line.quantity, 'g', 10),
                       QString::number(line.unitValue, 'g', 10)}
        .join(u'|');
}
QStringList Texts(const QList<TransferLine>& lines) {
    QStringList texts;
    for (const TransferLine& line : lines)
        texts.append(Text(line));
    return texts;
}

class TransferLineSourceTest : public DatabaseFixture {
protected:
    void SetUp() override {
        // A costs 2.125 per piece, which shows how unit values round to the precision of 2 that
        // the tests pass in. R is a recipe with zero stock and S is one with stock, and the two
        // differ only in value.
        TestItem(u"A"_s).Name(u"Маса"_s).Units(u"бр."_s).Group(2).Quantity(5).CostPrice(2.125).Insert(doc());
        TestItem(u"B"_s).Name(u"Стол"_s).Units(u"бр."_s).Quantity(5).CostPrice(1).Insert(doc());
        TestItem(u"R"_s)
            .Name(u"Шкаф"_s)
            .Units(u"бр."_s)
            .Recipe()
            .Quantity(0)
            .CostPrice(7)
            .LastPrice(9)
            .Insert(doc());
        TestItem(u"S"_s)
            .Name(u"Рафт"_s)
            .Units(u"бр."_s)
            .Recipe()
            .Quantity(3)
            .CostPrice(7)
            .LastPrice(9)
            .Insert(doc());
    }
};

// A's quantity 2.1234567 comes back as 2.12346 and its cost 2.125 as 2.13. R with no stock takes
// its last price 9, and S with stock takes its cost 7.
TEST_F(TransferLineSourceTest, ItemIsValuedAtItsCostAndAProductWithoutStockAtItsLastPrice) {
    const struct Case {
        const char* code;
        double quantity;
        const char* expected;
    } cases[] = {
        {"A", 2.1234567, "A|Маса|бр.|2|2.12346|2.13"},
        {"R", 1, "R|Шкаф|бр.|0|1|9"},
        {"S", 1, "S|Рафт|бр.|0|1|7"},
    };
    for (const Case& c : cases) {
        TransferLine line;
        ASSERT_TRUE(TransferLineSource::FromItem(doc(), QString::fromLatin1(c.code), c.quantity, 2, &line));
        EXPECT_EQ(Text(line), QString::fromUtf8(c.expected)) << c.code;
    }
}

// Zero and negative lines are skipped. The missing item GONE ends the list, so B's later line of 4
// is not given. Lines of delivery 13 never appear, and A keeps the delivery line's group 5, not
// the item's 2.
TEST_F(TransferLineSourceTest, DeliveryGivesItsPositiveLinesUpToAnItemNoLongerInTheRegister) {
    exec("INSERT INTO supplies_items (doc_id, seq_id, item_code, item_group, quantity) VALUES "
         "(12, 1, 'A', 5, 3), (12, 2, 'B', 0, 0), (12, 3, 'R', 0, -1), (12, 4, 'R', 0, 2.5), "
         "(12, 5, 'GONE', 0, 1), (12, 6, 'B', 0, 4), (13, 1, 'B', 0, 8);");
    bool ok = false;
    EXPECT_EQ(Texts(TransferLineSource::FromDelivery(doc(), 12, 2, &ok)),
              (QStringList{u"A|Маса|бр.|5|3|2.13"_s, u"R|Шкаф|бр.|0|2.5|9"_s}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(recorder().count(), 0);
}

// Zero and negative quantities are kept here, and GONE is skipped without ending the list. The
// group comes from the item. R is valued at its cost 7 even though its stock is 0.
TEST_F(TransferLineSourceTest, RequestGivesLinesOfEveryQuantityButNotItemsNoLongerInTheRegister) {
    exec("INSERT INTO requests_items (doc_id, seq_id, code, qtty) VALUES "
         "(7, 1, 'B', 2), (7, 2, 'A', 0), (7, 3, 'GONE', 4), (7, 4, 'A', -3), (7, 5, 'R', 1.5), "
         "(8, 1, 'A', 9);");
    bool ok = false;
    EXPECT_EQ(Texts(TransferLineSource::FromRequest(doc(), 7, 2, &ok)),
              (QStringList{u"B|Стол|бр.|0|2|1"_s, u"A|Маса|бр.|2|0|2.13"_s, u"A|Маса|бр.|2|-3|2.13"_s,
                           u"R|Шкаф|бр.|0|1.5|7"_s}));
    EXPECT_TRUE(ok);
}

TEST_F(TransferLineSourceTest, FailingStatementIsReportedAndGivesNoLines) {
    // With both tables dropped, each call's statement fails. This gives two reported messages in
    // all.
    exec("DROP TABLE requests_items; DROP TABLE supplies_items;");
    bool ok = true;
    EXPECT_TRUE(TransferLineSource::FromRequest(doc(), 7, 2, &ok).isEmpty());
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_TRUE(TransferLineSource::FromDelivery(doc(), 12, 2, &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(recorder().count(), 2);
}

} // namespace
