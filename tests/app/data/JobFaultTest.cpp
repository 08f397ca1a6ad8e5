// Faults in the middle of backup and restore jobs: a process killed at a chosen moment, a database
// in write-ahead-log mode, archives of databases the program cannot use, files that must stay the
// user's own. Each test makes the fault happen and looks at what is left and what was said.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/FaultPoints.h"
#include "app/data/JobLeftovers.h"
#include "app/data/JobProgress.h"
#include "app/data/SessionLockFile.h"
#include "app/data/SqlGateway.h"
#include "app/data/TemporaryFiles.h"
#include "app/data/records/st_backup_job.h"
#include "app/data/records/st_restore_job.h"
#include "platform/Profile.h"
#include "sqlite2/sqlite.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QueryRows.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The permission bits of a file or folder.
unsigned Mode(const QString& path) {
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits; a failed stat
    // answers 0xFFFF, which no masked mode equals, so a missing file never passes a check for
    // 0600.
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0xFFFF;
}

// A connection of the test's own, closed when it goes.
class OwnConnection {
public:
    // Opens the file through the sqlite library directly, apart from the document's own
    // connection, so a test can shape a database the program has not opened.
    explicit OwnConnection(const QString& path)
        : m_db(sqlite_open(QFile::encodeName(path).constData(), 0, nullptr)) {}
    ~OwnConnection() { sqlite_close(m_db); }
    // Copying is deleted so the handle is closed exactly once, by the destructor.
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;
    void exec(const QByteArray& sql) { EXPECT_TRUE(SqlGateway::TryExec(m_db, sql).ok()) << sql.constData(); }
    QString value(const QByteArray& sql) { return Rows(m_db, sql).value(0); }

private:
    sqlite* m_db;
};

class JobFaultTest : public DatabaseFixture {
protected:
    // The archive folder is made and written into the BackupDir setting before any test body runs.
    JobFaultTest() {
        QDir().mkpath(backupFolder());
        Profile::WriteString(Profile::Settings, u"BackupDir"_s, backupFolder());
    }

    // Ends with a separator, since archive names are appended directly; dataFolder() ends with one
    // too, as the lock path and the chop in the full-disk test rely on.
    QString backupFolder() const { return tempPath() + u"/archives/"_s; }
    QString lockPath() const { return dataFolder() + u"tormex.lock"_s; }

