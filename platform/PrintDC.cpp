/*
 * PrintDC draws on a QPainter in tenths of a millimetre, with y growing upward. ToDevice turns a
 * point into device units through the device's logical DPI and negates y, so callers pass more
 * negative y to go further down the page. The pen, brush, text colour and background mode are held
 * in the object and applied inside save/restore for each drawing call, while the font is set on
 * the painter itself. GetTextExtent, GetTextMetrics and DrawText round the character cell to whole
 * tenths in the same way, so layouts built by measuring agree with what is drawn. Drawing and
 * measuring calls do nothing, or return zeros, when there is no painter or device.
 */
#include "platform/PrintDC.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Tenths of a millimetre in an inch.
constexpr double TenthsMmPerInch = 254.0;
// Points in an inch.
constexpr double PointsPerInch = 72.0;

// Rounds to the nearest tenth; for example, 300 units at 600 dpi gives 300*254/600 = 127. A zero
// DPI gives 0 instead of dividing by it.
int ToTenthsMm(qreal deviceUnits, int dpi) {
    return dpi > 0 ? int(std::lround(deviceUnits * TenthsMmPerInch / dpi)) : 0;
}

// Character cell (ascent + descent) of the font per unit of em: what turns a cell height into
// the em size Qt asks for. Measured large so that hinting does not disturb it.
double CellPerEm(const QFont& font) {
    // Works on a copy at 1000 pixels; if ascent+descent there is 1150, the ratio is 1.15. A font
    // reporting no cell falls back to 1.
    QFont probe(font);
    probe.setPixelSize(1000);
    const QFontMetricsF metrics(probe);
    const double cell = metrics.ascent() + metrics.descent();
    return cell > 0 ? cell / 1000.0 : 1.0;
}

void SetEmHeight(QFont& font, double tenthsMm) {
    // 254 tenths make one inch, or 72 points, so 50 tenths becomes 50/254*72, about 14.17 pt.
    // Anything under one tenth is raised to one.
    font.setPointSizeF(std::max(tenthsMm, 1.0) / TenthsMmPerInch * PointsPerInch);
}

// The lines of one paragraph broken between words so that each fits `width`; a word wider
// than the width stands alone on its line. Blanks at a break are dropped.
template <typename Fits> QStringList WrapParagraph(const QString& paragraph, Fits fits) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = paragraph.size();
    // A candidate word takes the blanks before it along with it. The first word of a line is
    // always taken (lastFit < 0), even when it is too wide. For "aa bb cc" with room for five
    // characters, "aa" is taken, then "aa bb" fits, then "aa bb cc" does not, so the line is "aa
    // bb" and the next line starts at "cc".
    while (true) {
        qsizetype end = start;
        qsizetype lastFit = -1;
        while (end < size) {
            qsizetype wordEnd = end;
            while (wordEnd < size && paragraph.at(wordEnd) == u' ')
                ++wordEnd;
            while (wordEnd < size && paragraph.at(wordEnd) != u' ')
                ++wordEnd;
            if (lastFit >= 0 && !fits(paragraph.mid(start, wordEnd - start)))
                break;
            lastFit = wordEnd;
            end = wordEnd;
        }
        // An empty paragraph still yields one empty line, since the inner loop is skipped and
        // start 0 is not below size 0.
        lines << paragraph.mid(start, end - start);
        start = end;
        while (start < size && paragraph.at(start) == u' ')
            ++start;
        if (start >= size)
            break;
    }
    return lines;
}

} // namespace

PrintDC::PrintDC(QPainter* painter)
    : m_painter(painter), m_pen(MakePen()), m_brush(Qt::white), m_textColor(Qt::black), m_bkColor(Qt::white) {
}

PrintDC::~PrintDC() = default;

