#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/CBalloonMsgWnd.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

QList<CBalloonMsgWnd*> VisibleBalloons() {
    QList<CBalloonMsgWnd*> balloons;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* balloon = qobject_cast<CBalloonMsgWnd*>(window); balloon && balloon->isVisible())
            balloons.append(balloon);
    return balloons;
}

// A window of two boxes, the first focused: the asking dialog.
class BalloonTest : public TestEnvironment {
protected:
    BalloonTest() {
        m_window.setGeometry(100, 120, 300, 200);
        auto* layout = new QVBoxLayout(&m_window);
        m_first = new QLineEdit(&m_window);
        m_second = new QLineEdit(&m_window);
        layout->addWidget(m_first);
        layout->addWidget(m_second);
        m_window.show();
        EXPECT_TRUE(WaitForActive(&m_window));
        m_first->setFocus();
    }
    ~BalloonTest() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<CBalloonMsgWnd*>(window))
                delete window;
    }

    // Shows the balloons for real: the test's message recorder would take them. The recorder's hook
    // is put back when the test ends.
    void Unhook() { m_unhooked.emplace(SetUserMessageHook, nullptr); }

    std::optional<ScopedHook> m_unhooked;
    QWidget m_window;
    QLineEdit* m_first = nullptr;
    QLineEdit* m_second = nullptr;
};

TEST_F(BalloonTest, TheHookRecordsTheBalloonAndNothingIsShown) {
    ShowBalloonAtWindow(u"Изберете потребител"_s,
                        u"Изберете потребител от списъка или натиснете бутона за изход."_s, m_first);
    ASSERT_EQ(recorder().count(), 1);
    const UserMessage message = recorder().last();
    EXPECT_EQ(message.kind, UserMessage::Kind::Balloon);
    EXPECT_EQ(message.caption, u"Изберете потребител"_s);
    EXPECT_EQ(message.text, u"Изберете потребител от списъка или натиснете бутона за изход."_s);
    EXPECT_EQ(message.flags, unsigned(mb::Ok)); // no icon
    EXPECT_TRUE(VisibleBalloons().isEmpty());

    // A worker's balloon reaches the hook at once as well.
    std::thread worker([] { ShowBalloon(u""_s, u"Въведете мерна единица"_s); });
    worker.join();
    EXPECT_EQ(recorder().texts().last(), u"Въведете мерна единица"_s);
}

TEST_F(BalloonTest, TheStemPointsAtTheWindowsCentreOrAtTheCursor) {
    Unhook();
    ShowBalloonAtWindow(u"Невалиден избор"_s, u"Групата не може да бъде подгрупа на себе си."_s, m_second);
    ASSERT_EQ(VisibleBalloons().size(), 1);
    const QPoint topLeft = m_second->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(VisibleBalloons().at(0)->TipPosition(),
              QPoint((2 * topLeft.x() + m_second->width()) / 2, (2 * topLeft.y() + m_second->height()) / 2));
    // The balloon takes no focus.
    EXPECT_TRUE(m_first->hasFocus());

    // A window that is gone: still shown, at the cursor.
    auto gone = std::make_unique<QLineEdit>(&m_window);
    const QPointer<QWidget> pointer(gone.get());
    gone.reset();
    QCursor::setPos(300, 260);
    const QList<CBalloonMsgWnd*> before = VisibleBalloons();
    ShowBalloonAtWindow(u"Невалиден избор"_s, u"Изберете група."_s, pointer);
    QList<CBalloonMsgWnd*> added = VisibleBalloons();
    ASSERT_EQ(added.size(), 2); // several may be open at once
    added.removeOne(before.at(0));
    EXPECT_EQ(added.at(0)->TipPosition(), QPoint(300, 260));
}

TEST_F(BalloonTest, AWorkersBalloonIsShownByTheGuiThread) {
    Unhook();
    std::thread worker([] { ShowBalloon(u"Архив"_s, u"Архивирането приключи."_s, QPoint(200, 200)); });
    worker.join();
    EXPECT_TRUE(VisibleBalloons().isEmpty());
    EXPECT_TRUE(WaitUntil([] { return VisibleBalloons().size() == 1; }));
}

