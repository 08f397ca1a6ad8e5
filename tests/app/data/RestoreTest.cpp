/*
 * Tests restoring the database from a compressed archive. It covers the document's background
 * restore job, the restore dialog, and the pure rules for archive kind, control states, messages
 * and whether a restart is needed. The fixture makes archives of the live database through the
 * backup job, starts a restore into the data folder, and waits until the document reports no job
 * running, while it records every progress code and phase text the document emits. Each test then
 * compares the database file byte for byte with the archived or live copy and checks that no kept
 * old database and no temporary file is left in the data folder. Damaged archives, a cancel and a
 * database that cannot be set aside must each leave the live file as it was.
 */
#include "app/data/BackupRestoreDlg.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/JobProgress.h"
#include "app/data/RestoreRules.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_backup_job.h"
#include "app/data/records/st_restore_job.h"
#include "platform/Event.h"
#include "platform/Profile.h"
#include "platform/ZlibEngine.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Waiting.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

class RestoreTest : public DatabaseFixture {
protected:
    // The backup folder has to exist and be stored in the settings before any archive is made;
    // makeArchive writes there, and the dialog test expects the file dialog to open in it.
    RestoreTest() {
        QDir().mkpath(backupFolder());
        Profile::WriteString(Profile::Settings, u"BackupDir"_s, backupFolder());
        // This non-admin user becomes the current user; a successful restore is expected to report
        // these same password and permissions strings in password_after and permissions_after.
        exec("INSERT INTO users (username, password, is_admin, permissions) VALUES('ivan', 'digest', 0, "
             "'1011');");
        doc().SetCurrentUser(u"ivan"_s);
        // m_receiver is the context object, so with the default connection a signal emitted from
        // another thread is queued; codes can therefore arrive after the job has ended, which is
        // why tests wait on m_codes instead of reading it at once.
        QObject::connect(&doc(), &CBrinvastelDoc::restoreProgress, &m_receiver,
                         [this](int code, qint64, const QString& text) {
                             m_codes.append(code);
                             // Only PhaseText events keep their text, so m_texts.last() is the
                             // last phase text sent.
                             if (code == JobProgress::PhaseText)
                                 m_texts.append(text);
                         });
    }

    QString backupFolder() const { return tempPath() + u"/archives/"_s; }
    // The archive of the database as it is now, of the kind (1 ".BZ2", 0 ".Z").
    QString makeArchive(int type) {
        st_backup_job job;
        job.type = type;
        job.verify = 1;
        job.integrity = 1;
        // Every call names the same file, but a second archive of the same kind is written under a
        // distinguishing ending while this function still returns the plain name (see the test at
        // 502).
        job.destination = backupFolder() + (type == 1 ? u"archive.BZ2"_s : u"archive.Z"_s);
        job.wait = 1;
        EXPECT_EQ(doc().StartBackupJob(job), 1);
        return job.destination;
    }
    void growDatabase(int rows) {
        exec("CREATE TABLE IF NOT EXISTS filler (id INTEGER, name TEXT, data TEXT);");
        // The recursive CTE inserts rows rows of 150 random bytes hex-encoded to 300 characters
        // each; 3000 rows give about 900,000 characters. %% survives Format as the % modulo
        // operator that SQLite needs.
        exec(SqlGateway::Format(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
            "INSERT INTO filler SELECT i, 'item ' || (i %% 977), hex(randomblob(150)) FROM n;",
            rows));
    }
    // Starts the restore of the archive into the database folder and waits for its end.
    st_restore_job restore(const QString& archive, int type) {
        const st_restore_job job = doc().PrepareRestoreJob(type, 1, archive, dataFolder());
        // IsBackupRunning is 1 right after the start because the restore runs in the background
        // under the same running flag that waitForTheEnd polls until it drops to 0.
        EXPECT_EQ(doc().StartRestoreJob(job), 1);
        EXPECT_EQ(doc().IsBackupRunning(), 1);
        waitForTheEnd();
        return doc().GetRestoreJob();
    }
    void waitForTheEnd() {
        ASSERT_TRUE(WaitUntil([this] { return doc().IsBackupRunning() == 0; }));
    }
    // What a restore leaves beside the database: the kept old files and temporary files.
    QStringList keptDatabases() const {
        // The pattern matches the database file name followed by '-' and a timestamp starting with
        // 2, the form of the kept copies built at 636.
        return QDir(dataFolder()).entryList({u"tormex.db-2*"_s}, QDir::Files);
    }
    QStringList leftovers() const {
        // QDir::Dirs is included so that a leftover temporary folder is caught as well as
        // temporary files.
        return QDir(dataFolder()).entryList({u"temp-*"_s, u"TMP*"_s}, QDir::Files | QDir::Dirs);
    }

