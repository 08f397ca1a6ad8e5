#include "app/shell/widgets/FigureSum.h"

#include <cmath>

namespace {

constexpr double UnitsPerFigure = 100000.0;
// Below 2^53 hundred-thousandths a figure times 100,000 lies within half a unit of its whole
// count, so the count is found exactly.
constexpr double Limit = 9007199254740992.0 / UnitsPerFigure;

} // namespace

bool FigureSum::UnitsOf(double figure, qint64* units) {
    if (!(std::fabs(figure) < Limit))
        return false;
    const qint64 whole = std::llround(figure * UnitsPerFigure);
    // The count stands for the figure only when the figure is that count's own nearest double.
    if (double(whole) / UnitsPerFigure != figure)
        return false;
    *units = whole;
    return true;
}

void FigureSum::Count(double figure, int sign) {
    qint64 units = 0;
    if (UnitsOf(figure, &units))
        m_units += __int128(units) * sign;
    else
        m_inexact += sign;
}

double FigureSum::Value() const {
    // Split at the point: each part converts exactly while the whole stays below 2^53 units, and
    // the one division gives the nearest double of the exact sum.
    const __int128 limit = __int128(1) << 53;
    if (m_units > -limit && m_units < limit)
        return double(qint64(m_units)) / UnitsPerFigure;
    const __int128 whole = m_units / 100000;
    const __int128 rest = m_units % 100000;
    return double(whole) + double(qint64(rest)) / UnitsPerFigure;
}
