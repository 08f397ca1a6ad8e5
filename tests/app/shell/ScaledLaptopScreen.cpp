// A laptop's screen at its desktop's scale: 1366 by 768 pixels at 1.25, so the program's windows
// see 1093 by 614. Every test of the program that links this file runs on it.

#include "tests/support/TestScreen.h"

namespace {

const TestScreen scaledLaptop(1366, 768, 1.25);

} // namespace
