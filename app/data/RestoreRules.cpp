#include "app/data/RestoreRules.h"

#include "app/data/records/st_restore_job.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace RestoreRules {

int ArchiveTypeOfPath(const QString& path) {
    const QString extension = QFileInfo(path).suffix();
    if (extension.compare(u"bz2"_s, Qt::CaseInsensitive) == 0)
        return 1;
    if (extension.compare(u"z"_s, Qt::CaseInsensitive) == 0)
        return 0;
    return -1;
}

Controls ControlsFor(bool running, const QString& archiveFileName, const QString& targetFolder) {
    Controls controls;
    controls.archiveButton = !running;
    controls.verifyBox = !running;
    controls.run = running || (!archiveFileName.isEmpty() && !targetFolder.isEmpty());
    controls.runCaption = running ? u"Прекъсни"_s : u"Изпълни"_s;
    return controls;
}

int IsRestartNeeded(const st_restore_job& job, bool userLoaded) {
    const bool accountsCameIntoUse = job.accounts_after == 1 && job.accounts_before == 0;
    return !userLoaded || job.version_before != job.version_after || accountsCameIntoUse ||
                   job.password_before != job.password_after ||
                   job.permissions_before != job.permissions_after
               ? 1
               : 0;
}

QString CompletionText(const st_restore_job& job) {
    QString text = job.restart_needed == 1 ? u"Възстановяването приключи. Моля, рестартирайте програмата."_s
                                           : u"Възстановяването приключи."_s;
    if (!job.kept_database.isEmpty())
        text += u"\r\n\r\nЗаменената база данни е запазена във файла:\r\n\r\n"_s + job.kept_database;
    return text;
}

} // namespace RestoreRules
