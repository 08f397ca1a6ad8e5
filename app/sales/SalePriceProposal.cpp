/*
 * Works out the unit price a sale line is proposed at for each price kind, and the rules tied to a
 * kind: whether the price menu offers it, its caption, the user right it needs, VAT removal and
 * the below-cost check. A caller reads the client-dependent prices with LoadClientPrices and
 * passes them to ForNewLine. ForChangedLine and ForChosenKind cover lines already edited and kinds
 * picked from the menu. The special and last-sale kinds fall back to sale price 1 or 2 through the
 * local helpers when the client has no usable price.
 */
#include "app/sales/SalePriceProposal.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_stock_item.h"
#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;

namespace SalePriceProposal {

namespace {

// True for the two kinds that try the client's special price first; LoadClientPrices uses it to
// choose the lookup.
bool IsSpecialKind(int kind) {
    return kind == SalePriceKind::SpecialElsePrice1 || kind == SalePriceKind::SpecialElsePrice2;
}

// True for the two kinds that try the client's last sale price first.
bool IsLastSaleKind(int kind) {
    return kind == SalePriceKind::LastSaleElsePrice1 || kind == SalePriceKind::LastSaleElsePrice2;
}

// Sale price 1 or 2 of the item with its VAT flag.
SalePrice SalePriceOf(int kind, const st_stock_item& item, int precision) {
    if (kind == SalePriceKind::SalePrice2)
        return {kind, RoundNumber(item.price_2, precision), item.price2_vat != 0 ? 1 : 0};
    // Every kind other than SalePrice2 ends here and is reported as SalePrice1, so the returned
    // kind names the price actually used. Any nonzero VAT field becomes 1.
    return {SalePriceKind::SalePrice1, RoundNumber(item.price_1, precision), item.price1_vat != 0 ? 1 : 0};
}

// The sale price a client-dependent kind falls back to.
int FallbackKind(int kind) {
    // Kinds ending in 2 map to SalePrice2 and every other kind maps to SalePrice1; for example
    // LastSaleElsePrice2 (8) gives SalePrice2 (2).
    return kind == SalePriceKind::SpecialElsePrice2 || kind == SalePriceKind::LastSaleElsePrice2
               ? SalePriceKind::SalePrice2
               : SalePriceKind::SalePrice1;
}

} // namespace

// Runs at most one lookup, chosen by the kind. For any other kind the default ClientPrices is
// returned: no special price, lastSale 0 and failed false.
ClientPrices LoadClientPrices(CBrinvastelDoc& doc, int kind, const QString& code, int partnerId) {
    ClientPrices prices;
    if (IsSpecialKind(kind)) {
        bool ok = true;
        prices.special = PartnerItemLookup::FindSpecialPrice(doc, code, partnerId, &ok);
        // failed is set only when the lookup clears ok; the last-sale branch below never sets it.
        prices.failed = !ok;
    } else if (IsLastSaleKind(kind)) {
        prices.lastSale = doc.GetLastSalePrice(code, &partnerId, 0);
    }
    return prices;
}

SalePrice ForNewLine(int kind, const st_stock_item& item, const ClientPrices& client, bool seesCostPrices,
                     int precision) {
    switch (kind) {
    case SalePriceKind::CostPrice:
        // The cost price is shown as 0 to a user who does not see cost prices, but the kind is
        // kept.
        return {kind, seesCostPrices ? RoundNumber(item.cost_price, precision) : 0.0, 0};
    case SalePriceKind::SalePrice1:
    case SalePriceKind::SalePrice2:
        return SalePriceOf(kind, item, precision);
    case SalePriceKind::LastDeliveryPrice:
        return {kind, seesCostPrices ? RoundNumber(item.last_price, precision) : 0.0, 0};
    case SalePriceKind::SpecialElsePrice1:
    case SalePriceKind::SpecialElsePrice2:
        // A failed lookup proposes 0 of the requested kind instead of falling back, so no sale
        // price stands in for a price that could not be read.
        if (client.failed)
            return {kind, 0.0, 0};
        // The special price counts only if it stays nonzero after rounding; one that rounds to 0
        // falls through to the sale price.
        if (client.special && RoundNumber(client.special->price, precision) != 0.0)
            return {kind, RoundNumber(client.special->price, precision), client.special->includesVat};
        // The fallback reports the sale-price kind (1 or 2), not the client kind, and that price's
        // own VAT flag.
        return SalePriceOf(FallbackKind(kind), item, precision);
    case SalePriceKind::LastSaleElsePrice1:
    case SalePriceKind::LastSaleElsePrice2:
        if (client.failed)
            return {kind, 0.0, 0};
        // A stock note's line price is without VAT.
        if (RoundNumber(client.lastSale, precision) != 0.0)
            return {kind, RoundNumber(client.lastSale, precision), 0};
        return SalePriceOf(FallbackKind(kind), item, precision);
    default:
        // Manual and any kind outside the table propose 0 and keep their kind.
        return {kind, 0.0, 0};
    }
}

// Only the two cost-type kinds are blanked; every other price passes through unrounded and is
// marked as without VAT.
SalePrice ForChangedLine(int kind, double price, bool seesCostPrices) {
    if (!seesCostPrices && (kind == SalePriceKind::CostPrice || kind == SalePriceKind::LastDeliveryPrice))
        return {kind, 0.0, 0};
    return {kind, price, 0};
}

SalePrice ForChosenKind(int kind, const st_stock_item& item, int precision) {
    switch (kind) {
    case SalePriceKind::SalePrice1:
    case SalePriceKind::SalePrice2:
        return SalePriceOf(kind, item, precision);
    case SalePriceKind::CostPrice:
        // Unlike ForNewLine, this ignores whether the user sees cost prices.
        return {kind, RoundNumber(item.is_recipe != 0 ? item.last_price : item.cost_price, precision), 0};
    case SalePriceKind::LastDeliveryPrice:
        return {kind, RoundNumber(item.last_price, precision), 0};
    default:
        // Any other kind, the client kinds included, turns into Manual with price 0.
        return {SalePriceKind::Manual, 0.0, 0};
    }
}

// Only prices above 0 are offered, and a recipe never offers its last delivery price; every kind
// not listed returns true.
bool IsOffered(int kind, const st_stock_item& item) {
    switch (kind) {
    case SalePriceKind::SalePrice1:
        return item.price_1 > 0.0;
    case SalePriceKind::SalePrice2:
        return item.price_2 > 0.0;
    case SalePriceKind::LastDeliveryPrice:
        return item.is_recipe == 0 && item.last_price > 0.0;
    default:
        return true;
    }
}

QString Caption(int kind, int includesVat) {
    switch (kind) {
    case SalePriceKind::CostPrice:
        return u"Себестойност:"_s;
    case SalePriceKind::SalePrice1:
        // includesVat changes the wording only for the sale and special kinds; the cost, last
        // delivery and last-sale captions never vary.
        return includesVat ? u"Прод. цена #1 с ДДС:"_s : u"Прод. цена #1:"_s;
    case SalePriceKind::SalePrice2:
        return includesVat ? u"Прод. цена #2 с ДДС:"_s : u"Прод. цена #2:"_s;
    case SalePriceKind::LastDeliveryPrice:
        return u"Посл. доставна цена:"_s;
    case SalePriceKind::SpecialElsePrice1:
    case SalePriceKind::SpecialElsePrice2:
        return includesVat ? u"Специална цена с ДДС:"_s : u"Специална цена:"_s;
    case SalePriceKind::LastSaleElsePrice1:
    case SalePriceKind::LastSaleElsePrice2:
        return u"Посл. продажна цена:"_s;
    default:
        return u"Въведете цена:"_s;
    }
}

QString NoPriceCaption() {
    return u"въведете цена:"_s;
}

// Each client-dependent pair shares one right, and the manual kind needs the right to sell at
// another price.
std::optional<UserRight> RightOf(int kind) {
    switch (kind) {
    case SalePriceKind::CostPrice:
        return UserRight::SellAtCostPrice;
    case SalePriceKind::SalePrice1:
        return UserRight::SellAtPrice1;
    case SalePriceKind::SalePrice2:
        return UserRight::SellAtPrice2;
    case SalePriceKind::Manual:
        return UserRight::SellAtOtherPrice;
    case SalePriceKind::LastDeliveryPrice:
        return UserRight::SellAtLastDeliveryPrice;
    case SalePriceKind::SpecialElsePrice1:
    case SalePriceKind::SpecialElsePrice2:
        return UserRight::SellAtSpecialPrice;
    case SalePriceKind::LastSaleElsePrice1:
    case SalePriceKind::LastSaleElsePrice2:
        return UserRight::SellAtLastSellPrice;
    default:
        return std::nullopt;
    }
}

// Example: 120 with rate 20 and precision 2 gives 120 / 1.2 = 100.00. A price without VAT is
// returned unrounded.
double WithoutVat(double price, int includesVat, double vatRate, int precision) {
    if (!includesVat)
        return price;
    return RoundNumber(price / (1.0 + vatRate / 100.0), precision);
}

// A cost of 0 or less never counts, and an equal price is not below cost; for example price 10 and
// cost 12 give true.
bool IsBelowCost(double priceWithoutVat, double costPrice) {
    return costPrice > 0.0 && costPrice > priceWithoutVat;
}

} // namespace SalePriceProposal
