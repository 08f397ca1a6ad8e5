// The lines the delivery commands add: quantities signed by the document's kind, a scan stepping a
// listed line by one, and a document refusing lines of both signs.
#include "app/purchasing/DeliveryLineAdding.h"
#include "app/purchasing/DeliveryLineCells.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Cell = st_supply_line_cells;

namespace {

// The item each test picks: its last price of 2.5 is what PickedLine values a new line at, shown
// as "2.50".
st_stock_item Item() {
    st_stock_item item;
    item.code = u"B7"_s;
    item.stock_name = u"Боя"_s;
    item.units = u"л"_s;
    item.last_price = 2.5;
    return item;
}

TEST(DeliveryLineAddingTest, APickedItemIsNegatedInAReturnAndValuedAtItsLastPrice) {
    const struct {
        double picked;
        bool isReturn;
        const char* quantity;
        const char* value;
    } cases[] = {{20, false, "20", "50.00"}, {20, true, "-20", "-50.00"}, {1.5, true, "-1.5", "-3.75"}};
    for (const auto& c : cases) {
        const st_supply_line_cells line = DeliveryLineAdding::PickedLine(Item(), c.picked, c.isReturn, 2);
        EXPECT_EQ(line[Cell::Code], u"B7"_s);
        EXPECT_EQ(line[Cell::Name], u"Боя"_s);
        EXPECT_EQ(line[Cell::Unit], u"л"_s);
        EXPECT_EQ(line[Cell::Quantity], QString::fromLatin1(c.quantity)) << c.picked << c.isReturn;
        EXPECT_EQ(line[Cell::Price], u"2.50"_s);
        // A picked line starts with no discount, so its value is quantity × price.
        EXPECT_EQ(line[Cell::Discount], u"0"_s);
        EXPECT_EQ(line[Cell::Value], QString::fromLatin1(c.value)) << c.picked << c.isReturn;
    }
}

// A delivery of 3 steps up to 4, valued 4 × 2.5 = 10.00. A return picked at 3 holds -3 and steps
// down to -4, valued -10.00.
TEST(DeliveryLineAddingTest, AScanStepsTheQuantityByOneTowardsTheDocumentsSign) {
    st_supply_line_cells line = DeliveryLineAdding::PickedLine(Item(), 3, false, 2);
    DeliveryLineAdding::StepQuantity(line, false, 2);
    EXPECT_EQ(line[Cell::Quantity], u"4"_s);
    EXPECT_EQ(line[Cell::Value], u"10.00"_s);
    line = DeliveryLineAdding::PickedLine(Item(), 3, true, 2);
    DeliveryLineAdding::StepQuantity(line, true, 2);
    EXPECT_EQ(line[Cell::Quantity], u"-4"_s);
    EXPECT_EQ(line[Cell::Value], u"-10.00"_s);
}

// Every path that changes a line's quantity keeps a line in a secondary unit whole: its secondary
// quantity times its factor is its quantity. A scan counts one more of the line's own unit.
TEST(DeliveryLineAddingTest, AScanOfALineInASecondaryUnitAddsOneOfThatUnit) {
    // Stepping adds one secondary unit. 1 × 12 goes to 2 × 12 = 24, valued 24 × 2.5 = 60.00. A
    // return goes -1 to -2. 2.5 × 0.4 goes to 3.5 × 0.4 = 1.4, valued 1.4 × 2.5 = 3.50.
    const struct {
        bool isReturn;
        double secondary;
        double factor;
        const char* quantity;
        const char* secondaryQuantity;
        const char* value;
    } cases[] = {{false, 1, 12, "24", "2", "60.00"},
                 {true, -1, 12, "-24", "-2", "-60.00"},
                 {false, 2.5, 0.4, "1.4", "3.5", "3.50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        st_supply_line_values values;
        // The line starts whole: its base quantity is the secondary quantity times the factor.
        values.quantity = c.secondary * c.factor;
        values.unitPrice = 2.5;
        values.secondaryUnit = 1;
        values.secondaryUnitName = u"стек"_s;
        values.secondaryQuantity = c.secondary;
        // The secondary price is the unit price times the factor, for example 2.5 × 12 = 30.
        values.secondaryUnitPrice = 2.5 * c.factor;
        values.conversionFactor = c.factor;
        // Picked at 0 only to get the item's cells. WriteLineValues then overwrites the
        // quantities, prices and unit with the values above.
        st_supply_line_cells line = DeliveryLineAdding::PickedLine(Item(), 0, c.isReturn, 2);
        DeliveryLineCells::WriteLineValues(line, values, 2);

        DeliveryLineAdding::StepQuantity(line, c.isReturn, 2);

        EXPECT_EQ(line[Cell::Quantity], QString::fromLatin1(c.quantity));
        EXPECT_EQ(line[Cell::SecondaryQuantity], QString::fromLatin1(c.secondaryQuantity));
        EXPECT_EQ(line[Cell::SecondaryUnit], u"стек"_s);
        EXPECT_EQ(line[Cell::Value], QString::fromLatin1(c.value));
        const st_supply_line_values read = DeliveryLineCells::ReadLineValues(line);
        // The invariant from the comment above, read back from the cells after the step.
        EXPECT_DOUBLE_EQ(read.secondaryQuantity * read.conversionFactor, read.quantity);
    }
}

// A delivery holding a positive line accepts +1 and refuses -1. A return holding a negative line
// accepts -1 and refuses +1.
TEST(DeliveryLineAddingTest, ADocumentTakesQuantitiesOfItsOwnSignOnly) {
    DeliveryLineStore delivery;
    delivery.AppendLine(DeliveryLineAdding::PickedLine(Item(), 2, false, 2));
    EXPECT_FALSE(DeliveryLineAdding::MixesSigns(delivery, 1, false));
    EXPECT_TRUE(DeliveryLineAdding::MixesSigns(delivery, -1, false));
    // A return holding a delivered line is refused whatever is added.
    EXPECT_TRUE(DeliveryLineAdding::MixesSigns(delivery, -1, true));
    DeliveryLineStore giveBack;
    giveBack.AppendLine(DeliveryLineAdding::PickedLine(Item(), 2, true, 2));
    EXPECT_FALSE(DeliveryLineAdding::MixesSigns(giveBack, -1, true));
    EXPECT_TRUE(DeliveryLineAdding::MixesSigns(giveBack, 1, true));
    // In a return, SignedQuantity gives a negative result whatever the sign it is given.
    EXPECT_EQ(DeliveryLineAdding::SignedQuantity(5, true), -5);
    EXPECT_EQ(DeliveryLineAdding::SignedQuantity(-5, true), -5);
    EXPECT_EQ(DeliveryLineAdding::SignedQuantity(5, false), 5);
}

} // namespace
