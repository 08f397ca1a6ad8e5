#pragma once

#include <QString>

// One material code of a summary consumption report, merged from every row of that code.
struct CConsumativeEntry {
    QString code;         // the merge key
    QString name;         // from the code's first row
    QString unit;         // from the code's first row
    double quantity = 0;  // summed
    double unitPrice = 0; // the first row's; after a merge value / quantity (0 for a quantity of 0)
    double value = 0;     // summed
    int groupId = 0;      // from the code's first row
    QString groupName;    // from the code's first row
};
