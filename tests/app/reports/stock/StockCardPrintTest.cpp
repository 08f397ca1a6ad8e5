/*
 * Checks the printed stock card by filling a StockCardRows with marker texts, printing it through
 * StockCardPrinter to a PDF in the temp path, reading each page back as text, and searching that
 * text for the markers. Each marker text is unique, so a marker that is present proves its cell
 * was printed and one that is absent proves its column was left out. A parameterised suite checks,
 * tab by tab, which card and balance columns reach paper. Direct tests check the widths and paper
 * orientation that StockCardPrintColumns computes, and page tests check numbering, page breaks,
 * wrapping and large figures. The last fixture prints a card loaded through StockCardLoad from the
 * StockCardFixture database.
 */
#include "app/data/OptionKeys.h"
#include "app/reports/stock/StockCardConditions.h"
#include "app/reports/stock/StockCardLoad.h"
#include "app/reports/stock/StockCardPrintColumns.h"
#include "app/reports/stock/StockCardPrinter.h"
#include "platform/Profile.h"
#include "tests/app/reports/stock/StockCardData.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WholeOnPaper.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Every card row gets 16 cells, so indexes 0 to 15 cover any card column a tab may print; balance
// rows get 13 cells, a label in cell 0 and then 12 marker texts.
constexpr int CardColumns = 16;
constexpr int BalanceColumns = 13;

// A card cell's text: its row (from 1) and its column, two digits, so that no text holds another.
QString CardText(int row, int column) {
    // The padded column keeps markers apart: CardText(1, 1) gives "R1-01", which is not found
    // inside "R1-10" or "R11-01".
    return u"R%1-%2"_s.arg(row).arg(column, 2, 10, QChar(u'0'));
}
// Balance markers start with S and count rows from 0, so they never match a card marker;
// BalanceText(2, 9) gives "S2-09".
QString BalanceText(int row, int column) {
    return u"S%1-%2"_s.arg(row).arg(column, 2, 10, QChar(u'0'));
}

// A card of `count` rows with a text in every cell of every column any tab has.
StockCardRows Card(int mode, bool storeActive, int count) {
    StockCardRows rows;
    rows.mode = mode;
    rows.storeActive = storeActive;
    rows.itemCode = u"K-7"_s;
    rows.itemName = u"Болт М8"_s;
    // This period is the one the layout test expects to read in the printed title.
    rows.from = QDate(2026, 1, 1);
    rows.to = QDate(2026, 1, 31);
    for (int row = 1; row <= count; ++row) {
        QStringList cells;
        for (int column = 0; column < CardColumns; ++column)
            cells.append(CardText(row, column));
        rows.card.push_back(cells);
    }
    // Column 0 of each balance row holds the label, in the order opening, period, closing.
    const QStringList labels = {u"Начално салдо:"_s, u"За периода:"_s, u"Крайно салдо:"_s};
    for (int row = 0; row < 3; ++row) {
        rows.balance[row] = QStringList{labels[row]};
        for (int column = 1; column < BalanceColumns; ++column)
            rows.balance[row].append(BalanceText(row, column));
    }
    return rows;
}

// Adds up the layout's column widths, so the sum can be compared with the page width less the 100
// the tests take away.
int WidthSum(const StockCardPrintColumns::Layout& layout) {
    return std::accumulate(layout.columns.begin(), layout.columns.end(), 0,
                           [](int sum, const ListPrintTable::Column& column) { return sum + column.width; });
}

QString Simplified(const QString& text) {
    // Collapses line breaks and runs of spaces, so a caption that the PDF text splits over lines
    // still matches as one string.
    return text.simplified();
}

class StockCardPrintTest : public TestEnvironment {
protected:
    // Prints on the orientation StockCardPrintColumns gives for the same mode and store, and
    // returns one string of text for each page.
    QStringList print(const StockCardRows& rows) {
        StockCardPrinter printer(rows);
        return PdfText::PrintAndRead(printer, tempPath() + u"/card.pdf"_s,
                                     StockCardPrintColumns::Orientation(rows.mode, rows.storeActive));
    }
};

// ---- The columns of each tab ----