    // The archive of the file (the database when empty), verified; ".BZ2" unless the name ends ".Z".
    QString makeArchive(const QString& name, const QString& source = {}) {
        st_backup_job job;
        // A name ending .Z gives type 0 and any other type 1; with wait set the archive is used
        // right after StartBackupJob returns.
        job.type = name.endsWith(u".Z"_s) ? 0 : 1;
        job.verify = 1;
        job.integrity = 1;
        job.source = source;
        job.destination = backupFolder() + name;
        job.wait = 1;
        EXPECT_EQ(doc().StartBackupJob(job), 1);
        return job.destination;
    }
    void growDatabase(int rows) {
        // Each row holds the hex of 200 random bytes, 400 characters, so 10000 rows add about 4 MB
        // to the database.
        exec("CREATE TABLE IF NOT EXISTS filler (id INTEGER, data TEXT);");
        exec(
            SqlGateway::Format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                               "INSERT INTO filler SELECT i, hex(randomblob(200)) FROM n;",
                               rows));
    }
    // Restores the archive into the database folder and waits for the end.
    st_restore_job restore(const QString& archive) {
        const st_restore_job job = doc().PrepareRestoreJob(1, 1, archive, dataFolder());
        // StartRestoreJob returns while the job runs; the end is awaited through IsBackupRunning,
        // which goes to 0 when the restore is over.
        EXPECT_EQ(doc().StartRestoreJob(job), 1);
        waitForTheEnd();
        return doc().GetRestoreJob();
    }
    void waitForTheEnd() {
        // An ASSERT inside this helper ends the helper, not the test, when WaitUntil answers
        // false.
        ASSERT_TRUE(WaitUntil([this] { return doc().IsBackupRunning() == 0; }));
    }

    // Another copy of the program that runs the job (backup, or restore of the archive) and is
    // killed at the point. True when it died there.
    bool killedAt(const char* point, const char* mode, const QString& archive = {}) {
        // The document is closed first, so the child program opens the database and the session
        // lock on its own.
        closeDoc();
        QProcess probe;
        probe.setProgram(QCoreApplication::applicationDirPath() + u"/job_kill_probe"_s);
        // The child gets the same profile, program, data and documents folders, so it works on
        // this test's database, then the fault point, the job kind and, for a restore, the
        // archive.
        QStringList arguments{profileFolder(),   programFolder(),          appDataFolder(),
                              documentsFolder(), QString::fromUtf8(point), QString::fromUtf8(mode)};
        if (!archive.isEmpty())
            arguments.append(archive);
        probe.setArguments(arguments);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the child run without a display.
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        probe.setProcessEnvironment(environment);
        probe.start();
        EXPECT_TRUE(probe.waitForFinished(Waiting::HangGuardMs));
        const QString output = QString::fromUtf8(probe.readAllStandardOutput());
        // The child prints its messages on standard output, as the small-disk restore reads them,
        // so any output here means a message was shown.
        EXPECT_TRUE(output.isEmpty()) << output.toStdString();
        // A crash exit tells that the child died at the point rather than ending its job.
        return probe.exitStatus() == QProcess::CrashExit;
    }

    // Whatever jobs left in the folders they use, with the bytes it takes.
    QStringList leftovers(qint64* bytes = nullptr) const {
        QStringList found;
        qint64 total = 0;
        // The patterns catch job files and folders: temp-*, TMP* and a six-character suffix such
        // as .Ab12Cd; tormex.db and after.BZ2 do not match.
        for (const QString& folder : {dataFolder(), backupFolder()}) {
            for (const QFileInfo& entry :
                 QDir(folder).entryInfoList({u"temp-*"_s, u"TMP*"_s, u"*.??????"_s},
                                            QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
                found.append(entry.fileName());
                // For a folder the iterator sums each file under it; for a plain file it finds
                // nothing and the file's own size counts.
                QDirIterator files(entry.filePath(), QDir::Files, QDirIterator::Subdirectories);
                total += entry.isFile() ? entry.size() : 0;
                while (files.hasNext())
                    total += files.nextFileInfo().size();
            }
        }
        if (bytes != nullptr)
            *bytes = total;
        return found;
    }
    QStringList keptDatabases() const {
        // Kept copies of a replaced database, named tormex.db- and a suffix starting with 2.
        return QDir(dataFolder()).entryList({u"tormex.db-2*"_s}, QDir::Files);
    }

    // Another copy of the program restores the archive while its database folder is a disk of its
    // own (a tmpfs in a mount namespace of its own) with `room` bytes free beside the database.
    // Answers the lines it printed (its messages), "unchanged" when the database was then the same
    // as before, and the names the folder then held; empty when this system cannot make such a disk.
    QStringList restoreOnSmallDisk(const QString& archive, qint64 room) {
        closeDoc();
        // A trial unshare that fails means no user and mount namespace can be made, and the empty
        // answer makes the caller skip.
        if (QProcess::execute(u"unshare"_s, {u"-rm"_s, u"true"_s}) != 0)
            return {};
        // The database as it is now is saved outside the data folder; the script copies it onto
        // the new disk and compares against it afterwards.
        const QString saved = tempPath() + u"/before-restore.db"_s;
        QFile::remove(saved);
        EXPECT_TRUE(QFile::copy(databasePath(), saved));
        // set -e stops the script at any failing step except the child's run, which || true lets
        // fail; the tmpfs hides the real data folder inside the namespace alone.
        const QString script = uR"(set -e
saved="$1"; data="$2"; size="$3"; shift 3
mount -t tmpfs -o size="$size" tmpfs "$data"
cp "$saved" "$data/tormex.db"
"$@" || true
if cmp -s "$saved" "$data/tormex.db"; then echo unchanged; fi
ls -A "$data")"_s;
        QProcess probe;
        probe.setProgram(u"unshare"_s);
        // After the script come $0 as "sh", the saved copy, the data folder and the disk size,
        // then the child's command line; the size is the database plus room, so a 4 MB database
        // with 1 MiB of room leaves too little for a second copy of it.
        probe.setArguments({u"-rm"_s, u"sh"_s, u"-c"_s, script, u"sh"_s, saved, dataFolder(),
                            QString::number(QFileInfo(saved).size() + room),
                            QCoreApplication::applicationDirPath() + u"/job_kill_probe"_s, profileFolder(),
                            programFolder(), appDataFolder(), documentsFolder(), u"never"_s, u"restore"_s,
                            archive});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        probe.setProcessEnvironment(environment);
        probe.start();
        EXPECT_TRUE(probe.waitForFinished(Waiting::HangGuardMs));
        // A non-zero exit means a script step other than the child failed; the script's errors are
        // then shown.
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        return QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
};

