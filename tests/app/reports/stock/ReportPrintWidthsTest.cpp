/*
 * Checks the two width measures of the printed stock reports at each of the three print font
 * sizes. Widest must equal the widest of the heading and every cell, each measured with one
 * trailing underscore as spacing, then held to the limits; a zero limit is no limit, and an empty
 * column falls back to the heading alone. RowNumberWidth must equal the wider of the heading and
 * the highest row number with two underscores.
 */
#include "app/reports/stock/ReportPrintWidths.h"
#include "app/shell/widgets/ListPrintTable.h"
#include "platform/PrintDC.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A column is as wide as its widest text, whatever digits its amounts hold, within its limits.
TEST(ReportPrintWidthsTest, AColumnIsAsWideAsItsWidestTextWithinItsLimits) {
    QImage page(1169, 827, QImage::Format_RGB32);
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    QPainter painter(&page);
    PrintDC dc(&painter);
    for (const int fontSize : {0, 1, 2}) {
        dc.SelectFont(PrintDC::MakeFont(ListPrintTable::RowFontHeight(fontSize)));
        const auto extent = [&](const QString& text) { return dc.GetTextExtent(text + u'_').width(); };
        const struct {
            QStringList cells;
            int lower, upper;
        } cases[] = {
            {{u"1111.11"_s, u"8888.88"_s, u"12.5"_s, u"-0.01"_s}, 0, 0},
            {{u"4.44444"_s, u"77777"_s, u"1"_s}, 0, 0},
            {{u"кг"_s, u"бр."_s}, 0, 0},
            {{u"ООД Дълго Наименование На Клиента Без Край"_s, u"Ян"_s}, 0, 150},
            {{u"1"_s}, 400, 0},
            {{}, 0, 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.cells.join(u' ').toStdString());
            int widest = extent(u"сума"_s);
            for (const QString& cell : c.cells)
                widest = std::max(widest, extent(cell));
            int expected = widest;
            // The upper limit is applied before the lower, so the lower one wins where both are
            // set and conflict; here the long customer name is held to 150 and the lone "1" raised
            // to 400.
            if (c.upper > 0)
                expected = std::min(expected, c.upper);
            if (c.lower > 0)
                expected = std::max(expected, c.lower);
            EXPECT_EQ(ReportPrintWidths::Widest(
                          dc, u"сума"_s, int(c.cells.size()), [&](int row) { return c.cells[row]; }, c.lower,
                          c.upper),
                      expected);
        }
        EXPECT_EQ(ReportPrintWidths::RowNumberWidth(dc, u"#"_s, 12345),
                  std::max(extent(u"#"_s), dc.GetTextExtent(u"12345__"_s).width()));
    }
}

} // namespace
