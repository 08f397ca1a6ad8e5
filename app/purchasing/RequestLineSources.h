#pragma once

#include <QString>
#include <QStringList>

class CBrinvastelDoc;
struct st_stock_item;

// Where the values of a request line come from: the unit price by its source and the supplier
// codes kept for the item.
class RequestLineSources {
public:
    // The price sources of a request line.
    enum PriceSource : int {
        NoPrices = -1,
        CostPrice = 0,
        SalePrice1 = 1,
        SalePrice2 = 2,
        Manual = 3, // typed by the operator
        LastDelivery = 4,
    };

    // The unit price the source gives for the item: a sale price that includes VAT is taken
    // without it at the rate; a typed price starts at 0.
    static double PriceFor(int source, const st_stock_item& item, double vatRate);
    // The codes partners use for the item (`stock_codes`), those of the partner when partnerId is
    // above 0, else every partner's, in the order read. *ok is false after a reported failure.
    static QStringList SupplierCodes(CBrinvastelDoc& doc, const QString& itemCode, int partnerId,
                                     bool* ok = nullptr);
};
