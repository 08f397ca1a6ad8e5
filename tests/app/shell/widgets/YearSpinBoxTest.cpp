/*
 * Tests the year spin box, which changes only by stepping with the arrow keys within 2000 to 2099
 * and ignores typed text. The fixture records every `valueChanged` emission, so a refused step or
 * keystroke shows up as no new entry.
 */
#include "app/shell/widgets/YearSpinBox.h"

#include "helperfunc/CNumericEdit.h"
#include "tests/support/Waiting.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The year box as the operator uses it: focused, stepped with the keys, never typed into.
class YearSpinBoxTest : public ::testing::Test {
protected:
    YearSpinBoxTest() {
        // The value is set before connecting, so this initial 2024 is not recorded as a change.
        m_box.setValue(2024);
        QObject::connect(&m_box, &QSpinBox::valueChanged, [this](int year) { m_changes.append(year); });
        m_box.show();
        m_box.activateWindow();
        // Key clicks only arrive once the box's window is active and the box has focus.
        EXPECT_TRUE(WaitForActive(&m_box));
        m_box.setFocus();
    }

    YearSpinBox m_box;
    QList<int> m_changes;
};

TEST_F(YearSpinBoxTest, StepsByOneWithTheKeysAndRefusesTyping) {
    EXPECT_EQ(m_box.Edit()->text(), u"2024"_s);
    QTest::keyClick(&m_box, Qt::Key_Up);
    QTest::keyClick(&m_box, Qt::Key_Up);
    QTest::keyClick(&m_box, Qt::Key_Down);
    EXPECT_EQ(m_changes, QList<int>({2025, 2026, 2025}));
    EXPECT_EQ(m_box.Edit()->text(), u"2025"_s);

    // Typed digits and Backspace leave both the value and the text alone, and emit no change.
    QTest::keyClicks(&m_box, u"1999"_s);
    QTest::keyClick(&m_box, Qt::Key_Backspace);
    EXPECT_EQ(m_box.value(), 2025);
    EXPECT_EQ(m_box.Edit()->text(), u"2025"_s);
    EXPECT_EQ(m_changes.size(), 3);
}

TEST_F(YearSpinBoxTest, AStepPastEitherEndIsRefused) {
    struct Case {
        int start;
        Qt::Key key;
    };
    // Each end is tried from its limit, where one more step would leave the range.
    for (const Case c : {Case{2099, Qt::Key_Up}, Case{2000, Qt::Key_Down}}) {
        m_box.setValue(c.start);
        m_changes.clear();
        QTest::keyClick(&m_box, c.key);
        EXPECT_EQ(m_box.value(), c.start);
        EXPECT_TRUE(m_changes.isEmpty()) << c.start;
    }
    EXPECT_EQ(m_box.minimum(), 2000);
    EXPECT_EQ(m_box.maximum(), 2099);
}

} // namespace