// ---- Killed jobs -------------------------------------------------------------------------------

TEST_F(JobFaultTest, RestoreKilledAtAnyMomentLeavesTheDatabaseInPlaceAndTheReplacedOneFindable) {
    // The archive is taken before the loop, so the table later, added in each pass, exists in the
    // live database alone and tells the two apart.
    const QString archive = makeArchive(u"restore.BZ2"_s);
    const QByteArray archived = ReadAll(databasePath());
    const struct {
        const char* point;
        bool swapped; // the restored file had taken the database's name
        bool kept;    // the live file had its kept name
    } moments[] = {
        {"restore-unpacked", false, false},
        {"restore-kept", false, true},
        {"restore-swapped", true, true},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.point);
        // Kept copies from the previous moment are removed, so the counts below see only this
        // kill's.
        for (const QString& kept : keptDatabases())
            QFile::remove(dataFolder() + kept);
        exec("CREATE TABLE IF NOT EXISTS later (x); INSERT INTO later VALUES(1);");
        const QByteArray live = ReadAll(databasePath());

        ASSERT_TRUE(killedAt(moment.point, "restore", archive));

        ASSERT_TRUE(QFileInfo::exists(databasePath()));
        // Until the swap the database file holds the live bytes; from the swap on it holds the
        // archived ones.
        EXPECT_EQ(ReadAll(databasePath()), moment.swapped ? archived : live);
        ASSERT_EQ(keptDatabases().size(), moment.kept ? 1 : 0);
        if (moment.kept) {
            EXPECT_EQ(ReadAll(dataFolder() + keptDatabases().first()), live);
        }
        // The kept path is taken now because the tidy-up below may remove it.
        const QString kept = moment.kept ? dataFolder() + keptDatabases().first() : QString();

        // The next start finds its database and clears what the dead job left: a second name of the
        // live file goes with it. The database from before the restore, kept whole, stays, and the
        // operator is told where it is, once.
        recorder().clear();
        JobLeftovers::TidyAtStart(dataFolder(), backupFolder());
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
        EXPECT_EQ(ReadAll(databasePath()), moment.swapped ? archived : live);
        // The moment restore-kept shows the difference: a kept copy existed after the kill but
        // none remains after the tidy-up.
        EXPECT_EQ(keptDatabases().size(), moment.swapped ? 1 : 0);
        if (moment.swapped) {
            EXPECT_EQ(ReadAll(kept), live);
            EXPECT_EQ(
                recorder().texts(),
                QStringList{u"Базата данни отпреди възстановяване от архив е запазена във файла:\n\n"_s +
                            kept + u"\n\nПрограмата работи с базата данни "_s + databasePath() +
                            u". Ако запазеното копие не Ви е нужно, можете да го изтриете."_s});
        } else {
            EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u' ').toStdString();
        }
        recorder().clear();
        // A second start says nothing more and removes nothing more.
        JobLeftovers::TidyAtStart(dataFolder(), backupFolder());
        EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u' ').toStdString();
        EXPECT_EQ(keptDatabases().size(), moment.swapped ? 1 : 0);
        EXPECT_TRUE(doc().HoldsSessionLock());
        ASSERT_NE(db(), nullptr);
        // The table later is there when the swap had not happened, since the archive was taken
        // without it.
        EXPECT_EQ(value("SELECT count(*) FROM sqlite_master WHERE name = 'later';"),
                  moment.swapped ? u"0"_s : u"1"_s);
    }
}

