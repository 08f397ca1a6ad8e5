/*
 * Turns the state of a restore into what the restore dialog shows and says, with no widget
 * involved: which controls are on, whether a restart is needed, and the texts for success, refusal
 * and failure. Each function maps its arguments alone, so they can be called in any order. Every
 * non-empty refusal or failure text ends by saying the database was not changed, either written
 * inline or by appending kUnchanged.
 */
#include "app/data/RestoreRules.h"

#include "app/data/DatabaseFileCheck.h"
#include "app/data/records/st_restore_job.h"
#include "platform/DiskSpace.h"

#include <QFileInfo>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace RestoreRules {

namespace {

// How every refusal and failure of a restore ends.
const QString kUnchanged = u" Базата данни не беше променена."_s;

} // namespace

// suffix() takes only the text after the last dot, so "db.tar.bz2" gives "bz2" and 1, "backup.Z"
// gives 0, and a name with no dot has an empty suffix and gives -1.
int ArchiveTypeOfPath(const QString& path) {
    const QString extension = QFileInfo(path).suffix();
    if (extension.compare(u"bz2"_s, Qt::CaseInsensitive) == 0)
        return 1;
    if (extension.compare(u"z"_s, Qt::CaseInsensitive) == 0)
        return 0;
    return -1;
}

// While running, the run control stays on because it then serves as the interrupt ("Прекъсни").
// When idle it needs both an archive and a folder: archive "a.bz2" with an empty folder gives run
// false and caption "Изпълни".
Controls ControlsFor(bool running, const QString& archiveFileName, const QString& targetFolder) {
    Controls controls;
    controls.archiveButton = !running;
    controls.verifyBox = !running;
    controls.run = running || (!archiveFileName.isEmpty() && !targetFolder.isEmpty());
    controls.runCaption = running ? u"Прекъсни"_s : u"Изпълни"_s;
    return controls;
}

int IsRestartNeeded(const st_restore_job& job, bool userLoaded) {
    // Only the step from 0 to 1 counts. Accounts going out of use (1 to 0) or staying the same
    // never force a restart on their own.
    const bool accountsCameIntoUse = job.accounts_after == 1 && job.accounts_before == 0;
    // Any single difference is enough: with the user loaded and everything equal the result is 0,
    // while a version change alone gives 1.
    return !userLoaded || job.version_before != job.version_after || accountsCameIntoUse ||
                   job.password_before != job.password_after ||
                   job.permissions_before != job.permissions_after
               ? 1
               : 0;
}

QString CompletionText(const st_restore_job& job) {
    QString text = job.restart_needed == 1 ? u"Възстановяването приключи. Моля, рестартирайте програмата."_s
                                           : u"Възстановяването приключи."_s;
    // An empty kept_database leaves the path paragraph out. The CRLF pairs set the path off with
    // blank lines.
    if (!job.kept_database.isEmpty())
        text += u"\r\n\r\nЗаменената база данни е запазена във файла:\r\n\r\n"_s + job.kept_database;
    return text;
}

QString RefusalText(const DatabaseFileCheck::Finding& finding, const QString& archive) {
    using DatabaseFileCheck::Verdict;
    if (finding.verdict == Verdict::NewerVersion)
        return u"Архивът %1 съдържа база данни с версия %2, с която тази версия на Brinvastel не може да "
               u"работи. Базата данни не беше променена."_s.arg(archive)
                   .arg(finding.version);
    if (finding.verdict == Verdict::ForeignTables) {
        constexpr int kTablesNamed = 5;
        // At most five names are listed. With seven missing, the first five are joined by commas
        // and ", ..." follows; with exactly five there is no ellipsis.
        QString tables = finding.missingTables.mid(0, kTablesNamed).join(u", "_s);
        if (finding.missingTables.size() > kTablesNamed)
            tables += u", ..."_s;
        return u"Архивът %1 не съдържа база данни на Brinvastel (липсват таблиците %2). Базата данни не беше "
               u"променена."_s.arg(archive, tables);
    }
    if (finding.verdict == Verdict::IntegrityFailed)
        return u"Базата данни в архива %1 е повредена: проверката на целостта ѝ намери грешки."_s.arg(
                   archive) +
               kUnchanged;
    if (finding.verdict == Verdict::Unreadable)
        return u"Архивът %1 не съдържа база данни, която програмата може да отвори."_s.arg(archive) +
               kUnchanged;
    // Any verdict not handled above, a usable file among them, yields an empty string.
    return {};
}

QString WriteFailureText(const QString& folder, int error, qint64 needed) {
    // A full disk is tested before the errno values below. needed reaches DiskSpace::NoRoomText as
    // given, including -1.
    if (DiskSpace::IsNoRoom(error))
        return u"Програмата не успя да запише възстановената база данни. "_s +
               DiskSpace::NoRoomText(folder, needed) + u" Моля, освободете място и опитайте отново."_s +
               kUnchanged;
    if (error == EACCES || error == EPERM || error == EROFS)
        return u"Програмата не успя да запише възстановената база данни, тъй като нямате право за запис в "
               u"папката %1."_s.arg(folder) +
               kUnchanged;
    QString text = u"Програмата не успя да запише възстановената база данни в папката %1"_s.arg(folder);
    // An error of 0 leaves out the parenthesis, so the sentence ends right after the folder.
    if (error != 0)
        text += u" (системна грешка %1)"_s.arg(error);
    return text + u'.' + kUnchanged;
}

QString ArchiveFailureText(const QString& archive, bool unreadable) {
    return (unreadable ? u"Архивът %1 не може да бъде прочетен."_s
                       : u"Архивът %1 е повреден или не е архив на Brinvastel."_s)
               .arg(archive) +
           kUnchanged;
}

} // namespace RestoreRules
