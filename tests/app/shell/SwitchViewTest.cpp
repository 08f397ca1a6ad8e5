/*
 * Drives CMainFrame::SwitchView through the ShellCommandsTest fixture, whose fake views record in
 * `created` the id of each view built. Tests can set a fake view's unsaved data, reloading flag,
 * running workers or busy callback. A switch returns 1 when the new view is active and 0 when it
 * is refused, which leaves the old view in place. Message boxes go to the recorder, which answers
 * from the queue that pushAnswer fills. Firm data dialogs are counted in dialogsRun and end with
 * dialogAnswer.
 */
#include "app/shell/CPlaceholderView.h"
#include "platform/Profile.h"
#include "tests/app/shell/CommandsTestViews.h"
#include "tests/support/Waiting.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
const QString UnsavedQuestion =
    u"В документа има незаписани данни. Ако продължите ще ги загубите. Сигурни ли сте, че "
    u"желаете да продължите?"_s;
const QString FirmQuestion =
    u"Преди да започнете работа с този модул трябва да въведете данните на Вашата фирма.\n\n"
    u"Желаете ли да направите това сега?"_s;
} // namespace

TEST_F(ShellCommandsTest, SwitchBuildsTheNewViewAndDestroysTheOld) {
    MakeFrame();
    ASSERT_EQ(frame->SwitchView(1), 1);
    QPointer<FakeModuleView> home = active();
    ASSERT_EQ(frame->SwitchView(29), 1);
    EXPECT_EQ(activeId(), 29);
    // The old view is removed by a deferred delete, so it outlives the switch until posted
    // DeferredDelete events are handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(home.isNull());
    // The home view is built again on every return to it.
    ASSERT_EQ(frame->SwitchView(1), 1);
    EXPECT_EQ(created, (std::vector<int>{1, 29, 1}));
    // Ids without a view are refused and change nothing.
    for (int id : {0, 2, 12, 13, 19, 22, 25, 33, -1})
        EXPECT_EQ(frame->SwitchView(id), 0) << id;
    EXPECT_EQ(activeId(), 1);
    EXPECT_EQ(created.size(), 3u);
}

TEST_F(ShellCommandsTest, TheViewShownWhenTheFrameGoesEndsWhileTheFrameIsWhole) {
    // A view's last words (a report clears its status pane) reach a whole frame.
    MakeFrame();
    frame->SwitchView(29);
    const QObject* frameObject = frame.get();
    bool frameWhole = false;
    // The dynamic_cast succeeds only while the object is still a CMainFrame. A true result means
    // the view ended before the frame's CMainFrame destructor was done.
    active()->destroyed = [frameObject, &frameWhole] {
        frameWhole = dynamic_cast<const CMainFrame*>(frameObject) != nullptr;
    };
    frame.reset();
    EXPECT_TRUE(frameWhole);
}

TEST_F(ShellCommandsTest, UnsavedDataAsksAndNoKeepsTheView) {
    MakeFrame();
    frame->SwitchView(29);
    active()->unsaved = true;
    QPointer<FakeModuleView> kept = active();

    // The No answer is queued before the call. The question is asked once, and No leaves the same
    // view object active.
    recorder().pushAnswer(mb::IdNo);
    EXPECT_EQ(frame->SwitchView(1), 0);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, UnsavedQuestion);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::YesNo | mb::IconWarning));
    EXPECT_EQ(frame->ActiveView(), kept.data());

    recorder().pushAnswer(mb::IdYes);
    EXPECT_EQ(frame->SwitchView(1), 1);
    EXPECT_EQ(activeId(), 1);
}

TEST_F(ShellCommandsTest, RegisterReloadingRefusesSilentlyAndRunningWorkersAreStopped) {
    MakeFrame();
    frame->SwitchView(3);
    active()->reloading = true;
    // A reloading view refuses the switch without any message, as the recorder's zero count at the
    // end confirms.
    EXPECT_EQ(frame->SwitchView(1), 0);
    EXPECT_EQ(activeId(), 3);
    active()->reloading = false;
    active()->workersRunning = true;
    QPointer<FakeModuleView> view = active();
    EXPECT_EQ(frame->SwitchView(1), 1);
    // The switch asks the running workers to stop once and goes on without waiting for them.
    ASSERT_FALSE(view.isNull()); // destroyed later, once its events are done
    EXPECT_EQ(view->workerStops, 1);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(ShellCommandsTest, BusyViewIsAwaitedWithOneMessageAndRefusedAfterTwentyTwoPeriods) {
    MakeFrame();
    // One millisecond per round keeps the 660 rounds of the refusal case short.
    frame->SetBusyWaitRoundMs(1);
    frame->SwitchView(20);

    // Busy for 40 rounds: the switch waits, tells once after 30, and goes on once the view is free.
    int asked = 0;
    active()->busy = [&asked] { return ++asked <= 40; };
    EXPECT_EQ(frame->SwitchView(1), 1);
    // busy returns true for calls 1 to 40 and false on call 41, so the switch went on at the first
    // free answer.
    EXPECT_EQ(asked, 41);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Програмата е заета с изчисления. Моля, почакайте..."_s);
    EXPECT_EQ(recorder().last().caption, u"Почакайте"_s);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::IconInformation));

    // Busy for good: refused at the end of the 22nd period of 30 rounds, the message shown once.
    recorder().clear();
    frame->SwitchView(20);
    asked = 0;
    active()->busy = [&asked] {
        ++asked;
        return true;
    };
    // busy stays true through 22 periods of 30 rounds, so the switch is refused and view 20 stays
    // active. The wait message appears only once.
    EXPECT_EQ(frame->SwitchView(1), 0);
    EXPECT_EQ(activeId(), 20);
    EXPECT_EQ(recorder().count(), 1);
    // Asked before the wait and after each of the 660 rounds.
    EXPECT_EQ(asked, 1 + 22 * 30);
}

