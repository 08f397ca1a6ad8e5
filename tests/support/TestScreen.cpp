#include "tests/support/TestScreen.h"

namespace {

QSize& DeclaredSize() {
    static QSize size;
    return size;
}

} // namespace

TestScreen::TestScreen(int width, int height) {
    DeclaredSize() = QSize(width, height);
}

QSize TestScreen::Declared() {
    return DeclaredSize();
}
