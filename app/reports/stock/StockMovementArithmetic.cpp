/*
 * Derives one item's nine report amounts from the movement sums the statement read. Each start
 * fixes the opening its own way, the period's eight kinds fill the movement columns, and the
 * closing is the opening plus the signed balance of the period. Shown amounts are rounded to five
 * decimals, while the balances use the unrounded sums.
 */
#include "app/reports/stock/StockMovementArithmetic.h"

#include "app/reports/stock/StockMovementStatements.h"
#include "helperfunc/Numbers.h"

namespace StockMovementArithmetic {

namespace {

using Row = st_movement_report_row;
namespace K = StockMovementStatements;

double Shown(double value) {
    return RoundNumber(value, 5);
}

// The period's amounts as read, consumption of both kinds together.
void PeriodAmounts(const KindFigures& p, RowAmounts* out) {
    out->shown[Row::Delivered] = Shown(p[K::Delivered]);
    out->shown[Row::Produced] = Shown(p[K::Produced]);
    // Both consumption kinds share the one Consumed column: for example, 2 by production and 3 by
    // sale show 5.
    out->shown[Row::Consumed] = Shown(p[K::ConsumedByProduction] + p[K::ConsumedBySale]);
    out->shown[Row::TransferredOut] = Shown(p[K::TransferredOut]);
    out->shown[Row::TransferredIn] = Shown(p[K::TransferredIn]);
    out->shown[Row::Sold] = Shown(p[K::Sold]);
    out->shown[Row::Corrections] = Shown(p[K::Corrections]);
}

// The balance of the period's movements.
double Balance(const KindFigures& p) {
    // Deliveries, production, incoming transfers and corrections add, while both consumptions,
    // outgoing transfers and sales subtract; corrections are already actual less projected, so
    // they can be negative.
    return p[K::Delivered] + p[K::Produced] - p[K::ConsumedByProduction] - p[K::ConsumedBySale] -
           p[K::TransferredOut] + p[K::TransferredIn] - p[K::Sold] + p[K::Corrections];
}

bool AnyMovement(const KindFigures& p) {
    for (const double value : p)
        if (value != 0)
            return true;
    return false;
}

} // namespace

RowAmounts FromCurrentQuantity(const CurrentQuantityFigures& f) {
    RowAmounts out;
    // A service keeps only its sales, so its opening, closing and other movements stay 0 and show
    // "-".
    if (f.service) {
        out.shown[Row::Sold] = Shown(f.period[K::Sold]);
        out.moved = f.period[K::Sold] != 0;
        return out;
    }
    // The quantity now already holds every movement from the period's first day on, so taking
    // their balance back gives the opening: today 10 with those movements balancing +4 opens at 6.
    const double opening = f.today - Balance(f.all);
    PeriodAmounts(f.period, &out);
    out.shown[Row::Opening] = Shown(opening);
    out.shown[Row::Closing] = Shown(opening + Balance(f.period));
    out.moved = AnyMovement(f.period);
    return out;
}

RowAmounts FromRevision(const RevisionFigures& f) {
    RowAmounts out;
    PeriodAmounts(f.period, &out);
    out.shown[Row::Opening] = Shown(f.counted);
    if (f.service) {
        const KindFigures& p = f.period;
        out.moved = p[K::TransferredOut] != 0 || p[K::TransferredIn] != 0 || p[K::Sold] != 0;
        return out; // the closing of a service shows "-"
    }
    out.shown[Row::Closing] = Shown(f.counted + Balance(f.period));
    out.moved = AnyMovement(f.period);
    return out;
}

} // namespace StockMovementArithmetic
