#include "app/data/ArchiveFiles.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/FileSystemChecks.h"

#include "app/data/OptionKeys.h"
#include "helperfunc/SystemHelpers.h"
#include "platform/FileDialog.h"
#include "platform/Folders.h"
#include "platform/Profile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString kDatabaseFileName = u"tormex.db"_s;

// The program folder's write test: a name that carries the second, so a file left behind by an
// earlier test is never taken for this one's.
QString WriteTestFilePath(const QString& programFolder) {
    return programFolder + QDateTime::currentDateTime().toString(u"'test-'yyyyMMddHHmmss'.txt'"_s);
}

// Makes the folder when missing (private to the user); true when it is there afterwards.
bool EnsureFolder(const QString& folder) {
    return ArchiveFiles::MakePrivateFolder(folder);
}

// The folder the operator switched to in the database manager, with a trailing "/"; empty when
// none was chosen or it is no longer a folder (the usual choice applies again).
QString ChosenDatabaseFolder() {
    QString chosen = Profile::GetString(Profile::Settings, OptionKeys::kDBPath2);
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return QString();
    if (!chosen.endsWith(u'/'))
        chosen += u'/';
    return chosen;
}

} // namespace

QString GetProgramFolder() {
    QString folder = Folders::ProgramFolder();
    if (folder.endsWith(u'/') && folder.size() > 1)
        folder.chop(1);
    return folder;
}

QString CBrinvastelDoc::GetDBFolder(int withoutTrailingSeparator) {
    const QString programFolder = GetProgramFolder() + u'/';
    QString result = programFolder;
    const QString commonAppData = Folders::CommonAppData();
    if (const QString chosen = ChosenDatabaseFolder(); !chosen.isEmpty()) {
        result = chosen;
    } else if (!commonAppData.isEmpty()) {
        const QString dataFolder = commonAppData + u"Brinvastel/"_s;
        if (QFileInfo(dataFolder).isDir() && QFileInfo(dataFolder + kDatabaseFileName).isFile()) {
            result = dataFolder;
        } else if (QFileInfo(programFolder + kDatabaseFileName).exists()) {
            result = programFolder;
        } else if (IsPathReadOnly(WriteTestFilePath(programFolder)) == 0) {
            result = EnsureFolder(dataFolder) ? dataFolder : programFolder;
        } else {
            // A program folder the operator cannot write to: the migration tool moves an old
            // installation's data into the data folder, which must exist for it.
            const bool folderThere = EnsureFolder(dataFolder);
            const int toolRan = RunMigrationTool();
            result =
                folderThere && toolRan == 1 && QFileInfo(dataFolder).isDir() ? dataFolder : programFolder;
        }
    }
    if (withoutTrailingSeparator == 1)
        StripLastPathPart(1, &result, result);
    return result;
}

QString CBrinvastelDoc::GetDBFilePath() {
    return GetDBFolder(0) + kDatabaseFileName;
}

int CBrinvastelDoc::IsPathReadOnly(const QString& file) {
    QFile probe(file);
    if (!probe.open(QIODevice::WriteOnly))
        return 1;
    probe.close();
    probe.remove();
    return 0;
}

void CBrinvastelDoc::StripLastPathPart(int strip, QString* out, const QString& path) {
    *out = path;
    if (strip == 1) {
        const qsizetype last = path.lastIndexOf(u'/');
        if (last >= 0)
            *out = path.left(last);
    }
}

int CBrinvastelDoc::RunMigrationTool() {
    const QString commandLine = u"\""_s + GetProgramFolder() + u"/saldrune\" -m 1"_s;
    unsigned long exitCode = 0;
    int error = 0;
    return executeCommandLine(commandLine, exitCode, error) == 1 ? 1 : 0;
}

int CBrinvastelDoc::IsDatabaseOnNetworkPath() {
    return IsOnNetworkFileSystem(GetDBFolder(1)) ? 1 : 0;
}

QString CBrinvastelDoc::GetFilesFolder() {
    return GetDBFolder(1) + u"/Files/"_s;
}

void CBrinvastelDoc::MakeFilesFolderPath(const QString& name, QString* out) {
    if (!name.isEmpty())
        *out = GetFilesFolder() + name;
}

int CBrinvastelDoc::GetItemPicturePath(QString* out) {
    out->clear();
    return 0;
}

QString CBrinvastelDoc::BrowseForFolder(int kind) {
    QString title;
    QString start;
    if (kind == 0) {
        title = u"Моля, изберете директория за БД:"_s;
        start = Profile::GetString(Profile::Settings, OptionKeys::kDBPath2);
    } else if (kind == 1) {
        title = u"Моля, изберете директория за съхранение на архивите:"_s;
        start = Profile::GetString(Profile::Settings, OptionKeys::kBackupDir.key);
        if (start.isEmpty())
            start = Profile::GetString(Profile::Settings, OptionKeys::kDBPath2);
    }
    QString folder = FileDialog::GetExistingDirectory(title, start);
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
