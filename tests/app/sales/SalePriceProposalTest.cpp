/*
 * Checks how SalePriceProposal offers a price for a sale line according to its price kind. A new
 * line takes the item's cost, sale, last delivery, special or last-sale price, rounded to the
 * given precision. It falls back to sale price 1 or 2 when the client has no such price. Client
 * prices come from LoadClientPrices against the fixture database, but most tests build
 * ClientPrices in memory. Further tests cover changed lines, menu kinds, captions and rights, VAT
 * removal, the below-cost check and FreeLineTotal.
 */
#include "app/sales/SalePriceProposal.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_stock_item.h"
#include "app/sales/FreeLineTotal.h"
#include "app/sales/PartnerItemLookup.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every price here needs rounding, so each case shows the precision at work; price 1 is flagged as
// including VAT, price 2 is not.
st_stock_item ProposalItem() {
    st_stock_item item;
    item.code = u"A1"_s;
    item.cost_price = 7.777;
    item.price_1 = 10.456;
    item.price1_vat = 1;
    item.price_2 = 20.0;
    item.last_price = 5.554;
    return item;
}

// Carries only a special price with its VAT flag; LastSale and Failed below likewise set only
// their one field.
ClientPrices Special(double price, int withVat) {
    ClientPrices prices;
    prices.special = PartnerItemLookup::SpecialPrice{price, withVat};
    return prices;
}

ClientPrices LastSale(double price) {
    ClientPrices prices;
    prices.lastSale = price;
    return prices;
}

ClientPrices Failed() {
    ClientPrices prices;
    prices.failed = true;
    return prices;
}

// The expected kind is compared too, because a fallback changes it: kind 5 without a special comes
// back as kind 1.
struct NewLineCase {
    const char* what;
    int kind;
    ClientPrices client;
    bool seesCostPrices;
    SalePrice expected;
};

// At precision 2, cost 7.777 gives 7.78 and last delivery 5.554 gives 5.55; both become 0 when
// cost prices are hidden. Kinds 5 and 7 fall back to price 1 with its VAT flag, and kinds 6 and 8
// to price 2. A failed lookup keeps kind 5 at 0, and kind 9 gives 0.
const NewLineCase kNewLineCases[] = {
    {"cost price", 0, {}, true, {0, 7.78, 0}},
    {"cost price hidden", 0, {}, false, {0, 0.0, 0}},
    {"sale price 1 with VAT", 1, {}, true, {1, 10.46, 1}},
    {"sale price 2", 2, {}, true, {2, 20.0, 0}},
    {"by hand", 3, {}, true, {3, 0.0, 0}},
    {"last delivery", 4, {}, true, {4, 5.55, 0}},
    {"last delivery hidden", 4, {}, false, {4, 0.0, 0}},
    {"special with VAT", 5, Special(24.004, 1), true, {5, 24.0, 1}},
    {"special without VAT", 6, Special(15.5, 0), true, {6, 15.5, 0}},
    {"no special: price 1 keeps its VAT", 5, {}, true, {1, 10.46, 1}},
    {"no special: price 2", 6, {}, true, {2, 20.0, 0}},
    {"last sale", 7, LastSale(9.99), true, {7, 9.99, 0}},
    {"no last sale: price 1 keeps its VAT", 7, {}, true, {1, 10.46, 1}},
    {"no last sale: price 2", 8, {}, true, {2, 20.0, 0}},
    {"failed lookup", 5, Failed(), true, {5, 0.0, 0}},
    {"outside the table", 9, {}, true, {9, 0.0, 0}},
};

} // namespace

TEST(SalePriceProposalTest, NewLinesAreOfferedTheKindsPriceRounded) {
    for (const NewLineCase& c : kNewLineCases) {
        const SalePrice price =
            SalePriceProposal::ForNewLine(c.kind, ProposalItem(), c.client, c.seesCostPrices, 2);
        EXPECT_EQ(price.kind, c.expected.kind) << c.what;
        EXPECT_DOUBLE_EQ(price.price, c.expected.price) << c.what;
        EXPECT_EQ(price.includesVat, c.expected.includesVat) << c.what;
    }
}

TEST(SalePriceProposalTest, RoundsToTheSalePricePrecision) {
    // Precision 1 rounds 10.456 to 10.5, precision 3 keeps it unchanged, and a special of 3.14159
    // becomes 3.142.
    EXPECT_DOUBLE_EQ(SalePriceProposal::ForNewLine(1, ProposalItem(), {}, true, 1).price, 10.5);
    EXPECT_DOUBLE_EQ(SalePriceProposal::ForNewLine(1, ProposalItem(), {}, true, 3).price, 10.456);
    EXPECT_DOUBLE_EQ(SalePriceProposal::ForNewLine(5, ProposalItem(), Special(3.14159, 0), true, 3).price,
                     3.142);
}

