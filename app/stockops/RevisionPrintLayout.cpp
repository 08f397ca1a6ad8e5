/*
 * Lays out and prints a stock count's inventory protocol, in tenths of a millimetre with y going
 * more negative down the page. OnBeginPrinting sets the page list up for the row count and has
 * FitColumns measure the figure columns and pick the text height into m_widths, which Columns
 * reads on every page. For each page, OnPrepareDC and OnPrint ask m_pages for the page's first row
 * and hand PrintPage's last drawn row back to it. PrintPage draws the title, the date or page line
 * and the ruled header, then rows through DrawRow until the bottom reserve, and the totals through
 * DrawTotals on the page that reaches the last row.
 */
#include "app/stockops/RevisionPrintLayout.h"
#include "app/shell/widgets/PrintPageFrame.h"
#include "app/shell/widgets/PrintoutName.h"

#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "platform/PrintDC.h"
#include "platform/PrintInfo.h"

#include <QColor>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int Margin = 50;
constexpr int BottomReserve = 300; // no row starts in the last 30 mm of the page
// The same width as the code column's span in Columns, 130 to 350, so BreakCode measures against
// that cell.
constexpr int CodeWidth = 220;
constexpr int Inset = 2;     // fills stand this far inside their frames
constexpr int TextInset = 8; // texts this far
constexpr int TitleFontHeight = 48;
constexpr int BoldWeight = 700;
const QColor HeaderFill(220, 220, 220);

// The code as printed: when it is wider than its cell a blank goes after the last character that
// fits, so that it wraps there.
QString BreakCode(const PrintDC& dc, const QString& code, int width) {
    if (dc.GetTextExtent(code).width() <= width)
        return code;
    // Counts the longest prefix that fits: if "ABCDEFGH" fits only up to "ABCDE", this gives
    // "ABCDE FGH", and the word break then wraps at the blank.
    int fits = 0;
    while (fits < code.size() && dc.GetTextExtent(code.left(fits + 1)).width() <= width)
        ++fits;
    // When not even the first character fits, the code is returned unbroken; only one blank is
    // ever added.
    return fits == 0 ? code : code.left(fits) + u' ' + code.mid(fits);
}

// Because y runs negative downwards, the top moves down by the inset and the bottom moves up:
// frame 130, -200, 350, -260 with inset 2 gives 132, -202, 348, -258.
QRect Inside(const QRect& frame, int inset) {
    return PrintDC::Edges(frame.left() + inset, frame.top() - inset, frame.right() - inset,
                          frame.bottom() + inset);
}

} // namespace

RevisionPrintLayout::RevisionPrintLayout(RevisionPrintData data) : m_data(std::move(data)) {}

QString RevisionPrintLayout::Title(qint64 number) {
    return u"ПРОТОКОЛ ЗА ИНВЕНТАРИЗАЦИЯ №"_s + GetDocIDAsString(number, 0);
}

QString RevisionPrintLayout::PrintoutName(qint64 number) {
    return DocumentPrintoutName(u"Протокол за инвентаризация"_s, number);
}

void RevisionPrintLayout::OnBeginPrinting(PrintDC& dc, PrintInfo& info) {
    m_pages.BeginListPrint(info, static_cast<int>(m_data.rows.size()));
    // Measuring needs the printer's DC, so the widths are fitted once here, before any page asks
    // Columns for them.
    FitColumns(dc);
}

// The fourth text is empty because the unit price has no total; the list keeps FigureCells' order
// so that FitColumns and DrawTotals can index it by figure.
QStringList RevisionPrintLayout::TotalsTexts() const {
    const RevisionTotals& t = m_data.totals;
    return {RevisionTotals::QuantityText(t.expected),   RevisionTotals::QuantityText(t.counted),
            RevisionTotals::QuantityText(t.difference), QString(),
            RevisionTotals::AmountText(t.countedValue), RevisionTotals::AmountText(t.differenceValue),
            RevisionTotals::AmountText(t.price1Value),  RevisionTotals::AmountText(t.price2Value)};
}