// A restore onto a disk without room for the restored database keeps the old one and says why,
// from an archive of either kind.
TEST_F(JobFaultTest, RestoreOntoAFullDiskKeepsTheDatabaseAndSaysTheDiskIsFull) {
    // Ten thousand filler rows make the database far bigger than the 1 MiB of room given below, so
    // the restored copy cannot fit.
    growDatabase(10000);
    const QStringList archives{makeArchive(u"full.BZ2"_s), makeArchive(u"full.Z"_s)};
    exec("CREATE TABLE later (x); INSERT INTO later VALUES(1);");
    QString folder = dataFolder();
    // Drops the trailing separator, since the message names the folder without it.
    folder.chop(1);
    for (const QString& archive : archives) {
        SCOPED_TRACE(archive.toStdString());
        const QStringList printed = restoreOnSmallDisk(archive, 1024 * 1024);
        if (printed.isEmpty())
            GTEST_SKIP() << "no mount namespace for a small disk on this system";
        // Three lines: the message, "unchanged" from the comparison, and tormex.db as the folder's
        // only name, so no partial file stayed.
        EXPECT_EQ(printed,
                  (QStringList{u"MESSAGE: Програмата не успя да запише възстановената база данни. На "
                               u"диска с папката "_s +
                                   folder +
                                   u" няма достатъчно свободно място. Моля, освободете място и "
                                   u"опитайте отново. Базата данни не беше променена."_s,
                               u"unchanged"_s, u"tormex.db"_s}));
    }
}

// The kills alternate between the copying and the verifying points; after each kill the leftover
// total stays under three database sizes.
TEST_F(JobFaultTest, TenKilledBackupsLeaveNothingBehindAfterTheNextJob) {
    growDatabase(10000);
    const qint64 database = QFileInfo(databasePath()).size();
    for (int kill = 0; kill < 10; ++kill) {
        SCOPED_TRACE(kill);
        ASSERT_TRUE(killedAt(kill % 2 == 0 ? "backup-copied" : "backup-verifying", "backup"));
        // Each job clears what the one killed before it left: never more than one job's files.
        qint64 left = 0;
        EXPECT_FALSE(leftovers(&left).isEmpty());
        EXPECT_LT(left, 3 * database);
    }
    // A running job's file is held and stays.
    const QString running = dataFolder() + u"temp-backupjob-20250101120000.Held01"_s;
    WriteAll(running, "in use");
    // Hold keeps a descriptor open on the file, and while it is open the next job leaves the file
    // in place.
    const int hold = TemporaryFiles::Hold(running);
    ASSERT_GE(hold, 0);

    makeArchive(u"after.BZ2"_s);

    EXPECT_EQ(leftovers(), QStringList{QFileInfo(running).fileName()});
    ::close(hold);
    EXPECT_EQ(JobLeftovers::RemoveStale(dataFolder(), backupFolder()), QStringList{running});
    // Of the ten killed jobs' files nothing remains in the archive folder beside the new archive.
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files), QStringList{u"after.BZ2"_s});
    EXPECT_TRUE(recorder().texts().isEmpty());
}

