#include "app/reports/stock/ReportPrintLayout.h"
#include "platform/PrintDC.h"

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
    QImage page(1169, 827, QImage::Format_RGB32);
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    page.fill(Qt::white);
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
    int grey = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            grey += page.pixel(x, y) == qRgb(220, 220, 220) ? 1 : 0;
    return grey;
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

} // namespace
