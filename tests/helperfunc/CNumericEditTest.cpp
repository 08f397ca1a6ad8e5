/*
 * GUI tests for CNumericEdit, a line edit that judges typed keys and pastes by number rules or a
 * text mode. The rules cover a point as decimal mark, an optional leading minus, a limit on
 * decimals and apostrophes. The box also selects everything when it gains focus, refills an
 * emptied box with a selected "0", colours itself by state, and leaves room for a prefix and an
 * icon. The fixture puts the box and a plain QLineEdit in a shown window, so that focus can be
 * moved away and back. Each case calls Prepare to apply a BoxSetup through the setters and place
 * text and selection, then sends keys or a paste. A QSignalSpy on keyRefused counts the refusals,
 * called beeps here.
 */
#include "helperfunc/CNumericEdit.h"
#include "platform/Profile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// How a box is set up before a case: the setters' arguments.
struct BoxSetup {
    // Each field is passed unchanged to the setter of the same name in Apply.
    int negative = 0;
    int textMode = 0;
    int zeroWhenEmpty = 1;
    // Mapped in Apply to SetMaxPrecision(0, -1); any value from 0 up turns the limit on.
    int precision = -1; // -1: no limit
    int singleQuotes = 0;
};

// The text in the box before the keys, and its selection (length 0: caret at `start`; start -1:
// caret at the end).
struct Before {
    QString text;
    int start = -1;
    int length = 0;
};

class CNumericEditTest : public TestEnvironment {
protected:
    CNumericEditTest() {
        auto* layout = new QHBoxLayout(&m_window);
        m_edit = new CNumericEdit(&m_window);
        m_other = new QLineEdit(&m_window);
        layout->addWidget(m_edit);
        layout->addWidget(m_other);
        m_window.show();
        EXPECT_TRUE(WaitForActive(&m_window));
    }

    // Called before each case with the whole setup, so a case never inherits a setting from the
    // one before it in the same test.
    void Apply(const BoxSetup& setup) {
        m_edit->SetAllowNegative(setup.negative);
        m_edit->SetAllowText(setup.textMode, setup.zeroWhenEmpty);
        m_edit->SetMaxPrecision(setup.precision >= 0 ? 1 : 0, setup.precision);
        m_edit->SetAllowSingleQuotes(setup.singleQuotes);
    }

    // Focuses the box and puts the text and selection in place, as the operator left them.
    void Prepare(const BoxSetup& setup, const Before& before) {
        // Focus comes before the caret and selection are set, because gaining focus selects
        // everything and would otherwise overwrite the chosen selection.
        Apply(setup);
        m_edit->setText(before.text);
        m_edit->setFocus();
        // This ASSERT returns only from Prepare, so the calling test carries on with whatever
        // state the box has.
        ASSERT_TRUE(m_edit->hasFocus());
        if (before.start < 0)
            m_edit->end(false);
        else if (before.length == 0)
            m_edit->setCursorPosition(before.start);
        else
            m_edit->setSelection(before.start, before.length);
    }

    // Types the characters one by one as the keyboard would deliver them.
    void Type(const QString& text) {
        // Each character goes as its own key event carrying both a key code and its text, so the
        // box sees the same text a keyboard would deliver.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, m_edit, KeyOf(c), QString(c), Qt::NoModifier);
    }

    // ASCII letters and digits map to Qt key codes equal to their upper-case code points, for
    // example 'a' to Qt::Key_A. Characters outside the switch, such as Cyrillic letters, become
    // Key_unknown and still carry their text.
    static Qt::Key KeyOf(QChar c) {
        if (c.unicode() < 0x80 && c.isLetterOrNumber())
            return Qt::Key(c.toUpper().unicode());
        switch (c.unicode()) {
        case ',':
            return Qt::Key_Comma;
        case '.':
            return Qt::Key_Period;
        case '-':
            return Qt::Key_Minus;
        case '\'':
            return Qt::Key_Apostrophe;
        case ' ':
            return Qt::Key_Space;
        default:
            return Qt::Key_unknown;
        }
    }

    // Parent of both edits, so it owns and deletes them with the fixture.
    QWidget m_window;
    CNumericEdit* m_edit = nullptr;
    // A focus target outside the box, used to make the box lose and regain focus.
    QLineEdit* m_other = nullptr;
};

