/*
 * Checks SaleTotals, which recomputes the panel figures (sum, discount, tax base, VAT, total), the
 * statistics, the VAT caption and the amount in words from a SaleLineStore and SaleTotalsSettings.
 * It also checks the static rule for a document's paid amount. Panel and Stats collect the text of
 * every row, so whole panels compare at once. The last argument of Recompute chooses whether
 * figures given to SetStoredFigures are kept, and a later call with false recomputes from the
 * lines. Signed lines give signed figures, while the amount in words reads the same for both
 * signs.
 */
#include "app/sales/SaleTotals.h"
#include "app/sales/SalePriceProposal.h"
#include "helperfunc/AmountInWords.h"
#include "tests/app/sales/SaleLineTestRows.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace SaleLineTestRows;

namespace {

QStringList Panel(const SaleTotals& totals) {
    QStringList texts;
    for (int row = 0; row < SaleTotals::RowCount; ++row)
        texts << totals.ValueText(row);
    return texts;
}

QStringList Stats(const SaleTotals& totals) {
    QStringList texts;
    for (int row = 0; row < SaleTotals::StatsCount; ++row)
        texts << totals.StatsText(row);
    return texts;
}

TEST(SaleTotalsTest, FiguresFromTheSignedLines) {
    struct Case {
        const char* what;
        QList<Row> rows;
        double documentDiscount;
        int vatRegistered;
        QStringList panel; // sum, discount, tax base, VAT, total
    };
    // Worked cases: 99.99 less 15 % (14.9985) shows 15.00, with base 84.99, VAT 16.998 shown as
    // 17.00 and total 101.99. The line-discount case takes 9.99 x 10 % = 1.00 off 14.99. VAT on a
    // base of 0.09 is 0.018, shown as 0.02, whereas three per-line amounts of 0.006 would each
    // round to 0.01.
    const Case cases[] = {
        {"document discount 15 % on 99.99",
         {{u"a"_s, 1, 99.99}},
         15,
         1,
         {u"99.99"_s, u"15.00"_s, u"84.99"_s, u"17.00"_s, u"101.99"_s}},
        {"document discount 12.5 % without VAT",
         {{u"a"_s, 2, 100}},
         12.5,
         0,
         {u"200.00"_s, u"25.00"_s, u"175.00"_s, u"0.00"_s, u"175.00"_s}},
        {"line discounts: the sum before them",
         {{u"a"_s, 3, 3.33, 10}, {u"b"_s, 1, 5}},
         0,
         1,
         {u"14.99"_s, u"1.00"_s, u"13.99"_s, u"2.80"_s, u"16.79"_s}},
        {"a credit note's negative line",
         {{u"a"_s, -1, 99.99}},
         15,
         1,
         {u"-99.99"_s, u"-15.00"_s, u"-84.99"_s, u"-17.00"_s, u"-101.99"_s}},
        {"negative line with a line discount",
         {{u"a"_s, -3, 3.33, 10}, {u"b"_s, -1, 5}},
         0,
         1,
         {u"-14.99"_s, u"-1.00"_s, u"-13.99"_s, u"-2.80"_s, u"-16.79"_s}},
        {"lines of both signs",
         {{u"a"_s, 1, 100}, {u"b"_s, -1, 30}},
         0,
         1,
         {u"70.00"_s, u"0.00"_s, u"70.00"_s, u"14.00"_s, u"84.00"_s}},
        {"VAT once on the base, not per line",
         {{u"a"_s, 1, 0.03}, {u"b"_s, 1, 0.03}, {u"c"_s, 1, 0.03}},
         0,
         1,
         {u"0.09"_s, u"0.00"_s, u"0.09"_s, u"0.02"_s, u"0.11"_s}},
        {"a free-text line counts as any line",
         {{u"a"_s, 1, 10}, {u"F"_s, 2, 5, 0, 0}},
         0,
         1,
         {u"20.00"_s, u"0.00"_s, u"20.00"_s, u"4.00"_s, u"24.00"_s}},
        {"a price with VAT of 120.00 entered at 20 % is 100.00",
         {{u"a"_s, 1, SalePriceProposal::WithoutVat(120.00, 1, 20, 2)}},
         0,
         1,
         {u"100.00"_s, u"0.00"_s, u"100.00"_s, u"20.00"_s, u"120.00"_s}},
        {"no lines", {}, 0, 1, {u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}},
    };
    for (const Case& c : cases) {
        SaleLineStore lines;
        Fill(lines, c.rows);
        SaleTotals totals;
        SaleTotalsSettings settings;
        settings.documentDiscount = c.documentDiscount;
        settings.vatRegistered = c.vatRegistered;
        totals.Recompute(lines, settings, false);
        EXPECT_EQ(Panel(totals), c.panel) << c.what;
        // The getters give the rounded figures that the panel shows.
        EXPECT_DOUBLE_EQ(totals.GetTotal(), c.panel[4].toDouble()) << c.what;
        EXPECT_DOUBLE_EQ(totals.GetTaxBase(), c.panel[2].toDouble()) << c.what;
        // Only the discount and the registration are set, so every case shows the 20 % caption of
        // the default rate.
        EXPECT_EQ(totals.VatCaption(), u"ДДС 20%:"_s) << c.what;
    }
}

TEST(SaleTotalsTest, DiscountExampleGettersAndWords) {
    SaleLineStore lines;
    Fill(lines, {{u"a"_s, 1, 99.99}});
    SaleTotals totals;
    // The braced settings begin with the document discount and the registration flag; the third
    // member is the rate, as the 9.5 caption test shows.
    totals.Recompute(lines, {15, 1, 20, 2}, false);
    EXPECT_DOUBLE_EQ(totals.GetSum(), 99.99);
    EXPECT_DOUBLE_EQ(totals.GetDiscount(), 15.00);
    EXPECT_DOUBLE_EQ(totals.GetVAT(), 17.00);
    // 99.99 x 1.2 = 119.988 shows as 119.99, and the discount of 15.00 x 1.2 shows as 18.00.
    EXPECT_DOUBLE_EQ(totals.GetSumWithVAT(), 119.99);
    EXPECT_DOUBLE_EQ(totals.GetDiscountWithVAT(), 18.00);
    EXPECT_EQ(totals.AmountInWords(), MakeWords(101.99));
    EXPECT_FALSE(totals.AmountInWords().isEmpty());

    // The same goods on a credit note read as the same amount.
    SaleLineStore credit;
    Fill(credit, {{u"a"_s, -1, 99.99}});
    totals.Recompute(credit, {15, 1, 20, 2}, false);
    // The words are built from the size of the total, so -101.99 reads as 101.99.
    EXPECT_EQ(totals.AmountInWords(), MakeWords(101.99));
    EXPECT_DOUBLE_EQ(totals.GetTotal(), -101.99);
}

TEST(SaleTotalsTest, RateCaptionStatisticsAndEmptyDocument) {
    SaleTotals totals;
    SaleLineStore lines;
    totals.Recompute(lines, {0, 1, 9.5, 2}, false);
    EXPECT_EQ(totals.VatCaption(), u"ДДС 9.5%:"_s);
    // With no lines, the statistics read zero and the amount in words stays empty.
    EXPECT_EQ(Stats(totals), (QStringList{u"0 "_s, u"0 "_s, u"0.000 "_s}));
    EXPECT_TRUE(totals.AmountInWords().isEmpty());

    Fill(lines, {{u"a"_s, 2.25, 1}, {u"b"_s, 1.00001, 1}, {u"c"_s, -1, 1}});
    totals.Recompute(lines, {0, 0, 9.5, 2}, false);
    // Three lines are counted and their quantities summed with sign: 2.25 + 1.00001 - 1 = 2.25001.
    EXPECT_EQ(Stats(totals), (QStringList{u"3 "_s, u"2.25001 "_s, u"0.000 "_s}));
    EXPECT_EQ(totals.ValueText(SaleTotals::VatRow), u"0.00"_s); // not registered; the caption keeps the rate
    EXPECT_EQ(totals.VatCaption(), u"ДДС 9.5%:"_s);
}

TEST(SaleTotalsTest, LoadedDocumentKeepsItsStoredFigures) {
    SaleLineStore lines;
    Fill(lines, {{u"a"_s, 1, 99.99}});
    SaleTotals totals;
    // Stored with a tax base 0.01 off the recomputation.
    totals.SetStoredFigures(99.99, 85.00, 17.00, 102.00);
    totals.Recompute(lines, {15, 1, 20, 2}, true);
    // The stored base is kept, and the discount shows as the stored sum less that base: 99.99 -
    // 85.00 = 14.99.
    EXPECT_EQ(Panel(totals), (QStringList{u"99.99"_s, u"14.99"_s, u"85.00"_s, u"17.00"_s, u"102.00"_s}));
    // Stored as recomputed: nothing differs.
    totals.SetStoredFigures(99.99, 84.99, 17.00, 101.99);
    totals.Recompute(lines, {15, 1, 20, 2}, true);
    EXPECT_EQ(Panel(totals), (QStringList{u"99.99"_s, u"15.00"_s, u"84.99"_s, u"17.00"_s, u"101.99"_s}));
    // Later changes recompute from scratch.
    Fill(lines, {{u"b"_s, 1, 0.01}});
    totals.Recompute(lines, {0, 1, 20, 2}, false);
    EXPECT_EQ(totals.ValueText(SaleTotals::TotalRow), u"120.00"_s);
}

TEST(SaleTotalsTest, PaidAmountFollowsTheKindAndTheMark) {
    struct Case {
        int docType, isPaid, isNew, stockNoteInvoice;
        double paid;
        int paidAfter;
        double amount;
        bool rewrite;
        QString text;
    };
    const Case cases[] = {
        {5, 1, 1, 0, 40, 0, 0, false, QString()},    // a proforma is never paid
        {1, 1, 1, 0, 40, 1, 120, true, u"120.00"_s}, // a new paid note pays its total
        {1, 1, 0, 0, 40, 1, 40, true, u"40.00"_s},   // a saved one keeps its amount
        {7, 1, 1, 1, 40, 1, 40, true, u"40.00"_s},   // carried over from the stock note
        {2, 0, 1, 0, 40, 0, 0, true, u"0.00"_s},     {11, 1, 1, 0, 0, 1, -120, true, u"-120.00"_s},
    };
    for (const Case& c : cases) {
        // Only type 11 is given a negative total, and its paid amount follows it to -120.
        const double total = c.docType == 11 ? -120.0 : 120.0;
        // A new paid document pays the total, while a saved one, or one with stockNoteInvoice set,
        // keeps the paid 40. Type 5 returns no mark, no amount, no rewrite and no text.
        const SalePaidAmount paid =
            SaleTotals::PaidAmount(c.docType, c.isPaid, c.isNew, c.stockNoteInvoice, c.paid, total);
        EXPECT_EQ(paid.isPaid, c.paidAfter) << c.docType << c.isPaid << c.isNew;
        EXPECT_DOUBLE_EQ(paid.amount, c.amount) << c.docType << c.isPaid << c.isNew;
        EXPECT_EQ(paid.rewriteEdit, c.rewrite) << c.docType;
        EXPECT_EQ(paid.text, c.text) << c.docType;
    }
}

} // namespace