    QObject m_receiver;
    QList<int> m_codes;
    QStringList m_texts;
};

// The parameter is the archive type: 0 for ".Z", 1 for ".BZ2", both run through the instantiation
// at 493.
class RestoreArchiveKind : public RestoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(RestoreArchiveKind, RestoredDatabaseIsTheArchivedOneByteForByteAndNoCopyOfTheReplacedOneRemains) {
    const int type = GetParam();
    growDatabase(3000);
    const QString archive = makeArchive(type);
    const QByteArray archived = ReadAll(databasePath());
    // Changing the schema after archiving makes the live bytes differ from the archived ones; the
    // ASSERT_NE keeps a restore that did nothing from passing.
    exec("CREATE TABLE later (x); INSERT INTO later VALUES(1);");
    const QByteArray replaced = ReadAll(databasePath());
    ASSERT_NE(archived, replaced);

    const st_restore_job done = restore(archive, type);

    EXPECT_EQ(ReadAll(databasePath()), archived);
    // The restored database is in place and opens: the replaced one is deleted.
    EXPECT_TRUE(keptDatabases().isEmpty()) << keptDatabases().join(u' ').toStdString();
    // The job reports no kept database because the replaced file is deleted once the restored one
    // is in place and opens.
    EXPECT_TRUE(done.kept_database.isEmpty());
    EXPECT_EQ(RestoreRules::CompletionText(done), u"Възстановяването приключи."_s);
    // Archive and live database share one schema version, so both figures match and no restart
    // follows.
    EXPECT_EQ(done.version_before, 24);
    EXPECT_EQ(done.version_after, 24);
    EXPECT_EQ(done.password_after, u"digest"_s);
    EXPECT_EQ(done.permissions_after, u"1011"_s);
    EXPECT_EQ(done.restart_needed, 0);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    // Progress arrives through the event loop, so RestoreDone can come after IsBackupRunning has
    // already dropped; waiting avoids that race.
    ASSERT_TRUE(
        WaitUntil([this] { return !m_codes.isEmpty() && m_codes.last() == JobProgress::RestoreDone; }));
    EXPECT_FALSE(m_codes.contains(JobProgress::RestoreFailed));
    EXPECT_EQ(m_texts.last(), u"Възстановяването приключи."_s);
    // The document works on the restored file.
    EXPECT_EQ(value("SELECT count(*) FROM sqlite_master WHERE name = 'later';"), u"0"_s);
    EXPECT_TRUE(doc().HoldsSessionLock());
    EXPECT_TRUE(recorder().texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ZlibAndBzip2, RestoreArchiveKind, ::testing::Values(0, 1));

// Two archives made into one name: the second took a distinguishing ending, and each restores its
// own database.
TEST_F(RestoreTest, ArchivesUnderADistinguishingEndingAreRestoredEach) {
    const QString first = makeArchive(1);
    const QByteArray firstDatabase = ReadAll(databasePath());
    exec("CREATE TABLE later (x); INSERT INTO later VALUES(1);");
    const QByteArray secondDatabase = ReadAll(databasePath());
    // The second archive gets a distinguishing ending, yet the returned path is the name that was
    // asked for, which is why the real name is built by hand below.
    ASSERT_EQ(makeArchive(1), first);
    const QString second = backupFolder() + u"archive-2.BZ2"_s;
    EXPECT_EQ(QDir(backupFolder()).entryList({u"*.Z"_s, u"*.BZ2"_s}, QDir::Files, QDir::Name),
              (QStringList{u"archive-2.BZ2"_s, u"archive.BZ2"_s}));
    // The distinguishing ending keeps the ".BZ2" extension, so the archive kind is still
    // recognised.
    ASSERT_EQ(RestoreRules::ArchiveTypeOfPath(second), 1);

    // Restoring the newer archive first and then the older one shows that each file holds its own
    // database, even when the restore writes over a file that the previous restore produced.
    restore(second, 1);
    EXPECT_EQ(ReadAll(databasePath()), secondDatabase);
    restore(first, 1);
    EXPECT_EQ(ReadAll(databasePath()), firstDatabase);
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u' ').toStdString();
}