TEST(SalePriceProposalTest, AChangedLineKeepsItsPriceWithoutVat) {
    // A changed line keeps its price with VAT flag 0; kinds 0 and 4 give 0 unless the third
    // argument is true.
    const SalePrice kept = SalePriceProposal::ForChangedLine(1, 8.33, false);
    EXPECT_EQ(kept.kind, 1);
    EXPECT_DOUBLE_EQ(kept.price, 8.33);
    EXPECT_EQ(kept.includesVat, 0);
    EXPECT_DOUBLE_EQ(SalePriceProposal::ForChangedLine(0, 8.33, false).price, 0.0);
    EXPECT_DOUBLE_EQ(SalePriceProposal::ForChangedLine(4, 8.33, false).price, 0.0);
    EXPECT_DOUBLE_EQ(SalePriceProposal::ForChangedLine(4, 8.33, true).price, 8.33);
}

TEST(SalePriceProposalTest, ChosenKindsAndWhichTheMenuOffers) {
    st_stock_item recipe = ProposalItem();
    recipe.is_recipe = 1;
    // A recipe's cost kind takes its last price, so 3.333 rounds to 3.33 instead of the cost of
    // 7.78.
    recipe.last_price = 3.333;
    EXPECT_DOUBLE_EQ(SalePriceProposal::ForChosenKind(0, ProposalItem(), 2).price, 7.78);
    EXPECT_DOUBLE_EQ(SalePriceProposal::ForChosenKind(0, recipe, 2).price, 3.33);
    EXPECT_EQ(SalePriceProposal::ForChosenKind(1, ProposalItem(), 2).includesVat, 1);
    EXPECT_EQ(SalePriceProposal::ForChosenKind(3, ProposalItem(), 2).kind, 3);
    // Last delivery is offered for a plain item but not for a recipe; for a default-built item,
    // prices 1 and 2 are not offered, while cost and by-hand are.
    EXPECT_TRUE(SalePriceProposal::IsOffered(4, ProposalItem()));
    EXPECT_FALSE(SalePriceProposal::IsOffered(4, recipe));
    st_stock_item noPrices;
    EXPECT_FALSE(SalePriceProposal::IsOffered(1, noPrices));
    EXPECT_FALSE(SalePriceProposal::IsOffered(2, noPrices));
    EXPECT_TRUE(SalePriceProposal::IsOffered(0, noPrices));
    EXPECT_TRUE(SalePriceProposal::IsOffered(3, noPrices));
}

TEST(SalePriceProposalTest, CaptionsAndRightsByKind) {
    const struct {
        int kind;
        int withVat;
        QString caption;
        std::optional<UserRight> right;
    } cases[] = {
        {0, 0, u"Себестойност:"_s, UserRight::SellAtCostPrice},
        {1, 0, u"Прод. цена #1:"_s, UserRight::SellAtPrice1},
        {1, 1, u"Прод. цена #1 с ДДС:"_s, UserRight::SellAtPrice1},
        {2, 1, u"Прод. цена #2 с ДДС:"_s, UserRight::SellAtPrice2},
        {3, 0, u"Въведете цена:"_s, UserRight::SellAtOtherPrice},
        {4, 0, u"Посл. доставна цена:"_s, UserRight::SellAtLastDeliveryPrice},
        {5, 0, u"Специална цена:"_s, UserRight::SellAtSpecialPrice},
        {6, 1, u"Специална цена с ДДС:"_s, UserRight::SellAtSpecialPrice},
        {7, 0, u"Посл. продажна цена:"_s, UserRight::SellAtLastSellPrice},
        {8, 0, u"Посл. продажна цена:"_s, UserRight::SellAtLastSellPrice},
        {9, 0, u"Въведете цена:"_s, std::nullopt},
    };
    for (const auto& c : cases) {
        // Kinds 7 and 8 share a caption, the VAT wording follows withVat, and kind 9 gets the
        // by-hand caption with no right.
        EXPECT_EQ(SalePriceProposal::Caption(c.kind, c.withVat), c.caption) << c.kind;
        EXPECT_EQ(SalePriceProposal::RightOf(c.kind), c.right) << c.kind;
    }
    // Pins this right's numeric value, so reordering UserRight fails the test.
    EXPECT_EQ(static_cast<int>(UserRight::SellAtLastSellPrice), 79);
}

