#pragma once

#include "app/data/BackgroundWorker.h"
#include "app/items/st_item_picker_row.h"
#include "app/shell/widgets/ListRow.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// What one load of the item picker needs; the loader keeps its own copy, so the dialog may change
// or go while the loader runs.
struct st_item_picker_load {
    QString databasePath;
    QByteArray statement;   // code page 1251
    int lastPriceRight = 1; // 0 shows "скрито" in place of the last delivery price
    int sellPrecision = 2;
    int pricePrecision = 2; // the decimals of every price cell
    QString searchText;     // as typed
    int vatRegistered = 0;
    double vatRate = 20.0;
    int partnerCodeFlag = 0; // 1: the statement has applied the search text already
    int searchMode = 0;      // 0 code/name/description, 1 partner code, 2 barcode, 3 not applied
    int showMode = 0;        // sale prices: 0 without VAT, 1 with VAT, 2 both

    void Reset() { *this = st_item_picker_load(); }
};

// What a load of the item picker found besides its rows.
struct ItemPickerLoadSummary {
    QStringList damagedItems; // codes of listed goods whose quantity was missing (shown "-")
};

// The item picker's loader: the list's part of a background list load (ListLoad). It keeps the rows
// the search text admits (an item whose code equals the search text first) and formats them into
// the picker's eleven cells; the items with a damaged quantity are collected for the dialog to
// report after the load. The rows reach the dialog in batches through TakeRows when the notify
// callback has told it (see BackgroundWorker).
class ItemPickerLoader : public BackgroundWorker<ListRow, ItemPickerLoadSummary> {
public:
    ItemPickerLoader(const st_item_picker_load& block, std::function<void()> notify);

    // Starts the worker thread.
    void Start();
    // Appends the rows formatted since the last call to *out, in display order: all of them, or
    // about maxRows; true when rows are left for a later call (see BackgroundWorker::Take).
    bool TakeRows(std::vector<ListRow>* out, size_t maxRows = size_t(-1)) { return Take(out, maxRows); }
    // The rows a window takes in one step, so that it never stalls on a long load.
    static constexpr size_t RowsPerStep = 4000;
    // After the end: the codes of listed items whose quantity was missing.
    QStringList DamagedItems() const { return RunSummary().damagedItems; }

    // The whole load on the calling thread, without a thread (the same steps as the worker).
    static int LoadAll(const st_item_picker_load& block, std::vector<st_item_picker_row>* out,
                       QStringList* damagedItems = nullptr);
    // The four sale-price cells of a row from the stored prices and their with-VAT flags.
    static void FormatPriceCells(int showMode, int vatRegistered, double vatRate, int precision,
                                 double price1, int price1Vat, double price2, int price2Vat,
                                 st_item_picker_row* row);

private:
    // The load's input and the list's formatter, as the worker runs them.
    static Body LoadBody(const st_item_picker_load& block);

    st_item_picker_load m_block;
};
