/*
 * Draws the help button's picture itself and hands every other standard picture to the style, so
 * Standard is the one place where the help picture is swapped in.
 */
#include "app/shell/widgets/ButtonIcons.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace ButtonIcons {

QIcon Help(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 100, 255));
    // The disc is inset by half a pixel so its antialiased edge stays inside the pixmap; at size
    // 16 it spans 0.5 to 15.5.
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    QFont font(u"Arial"_s);
    font.setBold(true);
    // The "?" is three quarters of the picture: 12 pixels at the default size of 16.
    font.setPixelSize(size * 3 / 4);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, u"?"_s);
    painter.end();
    return QIcon(picture);
}

QIcon Standard(const QStyle* style, QStyle::StandardPixmap which) {
    if (which == QStyle::SP_DialogHelpButton)
        return Help();
    return style->standardIcon(which);
}

} // namespace ButtonIcons
