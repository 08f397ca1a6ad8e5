// The printed items register: the page layout on its own (columns, widths, row heights, header
// fill) and the register's printout to PDF, whose rows must be the listed rows in list order.
#include "tests/app/items/ItemsRegisterFixture.h"

#include "app/data/records/st_user.h"
#include "app/items/ItemsRegisterPrintLayout.h"
#include "app/items/ItemsRegisterRowStore.h"
#include "app/shell/PrintOrientation.h"
#include "platform/PrintDC.h"
#include "platform/PrintJob.h"
#include "platform/Profile.h"
#include "tests/support/PagePixels.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/Waiting.h"
#include "tests/support/WholeOnPaper.h"

#include <QDate>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

using Row = st_items_register_row;
using Layout = ItemsRegisterPrintLayout;

// An A4 landscape sheet, as the register prints by default.
constexpr int SheetWidth = 2970;

// The default layout with only the given columns printed.
CColumnInfoList OnlyColumns(std::initializer_list<int> shown) {
    // Parses the default layout first, so every column keeps its default width and its place in
    // the order, and only visibility changes. Columns then print in the layout's order, not in the
    // order of `shown`, as the all-columns case below shows.
    CColumnInfoList layout;
    layout.FromString(Layout::DefaultColumnsText());
    // The 99 entry is skipped and stays as the default text has it, so the result differs from the
    // default only in visibility. In the outdated-layout test, a stored layout with another 99
    // entry is replaced by the default.
    for (const columninfo& entry : layout.Entries())
        if (entry.column != CColumnInfoList::VersionColumn)
            layout.SetVisible(entry.column,
                              std::find(shown.begin(), shown.end(), entry.column) != shown.end());
    return layout;
}

// Visibility and widths exactly as the default text has them, which prints thirteen columns.
CColumnInfoList DefaultColumns() {
    CColumnInfoList layout;
    layout.FromString(Layout::DefaultColumnsText());
    return layout;
}

// Font size 1 is the normal font. The width tests show it adds 15 to each growing column, while 0
// adds nothing and 2 adds 30. The first page line is fixed so that layout results do not depend on
// today's date.
Layout::Options MakeOptions(const CColumnInfoList& columns, int fontSize = 1, bool economic = false) {
    Layout::Options options;
    options.columns = columns;
    options.fontSize = fontSize;
    options.economic = economic;
    options.firstPageLine = u"към дата 01.02.2024"_s;
    return options;
}

// Rows named by `name(i)` with the code "K<i>".
template <typename NameOf> ItemsRegisterRowStore MakeRows(int count, NameOf name, QString code = {}) {
    // Rows are appended in loop order, so row i of the store is the one named name(i). Every row
    // gets the same group.
    ItemsRegisterRowStore store;
    for (int i = 0; i < count; ++i) {
        Row row;
        // A non-empty `code` goes to every row alike, which the wrapping test uses for one long
        // unbroken code.
        row[Row::Code] = code.isEmpty() ? u"K%1"_s.arg(i) : code;
        row[Row::Name] = name(i);
        row[Row::Group] = u"Основна"_s;
        store.AddRow(row, -1);
    }
    return store;
}

// One page drawn on an A4 landscape image at 150 dpi, text without smoothing so that the only
// grey of the page is the header's fill.
struct ImagePage {
    // The page as drawn; with antialiasing off, its only grey is the header fill.
    QImage image;
    // The index of the last row PrintPage drew, counted from 0 over the store.
    int lastRow;
};

// 1754 by 1240 pixels is A4 landscape at 150 dpi: 297 mm and 210 mm times 150 over 25.4. `page`
// counts from 1 and `firstRow` from 0; the layout draws from `firstRow` on, as far as the page
// holds.
ImagePage PrintOnImage(const Layout& layout, int page, int firstRow) {
    QImage image = PagePixels::BlankPage(1754, 1240, 150);
    QPainter painter(&image);
    // Without antialiasing, text pixels do not blend into greys, so counting ShadeGrey measures
    // the header band and little else.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    PrintDC dc(&painter);
    const int lastRow = layout.PrintPage(dc, page, firstRow);
    // Ends the painting before the image is copied into the result, so the returned page is
    // complete.
    painter.end();
    return {image, lastRow};
}

