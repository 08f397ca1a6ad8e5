#pragma once

#include <QString>
#include <array>

// One row of the stock movement report: the item's four texts and its nine amounts, in the order of
// the report's columns (code, name, group, units, then the amounts).
struct st_movement_report_row {
    enum Amount {
        Opening,
        Delivered,
        Produced,
        Consumed,
        TransferredOut,
        TransferredIn,
        Sold,
        Corrections,
        Closing,
        AmountCount
    };
    static constexpr int TextCount = 4;
    static constexpr int ColumnCount = TextCount + AmountCount;

    QString code;
    QString name;
    QString group;
    QString units;
    // The amounts as shown, rounded to 5 decimals.
    std::array<double, AmountCount> amounts{};

    // Empty texts, every amount 0.
    void Reset() {
        code.clear();
        name.clear();
        group.clear();
        units.clear();
        amounts.fill(0);
    }
    // The text of a column: the item's texts, or an amount by AmountText().
    QString Text(int column) const;
    // An amount's text: "-" for 0, else the value with up to 5 decimals, trailing zeros dropped.
    static QString AmountText(double value);
};
