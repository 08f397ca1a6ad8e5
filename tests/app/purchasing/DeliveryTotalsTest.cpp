/*
 * Checks the purchasing arithmetic against fixed figures. It covers how a line's value text comes
 * from price, quantity and discount, and how the dialog's line values go into a line's cells and
 * back. It also covers how the line store numbers lines, finds codes and spots line discounts, and
 * how DeliveryTotals fills its five money rows and three summary rows from a store and a
 * DeliveryTotalsInput. StoreOf sends plain figures through WriteLineValues, so the totals cases
 * see lines written the way the view writes them. Each table of cases is looped, and the case's
 * name or figures go into the failure message.
 */
#include "app/purchasing/DeliveryTotals.h"
#include "app/purchasing/DeliveryLineCells.h"
#include "app/purchasing/DeliveryLineStore.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Cell = st_supply_line_cells;

// One test line: quantity, unit price and line discount percent.
struct LineFigures {
    double quantity;
    double price;
    double discount;
};

// One line per figure, each with the code "A" and its cells filled by WriteLineValues, so an empty
// vector gives an empty store.
DeliveryLineStore StoreOf(const std::vector<LineFigures>& figures) {
    DeliveryLineStore store;
    for (const LineFigures& figure : figures) {
        st_supply_line_cells line;
        line[Cell::Code] = u"A"_s;
        st_supply_line_values values;
        values.quantity = figure.quantity;
        values.unitPrice = figure.price;
        values.lineDiscount = figure.discount;
        // The last argument is the number of decimals, as the "1.50" and "36.00" texts in the next
        // test show.
        DeliveryLineCells::WriteLineValues(line, values, 2);
        store.AppendLine(line);
    }
    return store;
}

// ---- Line values ---------------------------------------------------------------------------------

TEST(DeliveryLineCellsTest, TheLineValueIsPriceTimesQuantityLessTheRoundedDiscount) {
    const struct {
        const char16_t* price;
        const char16_t* quantity;
        const char16_t* discount;
        const char16_t* value;
    } cases[] = {
        {u"3.00", u"10", u"10", u"27.00"},   // 3.00 x 10 less 3.00
        {u"10.00", u"3", u"12.5", u"26.25"}, // the percent is used as it stands: 12.5 % is 0.875
        {u"1.99", u"3", u"0", u"5.97"},      //
        {u"0.35", u"3", u"15", u"0.89"},     // discount 0.1575 rounds to 0.16
        {u"5.00", u"-2", u"0", u"-10.00"},   // a return line
        {u"скрито", u"4", u"0", u"0.00"},    // a hidden price reads as 0
        {u"2.5", u"1.12345", u"0", u"2.81"}, // 2.808625
    };
    // The fourth case traced: 0.35 x 3 = 1.05, and 1.05 less the rounded 0.16 leaves 0.89. The
    // second: 30.00 less 3.75 leaves 26.25.
    for (const auto& c : cases)
        EXPECT_EQ(DeliveryLineCells::LineValueText(QString::fromUtf16(c.price),
                                                   QString::fromUtf16(c.quantity),
                                                   QString::fromUtf16(c.discount), 2),
                  QString::fromUtf16(c.value))
            << QString::fromUtf16(c.price).toStdString() << " x "
            << QString::fromUtf16(c.quantity).toStdString();
}

