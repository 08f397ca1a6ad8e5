#pragma once

#include <QString>

class CBrinvastelDoc;
class ListRow;
struct sqlite_cell;

// How the availability report values its items: the firm's VAT, the user's right to see cost
// prices and the decimals of the amounts.
struct AvailabilityPricing {
    bool vatRegistered = false;
    double vatRate = 20.0;
    bool maySeePrices = false;
    int costPrecision = 2;
    int salePrecision = 2;

    // The firm's VAT, the current user's right (position 4) and the program's precisions.
    static AvailabilityPricing Of(CBrinvastelDoc& doc);
};

// Turns one result row of the availability statement into the report's 13 cell texts: code,
// name, group, unit, quantity, last delivery price, cost price, value at cost, values at the two
// sale prices, secondary-unit quantity, weight and a spare cell.
class AvailabilityRowFormat {
public:
    static constexpr int CellCount = 13;
    // The report's cells, in order.
    enum Cell : int {
        Code = 0,
        Name,
        GroupName,
        Units,
        Quantity,
        LastPrice,
        CostPrice,
        CostValue,
        SaleValue1,
        SaleValue2,
        SecondaryQuantity,
        Weight,
        Spare
    };

    // searchText: rows whose code and name both do not contain it (without regard to case) are
    // left out; empty lists every row.
    AvailabilityRowFormat(const AvailabilityPricing& pricing, const QString& searchText);

    // Fills *row (empty on entry) with the cells of a result row; false when the search leaves the
    // row out or the row has too few columns.
    bool Format(int columnCount, const sqlite_cell* cells, ListRow* row) const;

private:
    // The row's value at one sale price: VAT taken out of a price that includes it when the firm
    // charges VAT.
    double SaleValue(double quantity, const sqlite_cell& price, const sqlite_cell& includesVat) const;
    bool MatchesSearch(const ListRow& row) const;

    AvailabilityPricing m_pricing;
    QString m_search; // upper-cased
};
