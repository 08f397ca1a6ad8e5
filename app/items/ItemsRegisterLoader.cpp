#include "app/items/ItemsRegisterLoader.h"

#include "app/data/WorkerConnection.h"
#include "app/items/ItemsRegisterRowFormat.h"
#include "helperfunc/SmallHelpers.h"
#include "helperfunc/TextConversion.h"

#include <QHash>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <mutex>

namespace {

using Fmt = ItemsRegisterRowFormat;

// The first batch is small so the first rows show at once; later ones are larger.
constexpr size_t FirstBatch = 200;
constexpr size_t LaterBatch = 4000;

std::atomic<int> g_runningThreads{0};

} // namespace

// What the worker and the view share: the handed-over rows, the stop request, the connection to
// interrupt, what the load found and its end. The worker holds its own reference, so a view that
// stopped waiting leaves nothing behind that the worker could touch.
struct ItemsRegisterLoader::Shared {
    st_items_register_load block;

    std::mutex mutex;
    std::condition_variable ended;
    std::vector<st_items_register_row> pending;
    std::function<void()> notify;
    bool threadEnded = false;
    int result = Running;
    int recipesToRecalculate = 0;
    QStringList damagedItems;
    std::atomic<bool> stop{false};
    WorkerConnection connection{stop};

    // Hands rows over; tells the view when it had taken everything before.
    void HandOver(std::vector<st_items_register_row>* rows) {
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

using Shared = ItemsRegisterLoader::Shared;
using HandOverFn = std::function<void(std::vector<st_items_register_row>*)>;

// Takes the rows of one query as the engine hands them over, keeps those the search text admits,
// formats them and hands them over in display order. Without a search they go over in batches while
// the query runs; with one, an item whose code equals the search text letter for letter must come
// first (a later such row above an earlier one, as each is put at the top in turn), so the rows go
// over at the end. Rows counted in the skip list (by code) were shown already and are left out once
// each; the rows taken are counted in the shown list.
class RowCollector {
public:
    RowCollector(Shared& shared, const HandOverFn& handOver, QHash<QByteArray, int>* shown,
                 QHash<QByteArray, int>* skip)
        : m_shared(shared), m_block(shared.block), m_handOver(handOver), m_shown(shown), m_skip(skip),
          m_searchBytes(ToAnsi(shared.block.searchText)) {
        m_batch.reserve(m_batchSize);
    }

    // One row of the statement; false ends the query (a stop).
    bool OnRow(int columnCount, char** values) {
        if (m_shared.stop)
            return false;
        auto cell = [&](int column) -> const char* {
            return column < columnCount ? values[column] : nullptr;
        };
        const QByteArray code(cell(Fmt::ColCode));
        if (m_skip != nullptr && !m_skip->isEmpty()) {
            const auto left = m_skip->find(code);
            if (left != m_skip->end()) {
                if (--left.value() == 0)
                    m_skip->erase(left);
                return true;
            }
        }
        const QString& search = m_block.searchText;
        if (!search.isEmpty() && !IsKept(search, cell))
            return true;
        Fmt::Notes notes;
        st_items_register_row row = Fmt::Format(m_block, values, columnCount, &notes);
        if (notes.staleCost)
            m_recipes = 1;
        if (notes.damaged)
            m_damaged.append(row[st_items_register_row::Code]);
        if (m_shown != nullptr)
            ++(*m_shown)[code];
        if (search.isEmpty()) {
            m_batch.push_back(std::move(row));
            if (m_batch.size() >= m_batchSize)
                Flush();
        } else if (code == m_searchBytes && row[st_items_register_row::Code] == search) {
            m_exact.push_back(std::move(row));
        } else {
            m_batch.push_back(std::move(row));
        }
        return true;
    }

    // Hands over what is left (nothing after a stop: those rows are dropped) and records what the
    // rows told.
    void Finish() {
        if (m_shared.stop) {
            m_batch.clear();
            m_exact.clear();
        }
        if (!m_exact.empty()) {
            std::vector<st_items_register_row> ordered;
            ordered.reserve(m_exact.size() + m_batch.size());
            std::move(m_exact.rbegin(), m_exact.rend(), std::back_inserter(ordered));
            std::move(m_batch.begin(), m_batch.end(), std::back_inserter(ordered));
            m_exact.clear();
            m_batch.swap(ordered);
        }
        if (!m_batch.empty())
            m_handOver(&m_batch);
        std::lock_guard lock(m_shared.mutex);
        m_shared.recipesToRecalculate |= m_recipes;
        m_shared.damagedItems += m_damaged;
    }

private:
    // The whole search text, in any letter case, inside the code, the name, the barcode or the
    // description; the separator after each field keeps a text from matching across two of them.
    template <typename Cell> static bool IsKept(const QString& search, Cell cell) {
        auto token = [&](int column) { return AddSearchToken(FromAnsi(QByteArray(cell(column)))); };
        return FindStringMatch(search,
                               token(Fmt::ColCode) + token(Fmt::ColName) + token(Fmt::ColBarcode) +
                                   token(Fmt::ColDescription),
                               0) == 1;
    }
    void Flush() {
        m_handOver(&m_batch);
        m_batchSize = LaterBatch;
        m_batch.reserve(m_batchSize);
    }

    Shared& m_shared;
    const st_items_register_load& m_block;
    const HandOverFn& m_handOver;
    QHash<QByteArray, int>* m_shown;
    QHash<QByteArray, int>* m_skip;
    const QByteArray m_searchBytes;
    std::vector<st_items_register_row> m_batch;
    std::vector<st_items_register_row> m_exact;
    size_t m_batchSize = FirstBatch;
    int m_recipes = 0;
    QStringList m_damaged;
};

// One query through the collector; false after a failure or a stop.
bool RunQuery(Shared& shared, const QByteArray& statement, const HandOverFn& handOver,
              QHash<QByteArray, int>* shown, QHash<QByteArray, int>* skip) {
    RowCollector collector(shared, handOver, shown, skip);
    // The rows are formatted as the engine hands them over, so no copy of the whole result is made.
    const bool ok = shared.connection.Stream(statement, [&collector](int columnCount, char** values) {
        return collector.OnRow(columnCount, values);
    });
    collector.Finish();
    return ok;
}

// The whole load on one connection: the first page when there is one (an unfiltered load whose
// block carries it), then the whole statement, whose rows already shown on the first page are left
// out. Rows of equal sort keys may come in another order in the two results; leaving them out by
// code loses and repeats none of them.
int LoadRows(Shared& shared, const HandOverFn& handOver) {
    if (!shared.connection.Open(shared.block.databasePath))
        return shared.stop ? ItemsRegisterLoader::Stopped : ItemsRegisterLoader::OpenFailed;
    auto failed = [&shared] {
        shared.connection.Close();
        return shared.stop ? ItemsRegisterLoader::Stopped : ItemsRegisterLoader::QueryFailed;
    };
    QHash<QByteArray, int> shown;
    if (shared.block.searchText.isEmpty() && !shared.block.firstStatement.isEmpty()) {
        if (!RunQuery(shared, shared.block.firstStatement, handOver, &shown, nullptr))
            return failed();
    }
    if (!RunQuery(shared, shared.block.statement, handOver, nullptr, &shown))
        return failed();
    shared.connection.Close();
    return shared.stop ? ItemsRegisterLoader::Stopped : ItemsRegisterLoader::Done;
}

} // namespace

ItemsRegisterLoader::ItemsRegisterLoader(const st_items_register_load& block, std::function<void()> notify)
    : m_shared(std::make_shared<Shared>()) {
    m_shared->block = block;
    m_shared->notify = std::move(notify);
}

ItemsRegisterLoader::~ItemsRegisterLoader() {
    Stop();
}

void ItemsRegisterLoader::Start() {
    if (m_thread.joinable())
        return;
    ++g_runningThreads;
    m_thread = std::thread([shared = m_shared] {
        const int result =
            LoadRows(*shared, [&](std::vector<st_items_register_row>* rows) { shared->HandOver(rows); });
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

void ItemsRegisterLoader::TakeRows(std::vector<st_items_register_row>* out) {
    std::lock_guard lock(m_shared->mutex);
    if (out->empty())
        out->swap(m_shared->pending);
    else
        out->insert(out->end(), std::make_move_iterator(m_shared->pending.begin()),
                    std::make_move_iterator(m_shared->pending.end()));
    m_shared->pending.clear();
}

int ItemsRegisterLoader::Result() const {
    std::lock_guard lock(m_shared->mutex);
    // The end counts only once every row has been taken.
    return m_shared->pending.empty() ? m_shared->result : Running;
}

int ItemsRegisterLoader::RecipesToRecalculate() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->recipesToRecalculate;
}

QStringList ItemsRegisterLoader::DamagedItems() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->damagedItems;
}

bool ItemsRegisterLoader::Stop(int waitMs) {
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

int ItemsRegisterLoader::RunningThreads() {
    return g_runningThreads;
}

int ItemsRegisterLoader::LoadAll(const st_items_register_load& block, std::vector<st_items_register_row>* out,
                                 int* recipesToRecalculate, QStringList* damagedItems) {
    Shared shared;
    shared.block = block;
    const int result = LoadRows(shared, [out](std::vector<st_items_register_row>* rows) {
        out->insert(out->end(), std::make_move_iterator(rows->begin()), std::make_move_iterator(rows->end()));
        rows->clear();
    });
    if (recipesToRecalculate != nullptr)
        *recipesToRecalculate = shared.recipesToRecalculate;
    if (damagedItems != nullptr)
        *damagedItems = shared.damagedItems;
    return result;
}
