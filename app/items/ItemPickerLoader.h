#pragma once

#include "app/items/st_item_picker_row.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class SqlTable;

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

// The item picker's loader: one worker thread per load with a connection of its own. It runs the
// statement, keeps the rows the search text admits (an item whose code equals the search text
// first), formats them and hands them over in batches; the user-interface thread takes them with
// TakeRows when told by the notify callback. The worker touches no widget and shows no message of
// its own. Stop() ends it by flag and interrupt and waits a bounded time; it is never killed.
class ItemPickerLoader {
public:
    enum Result : int { Running = -1, Done = 0, OpenFailed = 2, QueryFailed = 3, Stopped = 4 };

    // notify runs on the worker thread whenever rows or the end are waiting to be taken (not once
    // per row); it must only post to the user-interface thread.
    ItemPickerLoader(const st_item_picker_load& block, std::function<void()> notify);
    // Stops the worker (Stop()).
    ~ItemPickerLoader();
    ItemPickerLoader(const ItemPickerLoader&) = delete;
    ItemPickerLoader& operator=(const ItemPickerLoader&) = delete;

    // Starts the worker thread.
    void Start();
    // Appends the rows formatted since the last call to *out, in display order.
    void TakeRows(std::vector<st_item_picker_row>* out);
    // Running until the worker's last row is formatted, then its result.
    int Result() const;
    // Asks the worker to stop (flag, interrupt of its statement) and waits up to waitMs for it.
    // True when it has ended; otherwise it is left to end by itself, holding nothing of ours.
    bool Stop(int waitMs = 3000);

    // Loader threads alive in the process now.
    static int RunningThreads();

    // The whole load on the calling thread, without a thread (the same steps as the worker).
    static int LoadAll(const st_item_picker_load& block, std::vector<st_item_picker_row>* out);
    // A row of the statement's fifteen columns: cells by the rules of the list.
    static st_item_picker_row FormatRow(const st_item_picker_load& block, const SqlTable& table, int row);
    // The four sale-price cells of a row from the stored prices and their with-VAT flags.
    static void FormatPriceCells(int showMode, int vatRegistered, double vatRate, int precision,
                                 double price1, int price1Vat, double price2, int price2Vat,
                                 st_item_picker_row* row);

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
