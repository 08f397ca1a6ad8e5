/*
 * Checks that text with tabs, newlines and Cyrillic comes back from the clipboard unchanged, and
 * that a later SetText replaces it.
 */
#include "platform/Clipboard.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ClipboardTest, TextRoundTrips) {
    const QString text = u"Захар бял\t1,50 лв.\nОриз\t2,30 лв."_s;
    Clipboard::SetText(text);
    EXPECT_EQ(Clipboard::Text(), text);
    Clipboard::SetText(u"второ"_s);
    EXPECT_EQ(Clipboard::Text(), u"второ"_s);
}

} // namespace
