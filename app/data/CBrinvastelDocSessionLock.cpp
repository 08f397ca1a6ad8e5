#include "app/data/CBrinvastelDoc.h"

#include "app/data/SessionLockFile.h"
#include "app/resources/ProgramStrings.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/ProgramExit.h"

#include "app/data/FileSystemChecks.h"
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QString kLockFileName = u"tormex.lock"_s;

// The class of a failed stat() of the file itself.
int FileErrorClass(int error) {
    switch (error) {
    case ENOENT:
    case EACCES:
    case EPERM:
        return 2;
    case ENAMETOOLONG:
    case ENOTDIR:
        return 6;
    case EINVAL:
        return 7;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return 8;
    default:
        return 0;
    }
}

} // namespace

int CBrinvastelDoc::GetDatabaseAccessError(QString file) {
    struct stat info {};
    if (stat(QFile::encodeName(GetDBFolder(0)).constData(), &info) != 0) {
        const int folderClass = FolderAccessErrorClass(errno);
        if (folderClass >= 0)
            return folderClass;
    }
    if (stat(QFile::encodeName(file).constData(), &info) != 0)
        return FileErrorClass(errno);
    // A plain file that is there but could not be opened: another copy holds it.
    return S_ISREG(info.st_mode) ? 5 : 0;
}

int CBrinvastelDoc::OpenSessionLock(QString* path, int pathOnly) {
    if (!QFileInfo(GetDBFilePath()).isFile())
        return 1;
    const QString lockPath = GetDBFolder(0) + kLockFileName;
    m_lockPath = lockPath;
    if (pathOnly == 1) {
        if (path != nullptr)
            *path = lockPath;
        return 1;
    }
    if (m_lockFile)
        return 1; // this document holds it already
    int error = 0;
    m_lockFile = SessionLockFile::Acquire(lockPath, &error);
    if (m_lockFile)
        return 1;

    QString message;
    switch (GetDatabaseAccessError(lockPath)) {
    case 1:
    case 4:
        message = u"Грешка: Директорията (%1), в която е указано, че се намира активната база данни, не "
                  u"съществува. Директорията е била изтрита, преместена или преименувана. За да "
                  u"продължите е необходимо да създадете тази директория."_s.arg(GetDBFolder(0));
        break;
    case 2:
        message = u"Грешка: Нямате достъп за запис на данни в директорията (%1), в която е указано, че "
                  u"се намира активната база данни.\n\nЗа да продължите е необходимо да си осигурите "
                  u"право на достъп за четене и запис на данни в тази директория."_s.arg(GetDBFolder(0));
        break;
    default:
        message = LoadMyString(ProgramString::UnknownError);
        break;
    }
    ShowMessageBox(message, mb::Ok | mb::IconError);
    EndProgramNow(0);
    return 1;
}

int CBrinvastelDoc::CloseSessionLock() {
    if (!m_lockFile)
        return 1;
    m_lockFile->Release();
    m_lockFile.reset();
    return 1;
}
