#pragma once

#include "app/data/ListLoad.h"
#include "app/shell/widgets/ListRow.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "sqlite2/sqlite.h"

#include <QString>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

// What a threaded report makes of its statement's rows, on the loader's worker thread: the row's
// cells, the totals, and for a summary the merged rows at the end. The view builds one for each
// load from the job of that load and hands it to the loader; it holds copies of what it needs and
// never reaches the view, its panel or the document (a worker that outlives a stop keeps it).
class ReportRowMaker {
public:
    virtual ~ReportRowMaker() = default;

    // The result columns of the item code and name, which a search looks in.
    virtual std::pair<int, int> SearchColumns() const { return {0, 1}; }
    // Another result column a search looks in (a line's description); -1 none.
    virtual int SearchThirdColumn() const { return -1; }
    // Makes the row's cells (cells as the statement gives them, row 0 of the result excluded) into
    // *row and adds it to the totals: Append keeps it in the statement's order, Skip leaves it out
    // (a summary merges it and answers Skip).
    virtual ListRowPlace MakeRow(int columnCount, const sqlite_cell* cells, ListRow* row) = 0;
    // After the last row of a load that was not stopped: appends the rows made at the end (a
    // summary's merged rows) to *rows, in their order; false when `stopping` answered true
    // meanwhile. Nothing by default.
    virtual bool FinishRows(const std::function<bool()>& stopping, std::vector<ListRow>* rows) {
        (void)stopping;
        (void)rows;
        return true;
    }
    // The totals of the rows kept, in the view's order; read once the rows are made.
    virtual std::vector<double> Totals() const { return {}; }

protected:
    // A result cell as text (stored bytes are code page 1251; a number written out, NULL empty).
    static QString CellText(const sqlite_cell& cell) {
        char room[32];
        const std::string_view bytes = ListCell::Bytes(cell, room);
        QString text;
        AppendFromAnsi(&text, bytes.data(), qsizetype(bytes.size()));
        return text;
    }
    // The cell's text (as CellText) written straight into the row's next cell.
    static void AddCellText(ListRow* row, const sqlite_cell& cell) {
        char room[32];
        const std::string_view bytes = ListCell::Bytes(cell, room);
        row->AddAnsi(bytes.data(), qsizetype(bytes.size()));
    }
    // A "YYYY-MM-DD" cell as ParseSQLDateString shows it, written straight into the row's next cell.
    static void AddSQLDate(ListRow* row, const sqlite_cell& cell) {
        char room[32];
        char shown[SQLDateShownMaxChars];
        row->AddAnsi(shown, WriteSQLDateAsShown(ListCell::Bytes(cell, room), shown));
    }
    // A document number cell as GetDocIDAsString pads it, written straight into the row's next cell.
    static void AddDocumentNumber(ListRow* row, const sqlite_cell& cell) {
        char shown[DocIDMaxChars];
        row->AddAnsi(shown, WriteDocID(qint64(ListCell::Whole(cell)), 0, shown));
    }
};
