#include "app/items/ItemPickerLoader.h"
#include "app/items/ItemCellTexts.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/WorkerConnection.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/SmallHelpers.h"
#include "helperfunc/TextConversion.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// Columns of the picker's statement, by position, in every variant.
enum Column : int {
    ColCode = 0,
    ColName = 1,
    ColQuantity = 2,
    ColIsService = 4,
    ColPrice1 = 5,
    ColPrice2 = 6,
    ColLastPrice = 7,
    ColPrice1Vat = 8,
    ColPrice2Vat = 9,
    ColDescription = 10,
    ColIsRecipe = 11,
    ColUnits = 12,
    ColBarcode = 13,
    ColMinQuantity = 14,
    StatementColumns = 15,
};

// The first batch is small so the first rows show at once; later ones are larger.
constexpr size_t FirstBatch = 200;
constexpr size_t LaterBatch = 4000;

std::atomic<int> g_runningThreads{0};

QString TextOrDash(const SqlTable& table, int row, int column) {
    return table.isNull(row, column) ? u"-"_s : table.text(row, column);
}

} // namespace

// What the worker and the dialog share: the handed-over rows, the stop request, the connection to
// interrupt and the end. The worker holds its own reference, so a dialog that stopped waiting
// leaves nothing behind that the worker could touch.
struct ItemPickerLoader::Shared {
    st_item_picker_load block;

    std::mutex mutex;
    std::condition_variable ended;
    std::vector<st_item_picker_row> pending;
    std::function<void()> notify;
    bool threadEnded = false;
    int result = Running;
    std::atomic<bool> stop{false};
    // Opened with a bound, retried while busy or locked, interrupted by a stop.
    WorkerConnection connection{stop};

    // Hands rows over; tells the dialog when it had taken everything before.
    void HandOver(std::vector<st_item_picker_row>* rows) {
        std::lock_guard lock(mutex);
        const bool wasEmpty = pending.empty();
        if (pending.empty())
            pending.swap(*rows);
        else
            pending.insert(pending.end(), std::make_move_iterator(rows->begin()),
                           std::make_move_iterator(rows->end()));
        rows->clear();
        if (wasEmpty && notify)
            notify();
    }
    void Finish(int code) {
        std::lock_guard lock(mutex);
        result = code;
        if (notify)
            notify();
    }
};

