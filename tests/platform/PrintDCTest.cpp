/*
 * Checks PrintDC, a drawing layer over a QPainter that measures and places everything in tenths of
 * a millimetre, with y falling negative down the page. ImageAtDpi and ExtentAt paint onto a white
 * QImage at a chosen resolution, so one test can compare results at several resolutions. Page254
 * sets 254 dots per inch, so one device pixel equals one unit and InkBounds can check positions
 * exactly. The tests cover text extents, fonts made by cell height, em height or points, DrawText
 * measuring and alignment, clipping, background mode, lines, brushes, image scaling and device
 * capabilities.
 */
#include "platform/PrintDC.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A white image painted at the given resolution.
QImage ImageAtDpi(int dpi, int width = 64, int height = 64) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Inches become metres here: 254 dpi gives 254 / 0.0254 = 10000 dots per metre, so one pixel
    // is exactly a tenth of a millimetre; qRound is needed because QImage keeps whole dots per
    // metre.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// Measures the text in Arial at the given point size on a fresh image at the given resolution; the
// painter and the temporary PrintDC end when the function returns.
QSize ExtentAt(int dpi, const QString& text, int pointSize) {
    QImage image = ImageAtDpi(dpi);
    QPainter painter(&image);
    QFont font(u"Arial"_s);
    font.setPointSize(pointSize);
    painter.setFont(font);
    return PrintDC(&painter).GetTextExtent(text);
}

