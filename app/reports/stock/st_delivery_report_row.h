#pragma once

// The cells of a detailed deliveries row, one delivery line, in list order.
struct st_delivery_report_row {
    enum Column {
        Date,
        Document,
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
        Supplier,
        InvoiceNumber,
        Store,
        ColumnCount
    };
    // The amounts a user without the right to see them reads as "скрито".
    static constexpr int FirstAmount = UnitPrice;
    static constexpr int LastAmount = Transport;
};
