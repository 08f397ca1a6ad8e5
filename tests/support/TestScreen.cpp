/*
 * Keeps the size and scale the latest TestScreen declared in function-local statics, which
 * Declared and DeclaredScale read back; a default QSize stays invalid until one is declared.
 */
#include "tests/support/TestScreen.h"

namespace {

QSize& DeclaredSize() {
    static QSize size;
    return size;
}

double& Scale() {
    static double scale = 1.0;
    return scale;
}

} // namespace

TestScreen::TestScreen(int width, int height, double scale) {
    DeclaredSize() = QSize(width, height);
    Scale() = scale;
}

QSize TestScreen::Declared() {
    return DeclaredSize();
}

double TestScreen::DeclaredScale() {
    return Scale();
}
