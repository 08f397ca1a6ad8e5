#pragma once

#include "app/sales/st_sell_line_cells.h"

#include <QString>

class SaleLineStore;
struct st_stock_item;

// What the sale line dialog answers for an item line.
struct SaleItemLineValues {
    double quantity = 1.0;
    double price = 0.0; // unit price without VAT
    int priceKind = 0;
    double discount = 0.0; // percent
    QString name;
    QString description;
};

// What the free-text line dialog answers.
struct SaleFreeLineValues {
    QString code;
    QString name;
    QString unit;
    double quantity = 1.0;
    double price = 0.0;
    double discount = 0.0; // percent
};

// Builds and changes the cells of sale lines from what the line dialogs answered, at the view's
// price and cost precisions. A document discount and line discounts exclude each other: while the
// document has a discount of its own, the lines built or changed here carry none.
class SaleLineBuilder {
public:
    SaleLineBuilder(int pricePrecision, int costPrecision, double documentDiscount);

    // A new item line numbered `lineNumber`; clientCode is the client's own code for the item
    // (empty unless partner codes are in use).
    st_sell_line_cells ItemLine(const st_stock_item& item, const SaleItemLineValues& values, int lineNumber,
                                const QString& clientCode) const;
    // A scanned item already on the document: the quantity is added to the line and its value
    // recomputed from its own price and discount. False when the row is no line.
    bool AddQuantity(SaleLineStore& lines, int row, double quantity) const;
    // A changed item line: name, description, kind, quantity, price, discount, value and the
    // client's code; code, unit, number, group and cost stay. False when the row is no line.
    bool ChangeItemLine(SaleLineStore& lines, int row, const SaleItemLineValues& values,
                        const QString& clientCode) const;

    // A new free-text line numbered `lineNumber`: manual price kind, group 0, no cost.
    st_sell_line_cells FreeLine(const SaleFreeLineValues& values, int lineNumber) const;
    // A changed free-text line: code, name, unit, quantity, price, discount and value; the
    // client's code is emptied; what the line knows of an item stays. False when the row is no line.
    bool ChangeFreeLine(SaleLineStore& lines, int row, const SaleFreeLineValues& values) const;

    // The cost of one unit a line of this item carries: the last delivery price for a service or
    // a recipe without stock, else the cost price.
    static double UnitCost(const st_stock_item& item);

private:
    // Writes the quantity, price, discount and value cells.
    void FillAmounts(st_sell_line_cells& line, double quantity, double price, double discount) const;
    double LineDiscount(double discount) const { return m_documentDiscount > 0 ? 0.0 : discount; }

    int m_pricePrecision;
    int m_costPrecision;
    double m_documentDiscount;
};
