/*
 * Turns one result row of a browser mode's statement into the list's cells, the row's search text
 * and its share of the listed total. Format wraps the raw sqlite cells in Cells and passes them to
 * FormatCells. There a switch on the mode drives a RowWriter, which appends one cell per call in
 * column order. The row's tag then comes from DocType through DocumentPreviewHook. Every function
 * reads statement column indices that are fixed by BrowserModes::Statement for the mode, so
 * reordering a statement's columns means changing the indices here as well.
 */
#include "app/browser/BrowserRowFormat.h"

#include "app/browser/BrowserModes.h"
#include "app/data/ListLoad.h"
#include "app/shell/DocumentPreviewHook.h"
#include "app/shell/widgets/ListRow.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/SmallHelpers.h"

using namespace Qt::StringLiterals;

// Named apart: the target is compiled in batches of files.
namespace browser_rows {

// Shown instead of cost and purchase figures when context.costRights is false; it still fills the
// cell, so the row keeps its column count.
const QString Hidden = u"скрито"_s;
// Written by RowWriter::Tick for a flag cell equal to 1.
const QString Tick = u"✔"_s;

// The cells of one statement row, read by column.
class Cells : public ListCells {
public:
    using ListCells::ListCells;
    // The id as a QString, for cells assembled before adding (Add) and for search text; Number
    // writes into the row directly instead.
    QString DocNumber(int column) const { return GetDocIDAsString(Whole(column), 0); }
};

// Writes the cells into the row as the mode's columns show them.
class RowWriter {
public:
    RowWriter(const BrowserRowContext& context, const Cells& cells, ListRow* row)
        : m_context(context), m_cells(cells), m_row(row) {}

