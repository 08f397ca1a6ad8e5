/*
 * Tests the session lock that a CBrinvastelDoc keeps beside its database. The fixture's document
 * holds the lock from the start, and a second process started from the probe program is refused
 * while it does. The lock file goes away with CloseDatabase and comes back with ReopenDatabase.
 * The last test checks the codes GetDatabaseAccessError gives for a missing file, a held file and
 * a folder.
 */
#include "app/data/CBrinvastelDoc.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

struct ProbeResult {
    int exitCode = -1;
    QString output;
};

class SessionLockTest : public DatabaseFixture {
protected:
    // Starts a second copy of the program on the test's folders.
    ProbeResult runSecondCopy() {
        // Runs the probe next to the test binary on this fixture's folders with the offscreen
        // platform, so its QApplication starts without a display. Waiting is bounded by
        // HangGuardMs, and the exit code and output are returned even if the wait fails.
        QProcess probe;
        probe.setProgram(QCoreApplication::applicationDirPath() + u"/session_lock_probe"_s);
        probe.setArguments({profileFolder(), programFolder(), appDataFolder()});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        probe.setProcessEnvironment(environment);
        probe.start();
        EXPECT_TRUE(probe.waitForFinished(Waiting::HangGuardMs));
        return {probe.exitCode(), QString::fromUtf8(probe.readAllStandardOutput())};
    }
    QString lockPath() const { return dataFolder() + u"tormex.lock"_s; }
};

const QString kUnknownError = u"Възникнала е грешка от непознат тип. Моля, свържете се с представител на "
                              u"Варниск ЕООД за установяване на причината за този проблем."_s;

} // namespace

TEST_F(SessionLockTest, SecondCopyIsRefusedWhileTheFirstHoldsTheDatabase) {
    ASSERT_TRUE(doc().HoldsSessionLock());
    const ProbeResult refused = runSecondCopy();
    EXPECT_EQ(refused.exitCode, 0);
    // The refused copy shows only the generic error text and exits with 0.
    EXPECT_EQ(refused.output, u"MESSAGE: "_s + kUnknownError + u'\n');

    closeDoc();
    EXPECT_FALSE(QFile::exists(lockPath())) << "the lock file goes with its holder";
    const ProbeResult admitted = runSecondCopy();
    EXPECT_EQ(admitted.exitCode, 3);
    EXPECT_EQ(admitted.output, u"HELD\n"_s);
}

TEST_F(SessionLockTest, LockFollowsCloseAndReopen) {
    ASSERT_NE(db(), nullptr);
    EXPECT_TRUE(QFile::exists(lockPath()));
    EXPECT_EQ(doc().CloseDatabase(), 1);
    EXPECT_FALSE(doc().HoldsSessionLock());
    EXPECT_FALSE(QFile::exists(lockPath()));

    EXPECT_EQ(doc().ReopenDatabase(), 1);
    EXPECT_TRUE(doc().HoldsSessionLock());
    EXPECT_EQ(intValue("SELECT key_value FROM settings WHERE key_name = 'dbversion';"), 24);

    QString path;
    // Asking for the lock again while holding it succeeds, reports the lock path and shows no
    // message.
    EXPECT_EQ(doc().OpenSessionLock(&path, 1), 1);
    EXPECT_EQ(path, lockPath());
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(SessionLockTest, NoDatabaseNoLock) {
    QFile::remove(databasePath());
    EXPECT_FALSE(doc().HoldsSessionLock()) << "the start-up sequence takes it after creating the database";
    EXPECT_EQ(doc().ReopenDatabase(), 0);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(SessionLockTest, AccessErrorClasses) {
    EXPECT_EQ(CBrinvastelDoc::GetDatabaseAccessError(dataFolder() + u"absent.lock"_s), 2);
    EXPECT_EQ(CBrinvastelDoc::GetDatabaseAccessError(databasePath()), 5) << "a file that is there but held";
    EXPECT_EQ(CBrinvastelDoc::GetDatabaseAccessError(dataFolder()), 0);
}
