#include "platform/Process.h"
#include "tests/support/Waiting.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

extern char** environ;

namespace {

using namespace std::chrono_literals;

TEST(ProcessTest, RunAndWaitGivesTheExitCode) {
    int exitCode = -1;
    EXPECT_EQ(Process::RunAndWait(u"sh"_s, {u"-c"_s, u"exit 3"_s}, &exitCode),
              Process::StartResult::Finished);
    EXPECT_EQ(exitCode, 3);
    EXPECT_EQ(Process::RunAndWait(u"true"_s, {}, &exitCode), Process::StartResult::Finished);
    EXPECT_EQ(exitCode, 0);
}

TEST(ProcessTest, ArgumentsReachTheProgramUntouchedWithoutAShell) {
    int exitCode = -1;
    const QString odd = u"a b;$HOME*'\"`"_s;
    EXPECT_EQ(
        Process::RunAndWait(u"sh"_s, {u"-c"_s, u"test \"$1\" = \"$2\""_s, u"sh"_s, odd, odd}, &exitCode),
        Process::StartResult::Finished);
    EXPECT_EQ(exitCode, 0);
}

TEST(ProcessTest, ChildReadsNoInput) {
    // With our terminal as input, `read` would wait for the operator; /dev/null ends it at once.
    int exitCode = -1;
    EXPECT_EQ(Process::RunAndWait(u"sh"_s, {u"-c"_s, u"read line; exit $?"_s}, &exitCode),
              Process::StartResult::Finished);
    EXPECT_NE(exitCode, 0);
}

TEST(ProcessTest, MissingProgramCouldNotStartAndLeavesTheExitCode) {
    int exitCode = 77;
    EXPECT_EQ(Process::RunAndWait(u"/nonexistent/brinvastel-no-such-program"_s, {}, &exitCode),
              Process::StartResult::CouldNotStart);
    EXPECT_EQ(Process::RunAndWait(u"brinvastel-no-such-program"_s, {}, &exitCode),
              Process::StartResult::CouldNotStart);
    EXPECT_EQ(Process::RunAndWait(QString(), {}, &exitCode), Process::StartResult::CouldNotStart);
    EXPECT_EQ(exitCode, 77);
}

TEST(ProcessTest, KilledChildIsACrash) {
    int exitCode = 77;
    EXPECT_EQ(Process::RunAndWait(u"sh"_s, {u"-c"_s, u"kill -KILL $$"_s}, &exitCode),
              Process::StartResult::Crashed);
    EXPECT_EQ(exitCode, 77);
}

TEST(ProcessTest, SplitCommandLineQuotesAsAShell) {
    const struct {
        QString line;
        QStringList arguments;
    } cases[] = {
        {u""_s, {}},
        {u"   "_s, {}},
        {u"prog"_s, {u"prog"_s}},
        {u"  prog  -a   b "_s, {u"prog"_s, u"-a"_s, u"b"_s}},
        {u"prog \"a b\" 'c d'"_s, {u"prog"_s, u"a b"_s, u"c d"_s}},
        {u"prog \"\" ''"_s, {u"prog"_s, u""_s, u""_s}},
        {u"prog x\"y z\"w"_s, {u"prog"_s, u"xy zw"_s}},
        {u"prog \"say \\\"hi\\\"\""_s, {u"prog"_s, u"say \"hi\""_s}},
        {u"prog \"a\\\\b\" \"c\\d\""_s, {u"prog"_s, u"a\\b"_s, u"c\\d"_s}},
        {u"prog 'it\\'"_s, {u"prog"_s, u"it\\"_s}},
        {u"prog 'a \"b\"'"_s, {u"prog"_s, u"a \"b\""_s}},
        {u"prog a\\ b"_s, {u"prog"_s, u"a b"_s}},
        {u"prog\t\"/home/мария/отчет 1.csv\""_s, {u"prog"_s, u"/home/мария/отчет 1.csv"_s}},
        {u"prog \"unclosed arg"_s, {u"prog"_s, u"unclosed arg"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(Process::SplitCommandLine(c.line), c.arguments);
    }
}

// Copies of `sleep` under a name no other process has, started without waiting.
class SleeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_name = u"bv-test-sleeper-"_s + QString::number(getpid());
        m_path = m_dir.filePath(m_name);
        ASSERT_TRUE(QFile::copy(u"/bin/sleep"_s, m_path));
        ASSERT_TRUE(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner));
    }
    void TearDown() override {
        // Only children not reaped yet: a reaped one's number may already belong to another process.
        for (pid_t pid : m_started)
            if (waitpid(pid, nullptr, WNOHANG) == 0 && kill(pid, SIGKILL) == 0)
                waitpid(pid, nullptr, 0);
    }

