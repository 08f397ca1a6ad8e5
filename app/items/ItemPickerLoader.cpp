/*
 * Runs the item picker's list load, either on a worker thread (Start) or on the calling thread
 * (LoadAll), both through the same LoadBody closure over a copy of the load block. LoadBody gives
 * ListLoad the statement, a LIMIT-ed first statement for a quick first page, and a
 * PickerRowFormat. The formatter drops rows the search text rejects, turns the fifteen selected
 * columns into the picker's eleven cells and says whether a row goes first. Codes of goods whose
 * quantity is null are collected in the job summary. FormatPriceCells applies the same sale-price
 * rules to a single row outside a load.
 */
#include "app/items/ItemPickerLoader.h"
#include "app/items/ItemCellTexts.h"

#include "app/data/ListLoad.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/SmallHelpers.h"
#include "helperfunc/TextConversion.h"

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
    // The formatter skips any result row with fewer columns than this.
    StatementColumns = 15,
};

const QString kDash = u"-"_s;
const QString kZero = u"0"_s;

// The first page of an unfiltered load: the statement limited to the first batch, which the
// engine sorts without ordering the whole table, so the first rows show long before the whole
// list has been read. Empty when the rows are filtered or reordered after the query (a search).
QByteArray FirstPageStatement(const st_item_picker_load& block) {
    // During a search, rows are dropped or moved to the top after the query, so a limited first
    // page would not be the rows finally shown first.
    const bool searching = block.partnerCodeFlag == 0 && !block.searchText.isEmpty();
    // LIMIT is spliced in before the closing semicolon: "... ORDER BY stock_name ASC;" becomes
    // "... ORDER BY stock_name ASC LIMIT n;", with n being FirstBatch. A statement without the
    // semicolon gets no first page.
    if (searching || !block.statement.endsWith(';'))
        return {};
    return block.statement.left(block.statement.size() - 1) + " LIMIT " +
           QByteArray::number(qulonglong(ListLoad<ListRow>::FirstBatch)) + ";";
}

// The picker's row formatter: the search filter, the exact code to the top, the eleven cells.
class PickerRowFormat {
public:
    // The search text is upper-cased once, and its ToAnsi bytes are kept for the exact-code test.
    // With the partner-code flag 1 the statement has already applied the search, so m_search stays
    // empty and nothing is filtered or moved.
    PickerRowFormat(const st_item_picker_load& block, QStringList* damaged)
        : m_block(block), m_damaged(damaged),
          m_search(block.partnerCodeFlag == 0 ? MyMakeUpperW(block.searchText) : QString()),
          m_searchBytes(ToAnsi(m_search)) {}