struct LayoutCase {
    // Used as the suffix of the parameterised test's name.
    const char* name;
    int mode;
    bool storeActive;
    // The tab's word in the title, with its trailing space, placed between the title's prefix and
    // the period.
    const char16_t* titleWord;
    QStringList captions;  // column and totals captions
    QList<int> printed;    // card columns printed
    QList<int> notPrinted; // card columns left out
    QList<int> balance;    // balance columns printed in each of the three rows
    QList<int> notBalance; // balance columns left out
};

// Inclusive at both ends: Range(2, 4) gives {2, 3, 4}, and Range(3, 2) gives an empty list.
QList<int> Range(int first, int last) {
    QList<int> values;
    for (int value = first; value <= last; ++value)
        values.append(value);
    return values;
}

// One case per tab; modes 5, 7 and 8 have a case with a store and one without, because the store
// changes their columns. The "printed" and "notPrinted" entries are card column indexes, and the
// "balance" and "notBalance" entries are balance cell indexes checked in all three rows.
const LayoutCase LayoutCases[] = {
    {"Full",
     0,
     true,
     u"ПЪЛЕН ОТЧЕТ ",
     {u"тип операция"_s, u"контрагент / към обект"_s, u"нач. наличн."_s, u"баланс за периода"_s,
      u"крайна наличност"_s},
     Range(0, 8) + QList<int>{10},
     {9},
     Range(1, 9),
     {10}},
    {"DeliveriesAndSales",
     1,
     false,
     u"ДОСТАВКИ И ПРОДАЖБИ ",
     {u"доставени"_s, u"дост. цена"_s, u"прод. цена"_s, u"отчетна цена"_s, u"баланс"_s},
     Range(0, 11),
     {12},
     Range(1, 11),
     {12}},
    {"ProductionAndSales",
     2,
     true,
     u"ПРОИЗВОДСТВО И ПРОДАЖБИ ",
     {u"произведени"_s, u"произв. цена"_s, u"печалба/бр."_s},
     Range(0, 11),
     {12},
     Range(1, 11),
     {12}},
    {"Deliveries",
     3,
     false,
     u"ДОСТАВКИ ",
     {u"Т.О."_s, u"транспорт"_s, u"доставчик"_s, u"доставени"_s},
     Range(0, 12),
     {13, 14},
     Range(2, 11),
     {1, 12}},
    {"Sales",
     4,
     false,
     u"ПРОДАЖБИ ",
     {u"ед. себест."_s, u"клиент"_s, u"продадени"_s},
     Range(0, 13),
     {14, 15},
     Range(2, 12),
     {1}},
    {"ProductionWithoutStore",
     5,
     false,
     u"ПРОИЗВОДСТВО ",
     {u"произведено от"_s, u"обект"_s, u"произведени"_s},
     Range(0, 6),
     {7},
     Range(2, 4),
     {1, 5}},
    {"ProductionInAStore",
     5,
     true,
     u"ПРОИЗВОДСТВО ",
     {u"произведено от"_s, u"произведени"_s},
     Range(0, 5),
     {6},
     Range(2, 4),
     {1, 5}},
    {"UsedInProduction",
     6,
     false,
     u"ВЛОЖЕНИ МАТЕРИАЛИ ",
     {u"за изделие / услуга"_s, u"вложени"_s},
     Range(0, 6),
     {7},
     Range(2, 4),
     {1}},
    {"TransfersWithoutStore",
     7,
     false,
     u"ТРАНСФЕРИ ",
     {u"от обект"_s, u"към обект"_s, u"прехвърлени"_s},
     Range(0, 6),
     {7},
     Range(2, 4),
     {1}},
    {"TransfersInAStore",
     7,
     true,
     u"ТРАНСФЕРИ ",
     {u"приход"_s, u"разход"_s, u"от/към обект"_s, u"баланс"_s},
     Range(0, 8),
     {9},
     Range(1, 7),
     {8}},
    {"RevisionsWithoutStore",
     8,
     false,
     u"РЕВИЗИИ ",
     {u"намерено к-во"_s, u"разлика ст-ст"_s, u"обект"_s, u"разлика стойност"_s},
     Range(0, 8),
     {9},
     Range(2, 4),
     {1, 5}},
    {"RevisionsInAStore",
     8,
     true,
     u"РЕВИЗИИ ",
     {u"намерено к-во"_s, u"разлика к-во"_s, u"разлика стойност"_s},
     Range(0, 7),
     {8},
     Range(2, 4),
     {1, 5}},
};

