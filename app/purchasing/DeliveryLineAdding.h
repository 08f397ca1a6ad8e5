#pragma once

#include "app/data/records/st_stock_item.h"
#include "app/purchasing/DeliveryLineStore.h"
#include "app/purchasing/st_supply_line_cells.h"

// The lines the delivery commands add: an item taken from the picker, a scanned item already in the
// list, and the sign rule of returns (every quantity of a return is negative, of a delivery positive).
namespace DeliveryLineAdding {

// The quantity as the document's kind stores it: negative in a return, positive in a delivery.
double SignedQuantity(double quantity, bool isReturn);
// A line for an item marked in the picker with its quantity: code, name, unit, the signed quantity,
// the last delivery price, no discount and the value; the sequence number is left to the view.
st_supply_line_cells PickedLine(const st_stock_item& item, double quantity, bool isReturn, int precision);
// The line's quantity one further (one more taken in, or one more returned), its value recomputed.
// A line in a secondary unit goes one secondary unit further: its quantity grows by its factor.
void StepQuantity(st_supply_line_cells& line, bool isReturn, int precision);
// True when a line of this quantity would give the document lines of both signs (or a line of the
// other kind's sign): a delivery takes only positive quantities, a return only negative ones.
bool MixesSigns(const DeliveryLineStore& lines, double quantity, bool isReturn);
// The operator's message when a line is refused for its sign.
QString MixedSignsMessage();

} // namespace DeliveryLineAdding
