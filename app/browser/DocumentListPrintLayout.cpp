/*
 * Lays out and draws the printed document list, one page per PrintPage call. Coordinates are in
 * tenths of a millimetre, with y taking falling negative values down the page. The browser mode
 * decides the title and which columns follow the fixed number, date and party columns; Columns
 * places them across the page width and gives the party column whatever is left. FittedToFigures
 * can run first on the same data to choose a row font height and an amount width that fit the
 * figures. A layout built from its result then prints. Page 1 carries the title frame, and the
 * last page ends with the total row where the mode has one.
 */
#include "app/browser/DocumentListPrintLayout.h"

#include "app/shell/widgets/ListPrintTable.h"
#include "app/shell/widgets/PrintPageFrame.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "platform/PrintDC.h"

#include <QColor>
#include <algorithm>
#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Page geometry in tenths of a millimetre.
constexpr int TableLeft = 100;
constexpr int RightMargin = 50;   // the table ends this far from the right edge
// Tops are negated where they are used: a top of 100 becomes y = -100.
constexpr int FirstPageTop = 100; // the title frame's top; the page line starts here on page 1
constexpr int LaterPageTop = 50;
constexpr int TitleExtra = 10;    // the title frame is one line and this much high
constexpr int PageLineGap = 50;   // between the page line and the headings
constexpr int BottomMargin = 100; // no row starts below this distance from the bottom
constexpr int Inset = 2;          // cell texts and fills stand this far inside their frames

// The fixed columns before the party column, and the widths of the columns after it.
constexpr int RowNumberWidth = 80;
// Each fixed column starts where the previous one ends: 100+80 = 180, 180+190 = 370, 370+190 =
// 560.
constexpr int NumberLeft = 180;
constexpr int NumberWidth = 190;
constexpr int DateLeft = 370;
constexpr int DateWidth = 190;
constexpr int PartyLeft = 560;
constexpr int AmountWidth = 200;
constexpr int StatusWidth = 150;
constexpr int InvoiceWidth = 190;
constexpr int StoreWidth = 350;

// Font cell heights.
constexpr int TitleFontHeight = 48;
constexpr int SmallFontHeight = 28; // page line and headings
// Rows use this height unless FittedToFigures has set rowFontHeight.
constexpr int RowFontHeight = 32;   // rows and the total row
constexpr int BoldWeight = 700;

const QColor HeadingFill(220, 220, 220);

bool IsOneOf(int mode, std::initializer_list<int> modes) {
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

// Modes 10, 16, 17 and 18 show the amount column but have no total row (see HasTotalRow).
bool ShowsAmount(int mode) {
    return IsOneOf(mode, {0, 1, 2, 3, 4, 7, 9, 10, 12, 13, 14, 15, 16, 17, 18});
}
bool ShowsStatus(int mode) {
    return IsOneOf(mode, {3, 8, 12, 13, 14, 15});
}
bool ShowsInvoice(int mode) {
    return IsOneOf(mode, {0, 1, 12, 13});
}
bool ShowsStore(int mode) {
    return IsOneOf(mode, {0, 1, 2, 3, 6, 7, 9, 12, 13, 14, 15});
}

QString PartyCaption(int mode) {
    if (mode == 6)
        return u"описание на операцията"_s;
    if (mode == 7)
        return u"произведено от"_s;
    return u"контрагент"_s;
}

// The list column that holds the status text: 3 in mode 8, and 4 in the other modes that show a
// status.
int StatusListColumn(int mode) {
    return mode == 8 ? 3 : 4;
}
int InvoiceListColumn(int mode) {
    return IsOneOf(mode, {0, 1}) ? 4 : 5;
}
// Modes 12 and 13 read the store from column 6, because they also show a status from column 4 and
// an invoice from column 5.
int StoreListColumn(int mode) {
    if (IsOneOf(mode, {12, 13}))
        return 6;
    if (IsOneOf(mode, {2, 7, 9}))
        return 4;
    if (mode == 6)
        return 3;
    return 5;
}

// Each title has a %1 where Title inserts the period. Modes without an entry, such as 16 to 18,
// get an empty title.
QString ModeTitle(int mode) {
    switch (mode) {
    case 0:
        return u"ИЗДАДЕНИ СКЛАДОВИ РАЗПИСКИ%1"_s;
    case 1:
        return u"ИЗДАДЕНИ СТОКОВИ РАЗПИСКИ%1"_s;
    case 2:
    case 9:
    case 10:
        return u"НЕФАКТУРИРАНИ СТОКОВИ РАЗПИСКИ%1"_s;
    case 3:
    case 15:
        return u"ИЗДАДЕНИ ФАКТУРИ%1"_s;
    case 4:
        return u"ИЗДАДЕНИ ПРОФОРМИ ФАКТУРИ%1"_s;
    case 5:
        return u"СПИСЪК НА ОФЕРТИТЕ%1"_s;
    case 6:
        return u"СПИСЪК НА ИЗВЪРШЕНИТЕ ИНВЕНТАРИЗАЦИИ%1"_s;
    case 7:
        return u"ПРОИЗВЕДЕНИ ИЗДЕЛИЯ%1"_s;
    case 8:
        return u"СПИСЪК НА ЗАЯВКИТЕ%1"_s;
    case 11:
        return u"СПИСЪК НА ГАРАНЦИОННИТЕ КАРТИ%1"_s;
    case 12:
        return u"ДЕБИТНИ ИЗВЕСТИЯ%1"_s;
    case 13:
        return u"КРЕДИТНИ ИЗВЕСТИЯ%1"_s;
    case 14:
        return u"АНУЛИРАНИ ФАКТУРИ%1"_s;
    default:
        return {};
    }
}

// Insets a frame by horizontal on the left and right. The vertical signs are the reverse of the
// usual Qt inset because y falls down the page.
QRect Shrunk(const QRect& frame, int horizontal, int vertical) {
    return frame.adjusted(horizontal, -vertical, -horizontal, vertical);
}

} // namespace