TEST_F(CNumericEditTest, TypedKeysFollowTheNumberRules) {
    const BoxSetup number;
    const BoxSetup negative{.negative = 1};
    const BoxSetup twoDigits{.precision = 2};
    const BoxSetup wholeNumbers{.precision = 0};
    const BoxSetup text{.textMode = 1};
    // A number box the operator tabbed into: its "0" is selected.
    const Before fresh{u"0"_s, 0, 1};
    // Each row lists the refusals expected. For "1.2.3" with no limit, the second '.' is refused,
    // leaving "1.23" with one beep. For "1a 2", 'a' and the space are refused, so two beeps.
    const struct {
        const char* name;
        BoxSetup setup;
        Before before;
        QString keys;
        QString expected;
        int beeps;
    } cases[] = {
        {"comma becomes a point", number, fresh, u"12,5"_s, u"12.5"_s, 0},
        {"comma stays in text mode", text, {u""_s}, u"12,5"_s, u"12,5"_s, 0},
        {"letters and spaces are refused", number, fresh, u"1a 2"_s, u"12"_s, 2},
        {"no minus unless allowed", number, fresh, u"-5"_s, u"5"_s, 1},
        {"minus allowed", negative, fresh, u"-5"_s, u"-5"_s, 0},
        {"second minus before the first", negative, {u"-5"_s, 0}, u"-"_s, u"-5"_s, 1},
        {"selected minus is replaced", negative, {u"-5"_s, 0, 2}, u"-3"_s, u"-3"_s, 0},
        {"second point", number, fresh, u"1.2.3"_s, u"1.23"_s, 1},
        {"selected point is replaced", number, {u"1.5"_s, 1, 1}, u"."_s, u"1.5"_s, 0},
        {"third decimal refused", twoDigits, {u"1.25"_s}, u"3"_s, u"1.25"_s, 1},
        {"digit before the point", twoDigits, {u"1.25"_s, 0}, u"3"_s, u"31.25"_s, 0},
        {"selected decimal is replaced", twoDigits, {u"1.25"_s, 3, 1}, u"9"_s, u"1.29"_s, 0},
        {"no point with no decimals", wholeNumbers, fresh, u"5.5"_s, u"55"_s, 1},
        {"apostrophe becomes a quotation mark", text, {u""_s}, u"O'K"_s, u"O\"K"_s, 0},
        {"apostrophe allowed", BoxSetup{.textMode = 1, .singleQuotes = 1}, {u""_s}, u"O'K"_s, u"O'K"_s, 0},
        {"apostrophe is no number", number, {u"1"_s}, u"'"_s, u"1"_s, 1},
        {"any text in text mode", text, {u""_s}, u"Цена 1,5 лв"_s, u"Цена 1,5 лв"_s, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.setup, c.before);
        // The spy is created after Prepare, so it counts only refusals caused by this row's keys.
        QSignalSpy beeps(m_edit, &CNumericEdit::keyRefused);
        Type(c.keys);
        EXPECT_EQ(m_edit->text(), c.expected);
        EXPECT_EQ(beeps.count(), c.beeps);
    }

    // Several characters in one key (a compose sequence) are judged one by one.
    Prepare(number, fresh);
    QSignalSpy beeps(m_edit, &CNumericEdit::keyRefused);
    // One event carrying "1,2,3": the first comma becomes a point and the second is refused,
    // leaving "1.23" and a single beep.
    QTest::sendKeyEvent(QTest::Click, m_edit, Qt::Key_unknown, u"1,2,3"_s, Qt::NoModifier);
    EXPECT_EQ(m_edit->text(), u"1.23"_s);
    EXPECT_EQ(beeps.count(), 1);
}

