/*
 * Holds a lock file named "tormex.lock" in the database's folder for the length of a session and
 * reports why it could not be taken. OpenSessionLock records the lock's path in m_lockPath and
 * keeps the acquired lock in m_lockFile. CloseSessionLock releases it, so a later open can take it
 * again.
 */
#include "app/data/CBrinvastelDoc.h"

#include "app/data/FileSystemChecks.h"
#include "app/data/SessionLockFile.h"
#include "app/resources/ProgramStrings.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/ProgramExit.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString kLockFileName = u"tormex.lock"_s;

} // namespace

int CBrinvastelDoc::GetDatabaseAccessError(const QString& file) {
    return static_cast<int>(ClassifyFileAccess(GetDBFolder(0), file));
}

// With no database file there is nothing to guard: the call returns 1 without a lock and without
// recording a path.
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
    // The failure is explained by classifying access to the lock path. A missing folder and a path
    // not found share one message.
    switch (ClassifyFileAccess(GetDBFolder(0), lockPath)) {
    case FileAccessError::FolderMissing:
    case FileAccessError::PathNotFound:
        message = u"Грешка: Директорията (%1), в която е указано, че се намира активната база данни, не "
                  u"съществува. Директорията е била изтрита, преместена или преименувана. За да "
                  u"продължите е необходимо да създадете тази директория."_s.arg(GetDBFolder(0));
        break;
    case FileAccessError::NoAccess:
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
    // Released and then dropped, so a second close finds m_lockFile empty and returns at once.
    m_lockFile->Release();
    m_lockFile.reset();
    return 1;
}