// The rows that page 1 holds, drawn with these options.
int RowsOnFirstPage(const ItemsRegisterRowStore& rows, const Layout::Options& options) {
    // A store with more rows than the page holds makes the answer the page's capacity.
    const Layout layout(rows, rows.RowCount(), options);
    // Rows count from 0, so a last row of 24 means 25 rows on the page.
    return PrintOnImage(layout, 1, 0).lastRow + 1;
}

QString ShortName(int i) {
    // Short enough to stay on one line in every layout used here.
    return u"Стока %1"_s.arg(i);
}

// A name that needs two lines in the default name column and one in a full-width one.
QString LongName(int i) {
    return u"Сапун течен с екстракт от лайка и маслина, опаковка помпа 500 мл, серия %1 за хотели"_s.arg(i);
}

} // namespace

// ---- The layout on its own ----

TEST(ItemsRegisterPrintLayoutTest, DefaultLayoutTextHoldsVersionAndSeventeenColumns) {
    // Eighteen entries: the 99 entry and seventeen columns. The width tests show that the figure
    // after the x is the small-font width. The thirteen entries with 1 before the x are the
    // thirteen headings the next test expects, in this same order.
    EXPECT_EQ(Layout::DefaultColumnsText(),
              u"99=0x2;98=1x90;01=1x0;00=1x220;02=1x350;03=1x120;04=1x180;05=0x180;08=1x200;06=1x200;"
              "07=1x200;09=1x200;10=1x50;11=1x50;12=1x50;13=0x300;14=0x150;15=0x300;"_s);
}

