#pragma once

#include <QString>
#include <optional>

class CBrinvastelDoc;

// The item data a client has of its own, as the partner item data list stores them: a special
// price (`stock_prices`) and the client's own code of the item (`stock_codes`). Where a client has
// several records of one item, the first stored one counts.
namespace PartnerItemLookup {

// A client's special price of an item.
struct SpecialPrice {
    double price = 0.0;
    int includesVat = 0; // 1 when the price includes VAT
};

// The client's special price of the item; none for no client, an empty code or no record. *ok is
// false only after a reported failure.
std::optional<SpecialPrice> FindSpecialPrice(CBrinvastelDoc& doc, const QString& code, int partnerId,
                                             bool* ok = nullptr);

// The client's own code of the item; empty for no client, an empty code, no record or after a
// reported failure (*ok false only then).
QString FindPartnerCode(CBrinvastelDoc& doc, int partnerId, const QString& code, bool* ok = nullptr);

} // namespace PartnerItemLookup
