#pragma once

#include "platform/PlatformExport.h"

#include <QSize>
#include <QString>

class QPainter;

// A drawing surface in the printing units of the original: tenths of a millimetre, y growing
// upwards (negative down the page). This is the part text layout needs: measuring text in the
// current font.
class BVPLATFORM_EXPORT PrintDC {
public:
    explicit PrintDC(QPainter* painter);
    virtual ~PrintDC();

    QPainter* Painter() const { return m_painter; }
    // Width and height of the text in the current font, in tenths of a millimetre.
    virtual QSize GetTextExtent(const QString& text) const;

private:
    QPainter* m_painter;
};
