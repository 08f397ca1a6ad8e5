#include "app/stockops/RevisionTotals.h"

#include "app/stockops/RevisionRows.h"
#include "helperfunc/Numbers.h"

namespace {

double Number(const RevisionRows& rows, int row, int column) {
    return rows.Figure(row, column);
}

} // namespace

RevisionTotals RevisionTotals::Of(const RevisionRows& rows, int costPrecision, int pricePrecision) {
    RevisionTotals t;
    for (int row = 0; row < rows.RowCount(); ++row) {
        const double expected = Number(rows, row, RevisionRows::Expected);
        t.expected += expected;
        t.counted += Number(rows, row, RevisionRows::Counted);
        t.difference += Number(rows, row, RevisionRows::Difference);
        const double cost = Number(rows, row, RevisionRows::UnitCost);
        t.expectedValue += RoundNumber(RoundNumber(expected * cost, costPrecision), costPrecision);
        t.countedValue += Number(rows, row, RevisionRows::CountedValue);
        t.differenceValue += Number(rows, row, RevisionRows::DifferenceValue);
        t.price1Value += Number(rows, row, RevisionRows::Price1Value);
        t.price2Value += Number(rows, row, RevisionRows::Price2Value);
    }
    t.countedValue = RoundNumber(t.countedValue, costPrecision);
    t.differenceValue = RoundNumber(t.differenceValue, costPrecision);
    t.price1Value = RoundNumber(t.price1Value, pricePrecision);
    t.price2Value = RoundNumber(t.price2Value, pricePrecision);
    return t;
}

QString RevisionTotals::QuantityText(double total) {
    return RoundNumberAsStr(total, 2, 0);
}

QString RevisionTotals::AmountText(double total) {
    return RoundNumberAsStr(total, 2, 2);
}
