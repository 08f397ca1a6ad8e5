/*
 * Tests the small shell widgets: the value prompt in its number, text and search forms, the
 * non-blocking wait box, and bitmap loading. `Ask` drives the modal prompt by starting a timer
 * that runs inside the prompt's own event loop, so each case can inspect and type into the prompt
 * while `DoModal` waits. Every callback passed to `Ask` must close the prompt, with a key or a
 * button. Otherwise `Ask` records a failure and rejects the prompt itself.
 */
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CMyBitmap.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SmallDialogsTest : public TestEnvironment {
protected:
    // Runs the prompt; `act` plays the operator once it is up, with its box and its buttons.
    int Ask(CEditValueDlg& dialog, const std::function<void(CNumericEdit&, QList<QPushButton*>)>& act) {
        // Set once the callback has run, so later timer ticks do nothing and the check after
        // `DoModal` can tell that the prompt was ever reached.
        bool acted = false;
        // The timer starts before `DoModal` but only fires inside the prompt's event loop, which
        // is the only place the prompt can be seen open.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Waits until the prompt is both the modal widget and the active window, because
            // simulated keys only reach a focused, active window.
            if (acted || QApplication::activeModalWidget() != &dialog || !dialog.isActiveWindow())
                return;
            acted = true;
            auto* edit = dialog.findChild<CNumericEdit*>();
            if (!edit) {
                ADD_FAILURE() << "no edit box";
                // Rejecting lets `DoModal` return, so a missing edit box fails the case instead of
                // hanging it.
                dialog.reject();
                return;
            }
            act(*edit, dialog.findChildren<QPushButton*>());
            // A callback that leaves the prompt open would otherwise block the test forever.
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the prompt is still open";
                dialog.reject();
            }
        });
        poll.start();
        // Blocks until the prompt closes and returns its button id, such as `mb::IdOk` or
        // `mb::IdCancel`.
        const int answer = dialog.DoModal();
        EXPECT_TRUE(acted);
        return answer;
    }
};

// Collects the button captions in child order, so the expected lists also check the order of the
// buttons.
QStringList Texts(const QList<QPushButton*>& buttons) {
    QStringList texts;
    for (const QPushButton* button : buttons)
        texts.append(button->text());
    return texts;
}

