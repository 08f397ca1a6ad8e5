// A laptop's screen of 1366 by 768 pixels at the desktop's own scale. Every test of the program
// that links this file runs on it.

#include "tests/support/TestScreen.h"

namespace {

const TestScreen laptop(1366, 768);

} // namespace
