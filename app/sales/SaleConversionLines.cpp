/*
 * Turns the lines of a source sale document into the cell texts a conversion shows. TakenLines
 * walks the source lines in order, keeps those the settings allow and builds each one with Cells.
 * It passes the source's document discount to Cells, so each line decides from that whether to
 * show its own discount.
 */
#include "app/sales/SaleConversionLines.h"

#include "app/data/records/CGenericSellDoc.h"
#include "app/sales/SaleLineAmounts.h"
#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;
using SaleLineAmounts::SignedRoundAsStr;
using Cell = st_sell_line_cells;

namespace SaleConversionLines {

st_sell_line_cells Cells(const CDBStockSellEntry& line, double documentDiscount, const Settings& settings) {
    const int p = settings.pricePrecision;
    st_sell_line_cells cells;
    cells.Reset();
    cells[Cell::Code] = line.item_code;
    cells.itemName = line.begun_name;
    cells.itemRow = line.begun_row;
    cells[Cell::Name] = line.item_name;
    cells[Cell::Unit] = line.item_units;
    cells[Cell::Description] = line.item_description;
    cells[Cell::Quantity] = SignedRoundAsStr(line.quantity, 5, 0);
    cells[Cell::Price] = SignedRoundAsStr(line.price, p, 2);
    // Here the value ignores line.discount entirely: 2 × 5.00 with a 10% line discount shows 10.00
    // and a discount of 0.
    if (documentDiscount != 0) {
        cells[Cell::Discount] = u"0"_s;
        cells[Cell::Value] = SignedRoundAsStr(line.price * line.quantity, p, 2);
    } else {
        cells[Cell::Discount] = line.discount == 0 ? u"0"_s : SignedRoundAsStr(line.discount, 2, 0);
        cells[Cell::Value] = SignedRoundAsStr(line.GetLineTotal(), p, 2);
    }
    // For a proforma source, the client-code and cost cells keep the values Reset gave them.
    if (!settings.fromProforma) {
        cells[Cell::ClientCode] = line.vis_code;
        cells[Cell::CostPrice] = RoundNumberAsStr(line.cost_price, settings.costPrecision, 2);
    }
    cells[Cell::LineNumber] = RoundNumberAsStr(line.seq_id, 0, 0);
    cells[Cell::PriceKind] = RoundNumberAsStr(line.sel_price, 0, 0);
    cells[Cell::Group] = RoundNumberAsStr(line.item_group, 0, 0);
    return cells;
}

QList<st_sell_line_cells> TakenLines(const CGenericSellDoc& source, const Settings& settings) {
    QList<st_sell_line_cells> taken;
    for (const CDBStockSellEntry& line : source.GetLines()) {
        // A line with any nonzero invoiced value is skipped unless the source is a proforma.
        if (settings.fromProforma || line.invoiced == 0)
            taken.append(Cells(line, source.discount, settings));
    }
    return taken;
}

} // namespace SaleConversionLines
