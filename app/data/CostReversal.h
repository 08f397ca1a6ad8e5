#pragma once

// Taking a receipt back out of an item's average cost price, when the delivery or production that
// brought the goods in is deleted.
namespace CostReversal {

// The cost price answer that leaves the item's cost price as it is.
constexpr double Unchanged = -1.0;

// The unit cost at which a delivery line entered the average, built as the delivery's save builds
// it: line total per unit, less the document discount (percent), plus the VAT the firm could not
// deduct (addVat true) at vatRate percent, plus the transport costs per unit; precision decimals.
// 0.0 for a quantity of 0.
double DeliveryUnitCost(double lineTotal, double quantity, double discountPercent, bool addVat,
                        double vatRate, double transportCosts, int precision);

// The cost price the item had before `quantity` units at `unitCost` were averaged into it, given
// its current cost price and firm-wide quantity: the weighted average undone. Unchanged when the
// stock does not exceed the quantity, when nothing was received, when the result equals the
// current cost price, or when the result would be negative (the average cannot be undone then:
// the goods have moved at other costs since).
double CostBeforeReceipt(double currentCost, double firmQuantity, double unitCost, double quantity,
                         int precision);

} // namespace CostReversal