TEST_F(RestoreTest, NobodyLoggedInNeedsNoRestartForAnArchiveOfTheSameVersion) {
    // The session as it starts: nobody logged in, the built-in administrator.
    st_user nobody;
    nobody.is_admin = 1;
    doc().RestoreSessionUser(nobody);
    const QString archive = makeArchive(1);

    const st_restore_job done = restore(archive, 1);

    // No restart is needed, and the session user stays empty after the restore.
    EXPECT_EQ(done.restart_needed, 0);
    EXPECT_EQ(RestoreRules::CompletionText(done), u"Възстановяването приключи."_s);
    EXPECT_TRUE(doc().GetCurrentUser().username.isEmpty());
}

TEST_F(RestoreTest, DamagedArchiveIsRefusedWithNothingChanged) {
    // Both kinds are archived from one database, so the damaged variants below differ only in
    // their damage.
    const QByteArray bz2 = ReadAll(makeArchive(1));
    const QByteArray zlib = ReadAll(makeArchive(0));
    // A sound zlib archive of a file that is no database.
    WriteAll(tempPath() + u"/notes.txt"_s, QByteArray(20000, 'n'));
    Event never(true);
    ZlibEngine engine;
    // A sound zlib stream of plain bytes unpacks fine but does not open as a database, which
    // selects the second message instead of the first.
    ASSERT_EQ(engine.compress(tempPath() + u"/notes.txt"_s, backupFolder() + u"notes.Z"_s, 7, never), 0);
    const QByteArray notDatabase = ReadAll(backupFolder() + u"notes.Z"_s);
    exec("CREATE TABLE later (x);");
    const QByteArray live = ReadAll(databasePath());

    QByteArray flipped = zlib;
    // XOR with 0x20 flips one bit of the middle byte and keeps the size unchanged.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x20);
    // What the operator is told: the archive cannot be unpacked, or holds no database.
    const QString unpackable = u"Архивът %1 е повреден или не е архив на Brinvastel. Базата данни не беше "
                               u"променена."_s;
    const QString noDatabase = u"Архивът %1 не съдържа база данни, която програмата може да отвори. Базата "
                               u"данни не беше променена."_s;
    const struct {
        const char* name;
        int type;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"bzip2 cut short", 1, bz2.left(bz2.size() / 2), unpackable},
        {"bzip2 followed by other bytes", 1, bz2 + "garbage", unpackable},
        {"zlib cut short", 0, zlib.left(zlib.size() - 3), unpackable},
        {"zlib with a byte changed", 0, flipped, unpackable},
        {"zlib of a file that is no database", 0, notDatabase, noDatabase},
        {"no archive at all", 1, QByteArray("hello"), unpackable},
    };
    // Each case overwrites one file per kind, and the codes and messages are cleared so that a
    // case sees only its own.
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        m_codes.clear();
        recorder().clear();
        const QString archive = backupFolder() + u"damaged"_s + (damaged.type == 1 ? u".BZ2"_s : u".Z"_s);
        WriteAll(archive, damaged.bytes);
        const st_restore_job done = restore(archive, damaged.type);
        // Exactly one message is shown, with %1 replaced by the archive path.
        EXPECT_EQ(recorder().texts(), QStringList{damaged.message.arg(archive)});
        EXPECT_EQ(ReadAll(databasePath()), live);
        EXPECT_TRUE(done.kept_database.isEmpty());
        EXPECT_TRUE(keptDatabases().isEmpty());
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
        // RestoreFailed is queued like the other codes, so the test waits for it.
        ASSERT_TRUE(WaitUntil([this] { return m_codes.contains(JobProgress::RestoreFailed); }));
        EXPECT_FALSE(m_codes.contains(JobProgress::RestoreDone));
        // The table made before the restore is still there, so the document reopened the live
        // database.
        EXPECT_EQ(value("SELECT count(*) FROM sqlite_master WHERE name = 'later';"), u"1"_s);
    }
}