// A paste is accepted or refused as a whole, by the text the box would hold afterwards. A refused
// paste leaves the text unchanged and emits no keyRefused. A comma is refused here although a
// typed comma becomes a point.
TEST_F(CNumericEditTest, PasteIsJudgedByTheTextItMakes) {
    const BoxSetup number;
    const BoxSetup negative{.negative = 1};
    const BoxSetup twoDigits{.precision = 2};
    const BoxSetup wholeNumbers{.precision = 0};
    const BoxSetup text{.textMode = 1};
    const Before zeroSelected{u"0"_s, 0, 1};
    // Worked rows: "-3" pasted at position 1 of "12" would give "1-32", so it is refused. "34"
    // after "1.2" would give three decimals. ".3" over the selected point of "1.2" gives "1.32"
    // with a single point. Only the first line of "12\n34" is pasted.
    const struct {
        const char* name;
        BoxSetup setup;
        Before before;
        QString clipboard;
        QString expected;
    } cases[] = {
        {"plain number", number, zeroSelected, u"12.5"_s, u"12.5"_s},
        {"comma refused", number, zeroSelected, u"12,5"_s, u"0"_s},
        {"letters refused", number, zeroSelected, u"12abc"_s, u"0"_s},
        {"space refused", number, zeroSelected, u"1 000"_s, u"0"_s},
        {"quotation mark refused", number, zeroSelected, u"5\""_s, u"0"_s},
        {"minus not allowed", number, zeroSelected, u"-3"_s, u"0"_s},
        {"minus allowed", negative, zeroSelected, u"-3"_s, u"-3"_s},
        {"minus not first", negative, zeroSelected, u"3-"_s, u"0"_s},
        {"minus lands inside the number", negative, {u"12"_s, 1}, u"-3"_s, u"12"_s},
        {"too many decimals", twoDigits, zeroSelected, u"1.234"_s, u"0"_s},
        {"decimals within the limit", twoDigits, zeroSelected, u"1.23"_s, u"1.23"_s},
        {"decimals added to decimals", twoDigits, {u"1.2"_s}, u"34"_s, u"1.2"_s},
        {"a digit that still fits", twoDigits, {u"1.2"_s}, u"3"_s, u"1.23"_s},
        {"whole number", wholeNumbers, zeroSelected, u"5"_s, u"5"_s},
        {"whole number with decimals", wholeNumbers, zeroSelected, u"7.0"_s, u"0"_s},
        {"whole number with leading zeros", wholeNumbers, zeroSelected, u"007"_s, u"0"_s},
        {"second point in the text", number, {u"1.2"_s}, u".3"_s, u"1.2"_s},
        {"point replacing the selected point", number, {u"1.2"_s, 1, 1}, u".3"_s, u"1.32"_s},
        {"first line only", number, zeroSelected, u"12\n34"_s, u"12"_s},
        {"text mode takes letters", text, {u""_s}, u"Цена 1,5"_s, u"Цена 1,5"_s},
        {"text mode refuses the apostrophe", text, {u""_s}, u"O'K"_s, u""_s},
        {"apostrophe allowed", BoxSetup{.textMode = 1, .singleQuotes = 1}, {u""_s}, u"O'K"_s, u"O'K"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.setup, c.before);
        // The clipboard is filled before the spy is made, so only the paste itself can be counted.
        QApplication::clipboard()->setText(c.clipboard);
        QSignalSpy beeps(m_edit, &CNumericEdit::keyRefused);
        QTest::keyClick(m_edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(m_edit->text(), c.expected);
        EXPECT_EQ(beeps.count(), 0); // a refused paste is silent
    }
}

TEST_F(CNumericEditTest, ShiftInsertAndTheContextMenuPasteByTheSameRules) {
    // An empty BoxSetup is the default number box, with its "0" selected.
    Prepare({}, {u"0"_s, 0, 1});
    QApplication::clipboard()->setText(u"1x"_s);
    QTest::keyClick(m_edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(m_edit->text(), u"0"_s);
    QApplication::clipboard()->setText(u"42"_s);
    QTest::keyClick(m_edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(m_edit->text(), u"42"_s);

    // Opens the box's own context menu and triggers its Paste entry. The entry is found by a text
    // ending in a tab and the platform's paste shortcut, or by the object name "edit-paste". The
    // ASSERTs inside return only from the lambda.
    const auto pasteFromMenu = [this](const QString& clipboard) {
        QApplication::clipboard()->setText(clipboard);
        // Selecting all first makes the paste replace the whole text, so an accepted paste yields
        // exactly the clipboard text.
        m_edit->selectAll();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), m_edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(m_edit, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const QString shortcut = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().endsWith(shortcut) || action->objectName() == u"edit-paste"_s)
                paste = action;
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        // Closing the popup keeps it from staying the active popup and swallowing later events.
        menu->close();
    };
    // Two points make no number, so the paste is refused and the previous "42" stays.
    pasteFromMenu(u"1.2.3"_s);
    EXPECT_EQ(m_edit->text(), u"42"_s);
    pasteFromMenu(u"7.5"_s);
    EXPECT_EQ(m_edit->text(), u"7.5"_s);
}

TEST_F(CNumericEditTest, ControlKeysSelectCopyCutAndPasteWithoutABeep) {
    // Caret after "1" of "125".
    Prepare({}, {u"125"_s, 1});
    QSignalSpy beeps(m_edit, &CNumericEdit::keyRefused);

    QTest::keyClick(m_edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m_edit->selectedText(), u"125"_s);
    QTest::keyClick(m_edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), u"125"_s);
    QTest::keyClick(m_edit, Qt::Key_X, Qt::ControlModifier);
    // Cut empties the box, and the empty box takes a selected "0".
    EXPECT_EQ(m_edit->text(), u"0"_s);
    EXPECT_EQ(m_edit->selectedText(), u"0"_s);
    QTest::keyClick(m_edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_edit->text(), u"125"_s);
    EXPECT_EQ(beeps.count(), 0);

    // Other control characters are no part of a number.
    QTest::keyClick(m_edit, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(m_edit->text(), u"125"_s);
    EXPECT_EQ(beeps.count(), 1);
}

TEST_F(CNumericEditTest, AnEmptiedBoxShowsASelectedZeroUnlessTold) {
    const struct {
        const char* name;
        int zeroWhenEmpty;
        Qt::Key key;
        QString expected;
    } cases[] = {
        {"backspace", 1, Qt::Key_Backspace, u"0"_s},
        {"delete", 1, Qt::Key_Delete, u"0"_s},
        {"backspace, no zero", 0, Qt::Key_Backspace, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All of "12.5" is selected, so a single Backspace or Delete empties the box.
        Prepare({.zeroWhenEmpty = c.zeroWhenEmpty}, {u"12.5"_s, 0, 4});
        QTest::keyClick(m_edit, c.key);
        EXPECT_EQ(m_edit->text(), c.expected);
        // With the zero the "0" is selected; without it, both text and selection are empty.
        EXPECT_EQ(m_edit->selectedText(), c.expected);
        // Typing after emptying must give "7", so a shown "0" must be replaced, not prefixed.
        Type(u"7"_s);
        EXPECT_EQ(m_edit->text(), u"7"_s);
    }

    // A box that never held a text: backspace leaves a selected "0" as well.
    CNumericEdit fresh(&m_window);
    fresh.show();
    fresh.setFocus();
    QTest::keyClick(&fresh, Qt::Key_Backspace);
    EXPECT_EQ(fresh.text(), u"0"_s);
    EXPECT_EQ(fresh.selectedText(), u"0"_s);
}

TEST_F(CNumericEditTest, FocusAndClicksSelectEverything) {
    m_edit->setText(u"123.45"_s);
    m_other->setFocus();

    // Tab from the other edit moves focus into the box, and focusing by keyboard selects the whole
    // text.
    QTest::keyClick(m_other, Qt::Key_Tab);
    ASSERT_TRUE(m_edit->hasFocus());
    EXPECT_EQ(m_edit->selectedText(), u"123.45"_s);

    // A click that brings the focus selects everything; the next click places the caret.
    const QPoint inside(m_edit->width() / 2, m_edit->height() / 2);
    m_other->setFocus();
    QTest::mouseClick(m_edit, Qt::LeftButton, Qt::NoModifier, inside);
    ASSERT_TRUE(m_edit->hasFocus());
    EXPECT_EQ(m_edit->selectedText(), u"123.45"_s);
    // The second click lands on a box that already has focus, so it only places the caret and
    // leaves nothing selected.
    QTest::mouseClick(m_edit, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_FALSE(m_edit->hasSelectedText());

    // A double click on an unfocused box only brings the focus (which selects everything).
    m_other->setFocus();
    QTest::mouseDClick(m_edit, Qt::LeftButton, Qt::NoModifier, inside);
    ASSERT_TRUE(m_edit->hasFocus());
    EXPECT_EQ(m_edit->selectedText(), u"123.45"_s);
    // On a focused box a double click selects a word, as usual.
    QTest::mouseDClick(m_edit, Qt::LeftButton, Qt::NoModifier, inside);
    // Only checks that the selection is not the whole text, since how much a word covers depends
    // on the platform's word breaking.
    EXPECT_NE(m_edit->selectedText(), u"123.45"_s);
}

TEST_F(CNumericEditTest, ColoursFollowTheState) {
    // Reads the palette group the box actually paints with: Disabled when disabled, else Active.
    const auto colours = [this] {
        const QPalette palette = m_edit->palette();
        const QPalette::ColorGroup group = m_edit->isEnabled() ? QPalette::Active : QPalette::Disabled;
        return std::pair(palette.color(group, QPalette::Text), palette.color(group, QPalette::Base));
    };
    m_other->setFocus();
    // Each pair is the text colour, then the base colour. Unfocused is red on white; focused is
    // blue on light yellow. Read-only and disabled both give yellow on grey.
    EXPECT_EQ(colours(), std::pair(QColor(255, 0, 0), QColor(255, 255, 255)));
    m_edit->setFocus();
    EXPECT_EQ(colours(), std::pair(QColor(0, 0, 255), QColor(255, 252, 160)));
    m_edit->setReadOnly(true);
    EXPECT_EQ(m_edit->IsReadOnly(), 1);
    EXPECT_EQ(colours(), std::pair(QColor(255, 255, 0), QColor(128, 128, 128)));
    m_edit->setReadOnly(false);
    m_edit->setEnabled(false);
    EXPECT_EQ(colours(), std::pair(QColor(255, 255, 0), QColor(128, 128, 128)));

    EXPECT_EQ(m_edit->IsUsingFocusColor(), 1);
    m_edit->SetUseFocusColor(0);
    // SetUseFocusColor(0) writes 0 to the profile setting, yet the box still reports 1 from
    // IsUsingFocusColor.
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"UseFocusColor"_s, 1), 0);
    EXPECT_EQ(m_edit->IsUsingFocusColor(), 1);
}

TEST_F(CNumericEditTest, PrecisionLimit) {
    const struct {
        int textMode;
        int use;
        int digits;
        int expected;
    } cases[] = {
        {0, 1, 2, 2}, {0, 1, 0, 0}, {0, 1, -1, -1}, {0, 0, 3, -1}, {0, 2, 3, -1}, {1, 1, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.textMode << " " << c.use << " " << c.digits);
        // Text mode is set first in each row, because the last row shows that text mode makes any
        // precision read back as -1.
        m_edit->SetAllowText(c.textMode, 1);
        m_edit->SetMaxPrecision(c.use, c.digits);
        EXPECT_EQ(m_edit->GetMaxPrecision(), c.expected);
    }
}

TEST_F(CNumericEditTest, ValueOfReadsTheLeadingNumber) {
    const struct {
        QString text;
        double value;
    } cases[] = {
        {u"12.5"_s, 12.5}, {u"12.5лв"_s, 12.5}, {u" -3"_s, -3.0}, {u"1e2"_s, 100.0}, {u".5"_s, 0.5},
        {u"5."_s, 5.0},    {u"abc"_s, 0.0},     {u""_s, 0.0},     {u"--1"_s, 0.0},   {u"+-1"_s, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_DOUBLE_EQ(CNumericEdit::ValueOf(c.text), c.value);
    }
}

TEST_F(CNumericEditTest, ANumberTheBoxCannotHoldIsRefusedNotTakenAsZero) {
    // The run time's reading: too large is infinite (never 0), too small is 0.
    const QString digits400 = u"1"_s + QString(399, u'0');
    EXPECT_EQ(CNumericEdit::ValueOf(digits400), std::numeric_limits<double>::infinity());
    EXPECT_EQ(CNumericEdit::ValueOf(u"-"_s + digits400), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(CNumericEdit::ValueOf(u"1e400"_s), std::numeric_limits<double>::infinity());
    EXPECT_EQ(CNumericEdit::ValueOf(u"0."_s + QString(399, u'0') + u"1"_s), 0.0);
    EXPECT_EQ(CNumericEdit::ValueOf(u"1e-400"_s), 0.0);

    // Typed: every digit is taken while the number stays one the box can hold; the digit that
    // would make it too large is refused with the beep.
    Prepare({}, {u"0"_s, 0, 1});
    QSignalSpy beeps(m_edit, &CNumericEdit::keyRefused);
    Type(digits400);
    // A 309-digit number is below 10^309 and so below the largest double, while the 310th digit
    // would pass it. So 309 digits are kept and the remaining 91 each beep.
    EXPECT_EQ(m_edit->text().size(), 309); // 10^308 is the largest power of ten a double holds
    EXPECT_EQ(beeps.count(), 400 - 309);
    EXPECT_TRUE(std::isfinite(CNumericEdit::ValueOf(m_edit->text())));
    EXPECT_GT(CNumericEdit::ValueOf(m_edit->text()), 1e307);

    // Pasted: refused whole, silently.
    Prepare({}, {u"0"_s, 0, 1});
    QApplication::clipboard()->setText(digits400);
    QTest::keyClick(m_edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_edit->text(), u"0"_s);
    // Twenty digits exceed the exact integer range of a double but stay finite, so this paste is
    // accepted.
    QApplication::clipboard()->setText(u"12345678901234567890"_s);
    QTest::keyClick(m_edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_edit->text(), u"12345678901234567890"_s);
}

// Counts the pixels of exactly the colour, so that a drawn icon can be told from none.
int CountPixels(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

// Counts the pixels inside the frame where grey text lies on the white or light yellow background:
// red and green darkened alike, no darker than the grey, and blue no higher than red. Red text keeps
// its red, blue text on yellow raises the blue, the black caret is darker.
int CountCuePixels(CNumericEdit& edit) {
    const QImage image = edit.grab().toImage();
    int count = 0;
    // Three pixels are skipped on each side to leave out the frame.
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Grey means red between 100 and 200, green within 12 of red, and blue at most 2 above
            // red.
            count += c.red() >= 100 && c.red() < 200 && std::abs(c.red() - c.green()) < 12 &&
                     c.blue() <= c.red() + 2;
        }
    }
    return count;
}

TEST_F(CNumericEditTest, PrefixAndIconTakeRoomInTheFrameAndTheCueShowsInAnEmptyBox) {
    m_edit->SetPrefix(u"лв."_s, 0, 0);
    // The prefix widens only the left text margin, and the icon widens only the right one.
    const int prefixRoom = m_edit->textMargins().left();
    EXPECT_GT(prefixRoom, 0);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::green);
    m_edit->SetIcon(QIcon(pixmap), 16, 16, 0);
    // The 16-pixel icon reserves 18 pixels on the right, while the prefix's left room is left as
    // it was.
    EXPECT_EQ(m_edit->textMargins(), QMargins(prefixRoom, 0, 18, 0));
    EXPECT_GT(CountPixels(m_edit->grab().toImage(), Qt::green), 0);
    // A null icon gives the right margin back and leaves the prefix room.
    m_edit->SetIcon(QIcon(), 16, 16, 1);
    EXPECT_EQ(m_edit->textMargins(), QMargins(prefixRoom, 0, 0, 0));

    // As a cue the prefix takes no room and shows, grey, only in the empty box.
    m_edit->SetAllowText(1, 1);
    m_edit->SetPrefix(u"Търсене"_s, 1, 0);
    // With the second argument 1 the prefix is a cue and takes no margin.
    EXPECT_EQ(m_edit->textMargins(), QMargins());
    m_edit->clear();
    m_other->setFocus();
    EXPECT_GT(CountCuePixels(*m_edit), 0);
    m_edit->setFocus();
    // While the box has focus the cue is hidden when the third argument is 0.
    EXPECT_EQ(CountCuePixels(*m_edit), 0);
    // A third argument of 1 keeps the cue shown in the focused empty box.
    m_edit->SetPrefix(u"Търсене"_s, 1, 1);
    EXPECT_GT(CountCuePixels(*m_edit), 0);
    // A single space makes the box non-empty without drawing text pixels, so any grey left would
    // come from the cue.
    Type(u" "_s); // a text that draws nothing
    EXPECT_EQ(CountCuePixels(*m_edit), 0);
}

} // namespace
