/*
 * Measures a printer's page in tenths of a millimetre and gives the helpers that lay out printed
 * tables: column widths, the font's step-down, wrapped names and shaded cells. The text measures
 * use whatever font the DC has selected, so the font is selected before measuring;
 * SelectFontLineHeight does both.
 */
#include "app/shell/widgets/PrintPageFrame.h"

#include "helperfunc/SmallHelpers.h"
#include "platform/PrintDC.h"

#include <QColor>
#include <QSet>
#include <algorithm>

namespace {

constexpr int DefaultMargin = 50;
constexpr int TextStartFromEdge = 200;

// A printer's pixels in tenths of a millimetre, truncated.
int ToTenths(int pixels, int pixelsPerInch) {
    // 254 is tenths of a millimetre per inch, and the product is taken in 64 bits before dividing:
    // 4960 pixels at 600 dpi give 1259840 / 600 = 2099. A zero resolution gives 0 instead of a
    // division by zero.
    return pixelsPerInch > 0 ? int(qint64(pixels) * 254 / pixelsPerInch) : 0;
}

} // namespace

PrintPageFrame PrintPageFrame::Measure(PrintDC& dc, bool leftMargin) {
    using Cap = PrintDC::Cap;
    const int dpiX = dc.GetDeviceCaps(Cap::LogPixelsX);
    const int dpiY = dc.GetDeviceCaps(Cap::LogPixelsY);
    const int physicalWidth = ToTenths(dc.GetDeviceCaps(Cap::PhysicalWidth), dpiX);
    const int physicalHeight = ToTenths(dc.GetDeviceCaps(Cap::PhysicalHeight), dpiY);
    PrintPageFrame frame;
    frame.width = ToTenths(dc.GetDeviceCaps(Cap::HorzRes), dpiX);
    frame.height = ToTenths(dc.GetDeviceCaps(Cap::VertRes), dpiY);
    frame.marginLeft = ToTenths(dc.GetDeviceCaps(Cap::PhysicalOffsetX), dpiX);
    frame.marginTop = ToTenths(dc.GetDeviceCaps(Cap::PhysicalOffsetY), dpiY);
    // The right margin is what the sheet keeps after the left offset and the printable width: a
    // sheet of 2100 with offset 50 and width 2000 leaves 50.
    frame.marginRight = physicalWidth - frame.marginLeft - frame.width;
    frame.marginBottom = physicalHeight - frame.marginTop - frame.height;
    // The zero offset is replaced before the leftMargin step, so that step subtracts the default:
    // 200 - 50 = 150 from the printable area's left edge.
    if (frame.marginLeft == 0)
        frame.marginLeft = DefaultMargin;
    if (frame.marginTop == 0)
        frame.marginTop = DefaultMargin;
    if (leftMargin)
        frame.marginLeft = std::max(0, TextStartFromEdge - frame.marginLeft);
    // A zero or negative remainder (a printable area reported as wide as the sheet or wider) falls
    // back to the default.
    if (frame.marginRight <= 0)
        frame.marginRight = DefaultMargin;
    if (frame.marginBottom <= 0)
        frame.marginBottom = DefaultMargin;
    return frame;
}

int MeasurePrintColumn(PrintDC& dc, const QStringList& texts, int largest) {
    int width = 0;
    for (const QString& text : texts)
        width = std::max(width, dc.GetTextExtent(u'_' + text + u'_').width());
    // A largest of 0 or below means no cap.
    return largest > 0 ? std::min(width, largest) : width;
}

QStringList FigureShapes(const QStringList& texts) {
    QSet<QString> seen;
    QStringList shapes;
    for (const QString& text : texts) {
        QString shape = text;
        // "12.50" and "98.31" both become "00.00" and are measured once.
        for (QChar& c : shape)
            if (c.isDigit())
                c = u'0';
        if (!seen.contains(shape)) {
            seen.insert(shape);
            shapes.append(shape);
        }
    }
    return shapes;
}

int MeasureFigureColumn(PrintDC& dc, const QStringList& texts, int insets, int least) {
    // A cap of 0 is passed so no figure is ever narrowed; the insets are added before the lower
    // bound is applied.
    return std::max(MeasurePrintColumn(dc, FigureShapes(texts), 0) + insets, least);
}

namespace PrintFontSteps {

int Scaled(int size, int step) {
    // Out-of-range steps are clamped: size 100 at step 2 gives 80, and a step of 9 counts as step
    // 4, giving 60.
    return size * (10 - std::clamp(step, 0, Count - 1)) / 10;
}

int NameRoom(int tableWidth) {
    return tableWidth / 5;
}

int Fitting(const std::function<int(int step)>& roomAt, int least) {
    int step = 0;
    // With roomAt giving 30, 45, 60 and least 50, steps 0, 1 and 2 are tried and 2 is the answer,
    // the last step roomAt was called with.
    while (roomAt(step) < least && step < Count - 1)
        ++step;
    return step;
}

} // namespace PrintFontSteps

int DrawNameWithin(PrintDC& dc, const QString& text, int left, int right, int top, bool draw,
                   unsigned align) {
    // Only a word wider than the part is broken; the others wrap between words.
    QStringList words = text.split(u' ');
    for (QString& word : words) {
        if (dc.GetTextExtent(word).width() > right - left) {
            QRect fit = PrintDC::Edges(left, top, right, top);
            word = BreakLongString(word, &dc, fit);
        }
    }
    const QString name = words.join(u' ');
    QRect box = PrintDC::Edges(left, top, right, top);
    // CalcRect only measures: the height comes back with nothing drawn, and the drawing box then
    // reaches that height down from top, y being negative down the page.
    const int height = dc.DrawText(name, box, dt::Left | dt::WordBreak | dt::CalcRect);
    if (draw) {
        QRect drawn = PrintDC::Edges(left, top, right, top - height);
        dc.DrawText(name, drawn, align | dt::WordBreak);
    }
    return height;
}

int SelectFontLineHeight(PrintDC& dc, const QFont& font) {
    dc.SelectFont(font);
    return dc.GetLineHeight();
}

void DrawShadedFrame(PrintDC& dc, const QRect& rect, bool economic, int inset) {
    // The previous brush is kept so it can be selected again after the frame.
    const QBrush previous = dc.SelectBrush(Qt::NoBrush);
    // The fill is drawn before the frame, so the frame lies on top of it.
    if (!economic)
        dc.FillRect(rect.adjusted(inset, -inset, -inset, inset), QColor(220, 220, 220));
    dc.Rectangle(rect);
    dc.SelectBrush(previous);
}
