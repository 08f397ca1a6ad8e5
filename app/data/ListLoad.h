#pragma once

#include "app/data/BackgroundWorker.h"
#include "sqlite2/sqlite.h"

#include <QByteArray>
#include <QString>
#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What one list load runs.
struct ListLoadInput {
    QString databasePath;
    QByteArray statement; // code page 1251: the whole list
    // The same limited to the first rows (may be empty): run first so that they show at once; the
    // whole statement's rows with the same key are then left out, once each.
    QByteArray firstStatement;
    int keyColumn = 0; // the column that tells the rows apart (the item code)
    // The formatter may put rows first (a search that moves an exact match to the top): the rows are
    // then handed over together at the end, in their final order, and no first page is run.
    bool rowsMayGoFirst = false;
    // Run on the connection once it is open, before any statement (empty: nothing); false after a
    // failure (the connection's LastFailure()) or a stop.
    std::function<bool(WorkerConnection&)> prepare;
};

// A formatter's reading of one typed cell, as the old engine's texts read: NULL is no text and 0,
// a text counts as the number its leading digits make.
namespace ListCell {

inline bool IsNull(const sqlite_cell& cell) {
    return cell.type == SQLITE_CELL_NULL;
}
// The cell as a number.
double Number(const sqlite_cell& cell);
// The cell as a whole number (a REAL or a text cut at its point).
long long Whole(const sqlite_cell& cell);
// The cell's text as stored bytes (code page 1251): a text as it is, a number written out ("%.15g"
// for a REAL), empty for NULL. `room` (32 bytes) holds a number's digits.
std::string_view Bytes(const sqlite_cell& cell, char* room);

} // namespace ListCell

// One statement row's typed cells, read by column as ListCell reads them; a column past the row
// reads as NULL.
class ListCells {
public:
    ListCells(int columnCount, const sqlite_cell* cells) : m_count(columnCount), m_cells(cells) {}

    bool IsNull(int column) const { return column >= m_count || ListCell::IsNull(m_cells[column]); }
    double Number(int column) const { return column < m_count ? ListCell::Number(m_cells[column]) : 0.0; }
    long long Whole(int column) const { return column < m_count ? ListCell::Whole(m_cells[column]) : 0; }
    // The stored bytes (code page 1251), a number as the engine writes it; valid until the next call.
    std::string_view Bytes(int column) const {
        return column < m_count ? ListCell::Bytes(m_cells[column], m_room) : std::string_view();
    }
    QString Text(int column) const;

private:
    int m_count;
    const sqlite_cell* m_cells;
    mutable char m_room[32];
};

// Where the formatter puts a row of the statement.
enum class ListRowPlace { Skip, Append, First };

