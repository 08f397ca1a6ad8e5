// The restore from an archive. The job's thread unpacks the archive next to the database and checks
// the result; the user-interface thread then closes its connection, sets the live file aside under a
// dated name, puts the restored file in its place and opens it, all without letting any other code
// reach the database meanwhile. The replaced database is never destroyed.
#include "app/data/CBrinvastelDoc.h"

#include "app/data/ArchiveFiles.h"
#include "app/data/Bz2Codec.h"
#include "app/data/JobProgress.h"
#include "app/data/JobState.h"
#include "app/data/MyZlibEngine.h"
#include "app/data/RestoreRules.h"
#include "app/data/TemporaryFiles.h"
#include "helperfunc/Dates.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

const QString kJournalSuffix = u"-journal"_s;

// How often and how long apart the live file is tried to be set aside.
constexpr int kSetAsideAttempts = 10;
constexpr auto kSetAsideDelay = std::chrono::milliseconds(200);

// Unpacks the archive of the type into the target; Ok, Failed or Cancelled.
ArchiveFiles::Result Unpack(int type, const QString& archive, const QString& target, Event& cancel,
                            const JobProgress::Sink& sink) {
    using ArchiveFiles::Result;
    JobProgress::Send(sink, JobProgress::PhaseStart, 0, u"Възстановяват се данните от архива..."_s);
    if (type == 1) {
        JobProgress::Send(sink, JobProgress::Range, GetFileSize64(archive) / Bz2Codec::kBlockSize * 10);
        Bz2Codec::BlockSink step;
        if (sink)
            step = [&sink] { sink(JobProgress::Step, 0, {}); };
        const Bz2Codec::Result rc = Bz2Codec::Decompress(archive, target, &cancel, step);
        return rc == Bz2Codec::Ok          ? Result::Ok
               : rc == Bz2Codec::Cancelled ? Result::Cancelled
                                           : Result::Failed;
    }
    MyZlibEngine engine(sink);
    const int rc = engine.decompress(archive, target, cancel);
    return rc == ZlibEngine::Ok ? Result::Ok : rc == ZlibEngine::Aborted ? Result::Cancelled : Result::Failed;
}

// Sets the database file aside under the kept name, with its journal when one is left over (a
// journal belongs to its file: beside the restored file it would be played into it).
bool SetAside(const QString& target, const QString& kept) {
    if (!ArchiveFiles::RenameWithoutReplacing(target, kept))
        return false;
    if (QFileInfo::exists(target + kJournalSuffix))
        ArchiveFiles::RenameWithoutReplacing(target + kJournalSuffix, kept + kJournalSuffix);
    return true;
}

} // namespace

st_restore_job CBrinvastelDoc::PrepareRestoreJob(int type, int integrity, QString archive,
                                                 QString targetFolder) {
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
    m_job = std::make_shared<JobState>(m_backupCancel);
    m_job->restore = 1;
    m_job->restoreJob = job;
    return LaunchJob(1);
}

st_restore_job CBrinvastelDoc::GetRestoreJob() const {
    return m_job ? m_job->restoreJob : st_restore_job();
}

void CBrinvastelDoc::RestoreThreadProc() {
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

    // Unpacked over the network only when it cannot be helped: locally first, then copied across.
    const QString unpackFolder = targetOnNetwork ? tempFolder : targetFolder;
    QString restored =
        unpackFolder.isEmpty()
            ? QString()
            : temporary.File(ArchiveFiles::CreateExclusiveFile(unpackFolder + prefix + u"-restored"_s));
    if (restored.isEmpty()) {
        fail({});
        return;
    }
    const ArchiveFiles::Result unpacked = Unpack(job.type, archive, restored, cancel, sink);
    if (unpacked == ArchiveFiles::Result::Cancelled || cancel.IsSet()) {
        state.cancelled = true;
        return;
    }
    if (unpacked != ArchiveFiles::Result::Ok) {
        fail({});
        return;
    }
    if (archive != job.archive)
        temporary.Remove(archive);
    JobProgress::Send(sink, JobProgress::PhaseEnd);

    if (job.check == 1) {
        JobProgress::Send(sink, JobProgress::PhaseText, 0, u"Извършва се проверка на данните..."_s);
        JobProgress::Send(sink, JobProgress::MarqueeOn);
        if (CheckDatabaseFile(restored, job.integrity == 1 ? 1 : 0) != 1) {
            fail({});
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
            fail({});
            return;
        }
        temporary.Remove(restored);
        restored = beside;
    } else if (!ArchiveFiles::SyncFile(restored)) {
        fail({});
        return;
    }
    temporary.Keep(restored);
    state.restoredFile = restored;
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
        m_backupRunning = 0;
        if (!state.cancelled && !state.message.isEmpty())
            ShowMessageBox(state.message, state.messageFlags);
        return;
    }
    const auto fail = [this, &sink, &restored](const QString& message) {
        QFile::remove(restored);
        ReopenDatabase();
        m_backupRunning = 0;
        JobProgress::Send(sink, JobProgress::RestoreFailed);
        ShowMessageBox(message, mb::Ok | mb::IconError);
    };

    // From here until the database is open again this thread neither pumps events nor yields, so
    // nothing can reach the database while its file is exchanged.
    CloseDatabase();
    const QString kept = job.target + u'-' + state.stamp;
    const bool hadDatabase = QFileInfo::exists(job.target);
    for (int attempt = 0; attempt < kSetAsideAttempts && QFileInfo::exists(job.target); ++attempt) {
        if (!SetAside(job.target, kept))
            std::this_thread::sleep_for(kSetAsideDelay);
    }
    if (QFileInfo::exists(job.target)) {
        fail(u"Програмата не успя да възстанови архива върху целевата база данни, тъй като тя е заета от "
             u"друг потребител или процес.\r\n\r\nМоля, уверете се, че никой друг освен Вас не използва "
             u"базата данни и повторете операцията."_s);
        return;
    }

    JobProgress::Send(sink, JobProgress::PhaseText, 0,
                      u"Базата данни се замества с информацията от възстановения файл..."_s);
    if (hadDatabase)
        QFile::setPermissions(restored, QFile::permissions(kept));
    else
        QFile::setPermissions(restored,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!ArchiveFiles::RenameWithoutReplacing(restored, job.target)) {
        // The old database goes back to its place: the program carries on with it.
        if (hadDatabase)
            SetAside(kept, job.target);
        fail(u"Програмата не успя да запише компресирания архив в целевата папка. Моля, уверете се, че "
             u"разполагате с необходимите права за запис на данни в директорията за съхранение на архивите и "
             u"с достатъчно свободно място за съхранение на архивите."_s);
        return;
    }
    ArchiveFiles::SyncFolderOf(job.target);
    job.kept_database = hadDatabase ? kept : QString();

    bool userLoaded = false;
    if (ReopenDatabase() == 1) {
        job.version_after = GetDBVersion();
        job.accounts_after = GetUseAccounts();
        // A user row of another schema version may not even load; the restart is needed anyway.
        if (job.version_after == job.version_before && !job.user_before.isEmpty()) {
            st_user user;
            user.Reset();
            userLoaded = LoadUser(job.user_before, &user) == 1;
            job.password_after = user.password;
            job.permissions_after = user.permissions;
        }
    }
    job.restart_needed = RestoreRules::IsRestartNeeded(job, userLoaded);
    m_backupRunning = 0;
    JobProgress::Send(sink, JobProgress::PhaseText, 0, u"Възстановяването приключи."_s);
    JobProgress::Send(sink, JobProgress::RestoreDone);
}