// The smallest rectangle holding every pixel that is not white; empty for a white image.
QRect InkBounds(const QImage& image) {
    // A null QRect united with a 1x1 rectangle yields that rectangle, so the first non-white pixel
    // starts the bounds and each later one only widens them.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// At 254 dots per inch one device pixel is one tenth of a millimetre: the point (x, y) of the
// page is the pixel (x, -y), so every position can be stated exactly.
class Page254 {
public:
    // Construction follows the order of the fields: the image exists before the painter opens on
    // it, and the painter exists before the PrintDC wraps it.
    explicit Page254(int width = 600, int height = 400)
        : m_image(ImageAtDpi(254, width, height)), m_painter(&m_image), m_dc(&m_painter) {}
    PrintDC& dc() { return m_dc; }
    // The image as painted so far; painting ends here.
    const QImage& image() {
        // Once the painter has ended, later calls skip end() and return the same image; drawing
        // through dc() must therefore happen before the first call.
        if (m_painter.isActive())
            m_painter.end();
        return m_image;
    }
    // The page's y is negated to get the image row, so pixel(150, -20) reads row 20.
    QRgb pixel(int x, int y) { return image().pixel(x, -y); }
    // The darkest of the pixel and its neighbours across a line of one device pixel.
    int darkestAround(int x, int y, bool horizontalLine) {
        // 255 is the grey level of white; checking the pixel and both neighbours finds a one-pixel
        // line that falls on either side of the expected row or column, and the result is 0 when
        // any of the three is black.
        int darkest = 255;
        for (int d = -1; d <= 1; ++d)
            darkest = std::min(darkest, qGray(horizontalLine ? pixel(x, y + d) : pixel(x + d, y)));
        return darkest;
    }

private:
    // The declaration order of these three fields decides the order they are built in, and each
    // later one depends on the one before it.
    QImage m_image;
    QPainter m_painter;
    PrintDC m_dc;
};

// Tenths of a millimetre do not depend on resolution, so extents measured at 300 and 600 dpi must
// agree; the 3% tolerance allows for rounding at each resolution.
TEST(PrintDCTest, ExtentIsInTenthsOfAMillimetre) {
    // A 72-point font is one inch (254 tenths) per em; its line height is a little more.
    const QSize extent = ExtentAt(300, u"Склад"_s, 72);
    // An em of 254 tenths is the lower bound, and 330 leaves room for the leading a font adds
    // above and below.
    EXPECT_GE(extent.height(), 254);
    EXPECT_LE(extent.height(), 330);
    // Millimetres, not pixels: twice the resolution measures the same.
    const QSize fine = ExtentAt(600, u"Склад"_s, 72);
    EXPECT_NEAR(fine.width(), extent.width(), extent.width() * 0.03);
    EXPECT_NEAR(fine.height(), extent.height(), extent.height() * 0.03);
}

TEST(PrintDCTest, ExtentGrowsWithTheText) {
    const QSize one = ExtentAt(300, u"Захар"_s, 10);
    const QSize two = ExtentAt(300, u"ЗахарЗахар"_s, 10);
    EXPECT_GT(one.width(), 0);
    // Doubled text should measure about twice as wide; the tolerance of 2 allows for each extent
    // being rounded to whole tenths.
    EXPECT_NEAR(two.width(), 2 * one.width(), 2);
    EXPECT_EQ(two.height(), one.height());
    // An empty string has zero width.
    EXPECT_EQ(ExtentAt(300, QString(), 10).width(), 0);
}

// Covers both an inactive painter and no painter at all: the measuring calls must answer 0 or an
// empty size, and the drawing calls at the end pass only if they return without touching a device.
TEST(PrintDCTest, PainterWithoutDeviceMeasuresNothing) {
    QPainter inactive;
    EXPECT_EQ(PrintDC(&inactive).GetTextExtent(u"текст"_s), QSize());
    EXPECT_EQ(PrintDC(nullptr).GetTextExtent(u"текст"_s), QSize());
    PrintDC none(nullptr);
    // Edges takes the four edge coordinates rather than a size: left 0, top 0, right 100, bottom
    // -100.
    QRect rect = PrintDC::Edges(0, 0, 100, -100);
    EXPECT_EQ(none.DrawText(u"текст"_s, rect, dt::CalcRect), 0);
    EXPECT_EQ(none.GetLineHeight(), 0);
    EXPECT_EQ(none.GetDeviceCaps(PrintDC::Cap::HorzRes), 0);
    none.TextOut(0, 0, u"текст"_s);
    none.LineTo(10, -10);
    none.Rectangle(rect);
}

// A positive argument to MakeFont sets the cell height (tmHeight), a negative one sets the em
// height (cell minus internal leading), and MakePointFont takes tenths of a point, so 90 is 9 pt,
// which is 9/72 inch, or 31.75 tenths, rounded to 32.
TEST(PrintDCTest, FontsAreMadeByCellHeightEmHeightOrPoints) {
    struct Case {
        const char* name;
        QFont font;
        int cell; // expected tmHeight, or 0 when the em is given
        int em;   // expected tmHeight - tmInternalLeading, or 0 when the cell is given
    };
    const Case cases[] = {
        {"cell 48", PrintDC::MakeFont(48), 48, 0},
        {"cell 48 bold", PrintDC::MakeFont(48, 700), 48, 0},
        {"cell 28", PrintDC::MakeFont(28), 28, 0},
        {"cell 320", PrintDC::MakeFont(320), 320, 0},
        {"em 48", PrintDC::MakeFont(-48), 0, 48},
        {"12 pt", PrintDC::MakePointFont(120), 0, 42}, // 12/72 inch = 42.3 tenths
        {"9 pt bold", PrintDC::MakePointFont(90, 700), 0, 32},
    };
    // Each case runs at three resolutions, because results in tenths of a millimetre must not
    // change with the device.
    for (int dpi : {300, 600, 1200}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << dpi);
            QImage image = ImageAtDpi(dpi);
            QPainter painter(&image);
            PrintDC dc(&painter);
            dc.SelectFont(c.font);
            const PrintDC::TextMetrics tm = dc.GetTextMetrics();
            if (c.cell)
                EXPECT_NEAR(tm.tmHeight, c.cell, 1);
            else
                EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, c.em, 1);
            // Whatever the font, ascent plus descent equals the cell, the line height adds only
            // the external leading, and a one-line extent is one cell high.
            EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
            EXPECT_GT(tm.tmAscent, tm.tmDescent);
            EXPECT_GE(tm.tmExternalLeading, 0);
            EXPECT_EQ(dc.GetLineHeight(), tm.tmHeight + tm.tmExternalLeading);
            EXPECT_NEAR(dc.GetTextExtent(u"Ж"_s).height(), tm.tmHeight, 1);
        }
    }
}

// SelectFont returns the font it replaces, so a caller can put the earlier one back.
TEST(PrintDCTest, SelectingAFontAnswersThePreviousOne) {
    Page254 page;
    const QFont title = PrintDC::MakeFont(48, 700);
    const QFont before = page.dc().SelectFont(title);
    EXPECT_EQ(page.dc().GetFont(), title);
    EXPECT_EQ(page.dc().SelectFont(before), title);
    EXPECT_EQ(page.dc().GetFont(), before);
}

