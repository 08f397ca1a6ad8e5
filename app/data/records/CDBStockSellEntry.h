#pragma once

#include "app/data/records/st_stock_sell_data.h"

#include <QString>

// One line of a sale or delivery document held in memory. The owning views read and write the
// fields directly; the amounts of the line are computed at the line's precision.
class CDBStockSellEntry {
public:
    // An empty line: texts empty, numbers and flags 0, precision 2.
    CDBStockSellEntry() = default;
    CDBStockSellEntry(const CDBStockSellEntry&) = default;
    CDBStockSellEntry& operator=(const CDBStockSellEntry&) = default;
    virtual ~CDBStockSellEntry() = default;

    // Takes every field from the record; the precision stays as it was.
    void SetData(const st_stock_sell_data& data);

    // The line's amount after discount: quantity (5 decimals) times price, less the discount
    // amount (both at the line's precision), rounded to the line's precision.
    double GetLineTotal() const;
    // Price times quantity, not rounded.
    double GetAmountBeforeDiscount() const { return price * quantity; }

    double GetPrice() const { return price; }
    int GetSeqID() const { return seq_id; }
    double GetQuantity() const { return quantity; }
    double GetDiscountSum() const { return discount_sum; }
    double GetDiscount() const { return discount; }
    int GetItemGroup() const { return item_group; }
    int GetSelPrice() const { return sel_price; }
    QString GetItemCode() const { return item_code; }
    QString GetItemName() const { return item_name; }
    QString GetItemUnits() const { return item_units; }
    double GetSecondaryUnitsQtty() const { return secondary_units_qtty; }
    double GetSecondaryUnitsPrice() const { return secondary_units_price; }
    double GetSecondaryUnitsConvCoef() const { return secondary_units_conv_coef; }
    double GetTransportCosts() const { return transport_costs; }

    double discount_sum = 0.0; // discount amount of the line
    double discount = 0.0;     // percent
    double vat_sum = 0.0;
    int sel_price = 0; // which of the item's prices the line was priced with
    int seq_id = 0;    // position of the line in the document
    double quantity = 0.0;
    QString item_code;
    QString item_name;
    int item_group = 0;
    QString item_units;
    double price = 0.0; // unit price before discount
    double cost_price = 0.0;
    int flag1 = 0; // three flags the documents set to 0; nothing interprets them
    int flag2 = 0;
    int flag3 = 0;
    int precision = 2; // decimals of the line's amounts; the document's once the line joins one
    QString vis_code;  // the code shown for the item on the document
    int invoiced = 0;  // 1 when this stock-note line has been taken into an invoice
    long long invoice_id = 0;
    // Delivery lines only.
    QString secondary_units;
    double secondary_units_qtty = 0.0;
    double secondary_units_price = 0.0;
    double secondary_units_conv_coef = 0.0;
    double transport_costs = 0.0;
    QString item_description;
    // The item the line was taken from (or the document was read with): its name then, empty for a
    // free-text line, and its row (`stocks.rowid`, 0 when unknown). A document is stored only while
    // the code still names that item, renamed or not (RequiredItem::BegunLine).
    QString begun_name;
    qint64 begun_row = 0;
};
