#pragma once

#include <QDate>

// The check every filter panel with a period makes when its conditions are applied: a period
// that ends before it starts holds no day, so it is refused with the operator told why, instead
// of loading an empty list under a reversed period.
namespace PeriodOrder {

// True (refused, the operator told) when both days are valid and the last lies before the first.
bool RefuseReversed(const QDate& first, const QDate& last);

} // namespace PeriodOrder