TEST(SalePriceProposalTest, VatDivisionAndBelowCost) {
    // With flag 1 the price is divided by 1 plus rate/100 and rounded: 10 / 1.2 = 8.333 gives
    // 8.33, and 10 / 1.09 at precision 3 gives 9.174. With flag 0 the price is returned unchanged.
    EXPECT_DOUBLE_EQ(SalePriceProposal::WithoutVat(120.0, 1, 20.0, 2), 100.0);
    EXPECT_DOUBLE_EQ(SalePriceProposal::WithoutVat(10.0, 1, 20.0, 2), 8.33);
    EXPECT_DOUBLE_EQ(SalePriceProposal::WithoutVat(10.0, 1, 9.0, 3), 9.174);
    EXPECT_DOUBLE_EQ(SalePriceProposal::WithoutVat(10.0, 0, 20.0, 2), 10.0);
    // Below cost means strictly less: an equal price passes, and -5 against a cost of 0 is not
    // flagged.
    EXPECT_TRUE(SalePriceProposal::IsBelowCost(9.0, 10.0));
    EXPECT_FALSE(SalePriceProposal::IsBelowCost(10.0, 10.0));
    EXPECT_FALSE(SalePriceProposal::IsBelowCost(-5.0, 0.0));
}

TEST(SalePriceProposalTest, FreeLineTotals) {
    // Quantity times price, less the discount percent, rounded: 3 × 12.34 = 37.02, 10% off gives
    // 33.318, so 33.32. 99.99 at 15% off gives 84.9915, so 84.99. A negative price gives a
    // negative total.
    EXPECT_DOUBLE_EQ(FreeLineTotal(3.0, 12.34, 10.0, 2), 33.32);
    EXPECT_DOUBLE_EQ(FreeLineTotal(3.0, 12.34, 0.0, 2), 37.02);
    EXPECT_DOUBLE_EQ(FreeLineTotal(2.0, -5.0, 0.0, 2), -10.0);
    EXPECT_DOUBLE_EQ(FreeLineTotal(1.0, 99.99, 15.0, 2), 84.99);
}

class ClientPricesTest : public DatabaseFixture {};

TEST_F(ClientPricesTest, SpecialPricesCodesAndLastSalesComeFromTheClientsRecords) {
    // Partner 3 has two special rows for A1; kind 5 returns the 24 with VAT flag 1.
    exec("INSERT INTO stock_prices (stock_code, partner_id, partner_price, incl_vat) VALUES ('A1', 3, 24, 1);"
         "INSERT INTO stock_prices (stock_code, partner_id, partner_price, incl_vat) VALUES ('A1', 3, 30, 0);"
         "INSERT INTO stock_prices (stock_code, partner_id, partner_price, incl_vat) VALUES ('A1', 4, 18.5, "
         "0);");
    TestItem(u"A1"_s).PartnerCode(3, u"К-77"_s).Insert(db());
    // Partner 3's two stock notes sell A1 at 9.5 and then 9.75, and the last sale read for kind 7
    // is 9.75; partner 4, without sales, gets 0.
    TestDocument::StockNote(1).PartnerId(3).Line(TestDocumentLine(u"A1"_s).Price(9.5)).Insert(db());
    TestDocument::StockNote(2).PartnerId(3).Line(TestDocumentLine(u"A1"_s).Price(9.75)).Insert(db());

    const ClientPrices special = SalePriceProposal::LoadClientPrices(doc(), 5, u"A1"_s, 3);
    ASSERT_TRUE(special.special.has_value());
    EXPECT_DOUBLE_EQ(special.special->price, 24.0);
    EXPECT_EQ(special.special->includesVat, 1);
    EXPECT_FALSE(special.failed);
    const ClientPrices other = SalePriceProposal::LoadClientPrices(doc(), 6, u"A1"_s, 4);
    ASSERT_TRUE(other.special.has_value());
    EXPECT_DOUBLE_EQ(other.special->price, 18.5);
    EXPECT_EQ(other.special->includesVat, 0);
    EXPECT_FALSE(SalePriceProposal::LoadClientPrices(doc(), 5, u"A1"_s, 5).special.has_value());
    EXPECT_FALSE(SalePriceProposal::LoadClientPrices(doc(), 5, u"A1"_s, 0).special.has_value());

    EXPECT_DOUBLE_EQ(SalePriceProposal::LoadClientPrices(doc(), 7, u"A1"_s, 3).lastSale, 9.75);
    EXPECT_DOUBLE_EQ(SalePriceProposal::LoadClientPrices(doc(), 8, u"A1"_s, 4).lastSale, 0.0);
    // Kind 1 loads no special, even for partner 3.
    EXPECT_FALSE(SalePriceProposal::LoadClientPrices(doc(), 1, u"A1"_s, 3).special.has_value());

    EXPECT_EQ(PartnerItemLookup::FindPartnerCode(doc(), 3, u"A1"_s), u"К-77"_s);
    EXPECT_EQ(PartnerItemLookup::FindPartnerCode(doc(), 4, u"A1"_s), QString());
    bool ok = false;
    // Partner 0 yields an empty code while ok stays true, so a missing code is not a failure.
    EXPECT_EQ(PartnerItemLookup::FindPartnerCode(doc(), 0, u"A1"_s, &ok), QString());
    EXPECT_TRUE(ok);
}