// Why the restored database could not be written into its folder, as the operator reads it.
TEST(RestoreRulesTest, WriteFailureSaysWhy) {
    const QString start = u"Програмата не успя да запише възстановената база данни"_s;
    const QString end = u" Базата данни не беше променена."_s;
    const struct {
        int error;
        QString text;
    } cases[] = {
        {ENOSPC,
         start +
             u". На диска с папката /data няма достатъчно свободно място. Моля, освободете място и опитайте "
             u"отново."_s +
             end},
        {EACCES, start + u", тъй като нямате право за запис в папката /data."_s + end},
        {EROFS, start + u", тъй като нямате право за запис в папката /data."_s + end},
        {EIO, start + u" в папката /data (системна грешка 5)."_s + end},
        {0, start + u" в папката /data."_s + end},
    };
    // ENOSPC, EACCES and EROFS each have their own wording, with EACCES and EROFS sharing one;
    // another nonzero error such as EIO puts its number in the text, and 0 names only the folder.
    for (const auto& failure : cases)
        EXPECT_EQ(RestoreRules::WriteFailureText(u"/data"_s, failure.error, -1), failure.text)
            << failure.error;
}

TEST_F(RestoreTest, CancelDuringTheUnpackingLeavesTheDatabaseAsItWas) {
    // Both kinds run in one test on the same database, so the table is created with IF NOT EXISTS
    // for the second pass.
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type);
        const QString archive = makeArchive(type);
        exec("CREATE TABLE IF NOT EXISTS later (x);");
        const QByteArray live = ReadAll(databasePath());
        QObject trigger;
        // Qt::DirectConnection runs the lambda in the emitting thread at the moment PhaseStart is
        // sent, so the cancel is set before unpacking goes on; a queued call would arrive too
        // late.
        QObject::connect(
            &doc(), &CBrinvastelDoc::restoreProgress, &trigger,
            [this](int code, qint64, const QString&) {
                if (code == JobProgress::PhaseStart)
                    doc().GetCancelEvent()->Set();
            },
            Qt::DirectConnection);
        m_codes.clear();
        const st_restore_job done = restore(archive, type);
        EXPECT_EQ(ReadAll(databasePath()), live);
        EXPECT_TRUE(keptDatabases().isEmpty());
        EXPECT_TRUE(leftovers().isEmpty());
        // A cancelled restore reports neither failure nor completion.
        EXPECT_FALSE(m_codes.contains(JobProgress::RestoreFailed));
        EXPECT_FALSE(m_codes.contains(JobProgress::RestoreDone));
        EXPECT_EQ(done.restart_needed, 0);
    }
}

