/*
 * Loads a picture file into a label, scaled to fit, and changes the placeholder label's background
 * once a picture shows.
 */
#include "app/shell/widgets/ItemPictureLabel.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

void ShowPictureOrPlaceholder(const QString& path, QLabel* picture, QLabel* noPicture) {
    if (path.isEmpty()) {
        picture->hide();
        return;
    }
    const QImage image(path);
    // A file that cannot be read leaves both labels as they were.
    if (image.isNull())
        return;
    // To the control's width, or to its height when the picture is taller than it.
    const QSize area = picture->contentsRect().size();
    QSize size(area.width(), area.width() * image.height() / qMax(1, image.width()));
    if (size.height() > area.height())
        size = QSize(size.width() * area.height() / qMax(1, size.height()), area.height());
    picture->setPixmap(
        QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    // The placeholder behind the picture takes the palette's Button colour as its Window colour.
    QPalette palette = noPicture->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    noPicture->setPalette(palette);
}
