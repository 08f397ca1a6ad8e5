/*
 * Tests the lock that keeps one copy of the program running: where its file lies by default, that
 * links and folders owned by others cannot redirect or block it, how a lock that cannot be made is
 * reported with its errno, and what the operator's answer to "end the running copy?" does.
 * LockHolder runs a probe program beside the test binary, which takes the lock in a process of its
 * own and prints HELD. Answers queued in the recorder stand in for the operator at each message
 * box, and SavedVariable puts back the environment a test changes.
 */
#include "app/shell/SingleInstance.h"
#include "platform/Process.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Must match the shown question exactly, since the tests compare the recorded text.
const QString Question =
    u"Вече има стартирано едно копие на програмата. Желаете ли да го затворите и да заредите ново?"_s;
// The probe's file name, used both to start it and to find it among running processes.
const QString ProbeName = u"instance_lock_probe"_s;

// Another copy of the program holding the lock file, in a process of its own.
class LockHolder {
public:
    // The start is asynchronous: only waitUntilHeld tells that the probe really holds the lock.
    explicit LockHolder(const QString& lockPath) {
        m_process.setProgram(QCoreApplication::applicationDirPath() + u"/"_s + ProbeName);
        m_process.setArguments({lockPath});
        m_process.start();
    }
    // A probe left running, for example after a failed assertion, is killed so that it does not
    // hold the lock into the next test.
    ~LockHolder() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(Waiting::HangGuardMs);
        }
    }
    // Waits for a whole line; no output within the hang guard, or a first line other than HELD,
    // gives false.
    bool waitUntilHeld() {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(Waiting::HangGuardMs))
                return false;
        return m_process.readLine().trimmed() == "HELD";
    }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    pid_t pid() const { return pid_t(m_process.processId()); }
    // Lets the event loop notice that the process has ended.
    bool waitUntilEnded() {
        return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(Waiting::HangGuardMs);
    }

private:
    QProcess m_process;
};

// What ending the other copies does, for the probe's name: the user's own processes only. Only
// this test's probe is ended: tests running side by side have probes of their own.
void EndProbe(pid_t probe) {
    // The search is limited to this user's processes, and only the pid of this test's own probe is
    // terminated.
    for (const pid_t pid : Process::FindByName(ProbeName, getuid(), getpid()))
        if (pid == probe)
            Process::Terminate(pid, Waiting::HangGuardMs);
}

class SingleInstanceTest : public TestEnvironment {
protected:
    // The lock lives in the test's temporary folder, apart from any real copy's lock.
    QString lockPath() const { return tempPath() + u"/BVGlobalMutex.lock"_s; }
};

TEST_F(SingleInstanceTest, DefaultLockIsPerUser) {
    const QString path = SingleInstance::DefaultLockPath();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The runtime folder is used only when the variable is set and the folder exists; otherwise a
    // brinvastel-<euid> folder is expected.
    if (!runtime.isEmpty() && QDir(runtime).exists())
        EXPECT_EQ(path, runtime + u"/BVGlobalMutex.lock"_s);
    else
        EXPECT_TRUE(path.endsWith(u"/brinvastel-"_s + QString::number(geteuid()) + u"/BVGlobalMutex.lock"_s))
            << qPrintable(path);
}

// The environment variable as it was before the test, put back after it.
class SavedVariable {
public:
    // Whether the variable is set is kept apart from its value, so a variable set to an empty
    // string comes back set rather than unset.
    explicit SavedVariable(const char* name) : m_name(name), m_set(qEnvironmentVariableIsSet(name)) {
        m_value = qgetenv(name);
    }
    ~SavedVariable() {
        if (m_set)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }
    // Not copyable, so each saved variable is put back exactly once.
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* m_name;
    bool m_set;
    QByteArray m_value;
};