void RevisionPrintLayout::FitColumns(PrintDC& dc) {
    // Each figure column's texts are its total followed by every row's cell, so a total wider than
    // all rows still widens its column.
    const QStringList totals = TotalsTexts();
    std::array<QStringList, FigureCount> figures;
    for (size_t i = 0; i < FigureCount; ++i) {
        figures[i].append(totals[qsizetype(i)]);
        for (const RevisionRows::Cells& cells : m_data.rows)
            figures[i].append(cells[size_t(FigureCells[i])]);
        figures[i] = FigureShapes(figures[i]);
    }
    // HorzSize is in millimetres; times 10 gives tenths, e.g. 210 mm gives 2100.
    const int pageWidth = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;
    // The font is put back at the end so that fitting leaves the DC's font as it found it.
    const QFont previous = dc.GetFont();
    const Widths defaults;
    PrintFontSteps::Fitting(
        [&](int step) {
            m_widths.textHeight = PrintFontSteps::Scaled(defaults.textHeight, step);
            dc.SelectFont(PrintDC::MakeFont(m_widths.textHeight));
            for (size_t i = 0; i < FigureCount; ++i)
                m_widths.figures[i] = MeasureFigureColumn(dc, figures[i], 2 * TextInset, defaults.figures[i]);
            // Columns subtracts the freshly measured figure widths, so the name column's width
            // returned here shrinks as the figures grow; index 2 is the name column.
            const QList<Column> columns = Columns(pageWidth);
            return columns[2].right - columns[2].left;
        },
        PrintFontSteps::NameRoom(pageWidth - 2 * Margin));
    dc.SelectFont(previous);
}

void RevisionPrintLayout::OnPrepareDC(PrintDC&, PrintInfo& info) {
    // A count without shown rows still prints its first page with the header and the totals.
    if (m_data.rows.isEmpty() && info.curPage == 1)
        return;
    m_pages.PrepareListPage(info);
}

void RevisionPrintLayout::OnPrint(PrintDC& dc, PrintInfo& info) {
    // With no rows, row 0 is used without asking the page list; PrintPage then draws no row,
    // returns -1, and still draws the totals because 0 >= 0.
    const int firstRow = m_data.rows.isEmpty() ? 0 : m_pages.GetFirstRow(info.curPage);
    m_pages.ListPagePrinted(info, firstRow, PrintPage(dc, info.curPage, firstRow));
}

QList<RevisionPrintLayout::Column> RevisionPrintLayout::Columns(int pageWidth) const {
    // Captions in the order of FigureCells, matched by index.
    static const QString captions[FigureCount] = {u"количество"_s,   u"намерено к-во"_s, u"разлика"_s,
                                                  u"ед. цена"_s,     u"стойност"_s,      u"разлика ст-ст"_s,
                                                  u"ст-ст цена 1"_s, u"ст-ст цена 2"_s};
    // Counted quantities only upright; their values too on sideways paper.
    const size_t count = m_data.landscape ? FigureCount : 3;
    int figures = 0;
    for (size_t i = 0; i < count; ++i)
        figures += m_widths.figures[i];
    // The name column's right edge: page width less the right margin, the figure columns and the
    // 150-wide unit column. Upright, pageWidth 2100 with three 200-wide figures gives n = 1300:
    // name 350 to 1300, unit 1300 to 1450, figures 1450 to 2050.
    const int n = pageWidth - Margin - figures - 150;
    QList<Column> columns = {
        {50, 130, u"#"_s, -1},
        {130, 350, u"код"_s, RevisionRows::Code},
        {350, n, u"наименование"_s, RevisionRows::Name},
        {n, n + 150, u"мярка"_s, RevisionRows::Units},
    };
    // The figure columns follow the unit column edge to edge, in FigureCells' order.
    int x = n + 150;
    for (size_t i = 0; i < count; ++i) {
        columns.append({x, x + m_widths.figures[i], captions[i], FigureCells[i]});
        x += m_widths.figures[i];
    }
    return columns;
}

