#pragma once

#include "app/purchasing/st_offer_line.h"

#include <QByteArray>
#include <QStringList>

class CBrinvastelDoc;
struct st_stock_item;

// The lines a whole item group adds to an offer: the codes of the groups' shown items and the
// unit price each line takes by the chosen price kind.
namespace OfferGroupLines {

// The codes of the items of the groups (ids "3, 7, 12") that are not hidden, by name and code.
// False after a reported failure.
bool LoadGroupCodes(CBrinvastelDoc& doc, const QByteArray& groupIds, QStringList* codes);

// The unit price without VAT of a group line of the kind, rounded to the precision: 0 the cost
// price and 4 the last delivery price (0 without cost access); 1 and 5 sale price 1, 2 and 6 sale
// price 2, each without its VAT when it includes it; 7 and 8 the item's last sale price to the
// customer, else sale price 2 as stored; 0 for any other kind (a price typed by hand).
double UnitPrice(CBrinvastelDoc& doc, const st_stock_item& item, int kind, int customerId, bool costAccess,
                 double vatRate, int precision);

// A group line of the item: code, name and unit, quantity 1, the price, discount 0 and its value.
st_offer_line MakeLine(const st_stock_item& item, double price, int key, int precision);

} // namespace OfferGroupLines