TEST_F(SingleInstanceTest, LockInTheSharedTemporaryFolderCannotBeBlockedOrRedirected) {
    const SavedVariable runtime("XDG_RUNTIME_DIR");
    const SavedVariable temporary("TMPDIR");
    // With no runtime folder and TMPDIR pointing at the test's folder, the lock falls back to the
    // shared temporary folder inside this test.
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tempPath()));
    const QString folder = tempPath() + u"/brinvastel-"_s + QString::number(geteuid());
    const QString ownFallback = appDataFolder() + u"Brinvastel/BVGlobalMutex.lock"_s;

    // A folder of the user's own, that only the user may enter.
    const QString path = SingleInstance::DefaultLockPath();
    EXPECT_EQ(path, folder + u"/BVGlobalMutex.lock"_s);
    // 0x0077 covers every group and other bit of Qt's permission flags: none may be set.
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, QFileDevice::Permissions());

    // A link in the lock's place is not followed.
    const QString elsewhere = tempPath() + u"/elsewhere.lock"_s;
    // A link to a file that does not exist: acquiring must fail without creating the target.
    ASSERT_TRUE(QFile::link(elsewhere, path));
    EXPECT_EQ(SingleInstance(path).TryAcquire(), SingleInstance::Result::Failed);
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
    QFile::remove(path);

    // Another user who takes the folder's name first (a link to a folder, or a folder of their
    // own where the machine lets the test make one) sends the lock to the user's data folder.
    QDir(folder).removeRecursively();
    QDir().mkpath(tempPath() + u"/trap"_s);
    // A link in the folder's place sends the default lock to the user's own data folder.
    ASSERT_TRUE(QFile::link(tempPath() + u"/trap"_s, folder));
    EXPECT_EQ(SingleInstance::DefaultLockPath(), ownFallback);
    QFile::remove(folder);
    // Only root can hand a folder to another user or switch identity, so this part runs only as
    // root.
    if (geteuid() == 0) {
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
        EXPECT_EQ(SingleInstance::DefaultLockPath(), ownFallback);
        QDir(folder).removeRecursively();

        // And another user can neither take nor replace the lock in the user's folder.
        SingleInstance held(SingleInstance::DefaultLockPath());
        ASSERT_EQ(held.TryAcquire(), SingleInstance::Result::Acquired);
        const QByteArray lockFile = QFile::encodeName(path);
        // The child drops to another user; it exits with 0 only if it could neither open nor
        // remove the lock file, with 2 if it could not switch user, and with 1 otherwise.
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(2);
            const int fd = ::open(lockFile.constData(), O_RDWR | O_CREAT, 0600);
            const bool removed = ::unlink(lockFile.constData()) == 0;
            ::_exit(fd < 0 && !removed ? 0 : 1);
        }
        int status = -1;
        // The child's exit status tells whether the other user was kept out.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

