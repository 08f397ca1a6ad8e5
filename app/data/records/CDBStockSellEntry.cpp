/*
 * Fills a sale line from its stored record and computes the line's discounted amount.
 */
#include "app/data/records/CDBStockSellEntry.h"

#include "helperfunc/Numbers.h"

// precision is not copied, so the line keeps the document's precision.
void CDBStockSellEntry::SetData(const st_stock_sell_data& data) {
    seq_id = data.seq_id;
    item_code = data.item_code;
    item_name = data.item_name;
    item_description = data.item_description;
    item_group = data.item_group;
    quantity = data.quantity;
    item_units = data.item_units;
    sel_price = data.sel_price;
    price = data.price;
    discount = data.discount;
    discount_sum = data.discount_sum;
    vat_sum = data.vat_sum;
    flag1 = data.flag1;
    flag2 = data.flag2;
    flag3 = data.flag3;
    vis_code = data.vis_code;
    invoiced = data.invoiced;
    invoice_id = data.invoice_id;
    secondary_units = data.secondary_units;
    secondary_units_qtty = data.secondary_units_qtty;
    secondary_units_price = data.secondary_units_price;
    secondary_units_conv_coef = data.secondary_units_conv_coef;
    transport_costs = data.transport_costs;
    cost_price = data.cost_price;
}

double CDBStockSellEntry::GetLineTotal() const {
    // Example at precision 2: quantity 3, price 1.256, discount_sum 0.10 gives 3 × 1.26 − 0.10 =
    // 3.68.
    const double amount =
        RoundNumber(quantity, 5) * RoundNumber(price, precision) - RoundNumber(discount_sum, precision);
    // The final rounding removes the float error of the product and subtraction, e.g.
    // 3.6799999999999997 becomes 3.68.
    return RoundNumber(amount, precision);
}
