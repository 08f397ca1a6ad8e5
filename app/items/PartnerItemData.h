#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

class CBrinvastelDoc;

// The item data kept per partner: the partner's own codes of items (`stock_codes`), trade
// discounts (`stock_discounts`) and special prices (`stock_prices`), read and stored for the
// partner item data list.
namespace PartnerItemData {

enum Mode : int { Codes = 0, Discounts = 1, Prices = 2 };

// A partner's value of an item: the code (Codes), the discount (Discounts) or the price with its
// VAT flag (Prices).
struct Value {
    QString code;
    double number = 0.0;
    int includesVat = 0;
};

// One stored record as the list shows it.
struct Row {
    QString itemCode;
    QString itemName;    // empty when the item is no longer stored
    QString value;       // the code, DiscountText or PriceText
    int includesVat = 0; // prices: 1 when the price includes VAT
    int partnerId = 0;
    QString partnerName; // empty when the partner is no longer stored
    qint64 recId = 0;    // the record's row
    Value stored;        // its value as read
};

// The mode's records of one partner (partnerId 0: of every partner) in which the item code, the
// item name, the partner's code or (for every partner) the partner's name hold the search text in
// any letter case; an empty search keeps every record. Ordered by item name, item code and partner
// name. False after a reported failure (*out is then empty).
bool Load(CBrinvastelDoc& doc, int mode, int partnerId, const QString& search, std::vector<Row>* out);

// A discount as the list shows it: two decimals.
QString DiscountText(double discount);
// A price as the list shows it: the sale-price precision, at least two decimals.
QString PriceText(double price);

// The decimals of the number column that holds a mode's value (discounts or prices).
int ValueDecimals(int mode);
// False, after its report, when the item's code or the value cannot be stored as it stands (a
// text outside code page 1251, a number that is not finite or too large for its column).
bool IsStorable(int mode, const QString& itemCode, const Value& value);

// The record of the item and partner that Update and Add change (the first one), as Load reads it
// into *out; false when there is none or after a reported failure.
bool Find(CBrinvastelDoc& doc, int mode, const QString& itemCode, int partnerId, Row* out);

// Changes the record the list loaded (`loaded`, its value as read) to the value (a discount rounded
// to two decimals, a price to the sale-price precision): only what the operator changed is written,
// each while the record still holds what was loaded or already the operator's value. True when
// stored; false after a reported failure, or a refusal in the operator's words with nothing stored:
// the record deleted meanwhile (with its item), another record under its row, or a field changed
// meanwhile to something else.
bool Update(CBrinvastelDoc& doc, int mode, const Row& loaded, const Value& value);

// Gives the item the value for the partner in one transaction: the first record of the item and
// partner changes, or a record is inserted when there is none. The item must still be the one of
// `itemName`, the name it was picked with (codes are given again). True when committed; false after
// a reported failure (nothing changed).
bool Add(CBrinvastelDoc& doc, int mode, const QString& itemCode, const QString& itemName, int partnerId,
         const Value& value);

} // namespace PartnerItemData
