#pragma once

// The cells of a summary deliveries row, one item code, in list order.
struct st_delivery_summary_row {
    enum Column {
        Code,
        Name,
        Group,
        Units,
        Quantity,
        UnitPrice,
        Value,
        Discount,
        Taxable,
        Vat,
        Total,
        Transport,
        ColumnCount
    };
    // The amounts a user without the right to see them reads as "скрито".
    static constexpr int FirstAmount = UnitPrice;
    static constexpr int LastAmount = Transport;
};