TEST_F(RestoreTest, DatabaseThatCannotBeSetAsideIsReopenedUntouched) {
    const QString archive = makeArchive(1);
    exec("CREATE TABLE later (x);");
    const QByteArray live = ReadAll(databasePath());
    // A kept database of the same name (made within the same seconds) is never overwritten: the
    // live one then cannot be set aside.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    // Four names cover the current second and the next three; if now is 12:00:00, the names for
    // :00 to :03 already exist, so any stamp the restore takes in that window is taken.
    for (int second = 0; second < 4; ++second) {
        taken.append(databasePath() + u'-' + now.addSecs(second).toString(u"yyyyMMddHHmmss"_s));
        WriteAll(taken.last(), "an older kept database");
    }

    const st_restore_job done = restore(archive, 1);

    EXPECT_EQ(ReadAll(databasePath()), live);
    // None of the taken names may be overwritten by the restore.
    for (const QString& kept : taken)
        EXPECT_EQ(ReadAll(kept), "an older kept database");
    EXPECT_TRUE(done.kept_database.isEmpty());
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_EQ(
        recorder().texts(),
        QStringList{u"Програмата не успя да възстанови архива върху целевата база данни, тъй като тя е "
                    u"заета от друг потребител или процес.\r\n\r\nМоля, уверете се, че никой друг освен "
                    u"Вас не използва базата данни и повторете операцията."_s});
    EXPECT_EQ(m_codes.last(), JobProgress::RestoreFailed);
    EXPECT_EQ(value("SELECT count(*) FROM sqlite_master WHERE name = 'later';"), u"1"_s);
    // After the failed attempt the document holds its session lock on the live database again.
    EXPECT_TRUE(doc().HoldsSessionLock());
}

// ---- The dialog ----------------------------------------------------------------------------

class RestoreDialogTest : public RestoreTest {
protected:
    // The dialog is shown and waited for until exposed, so that simulated clicks reach live
    // widgets.
    RestoreDialogTest() : m_dialog(&doc(), nullptr) {
        m_dialog.show();
        EXPECT_TRUE(WaitForExposed(&m_dialog));
    }
    // Controls are found by object name, which is their numeric id written as text.
    template <typename Widget> Widget* control(int id) {
        return m_dialog.findChild<Widget*>(QString::number(id));
    }
    // Buttons are found by caption because the run button changes its caption while a restore runs
    // (see the ControlsFor cases).
    QPushButton* button(const QString& text) {
        for (QPushButton* candidate : m_dialog.findChildren<QPushButton*>()) {
            if (candidate->text() == text)
                return candidate;
        }
        return nullptr;
    }
    void chooseArchive(const QString& path) {
        fileDialogs().push(path);
        QTest::mouseClick(control<QPushButton>(BackupRestoreDlg::IDC_CHOOSE_ARCHIVE), Qt::LeftButton);
    }

    BackupRestoreDlg m_dialog;
};

TEST_F(RestoreDialogTest, OperatorRestoresAnArchiveAndNoCopyOfTheOldDatabaseRemains) {
    const QString archive = makeArchive(1);
    const QByteArray archived = ReadAll(databasePath());
    exec("CREATE TABLE later (x);");
    EXPECT_EQ(m_dialog.windowTitle(), u"Възстановяване от архив"_s);
    EXPECT_EQ(control<QLabel>(BackupRestoreDlg::IDC_TARGET_LABEL)->text(),
              u" РАЗАРХИВИРАНЕ В: "_s + dataFolder());
    EXPECT_TRUE(control<QCheckBox>(BackupRestoreDlg::IDC_VERIFY_ARCHIVE)->isChecked());
    ASSERT_NE(button(u"Изпълни"_s), nullptr);
    // The run button stays disabled until an archive is chosen.
    EXPECT_FALSE(button(u"Изпълни"_s)->isEnabled());

    chooseArchive(archive);
    // The file dialog opens in the BackupDir that the fixture stored in the settings.
    EXPECT_EQ(fileDialogs().requests().last().defaultPath, backupFolder());
    EXPECT_EQ(fileDialogs().requests().last().filter, u"Архиви на BRINVASTEL (*.z; *.bz2)|*.z; *.bz2||"_s);
    // The label shows only the archive's file name, not its folder.
    EXPECT_EQ(control<QLabel>(BackupRestoreDlg::IDC_ARCHIVE_LABEL)->text(), u" ИЗБРАН АРХИВ: archive.BZ2"_s);
    ASSERT_TRUE(button(u"Изпълни"_s)->isEnabled());
    QTest::mouseClick(button(u"Изпълни"_s), Qt::LeftButton);
    // The dialog closes itself when the restore ends, so waiting on its visibility also waits for
    // the background job.
    ASSERT_TRUE(WaitUntil([this] { return !m_dialog.isVisible(); }));

    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ReadAll(databasePath()), archived);
    EXPECT_TRUE(keptDatabases().isEmpty());
    EXPECT_EQ(recorder().texts(), QStringList{u"Възстановяването приключи."_s});
    // Completion is announced in an information box with only an OK button.
    EXPECT_EQ(recorder().last().flags, mb::Ok | mb::IconInformation);
}

