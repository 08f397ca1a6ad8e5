/*
 * Prints one page of a report: the title, a condition or page line, the table's header and as many
 * rows as fit below it or as the per-page limit allows, followed by a totals row on the page that
 * holds the last row. The wrapped ListPrintTable measures columns and draws header and rows, while
 * this class adds the heads and the totals. Each TotalsCell groups print columns and may name the
 * column whose total it shows. PrintPage returns the last row it drew.
 */
#include "app/reports/stock/ReportPrintLayout.h"

#include "platform/PrintDC.h"

#include <QColor>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Table = ListPrintTable;

constexpr int Inset = 2; // texts stand this far inside their ruled cells
const QColor TotalsFill(220, 220, 220);

} // namespace

// Font heights of zero or less fall back to the table's defaults, and a negative row count is
// taken as 0.
ReportPrintLayout::ReportPrintLayout(const Setup& setup, ListPrintTable::CellText cellText, int rowCount,
                                     Options options)
    : m_table(setup.columns, std::move(cellText), rowCount, std::move(options), 0), m_title(setup.title),
      m_titleFontHeight(setup.titleFontHeight > 0 ? setup.titleFontHeight : Table::TitleFontHeight),
      m_head(setup.head), m_totalsLabel(setup.totalsLabel), m_totals(setup.totals),
      m_conditionFontHeight(setup.conditionFontHeight > 0 ? setup.conditionFontHeight
                                                          : Table::SecondLineFontHeight),
      m_conditionInRowFont(setup.conditionInRowFont),
      m_conditionLineOnEveryPage(setup.conditionLineOnEveryPage),
      m_rowsPerPortraitPage(setup.rowsPerPortraitPage), m_rowsPerLandscapePage(setup.rowsPerLandscapePage),
      m_rowFontHeight(setup.rowFontHeight), m_rowCount(std::max(rowCount, 0)) {}

QString ReportPrintLayout::DefaultColumnsText(const Setup& setup) {
    // The layout's own columns are used when given, otherwise the printed columns.
    return Table::DefaultColumnsText(setup.layoutVersion,
                                     setup.layoutColumns.empty() ? setup.columns : setup.layoutColumns);
}

QString ReportPrintLayout::FirstPageLine(const QString& conditionLine, bool withDatabasePath,
                                         const QString& databasePath) {
    // With the path requested, the condition line is followed by the database path in parentheses.
    return withDatabasePath ? u"%1 (БД: %2)"_s.arg(conditionLine, databasePath) : conditionLine;
}

int ReportPrintLayout::PrintPage(PrintDC& dc, int page, int firstRow) const {
    // Device sizes are scaled by 10 into drawing units; vertical positions are negative, going
    // down from the top.
    const int pageWidth = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;
    const int pageHeight = dc.GetDeviceCaps(PrintDC::Cap::VertSize) * 10;
    const Table::PageScope scope(dc);
    const int startLine = dc.GetLineHeight();
    // The title band ends at twice the title spacing plus the line height, and the condition band
    // takes two more line heights below it.
    const int titleBottom = 2 * (TitleSpacing + startLine);

    const bool centred = m_head == Setup::Head::Centred;
    dc.SelectFont(PrintDC::MakeFont(m_titleFontHeight, Table::BoldWeight));
    QRect title = PrintDC::Edges(Table::Margin, -TitleTop, pageWidth - Table::Margin, -titleBottom);
    dc.DrawText(m_title, title, (centred ? dt::Center | dt::VCenter : dt::Left | dt::Top) | dt::SingleLine);

    // The condition line stands at the top of its band.
    const int rowFontHeight = RowFontHeight();
    dc.SelectFont(PrintDC::MakeFont(m_conditionInRowFont ? rowFontHeight : m_conditionFontHeight));
    QRect second = PrintDC::Edges(Table::Margin, -titleBottom, pageWidth - Table::Margin,
                                  -(titleBottom + 2 * startLine));
    // The condition line prints on page 1, or on every page when so set; other pages get the
    // table's page line.
    dc.DrawText(page == 1 || m_conditionLineOnEveryPage ? m_table.options().firstPageLine
                                                        : Table::PageLine(page),
                second, (centred ? dt::Center : dt::Left) | dt::SingleLine);

    dc.SelectFont(PrintDC::MakeFont(rowFontHeight));
    const QList<Column> columns = m_table.PrintedColumns(pageWidth);
    const int headerTop = -(titleBottom + 2 * startLine);
    const int rowsTop = m_table.DrawHeader(dc, columns, headerTop, dt::NoClip);
    int rowsBottom = rowsTop;
    // A page wider than tall uses the landscape row limit.
    const int rowsPerPage = pageWidth > pageHeight ? m_rowsPerLandscapePage : m_rowsPerPortraitPage;
    const int lastRow = m_table.DrawRows(dc, columns, rowsTop, firstRow, -(pageHeight - Table::BottomMargin),
                                         &rowsBottom, rowsPerPage);
    // Totals follow the page whose last drawn row is the final row; with no rows at all they
    // follow the header.
    if (m_rowCount == 0 || lastRow == m_rowCount - 1)
        DrawTotals(dc, columns, rowsBottom);
    return lastRow;
}