// In upward y, top is above bottom, so the rectangle is left unnormalized; ToDevice normalizes it
// after flipping.
QRect PrintDC::Edges(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QFont PrintDC::MakeFont(int height, int weight, const QString& face, bool italic, bool underline) {
    QFont font(face);
    // Clamped to Qt's weight range of 1 to 1000.
    font.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
    font.setItalic(italic);
    font.setUnderline(underline);
    // Fonts keep the same proportions at every size, as on paper; no hinting to pixels.
    font.setHintingPreference(QFont::PreferNoHinting);
    // A negative height is the em itself in tenths. A positive height is the whole cell, so it is
    // divided by the cell-per-em ratio: 50 tenths with a ratio of 1.25 gives an em of 40 tenths,
    // about 11.34 pt.
    if (height < 0)
        SetEmHeight(font, -height);
    else
        SetEmHeight(font, height / CellPerEm(font));
    return font;
}

QFont PrintDC::MakePointFont(int tenthsOfPoint, int weight, const QString& face) {
    QFont font(face);
    font.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
    font.setHintingPreference(QFont::PreferNoHinting);
    // Tenths of a point, so 100 becomes 10 pt; the smallest size is 0.1 pt.
    font.setPointSizeF(std::max(tenthsOfPoint, 1) / 10.0);
    return font;
}

QPen PrintDC::MakePen(int width, const QColor& color, Qt::PenStyle style) {
    QPen pen(color);
    pen.setStyle(style);
    // The width is kept in tenths of a millimetre here and turned into device units when drawn.
    pen.setWidthF(std::max(width, 0));
    return pen;
}

// The font lives on the painter, so without a painter the new font is dropped and a default QFont
// comes back as the previous one.
QFont PrintDC::SelectFont(const QFont& font) {
    const QFont previous = GetFont();
    if (m_painter)
        m_painter->setFont(font);
    return previous;
}

QPen PrintDC::SelectPen(const QPen& pen) {
    return std::exchange(m_pen, pen);
}

QBrush PrintDC::SelectBrush(const QBrush& brush) {
    return std::exchange(m_brush, brush);
}

QFont PrintDC::GetFont() const {
    return m_painter ? m_painter->font() : QFont();
}

QColor PrintDC::SetTextColor(const QColor& color) {
    return std::exchange(m_textColor, color);
}

PrintDC::BkMode PrintDC::SetBkMode(BkMode mode) {
    return std::exchange(m_bkMode, mode);
}

QPaintDevice* PrintDC::Device() const {
    return m_painter ? m_painter->device() : nullptr;
}

int PrintDC::GetDeviceCaps(Cap cap) const {
    QPaintDevice* device = Device();
    if (!device)
        return 0;
    // A printer (or the PDF file written as a printer would) knows its sheet and the printable
    // area on it; any other device is all printable.
    QRect paper(0, 0, device->width(), device->height());
    QRect page = paper;
    // A QPrinter is checked first; a QPdfWriter gives its sheet and printable area from its page
    // layout at its own resolution.
    if (const auto* printer = dynamic_cast<const QPrinter*>(device)) {
        paper = printer->paperRect(QPrinter::DevicePixel).toRect();
        page = printer->pageRect(QPrinter::DevicePixel).toRect();
    } else if (const auto* writer = dynamic_cast<const QPdfWriter*>(device)) {
        paper = writer->pageLayout().fullRectPixels(writer->resolution());
        page = writer->pageLayout().paintRectPixels(writer->resolution());
    }
    switch (cap) {
    case Cap::HorzSize:
        // The sizes are in millimetres, the resolutions in device units, and the physical values
        // in device pixels.
        return device->widthMM();
    case Cap::VertSize:
        return device->heightMM();
    case Cap::HorzRes:
        return device->width();
    case Cap::VertRes:
        return device->height();
    case Cap::LogPixelsX:
        return device->logicalDpiX();
    case Cap::LogPixelsY:
        return device->logicalDpiY();
    case Cap::PhysicalWidth:
        return paper.width();
    case Cap::PhysicalHeight:
        return paper.height();
    case Cap::PhysicalOffsetX:
        // The offset is the margin between the sheet's edge and the printable area.
        return page.left() - paper.left();
    case Cap::PhysicalOffsetY:
        return page.top() - paper.top();
    }
    return 0;
}

QSize PrintDC::GetTextExtent(const QString& text) const {
    QPaintDevice* device = Device();
    if (!device)
        return {};
    // Measured on the painter's own device, so a printer and the screen give the same millimetres.
    const QFontMetricsF metrics(m_painter->font(), device);
    // An advance of 600 units at 600 dpi measures 254 tenths.
    return {ToTenthsMm(metrics.horizontalAdvance(text), device->logicalDpiX()),
            ToTenthsMm(metrics.ascent() + metrics.descent(), device->logicalDpiY())};
}

PrintDC::TextMetrics PrintDC::GetTextMetrics() const {
    QPaintDevice* device = Device();
    if (!device)
        return {};
    const QFontMetricsF metrics(m_painter->font(), device);
    const int dpiX = device->logicalDpiX();
    const int dpiY = device->logicalDpiY();
    TextMetrics tm;
    // The cell is rounded as a whole, so that it is the height GetTextExtent and DrawText give.
    tm.tmHeight = ToTenthsMm(metrics.ascent() + metrics.descent(), dpiY);
    tm.tmAscent = ToTenthsMm(metrics.ascent(), dpiY);
    // The descent is what remains of the rounded cell, so ascent plus descent always equals
    // tmHeight. For example, 10.4 and 2.4 tenths give a cell of 13, an ascent of 10 and a descent
    // of 3.
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    // The em is the font's pixel size on this device; the rest of the cell is internal leading.
    const double em = m_painter->font().pointSizeF() > 0
                          ? m_painter->font().pointSizeF() * dpiY / PointsPerInch
                          : m_painter->font().pixelSize();
    // Held at zero or more, so an em taller than the cell gives no negative leading.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - ToTenthsMm(em, dpiY));
    tm.tmExternalLeading = std::max(0, ToTenthsMm(metrics.leading(), dpiY));
    tm.tmAveCharWidth = ToTenthsMm(metrics.averageCharWidth(), dpiX);
    tm.tmMaxCharWidth = ToTenthsMm(metrics.maxWidth(), dpiX);
    return tm;
}

int PrintDC::GetLineHeight() const {
    const TextMetrics tm = GetTextMetrics();
    // One line's advance is the cell plus the font's external leading.
    return tm.tmHeight + tm.tmExternalLeading;
}

double PrintDC::ToTenthsX(double deviceUnits) const {
    QPaintDevice* device = Device();
    return device && device->logicalDpiX() > 0 ? deviceUnits * TenthsMmPerInch / device->logicalDpiX() : 0.0;
}

double PrintDC::ToTenthsY(double deviceUnits) const {
    QPaintDevice* device = Device();
    return device && device->logicalDpiY() > 0 ? deviceUnits * TenthsMmPerInch / device->logicalDpiY() : 0.0;
}

double PrintDC::ToDeviceLength(int tenths) const {
    QPaintDevice* device = Device();
    // Uses the horizontal DPI for a length in any direction; 10 tenths at 600 dpi is about 23.6
    // units.
    return device ? tenths * device->logicalDpiX() / TenthsMmPerInch : 0.0;
}

QPointF PrintDC::ToDevice(int x, int y) const {
    QPaintDevice* device = Device();
    if (!device)
        return {};
    // Negated so that y = -100 (one centimetre down) at 254 dpi lands 100 units below the top.
    return {x * device->logicalDpiX() / TenthsMmPerInch, -y * device->logicalDpiY() / TenthsMmPerInch};
}

QRectF PrintDC::ToDevice(const QRect& rect) const {
    // Normalized so the result has positive size whichever way the caller ordered top and bottom.
    return QRectF(ToDevice(rect.left(), rect.top()), ToDevice(rect.right(), rect.bottom())).normalized();
}

void PrintDC::TextOut(int x, int y, const QString& text) {
    QPaintDevice* device = Device();
    if (!device || text.isEmpty())
        return;
    const QFontMetricsF metrics(m_painter->font(), device);
    const QPointF topLeft = ToDevice(x, y);
    // save/restore keeps this call's pen and background from leaking into later painting.
    m_painter->save();
    if (m_bkMode == BkMode::Opaque)
        m_painter->fillRect(
            QRectF(topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent())),
            m_bkColor);
    m_painter->setPen(m_textColor);
    // drawText places text by its baseline, so the ascent is added to the cell's top.
    m_painter->drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    m_painter->restore();
}

