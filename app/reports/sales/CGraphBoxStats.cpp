/*
 * Reduces a series' values to the five numbers of a box plot: negatives become 0, the values are
 * stably sorted, and the median and quartiles are read by index, taking the floored midpoint of
 * two neighbours whenever a count is even.
 */
#include "app/reports/sales/CGraphBoxStats.h"

#include <algorithm>

namespace {

// The midpoint of two sorted values, rounded down.
int BoxMidpoint(int a, int b) {
    const int half = b - a;
    return a + (half >= 0 ? half / 2 : (half - 1) / 2);
}

} // namespace

std::optional<CGraphBoxStats> CGraphBoxStats::Of(QList<int> values) {
    if (values.isEmpty())
        return std::nullopt;
    for (int& value : values)
        value = std::max(value, 0);
    std::stable_sort(values.begin(), values.end());
    const qsizetype m = values.size();
    const qsizetype j = m / 2;
    // The clamp covers a single value, where Q3 would ask for index 1; all five numbers then equal
    // it.
    auto at = [&](qsizetype index) { return values.at(std::clamp<qsizetype>(index, 0, m - 1)); };

    CGraphBoxStats stats;
    stats.minimum = values.first();
    stats.maximum = values.last();
    if (m % 2 == 1) {
        stats.median = at(j);
        if (j % 2 == 1) {
            stats.q1 = at(j / 2);
            // Seven values: median at 3, Q1 at 1 and Q3 at 5, the medians of indices 0 to 2 and 4
            // to 6.
            stats.q3 = at(j + j / 2 + 1);
        } else {
            stats.q1 = BoxMidpoint(at((j - 1) / 2), at((j + 1) / 2));
            stats.q3 = BoxMidpoint(at(j + j / 2), at(j + j / 2 + 1));
        }
    } else {
        stats.median = BoxMidpoint(at(j - 1), at(j));
        const qsizetype k = (j - 1) / 2;
        if (j % 2 == 1) {
            stats.q1 = at(k);
            stats.q3 = at(j + k);
        } else {
            stats.q1 = BoxMidpoint(at(k), at(k + 1));
            stats.q3 = BoxMidpoint(at(j + k), at(j + k + 1));
        }
    }
    return stats;
}
