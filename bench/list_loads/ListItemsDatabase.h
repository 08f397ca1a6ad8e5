#pragma once

#include <QString>

// The databases the list-load benchmarks run on: only what the item lists read, at a chosen size.
// Each holds `items` items shaped as DataOpsDatabase's (a three-level group tree, 1% services,
// every tenth a material, prices, a location and a barcode each), a row per item in each of 3
// stores, and no documents. Made once by the program's own creation routine under
// $BV_BENCH_DATA/list_items_<items> (default: a folder "bench-data" in the working folder) and
// reused while it is whole.
class ListItemsDatabase {
public:
    static constexpr int Stores = 3;

    // Points the program's folders and profile at the database's folder and makes the database when
    // it is missing or unfinished. The path of the database file; empty when it could not be made.
    static QString Prepare(int items);
};
