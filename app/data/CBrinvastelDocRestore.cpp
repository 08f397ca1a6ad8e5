// The restore from an archive. The job's thread unpacks the archive next to the database and checks
// the result; the user-interface thread then closes its connection, gives the live file a second,
// dated name, renames the restored file over the database's name and opens it, all without letting
// any other code reach the database meanwhile. The replaced database is deleted only once the
// restored one is in its place and opens, and the database's name never stays empty.
#include "app/data/CBrinvastelDoc.h"

#include "app/data/ArchiveFiles.h"
#include "app/data/Bz2Codec.h"
#include "app/data/DatabaseFileCheck.h"
#include "app/data/FaultPoints.h"
#include "app/data/JobLeftovers.h"
#include "app/data/JobProgress.h"
#include "app/data/JobState.h"
#include "app/data/KeptDatabase.h"
#include "app/data/LargeJob.h"
#include "app/data/MyZlibEngine.h"
#include "app/data/RestoreRules.h"
#include "app/data/TemporaryFiles.h"
#include "helperfunc/Dates.h"
#include "platform/DiskSpace.h"
#include "platform/Folders.h"
#include "sqlite2/sqlite.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// How often and how long apart the live file is tried to be set aside.
constexpr int kSetAsideAttempts = 10;
constexpr auto kSetAsideDelay = std::chrono::milliseconds(200);

// Unpacks the archive of the type into the target; Ok, Failed (*failure says why, naming the archive
// as the operator chose it) or Cancelled.
ArchiveFiles::Result Unpack(int type, const QString& archive, const QString& chosenArchive,
                            const QString& target, Event& cancel, const JobProgress::Sink& sink,
                            QString* failure) {
    using ArchiveFiles::Result;
    JobProgress::Send(sink, JobProgress::PhaseStart, 0, u"Възстановяват се данните от архива..."_s);
    bool done = false;
    bool stopped = false;
    bool unreadable = false; // the archive could not be read
    bool unwritable = false; // the target could not be written
    int targetError = 0;
    if (type == 1) {
        JobProgress::Send(sink, JobProgress::Range, GetFileSize64(archive) / Bz2Codec::kBlockSize * 10);
        Bz2Codec::BlockSink step;
        if (sink)
            step = [&sink] { sink(JobProgress::Step, 0, {}); };
        const Bz2Codec::Result rc = Bz2Codec::Decompress(archive, target, &cancel, step, &targetError);
        done = rc == Bz2Codec::Ok;
        stopped = rc == Bz2Codec::Cancelled;
        unreadable = rc == Bz2Codec::SourceError;
        unwritable = rc == Bz2Codec::TargetError;
    } else {
        MyZlibEngine engine(sink);
        const int rc = engine.decompress(archive, target, cancel);
        targetError = engine.TargetErrno();
        done = rc == ZlibEngine::Ok;
        stopped = rc == ZlibEngine::Aborted;
        unreadable = rc == ZlibEngine::SourceError;
        unwritable = rc == ZlibEngine::TargetError;
    }
    if (done)
        return Result::Ok;
    if (stopped)
        return Result::Cancelled;
    *failure = unwritable ? RestoreRules::WriteFailureText(QFileInfo(target).absolutePath(), targetError, -1)
                          : RestoreRules::ArchiveFailureText(chosenArchive, unreadable);
    return Result::Failed;
}

// Why a copy of so many bytes into the folder failed, as far as it can be told afterwards: no room
// (ENOSPC), or not known (0).
int CopyFailureReason(const QString& folder, qint64 bytes) {
    const qint64 free = DiskSpace::FreeBytes(folder);
    return free >= 0 && free < bytes ? ENOSPC : 0;
}

