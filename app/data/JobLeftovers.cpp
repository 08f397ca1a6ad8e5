#include "app/data/JobLeftovers.h"

#include "app/data/KeptDatabase.h"
#include "app/data/OptionKeys.h"
#include "app/data/TemporaryFiles.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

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

// The files of the folder whose names match one of the patterns, by name.
QStringList FilesMatching(const QString& folder, const QList<QRegularExpression>& patterns) {
    QStringList found;
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (std::any_of(patterns.begin(), patterns.end(), [&name](const QRegularExpression& pattern) {
                return pattern.match(name).hasMatch();
            }))
            found.append(QDir(folder).filePath(name));
    }
    return found;
}

// The kept replaced databases in the folder, by name.
QStringList KeptDatabases(const QString& databaseFolder) {
    return FilesMatching(databaseFolder, {kKeptDatabase});
}

// Second names of the live database left by a restore that died before the exchange.
QStringList RemoveSecondNames(const QString& databaseFolder) {
    const QString database = QDir(databaseFolder).filePath(kDatabaseName);
    QStringList removed;
    for (const QString& kept : KeptDatabases(databaseFolder)) {
        if (!KeptDatabase::IsSecondNameOf(kept, database))
            continue;
        KeptDatabase::ForgetSecondName(database, kept);
        removed.append(kept);
    }
    return removed;
}

QStringList ToldKeptDatabases() {
    return Profile::GetString(Profile::SessionData, OptionKeys::kToldKeptDatabases.key,
                              OptionKeys::kToldKeptDatabases.fallback)
        .split(u'\n', Qt::SkipEmptyParts);
}

void StoreToldKeptDatabases(const QStringList& told) {
    Profile::WriteString(Profile::SessionData, OptionKeys::kToldKeptDatabases.key, told.join(u'\n'));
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
    removed += RemoveSecondNames(databaseFolder);
    // The new files of exports, printouts, the profile and logs whose writer was killed.
    removed += ActOnUnfinishedFiles();
    return removed;
}

QStringList ActOnUnfinishedFiles() {
    return WholeFile::RemoveLeftovers();
}

bool ReportKeptDatabases(const QString& databaseFolder) {
    const QString database = QDir(databaseFolder).filePath(kDatabaseName);
    if (!QFileInfo(database).isFile())
        return false;
    // Only what is still there stays remembered, so the list never grows beyond the folder.
    const QStringList told = ToldKeptDatabases();
    QStringList remembered;
    QStringList untold;
    for (const QString& kept : KeptDatabases(databaseFolder))
        (told.contains(kept) ? remembered : untold).append(kept);
    if (remembered + untold != told)
        StoreToldKeptDatabases(remembered + untold);
    if (untold.isEmpty())
        return false;
    ShowMessageBox(untold.size() == 1
                       ? u"Базата данни отпреди възстановяване от архив е запазена във файла:\n\n%1\n\n"
                         u"Програмата работи с базата данни %2. Ако запазеното копие не Ви е нужно, "
                         u"можете да го изтриете."_s.arg(untold.first(), database)
                       : u"Базите данни отпреди възстановявания от архив са запазени във файловете:\n\n%1"
                         u"\n\nПрограмата работи с базата данни %2. Ако запазените копия не Ви са нужни, "
                         u"можете да ги изтриете."_s.arg(untold.join(u'\n'), database),
                   mb::Ok | mb::IconInformation);
    return true;
}

void NoteKeptDatabaseTold(const QString& keptDatabase) {
    QStringList told = ToldKeptDatabases();
    if (told.contains(keptDatabase))
        return;
    told.append(keptDatabase);
    StoreToldKeptDatabases(told);
}

QStringList DatabaseCandidates(const QString& databaseFolder) {
    return FilesMatching(databaseFolder, {kKeptDatabase, kWholeRestored});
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

void TidyAtStart(const QString& databaseFolder, const QString& backupFolder) {
    ReportMissingDatabase(databaseFolder);
    RemoveStale(databaseFolder, backupFolder);
    ReportKeptDatabases(databaseFolder);
}

} // namespace JobLeftovers