// Joins the printing fixture with gtest's parameter, so each LayoutCase runs as its own test.
class StockCardLayoutTest : public StockCardPrintTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(StockCardLayoutTest, PrintsTheTabsColumnsAndTotalsFromTheCardAndBalanceRows) {
    const LayoutCase& c = GetParam();
    // Two rows are enough to check the rows' order, and they leave the whole card on one page.
    const QStringList pages = print(Card(c.mode, c.storeActive, 2));
    ASSERT_EQ(pages.size(), 1);
    const QString page = Simplified(pages[0]);
    const QString title = u"КАРТОН НА СТОКА: "_s + QString::fromUtf16(c.titleWord) +
                          u"ЗА ПЕРИОДА ОТ 01.01.2026 ДО 31.01.2026"_s;
    EXPECT_TRUE(page.contains(title)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"за артикул: Болт М8 (с код: K-7)"_s));
    for (const QString& caption : c.captions)
        EXPECT_TRUE(page.contains(caption)) << caption.toStdString();
    // Every printed column's marker must be on the page for both rows, and no marker of a left-out
    // column may be there.
    for (int row = 1; row <= 2; ++row) {
        for (int column : c.printed)
            EXPECT_TRUE(page.contains(CardText(row, column))) << CardText(row, column).toStdString();
        for (int column : c.notPrinted)
            EXPECT_FALSE(page.contains(CardText(row, column))) << CardText(row, column).toStdString();
    }
    // The test expects these labels in lower case and without the colon, unlike column 0 of
    // rows.balance, so this checks the printer's own wording and not the label cells.
    for (const QString& label : {u"начално салдо"_s, u"за периода"_s, u"крайно салдо"_s})
        EXPECT_TRUE(page.contains(label)) << label.toStdString();
    for (int row = 0; row < 3; ++row) {
        for (int column : c.balance)
            EXPECT_TRUE(page.contains(BalanceText(row, column))) << BalanceText(row, column).toStdString();
        for (int column : c.notBalance)
            EXPECT_FALSE(page.contains(BalanceText(row, column))) << BalanceText(row, column).toStdString();
    }
    // The rows in the card's order, the totals after them.
    EXPECT_LT(page.indexOf(CardText(1, 1)), page.indexOf(CardText(2, 1)));
    EXPECT_LT(page.indexOf(CardText(2, 1)), page.indexOf(u"начално салдо"_s));
}