TEST(PrintDCTest, DrawTextMeasuresLinesAsTheFlagsSay) {
    Page254 page;
    PrintDC& dc = page.dc();
    dc.SelectFont(PrintDC::MakeFont(40));
    // DrawText advances by tmHeight per line without external leading, which is why each case
    // expects lines * line.
    const int line = dc.GetTextMetrics().tmHeight;
    const int twoWords = dc.GetTextExtent(u"ЖЖ ЖЖ"_s).width();
    const int oneWord = dc.GetTextExtent(u"ЖЖ"_s).width();
    const int longWord = dc.GetTextExtent(u"Захарчица"_s).width();
    struct Case {
        const char* name;
        QString text;
        int width;
        unsigned flags;
        int lines;
        int right; // expected width of the fitted rectangle
    };
    const Case cases[] = {
        {"fits on one line", u"ЖЖ ЖЖ ЖЖ"_s, 2000, dt::WordBreak, 1, dc.GetTextExtent(u"ЖЖ ЖЖ ЖЖ"_s).width()},
        {"two words fit exactly", u"ЖЖ ЖЖ ЖЖ"_s, twoWords, dt::WordBreak, 2, twoWords},
        {"a tenth less", u"ЖЖ ЖЖ ЖЖ"_s, twoWords - 1, dt::WordBreak, 3, oneWord},
        {"line breaks", u"Захар\r\nКафе\nЧай"_s, 2000, dt::Left, 3, dc.GetTextExtent(u"Захар"_s).width()},
        {"single line ignores breaks", u"Захар\r\nКафе"_s, 2000, dt::SingleLine, 1,
         dc.GetTextExtent(u"Захар Кафе"_s).width()},
        {"no word break: one line however narrow", u"Захар Кафе"_s, 10, dt::Left, 1,
         dc.GetTextExtent(u"Захар Кафе"_s).width()},
        {"a word is never broken", u"Захарчица"_s, 10, dt::WordBreak, 1, longWord},
        {"blanks at a break are dropped", u"Захар     Кафе"_s, dc.GetTextExtent(u"Захар  "_s).width(),
         dt::WordBreak, 2, dc.GetTextExtent(u"Захар"_s).width()},
        {"empty line between", u"Захар\n\nКафе"_s, 2000, dt::WordBreak, 3,
         dc.GetTextExtent(u"Захар"_s).width()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting bottom of -60 does not matter: CalcRect rewrites the bottom and right and
        // keeps the left and top.
        QRect rect = PrintDC::Edges(100, -50, 100 + c.width, -60);
        EXPECT_EQ(dc.DrawText(c.text, rect, c.flags | dt::CalcRect), c.lines * line);
        EXPECT_EQ(rect.left(), 100);
        EXPECT_EQ(rect.top(), -50);
        // The bottom moves down the page by one line height per line from the top at -50.
        EXPECT_EQ(rect.bottom(), -50 - c.lines * line);
        EXPECT_NEAR(rect.right() - rect.left(), c.right, 1);
    }
    // Empty text measures no lines, so the bottom is moved from -90 up to the top at -10.
    QRect empty = PrintDC::Edges(0, -10, 100, -90);
    EXPECT_EQ(dc.DrawText(QString(), empty, dt::CalcRect | dt::WordBreak), 0);
    EXPECT_EQ(empty.bottom(), -10);
    // image() ends the painting, so this check comes after all drawing; measuring must have left
    // every pixel white.
    EXPECT_EQ(InkBounds(page.image()), QRect()) << "measuring draws nothing";
}

TEST(PrintDCTest, DrawTextPlacesTheTextInTheRectangle) {
    // The rectangle runs from (100, -100) to (500, -300); the text is about 95 wide, 40 high.
    struct Case {
        const char* name;
        unsigned flags;
        int left, right; // where the ink starts and ends, x
        int top, bottom; // where the ink starts and ends, in pixels down the page (-y)
    };
    const Case cases[] = {
        {"top left", dt::Left | dt::Top, 100, 220, 100, 150},
        {"centred", dt::Center, 240, 360, 100, 150},
        {"right", dt::Right, 380, 500, 100, 150},
        {"centred both ways", dt::Center | dt::VCenter | dt::SingleLine, 240, 360, 170, 230},
        {"bottom", dt::Bottom | dt::SingleLine, 100, 220, 250, 300},
        {"vertical centring needs a single line", dt::VCenter, 100, 220, 100, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page254 page;
        page.dc().SelectFont(PrintDC::MakeFont(40));
        page.dc().SetBkMode(PrintDC::BkMode::Transparent);
        QRect rect = PrintDC::Edges(100, -100, 500, -300);
        page.dc().DrawText(u"ЖЖЖ"_s, rect, c.flags);
        const QRect ink = InkBounds(page.image());
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), c.left);
        EXPECT_LE(ink.right(), c.right);
        EXPECT_GE(ink.top(), c.top);
        EXPECT_LE(ink.bottom(), c.bottom);
    }
}

