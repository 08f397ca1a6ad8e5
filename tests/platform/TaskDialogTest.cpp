/*
 * Tests TaskDialog two ways. While a MessageRecorder lives, DoModal hands it the dialog's parts
 * and returns its queued answer instead of showing anything. RunForReal clears the hook so the
 * real Qt dialog appears, and a timer plays the operator once it is up. FillCheckDialog sets every
 * part, so both ways see the same dialog and the same expected texts.
 */
#include "platform/TaskDialog.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Shared by FillCheckDialog and the checks; Collapsed is the toggle's label while the text is
// hidden, and Expanded its label while the text is shown.
const QString ExpandedText = u"Оптимизирането на размера на базата данни ще отнеме известно време."_s;
const QString Collapsed = u"Покажи допълнителна информация"_s;
const QString Expanded = u"Скрий допълнителната информация"_s;

// The database check dialog: every part a task dialog has.
void FillCheckDialog(TaskDialog& dialog) {
    dialog.SetTitle(u"Проверка и оптимизация на БД"_s);
    dialog.SetMainInstruction(u"Проверка и оптимизация на базата данни"_s);
    dialog.SetContent(u"Започване на процедурата по проверка и оптимизация на БД?"_s);
    dialog.SetIcon(mb::IconInformation);
    dialog.SetCommonButtons(TaskDialog::CancelButton);
    // Link ids 23 and 24 are what DoModal returns when a link is chosen. Cancel is the only common
    // button, so an IdOk answer is not one this dialog offers.
    dialog.AddCommandLink(23, u"Провери структурата и оптимизирай базата данни"_s);
    // The text after the newline becomes the link's description, which TheOperatorExpandsTheText
    // checks.
    dialog.AddCommandLink(24, u"Оптимизирай базата данни\nБез проверка на структурата"_s);
    dialog.SetExpandedInformation(ExpandedText, Collapsed, Expanded);
    dialog.SetFooter(u"Важно: Уверете се, че базата данни не се използва от други потребители в мрежата."_s);
    // The box opens ticked; the tests expect it to stay ticked unless an answer or the operator
    // clears it.
    dialog.SetVerification(u"Създай архив на базата данни преди оптимизация."_s, true);
}

TEST(TaskDialogTest, TheHookReceivesEveryPartOfTheDialog) {
    MessageRecorder recorder;
    recorder.pushAnswer(24);
    TaskDialog dialog;
    FillCheckDialog(dialog);

    EXPECT_EQ(dialog.DoModal(), 24);
    // One DoModal gives exactly one recorded message.
    ASSERT_EQ(recorder.count(), 1);
    const UserMessage message = recorder.last();
    EXPECT_EQ(message.kind, UserMessage::Kind::TaskDialog);
    EXPECT_EQ(message.caption, u"Проверка и оптимизация на БД"_s);
    EXPECT_EQ(message.instruction, u"Проверка и оптимизация на базата данни"_s);
    EXPECT_EQ(message.text, u"Започване на процедурата по проверка и оптимизация на БД?"_s);
    // The icon is carried in flags, and the common buttons arrive as a list of ids.
    EXPECT_EQ(message.flags, unsigned(mb::IconInformation));
    EXPECT_EQ(message.buttons, QList<int>{mb::IdCancel});
    EXPECT_EQ(message.linkIds, (QList<int>{23, 24}));
    EXPECT_EQ(message.links, (QStringList{u"Провери структурата и оптимизирай базата данни"_s,
                                          u"Оптимизирай базата данни\nБез проверка на структурата"_s}));
    EXPECT_EQ(message.expandedText, ExpandedText);
    EXPECT_EQ(message.collapsedLabel, Collapsed);
    EXPECT_EQ(message.expandedLabel, Expanded);
    EXPECT_EQ(message.footer,
              u"Важно: Уверете се, че базата данни не се използва от други потребители в мрежата."_s);
    EXPECT_EQ(message.verification, u"Създай архив на базата данни преди оптимизация."_s);
    EXPECT_TRUE(message.verificationChecked);
}

