/*
 * Prints a production operation. Each page gets a title block, then the producer or the page
 * number, then a column header. The product rows follow, then a "materials" band with its own
 * header and the material rows. OnBeginPrinting registers the row count with m_pages. For each
 * page, OnPrepareDC and OnPrint run, and m_pages records each page's last row so that the next
 * page continues after it. Columns derives the cell edges from the page width and the figure
 * widths that FitColumns measures. Y coordinates fall downward from 0, so a box spans top to top -
 * height.
 */
#include "app/stockops/ProductionPrintLayout.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/widgets/PrintPageFrame.h"
#include "app/shell/widgets/PrintoutName.h"
#include "app/shell/widgets/TypedComparer.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/SmallHelpers.h"
#include "platform/PrintDC.h"
#include "platform/PrintInfo.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int Bold = 700;
constexpr int Normal = 400;
// A page takes no further row with this much height or less left.
constexpr int MinimumRowRoom = 150;

// An items font size of 1 or 2 picks a larger body font; any other value gives 28.
int BodyFontHeight(int itemsFontSize) {
    switch (itemsFontSize) {
    case 1:
        return 32;
    case 2:
        return 36;
    default:
        return 28;
    }
}

// There is one caption per column, in the order Columns gives. Without prices, only the first five
// are used.
const QString HeaderCaptions[] = {u"№"_s,    u"ном. код"_s, u"наименование"_s, u"мярка"_s,
                                  u"к-во"_s, u"ед. цена"_s, u"стойност"_s};

} // namespace

ProductionPrintLayout::ProductionPrintLayout(ProductionPrintDocument document) : m_doc(std::move(document)) {}

QString ProductionPrintLayout::PrintoutName(qint64 number) {
    return DocumentPrintoutName(u"Производствена операция"_s, number);
}

void ProductionPrintLayout::OnBeginPrinting(PrintDC&, PrintInfo& info) {
    m_pages.BeginListPrint(info, RowCount());
}

void ProductionPrintLayout::OnPrepareDC(PrintDC&, PrintInfo& info) {
    m_pages.PrepareContinuedPage(info);
}

QList<ProductionPrintLayout::Cell> ProductionPrintLayout::Columns() const {
    // The number and code columns are fixed, while the name column takes what is left. For
    // example, with width 2000, no prices and qty 100: end is 1950 and qtyLeft is 1850. That puts
    // the name at 375 to 1700, the units at 1700 to 1850 and the quantity at 1850 to 1950.
    const int prices = m_doc.withPrices ? m_widths.price + m_widths.value : 0;
    const int end = m_width - 50 - prices;
    const int qtyLeft = end - m_widths.qty;
    QList<Cell> cells{{50, 125}, {125, 375}, {375, qtyLeft - 150}, {qtyLeft - 150, qtyLeft}, {qtyLeft, end}};
    if (m_doc.withPrices) {
        cells.append({end, end + m_widths.price});
        cells.append({end + m_widths.price, end + prices});
    }
    return cells;
}

QStringList ProductionPrintLayout::FigureTexts(int row) const {
    const int products = static_cast<int>(m_doc.products.size());
    // Products come first, then materials. Cells 3 to 5 hold quantity, unit price and value. The
    // quantity is re-parsed and reformatted, while the prices are used as stored. The trailing
    // space keeps the text off the right border.
    const QStringList& cells = row < products ? m_doc.products[row] : m_doc.materials[row - products];
    QStringList texts{RoundNumberAsStr(TypedComparer::DecimalOf(cells.value(3)), 5, 0) + u' '};
    if (m_doc.withPrices)
        texts += {cells.value(4) + u' ', cells.value(5) + u' '};
    return texts;
}

