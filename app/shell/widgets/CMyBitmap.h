#pragma once

#include <QImage>
#include <QString>

// A picture loaded from a file, as the print layouts draw it (the offer's logo).
class CMyBitmap {
public:
    CMyBitmap() = default;

    // Loads the picture in any format the image reader knows; nonzero when a picture was loaded.
    // A missing or unreadable file leaves the bitmap empty.
    int LoadFromFile(const QString& path);
    // The loaded picture; a null image when none is loaded.
    const QImage& Bitmap() const { return m_bitmap; }

private:
    QImage m_bitmap;
};