INSTANTIATE_TEST_SUITE_P(Tabs, StockCardLayoutTest, ::testing::ValuesIn(LayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Widths ----

TEST(StockCardPrintColumnsTest, EveryLayoutSpansTheTableFromMarginToMargin) {
    // Runs 9 modes, both store states, 3 font sizes and two page widths: 108 layouts in all.
    for (int mode = 0; mode < 9; ++mode)
        for (bool store : {false, true})
            for (int fontSize : {0, 1, 2})
                for (int pageWidth : {2870, 2000}) {
                    const StockCardPrintColumns::Layout layout =
                        StockCardPrintColumns::For(mode, store, pageWidth, fontSize);
                    for (const ListPrintTable::Column& column : layout.columns)
                        EXPECT_GT(column.width, 0);
                    // Where the fixed columns leave no room the stretching one keeps its minimum.
                    const bool tooNarrow =
                        std::any_of(layout.columns.begin(), layout.columns.end(),
                                    [](const ListPrintTable::Column& column) {
                                        // A column whose width equals MinStretchWidth marks the
                                        // case where the stretching column was held at its floor.
                                        return column.width == StockCardPrintColumns::MinStretchWidth;
                                    });
                    // A wanted place column without room is left out.
                    const bool placeLeftOut =
                        ((mode == 7 && store) || (mode == 8 && !store)) && layout.columns.size() == 9;
                    if (tooNarrow) {
                        // When the stretching column is held at its minimum, the table runs past
                        // the printable width, so only "wider than" can be asserted.
                        EXPECT_GT(WidthSum(layout), pageWidth - 100);
                    } else if (!placeLeftOut) {
                        EXPECT_EQ(WidthSum(layout), pageWidth - 100)
                            << "mode " << mode << " store " << store << " size " << fontSize;
                    }
                }
}

TEST(StockCardPrintColumnsTest, ALargerFontNarrowsTheInflowLayoutsDateColumn) {
    // Date column widths for sizes 0, 1 and 2 on mode 1 at width 2870; the date narrows by 180 for
    // each size step, while column 0 grows by 15 (90, 105, 120).
    const int expected[] = {620, 440, 260};
    for (int fontSize : {0, 1, 2}) {
        const StockCardPrintColumns::Layout layout = StockCardPrintColumns::For(1, false, 2870, fontSize);
        EXPECT_EQ(layout.columns[1].width, expected[fontSize]);
        EXPECT_EQ(layout.columns[0].width, 90 + 15 * fontSize);
    }
    // Any size but 1 and 2 prints like 0.
    EXPECT_EQ(StockCardPrintColumns::For(1, false, 2870, 7).columns[1].width, 620);
    // Fixes the row height that an out-of-range size 5 prints at.
    EXPECT_EQ(StockCardPrintColumns::TableFontHeight(5), 28);
}

TEST(StockCardPrintColumnsTest, TheSalesClientColumnNeverGetsANegativeWidth) {
    // Sales at the narrow width 2000 and size 1: the last of the 15 columns is held at
    // MinStretchWidth and marked Wrapped, so a long client name wraps instead of the column
    // getting a negative width.
    const StockCardPrintColumns::Layout layout = StockCardPrintColumns::For(4, false, 2000, 1);
    ASSERT_EQ(layout.columns.size(), 15);
    EXPECT_EQ(layout.columns.last().width, StockCardPrintColumns::MinStretchWidth);
    EXPECT_NE(layout.columns.last().flags & ListPrintTable::Wrapped, 0u);
    for (const ListPrintTable::Column& column : layout.columns)
        EXPECT_GT(column.width, 0);
}

TEST(StockCardPrintColumnsTest, TheRevisionsPlaceColumnAndTheDateColumnShareTheLeftOverWidth) {
    // In a store the revisions want no place column: the date takes the width left.
    StockCardPrintColumns::Layout layout = StockCardPrintColumns::For(8, true, 2000, 1);
    ASSERT_EQ(layout.columns.size(), 9);
    // Worked through: 2000 - 100 - (105 + 195 + 860 + 470) = 1900 - 1630 = 270 for the date
    // column.
    EXPECT_EQ(layout.columns[1].width, 2000 - 100 - (105 + 195 + 4 * 215 + 2 * 235));
    // Without a store the place column gets what the date column B leaves.
    layout = StockCardPrintColumns::For(8, false, 2870, 1);
    ASSERT_EQ(layout.columns.size(), 10);
    // At 2870 without a store the date keeps 185, and the rest goes to the place column at index
    // 9.
    EXPECT_EQ(layout.columns[1].width, 185);
    EXPECT_EQ(layout.columns[9].heading, u"обект"_s);
    // No positive width left for the place column: it is left out and the date keeps B.
    layout = StockCardPrintColumns::For(7, true, 1800, 1);
    ASSERT_EQ(layout.columns.size(), 9);
    EXPECT_EQ(layout.columns[1].width, 185);
}

TEST(StockCardPrintColumnsTest, EachTabPrintsOnItsPaper) {
    using O = QPageLayout::Orientation;
    // Modes 0 to 4 are landscape whatever the store; of 5 to 8, only the two variants with a place
    // column (transfers in a store, revisions without one) are landscape.
    for (int mode : {0, 1, 2, 3, 4})
        for (bool store : {false, true})
            EXPECT_EQ(StockCardPrintColumns::Orientation(mode, store), O::Landscape) << mode;
    EXPECT_EQ(StockCardPrintColumns::Orientation(5, true), O::Portrait);
    EXPECT_EQ(StockCardPrintColumns::Orientation(6, false), O::Portrait);
    EXPECT_EQ(StockCardPrintColumns::Orientation(7, false), O::Portrait);
    EXPECT_EQ(StockCardPrintColumns::Orientation(7, true), O::Landscape);
    EXPECT_EQ(StockCardPrintColumns::Orientation(8, true), O::Portrait);
    EXPECT_EQ(StockCardPrintColumns::Orientation(8, false), O::Landscape);
}

// ---- Pages ----

// The row number and the row's date cell at the start of each printed row of a page.
QList<std::pair<int, int>> NumberedRows(const QString& page) {
    // Each match is a line that starts with a row number, followed by that row's column-0 marker
    // "R<n>-00". MultilineOption makes ^ match at every line start, and the two captures give the
    // printed number and the card row.
    QList<std::pair<int, int>> rows;
    static const QRegularExpression rowStart(u"^\\s*(\\d+)\\s+R(\\d+)-00"_s,
                                             QRegularExpression::MultilineOption);
    for (auto match = rowStart.globalMatch(page); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        rows.append({m.captured(1).toInt(), m.captured(2).toInt()});
    }
    return rows;
}

TEST_F(StockCardPrintTest, ALongCardNumbersOnAcrossPagesWithTotalsOnlyOnTheLast) {
    // Ninety rows in mode 1 run over the first page.
    const QStringList pages = print(Card(1, false, 90));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(u"КАРТОН НА СТОКА"_s));
    EXPECT_FALSE(pages[0].contains(u"начално салдо"_s));
    // Later pages carry a page marker and repeat the column header ("документ №"), but not the
    // title or the item line.
    EXPECT_TRUE(pages[1].contains(u"-- страница 2 --"_s));
    EXPECT_FALSE(pages[1].contains(u"КАРТОН НА СТОКА"_s));
    EXPECT_FALSE(pages[1].contains(u"за артикул"_s));
    EXPECT_TRUE(pages[1].contains(u"документ №"_s));
    EXPECT_TRUE(pages.last().contains(u"крайно салдо"_s));
    // Every row once, numbered by its place in the card, page after page.
    int expected = 1;
    for (const QString& page : pages)
        for (const auto& [number, row] : NumberedRows(page)) {
            EXPECT_EQ(number, expected);
            EXPECT_EQ(row, expected);
            ++expected;
        }
    // Ending at 91 means all 90 rows printed exactly once, in order, with numbers running on
    // across pages.
    EXPECT_EQ(expected, 91);
}

TEST_F(StockCardPrintTest, RowsFillingTheFirstPageLeaveTheTotalsToAPageOfTheirOwn) {
    // Learns how many rows fit on page 1 from a 90-row print; the check that more than 10 were
    // found guards against the pattern matching nothing.
    const int onFirstPage = int(NumberedRows(print(Card(1, false, 90)).value(0)).size());
    ASSERT_GT(onFirstPage, 10);
    // A card that exactly fills page 1 must push the totals onto a second page that has the header
    // and no rows.
    const QStringList pages = print(Card(1, false, onFirstPage));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(NumberedRows(pages[0]).size(), onFirstPage);
    EXPECT_FALSE(pages[0].contains(u"начално салдо"_s));
    EXPECT_TRUE(pages[1].contains(u"-- страница 2 --"_s));
    EXPECT_TRUE(pages[1].contains(u"документ №"_s));
    EXPECT_TRUE(pages[1].contains(u"начално салдо"_s));
    EXPECT_TRUE(NumberedRows(pages[1]).isEmpty());
}

TEST_F(StockCardPrintTest, ALongClientNameWrapsAndMakesItsRowTaller) {
    StockCardRows rows = Card(4, false, 2);
    // Cell 13 of the first row gets a name of many words, long enough to wrap.
    rows.card[0][13] = u"Алфа Бета Гама Делта Епсилон Зета Ета Тета"_s;
    const QStringList pages = print(rows);
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = pages[0].split(u'\n');
    // Returns the index of the first line that holds the text, or -1 if no line does.
    const auto lineOf = [&](const QString& text) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(text))
                return i;
        return -1;
    };
    // The name starts at the row's top, the row's one-line cells stand in its middle, and the
    // next row starts under all of the name.
    const int middle = lineOf(CardText(1, 0));
    ASSERT_GE(middle, 0);
    EXPECT_LT(lineOf(u"Алфа"_s), middle);
    EXPECT_GE(lineOf(u"Тета"_s), middle);
    EXPECT_GT(lineOf(CardText(2, 0)), lineOf(u"Тета"_s));
}