void ProductionPrintLayout::FitColumns(PrintDC& dc) {
    // Gathers every row's figure texts by column. It then tries font steps: each step remeasures
    // the figure columns and returns the name column's width, which Fitting judges against
    // NameRoom. The previous font is restored at the end.
    QStringList figures[3];
    for (int row = 0; row < RowCount(); ++row) {
        const QStringList texts = FigureTexts(row);
        for (qsizetype i = 0; i < texts.size(); ++i)
            figures[i].append(texts[i]);
    }
    const int bodyHeight = BodyFontHeight(CBrinvastelDoc::GetItemsFontSize());
    const QFont previous = dc.GetFont();
    PrintFontSteps::Fitting(
        [&](int step) {
            m_bodyFont = PrintDC::MakeFont(PrintFontSteps::Scaled(bodyHeight, step), Normal);
            dc.SelectFont(m_bodyFont);
            m_widths.qty = MeasureFigureColumn(dc, figures[0], 0, 180);
            m_widths.price = MeasureFigureColumn(dc, figures[1], 0, 220);
            m_widths.value = MeasureFigureColumn(dc, figures[2], 0, 220);
            const QList<Cell> columns = Columns();
            return columns[2].right - columns[2].left;
        },
        PrintFontSteps::NameRoom(m_width - 100));
    dc.SelectFont(previous);
}

void ProductionPrintLayout::DrawHeaderRow(PrintDC& dc, int top, int height, const QFont& font) {
    dc.SelectFont(font);
    const QList<Cell> cells = Columns();
    for (qsizetype i = 0; i < cells.size(); ++i) {
        QRect rect = PrintDC::Edges(cells[i].left, top, cells[i].right, top - height);
        // Every header cell gets a shaded frame and its caption, centred.
        DrawShadedFrame(dc, rect, m_economic);
        dc.DrawText(HeaderCaptions[i], rect, dt::Center | dt::VCenter | dt::SingleLine);
    }
}

int ProductionPrintLayout::DrawRow(PrintDC& dc, int row, int top) {
    const int products = static_cast<int>(m_doc.products.size());
    const bool isProduct = row < products;
    const QStringList& cells = isProduct ? m_doc.products[row] : m_doc.materials[row - products];
    // Numbering restarts at 1 for the materials; with 3 products, row 3 is material number 1.
    const int number = isProduct ? row + 1 : row - products + 1;
    const QList<Cell> columns = Columns();
    dc.SelectFont(m_bodyFont);

    // The code and the name wrap in their columns; the row is as high as the higher of the two.
    QString code = cells.value(0);
    QRect codeRect = PrintDC::Edges(columns[1].left + 10, top, columns[1].right - 10, top);
    // The code is broken before it is measured, so the measured and the drawn text match. CalcRect
    // only measures, and the height is taken as absolute because y falls downward. The line height
    // sets a floor, so empty cells still get one line, plus 10 of padding.
    code = BreakLongString(code, &dc, codeRect);
    QRect measure = codeRect;
    dc.DrawText(code, measure, dt::WordBreak | dt::CalcRect);
    const int codeHeight = std::abs(measure.height());
    QRect nameMeasure = PrintDC::Edges(columns[2].left + 10, top, columns[2].right - 10, top);
    dc.DrawText(cells.value(1), nameMeasure, dt::WordBreak | dt::CalcRect);
    const int height = std::max({codeHeight, std::abs(nameMeasure.height()), dc.GetLineHeight()}) + 10;
    const int bottom = top - height;

    for (const Cell& column : columns)
        dc.Rectangle(PrintDC::Edges(column.left, top, column.right, bottom));
    QRect numberRect = PrintDC::Edges(columns[0].left, top, columns[0].right, bottom);
    dc.DrawText(QString::number(number), numberRect, dt::Center | dt::VCenter | dt::SingleLine);
    // The code and name start 5 below the top as padding, while the other cells centre vertically.
    QRect codeCell = PrintDC::Edges(columns[1].left + 10, top - 5, columns[1].right - 10, bottom);
    dc.DrawText(code, codeCell, dt::WordBreak);
    QRect nameCell = PrintDC::Edges(columns[2].left + 10, top - 5, columns[2].right - 10, bottom);
    dc.DrawText(cells.value(1), nameCell, dt::WordBreak);
    QRect unitCell = PrintDC::Edges(columns[3].left, top, columns[3].right, bottom);
    dc.DrawText(cells.value(2), unitCell, dt::Center | dt::VCenter | dt::SingleLine);
    const QStringList figures = FigureTexts(row);
    // Figures fill the columns from the fourth onward. Both FigureTexts and Columns follow
    // withPrices, so their counts match.
    for (qsizetype i = 0; i < figures.size(); ++i) {
        QRect cell = PrintDC::Edges(columns[4 + i].left, top, columns[4 + i].right, bottom);
        dc.DrawText(figures[i], cell, dt::Right | dt::VCenter | dt::SingleLine);
    }
    return height;
}

