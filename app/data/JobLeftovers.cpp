#include "app/data/JobLeftovers.h"

#include "app/data/TemporaryFiles.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QString kDatabaseName = u"tormex.db"_s;

// A replaced database kept by a restore: "tormex.db-" and fourteen digits.
const QRegularExpression kKeptDatabase(u"^tormex\\.db-\\d{14}$"_s);
// A restored database, unpacked and checked, that did not yet take the database's name.
const QRegularExpression kWholeRestored(u"^temp-restorejob-\\d{14}-restored$"_s);

// The names the jobs give their temporary files and folders.
const QStringList kJobTemporaryNames = {
    u"temp-backupjob-*"_s,      // the backup's copy and compressed file
    u"temp-restorejob-*"_s,     // the restore's local archive copy and unpacked file
    u"TMP??????????????*"_s,    // the backup's verification folder
    u"tormex-temp-upgrade-*"_s, // the upgrade's work copy
    u"tormex.db.upgrade*"_s,    // the upgraded file on its way into place
};
// A file being moved into the backup folder from another file system.
const QStringList kArchiveStagingNames = {u"BV*.Z.??????"_s, u"BV*.BZ2.??????"_s};

QStringList RemoveFromFolder(const QString& folder, const QStringList& patterns, bool keepWholeRestored) {
    QStringList removed;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return removed;
    QStringList candidates = QDir(folder).entryList(patterns, QDir::Files | QDir::Dirs | QDir::Hidden |
                                                                  QDir::System | QDir::NoDotAndDotDot);
    if (keepWholeRestored)
        candidates.removeIf([](const QString& name) { return kWholeRestored.match(name).hasMatch(); });
    if (candidates.isEmpty())
        return removed;
    for (const QString& name : TemporaryFiles::RemoveStale(folder, candidates))
        removed.append(QDir(folder).filePath(name));
    return removed;
}

} // namespace

namespace JobLeftovers {

QStringList RemoveStale(const QString& databaseFolder, const QString& backupFolder) {
    const bool databaseMissing = !QFileInfo(QDir(databaseFolder).filePath(kDatabaseName)).isFile();
    const QString jobFolder = Folders::CommonAppData() + u"Brinvastel/"_s;
    QStringList removed = RemoveFromFolder(jobFolder, kJobTemporaryNames, databaseMissing);
    if (QFileInfo(databaseFolder) != QFileInfo(jobFolder))
        removed += RemoveFromFolder(databaseFolder, kJobTemporaryNames, databaseMissing);
    removed += RemoveFromFolder(backupFolder, kArchiveStagingNames, false);
    return removed;
}

QStringList DatabaseCandidates(const QString& databaseFolder) {
    QStringList found;
    const QStringList names = QDir(databaseFolder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (kKeptDatabase.match(name).hasMatch() || kWholeRestored.match(name).hasMatch())
            found.append(QDir(databaseFolder).filePath(name));
    }
    return found;
}

bool ReportMissingDatabase(const QString& databaseFolder) {
    const QString database = QDir(databaseFolder).filePath(kDatabaseName);
    if (QFileInfo::exists(database))
        return false;
    const QStringList candidates = DatabaseCandidates(databaseFolder);
    if (candidates.isEmpty())
        return false;
    ShowMessageBox(
        u"Базата данни %1 липсва, но в същата папка има файлове с данни на Brinvastel, останали "
        u"от възстановяване от архив:\n\n%2\n\nАко желаете да продължите работа с някой от тях, "
        u"затворете програмата и го преименувайте на tormex.db."_s.arg(database, candidates.join(u'\n')),
        mb::Ok | mb::IconWarning);
    return true;
}

} // namespace JobLeftovers