// The figures agree with each other: 2 x 12 = 24 of the base unit, and 12 x 1.50 = 18.00 for the
// secondary price. The Value cell is 24 x 1.50 = 36.00.
TEST(DeliveryLineCellsTest, TheDialogsValuesGoIntoTheCellsAndBack) {
    st_supply_line_cells line;
    line[Cell::Code] = u"A1"_s;
    st_supply_line_values values;
    values.quantity = 24;
    values.unitPrice = 1.5;
    values.lineDiscount = 0;
    values.secondaryUnit = 1;
    values.secondaryUnitName = u"кашон"_s;
    values.secondaryQuantity = 2;
    values.secondaryUnitPrice = 18;
    values.conversionFactor = 12;
    DeliveryLineCells::WriteLineValues(line, values, 2);
    // A cell set before the write, such as the code, survives it.
    EXPECT_EQ(line[Cell::Code], u"A1"_s);
    EXPECT_EQ(line[Cell::Quantity], u"24"_s);
    EXPECT_EQ(line[Cell::Price], u"1.50"_s);
    EXPECT_EQ(line[Cell::Discount], u"0"_s);
    EXPECT_EQ(line[Cell::Value], u"36.00"_s);
    EXPECT_EQ(line[Cell::SecondaryUnit], u"кашон"_s);
    EXPECT_EQ(line[Cell::SecondaryQuantity], u"2"_s);
    EXPECT_EQ(line[Cell::SecondaryPrice], u"18.00"_s);
    EXPECT_EQ(line[Cell::ConversionFactor], u"12"_s);

    // Reading the cells back recovers the flag, the unit name, the factor and the price.
    const st_supply_line_values back = DeliveryLineCells::ReadLineValues(line);
    EXPECT_EQ(back.secondaryUnit, 1);
    EXPECT_EQ(back.secondaryUnitName, u"кашон"_s);
    EXPECT_DOUBLE_EQ(back.conversionFactor, 12);
    EXPECT_DOUBLE_EQ(back.unitPrice, 1.5);

    // Without the secondary unit its cells are emptied.
    values.secondaryUnit = 0;
    // The same line is written again with the flag off.
    DeliveryLineCells::WriteLineValues(line, values, 2);
    for (const int cell :
         {Cell::SecondaryUnit, Cell::SecondaryQuantity, Cell::SecondaryPrice, Cell::ConversionFactor})
        EXPECT_TRUE(line[cell].isEmpty()) << cell;
    // Emptied cells read back as no secondary unit.
    EXPECT_EQ(DeliveryLineCells::ReadLineValues(line).secondaryUnit, 0);
}

// ---- Line store ----------------------------------------------------------------------------------

TEST(DeliveryLineStoreTest, SequenceNumbersCodesAndDiscounts) {
    // An empty store starts numbering at 1.
    DeliveryLineStore store;
    EXPECT_EQ(store.GetNextSeqID(), 1);
    st_supply_line_cells line;
    line[Cell::Code] = u"abc"_s;
    line[Cell::SeqId] = QString::number(store.TakeNewLineNumber(true));
    store.AppendLine(line);
    line[Cell::Code] = u"ABC"_s;
    line[Cell::SeqId] = u"7"_s;
    line[Cell::Discount] = u"0"_s;
    store.AppendLine(line);
    // The next number is one above the highest SeqId held, here 7, whatever order the lines came
    // in.
    EXPECT_EQ(store.GetNextSeqID(), 8);
    // A new document numbers from its counter, which deletions never lower; a loaded one from the lines.
    EXPECT_EQ(store.TakeNewLineNumber(true), 2);
    EXPECT_EQ(store.TakeNewLineNumber(false), 8);
    // The code lookup is exact and case-sensitive: it returns the row index, and -1 for a mere
    // prefix.
    EXPECT_EQ(store.FindLineByCode(u"ABC"_s), 1);
    EXPECT_EQ(store.FindLineByCode(u"abc"_s), 0);
    EXPECT_EQ(store.FindLineByCode(u"ab"_s), -1);
    // An empty discount cell and a "0" one both count as no line discount.
    EXPECT_FALSE(store.HasLineDiscount());
    store.SetCell(1, Cell::Discount, u"0.5"_s);
    EXPECT_TRUE(store.HasLineDiscount());
}

// ---- Totals --------------------------------------------------------------------------------------

struct TotalsCase {
    // Expected texts of the five money rows in panel order (sum, discount, taxable amount, VAT,
    // total), each ending with the space the panel shows.
    const char* name;
    std::vector<LineFigures> lines;
    DeliveryTotalsInput input;
    std::array<const char16_t*, 5> totals;
    const char16_t* quantity;
};

// The VAT rate defaults to 20 %, the rate every case below assumes.
DeliveryTotalsInput Input(double discount, int supplierChosen, int supplierVat, double rate = 20.0) {
    DeliveryTotalsInput input;
    input.discountPercent = discount;
    input.supplierChosen = supplierChosen;
    input.supplierVatRegistered = supplierVat;
    input.vatRate = rate;
    return input;
}

