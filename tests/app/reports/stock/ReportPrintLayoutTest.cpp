#include "app/reports/stock/ReportPrintLayout.h"
#include "platform/PrintDC.h"
#include "tests/support/PagePixels.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr ListPrintTable::Definition Columns[] = {
    {98, u"#", 1, 80, dt::Center, ListPrintTable::ExtraWidth},
    {0, u"наименование", 1, 0, dt::Left, ListPrintTable::FillsPage | ListPrintTable::Wrapped},
    {1, u"количество", 1, 220, dt::Right, ListPrintTable::ExtraWidth},
};

// The grey of the header and totals cells, counted on a landscape A4 page painted at 100 dpi.
int GreyPixelsOfPage(bool economic) {
    QImage page = PagePixels::BlankPage(1169, 827, 100);
    ReportPrintLayout::Setup setup;
    setup.columns = Columns;
    setup.title = u"СПРАВКА"_s;
    setup.AddTotal(1, u"3"_s);
    ReportPrintLayout::Options options;
    options.columns.FromString(ReportPrintLayout::DefaultColumnsText(setup));
    options.economic = economic;
    const ReportPrintLayout layout(
        setup, [](int, int column) { return column == 0 ? u"Захар"_s : u"3"_s; }, 1, options);
    {
        QPainter painter(&page);
        PrintDC dc(&painter);
        EXPECT_EQ(layout.PrintPage(dc, 1, 0), 0);
    }
    return PagePixels::Count(page, PagePixels::ShadeGrey);
}

TEST(ReportPrintLayoutTest, EconomicModeLeavesOutTheGreyFills) {
    // The fills cover areas; smoothed text edges may hit the grey in a few pixels.
    const int shaded = GreyPixelsOfPage(false);
    EXPECT_GT(shaded, 1000);
    EXPECT_LT(GreyPixelsOfPage(true), shaded / 100);
}

TEST(ReportPrintLayoutTest, TheConditionLineCarriesTheDatabasePathOnlyWhenAsked) {
    EXPECT_EQ(ReportPrintLayout::FirstPageLine(u"Период"_s, false, u"/д/tormex.db"_s), u"Период"_s);
    EXPECT_EQ(ReportPrintLayout::FirstPageLine(u"Период"_s, true, u"/д/tormex.db"_s),
              u"Период (БД: /д/tormex.db)"_s);
}

constexpr ListPrintTable::Definition PriceColumns[] = {
    {98, u"#", 1, 80, dt::Center, ListPrintTable::ExtraWidth},
    {0, u"наименование", 1, 0, dt::Left, ListPrintTable::FillsPage | ListPrintTable::Wrapped},
    {7, u"ед. цена", 1, 300, dt::Right, ListPrintTable::ExtraWidth},
    {8, u"стойност", 0, 300, dt::Right, ListPrintTable::ExtraWidth},
};

// The grey of a page whose value column is left out, its value total across the unit price and the
// value kept as an empty cell or left out.
int GreyPixelsWithoutValue(ReportPrintLayout::WithoutTotal without) {
    QImage page = PagePixels::BlankPage(1169, 827, 100);
    ReportPrintLayout::Setup setup;
    setup.columns = PriceColumns;
    setup.title = u"СПРАВКА"_s;
    setup.AddTotalOf({7, 8}, 8, u"12.00"_s, without);
    ReportPrintLayout::Options options;
    options.columns.FromString(ReportPrintLayout::DefaultColumnsText(setup));
    const ReportPrintLayout layout(
        setup, [](int, int column) { return column == 0 ? u"Захар"_s : u"3"_s; }, 1, options);
    {
        QPainter painter(&page);
        PrintDC dc(&painter);
        EXPECT_EQ(layout.PrintedColumns(dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10).size(), 3);
        EXPECT_EQ(layout.PrintPage(dc, 1, 0), 0);
    }
    return PagePixels::Count(page, PagePixels::ShadeGrey);
}

