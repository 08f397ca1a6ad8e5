#pragma once

#include <QSize>

// The screen a test program's windows open on. Qt's offscreen platform gives 800 x 600 pixels; a
// program that means another screen declares it once, at namespace scope, and every test of the
// program runs on it:
//     const TestScreen smallLaptop(1024, 600);
class TestScreen {
public:
    TestScreen(int width, int height);

    // The size declared, or an invalid size when the program keeps the platform's own screen.
    static QSize Declared();
};