TEST_F(StockCardPrintTest, FiguresAtTheirLargestPrintWholeOnEveryTab) {
    // Amounts as large as a document's in every column of figures, quantities as large as a store
    // holds, at the large print font.
    Profile::WriteInt(Profile::Settings, OptionKeys::kRepMovementFontSize.key, 2);
    const QString amount = u"99999999999.98"_s;
    const QString quantity = u"-9999999999.999"_s;
    // The tabs whose figures are checked, all without a store.
    for (const int mode : {0, 1, 3, 4, 5, 8}) {
        SCOPED_TRACE(mode);
        StockCardRows rows = Card(mode, false, 2);
        const StockCardPrintColumns::Layout layout = StockCardPrintColumns::For(mode, false, 2770, 2);
        QStringList figures;
        for (const ListPrintTable::Column& column : layout.columns) {
            // Only right-aligned columns are taken as columns of figures.
            if ((column.align & dt::Right) == 0)
                continue;
            // printColumn maps a layout column to its card cell; cell 2 gets the quantity and
            // every other figure cell gets the amount.
            const QString figure = column.printColumn == 2 ? quantity : amount;
            for (QStringList& cells : rows.card)
                cells[column.printColumn] = figure;
            figures << figure;
        }
        StockCardPrinter printer(rows);
        const QString pdf = tempPath() + u"/largest%1.pdf"_s.arg(mode);
        // The whole card must stay on one page, because WholeOnPaper reads page 1 only.
        ASSERT_EQ(PdfText::PrintAndRead(printer, pdf, StockCardPrintColumns::Orientation(mode, false)).size(),
                  1);
        const WholeOnPaper paper(pdf, 1);
        // Many columns share the same amount, so each distinct figure is checked once.
        figures.removeDuplicates();
        for (const QString& figure : figures)
            EXPECT_EQ(paper.Figure(figure), "") << figure.toStdString();
    }
}

