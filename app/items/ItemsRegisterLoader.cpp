/*
 * Runs the items register's list load, either on a worker thread (Start) or on the calling thread
 * (LoadAll), through the same body that LoadBody builds. That body gives ListLoad the database
 * path, the statements and the code column as key, plus a RegisterRowFormat. For each raw row, the
 * formatter first drops rows the search text does not match, then formats the rest through
 * ItemsRegisterRowFormat, notes stale costs and damaged items in the job's summary, and answers
 * whether the row is skipped, appended or put first.
 */
#include "app/items/ItemsRegisterLoader.h"

#include "app/data/ListLoad.h"
#include "app/items/ItemsRegisterRowFormat.h"
#include "helperfunc/SmallHelpers.h"
#include "helperfunc/TextConversion.h"

namespace {

using Fmt = ItemsRegisterRowFormat;

// The register's row formatter: the search filter, the exact code to the top, the cells.
class RegisterRowFormat {
public:
    RegisterRowFormat(const st_items_register_load& block, ItemsRegisterLoadSummary* summary)
        : m_block(block), m_summary(summary), m_searchBytes(ToAnsi(block.searchText)) {}

    // The cells and their count are kept only for Bytes and Token, which this call's filter and
    // exact-code test use.
    ListRowPlace operator()(int columnCount, const sqlite_cell* cells, ListRow* row) {
        m_cells = cells;
        m_columnCount = columnCount;
        const QString& search = m_block.searchText;
        // The whole search text, in any letter case, inside the code, the name, the barcode or the
        // description; the separator after each field keeps a text from matching across two of them.
        if (!search.isEmpty() && FindStringMatch(search,
                                                 Token(Fmt::ColCode) + Token(Fmt::ColName) +
                                                     Token(Fmt::ColBarcode) + Token(Fmt::ColDescription),
                                                 0) != 1)
            return ListRowPlace::Skip;
        Fmt::Notes notes;
        Fmt::Format(m_block, columnCount, cells, row, &notes);
        // Set to 1 rather than counted, so any number of stale recipes still reports 1.
        if (notes.staleCost)
            m_summary->recipesToRecalculate = 1;
        if (notes.damaged)
            m_summary->damagedItems.append(row->Cell(st_items_register_row::Code).toString());
        // Only an item whose code is the search text letter for letter goes to the top.
        if (!search.isEmpty() &&
            Bytes(Fmt::ColCode) ==
                std::string_view(m_searchBytes.constData(), size_t(m_searchBytes.size())) &&
            row->Cell(st_items_register_row::Code) == search)
            return ListRowPlace::First;
        // Every admitted row that is not an exact code match keeps the statement's order.
        return ListRowPlace::Append;
    }

private:
    std::string_view Bytes(int column) {
        // A column past the row's column count reads as empty instead of out of range.
        return column < m_columnCount ? ListCell::Bytes(m_cells[column], m_room) : std::string_view();
    }
    QString Token(int column) {
        const std::string_view bytes = Bytes(column);
        return AddSearchToken(FromAnsi(QByteArray(bytes.data(), qsizetype(bytes.size()))));
    }

    const st_items_register_load& m_block;
    ItemsRegisterLoadSummary* m_summary;
    const QByteArray m_searchBytes;
    const sqlite_cell* m_cells = nullptr;
    int m_columnCount = 0;
    char m_room[32];
};

} // namespace

ItemsRegisterLoader::ItemsRegisterLoader(const st_items_register_load& block, std::function<void()> notify)
    : BackgroundWorker(std::move(notify)), m_block(block) {}

ItemsRegisterLoader::Body ItemsRegisterLoader::LoadBody(const st_items_register_load& block) {
    // The block is captured by value, so the body does not depend on the loader or caller
    // outliving it.
    return [block](Job& job) {
        ListLoadInput input;
        input.databasePath = block.databasePath;
        input.statement = block.statement;
        input.firstStatement = block.firstStatement;
        input.keyColumn = Fmt::ColCode;
        // Only a search text can send a row First, so without one the load may assume plain
        // appending.
        input.rowsMayGoFirst = !block.searchText.isEmpty();
        return ListLoad<ListRow>::Run(job, input, RegisterRowFormat(block, &job.summary));
    };
}

void ItemsRegisterLoader::Start() {
    BackgroundWorker::Start(LoadBody(m_block));
}

// Rows are converted only after the whole run; a null summary pointer skips that copy.
int ItemsRegisterLoader::LoadAll(const st_items_register_load& block, std::vector<st_items_register_row>* out,
                                 int* recipesToRecalculate, QStringList* damagedItems) {
    std::vector<ListRow> rows;
    ItemsRegisterLoadSummary summary;
    const int result = RunHere(LoadBody(block), &rows, &summary);
    for (const ListRow& row : rows)
        out->push_back(st_items_register_row(row));
    if (recipesToRecalculate != nullptr)
        *recipesToRecalculate = summary.recipesToRecalculate;
    if (damagedItems != nullptr)
        *damagedItems = summary.damagedItems;
    return result;
}