TEST(PrintDCTest, DrawTextClipsUnlessToldNotTo) {
    for (bool noClip : {false, true}) {
        SCOPED_TRACE(noClip ? "not clipped" : "clipped");
        Page254 page;
        page.dc().SelectFont(PrintDC::MakeFont(40));
        QRect rect = PrintDC::Edges(100, -100, 130, -200);
        // The unsigned 0u keeps both branches of the conditional the same type as the flags.
        page.dc().DrawText(u"ЖЖЖЖЖЖ"_s, rect, dt::SingleLine | (noClip ? dt::NoClip : 0u));
        const QRect ink = InkBounds(page.image());
        if (noClip)
            EXPECT_GT(ink.right(), 140);
        else
            EXPECT_LE(ink.right(), 130);
    }
}

TEST(PrintDCTest, WrappedTextKeepsEveryLineInsideTheWidth) {
    Page254 page;
    page.dc().SelectFont(PrintDC::MakeFont(32));
    page.dc().SetBkMode(PrintDC::BkMode::Transparent);
    const QString text = u"Захар бял кристална захар опакована в торби по петдесет килограма"_s;
    // Top and bottom are equal; the CalcRect pass finds the height the wrapped text needs.
    QRect measured = PrintDC::Edges(50, -50, 350, -50);
    const int height = page.dc().DrawText(text, measured, dt::WordBreak | dt::CalcRect);
    QRect rect = PrintDC::Edges(50, -50, 350, -390);
    // Drawing into a taller rectangle returns the same height that measuring found.
    EXPECT_EQ(page.dc().DrawText(text, rect, dt::WordBreak), height);
    const QRect ink = InkBounds(page.image());
    EXPECT_GE(ink.left(), 50);
    EXPECT_LE(ink.right(), 350);
    EXPECT_GE(ink.top(), 50);
    EXPECT_LE(ink.bottom(), 50 + height);
    // The last line's ink must lie within its own line cell, which shows every line was drawn.
    EXPECT_GT(ink.bottom(), 50 + height - page.dc().GetTextMetrics().tmHeight);
}

TEST(PrintDCTest, TextOutPutsTheCellsTopLeftAtThePoint) {
    Page254 page;
    page.dc().SelectFont(PrintDC::MakeFont(50));
    page.dc().SetBkMode(PrintDC::BkMode::Transparent);
    // The point is the cell's top-left; the glyph's side bearing may start the ink a few tenths to
    // the right.
    page.dc().TextOut(200, -120, u"Ж"_s);
    const QRect ink = InkBounds(page.image());
    EXPECT_GE(ink.left(), 200);
    EXPECT_LE(ink.left(), 206);
    EXPECT_GE(ink.top(), 120);
    EXPECT_LE(ink.bottom(), 170);
}

TEST(PrintDCTest, OpaqueTextPaintsItsBackground) {
    Page254 page;
    // The whole page is filled light grey first so that a white background shows up.
    page.dc().FillRect(PrintDC::Edges(0, 0, 600, -400), QColor(220, 220, 220));
    page.dc().SelectFont(PrintDC::MakeFont(50));
    page.dc().TextOut(100, -100, u"-"_s); // opaque is the default
    page.dc().SetBkMode(PrintDC::BkMode::Transparent);
    page.dc().TextOut(300, -100, u"-"_s);
    // Row 102 lies above the dash's stroke in the cell: opaque text painted it white, transparent
    // text left it grey.
    EXPECT_EQ(page.pixel(101, -102), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(301, -102), qRgb(220, 220, 220));
}

