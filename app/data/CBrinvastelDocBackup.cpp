// The backup job: a consistent copy of the database file, compressed (".Z" or ".BZ2"), proven by
// unpacking it, and moved into the backup folder. The work runs on a thread of its own with its own
// connection; what the operator is told is told on the user-interface thread when the job ends.
#include "app/data/CBrinvastelDoc.h"

#include "app/data/ArchiveFiles.h"
#include "app/data/Bz2Codec.h"
#include "app/data/DatabaseFileCheck.h"
#include "app/data/FaultPoints.h"
#include "app/data/JobLeftovers.h"
#include "app/data/JobProgress.h"
#include "app/data/JobState.h"
#include "app/data/LargeJob.h"
#include "app/data/MyZlibEngine.h"
#include "app/data/OptionKeys.h"
#include "app/data/TemporaryFiles.h"
#include "app/data/TransactionGuard.h"
#include "app/data/UiWait.h"
#include "helperfunc/Dates.h"
#include "helperfunc/SystemHelpers.h"
#include "platform/Profile.h"
#include "platform/ProgramExit.h"
#include "sqlite2/sqlite.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The zlib level of ".Z" archives.
constexpr int kZlibLevel = 7;

const QString kCopyFailed =
    u"Програмата не успя да създаде временно копие на архивираната база данни. Моля, уверете се, че "
    u"разполагате необходимите права за достъп и с достатъчно свободно място на локалния диск.."_s;
const QString kCompressFailed =
    u"Програмата не успя да създаде компресиран архив на базата данни. Моля, уверете се, че разполагате "
    u"необходимите права за достъп и с достатъчно свободно място на локалния диск.."_s;
const QString kVerifyFailed = u"Програмата не успя да потвърди валидността на създадения архив."_s;
const QString kArchiveHasErrors = u"Създаденият архив съдържа грешки. Моля, опитайте отново."_s;
const QString kMoveFailed =
    u"Програмата не успя да запише компресирания архив в целевата папка. Моля, уверете се, че "
    u"разполагате с необходимите права за запис на данни в директорията за съхранение на архивите и с "
    u"достатъчно свободно място за съхранение на архивите."_s;

// The archive's name and every numbered name after it are taken in its folder.
QString NamesTakenText(const QString& destination) {
    const QFileInfo archive(destination);
    return u"Програмата не успя да запише архива: в папката %1 имената %2, %3 ... %4 вече са заети от други "
           u"файлове. Моля, преместете или изтрийте част от тях и опитайте отново."_s.arg(
               QDir::toNativeSeparators(archive.absolutePath()), archive.fileName(),
               QFileInfo(ArchiveFiles::FreeNameCandidate(destination, 2)).fileName(),
               QFileInfo(ArchiveFiles::FreeNameCandidate(destination, ArchiveFiles::kFreeNameLast))
                   .fileName());
}

// A connection of the job's own on the file, closed when it goes.
class JobConnection {
public:
    explicit JobConnection(const QString& path) {
        char* error = nullptr;
        m_db = sqlite_open(QFile::encodeName(path).constData(), 0, &error);
        if (error != nullptr || m_db == nullptr) {
            m_failure = {SQLITE_CANTOPEN,
                         QByteArray(error == nullptr ? "unable to open database file" : error)};
            sqlite_freemem(error);
            Close();
        }
    }
    ~JobConnection() { Close(); }
    JobConnection(const JobConnection&) = delete;
    JobConnection& operator=(const JobConnection&) = delete;

    sqlite* db() const { return m_db; }
    const SqlOutcome& failure() const { return m_failure; }
    void Close() {
        sqlite_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite* m_db = nullptr;
    SqlOutcome m_failure;
};

// A database in write-ahead-log mode keeps its latest committed changes in the log until a
// checkpoint writes them into the file: they go into the file before it is copied, while the job's
// write lock keeps new ones out. A reader of an older state can hold the checkpoint back: it is
// waited for under the busy rule. Ok at once for a database in rollback-journal mode.
SqlOutcome CheckpointLog(const QString& path, Event& cancel, bool* cancelled) {
    JobConnection connection(path);
    if (connection.db() == nullptr)
        return connection.failure();
    const BusyPolicy busy;
    for (int run = 0; run < busy.maxRuns; ++run) {
        SqlTable result;
        const SqlOutcome outcome = SqlGateway::TryQuery(
            connection.db(), QByteArrayLiteral("PRAGMA wal_checkpoint(PASSIVE);"), &result, BusyPolicy{1, 0});
        if (!outcome.ok() && outcome.rc != SQLITE_BUSY)
            return outcome;
        // busy | frames in the log (-1: no log) | frames written into the file
        if (outcome.ok() && result.rows() == 1 &&
            (result.toInt(1, 1) < 0 || result.toInt(1, 1) == result.toInt(1, 2)))
            return outcome;
        if (cancel.Wait(busy.pauseMs)) {
            *cancelled = true;
            return outcome;
        }
    }
    return {SQLITE_BUSY, QByteArrayLiteral("database is locked")};
}

// Notices, while it exists, a main window of the program that is closed.
class WindowCloseWatcher : public QObject {
public:
    WindowCloseWatcher() { QCoreApplication::instance()->installEventFilter(this); }
    ~WindowCloseWatcher() override { QCoreApplication::instance()->removeEventFilter(this); }
    WindowCloseWatcher(const WindowCloseWatcher&) = delete;
    WindowCloseWatcher& operator=(const WindowCloseWatcher&) = delete;

