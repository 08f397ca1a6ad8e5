#include "app/sales/SaleSaveLock.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WaitInput.h"
#include "tests/support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Another workstation's save: a child process of the test that takes the lock of the folder and
// holds it until told to let go (or until the test kills it).
class OtherSave {
public:
    explicit OtherSave(const QString& folder) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            SaleSaveLock lock(folder);
            const char taken = lock.TryTake() ? '1' : '0';
            if (::write(ready[1], &taken, 1) != 1)
                ::_exit(2);
            char order = 0;
            if (::read(release[0], &order, 1) == 1)
                lock.Release();
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char taken = 0;
        m_holds = m_pid > 0 && ::read(ready[0], &taken, 1) == 1 && taken == '1';
        ::close(ready[0]);
    }
    ~OtherSave() {
        if (m_pid > 0 && !m_ended) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_release >= 0)
            ::close(m_release);
    }

    bool holds() const { return m_holds; }
    // Lets go of the lock as a save that ends does, and waits for the process to end.
    bool finish() {
        const char order = 'r';
        int status = -1;
        m_ended = ::write(m_release, &order, 1) == 1 && ::waitpid(m_pid, &status, 0) == m_pid;
        return m_ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // Ends the process with SIGKILL, in the middle of its save.
    bool kill() {
        int status = -1;
        m_ended = ::kill(m_pid, SIGKILL) == 0 && ::waitpid(m_pid, &status, 0) == m_pid;
        return m_ended && WIFSIGNALED(status);
    }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_holds = false;
    bool m_ended = false;
};

class SaleSaveLockTest : public TestEnvironment {
protected:
    QString folder() const { return tempPath(); }
    QString lockPath() const { return QDir(folder()).filePath(u"modsales.lock"_s); }
};

TEST_F(SaleSaveLockTest, LockFileLivesBesideTheDatabaseWhileHeld) {
    SaleSaveLock lock(folder() + u"/"_s);
    EXPECT_EQ(lock.Path(), lockPath());
    ASSERT_TRUE(lock.TryTake());
    EXPECT_FALSE(lock.TookOver());
    EXPECT_TRUE(QFile::exists(lockPath()));
    lock.Release();
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_FALSE(QFile::exists(lockPath()));
}

TEST_F(SaleSaveLockTest, AnotherProcessesSaveKeepsTheLockUntilItEnds) {
    OtherSave other(folder());
    ASSERT_TRUE(other.holds());
    SaleSaveLock lock(folder());
    EXPECT_FALSE(lock.TryTake());
    EXPECT_EQ(lock.Take(3, 1), SaleSaveLock::Outcome::TimedOut);
    // A waiter never removes the holder's file.
    EXPECT_TRUE(QFile::exists(lockPath()));

    ASSERT_TRUE(other.finish());
    EXPECT_FALSE(QFile::exists(lockPath()));
    ASSERT_EQ(lock.Take(1, 1), SaleSaveLock::Outcome::Taken);
    EXPECT_FALSE(lock.TookOver());
}

TEST_F(SaleSaveLockTest, WaitingSaveTakesTheLockOnceTheOtherLetsGo) {
    OtherSave other(folder());
    ASSERT_TRUE(other.holds());
    SaleSaveLock lock(folder());
    int asked = 0;
    bool finished = false;
    // The other save ends while this one waits (its third look at the cancel button).
    const auto cancelled = [&] {
        if (++asked == 3)
            finished = other.finish();
        return false;
    };
    EXPECT_EQ(lock.Take(1000000, 5, cancelled), SaleSaveLock::Outcome::Taken);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(lock.IsHeld());
}

// A key the operator typed in the wait's last moment, as the lock was taken, is dropped with the
// rest: it reaches nothing after the wait (the save's next question).
TEST_F(SaleSaveLockTest, AKeyTypedAsTheLockIsTakenReachesNothingAfterTheWait) {
    OtherSave other(folder());
    ASSERT_TRUE(other.holds());
    QLineEdit edit;
    edit.show();
    ASSERT_TRUE(WaitForActive(&edit));
    SaleSaveLock lock(folder());
    int asked = 0;
    bool finished = false;
    // The other save ends while this one waits, and a key comes after the wait's last turn.
    const auto cancelled = [&] {
        if (++asked == 3) {
            finished = other.finish();
            WaitInput::QueueKey(&edit, Qt::Key_K, u"K"_s);
        }
        return false;
    };
    EXPECT_EQ(lock.Take(1000000, 5, cancelled), SaleSaveLock::Outcome::Taken);
    EXPECT_TRUE(finished);
    WaitInput::DeliverQueued();
    EXPECT_EQ(edit.text(), QString());
    // A lock taken at once waits for nothing: what is typed meanwhile is the window's.
    lock.Release();
    edit.clear();
    WaitInput::QueueKey(&edit, Qt::Key_L, u"L"_s);
    EXPECT_EQ(lock.Take(1, 1), SaleSaveLock::Outcome::Taken);
    WaitInput::DeliverQueued();
    EXPECT_EQ(edit.text(), u"L"_s);
}

TEST_F(SaleSaveLockTest, OperatorCanStopWaiting) {
    OtherSave other(folder());
    ASSERT_TRUE(other.holds());
    SaleSaveLock lock(folder());
    int asked = 0;
    EXPECT_EQ(lock.Take(1000000, 1000, [&] { return ++asked > 2; }), SaleSaveLock::Outcome::Cancelled);
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_TRUE(QFile::exists(lockPath()));
}

TEST_F(SaleSaveLockTest, LockOfAKilledSaveIsTakenOverByTheNext) {
    OtherSave other(folder());
    ASSERT_TRUE(other.holds());
    ASSERT_TRUE(other.kill());
    // The killed save could not remove its file.
    ASSERT_TRUE(QFile::exists(lockPath()));

    SaleSaveLock lock(folder());
    ASSERT_TRUE(lock.TryTake());
    EXPECT_TRUE(lock.TookOver());
    // Taken over, the lock holds the next process out as any other.
    {
        OtherSave third(folder());
        EXPECT_FALSE(third.holds());
    }
    lock.Release();
    EXPECT_FALSE(QFile::exists(lockPath()));
    OtherSave fourth(folder());
    EXPECT_TRUE(fourth.holds());
}

TEST_F(SaleSaveLockTest, SaveThatCannotMakeTheLockIsToldToTryAgain) {
    SaleSaveLock lock(folder() + u"/missing"_s);
    EXPECT_FALSE(lock.TakeForSave());
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(
        recorder().last().text,
        u"Програмата не успя да резервира базата данни за запис в продължение на прекалено дълъг период. "
        u"Моля, опитайте отново."_s);
}

} // namespace