    pid_t start(const QList<QByteArray>& arguments) {
        std::vector<char*> argv;
        for (const QByteArray& argument : arguments)
            argv.push_back(const_cast<char*>(argument.constData()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return 0;
        m_started.append(pid);
        return pid;
    }
    // The sleeper runs for a minute, or until ended.
    pid_t startSleeper() { return start({m_path.toLocal8Bit(), "60"}); }
    // A sleeper that ignores SIGTERM (an ignored signal stays ignored across exec).
    pid_t startStubbornSleeper() {
        return start({"/bin/sh", "-c", "trap '' TERM; exec \"$0\" 60", m_path.toLocal8Bit()});
    }
    // Waits until the process runs as the sleeper (after sh's exec, for the stubborn one).
    bool waitUntilRunning(pid_t pid) {
        for (int i = 0; i < 500; ++i) {
            if (Process::FindByName(m_name, getuid(), 0).contains(pid))
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    QTemporaryDir m_dir;
    QString m_name;
    QString m_path;
    QList<pid_t> m_started;
};

TEST_F(SleeperTest, FindByNameFindsOnlyTheUsersOtherCopies) {
    const pid_t first = startSleeper();
    const pid_t second = startSleeper();
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    ASSERT_TRUE(waitUntilRunning(first));
    ASSERT_TRUE(waitUntilRunning(second));

    QList<pid_t> found = Process::FindByName(m_name, getuid(), 0);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (QList<pid_t>{std::min(first, second), std::max(first, second)}));
    EXPECT_EQ(Process::FindByName(m_name, getuid(), first), QList<pid_t>{second});
    EXPECT_TRUE(Process::FindByName(m_name, getuid() + 1, 0).isEmpty());
    EXPECT_TRUE(Process::FindByName(u"bv-test-sleeper"_s, getuid(), 0).isEmpty()); // whole names only
    EXPECT_TRUE(Process::FindByName(QString(), getuid(), 0).isEmpty());
}

TEST_F(SleeperTest, TerminateEndsAndReapsTheProcess) {
    const pid_t pid = startSleeper();
    ASSERT_TRUE(waitUntilRunning(pid));
    // SIGTERM is enough: with a grace far beyond the test's time limit, the forced end would
    // never come in time.
    EXPECT_TRUE(Process::Terminate(pid, 3600 * 1000));
    EXPECT_TRUE(Process::FindByName(m_name, getuid(), 0).isEmpty());
    errno = 0;
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1); // already reaped: no zombie left
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(SleeperTest, ProcessIgnoringSigtermIsKilledAfterTheGrace) {
    const pid_t pid = startStubbornSleeper();
    ASSERT_TRUE(waitUntilRunning(pid));
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_TRUE(Process::Terminate(pid, 300));
    const auto elapsed = std::chrono::steady_clock::now() - begin;
    EXPECT_GE(elapsed, 300ms);
    EXPECT_TRUE(Process::FindByName(m_name, getuid(), 0).isEmpty());
}

TEST_F(SleeperTest, ProcessOfAnotherParentIsFoundAndEnded) {
    // The shell starts the sleeper in the background and ends: the sleeper is no child of ours.
    const QString pidFile = m_dir.filePath(u"pid"_s);
    int exitCode = -1;
    ASSERT_EQ(
        Process::RunAndWait(
            u"sh"_s, {u"-c"_s, u"\"$0\" 60 >/dev/null 2>&1 & echo $! >\"$1\""_s, m_path, pidFile}, &exitCode),
        Process::StartResult::Finished);
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(file.readAll().trimmed().toInt());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitUntilRunning(pid));
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1);

    const bool ended = Process::Terminate(pid, Waiting::HangGuardMs);
    if (!ended && Process::FindByName(m_name, getuid(), 0).contains(pid))
        kill(pid, SIGKILL); // leave nothing running behind a failed test
    EXPECT_TRUE(ended);
    EXPECT_TRUE(Process::FindByName(m_name, getuid(), 0).isEmpty());
}

// A QProcess child is QProcess's to reap: taken from under it, QProcess would never learn how
// the child ended.
TEST_F(SleeperTest, ChildOfQProcessIsLeftToQProcessToReap) {
    QProcess process;
    process.start(m_path, {u"60"_s});
    ASSERT_TRUE(process.waitForStarted(Waiting::HangGuardMs));
    const pid_t pid = pid_t(process.processId());
    ASSERT_TRUE(waitUntilRunning(pid));
    EXPECT_TRUE(Process::Terminate(pid, Waiting::HangGuardMs));
    ASSERT_TRUE(process.waitForFinished(Waiting::HangGuardMs));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(process.exitCode(), SIGTERM); // the status QProcess reaped itself
}

TEST(ProcessTest, TerminateOfNoProcess) {
    // kill(0) and kill(-1) would reach our own group or every process of the user.
    EXPECT_FALSE(Process::Terminate(0, 0));
    EXPECT_FALSE(Process::Terminate(-1, 0));
    // No process ever gets the number pid_max: such a one is gone.
    QFile pidMax(u"/proc/sys/kernel/pid_max"_s);
    ASSERT_TRUE(pidMax.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Process::Terminate(pid_t(pidMax.readAll().trimmed().toInt()), 100));
}

} // namespace