TEST_F(ShellCommandsTest, FirmDataGuardsTheDocumentModules) {
    struct Case {
        int viewId;
        bool complete;
        int answer;       // to the question
        int dialogResult; // of the firm data dialog
        int switched;
        int dialogs;
    };
    // The columns follow Case: view id, firm data complete, answer to the question (0 means no
    // question is expected), firm dialog result, expected switch result and number of dialogs run.
    const Case cases[] = {
        {6, true, 0, 0, 1, 0},                           // complete: no question
        {29, false, 0, 0, 1, 0},                         // partners need no firm data
        {4, false, mb::IdNo, 0, 0, 0},                   // No refuses
        {5, false, mb::IdYes, QDialog::Rejected, 0, 1},  // dialog cancelled refuses
        {28, false, mb::IdYes, QDialog::Accepted, 1, 1}, // OK opens even with data still missing
    };
    for (const Case& c : cases) {
        // Firm data is emptied first so that only complete cases hold data. Each case then starts
        // a new frame at view 1 with the recorder and dialog list cleared.
        exec("DELETE FROM firmdata;");
        if (c.complete)
            CompleteFirmData();
        MakeFrame();
        frame->SwitchView(1);
        recorder().clear();
        dialogsRun.clear();
        dialogAnswer = c.dialogResult;
        if (c.answer != 0)
            recorder().pushAnswer(c.answer);
        EXPECT_EQ(frame->SwitchView(c.viewId), c.switched) << c.viewId;
        EXPECT_EQ(activeId(), c.switched ? c.viewId : 1) << c.viewId;
        EXPECT_EQ(recorder().count(), c.answer != 0 ? 1 : 0) << c.viewId;
        if (c.answer != 0) {
            EXPECT_EQ(recorder().last().text, FirmQuestion);
            EXPECT_EQ(recorder().last().flags, unsigned(mb::YesNo | mb::IconQuestion));
        }
        EXPECT_EQ(dialogsRun.size(), c.dialogs) << c.viewId;
    }
}

TEST_F(ShellCommandsTest, AFailedFirmDataReadIsReportedAndKeepsTheModuleClosed) {
    MakeFrame();
    frame->SwitchView(1);
    // Dropping the table makes the firm data read itself fail, instead of finding the data
    // incomplete.
    exec("DROP TABLE firmdata;");
    recorder().clear();
    dialogsRun.clear();
    EXPECT_EQ(frame->SwitchView(6), 0);
    EXPECT_EQ(activeId(), 1);
    // The database error is shown; the question about incomplete data is not asked.
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_NE(recorder().last().text, FirmQuestion);
    EXPECT_TRUE(dialogsRun.empty());
}

TEST_F(ShellCommandsTest, MissingFirmDialogRefusesWithTheModuleMessage) {
    exec("DELETE FROM firmdata;");
    // With firmData empty there is no dialog to open. After Yes, a second message names the module
    // "Данни на фирмата" and the switch is refused.
    customise = [](ShellModules& modules) { modules.firmData = {}; };
    MakeFrame();
    frame->SwitchView(1);
    recorder().pushAnswer(mb::IdYes);
    EXPECT_EQ(frame->SwitchView(6), 0);
    ASSERT_EQ(recorder().count(), 2);
    EXPECT_TRUE(recorder().last().text.contains(u"Данни на фирмата"_s));
}

TEST_F(ShellCommandsTest, PlaceholderViewSaysSoAndF10GoesBackHome) {
    // With {1}, only view 1 is a fake view. View 29 becomes a CPlaceholderView and is not recorded
    // in created, which ends as {1, 1}.
    MakeFrame({1});
    frame->resize(600, 400);
    frame->show();
    ASSERT_TRUE(WaitForActive(frame.get()));
    frame->SwitchView(1);
    ASSERT_EQ(frame->SwitchView(29), 1);
    auto* placeholder = qobject_cast<CPlaceholderView*>(frame->ActiveView());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->ViewId(), 29);
    EXPECT_EQ(placeholder->Text(),
              u"Модулът „Контрагенти“ все още не е наличен в тази версия на програмата."_s);
    EXPECT_EQ(placeholder->findChildren<QLabel*>().size(), 2);

    // F10 on the frame returns to view 1 and builds it again. The switch can land after the key
    // event is handled, hence the wait.
    QTest::keyClick(frame.get(), Qt::Key_F10);
    EXPECT_TRUE(WaitUntil([&] { return activeId() == 1; }));
    EXPECT_EQ(activeId(), 1);
    EXPECT_EQ(created, (std::vector<int>{1, 1}));
}