TEST(PrintDCTest, LinesAndRectanglesUseThePagesCoordinates) {
    Page254 page;
    PrintDC& dc = page.dc();
    // MoveTo sets the current position and LineTo draws from it and then moves it.
    dc.MoveTo(10, -20);
    dc.LineTo(300, -20);
    dc.SelectBrush(QColor(220, 220, 220));
    dc.Rectangle(PrintDC::Edges(100, -100, 200, -150));
    dc.SelectPen(PrintDC::MakePen(10, Qt::black));
    // The line runs from (300, -20), where the first line ended, to (300, -300); a pen 10 tenths
    // wide reaches x = 303.
    dc.LineTo(300, -300); // from where the last line ended
    dc.FillRect(PrintDC::Edges(400, -200, 450, -250), Qt::black);

    // The default pen draws a black line one device pixel wide; five tenths below it the page is
    // still white.
    EXPECT_EQ(page.darkestAround(150, -20, true), 0);
    EXPECT_EQ(page.pixel(150, -25), qRgb(255, 255, 255));
    // The rectangle's left edge at x = 100 is outlined by the default pen, and its inside takes
    // the selected brush.
    EXPECT_EQ(page.darkestAround(100, -120, false), 0) << "outlined";
    EXPECT_EQ(page.pixel(150, -120), qRgb(220, 220, 220)) << "filled with the brush";
    EXPECT_EQ(page.pixel(250, -120), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(303, -150), qRgb(0, 0, 0)) << "a pen one millimetre wide";
    EXPECT_EQ(page.pixel(425, -225), qRgb(0, 0, 0));
    // The fill covers rows 200 to 249 only, so row 260 is still white.
    EXPECT_EQ(page.pixel(425, -260), qRgb(255, 255, 255));
}

// With no brush selected, Rectangle fills white over the red; after selecting Qt::NoBrush the red
// shows through.
TEST(PrintDCTest, RectanglesAreFilledWhiteUnlessAnotherBrushIsSelected) {
    Page254 page;
    page.dc().FillRect(PrintDC::Edges(0, 0, 600, -400), Qt::red);
    page.dc().Rectangle(PrintDC::Edges(100, -100, 200, -200));
    page.dc().SelectBrush(Qt::NoBrush);
    page.dc().Rectangle(PrintDC::Edges(300, -100, 400, -200));
    EXPECT_EQ(page.pixel(150, -150), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(350, -150), qRgb(255, 0, 0));
}

// The 4 x 2 picture is stretched to 200 x 100: the right edge at 300 and the bottom at -200 are
// exclusive, so the ink ends at pixel 299 and row 199.
TEST(PrintDCTest, ImagesAreScaledIntoTheRectangle) {
    Page254 page;
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    page.dc().DrawImage(PrintDC::Edges(100, -100, 300, -200), picture);
    EXPECT_EQ(InkBounds(page.image()), QRect(100, 100, 200, 100));
}

// 600 x 400 pixels at 254 dpi are 60 x 40 mm: the sizes come in millimetres, the resolutions in
// pixels, and an image has no unprintable margin.
TEST(PrintDCTest, AnImageKnowsItsSizeAndResolution) {
    Page254 page(600, 400);
    const PrintDC& dc = page.dc();
    EXPECT_EQ(dc.GetDeviceCaps(PrintDC::Cap::HorzRes), 600);
    EXPECT_EQ(dc.GetDeviceCaps(PrintDC::Cap::VertRes), 400);
    EXPECT_EQ(dc.GetDeviceCaps(PrintDC::Cap::HorzSize), 60);
    EXPECT_EQ(dc.GetDeviceCaps(PrintDC::Cap::VertSize), 40);
    EXPECT_EQ(dc.GetDeviceCaps(PrintDC::Cap::LogPixelsX), 254);
    EXPECT_EQ(dc.GetDeviceCaps(PrintDC::Cap::PhysicalWidth), 600);
    EXPECT_EQ(dc.GetDeviceCaps(PrintDC::Cap::PhysicalOffsetX), 0);
}

} // namespace