TEST_F(RestoreDialogTest, UnsupportedFileKeepsTheArchiveChosenBeforeWithItsKind) {
    const QString archive = makeArchive(1);
    const QByteArray archived = ReadAll(databasePath());
    exec("CREATE TABLE later (x);");
    chooseArchive(archive);
    // A ".zip" path has archive type -1, so the choice is refused with a message, and the earlier
    // archive and its kind stay chosen; the run below restores that ".BZ2".
    chooseArchive(backupFolder() + u"other.zip"_s);
    EXPECT_EQ(recorder().texts(),
              QStringList{u"Файловият формат на избрания архив не е сред поддържаните от "
                          u"Brinvastel. Моля, изберете архив, създаден от Brinvastel."_s});
    EXPECT_EQ(control<QLabel>(BackupRestoreDlg::IDC_ARCHIVE_LABEL)->text(), u" ИЗБРАН АРХИВ: archive.BZ2"_s);
    QTest::mouseClick(button(u"Изпълни"_s), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([this] { return !m_dialog.isVisible(); }));
    EXPECT_EQ(ReadAll(databasePath()), archived);
}

TEST_F(RestoreDialogTest, OperatorInterruptsARunningRestore) {
    // 60000 rows give about 18,000,000 characters of hex text, so the restore is still running
    // when the interrupt is clicked.
    growDatabase(60000);
    const QString archive = makeArchive(1);
    exec("CREATE TABLE later (x);");
    const QByteArray live = ReadAll(databasePath());
    chooseArchive(archive);
    QTest::mouseClick(button(u"Изпълни"_s), Qt::LeftButton);
    // While the job runs, the run button carries the interrupt caption and the choose button is
    // disabled.
    ASSERT_NE(button(u"Прекъсни"_s), nullptr);
    EXPECT_FALSE(control<QPushButton>(BackupRestoreDlg::IDC_CHOOSE_ARCHIVE)->isEnabled());

    // The answer is queued before the click so that the confirmation question is answered yes.
    recorder().pushAnswer(mb::IdYes);
    QTest::mouseClick(button(u"Прекъсни"_s), Qt::LeftButton);
    EXPECT_EQ(recorder().texts(),
              QStringList{u"Програмата обработва задача, свързана с архивирането на Вашите "
                          u"данни. Желаете ли да прекъснете изпълнението на задачата?"_s});
    // Once the operator confirms, the job has already stopped by the time the click returns.
    EXPECT_EQ(doc().IsBackupRunning(), 0);
    EXPECT_EQ(control<QLabel>(BackupRestoreDlg::IDC_STATUS_LINE)->text(),
              u"Възстановяването беше прекъснато от потребителя"_s);
    EXPECT_TRUE(m_dialog.isVisible());
    ASSERT_NE(button(u"Изпълни"_s), nullptr);
    // What the job sent before it stopped is delivered now: none of it changes the line.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(control<QLabel>(BackupRestoreDlg::IDC_STATUS_LINE)->text(),
              u"Възстановяването беше прекъснато от потребителя"_s);
    EXPECT_EQ(ReadAll(databasePath()), live);
    EXPECT_TRUE(leftovers().isEmpty());
}

