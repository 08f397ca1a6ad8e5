// A job the window waits on (OffWindowJob) as the operator sees it: the busy cursor from its start,
// the wait box with the job's progress once it lasts or once his input was dropped, both gone at its
// end; and what was asked of the window meanwhile (UiWait::AfterWait) done after the waiting ended.
#include "app/data/OffWindowJob.h"
#include "app/data/IWaitIndicator.h"
#include "app/data/UiWait.h"
#include "platform/Event.h"
#include "tests/support/JobMeanwhile.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <climits>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What the wait boxes of the jobs were told.
struct BoxLog {
    QStringList shown;
    QList<QPair<int, int>> progress;
    int closed = 0;
    // Set once the box showed the progress a job waits to see told.
    Event progressSeen{true};
    int awaitedDone = -1;
};

class RecordedBox : public IWaitIndicator {
public:
    explicit RecordedBox(BoxLog& log) : m_log(log) {}
    ~RecordedBox() override { ++m_log.closed; }
    void Show(const QString& text) override { m_log.shown.append(text); }
    void Close() override {}
    void SetProgress(int done, int total) override {
        if (m_log.progress.isEmpty() || m_log.progress.constLast() != qMakePair(done, total))
            m_log.progress.append({done, total});
        if (done == m_log.awaitedDone)
            m_log.progressSeen.Set();
    }

private:
    BoxLog& m_log;
};

bool BusyCursorShown() {
    return QApplication::overrideCursor() != nullptr &&
           QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

class OffWindowJobTest : public ::testing::Test {};

// The box comes once the job lasts, or at once when a key the operator types meanwhile is dropped;
// it follows the job's progress. A job that ends before either shows the busy cursor alone.
TEST_F(OffWindowJobTest, TheBoxTellsALastingJobAndTheDroppedKeysAndFollowsItsProgress) {
    struct Case {
        const char* name;
        int boxDelayMs;
        bool typesMeanwhile;
        bool boxShown;
    };
    const Case cases[] = {
        {"a job that lasts", 0, false, true},
        {"keys typed meanwhile", INT_MAX, true, true},
        {"a job of a moment", INT_MAX, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxLog log;
        ScopedHook boxes(OffWindowJob::SetWaitBoxFactory, [&log]() -> std::unique_ptr<IWaitIndicator> {
            return std::make_unique<RecordedBox>(log);
        });
        ScopedHook delay(OffWindowJob::SetWaitBoxDelayMs, c.boxDelayMs);
        QLineEdit box;
        box.show();
        ASSERT_TRUE(WaitForActive(&box));
        bool busy = false;
        const JobMeanwhile meanwhile([&] {
            busy = BusyCursorShown() && OffWindowJob::IsRunning();
            if (c.typesMeanwhile)
                QTest::keyClicks(&box, u"12"_s);
            return true;
        });
        log.awaitedDone = c.boxShown ? 3 : -1;
        const bool answer = OffWindowJob::Run([&](OffWindowJob::Progress& progress) {
            progress.Set(3, 10);
            // A job told of a box waits until the box has shown how far it is.
            if (c.boxShown) {
                EXPECT_TRUE(log.progressSeen.Wait(Waiting::HangGuardMs));
            }
            return true;
        });
        EXPECT_TRUE(answer);
        EXPECT_TRUE(meanwhile.Done());
        EXPECT_TRUE(busy);
        EXPECT_FALSE(BusyCursorShown());
        EXPECT_FALSE(OffWindowJob::IsRunning());
        EXPECT_EQ(box.text(), QString());
        if (c.boxShown) {
            EXPECT_EQ(log.shown, QStringList{OffWindowJob::WaitText()});
            EXPECT_TRUE(log.progress.contains(qMakePair(3, 10)));
            EXPECT_EQ(log.closed, 1);
        } else {
            EXPECT_EQ(log.shown, QStringList());
            EXPECT_EQ(log.closed, 0);
        }
    }
}

// What is asked of the window during a job waits until the handler that waited has returned to the
// event loop, and is done then while its object still exists; outside a wait it is done at once.
TEST_F(OffWindowJobTest, WhatIsAskedDuringTheWaitIsDoneAfterTheHandlerThatWaited) {
    auto kept = std::make_unique<QObject>();
    auto gone = std::make_unique<QObject>();
    QStringList done;
    const JobMeanwhile meanwhile([&] {
        EXPECT_TRUE(UiWait::IsWaiting());
        UiWait::AfterWait(kept.get(), [&done] { done.append(u"kept"_s); });
        UiWait::AfterWait(gone.get(), [&done] { done.append(u"gone"_s); });
        // An object that goes meanwhile has nothing done for it.
        gone.reset();
        return true;
    });
    // The handler that runs the job.
    const auto handler = [&] {
        OffWindowJob::Run([] { return true; });
        done.append(u"handler's end"_s);
    };
    QTimer::singleShot(0, handler);
    ASSERT_TRUE(WaitUntil([&] { return done.size() >= 2; }));
    EXPECT_EQ(done, (QStringList{u"handler's end"_s, u"kept"_s}));
    EXPECT_FALSE(UiWait::IsWaiting());
    UiWait::AfterWait(kept.get(), [&done] { done.append(u"at once"_s); });
    EXPECT_EQ(done.constLast(), u"at once"_s);
}

} // namespace

// A window that counts the closes that reached it.
class CountedWindow : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        QWidget::closeEvent(event);
    }
};

