/*
 * Converts request lines to and from the row texts of the line list, and computes a line's amount.
 * Write and Read are not exact inverses: Read ignores the amount cell and reads a hidden price as
 * 0.
 */
#include "app/purchasing/RequestLineCells.h"

#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;

using RequestCell = st_request_line_cells;

double st_request_line::Amount() const {
    // Quantity is rounded to 5 places and price to 2 before they are multiplied, then the product
    // is rounded to 2. For example, 2.5 × 1.999 becomes 2.5 × 2.00 = 5.00.
    return RoundNumber(RoundNumber(quantity, 5) * RoundNumber(price, 2), 2);
}

QString RequestLineCells::HiddenText() {
    return u"скрито"_s;
}

st_request_line_cells RequestLineCells::Write(const st_request_line& line, bool hasPrices, bool showPrices) {
    st_request_line_cells cells;
    cells[RequestCell::SeqId] = QString::number(line.seqId);
    cells[RequestCell::Code] = line.code;
    cells[RequestCell::Name] = line.name;
    cells[RequestCell::Unit] = line.units;
    cells[RequestCell::Quantity] = RoundNumberAsStr(line.quantity, 5, 0);
    // Without prices, the price and amount cells are not set, so they stay as a fresh cells object
    // holds them.
    if (hasPrices) {
        cells[RequestCell::Price] = showPrices ? RoundNumberAsStr(line.price, 2, 2) : HiddenText();
        cells[RequestCell::Amount] = showPrices ? RoundNumberAsStr(line.Amount(), 2, 2) : HiddenText();
    }
    cells[RequestCell::Note] = line.note;
    cells[RequestCell::SupplierCode] = line.supplierCode;
    return cells;
}

st_request_line RequestLineCells::Read(const st_request_line_cells& cells) {
    st_request_line line;
    line.seqId = cells[RequestCell::SeqId].toInt();
    line.code = cells[RequestCell::Code];
    line.name = cells[RequestCell::Name];
    line.units = cells[RequestCell::Unit];
    line.quantity = CellNumber(cells[RequestCell::Quantity]);
    line.price = CellNumber(cells[RequestCell::Price]);
    line.note = cells[RequestCell::Note];
    line.supplierCode = cells[RequestCell::SupplierCode];
    return line;
}

double RequestLineCells::CellNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}
