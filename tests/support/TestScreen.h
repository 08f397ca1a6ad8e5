#pragma once

#include <QSize>

// The screen a test program's windows open on. Qt's offscreen platform gives 800 x 600 pixels; a
// program that means another screen declares it once, at namespace scope, and every test of the
// program runs on it:
//     const TestScreen smallLaptop(1024, 600);
// A scale above 1 is the desktop's scale factor (QT_SCALE_FACTOR, a laptop's 1.25): the windows
// then see a screen of width / scale by height / scale, and draw at the scale.
class TestScreen {
public:
    TestScreen(int width, int height, double scale = 1.0);

    // The size declared, or an invalid size when the program keeps the platform's own screen.
    static QSize Declared();
    // The scale declared; 1 when none is.
    static double DeclaredScale();
};