// The database is missing, but a kept copy, a whole restored file and a partial one with a
// six-character suffix lie beside it.
TEST_F(JobFaultTest, MissingDatabaseBesideKeptAndRestoredFilesIsNamedBeforeANewOneIsOffered) {
    closeDoc();
    const QString kept = dataFolder() + u"tormex.db-20250301101500"_s;
    const QString whole = dataFolder() + u"temp-restorejob-20250301101500-restored"_s;
    const QString partial = dataFolder() + u"temp-restorejob-20250301101500-restored.Ab12Cd"_s;
    ASSERT_TRUE(QFile::rename(databasePath(), kept));
    ASSERT_TRUE(QFile::copy(kept, whole));
    WriteAll(partial, "half a database");

    // RemoveStale takes the partial file alone; the whole restored file and the kept copy stay.
    EXPECT_EQ(JobLeftovers::RemoveStale(dataFolder(), backupFolder()), QStringList{partial});
    // The answers are taken in order: OK for the message naming the two files, No for the second
    // one, after which GetDB gives no database and makes none.
    recorder().pushAnswer(mb::IdOk);
    recorder().pushAnswer(mb::IdNo);
    EXPECT_EQ(doc().GetDB(1), nullptr);

    ASSERT_EQ(recorder().count(), 2);
    // The whole restored file is named before the kept copy, one path per line.
    EXPECT_EQ(recorder().texts().first(),
              u"Базата данни "_s + databasePath() +
                  u" липсва, но в същата папка има файлове с данни на Brinvastel, останали от възстановяване "
                  u"от архив:\n\n"_s +
                  whole + u'\n' + kept +
                  u"\n\nАко желаете да продължите работа с някой от тях, затворете програмата и го "
                  u"преименувайте на tormex.db."_s);
    EXPECT_TRUE(recorder().texts().last().startsWith(u"Базата данни не може да бъде открита"_s));
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_TRUE(QFileInfo::exists(whole));
    EXPECT_FALSE(QFileInfo::exists(databasePath()));
}

// ---- The restore's swap ------------------------------------------------------------------------

TEST_F(JobFaultTest, SwapKeepsTheDatabaseNamedAndTheSessionLockHeldThroughout) {
    // The hook runs at each fault point of the restore, in this process, and records whether the
    // database file still has its name and whether the session lock is held, checked from both
    // sides.
    const QString archive = makeArchive(u"swap.BZ2"_s);
    exec("CREATE TABLE later (x);");
    QStringList seen;
    const ScopedHook faults(FaultPoints::SetHook, [&](const char* point) {
        int error = 0;
        // A second Acquire that succeeds would mean the lock was free to another holder.
        const bool lockFree = SessionLockFile::Acquire(lockPath(), &error) != nullptr;
        seen.append(QString::fromUtf8(point) +
                    (QFileInfo::exists(databasePath()) ? u" named"_s : u" gone"_s) +
                    (doc().HoldsSessionLock() && !lockFree ? u" locked"_s : u" open"_s));
    });

    const st_restore_job done = restore(archive);

    EXPECT_EQ(seen, QStringList({u"restore-unpacked named locked"_s, u"restore-kept named locked"_s,
                                 u"restore-swapped named locked"_s}));
    // The restored database opened: the replaced one went.
    EXPECT_TRUE(done.kept_database.isEmpty());
    EXPECT_TRUE(keptDatabases().isEmpty());
    // The restored file ends with the owner's read and write bits alone.
    EXPECT_EQ(Mode(databasePath()), 0600u);
}

// ---- Databases the program cannot use ----------------------------------------------------------

