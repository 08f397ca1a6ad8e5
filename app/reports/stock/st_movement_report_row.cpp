/*
 * Gives the text of each column of a movement report row: the four item texts, then each amount as
 * "-" for zero or as its number.
 */
#include "app/reports/stock/st_movement_report_row.h"

#include "helperfunc/Numbers.h"

QString st_movement_report_row::Text(int column) const {
    switch (column) {
    case 0:
        return code;
    case 1:
        return name;
    case 2:
        return group;
    case 3:
        return units;
    default:
        break;
    }
    // Column 4 is the opening and column 12 the closing; any other column gives an empty text.
    const int amount = column - TextCount;
    if (amount < 0 || amount >= AmountCount)
        return {};
    return AmountText(amounts[size_t(amount)]);
}

QString st_movement_report_row::AmountText(double value) {
    if (value == 0)
        return QStringLiteral("-");
    return RoundNumberAsStr(value, 5, 0);
}
