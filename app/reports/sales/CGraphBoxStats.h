#pragma once

#include <QList>
#include <optional>

// The five numbers a box-and-whisker graph draws for one series.
struct CGraphBoxStats {
    int minimum = 0;
    int q1 = 0;
    int median = 0;
    int q3 = 0;
    int maximum = 0;

    // The statistics of the values, a negative value counting as 0; Q1 and Q3 are the medians
    // of the lower and upper half (the overall median left out of an odd count). None for no
    // values.
    static std::optional<CGraphBoxStats> Of(QList<int> values);
};