TEST_F(StockCardPrintTest, AnyFontSizeButNormalAndLargePrintsSmall) {
    // Writes the font option, then prints the same three-row card, so any difference in the page
    // text comes from the size alone.
    const auto printedAt = [&](int fontSize) {
        Profile::WriteInt(Profile::Settings, OptionKeys::kRepMovementFontSize.key, fontSize);
        return print(Card(1, false, 3));
    };
    const QStringList small = printedAt(0);
    ASSERT_EQ(small.size(), 1);
    // Sizes 5 and -1 must give text identical to size 0, while size 2 must differ.
    EXPECT_EQ(printedAt(5), small);
    EXPECT_EQ(printedAt(-1), small);
    EXPECT_NE(printedAt(2), small);
}

} // namespace

namespace {

// The printout of a card loaded from a database with documents of every kind in two stores.
class StockCardLoadedPrintTest : public StockCardFixture {
protected:
    // Fills the database with every kind of document and the card details before each test.
    void SetUp() override {
        AddDocuments();
        AddCardDetails();
    }
};

TEST_F(StockCardLoadedPrintTest, ALoadedCardPrintsItsCellsAndItsClosingBalance) {
    // Checks the full, sales and used-in-production cards (modes 0, 4 and 6), each loaded with
    // storeId -1 and costs visible.
    for (int mode : {0, 4, 6}) {
        StockCardConditions conditions;
        conditions.itemCode = u"1001"_s;
        conditions.itemName = u"Брашно тип 500"_s;
        conditions.from = From();
        conditions.to = To();
        conditions.mode = mode;
        conditions.storeId = -1;
        conditions.maySeeCosts = true;
        StockCardRows rows;
        // Run must report success and fill rows with at least one card row before anything is
        // printed.
        ASSERT_TRUE(StockCardLoad::Run(doc(), conditions, &rows));
        ASSERT_FALSE(rows.card.empty()) << mode;
        StockCardPrinter printer(rows);
        const QString pdf = tempPath() + u"/loaded.pdf"_s;
        const QStringList pages =
            PdfText::PrintAndRead(printer, pdf, StockCardPrintColumns::Orientation(mode, false));
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_TRUE(pages[0].contains(u"за артикул: Брашно тип 500 (с код: 1001)"_s));
        // The first row's date and document number, the last page's period sums.
        EXPECT_TRUE(pages[0].contains(rows.Cell(0, 0)));
        EXPECT_TRUE(pages[0].contains(rows.Cell(0, 1)));
        // The period sum sits in balance column 3 on the full card and in column 2 on the other
        // two tabs; it must be non-empty, so the last-page check means something.
        const QString periodSum = rows.BalanceCell(1, mode == 0 ? 3 : 2);
        EXPECT_FALSE(periodSum.isEmpty()) << mode;
        EXPECT_TRUE(pages.last().contains(periodSum)) << mode;
        if (mode == 0) {
            // On the full card the closing balance in column 9 must reach the last page too.
            EXPECT_TRUE(pages.last().contains(rows.BalanceCell(2, 9)));
        }
    }
}

} // namespace