TEST_F(SingleInstanceTest, FirstCopyStartsWithoutQuestionAndSecondInProcessIsRefused) {
    SingleInstance first(lockPath());
    // The lock is free, so there is no question, and the empty callback and zero wait are never
    // used.
    EXPECT_TRUE(first.AcquireOrAsk({}, 0));
    SingleInstance second(lockPath());
    // A second object in the same process is refused, so the lock belongs to the object, not to
    // the process.
    EXPECT_EQ(second.TryAcquire(), SingleInstance::Result::HeldElsewhere);
    first.Release();
    EXPECT_EQ(second.TryAcquire(), SingleInstance::Result::Acquired);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(SingleInstanceTest, LockThatCannotBeMadeIsToldWithItsReasonAndTheStartEnds) {
    // An ordinary file that a path cannot pass through, giving ENOTDIR.
    QFile plain(tempPath() + u"/plain"_s);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The link is made before the cases, so the third case meets it in the lock's place.
    ASSERT_TRUE(QFile::link(tempPath() + u"/elsewhere.lock"_s, lockPath()));
    const struct {
        const char* name;
        QString path;
        int error;
    } cases[] = {
        {"no folder", tempPath() + u"/missing/folder/BVGlobalMutex.lock"_s, ENOENT},
        {"a file in the folder's place", tempPath() + u"/plain/BVGlobalMutex.lock"_s, ENOTDIR},
        {"a link in the lock's place", lockPath(), ELOOP},
    };
    for (const auto& unusable : cases) {
        SCOPED_TRACE(unusable.name);
        recorder().clear();
        SingleInstance instance(unusable.path);
        // No copy holds an unusable lock, so the callback that would end one fails the test if it
        // runs.
        EXPECT_FALSE(instance.AcquireOrAsk([] { ADD_FAILURE() << "nothing to end"; }, 0));
        EXPECT_FALSE(instance.IsHeld());
        EXPECT_EQ(instance.FailureError(), unusable.error);
        // The message carries the path and the system's text for the errno, so its wording follows
        // the locale.
        EXPECT_EQ(recorder().texts(),
                  QStringList{u"Програмата не може да бъде стартирана, тъй като не успя да създаде файла "_s +
                              unusable.path +
                              u", с който проверява дали вече има стартирано нейно копие ("_s +
                              QString::fromLocal8Bit(std::strerror(unusable.error)) +
                              u").\n\nУверете се, че папката на файла съществува и имате права за запис в "
                              u"нея и че на мястото на файла няма връзка към друг файл."_s});
        EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
    }
    // No case followed the link and created its target.
    EXPECT_FALSE(QFileInfo::exists(tempPath() + u"/elsewhere.lock"_s));
}

TEST_F(SingleInstanceTest, NoLeavesTheRunningCopyAlone) {
    LockHolder other(lockPath());
    // The probe must hold the lock before the second copy asks.
    ASSERT_TRUE(other.waitUntilHeld());
    recorder().pushAnswer(mb::IdNo);
    int endCalls = 0;
    SingleInstance instance(lockPath());
    // No returns false without calling the callback, and the probe keeps running.
    EXPECT_FALSE(instance.AcquireOrAsk([&] { ++endCalls; }, 0));
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, Question);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::YesNo | mb::IconError));
    EXPECT_EQ(endCalls, 0);
    EXPECT_TRUE(other.isRunning());
    EXPECT_FALSE(instance.IsHeld());
}

TEST_F(SingleInstanceTest, YesEndsTheRunningCopyAndStartsAfterTheWait) {
    LockHolder other(lockPath());
    ASSERT_TRUE(other.waitUntilHeld());
    // Only the same user's copies are candidates for ending.
    EXPECT_TRUE(Process::FindByName(ProbeName, getuid() + 1, getpid()).isEmpty());
    EXPECT_TRUE(Process::FindByName(ProbeName, getuid(), getpid()).contains(other.pid()));
    recorder().pushAnswer(mb::IdYes);
    SingleInstance instance(lockPath());
    QElapsedTimer clock;
    clock.start();
    // Yes calls the callback, waits the given 1000 ms, then takes the lock; the elapsed time shows
    // the wait happened.
    EXPECT_TRUE(instance.AcquireOrAsk([&other] { EndProbe(other.pid()); }, 1000));
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_EQ(recorder().texts(), QStringList{Question});
    EXPECT_TRUE(other.waitUntilEnded());
    EXPECT_TRUE(instance.IsHeld());
}

TEST_F(SingleInstanceTest, YesAsksAgainWhileTheOtherCopyStillHoldsTheLock) {
    LockHolder other(lockPath());
    ASSERT_TRUE(other.waitUntilHeld());
    // The callback ends nothing, so after Yes the lock is still held and the question comes again;
    // the second answer, No, ends the start.
    recorder().pushAnswer(mb::IdYes);
    recorder().pushAnswer(mb::IdNo);
    SingleInstance instance(lockPath());
    EXPECT_FALSE(instance.AcquireOrAsk([] {}, 0));
    // Exactly two questions, one for each queued answer.
    EXPECT_EQ(recorder().texts(), (QStringList{Question, Question}));
    EXPECT_TRUE(other.isRunning());
}

} // namespace
