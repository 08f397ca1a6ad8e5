#pragma once

#include "platform/PlatformExport.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QImage;
class QPainter;
class QPaintDevice;

// How DrawText places its text, with the values the printouts were written against.
namespace dt {
enum Flags : unsigned {
    Top = 0x0,
    Left = 0x0,
    Center = 0x1,
    Right = 0x2,
    VCenter = 0x4, // with SingleLine only
    Bottom = 0x8,  // with SingleLine only
    WordBreak = 0x10,
    SingleLine = 0x20,
    NoClip = 0x100,
    CalcRect = 0x400, // measure only: the rectangle is fitted to the text, nothing is drawn
};
} // namespace dt

// A drawing surface in the program's printing units: tenths of a millimetre, x to the
// right and y growing upwards from the top left of the printable area, so everything on the page
// has a negative y. Rectangles are given by their edges as the printouts state them,
// QRect(QPoint(left, top), QPoint(right, bottom)) with top above bottom (see Edges()).
// Like a printer's device context it holds a selected font, pen, brush, text colour and
// background mode; the default font is the one the painter has.
class BVPLATFORM_EXPORT PrintDC {
public:
    // What the device answers about itself (GetDeviceCaps).
    enum class Cap {
        HorzSize,   // printable width in millimetres
        VertSize,   // printable height in millimetres
        HorzRes,    // printable width in device pixels
        VertRes,    // printable height in device pixels
        LogPixelsX, // device pixels per inch
        LogPixelsY,
        PhysicalWidth, // the whole sheet, in device pixels
        PhysicalHeight,
        PhysicalOffsetX, // from the sheet's edge to the printable area, in device pixels
        PhysicalOffsetY,
    };
    enum class BkMode { Transparent, Opaque };

    // The measures of the selected font, in tenths of a millimetre (tmHeight = ascent + descent).
    struct TextMetrics {
        int tmHeight = 0;
        int tmAscent = 0;
        int tmDescent = 0;
        int tmInternalLeading = 0;
        int tmExternalLeading = 0;
        int tmAveCharWidth = 0;
        int tmMaxCharWidth = 0;
    };

    explicit PrintDC(QPainter* painter);
    virtual ~PrintDC();

    QPainter* Painter() const { return m_painter; }

    // The rectangle with these edges, in the form every call here takes.
    static QRect Edges(int left, int top, int right, int bottom);

    // A font whose character cell (ascent + descent) is `height` tenths of a millimetre; a
    // negative height asks for the em height instead. Weight 400 is normal, 700 bold.
    static QFont MakeFont(int height, int weight = 400, const QString& face = QStringLiteral("Arial"),
                          bool italic = false, bool underline = false);
    // A font of `tenthsOfPoint` tenths of a point (120 is 12 pt) of em height.
    static QFont MakePointFont(int tenthsOfPoint, int weight = 400,
                               const QString& face = QStringLiteral("Arial"));
    // A pen `width` tenths of a millimetre wide; 0 is the thinnest line the device draws.
    static QPen MakePen(int width = 0, const QColor& color = Qt::black, Qt::PenStyle style = Qt::SolidLine);

    // Selects a font, pen or brush and answers the one selected before.
    QFont SelectFont(const QFont& font);
    QPen SelectPen(const QPen& pen);
    QBrush SelectBrush(const QBrush& brush);
    QFont GetFont() const;
    QColor SetTextColor(const QColor& color);
    BkMode SetBkMode(BkMode mode);

    // The device's answer to `cap`; 0 without a device.
    int GetDeviceCaps(Cap cap) const;
    // Width and height of the text in the current font, in tenths of a millimetre.
    virtual QSize GetTextExtent(const QString& text) const;
    // The selected font's measures; all 0 without a device.
    TextMetrics GetTextMetrics() const;
    // tmHeight + tmExternalLeading of the selected font: the line height of the printouts.
    int GetLineHeight() const;

    // Draws the text with the top left of its cell at (x, y).
    void TextOut(int x, int y, const QString& text);
    // Draws the text in the rectangle as the flags say and answers its height (from the top to
    // the lower edge of the text with VCenter or Bottom). "\r\n" and "\n" break lines unless
    // SingleLine; WordBreak also breaks between words, never inside one. With CalcRect nothing
    // is drawn: the bottom moves to the text's lower edge and the right edge to its widest line.
    int DrawText(const QString& text, QRect& rect, unsigned flags);
    // Moves the current position; LineTo draws from it with the selected pen and moves it.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Outlines the rectangle with the selected pen and fills it with the selected brush.
    void Rectangle(const QRect& rect);
    // Fills the rectangle with the brush, without an outline.
    void FillRect(const QRect& rect, const QBrush& brush);
    // Draws the image scaled into the rectangle.
    void DrawImage(const QRect& rect, const QImage& image);

private:
    QPaintDevice* Device() const;
    QPointF ToDevice(int x, int y) const;
    QRectF ToDevice(const QRect& rect) const;
    double ToTenthsX(double deviceUnits) const;
    double ToTenthsY(double deviceUnits) const;
    double ToDeviceLength(int tenths) const;

    QPainter* m_painter;
    QPen m_pen;
    QBrush m_brush;
    QColor m_textColor;
    QColor m_bkColor;
    BkMode m_bkMode = BkMode::Opaque;
    QPoint m_position;
};