namespace {

// The query on a connection of its own; false after a failure or a stop. A file that cannot be
// opened within the connection's bound leaves the list empty, as a failed query does.
bool QueryRows(ItemPickerLoader::Shared& shared, const QByteArray& statement, SqlTable* table) {
    if (!shared.connection.Open(shared.block.databasePath))
        return false;
    const bool ok = shared.connection.Query(statement, table);
    shared.connection.Close();
    return ok && !shared.stop;
}

// Whether the row stays in the list for the search text (already upper-cased; empty keeps all).
bool IsKept(const st_item_picker_load& block, const QString& search, const SqlTable& table, int row) {
    if (search.isEmpty())
        return true;
    switch (block.searchMode) {
    case 0:
    case 1:
        return FindStringMatch(search,
                               AddSearchToken(table.text(row, ColCode)) +
                                   AddSearchToken(table.text(row, ColName)) +
                                   AddSearchToken(table.text(row, ColDescription)),
                               0) == 1;
    case 2:
        return FindStringMatch(search, AddSearchToken(table.text(row, ColBarcode)), 0) == 1;
    default:
        return true;
    }
}

// Filters and formats the rows of the table in display order, handing them over in batches
// through `handOver`; an item whose code equals the search text comes first. Stops early on a stop.
template <typename HandOver>
bool FormatRows(const st_item_picker_load& block, const SqlTable& table, const std::atomic<bool>& stop,
                HandOver handOver, const QSet<QByteArray>* shownCodes = nullptr) {
    const QString search = block.partnerCodeFlag == 0 ? MyMakeUpperW(block.searchText) : QString();
    if (table.rows() > 0 && table.columns() < StatementColumns)
        return true;
    // Rows whose code equals the search text go to the top, the later such row above the earlier
    // one; they are found first so that the rows can be handed over in their final order.
    std::vector<int> exact;
    if (!search.isEmpty()) {
        const QByteArray searchBytes = ToAnsi(search);
        for (int row = 1; row <= table.rows(); ++row)
            if (table.bytes(row, ColCode) == searchBytes && table.text(row, ColCode) == search &&
                IsKept(block, search, table, row))
                exact.insert(exact.begin(), row);
    }
    std::vector<st_item_picker_row> batch;
    size_t batchSize = FirstBatch;
    auto add = [&](int row) {
        batch.push_back(ItemPickerLoader::FormatRow(block, table, row));
        if (batch.size() >= batchSize) {
            handOver(&batch);
            batchSize = LaterBatch;
        }
    };
    for (const int row : exact)
        add(row);
    for (int row = 1; row <= table.rows(); ++row) {
        if (stop)
            return false;
        if (!IsKept(block, search, table, row))
            continue;
        if (shownCodes != nullptr && shownCodes->contains(table.bytes(row, ColCode)))
            continue;
        if (!exact.empty() && std::find(exact.begin(), exact.end(), row) != exact.end())
            continue;
        add(row);
    }
    if (!batch.empty())
        handOver(&batch);
    return true;
}

// The first page of an unfiltered load: the statement limited to the first batch, which the
// engine sorts without ordering the whole table, so the first rows show long before the whole
// list has been read. Empty when the rows are filtered or reordered after the query (a search).
QByteArray FirstPageStatement(const st_item_picker_load& block) {
    const bool searching = block.partnerCodeFlag == 0 && !block.searchText.isEmpty();
    if (searching || !block.statement.endsWith(';'))
        return {};
    return block.statement.left(block.statement.size() - 1) + " LIMIT " +
           QByteArray::number(qulonglong(FirstBatch)) + ";";
}

// The whole load: the first page when there is one, then the whole statement, whose rows already
// shown on the first page are left out. Rows of equal sort keys may come in another order in the
// two results; leaving them out by code loses and repeats none of them.
int LoadRows(ItemPickerLoader::Shared& shared,
             const std::function<void(std::vector<st_item_picker_row>*)>& handOver) {
    QSet<QByteArray> shown;
    const QByteArray firstPage = FirstPageStatement(shared.block);
    if (!firstPage.isEmpty()) {
        SqlTable page;
        if (QueryRows(shared, firstPage, &page)) {
            for (int row = 1; row <= page.rows(); ++row)
                shown.insert(page.bytes(row, ColCode));
            if (!FormatRows(shared.block, page, shared.stop, handOver))
                return ItemPickerLoader::Stopped;
        } else if (shared.stop) {
            return ItemPickerLoader::Stopped;
        }
    }
    SqlTable table;
    if (!QueryRows(shared, shared.block.statement, &table))
        return shared.stop ? ItemPickerLoader::Stopped : ItemPickerLoader::QueryFailed;
    return FormatRows(shared.block, table, shared.stop, handOver, shown.isEmpty() ? nullptr : &shown)
               ? ItemPickerLoader::Done
               : ItemPickerLoader::Stopped;
}

} // namespace

ItemPickerLoader::ItemPickerLoader(const st_item_picker_load& block, std::function<void()> notify)
    : m_shared(std::make_shared<Shared>()) {
    m_shared->block = block;
    m_shared->notify = std::move(notify);
}

ItemPickerLoader::~ItemPickerLoader() {
    Stop();
}

void ItemPickerLoader::Start() {
    if (m_thread.joinable())
        return;
    ++g_runningThreads;
    m_thread = std::thread([shared = m_shared] {
        const int result =
            LoadRows(*shared, [&](std::vector<st_item_picker_row>* rows) { shared->HandOver(rows); });
        // The count drops before the end is announced: whoever sees the end sees the count too.
        --g_runningThreads;
        shared->Finish(result);
        {
            std::lock_guard lock(shared->mutex);
            shared->threadEnded = true;
        }
        shared->ended.notify_all();
    });
}

void ItemPickerLoader::TakeRows(std::vector<st_item_picker_row>* out) {
    std::lock_guard lock(m_shared->mutex);
    if (out->empty())
        out->swap(m_shared->pending);
    else
        out->insert(out->end(), std::make_move_iterator(m_shared->pending.begin()),
                    std::make_move_iterator(m_shared->pending.end()));
    m_shared->pending.clear();
}

int ItemPickerLoader::Result() const {
    std::lock_guard lock(m_shared->mutex);
    // The end counts only once every row has been taken.
    return m_shared->pending.empty() ? m_shared->result : Running;
}

