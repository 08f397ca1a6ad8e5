/*
 * Builds and runs the browser's warranty-card searches and turns the cards found into rows of the
 * warranty-card list. Statement escapes the operator's text for LIKE, converts it to the code page
 * and picks one of two statement shapes by the kind of search. Run executes that statement on the
 * document's connection 1. ListCards runs the search, rebuilds each result row as text-or-NULL
 * cells and passes them through the browser's row formatter in warranty-card mode, so the rows
 * look like those of the ordinary card list.
 */
#include "app/browser/WarrantyCardSearch.h"

#include "app/browser/BrowserModes.h"
#include "app/browser/BrowserRowFormat.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/shell/widgets/ListRow.h"
#include "sqlite2/sqlite.h"

#include "app/items/ItemPickerQuery.h"
#include "helperfunc/TextConversion.h"
#include <cstring>

QByteArray WarrantyCardSearch::Statement(By by, const QString& text) {
    // The text is LIKE-escaped before the conversion, so a "%" or "_" the operator types matches
    // only itself. The doubled percent signs around %q become the wildcards that make the match a
    // contains-match.
    const QByteArray pattern = ToAnsi(ItemPickerQuery::EscapeLike(text));
    switch (by) {
    case By::SerialNumber:
        // A card with several matching lines is listed once.
        return SqlGateway::Format("SELECT doc_id, doc_dt, customer_name, to_doc_mode, to_doc_id FROM gk_main "
                                  "WHERE doc_id IN (SELECT doc_id FROM gk_items WHERE item_serial LIKE "
                                  "'%%%q%%' ESCAPE '\\') ORDER BY doc_dt, doc_id ASC;",
                                  pattern.constData());
    // Both document searches share one statement and differ only in the to_doc_mode compared. For
    // example, InvoiceNumber with the text "12" gives to_doc_mode = '2' AND to_doc_id LIKE '%12%'.
    case By::InvoiceNumber:
    case By::StockNoteNumber:
        return SqlGateway::Format("SELECT doc_id, doc_dt, customer_name, to_doc_mode, to_doc_id FROM gk_main "
                                  "WHERE to_doc_mode = '%d' AND to_doc_id LIKE '%%%q%%' ESCAPE '\\' "
                                  "ORDER BY doc_dt ASC, doc_id ASC;",
                                  by == By::InvoiceNumber ? 2 : 1, pattern.constData());
    }
    // Reached only with a value of By outside its enumerators; the empty statement is then passed
    // to the query unchanged.
    return {};
}

bool WarrantyCardSearch::Run(CBrinvastelDoc& doc, By by, const QString& text, SqlTable* table) {
    return SqlGateway::Query(doc.GetDB(1), Statement(by, text), table);
}

bool WarrantyCardSearch::ListCards(CBrinvastelDoc& doc, By by, const QString& text,
                                   std::vector<ListRow>* rows) {
    // Emptied before the query, so a failed search leaves nothing listed.
    rows->clear();
    SqlTable table;
    if (!Run(doc, by, text, &table))
        return false;
    BrowserRowContext context;
    context.mode = BrowserMode::WarrantyCards;
    // One cell buffer, sized to the result's columns, is reused for every row.
    std::vector<sqlite_cell> cells(size_t(table.columns()));
    ListRow row;
    // Rows are read from 1 up to and including rows(), as the table indexes its result rows.
    for (int r = 1; r <= table.rows(); ++r) {
        // The cells as the list's loader reads them: texts, or NULL.
        for (int column = 0; column < table.columns(); ++column) {
            sqlite_cell& cell = cells[size_t(column)];
            // Reset so that no field of the previous row's cell survives into this one.
            cell = sqlite_cell{};
            const char* raw = table.raw(r, column);
            cell.type = raw == nullptr ? SQLITE_CELL_NULL : SQLITE_CELL_TEXT;
            // The cell points into the table's storage without copying it, so it is valid only
            // while the table lives in this function.
            cell.text = raw;
            cell.length = raw == nullptr ? 0 : int(std::strlen(raw));
        }
        // The same ListRow is reused; clearing it keeps the previous card's fields out of this
        // row.
        row.Clear();
        BrowserRowFormat::Format(context, table.columns(), cells.data(), &row);
        rows->push_back(row.Packed());
    }
    return true;
}
