#include "app/data/records/CGenericSellDoc.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/SecondaryUnitLine.h"

CGenericSellDoc::CGenericSellDoc()
    : doc_dt(QDateTime::currentDateTime()), recv_dt(doc_dt), pay_dt(doc_dt), tax_event_dt(OleZeroDate()),
      spare_dt(OleZeroDate()) {}

CGenericSellDoc::CGenericSellDoc(const st_sell_doc_header& header)
    : partner(header.partner), precision(header.precision), doc_id(header.doc_id), doc_dt(header.doc_dt),
      recv_dt(header.recv_dt), pay_dt(header.pay_dt), given_by(header.given_by),
      received_by(header.received_by), compiled_by(header.compiled_by), transported_by(header.transported_by),
      discount(header.discount), place(header.place), object(header.object), pay_by(header.pay_by),
      slovom(header.slovom), invoiced(header.invoiced), invoice_id(header.invoice_id),
      osnovanie(header.osnovanie), firm(header.firm), tax_event_dt(header.tax_event_dt),
      osnovanie_vat(header.osnovanie_vat), new_vehicle(header.new_vehicle), doc_type(header.doc_type),
      spare_1(header.spare_1), spare_2(header.spare_2), spare_dt(header.spare_dt) {}

namespace {

// Lines that stand for the same sale: the same item (code and row: a line that knows no item's row
// joins none that knows one) at the same price, discount and price kind,
// counted in the same unit (a line in a secondary unit joins only one in that unit and factor, so
// that the joined line's secondary quantity times its factor stays its quantity). Prices compare
// exactly, as the lines were built from the same values.
bool SameSale(const CDBStockSellEntry& a, const CDBStockSellEntry& b) {
    const bool aCounted = SecondaryUnitLine::Counts(a.secondary_units, a.secondary_units_conv_coef);
    const bool bCounted = SecondaryUnitLine::Counts(b.secondary_units, b.secondary_units_conv_coef);
    const bool sameUnit =
        aCounted == bCounted && (!aCounted || (a.secondary_units == b.secondary_units &&
                                               a.secondary_units_conv_coef == b.secondary_units_conv_coef &&
                                               a.secondary_units_price == b.secondary_units_price));
    return a.item_code == b.item_code && a.begun_row == b.begun_row && a.item_name == b.item_name &&
           a.sel_price == b.sel_price && a.price == b.price && a.discount == b.discount && sameUnit;
}

} // namespace

void CGenericSellDoc::AddLine(const CDBStockSellEntry* line) {
    if (line == nullptr)
        return;
    if (CBrinvastelDoc::GetAutoJoinEqualItems() == 1) {
        for (CDBStockSellEntry& stored : m_lines) {
            if (!SameSale(stored, *line))
                continue;
            stored.quantity += line->quantity;
            if (SecondaryUnitLine::Counts(stored.secondary_units, stored.secondary_units_conv_coef))
                stored.secondary_units_qtty += line->secondary_units_qtty;
            stored.discount_sum += line->discount_sum;
            stored.vat_sum += line->vat_sum;
            stored.transport_costs += line->transport_costs;
            stored.precision = precision;
            return;
        }
    }
    CDBStockSellEntry copy(*line);
    copy.precision = precision;
    m_lines.append(copy);
}