// The streaming load of a list: the statement's rows come from a stepped statement on the worker's
// own connection as typed cells (numbers stay numbers until the formatter writes them), the list's
// formatter turns each into a Row, and the rows go over in batches: a small first one, so that the
// first rows show at once, then larger ones. The formatter is the only part a list supplies:
//
//   ListRowPlace format(int columnCount, const sqlite_cell* cells, Row* row)
//
// It fills *row (cleared before each call; columns past columnCount are not there) and says where
// the row goes. Row needs Clear() and Packed() (the row with no spare room, to keep). Rows put First
// go to the top, a later one above an earlier one.
template <typename Row> class ListLoad {
public:
    static constexpr size_t FirstBatch = 200;
    static constexpr size_t LaterBatch = 4000;

    // Runs the load on the job's connection; a BackgroundWorker<Row, ...>::Job. Answers Done,
    // OpenFailed, QueryFailed or Stopped.
    template <typename Job, typename Format>
    static int Run(Job& job, const ListLoadInput& input, Format&& format) {
        using Core = BackgroundWorkerCore;
        WorkerConnection& connection = job.Connection();
        if (!connection.Open(input.databasePath))
            return job.Stopping() ? Core::Stopped : Core::OpenFailed;
        if (input.prepare && !input.prepare(connection)) {
            connection.Close();
            return job.Stopping() ? Core::Stopped : Core::QueryFailed;
        }
        Pass<Job, Format> pass(job, input, format);
        bool ok = true;
        if (!input.rowsMayGoFirst && !input.firstStatement.isEmpty()) {
            pass.countShown = true;
            ok = pass.Run(input.firstStatement);
            pass.countShown = false;
        }
        if (ok)
            ok = pass.Run(input.statement);
        pass.Finish();
        connection.Close();
        if (job.Stopping())
            return Core::Stopped;
        return ok ? Core::Done : Core::QueryFailed;
    }

private:
    // Hashes texts and their views alike, so a key is looked up without being copied.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    using KeyCounts = std::unordered_map<std::string, int, KeyHash, std::equal_to<>>;

    template <typename Job, typename Format> class Pass {
    public:
        Pass(Job& job, const ListLoadInput& input, Format& format)
            : m_job(job), m_input(input), m_format(format) {
            m_batch.reserve(FirstBatch);
        }

        bool Run(const QByteArray& statement) {
            return m_job.Connection().StreamCells(
                statement,
                [this](int columnCount, const sqlite_cell* cells) { return OnRow(columnCount, cells); });
        }

        // Hands over what is left, in order (nothing after a stop: those rows are dropped).
        void Finish() {
            if (m_job.Stopping())
                return;
            if (!m_first.empty()) {
                std::vector<Row> ordered;
                ordered.reserve(m_first.size() + m_batch.size());
                std::move(m_first.rbegin(), m_first.rend(), std::back_inserter(ordered));
                std::move(m_batch.begin(), m_batch.end(), std::back_inserter(ordered));
                m_first.clear();
                m_batch.swap(ordered);
            }
            m_job.HandOver(&m_batch);
        }

        bool countShown = false; // the first page: its rows' keys are counted

    private:
        bool OnRow(int columnCount, const sqlite_cell* cells) {
            if (m_job.Stopping())
                return false;
            const std::string_view key = Key(columnCount, cells);
            if (countShown) {
                ++m_shown[std::string(key)];
            } else if (!m_shown.empty()) {
                // A row the first page showed already is left out, once per time it was shown.
                const auto found = m_shown.find(key);
                if (found != m_shown.end()) {
                    if (--found->second == 0)
                        m_shown.erase(found);
                    return true;
                }
            }
            m_row.Clear();
            const ListRowPlace place = m_format(columnCount, cells, &m_row);
            if (place == ListRowPlace::Skip)
                return true;
            if (place == ListRowPlace::First) {
                m_first.push_back(m_row.Packed());
                return true;
            }
            m_batch.push_back(m_row.Packed());
            if (!m_input.rowsMayGoFirst && m_batch.size() >= m_batchSize) {
                m_job.HandOver(&m_batch);
                m_batchSize = LaterBatch;
                m_batch.reserve(m_batchSize);
            }
            return true;
        }

        // The row's key as bytes: a text as stored, a number as its digits.
        std::string_view Key(int columnCount, const sqlite_cell* cells) {
            const int column = m_input.keyColumn;
            if (column < 0 || column >= columnCount)
                return {};
            const sqlite_cell& cell = cells[column];
            if (cell.type == SQLITE_CELL_TEXT)
                return std::string_view(cell.text, size_t(cell.length));
            if (cell.type == SQLITE_CELL_NULL)
                return {};
            const auto end = cell.type == SQLITE_CELL_INTEGER
                                 ? std::to_chars(m_key, m_key + sizeof m_key, cell.integer).ptr
                                 : std::to_chars(m_key, m_key + sizeof m_key, cell.real).ptr;
            return std::string_view(m_key, size_t(end - m_key));
        }

        Job& m_job;
        const ListLoadInput& m_input;
        Format& m_format;
        Row m_row;
        std::vector<Row> m_batch;
        std::vector<Row> m_first;
        size_t m_batchSize = FirstBatch;
        KeyCounts m_shown;
        char m_key[32];
    };
};