int ReportPrintLayout::RowFontHeight() const {
    return m_table.RowFontHeightOr(m_rowFontHeight > 0 ? m_rowFontHeight
                                                       : Table::RowFontHeight(m_table.options().fontSize));
}

ReportPrintLayout::Options ReportPrintLayout::FittedToFigures(PrintDC& dc) const {
    // A total stands in the column it totals, else in the last of its cell's columns.
    QHash<int, QStringList> totals;
    // Cells with empty text or no print columns give the table nothing to fit.
    for (const TotalsCell& cell : m_totals)
        if (!cell.text.isEmpty() && !cell.printColumns.isEmpty())
            totals[cell.totalColumn >= 0 ? cell.totalColumn : cell.printColumns.last()].append(cell.text);
    return m_table.FittedToFigures(dc, RowFontHeight(), totals);
}

int ReportPrintLayout::TotalsCellOf(int printColumn) const {
    // The first cell listing the column wins; -1 means the column belongs to no totals cell.
    for (int cell = 0; cell < m_totals.size(); ++cell)
        if (m_totals[cell].printColumns.contains(printColumn))
            return cell;
    return -1;
}

void ReportPrintLayout::DrawTotals(PrintDC& dc, const QList<Column>& columns, int top) const {
    const int height = dc.GetLineHeight();
    // Economic printing leaves out the grey fill.
    const bool filled = !m_table.options().economic;
    const auto drawCell = [&](int left, int right, const QString& text) {
        dc.Rectangle(PrintDC::Edges(left, top, right, top - height));
        QRect inside = PrintDC::Edges(left + Inset, top - Inset, right - Inset, top - height + Inset);
        if (filled)
            dc.FillRect(inside, TotalsFill);
        dc.DrawText(text, inside, dt::Right | dt::VCenter | dt::SingleLine);
    };
    // The label's cell spans the columns before the first one with a totals cell.
    int x = Table::Margin;
    int index = 0;
    while (index < columns.size() && TotalsCellOf(columns[index].printColumn) < 0)
        x += columns[index++].width;
    // When the first printed column already belongs to a totals cell, no label cell is drawn.
    if (x > Table::Margin)
        drawCell(Table::Margin, x, m_totalsLabel);
    const auto printed = [&columns](int printColumn) {
        return std::any_of(columns.begin(), columns.end(),
                           [printColumn](const Column& column) { return column.printColumn == printColumn; });
    };
    // Side by side printed columns of one totals cell share one cell.
    while (index < columns.size()) {
        const int cell = TotalsCellOf(columns[index].printColumn);
        int right = x + columns[index].width;
        ++index;
        // Only a column that has a cell can merge; each column without one gets its own empty
        // cell.
        while (cell >= 0 && index < columns.size() && TotalsCellOf(columns[index].printColumn) == cell)
            right += columns[index++].width;
        QString text;
        if (cell >= 0) {
            const TotalsCell& totals = m_totals[cell];
            // The total is shown when it names no column or when its column is printed on this
            // page. For a cell over columns 5 and 6 that totals 6, with 6 off the page, NoCell
            // leaves a gap; otherwise an empty ruled cell is drawn.
            const bool totalShown = totals.totalColumn < 0 || printed(totals.totalColumn);
            if (!totalShown && totals.withoutTotal == WithoutTotal::NoCell) {
                x = right;
                continue;
            }
            if (totalShown)
                text = totals.text;
        }
        drawCell(x, right, text);
        x = right;
    }
}
