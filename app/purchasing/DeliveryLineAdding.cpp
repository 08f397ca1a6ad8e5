/*
 * Builds and adjusts delivery lines as the add commands need them, keeping the document's sign
 * rule. PickedLine makes a new line from a stock item. StepQuantity moves an existing line one
 * unit further, or one secondary unit when the line counts in one. MixesSigns checks a proposed
 * quantity together with every stored line before a line is accepted. All line values come from
 * DeliveryLineCells, so they match the line dialog's arithmetic.
 */
#include "app/purchasing/DeliveryLineAdding.h"

#include "app/purchasing/DeliveryLineCells.h"
#include "app/purchasing/DeliveryLinePrices.h"
#include "helperfunc/Numbers.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace DeliveryLineAdding {

using Cell = st_supply_line_cells;

double SignedQuantity(double quantity, bool isReturn) {
    // A return is forced negative whatever sign it is given, so 3 or -3 both become -3. A delivery
    // quantity is passed through unchanged, with no forcing to positive.
    return isReturn ? -std::fabs(quantity) : quantity;
}

st_supply_line_cells PickedLine(const st_stock_item& item, double quantity, bool isReturn, int precision) {
    st_supply_line_cells line;
    line.Reset();
    line[Cell::Code] = item.code;
    line[Cell::Name] = item.stock_name;
    line.itemRow = item.rowid;
    line[Cell::Unit] = item.units;
    // Quantities keep up to 5 decimals with no minimum. The price uses the document's precision
    // and shows at least 2 decimals.
    line[Cell::Quantity] = RoundNumberAsStr(SignedQuantity(quantity, isReturn), 5, 0);
    line[Cell::Price] = RoundNumberAsStr(item.last_price, precision, 2);
    line[Cell::Discount] = u"0"_s;
    line[Cell::Value] = DeliveryLineCells::LineValueText(line[Cell::Price], line[Cell::Quantity],
                                                         line[Cell::Discount], precision);
    return line;
}

void StepQuantity(st_supply_line_cells& line, bool isReturn, int precision) {
    using DeliveryLineCells::CellNumber;
    // The step follows the document's kind, so a return line grows more negative: -2 becomes -3.
    const double step = isReturn ? -1.0 : 1.0;
    double quantity = CellNumber(line[Cell::Quantity]) + step;
    // A line counted in a secondary unit takes one more of that unit, its quantity converted as the
    // line dialog converts it, so that its secondary quantity times its factor stays its quantity.
    if (DeliveryLineCells::InSecondaryUnit(line)) {
        const double secondary = CellNumber(line[Cell::SecondaryQuantity]) + step;
        line[Cell::SecondaryQuantity] = RoundNumberAsStr(secondary, 5, 0);
        // The base quantity is recomputed from the new secondary quantity rather than stepped by
        // 1. With a factor of 12, going from 3 to 4 secondary units makes the quantity 48.
        quantity = DeliveryLinePrices::FromSecondaryUnit(secondary, CellNumber(line[Cell::SecondaryPrice]),
                                                         CellNumber(line[Cell::ConversionFactor]), precision)
                       .quantity;
    }
    line[Cell::Quantity] = RoundNumberAsStr(quantity, 5, 0);
    line[Cell::Value] = DeliveryLineCells::LineValueText(line[Cell::Price], line[Cell::Quantity],
                                                         line[Cell::Discount], precision);
}

bool MixesSigns(const DeliveryLineStore& lines, double quantity, bool isReturn) {
    // A quantity of 0 has the wrong sign for neither kind, so it never causes a refusal by itself.
    const auto wrongSign = [isReturn](double value) { return isReturn ? value > 0 : value < 0; };
    // The proposed quantity is checked before the stored lines. A stored line whose quantity text
    // is not a number reads as 0 and passes.
    if (wrongSign(quantity))
        return true;
    for (int row = 0; row < lines.LineCount(); ++row)
        if (wrongSign(DeliveryLineCells::CellNumber(lines.GetCell(row, Cell::Quantity))))
            return true;
    return false;
}

QString MixedSignsMessage() {
    return u"Един документ не може да съдържа едновременно доставени и върнати количества.\n\n"
           u"Доставката приема само положителни количества, а връщането - само отрицателни."_s;
}

} // namespace DeliveryLineAdding