// The window system asks the window to close (its close box, Alt+F4 through the window manager).
void PressCloseBox(QWidget* window) {
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

// A close from outside asked while a handler of the window waits: the window stays until the handler
// has returned, then closes once however often it was asked; a window the program itself hid or
// deleted after the wait gets nothing; a message box that opened during the wait answers its keys
// and its own close box meanwhile.
TEST_F(OffWindowJobTest, AWindowClosedFromOutsideDuringAWaitStaysAndClosesOnceAfterTheHandler) {
    enum class After { Nothing, Hides, Deletes, DeletesLater };
    enum class Box { None, Escape, CloseBox };
    struct Case {
        const char* name;
        int presses;
        After after;
        Box box;
    };
    const Case cases[] = {
        {"one close", 1, After::Nothing, Box::None},
        {"two closes", 2, After::Nothing, Box::None},
        {"closed, then hidden by the program", 1, After::Hides, Box::None},
        {"closed, then deleted by the program", 2, After::Deletes, Box::None},
        {"closed, then let go by the program", 1, After::DeletesLater, Box::None},
        {"a message box answered by Esc meanwhile", 1, After::Nothing, Box::Escape},
        {"a message box closed by its close box meanwhile", 1, After::Nothing, Box::CloseBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* window = new CountedWindow;
        const QPointer<CountedWindow> alive(window);
        window->show();
        ASSERT_TRUE(WaitForExposed(window));
        bool stayed = false;
        int closesMeanwhile = -1;
        int boxAnswer = -1;
        bool handlerEnded = false;
        const auto handler = [&] {
            {
                const UiWait::WaitScope waiting;
                for (int press = 0; press < c.presses; ++press)
                    PressCloseBox(window);
                if (c.box != Box::None) {
                    QMessageBox box(QMessageBox::Question, u"Brinvastel"_s, u"?"_s,
                                    QMessageBox::Yes | QMessageBox::No, window);
                    QTimer::singleShot(0, &box, [&box, &c] {
                        if (c.box == Box::Escape)
                            QTest::keyClick(&box, Qt::Key_Escape);
                        else
                            PressCloseBox(&box);
                    });
                    boxAnswer = box.exec();
                }
                UiWait::Pause(1);
                stayed = window->isVisible();
                closesMeanwhile = window->closes;
            }
            switch (c.after) {
            case After::Nothing:
                break;
            case After::Hides:
                window->hide();
                break;
            case After::Deletes:
                delete window;
                break;
            case After::DeletesLater:
                window->deleteLater();
                break;
            }
            handlerEnded = true;
        };
        QTimer::singleShot(0, handler);
        ASSERT_TRUE(WaitUntil([&] { return handlerEnded; }));
        EXPECT_TRUE(stayed);
        EXPECT_EQ(closesMeanwhile, 0);
        if (c.box != Box::None) {
            EXPECT_EQ(boxAnswer, int(QMessageBox::No));
        }
        switch (c.after) {
        case After::Nothing:
            ASSERT_TRUE(WaitUntil([&] { return !window->isVisible(); }));
            EXPECT_TRUE(NothingHappensWithin(50, [&] { return window->closes != 1; }));
            EXPECT_EQ(window->closes, 1);
            delete window;
            break;
        case After::Hides:
            EXPECT_TRUE(NothingHappensWithin(50, [&] { return window->closes != 0; }));
            delete window;
            break;
        case After::Deletes:
        case After::DeletesLater:
            ASSERT_TRUE(WaitUntil([&] { return alive.isNull(); }));
            // What was held for the window goes with it.
            PauseFor(20);
            break;
        }
        EXPECT_FALSE(UiWait::IsWaiting());
    }
}