TEST_F(JobFaultTest, RestoreRefusesANewerOrForeignDatabaseAndChangesNothing) {
    // The newer database is a copy of the live one with a higher dbversion; the foreign one has a
    // settings table but lacks stocks and partners.
    const QString newer = tempPath() + u"/newer.db"_s;
    ASSERT_TRUE(QFile::copy(databasePath(), newer));
    // The connection is a temporary, closed at the end of the statement, so the file is complete
    // before it is archived; the block below does the same for the foreign one.
    OwnConnection(newer).exec("REPLACE INTO settings VALUES('dbversion', '25');");
    const QString foreign = tempPath() + u"/foreign.db"_s;
    {
        OwnConnection other(foreign);
        other.exec("CREATE TABLE settings (key_name TEXT, key_value TEXT);");
        other.exec("INSERT INTO settings VALUES('dbversion', '20');");
        other.exec("CREATE TABLE notes (text TEXT);");
    }
    const QString newerArchive = makeArchive(u"newer.BZ2"_s, newer);
    const QString foreignArchive = makeArchive(u"foreign.BZ2"_s, foreign);
    exec("CREATE TABLE later (x);");
    const QByteArray live = ReadAll(databasePath());
    const struct {
        QString archive;
        QString message;
    } cases[] = {
        {newerArchive, u"Архивът "_s + newerArchive +
                           u" съдържа база данни с версия 25, с която тази версия на Brinvastel не може да "
                           u"работи. Базата данни не беше променена."_s},
        {foreignArchive, u"Архивът "_s + foreignArchive +
                             u" не съдържа база данни на Brinvastel (липсват таблиците stocks, partners). "
                             u"Базата данни не беше променена."_s},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.archive.toStdString());
        recorder().clear();
        const st_restore_job done = restore(refused.archive);
        // Exactly one message, naming the archive, is shown for each refusal.
        EXPECT_EQ(recorder().texts(), QStringList{refused.message});
        EXPECT_EQ(ReadAll(databasePath()), live);
        EXPECT_TRUE(done.kept_database.isEmpty());
        EXPECT_TRUE(keptDatabases().isEmpty());
        // Nothing is left behind: no kept copy, no job file, and the live database with its table
        // later untouched.
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
        EXPECT_EQ(value("SELECT count(*) FROM sqlite_master WHERE name = 'later';"), u"1"_s);
    }
}

// ---- Write-ahead log -----------------------------------------------------------------------------

TEST_F(JobFaultTest, BackupOfADatabaseInWriteAheadLogModeHoldsEveryCommittedChange) {
    const QString walDatabase = tempPath() + u"/wal.db"_s;
    ASSERT_TRUE(QFile::copy(databasePath(), walDatabase));
    // The writer stays connected and never checkpoints: its changes live in the log alone.
    OwnConnection writer(walDatabase);
    EXPECT_EQ(writer.value("PRAGMA journal_mode=WAL;"), u"wal"_s);
    // With automatic checkpoints off the committed rows stay in the -wal file, as the size check
    // below confirms.
    writer.exec("PRAGMA wal_autocheckpoint=0;");
    writer.exec("CREATE TABLE later (x); INSERT INTO later VALUES(1); INSERT INTO later VALUES(2);");
    ASSERT_GT(QFileInfo(walDatabase + u"-wal"_s).size(), 0);

    // The writer is still open while the archive is made; the unpacked copy holding both rows
    // shows the log's contents went into the archive.
    const QString archive = makeArchive(u"wal.BZ2"_s, walDatabase);
    const QString unpacked = tempPath() + u"/unpacked.db"_s;
    ASSERT_EQ(doc().UnpackBz2Archive(archive, unpacked, 0, {}), 1);

    EXPECT_EQ(OwnConnection(unpacked).value("SELECT count(*) FROM later;"), u"2"_s);
    EXPECT_TRUE(recorder().texts().isEmpty());
}

