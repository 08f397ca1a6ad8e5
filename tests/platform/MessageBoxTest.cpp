#include "platform/MessageBox.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

TEST(MessageBoxTest, HookReceivesTheExactMessageAndItsAnswerIsReturned) {
    MessageRecorder recorder;
    recorder.pushAnswer(mb::IdNo);
    recorder.pushAnswer(mb::IdCancel);

    const unsigned flags = mb::YesNo | mb::IconQuestion | mb::DefButton2;
    EXPECT_EQ(ShowMessageBox(u"Да изтрия ли стоката?"_s, flags, u"Стоки"_s), mb::IdNo);
    EXPECT_EQ(ShowMessageBox(u"Втори"_s, mb::OkCancel), mb::IdCancel);
    // No answer queued: the default button answers.
    EXPECT_EQ(ShowMessageBox(u"Трети"_s, mb::RetryCancel | mb::IconWarning), mb::IdRetry);

    ASSERT_EQ(recorder.count(), 3);
    const UserMessage first = recorder.messages().at(0);
    EXPECT_EQ(first.kind, UserMessage::Kind::MessageBox);
    EXPECT_EQ(first.caption, u"Стоки"_s);
    EXPECT_EQ(first.text, u"Да изтрия ли стоката?"_s);
    EXPECT_EQ(first.flags, flags);
    EXPECT_EQ(recorder.messages().at(1).caption, u"Brinvastel"_s); // empty caption: the program's name
    EXPECT_EQ(recorder.last().flags, unsigned(mb::RetryCancel | mb::IconWarning));
    EXPECT_EQ(recorder.texts(), (QStringList{u"Да изтрия ли стоката?"_s, u"Втори"_s, u"Трети"_s}));

    recorder.clear();
    EXPECT_EQ(recorder.count(), 0);
    EXPECT_TRUE(recorder.last().text.isEmpty());
}

TEST(MessageBoxTest, DefaultAnswerFollowsTheDefaultButton) {
    const struct {
        unsigned flags;
        int answer;
    } cases[] = {
        {mb::Ok, mb::IdOk},
        {mb::OkCancel, mb::IdOk},
        {mb::OkCancel | mb::DefButton2, mb::IdCancel},
        {mb::YesNo | mb::IconQuestion, mb::IdYes},
        {mb::YesNo | mb::DefButton2, mb::IdNo},
        {mb::YesNo | mb::DefButton3, mb::IdYes}, // no third button: the first one
        {mb::YesNoCancel | mb::DefButton3, mb::IdCancel},
        {mb::RetryCancel, mb::IdRetry},
        {mb::AbortRetryIgnore, mb::IdAbort},
        {mb::AbortRetryIgnore | mb::DefButton2, mb::IdRetry},
        {mb::AbortRetryIgnore | mb::DefButton3 | mb::IconError, mb::IdIgnore},
    };
    MessageRecorder recorder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(DefaultAnswer(c.flags), c.answer);
        EXPECT_EQ(ShowMessageBox(u"?"_s, c.flags), c.answer);
    }
}

TEST(MessageBoxTest, RecorderPutsThePreviousHookBack) {
    MessageRecorder outer;
    {
        MessageRecorder inner;
        ShowMessageBox(u"inner"_s);
        EXPECT_EQ(inner.texts(), QStringList{u"inner"_s});
    }
    ShowMessageBox(u"outer"_s);
    EXPECT_EQ(outer.texts(), QStringList{u"outer"_s});
}

TEST(MessageBoxTest, DeliverToHookAnswersOnlyWhenAHookIsInstalled) {
    ScopedHook unhooked(SetUserMessageHook, nullptr);
    int answer = -1;
    UserMessage balloon{UserMessage::Kind::Balloon, u"Бележка"_s, u"Текст"_s, mb::IconInformation};
    EXPECT_FALSE(DeliverToUserMessageHook(balloon, &answer));
    EXPECT_EQ(answer, -1);
    {
        MessageRecorder recorder;
        recorder.pushAnswer(mb::IdIgnore);
        EXPECT_TRUE(DeliverToUserMessageHook(balloon, &answer));
        EXPECT_EQ(answer, mb::IdIgnore);
        EXPECT_EQ(recorder.last().kind, UserMessage::Kind::Balloon);
        EXPECT_EQ(recorder.last().caption, u"Бележка"_s); // the caption is the caller's to fill
    }
    unhooked.restore();
}

TEST(MessageBoxTest, MessagesFromManyThreadsAreAllRecorded) {
    MessageRecorder recorder;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i)
                ShowMessageBox(u"x"_s, mb::YesNo);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(recorder.count(), 8 * 50);
}

// Without a hook the real box is shown; it must carry the asked buttons, default and icon, and
// answer with the button pressed.
TEST(MessageBoxTest, RealBoxHasTheAskedButtonsAndAnswersThePressedOne) {
    ScopedHook unhooked(SetUserMessageHook, nullptr);
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        for (QAbstractButton* button : box->buttons())
            buttons.append(box->standardButton(button));
        defaultButton = box->standardButton(box->defaultButton());
        icon = box->icon();
        title = box->windowTitle();
        box->button(QMessageBox::No)->click();
    });
    poll.start(10);
    const int answer = ShowMessageBox(u"Запис?"_s, mb::YesNoCancel | mb::IconWarning | mb::DefButton3);
    unhooked.restore();

    EXPECT_EQ(answer, mb::IdNo);
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (QList{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}));
    EXPECT_EQ(defaultButton, QMessageBox::Cancel);
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(title, u"Brinvastel"_s);
}

// A worker's message must not wait for the GUI thread, which may be busy joining that worker.
// The box is shown later on the GUI thread, and the worker gets the default answer at once.
TEST(MessageBoxTest, WorkerWithoutHookGetsTheDefaultAnswerWhileTheGuiThreadJoinsIt) {
    ScopedHook unhooked(SetUserMessageHook, nullptr);
    const QString text = u"Грешка при запис от нишка"_s;
    std::promise<int> answered;
    std::future<int> answer = answered.get_future();
    std::thread worker(
        [&] { answered.set_value(ShowMessageBox(text, mb::YesNo | mb::IconError | mb::DefButton2)); });
    // The GUI thread handles no events here, as while joining: the answer comes all the same (the
    // hang guard only ends a wait that would never end).
    const bool answeredInTime =
        answer.wait_for(std::chrono::milliseconds(Waiting::HangGuardMs)) == std::future_status::ready;

    // Now the GUI thread may show the box; close it (a blocking one too, so a fault cannot hang).
    QPointer<QMessageBox> shown;
    QString title;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible() || box->text() != text)
                continue;
            shown = box;
            title = box->windowTitle();
            defaultButton = box->standardButton(box->defaultButton());
            box->close();
        }
    });
    poll.start(10);
    EXPECT_TRUE(WaitUntil([&] { return !title.isEmpty(); }));
    worker.join();
    poll.stop();
    unhooked.restore();

    EXPECT_TRUE(answeredInTime);
    EXPECT_EQ(answer.get(), mb::IdNo);
    EXPECT_EQ(title, u"Brinvastel"_s);
    EXPECT_EQ(defaultButton, QMessageBox::No);
    // Nobody owns the box it left behind: it goes when it is closed.
    EXPECT_TRUE(WaitUntil([&] { return shown.isNull(); }));
}

} // namespace
