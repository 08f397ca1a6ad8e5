/*
 * Lays out the printed transfer protocol with y falling as the page goes down (tops are negative):
 * a title block on every page, the source, target and reason on page 1 only, a numbered table of
 * lines split across pages through m_pages, and a closing of totals and three signature blocks.
 * OnBeginPrinting sizes the page list from the row count, OnPrepareDC readies continued pages, and
 * OnPrint re-measures width, fonts and column widths on each page before drawing. Price and value
 * columns appear only when the document is printed with values.
 */
#include "app/stockops/TransferPrintLayout.h"

#include "app/shell/widgets/PrintPageFrame.h"
#include "app/shell/widgets/PrintoutName.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "platform/PrintDC.h"
#include "platform/PrintInfo.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int Bold = 700;
constexpr int Normal = 400;
// Kept off the left, right and top edges, and off the bottom of the usable height.
constexpr int Margin = 50;
// Width limit passed to MeasureFigureColumn for the price and value columns; the quantity column
// gets 180.
constexpr int ValueWidth = 220;
// Base height that PrintFontSteps::Scaled adjusts for each font step tried.
constexpr int BodyHeight = 32;
constexpr int CellInset = 10; // a figure stands this far off its cell's left edge

// One caption per column in Columns() order; without values DrawHeaderRow walks only five columns,
// so the last two captions go unused.
const QString HeaderCaptions[] = {u"№"_s,    u"код"_s,      u"наименование"_s, u"мярка"_s,
                                  u"к-во"_s, u"ед. цена"_s, u"стойност"_s};

} // namespace

TransferPrintLayout::TransferPrintLayout(TransferPrintDocument document) : m_doc(std::move(document)) {}

QString TransferPrintLayout::PrintoutName(qint64 number) {
    return DocumentPrintoutName(u"Протокол за прехвърляне"_s, number);
}

// Splits the rows into pages from the row count before any page prints.
void TransferPrintLayout::OnBeginPrinting(PrintDC&, PrintInfo& info) {
    m_pages.BeginListPrint(info, RowCount());
}

void TransferPrintLayout::OnPrepareDC(PrintDC&, PrintInfo& info) {
    m_pages.PrepareContinuedPage(info);
}

// Columns are built from the right: value and price against the right margin when shown, quantity
// before them, units 150 wide before quantity, and the name taking the rest from 400; number and
// code are fixed. E.g. width 2000, qty 150, price 220, value 220: end 1510, quantity 1360–1510,
// units 1210–1360, name 400–1210, price 1510–1730, value 1730–1950.
QList<TransferPrintLayout::Column> TransferPrintLayout::Columns() const {
    const int values = m_doc.withValues ? m_widths.price + m_widths.value : 0;
    const int end = m_width - Margin - values;
    const int qtyLeft = end - m_widths.qty;
    QList<Column> columns{
        {Margin, 125}, {125, 400}, {400, qtyLeft - 150}, {qtyLeft - 150, qtyLeft}, {qtyLeft, end}};
    if (m_doc.withValues) {
        columns.append({end, end + m_widths.price});
        columns.append({end + m_widths.price, end + values});
    }
    return columns;
}

QStringList TransferPrintLayout::FigureTexts(int row) const {
    const TransferLine& line = m_doc.transfer.lines[row];
    // Quantity shows up to 5 decimals with none forced, price and value at the transfer's
    // precision with at least 2; the trailing space pads the right-aligned figure off its cell
    // edge.
    QStringList texts{RoundNumberAsStr(line.quantity, 5, 0) + u' '};
    if (m_doc.withValues) {
        const int precision = m_doc.transfer.precision;
        texts.append(RoundNumberAsStr(line.unitValue, precision, 2) + u' ');
        texts.append(RoundNumberAsStr(TransferSave::LineValue(line, precision), precision, 2) + u' ');
    }
    return texts;
}

// Gathers every row's figure texts per column so each width fits its widest text, then
// PrintFontSteps::Fitting tries font steps, re-measuring the three figure columns at each step and
// getting back the name column's resulting width to set against NameRoom of the printable width.
void TransferPrintLayout::FitColumns(PrintDC& dc) {
    QStringList figures[3];
    for (int row = 0; row < RowCount(); ++row) {
        const QStringList texts = FigureTexts(row);
        // Without values each row yields one text, so figures[1] and figures[2] stay empty.
        for (qsizetype i = 0; i < texts.size(); ++i)
            figures[i].append(texts[i]);
    }
    const QFont previous = dc.GetFont();
    PrintFontSteps::Fitting(
        [&](int step) {
            m_bodyFont = PrintDC::MakeFont(PrintFontSteps::Scaled(BodyHeight, step), Normal);
            dc.SelectFont(m_bodyFont);
            m_widths.qty = MeasureFigureColumn(dc, figures[0], CellInset, 180);
            m_widths.price = MeasureFigureColumn(dc, figures[1], CellInset, ValueWidth);
            m_widths.value = MeasureFigureColumn(dc, figures[2], CellInset, ValueWidth);
            const QList<Column> columns = Columns();
            return columns[2].right - columns[2].left;
        },
        PrintFontSteps::NameRoom(m_width - 2 * Margin));
    // The DC's earlier font is restored so measuring leaves no font selected behind.
    dc.SelectFont(previous);
}

