#pragma once

#include <QString>

// The values of one document line, handed to CDBStockSellEntry::SetData. The five fields
// from secondary_units to transport_costs serve delivery lines; sale lines leave them empty and 0.
struct st_stock_sell_data {
    int seq_id = 0; // position of the line in the document
    QString item_code;
    QString item_name;
    QString item_description;
    int item_group = 0;
    double quantity = 0.0;
    QString item_units;
    int sel_price = 0;     // which of the item's prices the line was priced with
    double price = 0.0;    // unit price before discount
    double discount = 0.0; // percent
    double discount_sum = 0.0;
    double vat_sum = 0.0;
    int flag1 = 0; // three flags the documents set to 0; nothing interprets them
    int flag2 = 0;
    int flag3 = 0;
    QString vis_code; // the code shown for the item on the document
    int invoiced = 0;
    long long invoice_id = 0;
    QString secondary_units;
    double secondary_units_qtty = 0.0;
    double secondary_units_price = 0.0;
    double secondary_units_conv_coef = 0.0;
    double transport_costs = 0.0;
    double cost_price = 0.0;
};
