#pragma once

#include <QByteArray>
#include <QDateTime>

// What the availability report lists: the tab, its hide-negative flag and the operator's and the
// program's other choices, all read on the user-interface thread before the load.
struct AvailabilityConditions {
    // 0 all items, 1 in stock, 2 under the minimum, 3 without stock, 4 negative stock.
    int tab = 0;
    bool hideNegative = false;
    bool showHiddenItems = false;
    // The chosen groups as "3, 7, 12"; empty when the group filter is off.
    QByteArray groupIds;
    // 1: ordered by code (numerically when the codes are numeric), else by name.
    int itemSortMode = 0;
    // 1: the item codes are numbers.
    int itemCodesMode = 0;
};

// The statements of the availability report.
namespace AvailabilityReportQuery {

// The tabs of the report, in their order.
enum Tab : int { AllItems = 0, InStock = 1, UnderMinimum = 2, WithoutStock = 3, NegativeStock = 4 };

// The result columns of Statement(), in order.
enum Column : int {
    Code = 0,
    Name,
    GroupName,
    Units,
    Quantity,
    CostPrice,
    IsRecipe,
    Price1,
    Price2,
    IsDirty,
    LastPrice,
    Price1Vat,
    Price2Vat,
    ColumnCount
};

// The items that are not services, with their group, limited by the tab, the hidden flag and the
// chosen groups, in the program's item order (code page 1251, ASCII only).
QByteArray Statement(const AvailabilityConditions& conditions);

// The hide-negative flag the tab's condition uses: the tab-1 flag on tab 1, the stored option on
// tabs 2 and 3, never on the others.
bool HideNegativeOnTab(int tab, bool tab1Flag, bool storedOption);

// The store's stock counts dated before the day, newest first: number and date.
QByteArray EarlierRevisions(const QDateTime& day, int storeId);

} // namespace AvailabilityReportQuery