// Each caption is centred in a bordered cell the full height given; OnPrint passes a height
// measured from a 42-high font while the captions draw in the 32-high bold font.
void TransferPrintLayout::DrawHeaderRow(PrintDC& dc, int top, int height) {
    dc.SelectFont(m_boldFont);
    const QList<Column> columns = Columns();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        QRect rect = PrintDC::Edges(columns[i].left, top, columns[i].right, top - height);
        dc.Rectangle(rect);
        dc.DrawText(HeaderCaptions[i], rect, dt::Center | dt::VCenter | dt::SingleLine);
    }
}

int TransferPrintLayout::DrawRow(PrintDC& dc, int row, int top) {
    const TransferLine& line = m_doc.transfer.lines[row];
    const QList<Column> columns = Columns();
    dc.SelectFont(m_bodyFont);
    // The name wraps in its column; the row is as high as it needs.
    QRect measure = PrintDC::Edges(columns[2].left + 10, top, columns[2].right - 10, top);
    dc.DrawText(line.name, measure, dt::WordBreak | dt::CalcRect);
    // Heights come out negative in this downward-falling space, hence abs; the row is at least one
    // line plus 10, e.g. a name measuring 70 with line height 40 gives 80.
    const int height = std::max(std::abs(measure.height()), dc.GetLineHeight()) + 10;
    const int bottom = top - height;

    const QStringList texts =
        QStringList{QString::number(row + 1), line.code, line.name, line.units} + FigureTexts(row);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        QRect cell = PrintDC::Edges(columns[i].left, top, columns[i].right, bottom);
        dc.Rectangle(cell);
        if (i == 2) {
            // The name wraps inside a 10-unit inset on both sides, starting 5 below the row top,
            // matching the width it was measured at.
            QRect text = PrintDC::Edges(columns[i].left + 10, top - 5, columns[i].right - 10, bottom);
            dc.DrawText(texts[i], text, dt::WordBreak);
            continue;
        }
        // Quantity, price and value align right, the code left, number and units centred.
        const int align = i >= 4 ? dt::Right : (i == 1 ? dt::Left : dt::Center);
        QRect text = PrintDC::Edges(columns[i].left + 10, top, columns[i].right, bottom);
        dc.DrawText(texts[i], text, align | dt::VCenter | dt::SingleLine);
    }
    return height;
}

// With draw false it only measures, so OnPrint can decide whether the closing still fits below the
// rows; the height is seven body lines plus whatever wrapped names add.
int TransferPrintLayout::DrawClosing(PrintDC& dc, int top, bool draw) {
    const int lineHeight = SelectFontLineHeight(dc, m_bodyFont);
    const TransferSaveInput& t = m_doc.transfer;
    const int right = m_width - Margin;
    const int third = (right - Margin) / 3;
    const QString signatures[] = {u"Предал: "_s + t.givenBy, u"Приел: "_s + t.receivedBy,
                                  u"Превозвач: "_s + t.transportedBy};
    // Long names wrap within their thirds and push the signature lines down.
    int namesHeight = lineHeight;
    for (int i = 0; i < 3; ++i)
        namesHeight = std::max(namesHeight, DrawNameWithin(dc, signatures[i], Margin + i * third,
                                                           Margin + (i + 1) * third - 20, 0, false));
    // Extra is how far wrapped names exceed one line; every later part of the closing is pushed
    // down by it.
    const int extra = namesHeight - lineHeight;
    const int height = 7 * lineHeight + extra;
    if (!draw)
        return height;
    // Totals are summed here from the lines, quantities rounded to 5 decimals each and values
    // through TransferSave::LineValue at the transfer's precision, the same figures the rows
    // print.
    double quantity = 0.0;
    double value = 0.0;
    for (const TransferLine& line : t.lines) {
        quantity += RoundNumber(line.quantity, 5);
        value += TransferSave::LineValue(line, t.precision);
    }
    dc.SelectFont(m_boldFont);
    QRect totals = PrintDC::Edges(Margin, top - lineHeight / 2, right, top - 2 * lineHeight);
    QString text = u"ОБЩО КОЛИЧЕСТВО: "_s + RoundNumberAsStr(quantity, 5, 0);
    if (m_doc.withValues)
        text += u"    ОБЩА СТОЙНОСТ: "_s + RoundNumberAsStr(value, t.precision, 2);
    dc.DrawText(text, totals, dt::Right | dt::VCenter | dt::SingleLine);

    dc.SelectFont(m_bodyFont);
    // A name of one line stands centred in its line, as before.
    const int nameTop = top - 3 * lineHeight + (lineHeight - dc.GetTextMetrics().tmHeight) / 2;
    for (int i = 0; i < 3; ++i) {
        const int left = Margin + i * third;
        DrawNameWithin(dc, signatures[i], left, left + third - 20, nameTop);
        // Each signature line sits between the fifth and sixth body lines below top, shifted down
        // by extra.
        QRect sign = PrintDC::Edges(left, top - 5 * lineHeight - extra, left + third - 20,
                                    top - 6 * lineHeight - extra);
        dc.DrawText(u"подпис: ......................"_s, sign, dt::Left | dt::VCenter | dt::SingleLine);
    }
    return height;
}