bool ItemPickerLoader::Stop(int waitMs) {
    if (!m_thread.joinable())
        return true;
    std::unique_lock lock(m_shared->mutex);
    m_shared->stop = true;
    m_shared->notify = nullptr;
    m_shared->connection.Interrupt();
    const bool ended = m_shared->ended.wait_for(lock, std::chrono::milliseconds(std::max(waitMs, 0)),
                                                [this] { return m_shared->threadEnded; });
    lock.unlock();
    if (ended)
        m_thread.join();
    else
        m_thread.detach(); // it ends by itself and holds only its own share
    return ended;
}

int ItemPickerLoader::RunningThreads() {
    return g_runningThreads;
}

int ItemPickerLoader::LoadAll(const st_item_picker_load& block, std::vector<st_item_picker_row>* out) {
    Shared shared;
    shared.block = block;
    SqlTable table;
    if (!QueryRows(shared, shared.block.statement, &table))
        return QueryFailed;
    FormatRows(block, table, shared.stop, [out](std::vector<st_item_picker_row>* rows) {
        out->insert(out->end(), std::make_move_iterator(rows->begin()), std::make_move_iterator(rows->end()));
        rows->clear();
    });
    return Done;
}

st_item_picker_row ItemPickerLoader::FormatRow(const st_item_picker_load& block, const SqlTable& table,
                                               int row) {
    st_item_picker_row out;
    const QString code = TextOrDash(table, row, ColCode);
    out[st_item_picker_row::Code] = code;
    out[st_item_picker_row::Name] = TextOrDash(table, row, ColName);
    out[st_item_picker_row::Units] = TextOrDash(table, row, ColUnits);
    if (table.isNull(row, ColIsService) || table.toInt(row, ColIsService) == 1) {
        out[st_item_picker_row::Quantity] = u"-"_s;
    } else if (table.isNull(row, ColQuantity)) {
        CBrinvastelDoc::ReportDamagedItem(code, QString(), 0);
        out[st_item_picker_row::Quantity] = u"-"_s;
    } else {
        out[st_item_picker_row::Quantity] = RoundNumberAsStr(table.toDouble(row, ColQuantity), 5, 0);
    }
    FormatPriceCells(block.showMode, block.vatRegistered, block.vatRate, block.pricePrecision,
                     table.toDouble(row, ColPrice1), table.toInt(row, ColPrice1Vat),
                     table.toDouble(row, ColPrice2), table.toInt(row, ColPrice2Vat), &out);
    if (block.lastPriceRight == 0)
        out[st_item_picker_row::LastPrice] = HiddenPriceText();
    else if (table.toInt(row, ColIsRecipe) == 1)
        out[st_item_picker_row::LastPrice] = u"-"_s;
    else
        out[st_item_picker_row::LastPrice] =
            RoundNumberAsStr(table.toDouble(row, ColLastPrice), block.pricePrecision, block.pricePrecision);
    out[st_item_picker_row::Mark] = u"0"_s;
    out[st_item_picker_row::MinQuantity] = table.isNull(row, ColMinQuantity)
                                               ? u"0"_s
                                               : RoundNumberAsStr(table.toDouble(row, ColMinQuantity), 5, 0);
    return out;
}

void ItemPickerLoader::FormatPriceCells(int showMode, int vatRegistered, double vatRate, int precision,
                                        double price1, int price1Vat, double price2, int price2Vat,
                                        st_item_picker_row* row) {
    const double factor = 1.0 + vatRate / 100.0;
    auto text = [precision](double value) { return RoundNumberAsStr(value, precision, precision); };
    if (showMode == 0 || showMode == 2) {
        const bool net = vatRegistered != 0;
        (*row)[st_item_picker_row::Price1] = text(net && price1Vat == 1 ? price1 / factor : price1);
        (*row)[st_item_picker_row::Price2] = text(net && price2Vat == 1 ? price2 / factor : price2);
    }
    if ((showMode == 1 || showMode == 2) && vatRegistered != 0) {
        (*row)[st_item_picker_row::Price1Vat] = text(price1Vat == 1 ? price1 : price1 * factor);
        (*row)[st_item_picker_row::Price2Vat] = text(price2Vat == 1 ? price2 : price2 * factor);
    }
}