// A negative row count is treated as an empty list.
DocumentListPrintLayout::DocumentListPrintLayout(DocumentListPrintData data) : m_data(std::move(data)) {
    m_data.rowCount = std::max(m_data.rowCount, 0);
}

// Without a period, %1 is replaced by an empty string, which leaves the bare title.
QString DocumentListPrintLayout::Title(int mode, bool periodOn, const QDate& from, const QDate& to) {
    const QString title = ModeTitle(mode);
    if (title.isEmpty())
        return {};
    QString period;
    if (periodOn)
        period = u" ЗА ПЕРИОДА ОТ %1 ДО %2"_s.arg(GetDateStringWithZeros(QDateTime(from, QTime()), 0),
                                                  GetDateStringWithZeros(QDateTime(to, QTime()), 0));
    return title.arg(period);
}

// Used when the mode has no title, so the printout always has a name.
QString DocumentListPrintLayout::PrintoutName(const DocumentListPrintData& data) {
    const QString title = Title(data.mode, data.periodOn, data.from, data.to);
    return title.isEmpty() ? u"Списък на документите"_s : title;
}

QString DocumentListPrintLayout::PageLine(int page) {
    return u"- СТРАНИЦА %1 -"_s.arg(page);
}

bool DocumentListPrintLayout::HasTotalRow(int mode) {
    return IsOneOf(mode, {0, 1, 2, 3, 4, 7, 9, 12, 13, 14, 15});
}

// Worked example: on a 2100-wide page in mode 0, the amount (200), invoice (190) and store (350)
// columns come to 740. The party column gets 2100 - 610 - 740 = 750. The amount width is never
// below 200, even when a fitted width is smaller.
QList<DocumentListPrintLayout::Column> DocumentListPrintLayout::Columns(int pageWidth) const {
    const int mode = m_data.mode;
    QList<Column> after; // the columns right of the party column, left to right
    if (ShowsAmount(mode))
        after.append({mode == 7 ? u"количество"_s : u"сума"_s, 0, std::max(m_data.amountWidth, AmountWidth),
                      dt::Right, 3, true});
    if (ShowsStatus(mode))
        after.append({mode == 8 ? u"изпълн."_s : u"анулир."_s, 0, StatusWidth, dt::Center,
                      StatusListColumn(mode), false});
    if (ShowsInvoice(mode))
        after.append({u"по фактура №"_s, 0, InvoiceWidth, dt::Center, InvoiceListColumn(mode), false});
    if (ShowsStore(mode))
        after.append({u"обект"_s, 0, StoreWidth, dt::Left, StoreListColumn(mode), false});

    int afterWidth = 0;
    for (const Column& column : after)
        afterWidth += column.width;
    // The party column takes what the others leave; on a page too narrow for it it is left out.
    const int partyWidth = pageWidth - (PartyLeft + RightMargin) - afterWidth;

    QList<Column> columns{
        {u"#"_s, TableLeft, RowNumberWidth, dt::Center, RowNumber, false},
        {u"документ №"_s, NumberLeft, NumberWidth, dt::Center, 0, false},
        {u"от дата"_s, DateLeft, DateWidth, dt::Center, 1, false},
    };
    int left = PartyLeft;
    // When partyWidth is below 1 the party column is left out, and the following columns start at
    // 560.
    if (partyWidth >= 1) {
        columns.append({PartyCaption(mode), left, partyWidth, dt::Left, 2, false});
        left += partyWidth;
    }
    for (Column column : after) {
        column.left = left;
        left += column.width;
        columns.append(column);
    }
    return columns;
}