TEST(DeliveryTotalsTest, TotalsOfTheLines) {
    // The line discount case traced: 10 x 3.00 + 2 x 5.00 = 40.00, the discount is 10 % of 30.00 =
    // 3.00, and 20 % VAT on 37.00 is 7.40. With no supplier chosen VAT is still charged, while a
    // chosen supplier who is not VAT-registered gets none.
    const TotalsCase cases[] = {
        {"no lines", {}, Input(0, 0, 0), {u"0.00 ", u"0.00 ", u"0.00 ", u"0.00 ", u"0.00 "}, u"0 "},
        {"document discount of 10 % on 100.00",
         {{10, 10.0, 0}},
         Input(10, 1, 1),
         {u"100.00 ", u"10.00 ", u"90.00 ", u"18.00 ", u"108.00 "},
         u"10 "},
        // With a line discount the sum is before the discounts and the discount the difference.
        {"line discount",
         {{10, 3.0, 10}, {2, 5.0, 0}},
         Input(0, 1, 1),
         {u"40.00 ", u"3.00 ", u"37.00 ", u"7.40 ", u"44.40 "},
         u"12 "},
        {"supplier not VAT-registered",
         {{1, 10.0, 0}},
         Input(0, 1, 0),
         {u"10.00 ", u"0.00 ", u"10.00 ", u"0.00 ", u"10.00 "},
         u"1 "},
        {"no supplier yet",
         {{1, 10.0, 0}},
         Input(0, 0, 0),
         {u"10.00 ", u"0.00 ", u"10.00 ", u"2.00 ", u"12.00 "},
         u"1 "},
        // Each part is rounded and the total is the sum of the shown parts: 8.84 + 1.77.
        {"rounded parts",
         {{1, 10.10, 0}},
         Input(12.5, 1, 1),
         {u"10.10 ", u"1.26 ", u"8.84 ", u"1.77 ", u"10.61 "},
         u"1 "},
        {"a return",
         {{-2, 5.0, 0}, {-0.5, 3.0, 0}},
         Input(0, 1, 1),
         {u"-11.50 ", u"0.00 ", u"-11.50 ", u"-2.30 ", u"-13.80 "},
         u"-2.5 "},
    };
    // The rounded parts case traced: 12.5 % of 10.10 = 1.2625 shows as 1.26, leaving 8.84, whose
    // 20 % VAT of 1.768 shows as 1.77. The return sums -10.00 and -1.50.
    for (const TotalsCase& c : cases) {
        DeliveryTotals totals;
        // Each case gets a fresh DeliveryTotals, so no figures carry over between cases.
        totals.Recompute(StoreOf(c.lines), c.input);
        for (int row = 0; row < DeliveryTotals::RowCount; ++row)
            EXPECT_EQ(totals.ValueText(row), QString::fromUtf16(c.totals[size_t(row)]))
                << c.name << " row " << row;
        // The lines row counts the store's lines; it is "0 " for the empty case.
        EXPECT_EQ(totals.SummaryText(DeliveryTotals::LinesRow), QString::number(c.lines.size()) + u' ')
            << c.name;
        EXPECT_EQ(totals.SummaryText(DeliveryTotals::QuantityRow), QString::fromUtf16(c.quantity)) << c.name;
        // The weight row is expected at 0.000 in every case; the test lines carry only quantity,
        // price and discount.
        EXPECT_EQ(totals.SummaryText(DeliveryTotals::WeightRow), u"0.000 "_s) << c.name;
        // The total must equal the sum of the two parts exactly, not differ by rounding.
        EXPECT_DOUBLE_EQ(totals.Total(), totals.TaxableAmount() + totals.VATAmount()) << c.name;
    }
}

// A vatCharged of 0 removes the VAT even though the supplier is chosen and VAT-registered.
TEST(DeliveryTotalsTest, VatIsNotChargedWhenTheDeliveryChargesNone) {
    DeliveryTotalsInput input = Input(0, 1, 1);
    input.vatCharged = 0;
    DeliveryTotals totals;
    totals.Recompute(StoreOf({{1, 10.0, 0}}), input);
    EXPECT_EQ(totals.ValueText(DeliveryTotals::VatRow), u"0.00 "_s);
    EXPECT_EQ(totals.ValueText(DeliveryTotals::TotalRow), u"10.00 "_s);
}

TEST(DeliveryTotalsTest, PaidAmount) {
    // A 0 in the first argument gives 0. With 1 there, the second argument picks between the last
    // value (1) and the third (0).
    EXPECT_DOUBLE_EQ(DeliveryTotals::PaidAmount(1, 1, 5.0, 12.0), 12.0);
    EXPECT_DOUBLE_EQ(DeliveryTotals::PaidAmount(1, 0, 5.0, 12.0), 5.0);
    EXPECT_DOUBLE_EQ(DeliveryTotals::PaidAmount(0, 1, 5.0, 12.0), 0.0);
}

} // namespace