// ---- The rules -----------------------------------------------------------------------------

TEST(RestoreRules, ArchiveKindComesFromTheExtensionInAnyCase) {
    // Only the last path component's extension counts, in any letter case: "/a.Z/x" has none and
    // gives -1, as do unsupported extensions.
    const struct {
        const char* path;
        int type;
    } cases[] = {{"/a/BV20250302140307.BZ2", 1},
                 {"/a/x.bz2", 1},
                 {"/a/x.Z", 0},
                 {"/a/x.z", 0},
                 {"/a/x.zip", -1},
                 {"/a/x.gz", -1},
                 {"/a/x", -1},
                 {"/a.Z/x", -1}};
    for (const auto& file : cases)
        EXPECT_EQ(RestoreRules::ArchiveTypeOfPath(QString::fromUtf8(file.path)), file.type) << file.path;
}

TEST(RestoreRules, ControlsFollowTheStateAndTheChoice) {
    // When idle, choosing and the verify box are enabled and run needs a chosen file; while
    // running, both are disabled and run stays enabled with the interrupt caption whether or not a
    // file is named.
    const struct {
        bool running;
        const char* file;
        bool chooseAndBox;
        bool run;
        const char* caption;
    } cases[] = {
        {false, "", true, false, "Изпълни"},
        {false, "a.Z", true, true, "Изпълни"},
        {true, "a.Z", false, true, "Прекъсни"},
        {true, "", false, true, "Прекъсни"},
    };
    for (const auto& state : cases) {
        const RestoreRules::Controls controls =
            RestoreRules::ControlsFor(state.running, QString::fromUtf8(state.file), u"/data/"_s);
        EXPECT_EQ(controls.archiveButton, state.chooseAndBox);
        EXPECT_EQ(controls.verifyBox, state.chooseAndBox);
        EXPECT_EQ(controls.run, state.run);
        EXPECT_EQ(controls.runCaption, QString::fromUtf8(state.caption));
    }
    // An empty target folder keeps run disabled even with an archive chosen.
    EXPECT_FALSE(RestoreRules::ControlsFor(false, u"a.Z"_s, {}).run);
}

TEST(RestoreRules, RestartIsNeededWhenTheSessionNoLongerMatchesTheDatabase) {
    st_restore_job same;
    same.accounts_before = same.accounts_after = 1;
    same.password_before = same.password_after = u"d"_s;
    same.permissions_before = same.permissions_after = u"101"_s;
    // A job whose before and after fields all match needs no restart when the second argument is
    // true and needs one when it is false.
    EXPECT_EQ(RestoreRules::IsRestartNeeded(same, true), 0);
    EXPECT_EQ(RestoreRules::IsRestartNeeded(same, false), 1);

    const struct {
        const char* name;
        void (*change)(st_restore_job&);
    } changes[] = {
        {"older schema", [](st_restore_job& job) { job.version_after = 22; }},
        {"accounts came into use", [](st_restore_job& job) { job.accounts_before = 0; }},
        {"another password", [](st_restore_job& job) { job.password_after = u"e"_s; }},
        {"other rights", [](st_restore_job& job) { job.permissions_after = u"100"_s; }},
    };
    // Each case changes one field of the matching job, and any one mismatch is enough to need a
    // restart.
    for (const auto& change : changes) {
        st_restore_job job = same;
        change.change(job);
        EXPECT_EQ(RestoreRules::IsRestartNeeded(job, true), 1) << change.name;
    }

    st_restore_job restart = same;
    restart.restart_needed = 1;
    // With restart_needed set, the completion text gains a second sentence after the plain one.
    EXPECT_EQ(RestoreRules::CompletionText(restart),
              u"Възстановяването приключи. Моля, рестартирайте програмата."_s);
}

} // namespace
