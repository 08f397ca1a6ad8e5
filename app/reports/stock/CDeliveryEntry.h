#pragma once

#include <QString>

// One item code of a summary deliveries report, merged from every line of that code.
struct CDeliveryEntry {
    QString code;         // the merge key
    double quantity = 0;  // summed
    double unitPrice = 0; // the first line's price; after a merge value / quantity (0 for a quantity of 0)
    double vat = 0;       // summed
    double value = 0;     // summed
    double total = 0;     // summed
    double discount = 0;  // summed
    QString name;         // from the code's first line
    QString groupName;    // from the code's first line
    QString unit;         // from the code's first line
    double transport = 0; // summed
};
