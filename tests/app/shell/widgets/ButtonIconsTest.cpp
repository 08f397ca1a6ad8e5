#include "app/shell/widgets/ButtonIcons.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

// The help picture is drawn at the button's size (a theme's larger one shrank to a smudge); the
// other standard pictures are the style's.
TEST(ButtonIconsTest, TheHelpPictureIsDrawnAtItsSizeAndTheOthersAreTheStyles) {
    QStyle* style = QApplication::style();
    const QIcon help = ButtonIcons::Standard(style, QStyle::SP_DialogHelpButton);
    ASSERT_TRUE(help.availableSizes().contains(QSize(16, 16)));
    const QImage picture = help.pixmap(16, 16).toImage();
    // The disc is blue at its edge and the question mark white in its middle column.
    EXPECT_EQ(picture.pixelColor(3, 8), QColor(0, 100, 255));
    bool white = false;
    for (int y = 2; y < 14; ++y)
        white = white || picture.pixelColor(8, y).lightness() > 200;
    EXPECT_TRUE(white);
    const QIcon trash = ButtonIcons::Standard(style, QStyle::SP_TrashIcon);
    EXPECT_EQ(trash.pixmap(16, 16).toImage(),
              style->standardIcon(QStyle::SP_TrashIcon).pixmap(16, 16).toImage());
}