    // Called once per result row. It fills row in cell order: code, name, units, quantity, four
    // sale prices, last price, mark, minimum quantity.
    ListRowPlace operator()(int columnCount, const sqlite_cell* cells, ListRow* row) {
        if (columnCount < StatementColumns)
            return ListRowPlace::Skip;
        m_cells = cells;
        if (!m_search.isEmpty() && !IsKept())
            return ListRowPlace::Skip;
        // The code bytes are read once and reused below, both for the damaged list and for the
        // exact-match test.
        const std::string_view code = Bytes(ColCode);
        AddTextOrDash(row, ColCode);
        AddTextOrDash(row, ColName);
        AddTextOrDash(row, ColUnits);
        // Services, and rows whose service flag is null, show "-" for the quantity. A good with a
        // null quantity also shows "-", and its code is recorded as damaged; the recorded code is
        // "-" when the code itself is null.
        if (ListCell::IsNull(cells[ColIsService]) || ListCell::Whole(cells[ColIsService]) == 1) {
            row->Add(kDash);
        } else if (ListCell::IsNull(cells[ColQuantity])) {
            m_damaged->append(ListCell::IsNull(cells[ColCode])
                                  ? kDash
                                  : FromAnsi(QByteArray(code.data(), qsizetype(code.size()))));
            row->Add(kDash);
        } else {
            row->AddNumber(ListCell::Number(cells[ColQuantity]), 5, 0);
        }
        AddPriceCells(row);
        // Without the right to see it, the last delivery price becomes the hidden-price text.
        // Recipes show "-" instead of a last price.
        if (m_block.lastPriceRight == 0)
            row->Add(HiddenPriceText());
        else if (ListCell::Whole(cells[ColIsRecipe]) == 1)
            row->Add(kDash);
        else
            row->AddNumber(ListCell::Number(cells[ColLastPrice]), m_block.pricePrecision,
                           m_block.pricePrecision);
        // ItemPickerRowStore::RestoreMarks rewrites this cell from the marks.
        row->Add(kZero); // the mark
        if (ListCell::IsNull(cells[ColMinQuantity]))
            row->Add(kZero);
        else
            row->AddNumber(ListCell::Number(cells[ColMinQuantity]), 5, 0);
        // Only an item whose code is the search text letter for letter goes to the top.
        const bool exact = !m_search.isEmpty() &&
                           QByteArrayView(code.data(), qsizetype(code.size())) == m_searchBytes &&
                           row->Cell(st_item_picker_row::Code) == m_search;
        // m_search is upper-cased, so a code with lowercase letters never counts as exact, even
        // though IsKept still lists it.
        return exact ? ListRowPlace::First : ListRowPlace::Append;
    }

private:
    std::string_view Bytes(int column) { return ListCell::Bytes(m_cells[column], m_room); }
    QString Text(int column) {
        const std::string_view bytes = Bytes(column);
        return FromAnsi(QByteArray(bytes.data(), qsizetype(bytes.size())));
    }
    void AddTextOrDash(ListRow* row, int column) {
        if (ListCell::IsNull(m_cells[column])) {
            row->Add(kDash);
            return;
        }
        const std::string_view bytes = Bytes(column);
        row->AddAnsi(bytes.data(), qsizetype(bytes.size()));
    }
    // Whether the row stays in the list for the search text: the whole text in any letter case
    // inside the code, the name or the description (mode 0 and 1), or the barcode (mode 2).
    bool IsKept() {
        // Modes 0 and 1 search the same three fields.
        switch (m_block.searchMode) {
        case 0:
        case 1:
            // The fields are joined into one text, each through AddSearchToken; the row stays only
            // when FindStringMatch returns 1.
            return FindStringMatch(m_search,
                                   AddSearchToken(Text(ColCode)) + AddSearchToken(Text(ColName)) +
                                       AddSearchToken(Text(ColDescription)),
                                   0) == 1;
        case 2:
            return FindStringMatch(m_search, AddSearchToken(Text(ColBarcode)), 0) == 1;
        // Mode 3, or any unknown mode, keeps every row.
        default:
            return true;
        }
    }
    // Worked example with vatRate 20, which gives a factor of 1.2. For a registered firm, price1
    // 120 stored with VAT shows 100.00 net and 120.00 gross. The same 120 stored without VAT shows
    // 120.00 net and 144.00 gross. An unregistered firm sees the stored price as net and "0" in
    // both gross cells. A hidden cell holds "0".
    void AddPriceCells(ListRow* row) {
        const double price1 = ListCell::Number(m_cells[ColPrice1]);
        const double price2 = ListCell::Number(m_cells[ColPrice2]);
        const bool price1Vat = ListCell::Whole(m_cells[ColPrice1Vat]) == 1;
        const bool price2Vat = ListCell::Whole(m_cells[ColPrice2Vat]) == 1;
        const double factor = 1.0 + m_block.vatRate / 100.0;
        const int decimals = m_block.pricePrecision;
        const bool net = m_block.showMode == 0 || m_block.showMode == 2;
        const bool gross = (m_block.showMode == 1 || m_block.showMode == 2) && m_block.vatRegistered != 0;
        const bool registered = m_block.vatRegistered != 0;
        auto add = [&](bool shown, double value) {
            if (shown)
                row->AddNumber(value, decimals, decimals);
            else
                row->Add(kZero);
        };
        // The cell order is price 1 net, price 1 with VAT, price 2 net, price 2 with VAT.
        add(net, registered && price1Vat ? price1 / factor : price1);
        add(gross, price1Vat ? price1 : price1 * factor);
        add(net, registered && price2Vat ? price2 / factor : price2);
        add(gross, price2Vat ? price2 : price2 * factor);
    }

    const st_item_picker_load& m_block;
    QStringList* m_damaged;
    const QString m_search;
    const QByteArray m_searchBytes;
    const sqlite_cell* m_cells = nullptr;
    // Scratch space handed to ListCell::Bytes with each cell read.
    char m_room[32];
};

} // namespace

ItemPickerLoader::ItemPickerLoader(const st_item_picker_load& block, std::function<void()> notify)
    : BackgroundWorker(std::move(notify)), m_block(block) {}

ItemPickerLoader::Body ItemPickerLoader::LoadBody(const st_item_picker_load& block) {
    // The block is captured by value, so the closure does not depend on the loader's m_block or on
    // the dialog while it runs.
    return [block](Job& job) {
        ListLoadInput input;
        input.databasePath = block.databasePath;
        input.statement = block.statement;
        input.firstStatement = FirstPageStatement(block);
        input.keyColumn = ColCode;
        // Only a search may ask for a row to go first, matching PickerRowFormat's exact-code rule.
        input.rowsMayGoFirst = block.partnerCodeFlag == 0 && !block.searchText.isEmpty();
        // Damaged codes go straight into the job's summary, which DamagedItems and LoadAll read
        // afterwards.
        return ListLoad<ListRow>::Run(job, input, PickerRowFormat(block, &job.summary.damagedItems));
    };
}

void ItemPickerLoader::Start() {
    BackgroundWorker::Start(LoadBody(m_block));
}

int ItemPickerLoader::LoadAll(const st_item_picker_load& block, std::vector<st_item_picker_row>* out,
                              QStringList* damagedItems) {
    std::vector<ListRow> rows;
    ItemPickerLoadSummary summary;
    // RunHere runs the same body synchronously. Its ListRows are then converted one by one into
    // st_item_picker_row.
    const int result = RunHere(LoadBody(block), &rows, &summary);
    for (const ListRow& row : rows)
        out->push_back(st_item_picker_row(row));
    if (damagedItems != nullptr)
        *damagedItems = summary.damagedItems;
    return result;
}

// Unlike AddPriceCells, this writes only the cells the mode shows, and the others keep their
// previous text. For example, showMode 1 with vatRegistered 0 writes nothing.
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