TEST(TaskDialogTest, AnswersAndTheVerificationBox) {
    // `answer` is what the recorder hands back; `result` is what DoModal must return. No answer,
    // or one naming neither a link nor a button of this dialog, falls back to IdCancel. The
    // verification bits ride along with the id: 24 | AnswerVerificationCleared returns 24 with the
    // box unticked.
    const struct {
        const char* name;
        bool queued;
        int answer;
        int result;
        bool verification;
    } cases[] = {
        {"a link", true, 23, 23, true},
        {"cancel", true, mb::IdCancel, mb::IdCancel, true},
        {"nothing queued", false, 0, mb::IdCancel, true},
        {"a button the dialog lacks", true, mb::IdOk, mb::IdCancel, true},
        {"an unknown id", true, 99, mb::IdCancel, true},
        {"a link, box cleared", true, 24 | TaskDialog::AnswerVerificationCleared, 24, false},
        {"a link, box ticked", true, 23 | TaskDialog::AnswerVerificationChecked, 23, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder and dialog for each case, so no queued answer or box state carries over.
        MessageRecorder recorder;
        if (c.queued)
            recorder.pushAnswer(c.answer);
        TaskDialog dialog;
        FillCheckDialog(dialog);
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.IsVerificationChecked(), c.verification);
    }

    // The box the dialog opens cleared can be ticked by the answer.
    MessageRecorder recorder;
    recorder.pushAnswer(23 | TaskDialog::AnswerVerificationChecked);
    TaskDialog dialog;
    FillCheckDialog(dialog);
    // Overrides the ticked box FillCheckDialog set, so the answer's bit is what ticks it.
    dialog.SetVerification(u"Създай архив"_s, false);
    EXPECT_EQ(dialog.DoModal(), 23);
    EXPECT_TRUE(dialog.IsVerificationChecked());
    // The recorder saw the box as the dialog opened it, not as the answer left it.
    EXPECT_FALSE(recorder.last().verificationChecked);
}

// Runs the dialog for real, with no hook, and lets `act` play the operator once it is up.
int RunForReal(TaskDialog& dialog, std::function<void(QDialog&)> act) {
    // The hook is nullptr only for this run; restore() puts it back before the checks that follow.
    ScopedHook unhooked(SetUserMessageHook, nullptr);
    bool acted = false;
    QTimer poll;
    // DoModal blocks, so the timer fires inside the dialog's own event loop every 10 ms until the
    // modal window exists.
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Waits for the dialog to be up, then acts exactly once, since the timer keeps firing
        // until DoModal returns.
        if (!shown || acted)
            return;
        acted = true;
        act(*shown);
    });
    poll.start();
    const int answer = dialog.DoModal();
    unhooked.restore();
    // Fails if the dialog closed before `act` ever ran.
    EXPECT_TRUE(acted);
    return answer;
}

// Collects every non-empty label text, or only the visible ones, so tests can tell whether the
// expanded text is shown.
QStringList LabelTexts(const QDialog& dialog, bool visibleOnly) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty() && (!visibleOnly || label->isVisible()))
            texts.append(label->text());
    return texts;
}