void TransferPrintLayout::OnPrint(PrintDC& dc, PrintInfo& info) {
    dc.SetBkMode(PrintDC::BkMode::Transparent);
    // Page width and height are the device's HorzSize and VertSize times 10; only Margin is kept
    // off the bottom.
    m_width = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;
    const int usableHeight = dc.GetDeviceCaps(PrintDC::Cap::VertSize) * 10 - Margin;
    const QFont titleFont = PrintDC::MakeFont(72, Bold);
    const QFont numberFont = PrintDC::MakeFont(42, Bold);
    m_boldFont = PrintDC::MakeFont(32, Bold);
    // Fitting runs on every page, setting the body font and figure widths that rows and closing
    // use.
    FitColumns(dc);
    const int titleHeight = SelectFontLineHeight(dc, titleFont);
    const int lineHeight = SelectFontLineHeight(dc, m_bodyFont);
    const int headerHeight = SelectFontLineHeight(dc, PrintDC::MakeFont(42, Normal));
    const int right = m_width - Margin;
    const TransferSaveInput& t = m_doc.transfer;

    QRect block = PrintDC::Edges(Margin, -Margin, right, -Margin - titleHeight);
    dc.Rectangle(block);
    dc.SelectFont(titleFont);
    QRect titleText = PrintDC::Edges(Margin + 20, -Margin, right - 20, -Margin - titleHeight);
    dc.DrawText(u"ПРОТОКОЛ ЗА ПРЕХВЪРЛЯНЕ"_s, titleText, dt::Left | dt::VCenter | dt::SingleLine);
    dc.SelectFont(numberFont);
    dc.DrawText(u"№ "_s + GetDocIDAsString(t.number, 0) + u"  /  "_s + GetDateStringWithZeros(t.date, 0),
                titleText, dt::Right | dt::VCenter | dt::SingleLine);

    int top = -Margin - titleHeight - lineHeight / 2;
    dc.SelectFont(m_bodyFont);
    // Page 1 carries the source, target and reason lines; every later page carries its page number
    // instead.
    if (info.curPage == 1) {
        const QString lines[] = {u"От обект: "_s + m_doc.sourceName, u"Към обект: "_s + m_doc.targetName,
                                 u"Причина за прехвърлянето: "_s + t.reason};
        for (const QString& text : lines) {
            QRect rect = PrintDC::Edges(Margin, top, right, top - lineHeight);
            dc.DrawText(text, rect, dt::Left | dt::VCenter | dt::SingleLine);
            top -= lineHeight;
        }
    } else {
        QRect rect = PrintDC::Edges(Margin, top, right, top - lineHeight);
        dc.DrawText(u"СТРАНИЦА "_s + QString::number(info.curPage), rect,
                    dt::Right | dt::VCenter | dt::SingleLine);
        top -= lineHeight;
    }
    top -= lineHeight / 2;

    const int rows = RowCount();
    // A first row below 0 from m_pages is taken as 0.
    const int firstRow = std::max(m_pages.GetFirstRow(info.curPage), 0);
    int row = firstRow;
    // The table header is drawn only when rows remain, so a page holding just the closing has
    // none.
    if (row < rows) {
        DrawHeaderRow(dc, top, headerHeight);
        top -= headerHeight;
    }
    // A page takes a row while the row and a margin fit; the closing follows the last row when it fits.
    for (; row < rows && usableHeight + top > 3 * lineHeight; ++row) {
        top -= DrawRow(dc, row, top);
        m_pages.SetLastRow(info.curPage, row);
        m_pages.RaiseMaxPrintedRow(row);
    }
    if (row < rows) {
        // Rows remain, so the page count stays open and another page is printed.
        info.SetMaxPage(CPagePrintInfoList::OpenEndedMaxPage);
        return;
    }
    // The row > firstRow test keeps a page that drew no rows from pushing the closing on
    // endlessly; it then draws the closing even if it overflows.
    if (usableHeight + top < DrawClosing(dc, top, false) && row > firstRow) {
        info.SetMaxPage(info.curPage + 1); // the closing goes on a page of its own
        return;
    }
    DrawClosing(dc, top, true);
    // The closing is drawn, so this page is the last.
    info.SetMaxPage(info.curPage);
}