    // WriteDocID returns how many chars it wrote into the stack buffer, and AddAnsi reads only
    // that many.
    RowWriter& Number(int column) {
        char text[DocIDMaxChars];
        m_row->AddAnsi(text, WriteDocID(m_cells.Whole(column), 0, text));
        return *this;
    }
    // Converts the stored SQL date bytes into their shown form inside a buffer of
    // SQLDateShownMaxChars.
    RowWriter& Date(int column) {
        char text[SQLDateShownMaxChars];
        m_row->AddAnsi(text, WriteSQLDateAsShown(m_cells.Bytes(column), text));
        return *this;
    }
    // The cell's bytes go in unchanged; AddAnsi takes the pointer and length, so no terminating
    // zero is needed.
    RowWriter& Text(int column) {
        const std::string_view bytes = m_cells.Bytes(column);
        m_row->AddAnsi(bytes.data(), qsizetype(bytes.size()));
        return *this;
    }
    RowWriter& Add(const QString& text) {
        m_row->Add(text);
        return *this;
    }
    // Quantity fixes AddNumber's decimals at 5, whereas Amount passes the decimals its caller
    // chooses.
    RowWriter& Quantity(int column) {
        m_row->AddNumber(m_cells.Number(column), 5, 0);
        return *this;
    }
    RowWriter& Amount(int column, int decimals) {
        m_row->AddNumber(m_cells.Number(column), decimals, 2);
        return *this;
    }
    // A document's stored total. The engine gives a stored amount back as its shortest number
    // ("1060.8"), so it is shown with the amount decimals; a missing total stays empty.
    RowWriter& DocumentTotal(int column) {
        if (m_cells.IsNull(column))
            return Add({});
        // Uses the context's amount precision, unlike StockNotesNotInvoiced, which passes a fixed
        // 2.
        return Amount(column, m_context.amountPrecision);
    }
    // The six money figures of a quick report's line, from the column on.
    RowWriter& LineAmounts(int first, bool hidden) {
        // Always adds exactly six cells, hidden or not. With first = 5 it covers statement columns
        // 5 to 10, which is why the delivery modes read their trailing text from column 11.
        for (int column = first; column < first + 6; ++column) {
            if (hidden)
                Add(Hidden);
            // A unit price of a line without quantity has no value.
            else if (m_cells.IsNull(column))
                Add({});
            else
                Amount(column, m_context.amountPrecision);
        }
        return *this;
    }
    // Only a value of exactly 1 ticks; any other value shows `otherwise`, which is "-" or empty
    // depending on the caller.
    RowWriter& Tick(int column, const QString& otherwise) {
        return Add(m_cells.Whole(column) == 1 ? browser_rows::Tick : otherwise);
    }

private:
    // The writer holds references to the caller's context and cells and does not own the row, so
    // it must not outlive FormatCells.
    const BrowserRowContext& m_context;
    const Cells& m_cells;
    ListRow* m_row;
};

// Each case adds its cells in the mode's column order, and the statement indices it reads may skip
// columns that are not shown. For example, Deliveries reads 0 to 4 and 6, never 5.
void FormatCells(const BrowserRowContext& context, const Cells& cells, ListRow* row) {
    RowWriter out(context, cells, row);
    const bool hidden = !context.costRights;
    switch (context.mode) {
    case BrowserMode::Deliveries:
        out.Number(0).Date(1).Text(2);
        if (hidden)
            out.Add(Hidden);
        else
            out.DocumentTotal(3);
        out.Text(4).Text(6);
        break;
    case BrowserMode::StockNotes:
        out.Number(0).Date(1).Text(2).DocumentTotal(3);
        // A linked number below 1 shows "-" in place of a number.
        if (cells.Whole(4) < 1)
            out.Add(u"-"_s);
        else
            out.Number(4);
        out.Text(6).Text(7);
        break;
    case BrowserMode::StockNotesNotInvoiced:
        out.Number(0).Date(1).Text(2).Amount(3, 2).Text(4).Text(5);
        break;
    case BrowserMode::Invoices:
    case BrowserMode::InvoicesNotCanceled:
        out.Number(0).Date(1).Text(2).DocumentTotal(3);
        // An unticked invoice shows "-" in Invoices, while InvoicesNotCanceled leaves the cell
        // empty.
        out.Tick(4, context.mode == BrowserMode::Invoices ? u"-"_s : QString());
        out.Text(6).Text(7);
        break;
    case BrowserMode::Proformas:
        out.Number(0).Date(1).Text(2).DocumentTotal(3).Text(4);
        break;
    case BrowserMode::Offers:
        // The customer's name, else the person the offer was addressed to.
        out.Number(0).Date(1).Text(cells.Bytes(3).empty() ? 2 : 3);
        break;
    case BrowserMode::Revisions:
        out.Number(0).Date(1).Text(2).Text(3);
        break;
    case BrowserMode::Production:
        out.Number(0).Date(1).Text(2).Text(3).Text(5);
        break;
    case BrowserMode::Requests:
        // The tick from column 5 is written before the text of column 4, so the shown order
        // differs from the statement order.
        out.Number(0).Date(1).Text(2).Tick(5, {}).Text(4);
        break;
    case BrowserMode::WarrantyCards: {
        out.Number(0).Date(1).Text(2);
        // Column 3 decides which of the two cells gets the number from column 4: 1 fills the
        // first, 2 fills the second, and any other value leaves both empty. Both cells are always
        // added.
        const long long target = cells.Whole(3);
        out.Add(target == 1 ? cells.DocNumber(4) : QString());
        out.Add(target == 2 ? cells.DocNumber(4) : QString());
        break;
    }
    case BrowserMode::DebitNotes:
    case BrowserMode::CreditNotes:
        out.Number(0).Date(1).Text(2).DocumentTotal(3).Tick(5, {});
        out.Add(cells.IsNull(4) ? u"-"_s : cells.DocNumber(4));
        out.Text(7).Text(8);
        break;
    case BrowserMode::Transfers:
    case BrowserMode::TransfersFromStore:
    case BrowserMode::TransfersToStore:
        // The quantity from column 4 is shown before the text of column 3.
        out.Number(0).Date(1).Text(2).Quantity(4).Text(3);
        break;
    case BrowserMode::SalesToPartner:
    case BrowserMode::SalesOfItem: {
        out.Date(0).Number(1);
        if (context.mode == BrowserMode::SalesToPartner) {
            out.Text(2);
            const QString description = cells.Text(12);
            // A non-empty description from column 12 is joined to column 3 with " | ". For
            // example, "Bolt" and "M8" give "Bolt | M8". SalesOfItem shows column 3 alone.
            out.Add(description.isEmpty() ? cells.Text(3) : u"%1 | %2"_s.arg(cells.Text(3), description));
        } else {
            out.Text(3);
        }
        out.Quantity(4);
        out.LineAmounts(5, false);
        // The invoice the line went into, when it has been invoiced.
        out.Add(cells.Whole(13) == 1 && cells.Whole(14) > 0 ? cells.DocNumber(14) : QString());
        break;
    }
    case BrowserMode::DeliveriesOfItem:
    case BrowserMode::DeliveriesFromPartner:
        out.Date(0).Number(1);
        // Only DeliveriesFromPartner adds column 2, so it shows one cell more than
        // DeliveriesOfItem.
        if (context.mode == BrowserMode::DeliveriesFromPartner)
            out.Text(2);
        out.Text(3).Quantity(4);
        out.LineAmounts(5, hidden);
        out.Text(11);
        break;
    case BrowserMode::ProductionOfItem:
        out.Date(0).Number(1).Quantity(2);
        // Two hidden cells stand in for the two figures, keeping the column count.
        if (hidden) {
            out.Add(Hidden).Add(Hidden);
        } else {
            out.Amount(3, context.firstAmountPrecision).Amount(4, context.firstAmountPrecision);
        }
        out.Text(5);
        break;
    default:
        break;
    }
}

} // namespace browser_rows

