#pragma once

#include <QString>

// What a document hands the sale line dialog for one item line, and the line it starts from. A new
// record already holds the reset values.
struct st_sell_item_entry {
    int mode = 0;        // 0 a new line, 1 a change of an existing line
    int quick = 0;       // 1: the dialog closes at once with its proposed values
    int partner_id = 0;  // the document's client (0 none), for the client-dependent prices
    QString code;        // item code
    QString name;        // printed name; empty means the item's name
    QString description; // additional description
    double quantity = 1.0;
    int price_kind =
        1; // 0 cost, 1 and 2 sale price, 3 by hand, 4 last delivery, 5 and 6 special, 7 and 8 last sale
    double price = 0.0;        // unit price (a change passes the line's price)
    double discount = 0.0;     // line discount, percent
    double doc_discount = 0.0; // the document's whole-document discount, percent
    int warn_below_cost = 0;   // 1: warn when the price is below the cost price
    int discount_mode = 0;     // 0 or 1: a proposed item discount applies to a new line
    int price_precision = -1;  // decimals of sale prices; -1: the setting
    int cost_precision = -1;   // decimals of cost prices; -1: the setting
    int skip_price = 0;        // with quick 1: close at once even when no price was found

    // Gives every field its reset value.
    void Reset() { *this = st_sell_item_entry(); }
};
