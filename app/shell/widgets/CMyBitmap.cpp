#include "app/shell/widgets/CMyBitmap.h"

int CMyBitmap::LoadFromFile(const QString& path) {
    // The previous picture goes first, so a failed load leaves nothing behind.
    m_bitmap = QImage();
    QImage image;
    if (!image.load(path))
        return 0;
    m_bitmap = std::move(image);
    return 1;
}
