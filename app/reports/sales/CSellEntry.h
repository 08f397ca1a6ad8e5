#pragma once

#include <QString>

// One item code of a summary sales report, merged from every sold line of that code.
struct CSellEntry {
    QString itemCode;     // the merge key
    QString name;         // from the code's first line
    QString group;        // from the code's first line
    QString unit;         // from the code's first line
    double quantity = 0;  // summed
    double unitPrice = 0; // the first line's; after a merge value / quantity (0 for a quantity of 0)
    double vat = 0;       // summed
    double value = 0;     // summed, before discounts
    double total = 0;     // summed
    double discount = 0;  // summed
    int flag = 0;
    double cost = 0; // summed
};