    // True once a window that was asked to close has gone (a refused close does not count).
    bool WindowClosed() const {
        for (const QPointer<QWidget>& window : m_asked) {
            if (window.isNull() || !window->isVisible())
                return true;
        }
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Main windows only: dialogs, tool windows and balloons come and go on their own.
            if (widget->windowType() == Qt::Window && widget->isVisible())
                m_asked.append(widget);
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> m_asked;
};

// The percent of a copy or move as position messages.
ArchiveFiles::PercentSink PositionSink(const JobProgress::Sink& sink) {
    if (!sink)
        return {};
    return [sink](int percent) { sink(JobProgress::Position, percent, {}); };
}

// Compresses the copy into the archive of the type; Ok, Failed, or Cancelled.
ArchiveFiles::Result Compress(int type, const QString& copy, const QString& compressed, Event& cancel,
                              const JobProgress::Sink& sink) {
    using ArchiveFiles::Result;
    if (type == 0) {
        MyZlibEngine engine(sink);
        JobProgress::Send(sink, JobProgress::PhaseStart, 0, u"Архивиране"_s);
        const int rc = engine.compress(copy, compressed, kZlibLevel, cancel);
        return rc == ZlibEngine::Ok        ? Result::Ok
               : rc == ZlibEngine::Aborted ? Result::Cancelled
                                           : Result::Failed;
    }
    if (type == 1) {
        JobProgress::Send(sink, JobProgress::PhaseStart, 0, u"Архивиране"_s);
        JobProgress::Send(sink, JobProgress::Range, GetFileSize64(copy) / Bz2Codec::kBlockSize);
        Bz2Codec::BlockSink step;
        if (sink)
            step = [&sink] { sink(JobProgress::Step, 0, {}); };
        const Bz2Codec::Result rc = Bz2Codec::Compress(copy, compressed, &cancel, step);
        return rc == Bz2Codec::Ok          ? Result::Ok
               : rc == Bz2Codec::Cancelled ? Result::Cancelled
                                           : Result::Failed;
    }
    return Result::Failed; // no such archive kind
}

} // namespace

CBrinvastelDoc::JobState::~JobState() {
    if (thread.joinable()) {
        cancel.Set();
        thread.join();
    }
    if (!restoredFile.isEmpty())
        QFile::remove(restoredFile);
    ReleaseRestoredHold();
}

void CBrinvastelDoc::JobState::ReleaseRestoredHold() {
    if (restoredHold >= 0)
        ::close(restoredHold);
    restoredHold = -1;
}

// ---- Starting, waiting, cancelling ---------------------------------------------------------

int CBrinvastelDoc::IsBackupRunning() const {
    return m_backupRunning.load() == 1 ? 1 : 0;
}

int CBrinvastelDoc::StartBackupJob(st_backup_job job) {
    if (IsBackupRunning() == 1) {
        CancelBackupJob();
        return 0;
    }
    // A fresh account may have no documents folder yet: the default backup folder is made then.
    if (Profile::GetString(Profile::Settings, OptionKeys::kBackupDir.key, OptionKeys::kBackupDir.fallback) ==
        OptionKeys::kBackupDir.fallback)
        QDir().mkpath(GetBackupDir());
    while (FileExists(GetBackupDir(), 1) != 1) {
        if (ShowMessageBox(u"Грешка: В настройките на програмата е указан път за съхранение на архивите, "
                           u"който не съществува или до който нямате достъп в този момент.\r\n\r\nЖелаете ли "
                           u"да изберете нова директория за съхранението на архива?"_s,
                           mb::YesNo | mb::IconError) != mb::IdYes)
            return 0;
        QString folder = BrowseForFolder(1);
        if (folder.isEmpty())
            folder = GetBackupDir();
        if (folder.isEmpty())
            folder = GetDBFolder(0);
        Profile::WriteString(Profile::Settings, OptionKeys::kBackupDir.key, folder);
    }
    if (!GetBackupDir().endsWith(u'/')) {
        ShowMessageBox(u"Грешка: В настройките на програмата е указан невалиден път за съхранение на "
                       u"архивите. Моля, укажете валиден път в настройките и опитайте отново."_s,
                       mb::Ok | mb::IconError);
        return 0;
    }

    if (job.type == -1)
        job.type = GetBackupType();
    if (job.source.isEmpty())
        job.source = GetDBFilePath();
    if (job.destination.isEmpty())
        MakeArchiveName(&job.destination, 0, job.type == 1 ? 1 : 0);
    // The job's thread asks nothing, so the question is asked before it starts.
    if (job.verify == -1) {
        job.verify = GetAutoVerifyBackup() != 0 ||
                             ShowMessageBox(u"Желаете ли да бъде извършена проверка на архива?"_s,
                                            mb::YesNo | mb::IconQuestion) == mb::IdYes
                         ? 1
                         : 0;
    }

    // What jobs killed earlier left behind goes before this one adds its own.
    JobLeftovers::RemoveStale(GetDBFolder(0), GetBackupDir());
    m_job = std::make_shared<JobState>(m_backupCancel);
    m_job->restore = 0;
    m_job->backup = job;
    const std::shared_ptr<JobState> state = m_job;
    if (LaunchJob(0) != 1)
        return 0;
    if (job.wait != 1)
        return 1;
    // A window closed meanwhile (the operator ends the program) ends the wait: the job is
    // cancelled, and after a second for its files the program is asked to quit.
    const WindowCloseWatcher closing;
    {
        // One wait until the job's end, what was typed in its last moment dropped too.
        const UiWait::WaitScope waiting;
        while (!state->finished.load() && !closing.WindowClosed())
            UiWait::Pause(100);
    }
    if (closing.WindowClosed()) {
        CancelBackupJob();
        UiWait::Pause(1000);
        RequestQuit(0);
        return 0;
    }
    FinishJob();
    return state->archived;
}

int CBrinvastelDoc::LaunchJob(int restore) {
    m_backupCancel.Reset();
    m_backupRunning = 1;
    JobState* state = m_job.get();
    state->thread = std::thread([this, state, restore] {
        if (restore == 1)
            RestoreThreadProc();
        else
            state->archived = BackupThreadProc();
        state->finished = true;
        QMetaObject::invokeMethod(
            this, [this] { FinishJob(); }, Qt::QueuedConnection);
    });
    m_backupStarted.Wait();
    return 1;
}

void CBrinvastelDoc::FinishJob() {
    const std::shared_ptr<JobState> state = m_job;
    if (!state || !state->endPending || !state->finished.load())
        return;
    state->endPending = false;
    state->thread.join();
    if (state->restore == 1) {
        SwapRestoredDatabase();
        return;
    }
    m_backupRunning = 0;
    if (state->cancelled)
        return;
    if (!state->dbFailure.ok())
        SqlGateway::Report(state->dbFailure);
    if (!state->message.isEmpty())
        ShowMessageBox(state->message, state->messageFlags);
    if (state->archived != 1)
        return;
    if (state->backup.record_date == 1)
        SetArchiveLastTime();
    if (state->backup.report == 1)
        ShowMessageBox(u"Базата данни беше архивирана във файла:\r\n\r\n"_s + state->backup.destination,
                       mb::Ok | mb::IconInformation);
}

int CBrinvastelDoc::CancelBackupJob() {
    const std::shared_ptr<JobState> state = m_job;
    if ((state && state->endPending) || IsBackupRunning() == 1) {
        m_backupCancel.Set();
        if (state && state->endPending) {
            {
                // The thread sees the event between two blocks of its work; meanwhile the windows
                // paint, in one wait until its end.
                const UiWait::WaitScope waiting;
                while (!state->finished.load())
                    UiWait::Pause(10);
                // Progress the thread sent before it stopped reaches its window before the end does.
                UiWait::PumpWaitingEvents();
            }
            FinishJob();
            const bool restore = state->restore == 1;
            if (restore ? state->restoreJob.progress == 1 : state->backup.progress == 1) {
                for (const int code : {JobProgress::PhaseEnd, JobProgress::WorkEnd}) {
                    if (restore)
                        emit restoreProgress(code, 0, {});
                    else
                        emit backupProgress(code, 0, {});
                }
            }
        }
        m_backupRunning = 0;
    }
    m_backupCancel.Reset();
    return 0;
}

int CBrinvastelDoc::AskCancelBackupJob() {
    if (ShowMessageBox(u"Програмата обработва задача, свързана с архивирането на Вашите данни. Желаете ли да "
                       u"прекъснете изпълнението на задачата?"_s,
                       mb::YesNo | mb::IconWarning) != mb::IdYes)
        return 0;
    CancelBackupJob();
    return 1;
}

// ---- The job's thread ----------------------------------------------------------------------

int CBrinvastelDoc::BackupThreadProc() {
    const LargeJob largeJob;
    JobState& state = *m_job;
    m_backupStarted.Set();
    const st_backup_job& job = state.backup;
    JobProgress::Sink sink;
    if (job.progress == 1)
        sink = [this](int code, qint64 number, const QString& text) {
            emit backupProgress(code, number, text);
        };
    const auto fail = [&state](const QString& message) {
        state.message = message;
        return 0;
    };
    const auto stop = [&state] {
        state.cancelled = true;
        return 0;
    };
    Event& cancel = m_backupCancel;
    const QString tempFolder = ArchiveFiles::JobTempFolder();
    const QString stamp = GetDateStringWithZeros(QDateTime::currentDateTime(), 1);
    const QString prefix = tempFolder + u"temp-backupjob-"_s + stamp;
    TemporaryFiles temporary;

    if (job.source.isEmpty() || job.destination.isEmpty())
        return 0;
    // Opening a missing file would create an empty database in its place.
    if (!QFileInfo(job.source).isFile() || tempFolder.isEmpty())
        return fail(kCopyFailed);

    // The write lock of a second connection keeps every other writer out while the file is copied,
    // so the copy is a consistent database.
    JobConnection connection(job.source);
    if (connection.db() == nullptr) {
        state.dbFailure = connection.failure();
        return 0;
    }
    // The job has to stop within its bound even while another connection holds the database; its
    // failures are told on the user-interface thread at the job's end.
    BusyPolicy busy;
    busy.stop = [&cancel] { return cancel.IsSet(); };
    FaultPoints::Reach("backup-locking");
    TransactionGuard copyLock(connection.db(), busy, SqlReport::None);
    if (copyLock.WasStopped())
        return stop();
    if (!copyLock.IsOpen()) {
        state.dbFailure = copyLock.Failure();
        return 0;
    }
    bool cancelled = false;
    const SqlOutcome checkpointed = CheckpointLog(job.source, cancel, &cancelled);
    if (cancelled)
        return stop();
    if (!checkpointed.ok()) {
        state.dbFailure = checkpointed;
        return 0;
    }

    JobProgress::Send(sink, JobProgress::PhaseStart, 0, u"Създавам локално копие"_s);
    const QString copy = temporary.File(ArchiveFiles::CreateExclusiveFile(prefix));
    const ArchiveFiles::Result copied =
        copy.isEmpty() ? ArchiveFiles::Result::Failed
                       : ArchiveFiles::CopyFileContents(job.source, copy, &cancel, PositionSink(sink), false);
    JobProgress::Send(sink, JobProgress::PhaseEnd);
    JobProgress::Send(sink, JobProgress::WorkEnd);
    if (copied == ArchiveFiles::Result::Cancelled || cancel.IsSet())
        return stop();
    if (copied != ArchiveFiles::Result::Ok)
        return fail(kCopyFailed);
    if (!copyLock.Commit()) {
        if (copyLock.WasStopped())
            return stop();
        state.dbFailure = copyLock.Failure();
        return 0;
    }
    connection.Close();
    FaultPoints::Reach("backup-copied");
    if (cancel.IsSet())
        return stop();

    const QString compressed = temporary.File(ArchiveFiles::CreateExclusiveFile(prefix + u"-compressed"_s));
    const ArchiveFiles::Result packed = compressed.isEmpty()
                                            ? ArchiveFiles::Result::Failed
                                            : Compress(job.type, copy, compressed, cancel, sink);
    JobProgress::Send(sink, JobProgress::PhaseEnd);
    JobProgress::Send(sink, JobProgress::WorkEnd);
    temporary.Remove(copy);
    if (packed == ArchiveFiles::Result::Cancelled)
        return stop();
    if (packed != ArchiveFiles::Result::Ok || GetFileSize64(compressed) <= 0)
        return fail(kCompressFailed);

    // Every archive is unpacked once before it is kept: a small database makes a small archive, so
    // its size proves nothing. With verification the unpacked file must also be a sound database.
    const QString testFolder =
        temporary.Folder(ArchiveFiles::CreateExclusiveFolder(tempFolder + u"TMP"_s + stamp));
    const QString testFile = testFolder + u"/tormex.db"_s;
    const QString caption = u"Проверка на архива"_s;
    const bool unpacked =
        !testFolder.isEmpty() && ArchiveFiles::CanCreateFile(testFile) &&
        (job.type == 0 ? UnpackZlibArchive(compressed, testFile, job.progress, caption)
                       : UnpackBz2Archive(compressed, testFile, job.progress, caption)) == 1;
    if (cancel.IsSet())
        return stop();
    if (!unpacked)
        return fail(job.verify == 1 ? kVerifyFailed : kCompressFailed);
    FaultPoints::Reach("backup-verifying");
    if (job.verify == 1) {
        // The archive is the database as it is: a version or tables this program would refuse
        // elsewhere are no fault of the archive.
        using DatabaseFileCheck::Verdict;
        const Verdict verdict = DatabaseFileCheck::Examine(testFile, job.integrity == 1, &cancel).verdict;
        if (verdict == Verdict::Cancelled)
            return stop();
        if (verdict == Verdict::Unreadable || verdict == Verdict::IntegrityFailed)
            return fail(kArchiveHasErrors);
    }
    QDir(testFolder).removeRecursively();

    JobProgress::Send(sink, JobProgress::PhaseStart, 0, u"Премествам локалното копие"_s);
    // Another archive may hold the name (made in the same second, of this database or of another
    // one sharing the folder): this one then takes a distinguishing ending and never replaces it.
    QString placed;
    const ArchiveFiles::Result moved =
        ArchiveFiles::MoveFileToFreeName(compressed, job.destination, &cancel, PositionSink(sink), &placed);
    JobProgress::Send(sink, JobProgress::PhaseEnd);
    JobProgress::Send(sink, JobProgress::WorkEnd);
    if (moved == ArchiveFiles::Result::Cancelled)
        return stop();
    if (moved == ArchiveFiles::Result::NamesTaken)
        return fail(NamesTakenText(job.destination));
    if (moved != ArchiveFiles::Result::Ok)
        return fail(kMoveFailed);
    temporary.Keep(compressed);
    // Read on the user-interface thread only after the job has ended.
    state.backup.destination = placed;
    // The archive holds the whole database: it is the user's own.
    QFile::setPermissions(placed, QFile::ReadOwner | QFile::WriteOwner);
    return 1;
}

// ---- Unpacking -----------------------------------------------------------------------------

int CBrinvastelDoc::UnpackBz2Archive(const QString& source, const QString& target, int progress,
                                     const QString& caption) {
    if (source.isEmpty() || target.isEmpty())
        return 0;
    JobProgress::Sink sink;
    if (progress == 1)
        sink = [this](int code, qint64 number, const QString& text) {
            emit backupProgress(code, number, text);
        };
    JobProgress::Send(sink, JobProgress::PhaseStart, 0,
                      caption.isEmpty() ? u"Възстановяване на архив"_s : caption);
    JobProgress::Send(sink, JobProgress::Range, GetFileSize64(source) / Bz2Codec::kBlockSize);
    Bz2Codec::BlockSink step;
    if (sink)
        step = [&sink] { sink(JobProgress::Step, 0, {}); };
    const Bz2Codec::Result rc = Bz2Codec::Decompress(source, target, &m_backupCancel, step);
    JobProgress::Send(sink, JobProgress::PhaseEnd);
    JobProgress::Send(sink, JobProgress::WorkEnd);
    return rc == Bz2Codec::Ok ? 1 : 0;
}

int CBrinvastelDoc::UnpackZlibArchive(const QString& source, const QString& target, int progress,
                                      const QString& caption) {
    if (source.isEmpty() || target.isEmpty())
        return 0;
    JobProgress::Sink sink;
    if (progress == 1)
        sink = [this](int code, qint64 number, const QString& text) {
            emit backupProgress(code, number, text);
        };
    MyZlibEngine engine(sink);
    JobProgress::Send(sink, JobProgress::PhaseStart, 0,
                      caption.isEmpty() ? u"Възстановяване на архив"_s : caption);
    JobProgress::Send(sink, JobProgress::Range, 100);
    JobProgress::Send(sink, JobProgress::PhaseText, 0, u"Възстановяват се данните от архива..."_s);
    const int rc = engine.decompress(source, target, m_backupCancel);
    JobProgress::Send(sink, JobProgress::PhaseEnd);
    JobProgress::Send(sink, JobProgress::WorkEnd);
    return rc == ZlibEngine::Ok ? 1 : 0;
}
