/*
 * Turns the view's delivery header and its lines list into an in-memory sell document, one line
 * per list row in list order. The header fields are copied first, then each row's cell texts are
 * parsed into a stock entry. When the lines are to be written, each row's item is reloaded from
 * the data before its line is added. A failed reload abandons the whole document and answers null,
 * so a partial delivery is never returned.
 */
#include "app/purchasing/DeliveryDocumentBuilder.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/RequiredItem.h"
#include "app/data/records/CGenericSellDoc.h"
#include "app/data/records/st_stock_item.h"
#include "app/purchasing/DeliveryLineCells.h"
#include "app/purchasing/DeliveryLineStore.h"
#include "helperfunc/Numbers.h"

namespace {

// The item is read so that one deleted meanwhile is refused before the save begins (the save stores
// the item's name, group and unit as they stand in its transaction): prices at the setting's
// precision, the firm's stock.
constexpr int BuilderSalePrecision = -1;
constexpr int BuilderFirmStock = -2;

} // namespace

std::unique_ptr<CGenericSellDoc> BuildDeliveryDocument(CBrinvastelDoc& doc,
                                                       const DeliveryDocumentHeader& header,
                                                       const DeliveryLineStore& lines) {
    using Cell = st_supply_line_cells;
    using DeliveryLineCells::CellNumber;
    const int p = header.pricePrecision;
    auto document = std::make_unique<CGenericSellDoc>();
    document->doc_id = header.docId;
    document->doc_dt = header.date;
    document->pay_dt = header.payDate;
    document->discount = header.discountPercent;
    document->partner = header.supplier;
    document->firm = header.firm;
    document->given_by = header.givenBy;
    document->received_by = header.receivedBy;
    document->transported_by = header.carrier;
    document->precision = p;
    // VAT is charged on the lines only when both the firm and the supplier are VAT-registered and
    // the header carries a VAT total above 0.
    const bool vatApplies = header.firm.vat_registered != 0 && header.supplier.partner_vat_registered != 0 &&
                            header.vatAmount > 0.0;

    for (int row = 0; row < lines.LineCount(); ++row) {
        const st_supply_line_cells cells = lines.Line(row);
        st_stock_item item;
        // Load must answer exactly 1; any other result drops the document built so far (the
        // unique_ptr frees it) and answers null. When linesWritten is false the item is never
        // read.
        if (header.linesWritten && RequiredItem::Load(doc, cells[Cell::Code], &item, 0, p,
                                                      BuilderSalePrecision, BuilderFirmStock) != 1)
            return nullptr;
        CDBStockSellEntry line;
        line.seq_id = cells[Cell::SeqId].toInt();
        line.item_code = cells[Cell::Code];
        line.item_name = cells[Cell::Name];
        line.begun_row = cells.itemRow;
        line.item_units = cells[Cell::Unit];
        // Without a reload (linesWritten false) the item keeps its default-constructed group.
        line.item_group = item.stock_group;
        line.quantity = CellNumber(cells[Cell::Quantity]);
        line.price = CellNumber(cells[Cell::Price]);
        line.discount = RoundNumber(CellNumber(cells[Cell::Discount]), 2);
        // The document's discount wins over the line's own: a 5 % document discount with a 10 %
        // line discount gives 5 %; a line discount counts only when the document has none.
        const double percent = header.discountPercent > 0.0 ? header.discountPercent
                               : line.discount > 0.0        ? line.discount
                                                            : 0.0;
        // Worked number: 5 % on price 2.00 times 10 units stores a discount sum of 1.00, left
        // unrounded here.
        line.discount_sum = percent / 100.0 * line.price * line.quantity;
        line.transport_costs = CellNumber(cells[Cell::Transport]);
        if (vatApplies && line.price > 0.0)
            line.vat_sum = header.vatRate / 100.0 * (line.price * line.quantity - line.discount_sum);
        // Only a line that counts in a secondary unit stores one; the others store none.
        if (DeliveryLineCells::InSecondaryUnit(cells)) {
            line.secondary_units = cells[Cell::SecondaryUnit];
            line.secondary_units_qtty = CellNumber(cells[Cell::SecondaryQuantity]);
            line.secondary_units_price = CellNumber(cells[Cell::SecondaryPrice]);
            line.secondary_units_conv_coef = CellNumber(cells[Cell::ConversionFactor]);
        }
        document->AddLine(&line);
    }
    return document;
}