TEST_F(JobFaultTest, DatabaseLeftInWriteAheadLogModeIsOpenedWithARollbackJournal) {
    // Closed first so that the test's own connection can switch the file to write-ahead log mode,
    // which stays recorded in the file.
    closeDoc();
    EXPECT_EQ(OwnConnection(databasePath()).value("PRAGMA journal_mode=WAL;"), u"wal"_s);

    ASSERT_NE(db(), nullptr);

    // Opening through the document switches the file back to the delete journal, and a write then
    // makes no -wal file.
    EXPECT_EQ(value("PRAGMA journal_mode;"), u"delete"_s);
    exec("CREATE TABLE later (x);");
    EXPECT_FALSE(QFileInfo::exists(databasePath() + u"-wal"_s));
    EXPECT_TRUE(recorder().texts().isEmpty());
}

// ---- Cancelled checks ----------------------------------------------------------------------------

TEST_F(JobFaultTest, IntegrityChecksOfVerificationAndRestoreStopOnCancel) {
    growDatabase(20000);
    const QString archive = makeArchive(u"check.BZ2"_s);
    exec("CREATE TABLE later (x);");
    const QByteArray live = ReadAll(databasePath());

    // The hook sets the cancel event as soon as the backup reaches its verifying point; the job
    // then answers 0 and leaves no archive.
    ScopedHook faults(FaultPoints::SetHook, [this](const char* point) {
        if (qstrcmp(point, "backup-verifying") == 0)
            doc().GetCancelEvent()->Set();
    });
    st_backup_job job;
    job.type = 1;
    job.verify = 1;
    job.integrity = 1;
    job.destination = backupFolder() + u"cancelled.BZ2"_s;
    job.wait = 1;
    EXPECT_EQ(doc().StartBackupJob(job), 0);
    EXPECT_FALSE(QFileInfo::exists(job.destination));
    // The hook is removed so the restore below runs without it.
    faults.restore();

    // The restore's check starts with the bar in its running mode.
    QObject receiver;
    // A direct connection runs the slot on the emitting thread at once, so the cancel is set
    // before the check goes on.
    QObject::connect(
        &doc(), &CBrinvastelDoc::restoreProgress, &receiver,
        [this](int code, qint64, const QString&) {
            if (code == JobProgress::MarqueeOn)
                doc().GetCancelEvent()->Set();
        },
        Qt::DirectConnection);
    // A cancelled restore keeps the live bytes, leaves no files and shows no message.
    const st_restore_job done = restore(archive);
    EXPECT_TRUE(done.kept_database.isEmpty());
    EXPECT_EQ(ReadAll(databasePath()), live);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    EXPECT_TRUE(recorder().texts().isEmpty());
}

// ---- Files of the user's own --------------------------------------------------------------------

TEST_F(JobFaultTest, FilesOfTheProgramArePrivateToTheUser) {
    ASSERT_NE(db(), nullptr);
    const QString archive = makeArchive(u"private.BZ2"_s);
    QString out;
    int rc = SQLITE_ERROR;
    // Reporting a database error writes a log ending in -sqlerr.txt into the data folder; its
    // mode, the archive's and the lock file's must all be 0600.
    CBrinvastelDoc::ReportDBError(&out, &rc, "no such table: x", 0, 0, 1);
    const QStringList logs = QDir(dataFolder()).entryList({u"*-sqlerr.txt"_s}, QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(Mode(dataFolder() + logs.first()), 0600u);
    EXPECT_EQ(Mode(archive), 0600u);
    EXPECT_EQ(Mode(lockPath()), 0600u);

    // A database made afresh in a data folder made afresh.
    closeDoc();
    QDir(dataFolder()).removeRecursively();
    // GetDBFolder makes the removed folder again, with mode 0700, and answers its path.
    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(0), dataFolder());
    EXPECT_EQ(Mode(dataFolder()), 0700u);
    ASSERT_EQ(doc().CreateNewDatabase(), 1);
    EXPECT_EQ(Mode(databasePath()), 0600u);
}

} // namespace
