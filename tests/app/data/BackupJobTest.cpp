/*
 * Runs backup jobs on the fixture's database through the document's StartBackupJob and checks what
 * they leave behind: archive files in the configured folder, no temp-* or TMP* leftovers in the
 * data folder, the recorded messages and the progress signals. Job builds a record with integrity,
 * date recording, report and progress switched on, and the tests vary the archive kind,
 * verification and whether the call waits. When waiting is on, the call returns the job's result;
 * otherwise the test polls IsBackupRunning. bzip2 and Python's zlib unpack the archives to prove
 * they hold the database's exact bytes. Cancellation comes either from CancelBackupJob or from
 * setting the cancel event in a progress handler on the job's thread, and a fault hook lets a test
 * see the job waiting for a lock.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/FaultPoints.h"
#include "app/data/JobProgress.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_backup_job.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "sqlite2/sqlite.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <map>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// What an outside tool makes of an archive: bzip2's own test, and the bytes that bzip2 or Python's
// zlib unpack from it.
bool Bzip2Accepts(const QString& archive) {
    // bzip2 -t exits with 0 when the whole archive decodes without error.
    return QProcess::execute(u"bzip2"_s, {u"-t"_s, archive}) == 0;
}

QByteArray UnpackedByTool(const QString& archive) {
    QProcess process;
    // Names ending in .BZ2 go to bzip2; any other name is read whole by Python and decompressed as
    // one zlib stream.
    if (archive.endsWith(u".BZ2"_s)) {
        process.start(u"bzip2"_s, {u"-dc"_s, archive});
    } else {
        process.start(u"python3"_s,
                      {u"-c"_s,
                       u"import sys, zlib\n"
                       u"sys.stdout.buffer.write(zlib.decompress(open(sys.argv[1], 'rb').read()))"_s,
                       archive});
    }
    process.waitForFinished(Waiting::HangGuardMs);
    // A failed or timed-out tool yields an empty array, which then mismatches the non-empty
    // database bytes, and the hang guard bounds the wait.
    return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
}

// As the tests use it, kind 1 gives a .BZ2 archive, 0 a .Z one, and -1 takes the kind from the
// settings. verify -1 leaves verification to the auto-verify setting or to a question. wait 1
// makes StartBackupJob return the job's result, while wait 0 returns 1 while the job is still
// running.
st_backup_job Job(int type, int verify, int wait) {
    st_backup_job job;
    job.type = type;
    job.verify = verify;
    job.integrity = 1;
    job.record_date = 1;
    job.report = 1;
    job.progress = 1;
    job.wait = wait;
    return job;
}

class BackupJobTest : public DatabaseFixture {
protected:
    // Every test starts with an existing archive folder stored as BackupDir with its trailing
    // slash. The folder-check cases show that the same path without the slash is refused.
    BackupJobTest() {
        QDir().mkpath(backupFolder());
        Profile::WriteString(Profile::Settings, u"BackupDir"_s, backupFolder());
    }

    QString backupFolder() const { return tempPath() + u"/archives/"_s; }
    QStringList archives() const { return QDir(backupFolder()).entryList(QDir::Files); }
    // Whatever a job left in its temporary folder.
    QStringList leftovers() const {
        return QDir(dataFolder())
            .entryList({u"temp-*"_s, u"TMP*"_s}, QDir::Files | QDir::Dirs | QDir::Hidden);
    }
    // Several megabytes of rows, so that every phase of a job takes many blocks.
    void growDatabase(int rows) {
        // Each row holds 150 random bytes as 300 hex characters, so 2000 rows add about 600 KB and
        // 60000 about 18 MB of data that compresses poorly. The doubled %% leaves a single % in
        // the SQL after Format.
        exec("CREATE TABLE IF NOT EXISTS filler (id INTEGER, name TEXT, data TEXT);");
        exec(SqlGateway::Format(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
            "INSERT INTO filler SELECT i, 'item ' || (i %% 977), hex(randomblob(150)) FROM n;",
            rows));
    }
    // Every progress message, in the order the main window receives them.
    void recordProgress() {
        // m_receiver lives on the test thread, so signals sent from the job's thread arrive
        // queued. The list fills only as events are processed, hence the waits and
        // sendPostedEvents before it is read.
        QObject::connect(&doc(), &CBrinvastelDoc::backupProgress, &m_receiver,
                         [this](int code, qint64 number, const QString& text) {
                             m_progress.append({code, number, text});
                         });
    }
    QStringList phaseTexts() const {
        QStringList texts;
        for (const Progress& message : m_progress) {
            if (message.code == JobProgress::PhaseStart)
                texts.append(message.text);
        }
        return texts;
    }
    // A database file of another program: it opens, but holds no version row.
    QString foreignDatabase() {
        const QString path = tempPath() + u"/foreign.db"_s;
        // Created with a table of its own and no version row, so the job's verification does not
        // accept it as a database of the program.
        sqlite* db = sqlite_open(QFile::encodeName(path).constData(), 0, nullptr);
        EXPECT_TRUE(
            SqlGateway::TryExec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES('x');").ok());
        sqlite_close(db);
        return path;
    }

    struct Progress {
        int code;
        qint64 number;
        QString text;
    };
    QObject m_receiver;
    QList<Progress> m_progress;
};

class BackupArchiveKind : public BackupJobTest, public ::testing::WithParamInterface<int> {};

TEST_P(BackupArchiveKind, ArchiveOfTheDatabaseIsReadByTheStandardToolsByteForByte) {
    const int type = GetParam();
    growDatabase(2000);
    // An old date in archive_last_time lets the test see the job overwrite it with today's date.
    exec("REPLACE INTO settings (key_name, key_value) VALUES('archive_last_time', '20000101');");
    recordProgress();
    const QByteArray database = ReadAll(databasePath());

    // A waiting job with verification on returns 1 only after the archive is written and checked.
    ASSERT_EQ(doc().StartBackupJob(Job(type, 1, 1)), 1);

    ASSERT_EQ(archives().size(), 1);
    const QString name = archives().first();
    // The name is BV, then a 14-digit stamp, then the extension of the chosen kind.
    EXPECT_TRUE(
        QRegularExpression(type == 1 ? u"^BV\\d{14}\\.BZ2$"_s : u"^BV\\d{14}\\.Z$"_s).match(name).hasMatch())
        << name.toStdString();
    const QString archive = backupFolder() + name;
    if (type == 1) {
        EXPECT_TRUE(Bzip2Accepts(archive));
    }
    EXPECT_EQ(UnpackedByTool(archive), database);
    EXPECT_EQ(value("SELECT key_value FROM settings WHERE key_name = 'archive_last_time';"),
              QDate::currentDate().toString(u"yyyyMMdd"_s));
    EXPECT_EQ(recorder().texts(),
              QStringList{u"Базата данни беше архивирана във файла:\r\n\r\n"_s + archive});
    EXPECT_EQ(recorder().last().flags, mb::Ok | mb::IconInformation);
    EXPECT_EQ(doc().IsBackupRunning(), 0);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();

    // Progress arrives queued, so the test waits for the final WorkEnd before reading the four
    // phase names.
    ASSERT_TRUE(WaitUntil(
        [this] { return !m_progress.isEmpty() && m_progress.last().code == JobProgress::WorkEnd; }));
    EXPECT_EQ(phaseTexts(), (QStringList{u"Създавам локално копие"_s, u"Архивиране"_s,
                                         u"Проверка на архива"_s, u"Премествам локалното копие"_s}));
}

TEST_P(BackupArchiveKind, SmallDatabaseWithAnArchiveUnder4096BytesIsArchived) {
    const int type = GetParam();
    // The least database the verification accepts: two pages, a few hundred bytes packed.
    const QString small = tempPath() + u"/small.db"_s;
    sqlite* db = sqlite_open(QFile::encodeName(small).constData(), 0, nullptr);
    ASSERT_TRUE(SqlGateway::TryExec(db, "CREATE TABLE settings (key_name TEXT, key_value TEXT); "
                                        "INSERT INTO settings VALUES('dbversion', '24');")
                    .ok());
    sqlite_close(db);
    // Source and destination are set explicitly, and report and date recording are off, so no
    // message is expected.
    st_backup_job job = Job(type, 1, 1);
    job.source = small;
    job.destination = backupFolder() + (type == 1 ? u"small.BZ2"_s : u"small.Z"_s);
    job.report = 0;
    job.record_date = 0;
    ASSERT_EQ(doc().StartBackupJob(job), 1);
    // The packed archive must stay below 4096 bytes, the case the test is about, and still unpack
    // to exactly the small file's bytes.
    EXPECT_LT(QFileInfo(job.destination).size(), 4096);
    EXPECT_EQ(UnpackedByTool(job.destination), ReadAll(small));
    EXPECT_TRUE(recorder().texts().isEmpty());
}

// Archives made within one second into one folder (this database's and another's that shares the
// folder) all stay: an archive whose name is taken gets "-2", "-3"... before its extension.
TEST_P(BackupArchiveKind, ArchiveNeverReplacesAnotherOfTheSameName) {
    const int type = GetParam();
    const QString extension = type == 1 ? u".BZ2"_s : u".Z"_s;
    // Another database's archives under every name the job's clock can give this one.
    std::map<QString, QByteArray> others;
    const QDateTime now = QDateTime::currentDateTime();
    // Sixty names cover now to now + 59 seconds, so whichever second the job stamps, its plain
    // name is already taken and it has to add -2.
    for (int second = 0; second < 60; ++second) {
        const QString name = u"BV"_s + now.addSecs(second).toString(u"yyyyMMddHHmmss"_s) + extension;
        others[name] = "another database's archive " + name.toUtf8();
        QFile file(backupFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(others[name]);
    }
    // Any archive not among the pre-made ones belongs to this database.
    const auto ownArchives = [&] {
        QStringList own;
        for (const QString& name : archives()) {
            if (others.count(name) == 0)
                own.append(name);
        }
        return own;
    };

    const QByteArray firstDatabase = ReadAll(databasePath());
    // No verification this time. The first archive must land on the -2 name of a stamp that
    // another file already holds under its plain name.
    ASSERT_EQ(doc().StartBackupJob(Job(type, 0, 1)), 1);
    ASSERT_EQ(ownArchives().size(), 1) << archives().join(u' ').toStdString();
    const QString first = ownArchives().first();
    const QRegularExpression numbered(u"^(BV\\d{14})-2"_s + QRegularExpression::escape(extension) + u"$"_s);
    const QRegularExpressionMatch match = numbered.match(first);
    ASSERT_TRUE(match.hasMatch()) << first.toStdString();
    const QString taken = match.captured(1) + extension;
    EXPECT_EQ(others.count(taken), 1u);
    EXPECT_EQ(UnpackedByTool(backupFolder() + first), firstDatabase);
    EXPECT_EQ(recorder().texts(),
              QStringList{u"Базата данни беше архивирана във файла:\r\n\r\n"_s + backupFolder() + first});

    // A second archive of this database into the same name in the same second.
    exec("CREATE TABLE later (x); INSERT INTO later VALUES(1);");
    const QByteArray secondDatabase = ReadAll(databasePath());
    st_backup_job again = Job(type, 0, 1);
    // The already-taken plain name is requested again. Because -2 now holds the first archive, the
    // next free number is -3.
    again.destination = backupFolder() + taken;
    ASSERT_EQ(doc().StartBackupJob(again), 1);
    const QString second = match.captured(1) + u"-3"_s + extension;
    EXPECT_EQ(ownArchives(), (QStringList{first, second}));
    EXPECT_EQ(UnpackedByTool(backupFolder() + second), secondDatabase);
    EXPECT_EQ(UnpackedByTool(backupFolder() + first), firstDatabase);
    // Every pre-made file must be left byte-for-byte as it was written.
    for (const auto& [name, bytes] : others)
        EXPECT_EQ(ReadAll(backupFolder() + name), bytes) << name.toStdString();
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(ZlibAndBzip2, BackupArchiveKind, ::testing::Values(0, 1));

// The name and all its numbered names "-2" to "-999" are taken: the archive is refused, and the
// operator is told so, the other files left as they were.
TEST_F(BackupJobTest, ArchiveWhoseNamesAreAllTakenIsRefusedSayingSo) {
    // The plain name plus -2 to -999 make 999 files, filling every name the job may try.
    QStringList taken{u"BV20250302140307.BZ2"_s};
    for (int number = 2; number <= 999; ++number)
        taken.append(u"BV20250302140307-%1.BZ2"_s.arg(number));
    for (const QString& name : taken)
        WriteAll(backupFolder() + name, name.toUtf8());
    st_backup_job job = Job(1, 0, 1);
    job.destination = backupFolder() + taken.first();

    // The job is refused and returns 0. The message names the folder without its trailing slash
    // and lists the first, second and last names tried.
    EXPECT_EQ(doc().StartBackupJob(job), 0);

    EXPECT_EQ(recorder().texts(),
              QStringList{u"Програмата не успя да запише архива: в папката "_s + tempPath() +
                          u"/archives имената BV20250302140307.BZ2, BV20250302140307-2.BZ2 ... "
                          u"BV20250302140307-999.BZ2 вече са заети от други файлове. Моля, преместете или "
                          u"изтрийте част от тях и опитайте отново."_s});
    // No file is added and none is overwritten.
    EXPECT_EQ(archives().size(), taken.size());
    for (const QString& name : taken)
        EXPECT_EQ(ReadAll(backupFolder() + name), name.toUtf8()) << name.toStdString();
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
}

TEST_F(BackupJobTest, JobWithoutWaitingRunsWhileTheWindowsWork) {
    growDatabase(2000);
    // Kind and verification come from the settings and the call does not wait: it returns 1 while
    // the job runs, then the test polls until the job has ended.
    ASSERT_EQ(doc().StartBackupJob(Job(-1, -1, 0)), 1);
    EXPECT_EQ(doc().IsBackupRunning(), 1);
    ASSERT_TRUE(WaitUntil([this] { return doc().IsBackupRunning() == 0; }));
    // The database setting is missing: ".BZ2".
    ASSERT_EQ(archives().size(), 1);
    EXPECT_TRUE(archives().first().endsWith(u".BZ2"_s));
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(BackupJobTest, StartingWhileAJobRunsCancelsItAndStartsNothing) {
    // 60000 rows keep the first job running long enough for the second call to find it still at
    // work.
    growDatabase(60000);
    ASSERT_EQ(doc().StartBackupJob(Job(1, 1, 0)), 1);
    // A second start returns 0 and cancels the running job, leaving no archive, temporary file or
    // message.
    EXPECT_EQ(doc().StartBackupJob(Job(1, 1, 0)), 0);
    EXPECT_EQ(doc().IsBackupRunning(), 0);
    EXPECT_TRUE(archives().isEmpty());
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    EXPECT_TRUE(recorder().texts().isEmpty());
}

TEST_F(BackupJobTest, CancelStopsTheJobWithinItsBoundAndEndsTheProgress) {
    growDatabase(60000);
    recordProgress();
    ASSERT_EQ(doc().StartBackupJob(Job(1, 1, 0)), 1);
    // Cancels once archiving has begun. CancelBackupJob returns 0 with the job already stopped and
    // the cancel event cleared for the next job.
    ASSERT_TRUE(WaitUntil([this] { return phaseTexts().contains(u"Архивиране"_s); }));
    EXPECT_EQ(doc().CancelBackupJob(), 0);
    EXPECT_EQ(doc().IsBackupRunning(), 0);
    EXPECT_FALSE(doc().GetCancelEvent()->IsSet());
    EXPECT_TRUE(archives().isEmpty());
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    ASSERT_GE(m_progress.size(), 2);
    // The last two progress messages must be the end of the interrupted phase and then the end of
    // the work.
    EXPECT_EQ(m_progress[m_progress.size() - 2].code, JobProgress::PhaseEnd);
    EXPECT_EQ(m_progress.last().code, JobProgress::WorkEnd);
    EXPECT_TRUE(recorder().texts().isEmpty());
}

TEST_F(BackupJobTest, CancelInEveryPhaseLeavesNoArchiveAndNoTemporaryFile) {
    growDatabase(20000);
    // The phase and the message in it at which the operator cancels.
    const struct {
        int type;
        const char* phase;
        int code;
        int after; // messages of that code in the phase before the cancel
    } cases[] = {
        {1, "Създавам локално копие", JobProgress::Position, 3},
        {0, "Архивиране", JobProgress::Position, 5},
        {1, "Архивиране", JobProgress::Step, 700},
        {0, "Проверка на архива", JobProgress::Position, 3},
        {1, "Проверка на архива", JobProgress::Step, 100},
    };
    // Each case cancels after a set count of one message code within one named phase; the count
    // restarts at every PhaseStart.
    for (const auto& cancelAt : cases) {
        SCOPED_TRACE(std::string(cancelAt.phase) + " type " + std::to_string(cancelAt.type));
        std::mutex mutex;
        QString phase;
        int seen = 0;
        QObject receiver;
        // On the job's thread, as soon as the message is sent.
        QObject::connect(
            &doc(), &CBrinvastelDoc::backupProgress, &receiver,
            [&](int code, qint64, const QString& text) {
                // With Qt::DirectConnection the handler runs on the job's thread as each message
                // is sent, so the cancel is set before the job moves on. The mutex guards phase
                // and seen, which the test thread reads after the job ends.
                std::lock_guard lock(mutex);
                if (code == JobProgress::PhaseStart) {
                    phase = text;
                    seen = 0;
                } else if (phase == QString::fromUtf8(cancelAt.phase) && code == cancelAt.code &&
                           ++seen == cancelAt.after) {
                    doc().GetCancelEvent()->Set();
                }
            },
            Qt::DirectConnection);
        // A waiting job that is cancelled returns 0.
        EXPECT_EQ(doc().StartBackupJob(Job(cancelAt.type, 1, 1)), 0);
        // seen keeps counting matching messages after the cancel, so only a lower bound is
        // checked.
        EXPECT_GE(seen, cancelAt.after);
        EXPECT_EQ(doc().IsBackupRunning(), 0);
        EXPECT_TRUE(archives().isEmpty());
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
        EXPECT_TRUE(recorder().texts().isEmpty());
    }
}

TEST_F(BackupJobTest, ClosingTheProgramWhileAJobIsWaitedForCancelsItAndQuits) {
    growDatabase(20000);
    QWidget mainWindow;
    mainWindow.show();
    ASSERT_TRUE(WaitForExposed(&mainWindow));
    // The close is posted to the event loop that runs while the job is being waited for, so the
    // window closes in the middle of the job.
    QTimer::singleShot(0, &mainWindow, &QWidget::close);

    EXPECT_EQ(doc().StartBackupJob(Job(1, 1, 1)), 0);

    EXPECT_EQ(doc().IsBackupRunning(), 0);
    ASSERT_EQ(exitRequests().size(), 1);
    EXPECT_EQ(exitRequests().first(), std::make_pair(false, 0));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    // Only a job that had just ended as the window closed tells where its archive went.
    for (const QString& text : recorder().texts())
        EXPECT_TRUE(text.startsWith(u"Базата данни беше архивирана във файла:"_s)) << text.toStdString();
}

TEST_F(BackupJobTest, DatabaseHeldByAWriterCanStillBeCancelled) {
    // An open write transaction on the fixture's connection holds the database, so the job has to
    // wait for its lock.
    exec("BEGIN;");
    recordProgress();
    std::atomic<bool> locking{false};
    // The hook is called at each fault point the job passes, and backup-locking marks the wait for
    // the writer; it runs on the job's thread, hence the atomic flag.
    const ScopedHook faults(FaultPoints::SetHook, [&locking](const char* point) {
        if (qstrcmp(point, "backup-locking") == 0)
            locking = true;
    });
    ASSERT_EQ(doc().StartBackupJob(Job(1, 1, 0)), 1);
    ASSERT_TRUE(WaitUntil([&locking] { return locking.load(); }));
    EXPECT_EQ(doc().IsBackupRunning(), 1);
    doc().CancelBackupJob();
    EXPECT_EQ(doc().IsBackupRunning(), 0);
    // Cancelled while it waited for the writer: it never began to copy.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(phaseTexts().contains(u"Създавам локално копие"_s));
    // The transaction is ended only after the job has gone.
    exec("ROLLBACK;");
    EXPECT_TRUE(archives().isEmpty());
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_TRUE(recorder().texts().isEmpty());
}

TEST_F(BackupJobTest, ArchiveThatIsNotADatabaseOfTheProgramFailsItsVerification) {
    st_backup_job job = Job(1, 1, 1);
    job.source = foreignDatabase();
    job.destination = backupFolder() + u"foreign.BZ2"_s;
    EXPECT_EQ(doc().StartBackupJob(job), 0);
    // A failed verification shows one error box and keeps no archive.
    EXPECT_EQ(recorder().texts(), QStringList{u"Създаденият архив съдържа грешки. Моля, опитайте отново."_s});
    EXPECT_EQ(recorder().last().flags, mb::Ok | mb::IconError);
    EXPECT_TRUE(archives().isEmpty());
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(BackupJobTest, OperatorWhoDeclinesTheVerificationGetsTheArchiveUnchecked) {
    // With auto-verify off and verify -1, the job asks whether to verify. Answering No keeps the
    // archive unchecked, so even the foreign database is archived and unpacks to its own bytes.
    CBrinvastelDoc::SetAutoVerifyBackup(0);
    recorder().pushAnswer(mb::IdNo);
    st_backup_job job = Job(0, -1, 1);
    job.source = foreignDatabase();
    job.destination = backupFolder() + u"foreign.Z"_s;
    job.report = 0;
    EXPECT_EQ(doc().StartBackupJob(job), 1);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Желаете ли да бъде извършена проверка на архива?"_s);
    EXPECT_EQ(recorder().last().flags, mb::YesNo | mb::IconQuestion);
    EXPECT_EQ(UnpackedByTool(job.destination), ReadAll(job.source));
}

TEST_F(BackupJobTest, FirstBackupOfAFreshAccountMakesTheDefaultFolder) {
    // The setting md selects the documents folder, as the folder-check cases show. That folder is
    // redirected to a path that does not exist yet, which the job must create.
    Profile::WriteString(Profile::Settings, u"BackupDir"_s, u"md"_s);
    const QString documents = tempPath() + u"/fresh-home/Documents/"_s;
    Folders::OverrideDocuments(documents);
    ASSERT_FALSE(QFileInfo::exists(documents));

    EXPECT_EQ(doc().StartBackupJob(Job(1, 1, 1)), 1);

    const QStringList made = QDir(documents).entryList({u"BV*.BZ2"_s}, QDir::Files);
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(recorder().texts(),
              QStringList{u"Базата данни беше архивирана във файла:\r\n\r\n"_s + documents + made.first()});
}

TEST_F(BackupJobTest, BackupFolderIsCheckedBeforeTheJobStarts) {
    const QString missing = tempPath() + u"/gone/"_s;
    const QString chosen = tempPath() + u"/chosen/"_s;
    QDir().mkpath(chosen);
    const QString askText =
        u"Грешка: В настройките на програмата е указан път за съхранение на архивите, който "
        u"не съществува или до който нямате достъп в този момент.\r\n\r\nЖелаете ли да "
        u"изберете нова директория за съхранението на архива?"_s;
    const QString invalidText =
        u"Грешка: В настройките на програмата е указан невалиден път за съхранение на "
        u"архивите. Моля, укажете валиден път в настройките и опитайте отново."_s;
    const struct {
        const char* name;
        QString setting;
        int answer;     // to the question about a missing folder (0: none asked)
        QString folder; // chosen in the folder dialog
        int started;
        QString archiveFolder; // where the archive is then
        QStringList messages;
    } cases[] = {
        {"missing, not replaced", missing, mb::IdNo, {}, 0, {}, {askText}},
        {"missing, replaced", missing, mb::IdYes, chosen, 1, chosen, {askText}},
        {"without its trailing slash", tempPath() + u"/archives"_s, 0, {}, 0, {}, {invalidText}},
        {"the documents folder", u"md"_s, 0, {}, 1, documentsFolder(), {}},
        {"the database folder", u""_s, 0, {}, 1, dataFolder(), {}},
    };
    // Messages are cleared for each case, and an answer to the missing-folder question or a folder
    // dialog choice is queued only when the case expects one.
    for (const auto& check : cases) {
        SCOPED_TRACE(check.name);
        recorder().clear();
        Profile::WriteString(Profile::Settings, u"BackupDir"_s, check.setting);
        if (check.answer != 0)
            recorder().pushAnswer(check.answer);
        if (!check.folder.isEmpty())
            fileDialogs().push(check.folder);
        st_backup_job job = Job(0, 0, 1);
        job.report = 0;
        EXPECT_EQ(doc().StartBackupJob(job), check.started);
        EXPECT_EQ(recorder().texts(), check.messages);
        // Each started case's archives are removed so the next case's count of one finds only its
        // own.
        if (check.started == 1) {
            const QStringList made = QDir(check.archiveFolder).entryList({u"BV*.Z"_s}, QDir::Files);
            EXPECT_EQ(made.size(), 1);
            for (const QString& archive : made)
                QFile::remove(check.archiveFolder + archive);
        }
    }
    EXPECT_EQ(CBrinvastelDoc::GetBackupDir(), dataFolder()); // the last case's setting
}

TEST_F(BackupJobTest, ArchiveNameCarriesTheDateAndTheKind) {
    // Backup type 0 is stored, so the third case, which reads the setting, gets .Z even though its
    // bzip2 flag is 1.
    doc().SetBackupType(0);
    const struct {
        int useSetting;
        int bzip2;
        const char* extension;
    } cases[] = {{0, 0, ".Z"}, {0, 1, ".BZ2"}, {1, 1, ".Z"}};
    for (const auto& naming : cases) {
        // The stamp is read before and after the call, so a second ticking over during it still
        // matches one of the two.
        const QString before = QDateTime::currentDateTime().toString(u"yyyyMMddHHmmss"_s);
        QString out;
        const QString name = doc().MakeArchiveName(&out, naming.useSetting, naming.bzip2);
        const QString after = QDateTime::currentDateTime().toString(u"yyyyMMddHHmmss"_s);
        EXPECT_EQ(name, out);
        ASSERT_TRUE(name.startsWith(backupFolder() + u"BV"_s)) << name.toStdString();
        // Skips the folder and BV and takes the 14 stamp digits; the extension starts 16
        // characters past the folder.
        const QString stamp = name.mid(backupFolder().size() + 2, 14);
        EXPECT_TRUE(stamp == before || stamp == after) << name.toStdString();
        EXPECT_EQ(name.mid(backupFolder().size() + 16), QString::fromUtf8(naming.extension));
    }
    // A folder setting that names the database file itself.
    Profile::WriteString(Profile::Settings, u"BackupDir"_s, backupFolder() + u"tormex.db"_s);
    // With the setting naming a file, the name still starts with that file's folder and BV, and a
    // null output pointer is accepted.
    EXPECT_TRUE(doc().MakeArchiveName(nullptr, 0, 0).startsWith(backupFolder() + u"BV"_s));
}

TEST_F(BackupJobTest, BackupSettingsReadTheirDefaults) {
    EXPECT_EQ(doc().GetBackupType(), 1);
    EXPECT_EQ(doc().SetBackupType(0), 1);
    EXPECT_EQ(doc().GetBackupType(), 0);
    // An empty stored value reads as the default 1.
    exec("REPLACE INTO settings (key_name, key_value) VALUES('backup_type', '');");
    EXPECT_EQ(doc().GetBackupType(), 1);

    exec("REPLACE INTO settings (key_name, key_value) VALUES('archive_auto_prompt', '');");
    EXPECT_EQ(doc().GetArchiveAutoPrompt(), 1);
    // Reading an empty prompt value also writes the default 1 back into the table.
    EXPECT_EQ(value("SELECT key_value FROM settings WHERE key_name = 'archive_auto_prompt';"), u"1"_s);
    EXPECT_EQ(doc().SetArchiveAutoPrompt(0), 1);
    EXPECT_EQ(doc().GetArchiveAutoPrompt(), 0);

    EXPECT_EQ(CBrinvastelDoc::GetAutoVerifyBackup(), 1);
    Profile::RemoveValue(Profile::Settings, u"BackupDir"_s);
    // With BackupDir removed, the documents folder is used.
    EXPECT_EQ(CBrinvastelDoc::GetBackupDir(), documentsFolder());
    EXPECT_TRUE(recorder().texts().isEmpty());
}

TEST_F(BackupJobTest, ReminderAsksOnlyWhenTheLastArchiveIsOlderThanToday) {
    const QString question =
        u"Последният архив е бил създаден преди повече от ден.\r\nЖелаете ли да направите нов архив?"_s;
    const QDate today = QDate::currentDate();
    const struct {
        const char* name;
        int prompt;
        QString lastTime; // empty: no row
        int asked;
    } cases[] = {
        {"yesterday", 1, today.addDays(-1).toString(u"yyyyMMdd"_s), 1},
        {"today", 1, today.toString(u"yyyyMMdd"_s), 0},
        {"never recorded", 1, {}, 1},
        {"reminder off", 0, today.addDays(-30).toString(u"yyyyMMdd"_s), 0},
    };
    for (const auto& reminder : cases) {
        SCOPED_TRACE(reminder.name);
        recorder().clear();
        doc().SetArchiveAutoPrompt(reminder.prompt);
        exec("DELETE FROM settings WHERE key_name = 'archive_last_time';");
        // The never-recorded case leaves no row at all.
        if (!reminder.lastTime.isEmpty()) {
            exec(SqlGateway::Format(
                "INSERT INTO settings (key_name, key_value) VALUES('archive_last_time', '%q');",
                reminder.lastTime.toUtf8().constData()));
        }
        // Yes is queued in every case; in cases that ask nothing it stays unused until the next
        // case clears the recorder.
        recorder().pushAnswer(mb::IdYes);
        EXPECT_EQ(doc().AskForBackup(), reminder.asked);
        EXPECT_EQ(recorder().texts(), reminder.asked == 1 ? QStringList{question} : QStringList{});
    }
    // SetArchiveLastTime stores today's date, which reads back as midnight.
    doc().SetArchiveLastTime();
    EXPECT_EQ(doc().GetArchiveLastTime(), QDateTime(QDate::currentDate(), QTime(0, 0, 0)));
}

TEST_F(BackupJobTest, FileCreationCheckTellsWhyAFileCannotBeMade) {
    const QString existing = backupFolder() + u"taken.BZ2"_s;
    // An empty file makes this name already taken.
    QFile(existing).open(QIODevice::WriteOnly);
    // A new name passes with 1, and the check leaves no file behind.
    EXPECT_EQ(CBrinvastelDoc::CanCreateBackupFile(backupFolder() + u"new.BZ2"_s), 1);
    EXPECT_FALSE(QFile::exists(backupFolder() + u"new.BZ2"_s));
    EXPECT_EQ(CBrinvastelDoc::CanCreateBackupFile(existing), 0);
    EXPECT_EQ(recorder().texts(), QStringList{u"Достъпът е отказан!"_s});

    Profile::WriteString(Profile::Settings, u"BackupDir"_s, tempPath() + u"/gone/"_s);
    // A path under a folder that does not exist gives access error 1, and the create check then
    // shows the folder message.
    EXPECT_EQ(CBrinvastelDoc::GetBackupAccessError(tempPath() + u"/gone/x.BZ2"_s), 1);
    EXPECT_EQ(CBrinvastelDoc::CanCreateBackupFile(tempPath() + u"/gone/x.BZ2"_s), 0);
    EXPECT_TRUE(recorder().last().text.startsWith(u"Грешка: Директорията, която сте указали"_s));
}

TEST_F(BackupJobTest, UnpackingRoutinesRefuseDamagedArchivesAndLeaveNoFile) {
    for (const QString& name : {u"damaged.BZ2"_s, u"damaged.Z"_s}) {
        SCOPED_TRACE(name.toStdString());
        QFile damaged(backupFolder() + name);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // The same bytes go under both names. Neither unpacking routine may create the target on
        // failure.
        damaged.write("BZh9 this is not an archive of anything");
        damaged.close();
        const QString target = tempPath() + u"/unpacked.db"_s;
        const int unpacked = name.endsWith(u".BZ2"_s)
                                 ? doc().UnpackBz2Archive(damaged.fileName(), target, 0, {})
                                 : doc().UnpackZlibArchive(damaged.fileName(), target, 0, {});
        EXPECT_EQ(unpacked, 0);
        EXPECT_FALSE(QFile::exists(target));
    }
    // An empty source path or an empty target path also returns 0.
    EXPECT_EQ(doc().UnpackBz2Archive({}, tempPath() + u"/x"_s, 0, {}), 0);
    EXPECT_EQ(doc().UnpackZlibArchive(backupFolder() + u"damaged.Z"_s, {}, 0, {}), 0);
}

} // namespace
