#include "app/purchasing/RequestLineCells.h"

#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;

using Cell = st_request_line_cells;

double st_request_line::Amount() const {
    return RoundNumber(RoundNumber(quantity, 5) * RoundNumber(price, 2), 2);
}

QString RequestLineCells::HiddenText() {
    return u"скрито"_s;
}

st_request_line_cells RequestLineCells::Write(const st_request_line& line, bool hasPrices, bool showPrices) {
    st_request_line_cells cells;
    cells[Cell::SeqId] = QString::number(line.seqId);
    cells[Cell::Code] = line.code;
    cells[Cell::Name] = line.name;
    cells[Cell::Unit] = line.units;
    cells[Cell::Quantity] = RoundNumberAsStr(line.quantity, 5, 0);
    if (hasPrices) {
        cells[Cell::Price] = showPrices ? RoundNumberAsStr(line.price, 2, 2) : HiddenText();
        cells[Cell::Amount] = showPrices ? RoundNumberAsStr(line.Amount(), 2, 2) : HiddenText();
    }
    cells[Cell::Note] = line.note;
    cells[Cell::SupplierCode] = line.supplierCode;
    return cells;
}

st_request_line RequestLineCells::Read(const st_request_line_cells& cells) {
    st_request_line line;
    line.seqId = cells[Cell::SeqId].toInt();
    line.code = cells[Cell::Code];
    line.name = cells[Cell::Name];
    line.units = cells[Cell::Unit];
    line.quantity = CellNumber(cells[Cell::Quantity]);
    line.price = CellNumber(cells[Cell::Price]);
    line.note = cells[Cell::Note];
    line.supplierCode = cells[Cell::SupplierCode];
    return line;
}

double RequestLineCells::CellNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}
