#pragma once

#include <QtGlobal>

// A total under a list kept as its figures come and go: a figure shown at up to five decimals is
// counted in whole hundred-thousandths, so that taking a line's old figure out and putting its new
// one in costs nothing of the other lines, and the total is always the exact sum of the figures in,
// whatever their order, as a fresh addition of them all gives. A figure that is no whole count of
// hundred-thousandths (one of more decimals, one of 90 billion or more, infinity, not a number) is
// counted aside: while one is in, the sum is not exact and its owner adds its figures up afresh.
class FigureSum {
public:
    void Add(double figure) { Count(figure, 1); }
    void Remove(double figure) { Count(figure, -1); }
    void Clear() {
        m_units = 0;
        m_inexact = 0;
    }
    // Whether every figure in is counted exactly.
    bool IsExact() const { return m_inexact == 0; }
    // The exact sum of the figures in (while IsExact), as the nearest number a double holds.
    double Value() const;

    // The figure in hundred-thousandths, when it is a whole count of them below the limit.
    static bool UnitsOf(double figure, qint64* units);

private:
    void Count(double figure, int sign);

    __int128 m_units = 0;
    qint64 m_inexact = 0;
};