void DocumentListPrintLayout::FillUnlessEconomic(PrintDC& dc, const QRect& frame) const {
    if (!m_data.economic)
        dc.FillRect(Shrunk(frame, Inset, Inset), HeadingFill);
}

// The frame runs from 100 below the page top down to 110 plus one line, across the table width.
// The title is drawn unclipped in the large bold font, and the previous font is restored. A mode
// with no title still gets the frame.
void DocumentListPrintLayout::DrawTitle(PrintDC& dc, int pageWidth, int lineHeight) const {
    const QRect frame = PrintDC::Edges(TableLeft, -FirstPageTop, pageWidth - RightMargin,
                                       -(FirstPageTop + TitleExtra + lineHeight));
    dc.Rectangle(frame);
    FillUnlessEconomic(dc, frame);
    const QFont previous = dc.SelectFont(PrintDC::MakeFont(TitleFontHeight, BoldWeight));
    QRect inside = Shrunk(frame, Inset, Inset);
    dc.DrawText(Title(m_data.mode, m_data.periodOn, m_data.from, m_data.to), inside,
                dt::Center | dt::Top | dt::SingleLine | dt::NoClip);
    dc.SelectFont(previous);
}

void DocumentListPrintLayout::DrawHeadings(PrintDC& dc, const QList<Column>& columns, int top,
                                           int lineHeight) const {
    for (const Column& column : columns) {
        const QRect frame = PrintDC::Edges(column.left, top, column.left + column.width, top - lineHeight);
        dc.Rectangle(frame);
        FillUnlessEconomic(dc, frame);
        QRect inside = Shrunk(frame, Inset, Inset);
        dc.DrawText(column.caption, inside, dt::Center | dt::VCenter | dt::SingleLine);
    }
}

// Without a cell function the data cells are framed but left empty. The party text gets a leading
// space and amounts a trailing one, which keeps left- and right-aligned text a space away from the
// frame lines.
void DocumentListPrintLayout::DrawRow(PrintDC& dc, const QList<Column>& columns, int row, int top,
                                      int rowHeight) const {
    for (const Column& column : columns) {
        const QRect frame = PrintDC::Edges(column.left, top, column.left + column.width, top - rowHeight);
        dc.Rectangle(frame);
        QString text;
        if (column.listColumn == RowNumber)
            text = QString::number(row + 1);
        else if (m_data.cell)
            text = m_data.cell(row, column.listColumn);
        if (column.listColumn == 2)
            text.prepend(u' ');
        else if (column.amount)
            text.append(u' ');
        QRect inside = Shrunk(frame, Inset, 0);
        dc.DrawText(text, inside, column.align | dt::VCenter | dt::SingleLine);
    }
}

// With no amount column there is no total row. Otherwise up to three filled frames are drawn: the
// "ТОТАЛ:" label from the table's left edge to the amount column, the total in the amount column,
// and a blank frame for any columns to its right.
void DocumentListPrintLayout::DrawTotalRow(PrintDC& dc, const QList<Column>& columns, int top,
                                           int rowHeight) const {
    auto amount = std::find_if(columns.begin(), columns.end(), [](const Column& c) { return c.amount; });
    if (amount == columns.end())
        return;
    const int tableRight = columns.last().left + columns.last().width;
    auto drawFrame = [&](int left, int right, const QString& text) {
        const QRect frame = PrintDC::Edges(left, top, right, top - rowHeight);
        dc.Rectangle(frame);
        FillUnlessEconomic(dc, frame);
        if (text.isEmpty())
            return;
        QRect inside = Shrunk(frame, Inset, 0);
        dc.DrawText(text, inside, dt::Right | dt::VCenter | dt::SingleLine);
    };
    const int amountRight = amount->left + amount->width;
    drawFrame(TableLeft, amount->left, u"ТОТАЛ: "_s);
    drawFrame(amount->left, amountRight, TotalText());
    if (amountRight < tableRight)
        drawFrame(amountRight, tableRight, {});
}

