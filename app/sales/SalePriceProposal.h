#pragma once

#include "app/data/UserRight.h"
#include "app/sales/PartnerItemLookup.h"

#include <QString>
#include <optional>

class CBrinvastelDoc;
struct st_stock_item;

// The price kinds of a sale line (its `sel_price`, and a client's default price).
namespace SalePriceKind {
enum : int {
    CostPrice = 0,
    SalePrice1 = 1,
    SalePrice2 = 2,
    Manual = 3,
    LastDeliveryPrice = 4,
    SpecialElsePrice1 = 5,
    SpecialElsePrice2 = 6,
    LastSaleElsePrice1 = 7,
    LastSaleElsePrice2 = 8,
};
} // namespace SalePriceKind

// A unit price a sale line is offered at, with the kind it is of and whether it includes VAT.
struct SalePrice {
    int kind = SalePriceKind::Manual;
    double price = 0.0;
    int includesVat = 0; // 1: the price is divided by the VAT factor before it reaches the line
};

// What the client-dependent kinds are offered from.
struct ClientPrices {
    std::optional<PartnerItemLookup::SpecialPrice> special; // the client's special price of the item
    double lastSale = 0.0; // the item's price in the client's newest stock note; 0 when none
    bool failed = false;   // a lookup failed (reported): nothing is proposed
};

// The price proposals and price rules of the sale line dialog, without widgets.
namespace SalePriceProposal {

// Reads what the kind needs of the client's prices of the item (nothing for the other kinds).
ClientPrices LoadClientPrices(CBrinvastelDoc& doc, int kind, const QString& code, int partnerId);

// The price a new line of the kind is proposed at, rounded to the sale-price precision: the kind's
// price of the item; cost and last delivery prices only for a user who sees cost prices (else 0);
// 0 for a manual kind or a kind outside the table. A special price keeps its own VAT flag; without
// a special or last sale price the line falls back to sale price 1 or 2 (kind 1 or 2), which keeps
// that price's VAT flag.
SalePrice ForNewLine(int kind, const st_stock_item& item, const ClientPrices& client, bool seesCostPrices,
                     int precision);

// A changed line keeps its own price, which is without VAT; a cost or last delivery price is
// cleared to 0 for a user who does not see cost prices.
SalePrice ForChangedLine(int kind, double price, bool seesCostPrices);

// The price a kind chosen from the dialog's price menu gives, rounded: sale price 1 or 2 with its
// VAT flag, the cost price (a recipe's last computed one), the last delivery price, or 0 for the
// manual kind.
SalePrice ForChosenKind(int kind, const st_stock_item& item, int precision);

// Whether the price menu offers the kind for the item: sale prices above 0, a last delivery price
// above 0 of an item that is no recipe; the cost and manual kinds always.
bool IsOffered(int kind, const st_stock_item& item);

// The caption of the price: by kind, with the "с ДДС" form for a VAT-inclusive sale or special price.
QString Caption(int kind, int includesVat);
// The caption once the dialog found no price and asks for one.
QString NoPriceCaption();

// The right a line of the kind needs; none for a kind outside the table.
std::optional<UserRight> RightOf(int kind);

// The price without VAT: a VAT-inclusive price divided by (1 + rate / 100), rounded to the precision.
double WithoutVat(double price, int includesVat, double vatRate, int precision);

// True when a cost price above 0 is above the price without VAT.
bool IsBelowCost(double priceWithoutVat, double costPrice);

} // namespace SalePriceProposal