TEST(TaskDialogTest, TheOperatorExpandsTheTextClearsTheBoxAndChoosesALink) {
    TaskDialog dialog;
    FillCheckDialog(dialog);
    const int answer = RunForReal(dialog, [](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), u"Проверка и оптимизация на БД"_s);
        const QList<QCommandLinkButton*> links = shown.findChildren<QCommandLinkButton*>();
        ASSERT_EQ(links.size(), 2);
        EXPECT_EQ(links.at(0)->text(), u"Провери структурата и оптимизирай базата данни"_s);
        EXPECT_EQ(links.at(1)->text(), u"Оптимизирай базата данни"_s);
        EXPECT_EQ(links.at(1)->description(), u"Без проверка на структурата"_s);
        const QStringList visible = LabelTexts(shown, true);
        EXPECT_TRUE(visible.contains(u"Проверка и оптимизация на базата данни"_s));
        EXPECT_TRUE(visible.contains(u"Започване на процедурата по проверка и оптимизация на БД?"_s));
        EXPECT_TRUE(visible.contains(
            u"Важно: Уверете се, че базата данни не се използва от други потребители в мрежата."_s));
        EXPECT_FALSE(visible.contains(ExpandedText));

        // The expand toggle is the one QToolButton; the first click shows the text, the second
        // hides it again.
        auto* toggle = shown.findChild<QToolButton*>();
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->text(), Collapsed);
        QTest::mouseClick(toggle, Qt::LeftButton);
        EXPECT_EQ(toggle->text(), Expanded);
        EXPECT_TRUE(LabelTexts(shown, true).contains(ExpandedText));
        QTest::mouseClick(toggle, Qt::LeftButton);
        EXPECT_EQ(toggle->text(), Collapsed);

        auto* box = shown.findChild<QCheckBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isChecked());
        // Unticks the box the dialog opened ticked, then choosing the second link closes the
        // dialog, so DoModal returns 24 with the box cleared.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
        QTest::mouseClick(links.at(1), Qt::LeftButton);
    });
    EXPECT_EQ(answer, 24);
    EXPECT_FALSE(dialog.IsVerificationChecked());
}

// The first link is highlighted when the dialog opens; Tab moves on; Enter takes the highlighted
// link.
TEST(TaskDialogTest, EnterTakesTheHighlightedLink) {
    // `tabs` is the number of Tab presses before Enter: 0 leaves focus on link 23, 1 moves it to
    // link 24.
    const struct {
        int tabs;
        int answer;
    } cases[] = {{0, 23}, {1, 24}};
    for (const auto& c : cases) {
        TaskDialog dialog;
        FillCheckDialog(dialog);
        const int answer = RunForReal(dialog, [&c](QDialog& shown) {
            // Focus is only read once the window is active, since it can't be checked reliably
            // before that.
            ASSERT_TRUE(WaitForActive(&shown));
            const QList<QCommandLinkButton*> links = shown.findChildren<QCommandLinkButton*>();
            ASSERT_EQ(links.size(), 2);
            EXPECT_EQ(QApplication::focusWidget(), links.at(0));
            for (int i = 0; i < c.tabs; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), links.at(c.tabs));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        EXPECT_EQ(answer, c.answer);
    }
}

TEST(TaskDialogTest, TheDefaultLinkIsHighlightedWhenTheDialogOpens) {
    TaskDialog dialog;
    FillCheckDialog(dialog);
    // Moves the opening focus from the first link to link 24.
    dialog.SetDefaultLink(24);
    const int answer = RunForReal(dialog, [](QDialog& shown) {
        ASSERT_TRUE(WaitForActive(&shown));
        const QList<QCommandLinkButton*> links = shown.findChildren<QCommandLinkButton*>();
        ASSERT_EQ(links.size(), 2);
        EXPECT_EQ(QApplication::focusWidget(), links.at(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(answer, 24);
}

TEST(TaskDialogTest, EscapeAndTheCancelButtonAnswerCancel) {
    // Escape, or a click on every push button that is not a command link, which here is only
    // Cancel.
    const std::function<void(QDialog&)> ways[] = {
        [](QDialog& shown) { QTest::keyClick(&shown, Qt::Key_Escape); },
        [](QDialog& shown) {
            for (QPushButton* button : shown.findChildren<QPushButton*>())
                if (!qobject_cast<QCommandLinkButton*>(button))
                    QTest::mouseClick(button, Qt::LeftButton);
        },
    };
    for (const auto& way : ways) {
        TaskDialog dialog;
        FillCheckDialog(dialog);
        EXPECT_EQ(RunForReal(dialog, way), mb::IdCancel);
        // Cancelling leaves the box as it opened, ticked.
        EXPECT_TRUE(dialog.IsVerificationChecked());
    }
}

} // namespace