// The trailing space matches the one DrawRow adds to amounts, so the total lines up with the
// figures above it. A hidden total shows a fixed text instead.
QString DocumentListPrintLayout::TotalText() const {
    return m_data.totalHidden ? u"скрита стойност "_s : RoundNumberAsStr(m_data.total, 5, 2) + u' ';
}

// Measures the same strings that will print: the total and every row's list column 3, each with
// its trailing space. For each step that Fitting tries, the lambda sets the row font and amount
// width, rebuilds the columns, and reports the party column's width (0 when the column is left
// out). fitted keeps the values of the last step tried, and the device's font is restored
// afterwards.
DocumentListPrintData DocumentListPrintLayout::FittedToFigures(PrintDC& dc) const {
    DocumentListPrintData fitted = m_data;
    if (!ShowsAmount(m_data.mode))
        return fitted;
    QStringList amounts{TotalText()};
    for (int row = 0; row < m_data.rowCount && m_data.cell; ++row)
        amounts.append(m_data.cell(row, 3) + u' ');
    amounts = FigureShapes(amounts);
    const int pageWidth = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;
    const QFont previous = dc.GetFont();
    PrintFontSteps::Fitting(
        [&](int step) {
            fitted.rowFontHeight = PrintFontSteps::Scaled(RowFontHeight, step);
            dc.SelectFont(PrintDC::MakeFont(fitted.rowFontHeight));
            fitted.amountWidth = MeasureFigureColumn(dc, amounts, 2 * Inset, AmountWidth);
            const QList<Column> columns = DocumentListPrintLayout(fitted).Columns(pageWidth);
            const auto party = std::find_if(columns.begin(), columns.end(),
                                            [](const Column& column) { return column.listColumn == 2; });
            return party == columns.end() ? 0 : party->width;
        },
        PrintFontSteps::NameRoom(pageWidth - TableLeft - RightMargin));
    dc.SelectFont(previous);
    return fitted;
}

// Worked example: on page 1 with a line of 40, the page line sits at y = -140, the headings run
// from -230 to -270, and the rows start at top -270. With a page height of 2970 and a row height
// of 45, rows are drawn while top > -2870, which gives 58 rows on that page. The headings use the
// line height of the starting font, even though the small font is selected by then.
int DocumentListPrintLayout::PrintPage(PrintDC& dc, int page, int firstRow) const {
    const ListPrintTable::PageScope scope(dc);
    const int pageWidth = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;
    const int pageHeight = dc.GetDeviceCaps(PrintDC::Cap::VertSize) * 10;
    // The title, page line and headings are measured in lines of the font the page starts with.
    const int line = dc.GetLineHeight();

    if (page == 1)
        DrawTitle(dc, pageWidth, line);

    int y = -(page == 1 ? FirstPageTop : LaterPageTop) - line;
    dc.SelectFont(PrintDC::MakeFont(SmallFontHeight));
    QRect pageBand = PrintDC::Edges(TableLeft, y, pageWidth - RightMargin, y - 2 * line);
    dc.DrawText(PageLine(page), pageBand, dt::Center | dt::VCenter | dt::SingleLine);
    y -= PageLineGap + line;

    const QList<Column> columns = Columns(pageWidth);
    DrawHeadings(dc, columns, y, line);
    int top = y - line;

    dc.SelectFont(PrintDC::MakeFont(m_data.rowFontHeight > 0 ? m_data.rowFontHeight : RowFontHeight));
    const int rowHeight = dc.GetLineHeight();
    const int lowestTop = -pageHeight + BottomMargin;
    int lastRow = firstRow - 1;
    // The first row of a page is drawn in any case, so that every page moves the list on.
    for (int row = std::max(firstRow, 0); row < m_data.rowCount && (top > lowestTop || row == firstRow);
         ++row) {
        DrawRow(dc, columns, row, top, rowHeight);
        lastRow = row;
        top -= rowHeight;
    }
    // An empty list still gets its total row on the first page, because lastRow is then -1 and 0
    // >= 0.
    if (lastRow + 1 >= m_data.rowCount && HasTotalRow(m_data.mode))
        DrawTotalRow(dc, columns, top, rowHeight);
    // A page given a firstRow past the end draws no rows and returns firstRow - 1.
    return lastRow;
}