void BrowserRowFormat::Format(const BrowserRowContext& context, int columnCount, const sqlite_cell* cells,
                              ListRow* row) {
    using namespace browser_rows;
    FormatCells(context, Cells(columnCount, cells), row);
    // Rows outside the invoice family pass -1 to RowTagOfDocType.
    row->tag = DocumentPreviewHook::RowTagOfDocType(DocType(context.mode, columnCount, cells));
}

int BrowserRowFormat::DocType(int mode, int columnCount, const sqlite_cell* cells) {
    if (!BrowserModes::IsInvoiceFamily(mode))
        return -1;
    // The kind is the statement's last column.
    const int docTypeColumn = BrowserModes::InvoiceDocType(mode) < 0 ? 8 : 9;
    if (docTypeColumn >= columnCount)
        return BrowserModes::InvoiceDocType(mode);
    return int(ListCell::Whole(cells[docTypeColumn]));
}

bool BrowserRowFormat::SearchesRows(int mode) {
    // Modes 16 to 18 are excluded because their statement already filters by searchText, so a
    // second filter here would be redundant.
    return BrowserModes::IsKnown(mode) &&
           (mode < BrowserMode::Transfers || mode > BrowserMode::TransfersToStore);
}

QString BrowserRowFormat::SearchText(int mode, int columnCount, const sqlite_cell* sqlCells) {
    using namespace browser_rows;
    const Cells cells(columnCount, sqlCells);
    const auto number = [&cells](int column) { return AddSearchToken(cells.DocNumber(column)); };
    const auto text = [&cells](int column) { return AddSearchToken(cells.Text(column)); };
    switch (mode) {
    case BrowserMode::Deliveries:
    case BrowserMode::StockNotes:
    case BrowserMode::StockNotesNotInvoiced:
    case BrowserMode::Invoices:
    case BrowserMode::Proformas:
    case BrowserMode::Requests:
    case BrowserMode::DebitNotes:
    case BrowserMode::CreditNotes:
    case BrowserMode::InvoicesNotCanceled:
    case BrowserMode::Revisions:
    case BrowserMode::Production:
    case BrowserMode::WarrantyCards:
        // The document modes search the number in column 0 and the text in column 2.
        return number(0) + text(2);
    case BrowserMode::Offers:
        return number(0) + text(2) + text(3);
    case BrowserMode::SalesToPartner:
        return number(1) + text(2) + text(3) + text(12);
    case BrowserMode::SalesOfItem:
    case BrowserMode::DeliveriesOfItem:
        // These item modes search only column 3, and ProductionOfItem searches only column 5; an
        // unknown mode yields empty text.
        return text(3);
    case BrowserMode::DeliveriesFromPartner:
        return number(1) + text(2) + text(3);
    case BrowserMode::ProductionOfItem:
        return text(5);
    default:
        return {};
    }
}

bool BrowserRowFormat::Matches(int mode, const QString& searchText, int columnCount,
                               const sqlite_cell* cells) {
    // Returns before building any search text, so an empty search costs nothing per row.
    if (searchText.isEmpty() || !SearchesRows(mode))
        return true;
    // A result of 1 from FindStringMatch counts as found.
    return FindStringMatch(searchText, SearchText(mode, columnCount, cells), 0) == 1;
}

double BrowserRowFormat::ListedValue(int mode, int columnCount, const sqlite_cell* sqlCells) {
    using namespace browser_rows;
    const Cells cells(columnCount, sqlCells);
    // Document totals are summed unrounded. Modes 2, 7 and 16 to 18 round first: a production
    // value of 1.234567 adds 1.23457. The quick reports add 0.
    switch (mode) {
    case BrowserMode::Deliveries:
    case BrowserMode::StockNotes:
    case BrowserMode::Invoices:
    case BrowserMode::Proformas:
    case BrowserMode::DebitNotes:
    case BrowserMode::CreditNotes:
    case BrowserMode::InvoicesNotCanceled:
        return cells.Number(3);
    case BrowserMode::StockNotesNotInvoiced:
        return RoundNumber(cells.Number(3), 2);
    case BrowserMode::Production:
        return RoundNumber(cells.Number(3), 5);
    case BrowserMode::Transfers:
    case BrowserMode::TransfersFromStore:
    case BrowserMode::TransfersToStore:
        return RoundNumber(cells.Number(4), 5);
    default:
        return 0.0;
    }
}