void ProductionPrintLayout::OnPrint(PrintDC& dc, PrintInfo& info) {
    dc.SetBkMode(PrintDC::BkMode::Transparent);
    m_economic = CBrinvastelDoc::GetEconomicPrintMode() == 1;
    // The device sizes are scaled by 10; the usable height leaves 50 for the bottom margin.
    m_width = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;
    m_usableHeight = dc.GetDeviceCaps(PrintDC::Cap::VertSize) * 10 - 50;

    const QFont titleFont = PrintDC::MakeFont(72, Bold);
    const QFont numberFont = PrintDC::MakeFont(42, Bold);
    const QFont bandFont = PrintDC::MakeFont(32, Bold);
    // Widths and the body font are refitted on every page before anything is drawn.
    FitColumns(dc);
    const int titleHeight = SelectFontLineHeight(dc, titleFont);
    const int headerHeight = SelectFontLineHeight(dc, PrintDC::MakeFont(42, Normal));

    // The title block.
    const int right = m_width - 50;
    QRect block = PrintDC::Edges(50, -50, right, -50 - titleHeight);
    DrawShadedFrame(dc, block, m_economic);
    dc.SelectFont(titleFont);
    QRect titleText = PrintDC::Edges(70, -50, right - 20, -50 - titleHeight);
    dc.DrawText(u"ПРОИЗВОДСТВЕНА ОПЕРАЦИЯ"_s, titleText, dt::Left | dt::VCenter | dt::SingleLine);
    dc.SelectFont(numberFont);
    dc.DrawText(u"№ "_s + GetDocIDAsString(m_doc.number, 0) + u"  /  "_s +
                    GetDateStringWithZeros(m_doc.date, 0),
                titleText, dt::Right | dt::VCenter | dt::SingleLine);

    // The producer on the first page, the page number on the others.
    dc.SelectFont(bandFont);
    QRect band = PrintDC::Edges(50, -50 - titleHeight, right, -50 - 2 * titleHeight);
    if (info.curPage == 1)
        dc.DrawText(u" произвел: "_s + m_doc.producer, band, dt::Left | dt::VCenter | dt::SingleLine);
    else
        dc.DrawText(u"СТРАНИЦА "_s + QString::number(info.curPage), band,
                    dt::Right | dt::VCenter | dt::SingleLine);

    int top = -50 - 2 * titleHeight;
    DrawHeaderRow(dc, top, headerHeight, bandFont);
    top -= headerHeight;
    // Holds the height remaining on the page; top is negative, so the sum shrinks as rows go down.
    int left = m_usableHeight + top;

    const int rows = RowCount();
    const int products = static_cast<int>(m_doc.products.size());
    // The first row comes from m_pages, with a negative value clamped to 0.
    const int firstRow = std::max(m_pages.GetFirstRow(info.curPage), 0);
    int row = firstRow;
    for (; row < rows && left > MinimumRowRoom; ++row) {
        // The materials band and its header go wherever the first material row falls, taking two
        // header heights.
        if (row == products) {
            dc.SelectFont(m_bodyFont);
            QRect materials = PrintDC::Edges(50, top, right, top - headerHeight);
            dc.Rectangle(materials);
            dc.DrawText(u"ВЛОЖЕНИ МАТЕРИАЛИ"_s, materials, dt::Center | dt::VCenter | dt::SingleLine);
            DrawHeaderRow(dc, top - headerHeight, headerHeight, m_bodyFont);
            top -= 2 * headerHeight;
            left -= 2 * headerHeight;
        }
        const int height = DrawRow(dc, row, top);
        // Recording the page's last row and the highest printed row lets the next page resume
        // after them.
        m_pages.SetLastRow(info.curPage, row);
        m_pages.RaiseMaxPrintedRow(row);
        top -= height;
        left -= height;
    }
    // If rows remain, the page count stays open. If all rows fit but less than five header heights
    // are left, one more page is allowed, holding only the headers. Otherwise this page is the
    // last.
    if (row < rows)
        info.SetMaxPage(CPagePrintInfoList::OpenEndedMaxPage);
    else if (row > firstRow && left < 5 * headerHeight)
        info.SetMaxPage(info.curPage + 1); // a last page with the headers only
    else
        info.SetMaxPage(info.curPage);
}
