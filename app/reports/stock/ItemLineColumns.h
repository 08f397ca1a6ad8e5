#pragma once

// The columns every report of item lines begins with: in the detailed list the date, the document,
// the item and its amounts; in the summary (one row per item code) the item and its amounts. A
// report's row maker derives from it and adds its own columns after these.
struct ItemLineColumns {
    enum SharedDetailedColumn {
        DetDate,
        DetDocument,
        DetCode,
        DetName,
        DetGroup,
        DetUnit,
        DetQuantity,
        DetUnitPrice,
        DetValue,
        DetFirstOwn
    };
    enum SharedSummaryColumn {
        SumCode,
        SumName,
        SumGroup,
        SumUnit,
        SumQuantity,
        SumUnitPrice,
        SumValue,
        SumFirstOwn
    };

    // The summary column showing a shared detailed column (a printout numbers its columns as the
    // detailed list); -1 for the date, the document and a report's own columns.
    static constexpr int SummaryColumnOf(int detailedColumn) {
        return detailedColumn >= DetCode && detailedColumn <= DetValue ? detailedColumn - DetCode + SumCode
                                                                       : -1;
    }
};