TEST(ReportPrintLayoutTest, AValueTotalWithoutItsColumnLeavesAnEmptyCellOrNone) {
    // The unit price's cell is 30 mm wide and one line high: about 118 x 15 pixels at 100 dpi.
    const int empty = GreyPixelsWithoutValue(ReportPrintLayout::WithoutTotal::EmptyCell);
    const int none = GreyPixelsWithoutValue(ReportPrintLayout::WithoutTotal::NoCell);
    EXPECT_GT(empty - none, 118 * 8);
}

// A code wider than its cell gets one blank: after n characters when its shortest beginning that
// reaches the cell's width is exactly as wide, else after n - 2; never a second blank.
// Eight columns of the largest amounts have no room on upright paper in the rows' own font: the
// font steps down until every amount fits its column and the names keep a fifth of the table.
TEST(ReportPrintLayoutTest, WhereThePageHasNoRoomForItsFiguresTheFontStepsDown) {
    static constexpr ListPrintTable::Definition Months[] = {
        {0, u"наименование", 1, 0, dt::Left, ListPrintTable::FillsPage | ListPrintTable::Wrapped},
        {1, u"мес. 01", 1, 160, dt::Right, 0},
        {2, u"мес. 02", 1, 160, dt::Right, 0},
        {3, u"мес. 03", 1, 160, dt::Right, 0},
        {4, u"мес. 04", 1, 160, dt::Right, 0},
        {5, u"мес. 05", 1, 160, dt::Right, 0},
        {6, u"мес. 06", 1, 160, dt::Right, 0},
        {7, u"мес. 07", 1, 160, dt::Right, 0},
        {8, u"мес. 08", 1, 160, dt::Right, 0},
    };
    const QString amount = u"99999999999.98"_s;
    ReportPrintLayout::Setup setup;
    setup.columns = Months;
    setup.title = u"СПРАВКА"_s;
    ReportPrintLayout::Options options;
    options.columns.FromString(ReportPrintLayout::DefaultColumnsText(setup));
    const ReportPrintLayout layout(
        setup, [&](int, int column) { return column == 0 ? u"Захар"_s : amount; }, 2, options);
    QImage page = PagePixels::BlankPage(827, 1169, 100);
    QPainter painter(&page);
    PrintDC dc(&painter);
    const int pageWidth = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;

    const ReportPrintLayout::Options fitted = layout.FittedToFigures(dc);
    EXPECT_GT(fitted.rowFontHeight, 0);
    EXPECT_LT(fitted.rowFontHeight, ListPrintTable::RowFontHeight(options.fontSize));
    dc.SelectFont(PrintDC::MakeFont(fitted.rowFontHeight));
    const int figure = dc.GetTextExtent(amount).width();
    const ReportPrintLayout printed(
        setup, [&](int, int column) { return column == 0 ? u"Захар"_s : amount; }, 2, fitted);
    const QList<ListPrintTable::Column> columns = printed.PrintedColumns(pageWidth);
    ASSERT_EQ(columns.size(), 9);
    const int tableWidth = pageWidth - 2 * ListPrintTable::Margin;
    EXPECT_GE(columns[0].width, tableWidth / 5);
    for (qsizetype i = 1; i < columns.size(); ++i)
        EXPECT_GT(columns[i].width, figure) << columns[i].heading.toStdString();
}

TEST(ReportPrintLayoutTest, ACodeWiderThanItsCellGetsOneBlank) {
    QImage page(1169, 827, QImage::Format_RGB32);
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    QPainter painter(&page);
    PrintDC dc(&painter);
    dc.SelectFont(PrintDC::MakeFont(32));
    const QString code = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJ"_s;
    const int tenWide = dc.GetTextExtent(code.left(10)).width();
    ASSERT_GT(dc.GetTextExtent(code.left(11)).width(), tenWide + 1);
    EXPECT_EQ(ListPrintTable::BreakOnce(dc, code, tenWide), code.left(10) + u' ' + code.mid(10));
    EXPECT_EQ(ListPrintTable::BreakOnce(dc, code, tenWide + 1), code.left(9) + u' ' + code.mid(9));
    EXPECT_EQ(ListPrintTable::BreakOnce(dc, code.left(10), tenWide), code.left(10)) << "it fits";
}

} // namespace
