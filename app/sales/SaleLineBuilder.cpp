/*
 * Turns the answers of the item and free-text line dialogs into the text cells of a sale line, and
 * rewrites lines already held in a SaleLineStore. Every method that builds or changes a line from
 * dialog answers ends in FillAmounts, which writes quantity, price and discount as rounded texts
 * and derives the value cell from those texts. The methods that change stored lines check the row
 * first, so a row outside the store answers false and leaves the store untouched. Each of them
 * copies the line out with Line, edits the copy and writes it back whole with SetLine.
 */
#include "app/sales/SaleLineBuilder.h"

#include "app/data/records/st_stock_item.h"
#include "app/sales/SaleLineAmounts.h"
#include "app/sales/SaleLineStore.h"

using Cell = st_sell_line_cells;
using namespace SaleLineAmounts;

SaleLineBuilder::SaleLineBuilder(int pricePrecision, int costPrecision, double documentDiscount)
    : m_pricePrecision(pricePrecision), m_costPrecision(costPrecision), m_documentDiscount(documentDiscount) {
}

void SaleLineBuilder::FillAmounts(st_sell_line_cells& line, double quantity, double price,
                                  double discount) const {
    line[Cell::Quantity] = SignedRoundAsStr(quantity, 5, 0);
    line[Cell::Price] = SignedRoundAsStr(price, m_pricePrecision, 2);
    // LineDiscount drops the line discount while the document has one above 0: a document discount
    // of 5 turns a line discount of 10 into 0, while a document discount of 0 keeps the 10.
    line[Cell::Discount] = SignedRoundAsStr(LineDiscount(discount), 2, 0);
    // The value is worked out from the texts just written, not from the raw doubles, so it follows
    // the same rounding the line shows.
    line[Cell::Value] =
        LineValueText(line[Cell::Quantity], line[Cell::Price], line[Cell::Discount], m_pricePrecision);
}

st_sell_line_cells SaleLineBuilder::ItemLine(const st_stock_item& item, const SaleItemLineValues& values,
                                             int lineNumber, const QString& clientCode) const {
    st_sell_line_cells line;
    // Reset first, so any cell this method does not set starts from the record's reset state.
    line.Reset();
    line[Cell::LineNumber] = QString::number(lineNumber);
    line[Cell::PriceKind] = QString::number(values.priceKind);
    line[Cell::Code] = item.code;
    line.itemName = item.stock_name;
    // The item's row is kept beside the cells so the store can still find this line by item after
    // the item's code changes.
    line.itemRow = item.rowid;
    line[Cell::Name] = values.name;
    line[Cell::Description] = values.description;
    line[Cell::Unit] = item.units;
    FillAmounts(line, values.quantity, values.price, values.discount);
    line[Cell::ClientCode] = clientCode;
    line[Cell::Group] = QString::number(item.stock_group);
    // Cost comes from UnitCost and is rounded at the cost precision, not the price precision.
    line[Cell::CostPrice] = SignedRoundAsStr(UnitCost(item), m_costPrecision, 2);
    return line;
}

bool SaleLineBuilder::AddQuantity(SaleLineStore& lines, int row, double quantity) const {
    if (row < 0 || row >= lines.LineCount())
        return false;
    st_sell_line_cells line = lines.Line(row);
    // The held quantity text is read back as a number and the scanned quantity added, e.g. 2.5
    // held plus 1 gives 3.5; price and discount stay as stored, so the document-discount rule is
    // not applied again here.
    const double sum = CellNumber(line[Cell::Quantity]) + quantity;
    line[Cell::Quantity] = SignedRoundAsStr(sum, 5, 0);
    line[Cell::Value] =
        LineValueText(line[Cell::Quantity], line[Cell::Price], line[Cell::Discount], m_pricePrecision);
    return lines.SetLine(row, line);
}

bool SaleLineBuilder::ChangeItemLine(SaleLineStore& lines, int row, const SaleItemLineValues& values,
                                     const QString& clientCode) const {
    if (row < 0 || row >= lines.LineCount())
        return false;
    // Only the cells named below are written on the copy, so code, unit, line number, group, cost,
    // item name and item row keep their stored values.
    st_sell_line_cells line = lines.Line(row);
    line[Cell::Name] = values.name;
    line[Cell::Description] = values.description;
    line[Cell::PriceKind] = QString::number(values.priceKind);
    FillAmounts(line, values.quantity, values.price, values.discount);
    line[Cell::ClientCode] = clientCode;
    return lines.SetLine(row, line);
}

st_sell_line_cells SaleLineBuilder::FreeLine(const SaleFreeLineValues& values, int lineNumber) const {
    st_sell_line_cells line;
    line.Reset();
    line[Cell::LineNumber] = QString::number(lineNumber);
    line[Cell::PriceKind] = QStringLiteral("3");
    line[Cell::Code] = values.code;
    line[Cell::Name] = values.name;
    line[Cell::Unit] = values.unit;
    FillAmounts(line, values.quantity, values.price, values.discount);
    // Group 0 is one of the two tests IsFreeTextLine makes; the other is an item row not above 0.
    line[Cell::Group] = QStringLiteral("0");
    line[Cell::CostPrice] = QStringLiteral("0");
    return line;
}

bool SaleLineBuilder::ChangeFreeLine(SaleLineStore& lines, int row, const SaleFreeLineValues& values) const {
    if (row < 0 || row >= lines.LineCount())
        return false;
    st_sell_line_cells line = lines.Line(row);
    line[Cell::Code] = values.code;
    line[Cell::Name] = values.name;
    line[Cell::Unit] = values.unit;
    FillAmounts(line, values.quantity, values.price, values.discount);
    // The client's code belongs to an item, so a free-text line drops it, while the item name and
    // row on the copy are left as stored.
    line[Cell::ClientCode].clear();
    return lines.SetLine(row, line);
}

// A service always takes its last price; an item that is no recipe, or a recipe whose total
// quantity is above 0, takes its cost price; only a recipe with a total quantity of 0 or less
// falls back to the last price.
double SaleLineBuilder::UnitCost(const st_stock_item& item) {
    if (item.is_service != 0)
        return item.last_price;
    if (item.is_recipe == 0 || item.total_quantity > 0)
        return item.cost_price;
    return item.last_price;
}