void RevisionPrintLayout::Fill(PrintDC& dc, const QRect& cell) const {
    // Economic printing skips the grey; otherwise the fill stops Inset short of the frame so it
    // does not cover the lines just drawn.
    if (!m_data.economic)
        dc.FillRect(Inside(cell, Inset), QBrush(HeaderFill));
}

int RevisionPrintLayout::PrintPage(PrintDC& dc, int page, int firstRow) const {
    const int width = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;
    const int height = dc.GetDeviceCaps(PrintDC::Cap::VertSize) * 10;
    // Transparent, so text drawn over a grey fill does not paint its own background.
    dc.SetBkMode(PrintDC::BkMode::Transparent);
    // h0 is measured in the DC's font on entry, before the title font, and fixes the title and
    // header positions independently of the fitted text height.
    const int h0 = dc.GetLineHeight();

    // SelectFont answers the font it replaces, which is selected back before returning.
    const QFont previous = dc.SelectFont(PrintDC::MakeFont(TitleFontHeight, BoldWeight));
    // With h0 = 40 the title band runs from -50 down to -130, where the subtitle band starts.
    QRect title = PrintDC::Edges(Margin, -50, width - Margin, -2 * (h0 + 25));
    dc.DrawText(Title(m_data.number), title, dt::Center | dt::SingleLine);

    dc.SelectFont(PrintDC::MakeFont(m_widths.textHeight));
    QString subtitle = u"-- страница %1 --"_s.arg(page);
    // Only the first page carries the date and the database path; the others show their page
    // number.
    if (page == 1)
        subtitle =
            m_data.databasePath.isEmpty()
                ? u"от дата %1"_s.arg(GetDateStringWithZeros(m_data.date, 0))
                : u"от дата %1 (БД: %2)"_s.arg(GetDateStringWithZeros(m_data.date, 0), m_data.databasePath);
    const int subtitleTop = -2 * (h0 + 25);
    QRect subtitleBand = PrintDC::Edges(Margin, subtitleTop, width - Margin, subtitleTop - 2 * h0);
    dc.DrawText(subtitle, subtitleBand, dt::Center | dt::SingleLine);
    // h1, in the fitted text font, is the height of the header and of the totals row.
    const int h1 = dc.GetLineHeight();

    // The header, its lower edge at a fixed distance under the title.
    const QList<Column> columns = Columns(width);
    // With h0 = 40 and h1 = 32 the header spans -188 down to -220, whatever the number of rows.
    const int headerBottom = -(3 * h0 + 100);
    int top = headerBottom + h1;
    // No brush, so Rectangle draws outlines only and Fill adds the grey separately.
    dc.SelectPen(PrintDC::MakePen());
    dc.SelectBrush(Qt::NoBrush);
    for (const Column& column : columns) {
        const QRect cell = PrintDC::Edges(column.left, top, column.right, headerBottom);
        dc.Rectangle(cell);
        Fill(dc, cell);
        QRect text = cell;
        dc.DrawText(column.caption, text, dt::Center | dt::VCenter | dt::SingleLine);
    }
    top = headerBottom;

    const int rowCount = static_cast<int>(m_data.rows.size());
    // firstRow - 1 stands for no row drawn, for the page list.
    int last = firstRow - 1;
    // A row only starts while its top is above the reserve, but it may reach into it once started.
    for (int row = firstRow; row < rowCount && top > -(height - BottomReserve); ++row) {
        top -= DrawRow(dc, columns, row, top);
        last = row;
    }
    // The totals go directly under the last row, on the same page, even within the reserve.
    if (last + 1 >= rowCount)
        DrawTotals(dc, columns, top, h1);
    dc.SelectFont(previous);
    return last;
}

