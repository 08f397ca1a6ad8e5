#include "app/stockops/RevisionTotals.h"

#include "app/stockops/RevisionRows.h"
#include "helperfunc/Numbers.h"

#include <array>

namespace {

// The sums of the shown rows' figures, by figure (Expected on): those the rows keep, or, while one
// of their figures is no whole count of hundred-thousandths, the rows added up in their order.
std::array<double, RevisionRows::ExpectedValue - RevisionRows::Expected + 1> Sums(const RevisionRows& rows) {
    std::array<double, RevisionRows::ExpectedValue - RevisionRows::Expected + 1> sums{};
    if (rows.SumsExact()) {
        for (size_t figure = 0; figure < sums.size(); ++figure)
            sums[figure] = rows.Sum(RevisionRows::Expected + int(figure));
        return sums;
    }
    for (int row = 0; row < rows.RowCount(); ++row)
        for (size_t figure = 0; figure < sums.size(); ++figure)
            sums[figure] += rows.Figure(row, RevisionRows::Expected + int(figure));
    return sums;
}

} // namespace

RevisionTotals RevisionTotals::Of(const RevisionRows& rows, int costPrecision, int pricePrecision) {
    const auto sums = Sums(rows);
    const auto sum = [&sums](int column) { return sums[size_t(column - RevisionRows::Expected)]; };
    RevisionTotals t;
    t.expected = sum(RevisionRows::Expected);
    t.counted = sum(RevisionRows::Counted);
    t.difference = sum(RevisionRows::Difference);
    t.expectedValue = sum(RevisionRows::ExpectedValue);
    t.countedValue = RoundNumber(sum(RevisionRows::CountedValue), costPrecision);
    t.differenceValue = RoundNumber(sum(RevisionRows::DifferenceValue), costPrecision);
    t.price1Value = RoundNumber(sum(RevisionRows::Price1Value), pricePrecision);
    t.price2Value = RoundNumber(sum(RevisionRows::Price2Value), pricePrecision);
    return t;
}

QString RevisionTotals::QuantityText(double total) {
    return RoundNumberAsStr(total, 2, 0);
}

QString RevisionTotals::AmountText(double total) {
    return RoundNumberAsStr(total, 2, 2);
}