int PrintDC::DrawText(const QString& text, QRect& rect, unsigned flags) {
    QPaintDevice* device = Device();
    // Nothing to draw: a CalcRect request still gets a rectangle of zero height.
    if (!device || text.isEmpty()) {
        if (flags & dt::CalcRect)
            rect.setBottom(rect.top());
        return 0;
    }
    const QFontMetricsF metrics(m_painter->font(), device);
    const int width = rect.right() - rect.left();
    // Fitting is judged in whole tenths of a millimetre, as GetTextExtent measures, so that a
    // text made to fit by measuring it is not broken again here.
    const auto fits = [&](const QString& line) {
        return std::lround(ToTenthsX(metrics.horizontalAdvance(line))) <= width;
    };

    QStringList lines;
    if (flags & dt::SingleLine) {
        // One line only: carriage returns go and line feeds become blanks.
        lines << QString(text).remove(u'\r').replace(u'\n', u' ');
    } else {
        for (const QString& paragraph : QString(text).remove(u'\r').split(u'\n')) {
            if (flags & dt::WordBreak)
                lines << WrapParagraph(paragraph, fits);
            else
                lines << paragraph;
        }
    }

    // Lines are one character cell apart, in whole tenths as the text metrics give it.
    const int lineHeight = ToTenthsMm(metrics.ascent() + metrics.descent(), device->logicalDpiY());
    const int textHeight = lineHeight * int(lines.size());
    int top = rect.top();
    if (flags & dt::SingleLine) {
        if (flags & dt::VCenter)
            top = rect.top() - (rect.top() - rect.bottom() - textHeight) / 2;
        else if (flags & dt::Bottom)
            top = rect.bottom() + textHeight;
    }
    // The distance from the rectangle's top to the last line's bottom; in the VCenter example, 0 -
    // (-30) + 40 = 70.
    const int answer = rect.top() - top + textHeight;

    if (flags & dt::CalcRect) {
        double widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // The rectangle grows downward to fit all lines, and rightward to the widest line; nothing
        // is drawn.
        rect.setBottom(rect.top() - textHeight);
        rect.setRight(rect.left() + int(std::lround(ToTenthsX(widest))));
        return answer;
    }

    const QRectF box = ToDevice(rect);
    m_painter->save();
    if (!(flags & dt::NoClip))
        m_painter->setClipRect(box, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    for (const QString& line : lines) {
        const double lineWidth = metrics.horizontalAdvance(line);
        double x = box.left();
        if (flags & dt::Center)
            x = box.left() + (box.width() - lineWidth) / 2;
        else if (flags & dt::Right)
            x = box.right() - lineWidth;
        // Each line starts one cell below the last, since top falls by lineHeight on every pass.
        const double y = ToDevice(0, top).y();
        // The background is filled only behind a line's own text, and empty lines get none.
        if (m_bkMode == BkMode::Opaque && !line.isEmpty())
            m_painter->fillRect(QRectF(x, y, lineWidth, metrics.ascent() + metrics.descent()), m_bkColor);
        m_painter->setPen(m_textColor);
        m_painter->drawText(QPointF(x, y + metrics.ascent()), line);
        top -= lineHeight;
    }
    m_painter->restore();
    return answer;
}

void PrintDC::MoveTo(int x, int y) {
    m_position = QPoint(x, y);
}

void PrintDC::LineTo(int x, int y) {
    if (Device()) {
        QPen pen = m_pen;
        // The stored width in tenths is converted to device units only now; the int cast drops any
        // fraction of a tenth.
        pen.setWidthF(ToDeviceLength(int(m_pen.widthF())));
        m_painter->save();
        m_painter->setPen(pen);
        m_painter->drawLine(ToDevice(m_position.x(), m_position.y()), ToDevice(x, y));
        m_painter->restore();
    }
    // The position moves even without a device, so the next LineTo continues from here.
    m_position = QPoint(x, y);
}

void PrintDC::Rectangle(const QRect& rect) {
    if (!Device())
        return;
    QPen pen = m_pen;
    pen.setWidthF(ToDeviceLength(int(m_pen.widthF())));
    m_painter->save();
    m_painter->setPen(pen);
    m_painter->setBrush(m_brush);
    m_painter->drawRect(ToDevice(rect));
    m_painter->restore();
}

void PrintDC::FillRect(const QRect& rect, const QBrush& brush) {
    // Uses the given brush rather than the selected one, and draws no outline.
    if (Device())
        m_painter->fillRect(ToDevice(rect), brush);
}

void PrintDC::DrawImage(const QRect& rect, const QImage& image) {
    // The image is scaled to fill the rectangle; a null image is skipped.
    if (Device() && !image.isNull())
        m_painter->drawImage(ToDevice(rect), image);
}