// The restored file takes the database's name in one step, replacing the live file's name.
bool ReplaceInOneStep(const QString& restored, const QString& target) {
    if (::rename(QFile::encodeName(restored).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    ArchiveFiles::SyncFolderOf(target);
    return true;
}

} // namespace

st_restore_job CBrinvastelDoc::PrepareRestoreJob(int type, int integrity, const QString& archive,
                                                 const QString& targetFolder) {
    st_restore_job job;
    job.Reset();
    job.type = type;
    job.check = 1;
    job.integrity = integrity;
    job.archive = archive;
    job.target = targetFolder + u"tormex.db"_s;
    job.progress = 1;
    if (QFileInfo(GetDBFilePath()).isFile() && GetDB(1) != nullptr) {
        job.version_before = GetDBVersion();
        job.accounts_before = GetUseAccounts();
    }
    const st_user user = GetCurrentUser();
    job.user_before = user.username;
    job.password_before = user.password;
    job.permissions_before = user.permissions;
    return job;
}

int CBrinvastelDoc::StartRestoreJob(const st_restore_job& job) {
    if (IsBackupRunning() == 1)
        return 0;
    JobLeftovers::RemoveStale(GetDBFolder(0), GetBackupDir());
    m_job = std::make_shared<JobState>(m_backupCancel);
    m_job->restore = 1;
    m_job->restoreJob = job;
    return LaunchJob(1);
}

st_restore_job CBrinvastelDoc::GetRestoreJob() const {
    return m_job ? m_job->restoreJob : st_restore_job();
}

void CBrinvastelDoc::RestoreThreadProc() {
    const LargeJob largeJob;
    JobState& state = *m_job;
    m_backupStarted.Set();
    const st_restore_job& job = state.restoreJob;
    JobProgress::Sink sink;
    if (job.progress == 1)
        sink = [this](int code, qint64 number, const QString& text) {
            emit restoreProgress(code, number, text);
        };
    const auto fail = [&state, &sink](const QString& message) {
        state.message = message;
        JobProgress::Send(sink, JobProgress::RestoreFailed);
    };
    Event& cancel = m_backupCancel;
    const QString tempFolder = ArchiveFiles::JobTempFolder();
    const QString targetFolder = QFileInfo(job.target).absolutePath() + u'/';
    const bool archiveOnNetwork = ArchiveFiles::IsOnNetworkPath(job.archive);
    const bool targetOnNetwork = ArchiveFiles::IsOnNetworkPath(targetFolder);
    state.stamp = GetDateStringWithZeros(QDateTime::currentDateTime(), 1);
    const QString prefix = u"temp-restorejob-"_s + state.stamp;
    TemporaryFiles temporary;

    QString archive = job.archive;
    if (archiveOnNetwork) {
        JobProgress::Send(sink, JobProgress::PhaseText, 0, u"Създава се локално копие на архива..."_s);
        const QString local =
            tempFolder.isEmpty()
                ? QString()
                : temporary.File(ArchiveFiles::CreateExclusiveFile(tempFolder + prefix + u"-compressed"_s));
        const ArchiveFiles::Result copied =
            local.isEmpty() ? ArchiveFiles::Result::Failed
                            : ArchiveFiles::CopyFileContents(archive, local, &cancel, {}, false);
        if (copied == ArchiveFiles::Result::Cancelled || cancel.IsSet()) {
            state.cancelled = true;
            return;
        }
        if (copied != ArchiveFiles::Result::Ok) {
            fail(u"Програмата не успя да създаде временно копие на архива. Моля, уверете се, че разполагате "
                 u"необходимите права за достъп и с достатъчно свободно място на локалния диск.."_s);
            return;
        }
        archive = local;
    }

    // Tells why the restored database could not be written into the folder.
    const auto writeFailed = [&fail](const QString& folder, int error, qint64 needed) {
        fail(RestoreRules::WriteFailureText(QFileInfo(folder).absoluteFilePath(), error, needed));
    };
    // Unpacked over the network only when it cannot be helped: locally first, then copied across.
    const QString unpackFolder = targetOnNetwork ? tempFolder : targetFolder;
    if (unpackFolder.isEmpty()) {
        writeFailed(Folders::CommonAppData() + u"Brinvastel"_s, 0, -1);
        return;
    }
    const QString made = ArchiveFiles::CreateExclusiveFile(unpackFolder + prefix + u"-restored"_s);
    const int makeError = errno;
    QString restored = temporary.File(made);
    if (restored.isEmpty()) {
        writeFailed(unpackFolder, made.isEmpty() ? makeError : 0, -1);
        return;
    }
    QString failure;
    const ArchiveFiles::Result unpacked =
        Unpack(job.type, archive, job.archive, restored, cancel, sink, &failure);
    if (unpacked == ArchiveFiles::Result::Cancelled || cancel.IsSet()) {
        state.cancelled = true;
        return;
    }
    if (unpacked != ArchiveFiles::Result::Ok) {
        fail(failure);
        return;
    }
    if (archive != job.archive)
        temporary.Remove(archive);
    JobProgress::Send(sink, JobProgress::PhaseEnd);

    if (job.check == 1) {
        JobProgress::Send(sink, JobProgress::PhaseText, 0, u"Извършва се проверка на данните..."_s);
        JobProgress::Send(sink, JobProgress::MarqueeOn);
        const DatabaseFileCheck::Finding finding =
            DatabaseFileCheck::Examine(restored, job.integrity == 1, &cancel);
        if (finding.verdict == DatabaseFileCheck::Verdict::Cancelled) {
            state.cancelled = true;
            return;
        }
        if (!finding.usable()) {
            fail(RestoreRules::RefusalText(finding, job.archive));
            return;
        }
        JobProgress::Send(sink, JobProgress::MarqueeOff);
    }

    // The file that replaces the database must lie beside it, so that the swap is two renames.
    if (targetOnNetwork) {
        const QString beside =
            temporary.File(ArchiveFiles::CreateExclusiveFile(targetFolder + prefix + u"-restored"_s));
        const ArchiveFiles::Result copied =
            beside.isEmpty() ? ArchiveFiles::Result::Failed
                             : ArchiveFiles::CopyFileContents(restored, beside, &cancel, {}, true);
        if (copied == ArchiveFiles::Result::Cancelled || cancel.IsSet()) {
            state.cancelled = true;
            return;
        }
        if (copied != ArchiveFiles::Result::Ok) {
            const qint64 size = GetFileSize64(restored);
            writeFailed(targetFolder, CopyFailureReason(targetFolder, size), size);
            return;
        }
        temporary.Remove(restored);
        restored = beside;
    } else if (!ArchiveFiles::SyncFile(restored)) {
        writeFailed(targetFolder, errno, -1);
        return;
    }
    // Whole and checked: it takes the name without the random part, which tells the next start
    // (should this process die before the swap) that the file is a complete restored database.
    const QString whole = targetFolder + prefix + u"-restored"_s;
    if (!ArchiveFiles::RenameWithoutReplacing(restored, whole)) {
        writeFailed(targetFolder, errno, -1);
        return;
    }
    ArchiveFiles::SyncFolderOf(whole);
    temporary.Renamed(restored, whole);
    state.restoredHold = temporary.KeepHeld(whole);
    state.restoredFile = whole;
    FaultPoints::Reach("restore-unpacked");
}

void CBrinvastelDoc::SwapRestoredDatabase() {
    JobState& state = *m_job;
    st_restore_job& job = state.restoreJob;
    JobProgress::Sink sink;
    if (job.progress == 1)
        sink = [this](int code, qint64 number, const QString& text) {
            emit restoreProgress(code, number, text);
        };
    const QString restored = state.restoredFile;
    state.restoredFile.clear();
    // The operator stopped the restore (or it failed) before the database was touched.
    if (restored.isEmpty() || state.cancelled || m_backupCancel.IsSet()) {
        if (!restored.isEmpty())
            QFile::remove(restored);
        state.ReleaseRestoredHold();
        m_backupRunning = 0;
        if (!state.cancelled && !state.message.isEmpty())
            ShowMessageBox(state.message, state.messageFlags);
        return;
    }
    const auto fail = [this, &state, &sink, &restored](const QString& message) {
        QFile::remove(restored);
        state.ReleaseRestoredHold();
        ReopenDatabase();
        m_backupRunning = 0;
        JobProgress::Send(sink, JobProgress::RestoreFailed);
        ShowMessageBox(message, mb::Ok | mb::IconError);
    };

    // From here until the database is open again this thread neither pumps events nor yields, so
    // nothing in this process can reach the database while its file is exchanged; the session lock
    // stays held all along, so no other copy of the program starts on the folder meanwhile (and
    // finds no database to offer a new one for). The name "tormex.db" never goes away: the live
    // file gets its kept name as a second name first, and the restored file then takes the name
    // over in one step.
    sqlite_close(m_db);
    m_db = nullptr;
    m_openedFlag = 0;
    const QString kept = job.target + u'-' + state.stamp;
    const bool hadDatabase = QFileInfo::exists(job.target);
    bool keptDone = !hadDatabase;
    for (int attempt = 0; attempt < kSetAsideAttempts && !keptDone; ++attempt) {
        keptDone = KeptDatabase::AddSecondName(job.target, kept);
        if (!keptDone)
            std::this_thread::sleep_for(kSetAsideDelay);
    }
    if (!keptDone) {
        fail(u"Програмата не успя да възстанови архива върху целевата база данни, тъй като тя е заета от "
             u"друг потребител или процес.\r\n\r\nМоля, уверете се, че никой друг освен Вас не използва "
             u"базата данни и повторете операцията."_s);
        return;
    }
    FaultPoints::Reach("restore-kept");

    JobProgress::Send(sink, JobProgress::PhaseText, 0,
                      u"Базата данни се замества с информацията от възстановения файл..."_s);
    // The database is the user's own.
    QFile::setPermissions(restored, QFile::ReadOwner | QFile::WriteOwner);
    // The hold is an flock: on a network file system that would be a lock on the database itself.
    state.ReleaseRestoredHold();
    if (!ReplaceInOneStep(restored, job.target)) {
        // The live database never left its place: its second name goes again.
        if (hadDatabase)
            KeptDatabase::ForgetSecondName(job.target, kept);
        fail(u"Програмата не успя да запише компресирания архив в целевата папка. Моля, уверете се, че "
             u"разполагате с необходимите права за запис на данни в директорията за съхранение на архивите и "
             u"с достатъчно свободно място за съхранение на архивите."_s);
        return;
    }
    FaultPoints::Reach("restore-swapped");
    job.kept_database = hadDatabase ? kept : QString();

    bool userLoaded = false;
    if (ReopenDatabase() == 1) {
        // The restored database is in place and opens: the replaced one is no longer needed. Where
        // it does not open, the replaced one stays under its kept name, and the operator is told.
        if (hadDatabase) {
            KeptDatabase::Delete(kept);
            job.kept_database.clear();
        }
        job.version_after = GetDBVersion();
        job.accounts_after = GetUseAccounts();
        // Nobody logged in: the session goes on as the built-in administrator, whom the restored
        // database cannot change.
        if (job.user_before.isEmpty()) {
            userLoaded = true;
            job.password_after = job.password_before;
            job.permissions_after = job.permissions_before;
        }
        // A user row of another schema version may not even load; the restart is needed anyway.
        if (job.version_after == job.version_before && !job.user_before.isEmpty()) {
            st_user user;
            user.Reset();
            userLoaded = LoadUser(job.user_before, &user) == 1;
            job.password_after = user.password;
            job.permissions_after = user.permissions;
        }
    }
    // The message that ends the restore names a kept database: the next start need not.
    if (!job.kept_database.isEmpty())
        JobLeftovers::NoteKeptDatabaseTold(job.kept_database);
    job.restart_needed = RestoreRules::IsRestartNeeded(job, userLoaded);
    m_backupRunning = 0;
    JobProgress::Send(sink, JobProgress::PhaseText, 0, u"Възстановяването приключи."_s);
    JobProgress::Send(sink, JobProgress::RestoreDone);
}
