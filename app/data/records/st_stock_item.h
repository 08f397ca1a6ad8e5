#pragma once

#include <QString>
#include <QtGlobal>

// One item of the `stocks` table: a good, material, product or service. A new record already
// holds the reset values; an item that was not found reads as one (its name is "-").
struct st_stock_item {
    QString code;
    QString stock_name = QStringLiteral("-");
    int stock_group = 0; // id of its group; 0 = none
    QString units = QStringLiteral("-");
    double quantity = 0.0;       // of the whole firm, or of one store when loaded for a store
    double total_quantity = 0.0; // always of the whole firm
    double min_quantity = 0.0;
    double cost_price = 0.0;
    double price_1 = 0.0;
    double price_2 = 0.0;
    double work_costs = 0.0;
    double last_price = 0.0; // for a product: the last computed cost price
    int is_material = 0;
    int is_recipe = 0;
    int is_service = 0;
    int is_hidden = 0;
    int is_dirty = 1; // the product's cost price must be computed again
    QString barcode;
    int use_secondary_unit = 0;
    QString secondary_unit;
    double unit_conv_coef = 0.0; // a loaded item always has its stored coefficient (1 by default)
    QString location;
    int price1_vat = 0;
    int price2_vat = 0;
    QString description;
    // The stored row the item was read from (its rowid); 0 for a record not read from one.
    qint64 rowid = 0;

    // Gives every field its blank value.
    void Reset() { *this = st_stock_item(); }
};