// The value is shown in its shortest form with at most six significant digits: 3.0 shows as "3"
// and 1.1234567 as "1.12346". A non-empty initial text such as "17" is shown in place of the
// value.
TEST_F(SmallDialogsTest, ANumberPromptShowsItsValue) {
    const struct {
        double value;
        QString initialText;
        QString shown;
    } cases[] = {
        {2.5, u""_s, u"2.5"_s}, {3.0, u""_s, u"3"_s},    {1.1234567, u""_s, u"1.12346"_s},
        {-4.0, u""_s, u"-4"_s}, {2.5, u"17"_s, u"17"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        CEditValueDlg dialog(0, c.value, c.initialText, 0, 0, -1, 1);
        Ask(dialog, [&](CNumericEdit& edit, const QList<QPushButton*>& buttons) {
            EXPECT_EQ(edit.text(), c.shown);
            EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
            EXPECT_EQ(Texts(buttons), (QStringList{u"OK"_s, u"Отказ"_s}));
            // Escape closes the prompt so that `Ask` returns.
            QTest::keyClick(&edit, Qt::Key_Escape);
        });
    }
}

TEST_F(SmallDialogsTest, EnterGivesTheTypedNumberAndEscapeNothing) {
    // Two decimals, no minus sign: the box keeps out what does not fit.
    CEditValueDlg number(0, 0.0, u""_s, 0, 0, 2, 0);
    number.SetLabel(u" Въведете начална наличност: "_s);
    EXPECT_EQ(Ask(number,
                  [](CNumericEdit& edit, const QList<QPushButton*>&) {
                      // The prompt opens with its value selected, so the first typed key replaces
                      // it.
                      EXPECT_EQ(edit.selectedText(), u"0"_s);
                      // With two decimals and no minus sign allowed, "-12,345" loses the minus,
                      // its comma is read as the decimal point, and the third decimal is refused,
                      // which leaves "12.34".
                      QTest::keyClicks(&edit, u"-12,345"_s);
                      EXPECT_EQ(edit.text(), u"12.34"_s);
                      QTest::keyClick(&edit, Qt::Key_Return);
                  }),
              mb::IdOk);
    EXPECT_DOUBLE_EQ(number.GetValue(), 12.34);
    // A number prompt gives back an empty text.
    EXPECT_EQ(number.GetText(), u""_s);

    CEditValueDlg cancelled(0, 5.0, u""_s, 0, 0, -1, 1);
    EXPECT_EQ(Ask(cancelled,
                  [](CNumericEdit& edit, const QList<QPushButton*>&) {
                      QTest::keyClicks(&edit, u"8"_s);
                      // The typed "8" is discarded, because Escape yields `mb::IdCancel`.
                      QTest::keyClick(&edit, Qt::Key_Escape);
                  }),
              mb::IdCancel);

    // A text that starts with no number is 0.
    CEditValueDlg minus(0, 5.0, u""_s, 0, 0, -1, 1);
    EXPECT_EQ(Ask(minus,
                  [](CNumericEdit& edit, const QList<QPushButton*>& buttons) {
                      QTest::keyClicks(&edit, u"-"_s);
                      EXPECT_EQ(edit.text(), u"-"_s);
                      // The first button is OK, so clicking it accepts the lone "-", which reads
                      // as 0.
                      QTest::mouseClick(buttons.at(0), Qt::LeftButton);
                  }),
              mb::IdOk);
    EXPECT_DOUBLE_EQ(minus.GetValue(), 0.0);
}

TEST_F(SmallDialogsTest, ATextPromptGivesTheTextAndNoNumber) {
    // The text prompt starts from "БГ", and its numeric value 7.0 is not returned.
    CEditValueDlg dialog(1, 7.0, u"БГ"_s, 0, 0, -1, 1);
    dialog.SetLabel(u"БУЛСТАТ / ЕГН:"_s);
    EXPECT_EQ(Ask(dialog,
                  [](CNumericEdit& edit, const QList<QPushButton*>&) {
                      EXPECT_EQ(edit.text(), u"БГ"_s);
                      EXPECT_GT(edit.textMargins().left(), 0); // the label before the value
                      // Moves the caret to the end without selecting, so the typed text is
                      // appended to "БГ" instead of replacing it.
                      edit.end(false);
                      QTest::keyClicks(&edit, u"123,4"_s);
                      QTest::keyClick(&edit, Qt::Key_Enter);
                  }),
              mb::IdOk);
    EXPECT_EQ(dialog.GetText(), u"БГ123,4"_s);
    // A text prompt reports 0 as its value even though it was built with 7.0.
    EXPECT_EQ(dialog.GetValue(), 0.0);
}

TEST_F(SmallDialogsTest, ASearchPromptIsLeftAlignedWithItsCueAndIcon) {
    for (const int iconChoice : {1, 2}) {
        SCOPED_TRACE(iconChoice);
        // Both icon choices are checked in one loop, because they differ only in how the initial
        // text is selected.
        CEditValueDlg dialog(1, 0.0, u"захар"_s, 1, iconChoice, -1, 1);
        dialog.SetLabel(u"Търсене"_s);
        Ask(dialog, [iconChoice](CNumericEdit& edit, const QList<QPushButton*>& buttons) {
            EXPECT_EQ(Texts(buttons), (QStringList{u"Търси"_s, u"Отказ"_s}));
            EXPECT_TRUE(edit.alignment() & Qt::AlignLeft);
            // The label is a cue inside the box and takes no room; the icon takes room at the right.
            EXPECT_EQ(edit.textMargins(), QMargins(0, 0, 18, 0));
            // Icon choice 1 leaves the text unselected, the caret at its end: the selection is
            // dropped by a request the focus posted, delivered here.
            QCoreApplication::sendPostedEvents();
            // With icon choice 2 the whole initial text stays selected.
            const QString selected = iconChoice == 1 ? u""_s : u"захар"_s;
            // The selection may change on a later event, so the case waits for it. The next line
            // then reports the actual text if the wait timed out.
            EXPECT_TRUE(WaitUntil([&] { return edit.selectedText() == selected; }));
            EXPECT_EQ(edit.selectedText(), selected);
            if (iconChoice == 1) {
                // 5 is the length of "захар", so the caret sits after the last letter.
                EXPECT_EQ(edit.cursorPosition(), 5);
            }
            QTest::keyClick(&edit, Qt::Key_Escape);
        });
    }
}

TEST_F(SmallDialogsTest, FiveDecimalsAndTheMainWindowAsParent) {
    QMainWindow main;
    main.show();
    // No parent is passed, yet the prompt attaches to the shown main window.
    CEditValueDlg dialog(0, 1.5, u""_s, 0, 0, -1, 0);
    dialog.UseFiveDecimals();
    EXPECT_EQ(dialog.parentWidget(), &main);
    Ask(dialog, [](CNumericEdit& edit, const QList<QPushButton*>&) {
        EXPECT_EQ(edit.GetMaxPrecision(), 5);
        // Five decimals are allowed, so the sixth and seventh typed digits are refused:
        // "0.1234567" becomes "0.12345".
        QTest::keyClicks(&edit, u"0.1234567"_s);
        EXPECT_EQ(edit.text(), u"0.12345"_s);
        QTest::keyClick(&edit, Qt::Key_Return);
    });
    EXPECT_DOUBLE_EQ(dialog.GetValue(), 0.12345);
}

TEST_F(SmallDialogsTest, TheWaitBoxShowsWithoutBlockingAndIgnoresEscape) {
    QMainWindow main;
    main.show();
    // The wait box is built and then created, but stays hidden until it is shown.
    CWaitBoxDlg wait;
    ASSERT_TRUE(wait.Create());
    EXPECT_EQ(wait.parentWidget(), &main);
    EXPECT_FALSE(wait.isVisible());
    EXPECT_EQ(wait.windowTitle(), u" моля, почакайте..."_s);
    auto* label = wait.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), u"ИЗВЪРШВА СЕ ПРЕСТРУКТУРИРАНЕ НА ДАННИТЕ.\nМОЛЯ, ПОЧАКАЙТЕ..."_s);
    auto* bar = wait.findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    // A progress bar whose maximum is 0 shows a busy indicator instead of a fraction.
    EXPECT_EQ(bar->maximum(), 0); // running, with no end to show

    wait.show(); // returns at once: the box is modeless
    EXPECT_FALSE(wait.isModal());
    ASSERT_TRUE(WaitForExposed(&wait));
    wait.SetText(u"Архивиране на базата данни..."_s);
    EXPECT_EQ(label->text(), u"Архивиране на базата данни..."_s);
    // Neither Escape nor `close()` dismisses the box. Only `hide()` does.
    QTest::keyClick(&wait, Qt::Key_Escape);
    wait.close();
    EXPECT_TRUE(wait.isVisible());
    wait.hide();
    EXPECT_FALSE(wait.isVisible());
}

TEST_F(SmallDialogsTest, ABitmapLoadsFromAPictureFileOnly) {
    const QString picture = tempPath() + u"/logo.png"_s;
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    // The file has a picture extension but text contents, so only the contents can make its load
    // fail.
    const QString notPicture = tempPath() + u"/logo.jpg"_s;
    QFile file(notPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    CMyBitmap bitmap;
    EXPECT_NE(bitmap.LoadFromFile(picture), 0);
    EXPECT_EQ(bitmap.Bitmap().size(), QSize(3, 2));
    EXPECT_EQ(bitmap.Bitmap().pixelColor(0, 0), QColor(Qt::blue));
    // A failed load leaves the bitmap empty, not holding the previous picture.
    EXPECT_EQ(bitmap.LoadFromFile(tempPath() + u"/missing.png"_s), 0);
    EXPECT_TRUE(bitmap.Bitmap().isNull());
    // The good picture is loaded again, so the failed load that follows is seen clearing a loaded
    // bitmap.
    bitmap.LoadFromFile(picture);
    EXPECT_EQ(bitmap.LoadFromFile(notPicture), 0);
    EXPECT_TRUE(bitmap.Bitmap().isNull());
}

} // namespace