TEST_F(BalloonTest, ABalloonWithoutTextShowsNothingAndEnds) {
    Unhook();
    ShowBalloon(u"Заглавие"_s, u""_s, QPoint(200, 200));
    EXPECT_TRUE(VisibleBalloons().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<CBalloonMsgWnd*>(window), nullptr);
}

TEST_F(BalloonTest, ABalloonEndsAfterAboutTenSeconds) {
    Unhook();
    ShowBalloonAtWindow(u"Изберете"_s, u"Текст"_s, m_first);
    ASSERT_EQ(VisibleBalloons().size(), 1);
    CBalloonMsgWnd* balloon = VisibleBalloons().at(0);
    const int lastTick = CBalloonMsgWnd::LifetimeMs / CBalloonMsgWnd::TimerPeriodMs + 1;
    EXPECT_EQ(lastTick, 334);
    for (int tick = 1; tick < lastTick; ++tick)
        balloon->OnTimer();
    EXPECT_TRUE(balloon->isVisible());
    balloon->OnTimer();
    EXPECT_FALSE(balloon->isVisible());
}

TEST_F(BalloonTest, AFocusMoveOfTheAskingDialogRightAfterTheBalloonKeepsIt) {
    Unhook();
    // A refused check: the balloon points at the box and the dialog then puts the focus there.
    ShowBalloonAtWindow(u"Въведете наименование"_s, u"Текст"_s, m_second);
    m_second->setFocus();
    QPointer<CBalloonMsgWnd> balloon = VisibleBalloons().value(0);
    ASSERT_FALSE(balloon.isNull());
    // Ten ticks of its timer, the first one after the focus move.
    QCoreApplication::processEvents();
    for (int tick = 0; tick < 10 && balloon; ++tick)
        balloon->OnTimer();
    EXPECT_TRUE(balloon && balloon->isVisible());
    // The operator moving on still closes it.
    QTest::mouseClick(m_first, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return balloon.isNull(); }));
}

// The dialog that asked is closed (Escape) while its balloon shows: the balloon goes with it
// instead of staying over the window under it.
TEST_F(BalloonTest, ABalloonEndsWhenItsDialogIsClosed) {
    Unhook();
    auto dialog = std::make_unique<QWidget>();
    dialog->setGeometry(150, 160, 200, 100);
    auto* box = new QLineEdit(dialog.get());
    dialog->show();
    ASSERT_TRUE(WaitForActive(dialog.get()));
    box->setFocus();
    ShowBalloonAtWindow(u"Недопустима стойност"_s, u"Текст"_s, box);
    QPointer<CBalloonMsgWnd> balloon = VisibleBalloons().value(0);
    ASSERT_FALSE(balloon.isNull());
    QCoreApplication::processEvents();
    for (int tick = 0; tick < 4 && balloon; ++tick)
        balloon->OnTimer();
    ASSERT_TRUE(balloon && balloon->isVisible());
    dialog.reset();
    m_window.activateWindow();
    ASSERT_TRUE(WaitForActive(&m_window));
    // A few ticks, far from its ten seconds.
    for (int tick = 0; tick < 4 && balloon; ++tick)
        balloon->OnTimer();
    EXPECT_TRUE(balloon.isNull() || !balloon->isVisible());
}

TEST_F(BalloonTest, ABalloonEndsWhenTheOperatorMovesOnOrClicksIt) {
    Unhook();
    ShowBalloonAtWindow(u"Изберете"_s, u"Текст"_s, m_first);
    QPointer<CBalloonMsgWnd> balloon = VisibleBalloons().value(0);
    ASSERT_FALSE(balloon.isNull());
    QCoreApplication::processEvents();
    for (int tick = 0; tick < 4 && balloon; ++tick)
        balloon->OnTimer();
    EXPECT_TRUE(balloon && balloon->isVisible()); // nothing happened: it stays
    QTest::mouseClick(m_second, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return balloon.isNull(); }));

    ShowBalloonAtWindow(u"Изберете"_s, u"Текст"_s, m_second);
    balloon = VisibleBalloons().value(0);
    ASSERT_FALSE(balloon.isNull());
    QTest::mouseClick(balloon.data(), Qt::LeftButton, Qt::NoModifier, balloon->rect().center());
    EXPECT_TRUE(WaitUntil([&] { return balloon.isNull(); }));
}

} // namespace
