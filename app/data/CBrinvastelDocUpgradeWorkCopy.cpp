#include "app/data/ArchiveFiles.h"
#include "app/data/CBrinvastelDoc.h"

#include "app/data/SqlGateway.h"
#include "app/data/TemporaryFiles.h"
#include "app/data/UiWait.h"
#include "app/data/UpgradeConnection.h"
#include "helperfunc/Dates.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Creates a new empty file named `base`, or `base` followed by "-1", "-2"... when that name is
// taken: the file is this call's alone, never one that another upgrade is still using. Empty when
// the folder takes no new file.
QString CreateExclusiveFile(const QString& base) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = attempt == 0 ? base : base + u'-' + QString::number(attempt);
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (!QFileInfo::exists(name))
            return {};
    }
    return {};
}

// Writes the whole source file into the target file (emptied first) and waits until it is on
// the disk.
bool CopyInto(const QString& source, const QString& target) {
    QFile in(source);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(block.data(), block.size());
        if (read < 0)
            return false;
        if (read == 0)
            break;
        if (out.write(block.constData(), read) != read)
            return false;
    }
    return out.flush() && ::fsync(out.handle()) == 0;
}

// The upgrade's hold on a file of its own while it works on it (see TemporaryFiles): a sweep of
// what dead jobs left behind passes it by.
class UpgradeFileHold {
public:
    explicit UpgradeFileHold(const QString& path) : m_fd(path.isEmpty() ? -1 : TemporaryFiles::Hold(path)) {}
    ~UpgradeFileHold() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    UpgradeFileHold(const UpgradeFileHold&) = delete;
    UpgradeFileHold& operator=(const UpgradeFileHold&) = delete;

private:
    int m_fd;
};

void RemoveDatabaseFile(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + u"-journal"_s);
}

// Puts the source's contents in place of the target as one step: they are first written whole
// beside the target, then take its name. Whatever fails, the target stays as it was.
bool ReplaceFileWith(const QString& source, const QString& target) {
    const QString staged = CreateExclusiveFile(target + u".upgrade"_s);
    if (staged.isEmpty())
        return false;
    const UpgradeFileHold hold(staged);
    // Others who share the database keep the rights they had on it.
    QFile::setPermissions(staged, QFile::permissions(target));
    if (CopyInto(source, staged) &&
        std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    QFile::remove(staged);
    return false;
}

} // namespace

int CBrinvastelDoc::UpgradeOnWorkCopy(int version) {
    const QString dataFolder = Folders::CommonAppData() + u"Brinvastel/"_s;
    ArchiveFiles::MakePrivateFolder(dataFolder);
    const QString workCopy = CreateExclusiveFile(dataFolder + u"tormex-temp-upgrade-"_s +
                                                 GetDateStringWithZeros(QDateTime::currentDateTime(), 1));
    const UpgradeFileHold hold(workCopy);

    // Other copies of the program must not write to the database meanwhile: what they wrote would
    // be lost when the upgraded copy takes the file's place. They wait (and may give up) instead.
    UpgradeConnection writersOff(GetDBFilePath());
    if (writersOff.db() == nullptr) {
        QFile::remove(workCopy);
        return 0;
    }
    const SqlOutcome locked = SqlGateway::TryExec(writersOff.db(), QByteArrayLiteral("BEGIN IMMEDIATE;"));
    if (!locked.ok()) {
        SqlGateway::Report(locked);
        QFile::remove(workCopy);
        return 0;
    }

    if (workCopy.isEmpty() || !CopyInto(GetDBFilePath(), workCopy)) {
        if (!workCopy.isEmpty())
            QFile::remove(workCopy);
        ShowMessageBox(u"Програмата не успя да създаде временно копие на базата данни. Моля, уверете се, че "
                       u"разполагате необходимите права за достъп и с достатъчно свободно място на локалния "
                       u"диск.."_s,
                       mb::Ok | mb::IconError);
        return 0;
    }

    {
        UpgradeConnection connection(workCopy);
        // The work copy is thrown away whenever anything fails and takes the database's place only
        // whole and synced (ReplaceFileWith), so its steps need not wait for the disk. The journal
        // stays on the disk: a copy cut short by a kill never reads as a whole one.
        if (connection.db() != nullptr)
            SqlGateway::TryExec(connection.db(), QByteArrayLiteral("PRAGMA synchronous = OFF;"));
        if (connection.RunUpgrade(*this, version) != 1) {
            RemoveDatabaseFile(workCopy);
            return 0;
        }
        // Closed here, before the copy is read again: the engine has let go of the file.
    }

    const bool replaced = ReplaceFileWith(workCopy, GetDBFilePath());
    RemoveDatabaseFile(workCopy);
    UiWait::PumpWaitingEvents();
    if (!replaced) {
        ShowMessageBox(u"Програмата не успя да запише актуализираната база данни в целевата папка. Моля, "
                       u"уверете се, че програмата не се изпълнява на друг компютър."_s,
                       mb::Ok | mb::IconError);
        return 0;
    }
    return 1;
}