int RevisionPrintLayout::DrawRow(PrintDC& dc, const QList<Column>& columns, int row, int top) const {
    const RevisionRows::Cells& cells = m_data.rows[row];
    // The code is broken to the code cell's text width, 220 - 16 = 204.
    const QString code = BreakCode(dc, cells[RevisionRows::Code], CodeWidth - 2 * TextInset);
    // Measures without drawing: the rectangle starts with no height at top, CalcRect extends its
    // bottom, and top minus bottom is the height because y falls downwards.
    const auto wrappedHeight = [&dc, top](const QString& text, int left, int right) {
        QRect measure = PrintDC::Edges(left + TextInset, top, right - TextInset, top);
        dc.DrawText(text, measure, dt::WordBreak | dt::CalcRect);
        return measure.top() - measure.bottom();
    };
    const int lineHeight = dc.GetLineHeight();
    // Only the code and name wrap, so the row is as tall as the taller of them, and never less
    // than one line.
    const int rowHeight =
        std::max({lineHeight, wrappedHeight(code, columns[1].left, columns[1].right),
                  wrappedHeight(cells[RevisionRows::Name], columns[2].left, columns[2].right)});
    for (const Column& column : columns) {
        const QRect cell = PrintDC::Edges(column.left, top, column.right, top - rowHeight);
        dc.Rectangle(cell);
        QRect text = PrintDC::Edges(column.left + TextInset, top, column.right - TextInset, top - rowHeight);
        // Cell -1 prints the one-based row number; units are centred, code and name wrap from the
        // left, and figures are right-aligned on one line.
        if (column.cell < 0)
            dc.DrawText(QString::number(row + 1), text, dt::Center | dt::SingleLine);
        else if (column.cell == RevisionRows::Units)
            dc.DrawText(cells[size_t(column.cell)], text, dt::Center | dt::SingleLine);
        else if (column.cell == RevisionRows::Code)
            dc.DrawText(code, text, dt::Left | dt::WordBreak);
        else if (column.cell == RevisionRows::Name)
            dc.DrawText(cells[size_t(column.cell)], text, dt::Left | dt::WordBreak);
        else
            dc.DrawText(cells[size_t(column.cell)], text, dt::Right | dt::SingleLine);
    }
    return rowHeight;
}

void RevisionPrintLayout::DrawTotals(PrintDC& dc, const QList<Column>& columns, int top, int height) const {
    const QStringList totals = TotalsTexts();
    // The label runs under the number, code, name and unit; the counted value's total under the
    // unit price as well.
    QList<std::pair<std::pair<int, int>, QString>> cells = {
        {{columns[0].left, columns[3].right}, u"ОБЩО:"_s}};
    // Figure columns start at index 4, so figure = i - 4 indexes both FigureCells and the totals;
    // upright paper has only three and ends before the unit price.
    for (qsizetype i = 4; i < columns.size(); ++i) {
        const qsizetype figure = i - 4;
        // The unit price has no total; its cell is merged into the counted value's, which starts
        // at columns[i - 1].left.
        if (FigureCells[size_t(figure)] == RevisionRows::UnitCost)
            continue;
        const int left =
            FigureCells[size_t(figure)] == RevisionRows::CountedValue ? columns[i - 1].left : columns[i].left;
        cells.append({{left, columns[i].right}, totals[figure]});
    }
    for (const auto& [span, value] : cells) {
        const QRect cell = PrintDC::Edges(span.first, top, span.second, top - height);
        dc.Rectangle(cell);
        Fill(dc, cell);
        QRect text = PrintDC::Edges(span.first + TextInset, top, span.second - TextInset, top - height);
        // Right-aligned as well, so "ОБЩО:" sits against the right end of its span.
        dc.DrawText(value, text, dt::Right | dt::SingleLine);
    }
}