TEST(ItemsRegisterPrintLayoutTest, DefaultColumnsWidenWithTheFontAndTheNameTakesTheRest) {
    struct Case {
        int fontSize;
        int extra;
    };
    // Font sizes outside 0 to 2 print like the small font.
    for (const Case& c : {Case{0, 0}, Case{1, 15}, Case{2, 30}, Case{7, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.fontSize);
        const ItemsRegisterRowStore rows;
        // No rows are needed: widths depend only on the options and the sheet width.
        const Layout layout(rows, 0, MakeOptions(DefaultColumns(), c.fontSize));
        QStringList headings;
        QList<int> widths;
        // PrintedColumns gives only the visible columns, in layout order, with widths fitted to
        // the given sheet width.
        for (const Layout::Column& column : layout.PrintedColumns(SheetWidth)) {
            headings << column.heading;
            widths << column.width;
        }
        // Eight columns grow by e: #, код, група, количество and the four prices. мярка and the
        // three marks М, И, У keep their width.
        const int e = c.extra;
        EXPECT_EQ(headings, (QStringList{u"#"_s, u"наименование"_s, u"код"_s, u"група"_s, u"мярка"_s,
                                         u"количество"_s, u"себестойност"_s, u"пр. цена #1"_s,
                                         u"пр. цена #2"_s, u"посл. доставна"_s, u"М"_s, u"И"_s, u"У"_s}));
        // At e = 0 the other columns take 1910, leaving the name 2970 - 1910 - 100 = 960. At e =
        // 15 they take 2030 and the name gets 840; at e = 30, 2150 and 720. The name gets what the
        // others leave, less 100.
        const int others = 90 + 220 + 350 + 120 + 180 + 4 * 200 + 3 * 50 + 8 * e;
        EXPECT_EQ(widths, (QList<int>{90 + e, SheetWidth - others - 100, 220 + e, 350 + e, 120, 180 + e,
                                      200 + e, 200 + e, 200 + e, 200 + e, 50, 50, 50}));
    }
}

TEST(ItemsRegisterPrintLayoutTest, ChosenColumnsTakeTheirPlaceAndWidth) {
    struct Case {
        const char* what;
        CColumnInfoList columns;
        // Each pair is the column's id and its width at font size 1.
        QList<std::pair<int, int>> expected; // print column, width (normal font)
    };
    // Case 2: barcode 13 stays 300 while location 15 gets 300 + 15, so the name gets 2970 - 50 -
    // 300 - 315 - 100 = 2205. Case 3: minimum quantity 5 (180 + 15) sits between quantity 4 and
    // cost 8, as in the default text. Case 4: the other columns sum to 3005, so the name would get
    // 2970 - 3005 - 100 = -135 and is held at 0.
    const Case cases[] = {
        {"only the name: the whole width between the margins less 100",
         OnlyColumns({1}),
         {{1, SheetWidth - 100}}},
        {"barcode without extra width, location with it, both after the marks",
         OnlyColumns({1, 12, 13, 15}),
         {{1, SheetWidth - 50 - 300 - 315 - 100}, {12, 50}, {13, 300}, {15, 315}}},
        {"minimum quantity between quantity and cost",
         OnlyColumns({4, 5, 8}),
         {{4, 195}, {5, 195}, {8, 215}}},
        {"more columns than the sheet holds leave the name no room, never a negative width",
         OnlyColumns({1, 2, 13, 15, 0, 4, 5, 6, 7, 8, 9, 14, 98, 3, 10, 11, 12}),
         {{98, 105},
          {1, 0},
          {0, 235},
          {2, 365},
          {3, 120},
          {4, 195},
          {5, 195},
          {8, 215},
          {6, 215},
          {7, 215},
          {9, 215},
          {10, 50},
          {11, 50},
          {12, 50},
          {13, 300},
          {14, 165},
          {15, 315}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ItemsRegisterRowStore rows;
        // An empty store with row count 0, since the column widths need no rows.
        const Layout layout(rows, 0, MakeOptions(c.columns));
        QList<std::pair<int, int>> actual;
        for (const Layout::Column& column : layout.PrintedColumns(SheetWidth))
            actual.append({column.printColumn, column.width});
        EXPECT_EQ(actual, c.expected);
    }
}

TEST(ItemsRegisterPrintLayoutTest, FirstPageLineAndPageLine) {
    // The time of day is dropped; only the date, as dd.MM.yyyy, reaches the line.
    const QDateTime day(QDate(2024, 3, 5), QTime(14, 30));
    EXPECT_EQ(Layout::FirstPageLine(day, false, u"/data/tormex.db"_s), u"към дата 05.03.2024"_s);
    // A path holding "%1" comes out as written; it is not filled in as a placeholder.
    EXPECT_EQ(Layout::FirstPageLine(day, true, u"/data/%1 tormex.db"_s),
              u"към дата 05.03.2024 (БД: /data/%1 tormex.db)"_s);
    // The page line wraps the page number in dashes and has no date.
    EXPECT_EQ(ListPrintTable::PageLine(12), u"-- страница 12 --"_s);
}

TEST(ItemsRegisterPrintLayoutTest, EconomicModeLeavesTheHeaderUnfilled) {
    const ItemsRegisterRowStore rows = MakeRows(5, ShortName);
    // The shade whose pixels are counted as header fill on these images.
    const QRgb grey = PagePixels::ShadeGrey;
    const int filled =
        PagePixels::Count(PrintOnImage(Layout(rows, 5, MakeOptions(DefaultColumns())), 1, 0).image, grey);
    const int economic = PagePixels::Count(
        PrintOnImage(Layout(rows, 5, MakeOptions(DefaultColumns(), 1, true)), 1, 0).image, grey);
    // The header band is a whole line across the sheet: tens of thousands of pixels at 150 dpi.
    // Without it only a few edge pixels of the text happen to have that shade.
    EXPECT_GT(filled, 20000);
    // With economic mode the grey count must fall below a hundredth of the filled page's: under
    // 250 if the filled page has 25000.
    EXPECT_LT(economic * 100, filled);
}

TEST(ItemsRegisterPrintLayoutTest, LongNamesAndCodesMakeRowsTaller) {
    // 200 rows, far more than one page holds, so each count below is a page's capacity and not the
    // store's size.
    const ItemsRegisterRowStore shortRows = MakeRows(200, ShortName);
    const ItemsRegisterRowStore longNames = MakeRows(200, LongName);
    // A code without blanks, wider than its cell: broken so that it wraps.
    const ItemsRegisterRowStore longCodes =
        MakeRows(200, ShortName, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_s);
    // All three counts use the same default columns and normal font, so only the cell text
    // differs.
    const int shortCount = RowsOnFirstPage(shortRows, MakeOptions(DefaultColumns()));
    const int longNameCount = RowsOnFirstPage(longNames, MakeOptions(DefaultColumns()));
    const int longCodeCount = RowsOnFirstPage(longCodes, MakeOptions(DefaultColumns()));
    EXPECT_GT(shortCount, 20);
    // Two lines of text and the same insets: clearly fewer rows, not quite half.
    EXPECT_LT(longNameCount * 3, shortCount * 2);
    EXPECT_GT(longNameCount * 2, shortCount);
    // The unbroken code wraps instead of running past its cell, and so costs rows as the long
    // names do.
    EXPECT_LT(longCodeCount * 3, shortCount * 2);
    // In a name column across the whole sheet the long names fit on one line again.
    EXPECT_EQ(RowsOnFirstPage(longNames, MakeOptions(OnlyColumns({1}))),
              RowsOnFirstPage(shortRows, MakeOptions(OnlyColumns({1}))));
}

TEST(ItemsRegisterPrintLayoutTest, LargerFontsHoldFewerRowsPerPage) {
    const ItemsRegisterRowStore rows = MakeRows(200, ShortName);
    const int small = RowsOnFirstPage(rows, MakeOptions(DefaultColumns(), 0));
    const int normal = RowsOnFirstPage(rows, MakeOptions(DefaultColumns(), 1));
    const int large = RowsOnFirstPage(rows, MakeOptions(DefaultColumns(), 2));
    EXPECT_GT(small, normal);
    EXPECT_GT(normal, large);
    // Size 5 is outside 0 to 2 and prints like the small font.
    EXPECT_EQ(RowsOnFirstPage(rows, MakeOptions(DefaultColumns(), 5)), small);
}

TEST(ItemsRegisterPrintLayoutTest, PagesContinueWhereTheLastEndedAndStopAtTheRowCount) {
    const ItemsRegisterRowStore rows = MakeRows(200, ShortName);
    // Only the first 50 rows are to be printed.
    const Layout layout(rows, 50, MakeOptions(DefaultColumns()));
    const int firstLast = PrintOnImage(layout, 1, 0).lastRow;
    // Page 1 must end inside the 50 rows and before index 48, so page 2 has at least two rows to
    // draw.
    ASSERT_GT(firstLast, 0);
    ASSERT_LT(firstLast, 48);
    // Page 2 starts at the row after page 1's last and stops at 49, though the store goes on to
    // 199.
    const int secondLast = PrintOnImage(layout, 2, firstLast + 1).lastRow;
    EXPECT_EQ(secondLast, 49);
    // Nothing left: nothing drawn, the answer is the row before the first.
    EXPECT_EQ(PrintOnImage(layout, 3, 50).lastRow, 49);
    // Page 1 from row -1 likewise answers -2; the first row is not clamped to the store's start.
    EXPECT_EQ(PrintOnImage(layout, 1, -1).lastRow, -2);
}

// ---- The register's printout ----

class ItemsRegisterPrintTest : public ItemsRegisterFixture {
protected:
    // `count` goods named "Продукт-NNN", stored in an order other than the list's.
    void addProducts(int count) {
        // Runs from count down to 1, so goods are stored in reverse name order, and the codes
        // P<i*7 mod 1000> do not follow the names: i = 80 gives P560, i = 1 gives P007. Quantity
        // is i and sale price #1 is i * 1.5. The barcode is 380 and i padded to six digits, so
        // item 2 has 380000002. Every last price is 12.34.
        for (int i = count; i >= 1; --i) {
            item(u"P%1"_s.arg(i * 7 % 1000, 3, 10, QLatin1Char('0')))
                .Name(u"Продукт-%1"_s.arg(i, 3, 10, QLatin1Char('0')))
                .Quantity(i)
                .Price1(i * 1.5)
                .LastPrice(12.34)
                .Barcode(u"380%1"_s.arg(i, 6, 10, QLatin1Char('0')))
                .Insert(db());
        }
    }

    // Leaves the operator without the given rights.
    void denyRights(std::initializer_list<int> positions) {
        // kRightsPositions characters, all '1'. Positions count from 1, so denying position 4
        // clears character index 3. The new user is no admin, has an empty password and becomes
        // the current user, so the register checks this user's rights from then on.
        QString rights(st_user::kRightsPositions, u'1');
        for (int position : positions)
            rights[position - 1] = u'0';
        exec(ToAnsi(
            u"INSERT INTO users (username, password, is_admin, permissions) VALUES ('limited', '', 0, '%1');"_s
                .arg(rights)));
        doc().SetCurrentUser(u"limited"_s);
    }

    QStringList printPages() {
        // Prints the view to a PDF in landscape and reads its text back, one string per page as
        // the tests index it.
        return PdfText::PrintAndRead(view(), tempPath() + u"/register.pdf"_s, QPageLayout::Landscape);
    }

    // The listed names, in list order.
    QStringList listedNames() {
        // Reads the view's own row store in row order, which is the order the printout must
        // follow.
        QStringList names;
        for (int row = 0; row < view().Rows().RowCount(); ++row)
            names << view().Rows().Cell(row, Row::Name);
        return names;
    }
};

TEST_F(ItemsRegisterPrintTest, PrintedRowsAreTheListedRowsInListOrder) {
    // 80 goods fill more than one page, so the page lines and the repeated header can be checked.
    addProducts(80);
    openRegister();
    const QStringList names = listedNames();
    ASSERT_EQ(names.size(), 80);

    const QStringList pages = printPages();
    ASSERT_GE(pages.size(), 2);
    // The date line carries today's date at printing time, so the test builds the same text.
    const QString today = QDate::currentDate().toString(u"dd.MM.yyyy"_s);
    EXPECT_TRUE(pages[0].contains(u"НОМЕНКЛАТУРА НА АРТИКУЛИТЕ"_s));
    EXPECT_TRUE(pages[0].contains(u"към дата "_s + today));
    // The database path appears only when asked for; a later test turns it on.
    EXPECT_FALSE(pages[0].contains(u"(БД:"_s));
    // Page 1 has the date line and no page line; from page 2 on it is the other way round.
    EXPECT_FALSE(pages[0].contains(u"страница"_s));
    for (int page = 2; page <= pages.size(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(pages[page - 1].contains(u"НОМЕНКЛАТУРА НА АРТИКУЛИТЕ"_s));
        EXPECT_TRUE(pages[page - 1].contains(u"-- страница %1 --"_s.arg(page)));
        EXPECT_FALSE(pages[page - 1].contains(u"към дата"_s));
        // Every page repeats the header and holds rows: no empty page at the end.
        EXPECT_TRUE(pages[page - 1].contains(u"наименование"_s));
        EXPECT_TRUE(pages[page - 1].contains(u"Продукт-"_s));
    }

    // Joining the pages lets one search cover them all. Each name must occur once, so no row is
    // printed twice or lost at a page break, and at rising positions, so pages and rows follow
    // list order.
    const QString all = pages.join(u'\n');
    qsizetype previous = -1;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(all.count(name), 1);
        const qsizetype at = all.indexOf(name);
        EXPECT_GT(at, previous);
        previous = at;
    }
    // The row number column counts to the last row.
    EXPECT_TRUE(pages.last().contains(QRegularExpression(u"\\b80\\s+Продукт-"_s)));
}

TEST_F(ItemsRegisterPrintTest, FiguresAtTheirLargestPrintWholeInTheirCells) {
    // The largest quantity (3 decimals), cost and last price (5 decimals) and sale prices
    // (2 decimals) an item holds, at the large print font.
    Profile::WriteInt(Profile::Settings, ItemsRegisterPrintLayout::FontSizeKey, 2);
    item(u"L1"_s)
        .Name(u"Артикул"_s)
        .Quantity(9999999999.999)
        .MinQuantity(9999999999.999)
        .CostPrice(99999999.99999)
        .Price1(99999999999.99)
        .Price2(99999999999.99)
        .LastPrice(99999999.99999)
        .Insert(db());
    openRegister();
    ASSERT_EQ(view().Rows().RowCount(), 1);
    const QString pdf = tempPath() + u"/largest.pdf"_s;
    // The single item prints on exactly one page.
    ASSERT_EQ(PdfText::PrintAndRead(view(), pdf, QPageLayout::Landscape).size(), 1);
    const WholeOnPaper paper(pdf, 1);
    // The printed columns of figures, as the list shows them.
    for (const int column : {Row::Quantity, Row::CostPrice, Row::Price1, Row::Price2, Row::LastPrice}) {
        // The figure is taken as the list shows it, so the test follows the list's formatting of
        // decimals.
        const QString figure = view().Rows().Cell(0, column);
        // An empty answer from Figure means the figure was found whole; any other answer is
        // reported along with the figure.
        EXPECT_EQ(paper.Figure(figure), "") << figure.toStdString();
    }
}

TEST_F(ItemsRegisterPrintTest, DefaultHeadingsAndTheColumnsTurnedOn) {
    addProducts(3);
    openRegister();
    const QString page = printPages().value(0);
    for (const QString& heading :
         {u"#"_s, u"наименование"_s, u"код"_s, u"група"_s, u"мярка"_s, u"количество"_s, u"себестойност"_s,
          u"пр. цена #1"_s, u"пр. цена #2"_s, u"посл. доставна"_s})
        EXPECT_TRUE(page.contains(heading)) << heading.toStdString();
    for (const QString& heading : {u"мин. к-во"_s, u"баркод"_s, u"д. мярка"_s, u"локация"_s})
        EXPECT_FALSE(page.contains(heading)) << heading.toStdString();
    // The barcode of item 2 stays off the page while its column is off.
    EXPECT_FALSE(page.contains(u"380000002"_s));

    // The column chooser stores its choice; the next printout follows it.
    CColumnInfoList layout = DefaultColumns();
    // Column 13 is the barcode and column 2 the group, as the headings checked below show.
    layout.SetVisible(13, 1);
    layout.SetVisible(2, 0);
    // Only the stored text changes here; the next printout reads it again.
    Profile::WriteString(Profile::Settings, Layout::ColumnsKey, layout.ToString());
    const QString withBarcode = printPages().value(0);
    EXPECT_TRUE(withBarcode.contains(u"баркод"_s));
    EXPECT_TRUE(withBarcode.contains(u"380000002"_s));
    EXPECT_FALSE(withBarcode.contains(u"група"_s));
}

TEST_F(ItemsRegisterPrintTest, AnOutdatedColumnLayoutIsReplacedByTheDefault) {
    // The stored text has a 99 entry other than the default's and names just two columns.
    Profile::WriteString(Profile::Settings, Layout::ColumnsKey, u"99=0x1;01=1x500;13=1x300;"_s);
    addProducts(2);
    openRegister();
    const QString page = printPages().value(0);
    EXPECT_FALSE(page.contains(u"баркод"_s));
    EXPECT_TRUE(page.contains(u"количество"_s));
    // The replacement is also written back, so the stored text is now the default one.
    EXPECT_EQ(Profile::GetString(Profile::Settings, Layout::ColumnsKey), Layout::DefaultColumnsText());
}

TEST_F(ItemsRegisterPrintTest, LongNameWrapsInTheDefaultLayoutAndFitsOnOneLineAlone) {
    // LongName(1) ends in "серия 1 за хотели".
    const QString name = LongName(1);
    item(u"L1"_s).Name(name).Insert(db());
    openRegister();
    const QString wrapped = printPages().value(0);
    // The whole name is not found as one run of text, because the line break splits it; its start
    // and end are both there.
    EXPECT_FALSE(wrapped.contains(name));
    EXPECT_TRUE(wrapped.contains(u"Сапун течен"_s));
    EXPECT_TRUE(wrapped.contains(u"за хотели"_s));

    // A name-only layout gives the name the whole width, as in the layout test above.
    Profile::WriteString(Profile::Settings, Layout::ColumnsKey, OnlyColumns({1}).ToString());
    const QString alone = printPages().value(0);
    EXPECT_TRUE(alone.contains(name));
    EXPECT_FALSE(alone.contains(u"количество"_s));
}

TEST_F(ItemsRegisterPrintTest, DatabasePathOnTheFirstPageWhenAskedFor) {
    // With this on, the first page line gets the database path, in the form FirstPageLine gives
    // with its flag set.
    CBrinvastelDoc::SetPrintReportDbPath(1);
    addProducts(2);
    openRegister();
    const QString today = QDate::currentDate().toString(u"dd.MM.yyyy"_s);
    EXPECT_TRUE(printPages().value(0).contains(
        u"към дата %1 (БД: %2)"_s.arg(today, CBrinvastelDoc::GetDBFilePath())));
}

TEST_F(ItemsRegisterPrintTest, CostsPrintHiddenWithoutTheCostRight) {
    addProducts(3);
    // Without right 4, the cost and last delivery price cells print as "скрито".
    denyRights({4});
    openRegister();
    const QString page = printPages().value(0);
    // Cost and last delivery price of each of the three goods.
    EXPECT_EQ(page.count(u"скрито"_s), 6);
    // Every good's last price is 12.34, so its absence shows that the hidden value never reaches
    // the page.
    EXPECT_FALSE(page.contains(u"12.34"_s));
}

TEST_F(ItemsRegisterPrintTest, PrintCommandPreviewsInLandscape) {
    addProducts(80);
    openRegister();
    // Portrait is set as the default, so a landscape preview can only come from the print command.
    SetDefaultPrintOrientation(QPageLayout::Portrait);
    int previews = 0;
    int pageCount = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // The hook gets the preview dialog, renders it, records the page count and orientation, and
    // answers Rejected, so the dialog closes without printing.
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
        ++previews;
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        EXPECT_NE(preview, nullptr);
        if (preview != nullptr) {
            // updatePreview renders the pages, so pageCount and orientation are read after it.
            preview->updatePreview();
            pageCount = preview->pageCount();
            orientation = preview->orientation();
        }
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(view().HandleCommand(CNomenclaturesDlg::ID_PRINT));
    dialogs.restore();
    EXPECT_EQ(previews, 1);
    EXPECT_GE(pageCount, 2);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    // No message box was shown on the way.
    EXPECT_EQ(recorder().count(), 0);
}

// F9 while the list loads: the preview holds the rows listed when the load was stopped and nothing
// reloads while it is open; closed, the register loads the whole list again.
TEST_F(ItemsRegisterPrintTest, PrintDuringALoadShowsTheListedRowsAndNothingGrowsUnderThePreview) {
    // 50000 rows in one recursive insert, so that F9 can come while rows still arrive.
    constexpr int Items = 50000;
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
         QByteArray::number(Items) +
         ") INSERT INTO stocks (code, stock_name, quantity) SELECT printf('B%06d', i), 'Item ' || i, 1 FROM "
         "n;");
    openRegister(false);
    // Waits only for the first rows, not for the load's end.
    ASSERT_TRUE(WaitUntil([&] { return view().Rows().RowCount() > 0; }));
    int previews = 0;
    int rowsShown = -1;
    // Unlike the other tests, this hook is put back by hand with the previous hook that
    // SetDialogHook returned. While the preview is up, both the load and any pending reload must
    // be stopped, and the row count then is what the preview holds.
    const auto previous = PrintJob::SetDialogHook([&](QDialog&) {
        ++previews;
        EXPECT_FALSE(view().IsLoading());
        EXPECT_FALSE(view().IsReloadArmed());
        rowsShown = view().Rows().RowCount();
        return int(QDialog::Rejected);
    });
    // F9 is sent straight to the list widget.
    QTest::keyClick(view().List(), Qt::Key_F9);
    PrintJob::SetDialogHook(previous);
    EXPECT_EQ(previews, 1);
    EXPECT_GT(rowsShown, 0);
    // Closed, the list is completed.
    ASSERT_TRUE(WaitUntil([&] { return !view().IsLoading() && view().Rows().RowCount() == Items; }));
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(ItemsRegisterPrintTest, PrintCommandOpensNothingWithoutRightsOrRows) {
    struct Case {
        const char* what;
        int items;
        bool denied;
        QStringList messages;
    };
    // An empty list opens nothing and says nothing. Without right 14, one message with the error
    // icon tells the operator.
    const Case cases[] = {
        {"empty list", 0, false, {}},
        {"no print right",
         3,
         true,
         {u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на програмата."_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the goods of the previous case, so each case starts from its own count.
        exec("DELETE FROM stocks;");
        addProducts(c.items);
        if (c.denied)
            denyRights({14});
        openRegister();
        // Forgets what the opening recorded, so only the print command's messages are compared.
        recorder().clear();
        int previews = 0;
        ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog&) {
            ++previews;
            return int(QDialog::Rejected);
        });
        view().HandleCommand(CNomenclaturesDlg::ID_PRINT);
        dialogs.restore();
        // In neither case does the preview dialog appear.
        EXPECT_EQ(previews, 0);
        EXPECT_EQ(recorder().texts(), c.messages);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(recorder().last().flags & mb::IconMask, unsigned(mb::IconError));
        }
    }
}
