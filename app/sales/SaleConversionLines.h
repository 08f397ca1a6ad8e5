#pragma once

#include "app/sales/st_sell_line_cells.h"

#include <QList>

class CGenericSellDoc;
class CDBStockSellEntry;

// The lines a conversion shows, made from the lines of its source document.
namespace SaleConversionLines {

struct Settings {
    int pricePrecision = 2;
    int costPrecision = 2;
    // An invoice for a proforma: every line is taken, without the client's code and the cost
    // (a proforma stores neither). Otherwise only lines not yet invoiced are taken.
    bool fromProforma = false;
};

// The cells of one source line. While the source has a document discount, the line shows its
// amount before discount and no discount of its own: the document discount replaces the line
// discounts in the totals, so the new document adds up to the source's amounts.
st_sell_line_cells Cells(const CDBStockSellEntry& line, double documentDiscount, const Settings& settings);

// The cells of every line the conversion takes, in the source's order.
QList<st_sell_line_cells> TakenLines(const CGenericSellDoc& source, const Settings& settings);

} // namespace SaleConversionLines
