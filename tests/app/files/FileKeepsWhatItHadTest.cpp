// A file the operator names keeps all it had but its content when a writer writes it: every other
// name of it shows the new content, its access entries, extended attributes, owner, group and rights
// stay, and a colleague's file in a team folder that keeps others' files is written, as a write
// into the file itself would leave it. A disk short of one byte of what the write takes, or a writer
// killed at its last step, leaves the file as it was under every name, with nothing beside it after
// the next start.
#include "tests/app/files/OperatorWriters.h"
#include "tests/app/files/TeamOfUsers.h"

#include "app/data/JobLeftovers.h"
#include "platform/DiskSpace.h"
#include "platform/FileDialog.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using namespace team;

// The access entries of a file of the operator's that a colleague may read, in the form the kernel
// keeps them ("system.posix_acl_access"): the owner reads and writes, the colleague reads, the group
// and others nothing.
QByteArray AccessForColleague() {
    struct AccessEntry {
        quint16 tag;
        quint16 rights;
        quint32 id;
    };
    constexpr quint32 None = 0xFFFFFFFF;
    const AccessEntry entries[] = {
        {0x01, 6, None}, {0x02, 4, ColleagueUid}, {0x04, 0, None}, {0x10, 4, None}, {0x20, 0, None}};
    QByteArray acl(4, '\0');
    qToLittleEndian<quint32>(2, acl.data());
    for (const AccessEntry& entry : entries) {
        char bytes[8];
        qToLittleEndian(entry.tag, bytes);
        qToLittleEndian(entry.rights, bytes + 2);
        qToLittleEndian(entry.id, bytes + 4);
        acl.append(bytes, sizeof bytes);
    }
    return acl;
}

void GiveAttribute(const QString& path, const char* name, const QByteArray& value) {
    ASSERT_EQ(::setxattr(Bytes(path).constData(), name, value.constData(), size_t(value.size()), 0), 0)
        << name << ": " << std::strerror(errno);
}

// One name of the file as it stands: what it shows and all the file has besides.
struct NameHolds {
    QByteArray bytes;
    int mode = 0;
    uint uid = 0;
    uint gid = 0;
    quint64 links = 0;
    quint64 inode = 0;
    QMap<QByteArray, QByteArray> attributes;
};

NameHolds HoldsOf(const QString& name) {
    NameHolds state;
    struct stat info {};
    if (::lstat(Bytes(name).constData(), &info) != 0)
        return state;
    state = {
        ReadAll(name), int(info.st_mode & 07777), info.st_uid, info.st_gid, info.st_nlink, info.st_ino, {}};
    QByteArray list(64 * 1024, '\0');
    const ssize_t length = ::llistxattr(Bytes(name).constData(), list.data(), size_t(list.size()));
    for (const QByteArray& attribute : list.left(std::max<ssize_t>(0, length)).split('\0')) {
        if (attribute.isEmpty())
            continue;
        QByteArray value(64 * 1024, '\0');
        const ssize_t size =
            ::lgetxattr(Bytes(name).constData(), attribute.constData(), value.data(), size_t(value.size()));
        state.attributes.insert(attribute, value.left(std::max<ssize_t>(0, size)));
    }
    return state;
}

// What stands in the folders of the names: every entry's name.
QStringList EntriesBeside(const QStringList& names) {
    QStringList entries;
    for (const QString& name : names) {
        const QString folder = QFileInfo(name).absolutePath();
        for (const QString& entry :
             QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            entries.append(folder + u'/' + entry);
    }
    return entries;
}

// A file as the operator finds it before a writer writes it.
struct FileScene {
    const char* what;
    // Makes the file in `here` under the file name `file`; answers its names, the one the operator
    // gives first.
    std::function<QStringList(const QString& here, const QString& file)> make;
    // The file cannot take a new file's place with all it has: the content goes into the file
    // itself, and the write takes room for the new content twice (beside the file, then in it)
    // and for the earlier content, kept beside it while the file is written.
    bool intoFile;
    // The scene needs other users than the operator.
    bool needsPeople = false;
};

const FileScene FileScenes[] = {
    {"a file with a second name",
     [](const QString& here, const QString& file) {
         Folder(here + u"/share"_s);
         Folder(here + u"/desktop"_s);
         const QStringList names = {here + u"/desktop/"_s + file, here + u"/share/"_s + file};
         File(names[1]);
         ::link(Bytes(names[1]).constData(), Bytes(names[0]).constData());
         return names;
     },
     true},
    {"a file a colleague may read by an access entry",
     [](const QString& here, const QString& file) {
         const QString name = here + u'/' + file;
         File(name, OperatorUid, OperatorGid, 0600);
         GiveAttribute(name, "system.posix_acl_access", AccessForColleague());
         return QStringList{name};
     },
     false, true},
    {"a file with a file manager's comment",
     [](const QString& here, const QString& file) {
         const QString name = here + u'/' + file;
         File(name);
         GiveAttribute(name, "user.xdg.comment", u"цени за клиентите"_s.toUtf8());
         return QStringList{name};
     },
     false},
    {"a colleague's file in a team folder that keeps others' files",
     [](const QString& here, const QString& file) {
         Folder(here + u"/екип"_s, ColleagueUid, TeamGid, 03775);
         const QString name = here + u"/екип/"_s + file;
         File(name, ColleagueUid, TeamGid, 0660);
         return QStringList{name};
     },
     true, true},
    {"the plain file",
     [](const QString& here, const QString& file) {
         const QString name = here + u'/' + file;
         File(name);
         return QStringList{name};
     },
     false},
};

// Every name is one file with all it had before; `expectContent` checks what each shows.
void ExpectAllItHad(const QStringList& names, const QMap<QString, NameHolds>& before,
                    const std::function<void(const QByteArray& bytes)>& expectContent) {
    const NameHolds first = HoldsOf(names.first());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const NameHolds now = HoldsOf(name);
        const NameHolds& was = before[name];
        EXPECT_EQ(now.inode, first.inode) << "the names part";
        EXPECT_EQ(now.links, was.links);
        EXPECT_EQ(now.mode, was.mode);
        EXPECT_EQ(now.uid, was.uid);
        EXPECT_EQ(now.gid, was.gid);
        EXPECT_EQ(now.attributes, was.attributes);
        expectContent(now.bytes);
    }
}

class FileKeepsWhatItHadTest : public OperatorWritersFixture {
protected:
    // The scenes that can be made here, each with its name.
    static QList<const FileScene*> ScenesHere(bool people) {
        QList<const FileScene*> scenes;
        for (const FileScene& scene : FileScenes) {
            if (people || !scene.needsPeople)
                scenes.append(&scene);
        }
        return scenes;
    }

    // The operator's folder of the tests on a small disk of their own; false when there is none.
    bool Prepare(SmallDisk& disk, bool* people) {
        if (!disk.Mounted())
            return false;
        // The operator passes through the test's own folder to the disk, and writes his records
        // into his own data folder.
        ::chmod(Bytes(tempPath()).constData(), 0711);
        GiveDataFolderToOperator(appDataFolder());
        *people = OtherUsersHere(disk.Path() + u"/people"_s);
        if (!*people)
            std::cout << "[ NOTE     ] no other users here (a user namespace of our own): the access entry "
                         "for a colleague and the colleague's file are left out\n";
        return true;
    }
};

TEST_F(FileKeepsWhatItHadTest, EveryWriterWritesTheFileWithAllItHadOrLeavesItAsItWasOnADiskShortOfAByte) {
    if (::geteuid() != 0) {
        RunInOwnNamespaces();
        return;
    }
    SmallDisk disk(tempPath() + u"/диск"_s, 16 * 1024 * 1024);
    bool people = false;
    if (!Prepare(disk, &people))
        GTEST_SKIP() << "no small file system can be mounted here (no mount namespace of our own)";

    int scenes = 0;
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        WriteAsOperator write(writer, recorder());
        // The file as the writer writes it where nothing stands in the way.
        const QString plain = disk.Path() + u"/plain"_s;
        Folder(plain);
        write(plain + u'/' + writer.fileName);
        const QByteArray reference = ReadAll(plain + u'/' + writer.fileName);
        const qint64 whole = reference.size();
        ASSERT_GT(whole, 3 * SmallDisk::Page) << recorder().texts().join(u'\n').toStdString();
        QDir(plain).removeRecursively();
        const auto written = [&](const QByteArray& bytes) {
            // A PDF file carries the moment it was made.
            EXPECT_TRUE(writer.IsPrintout() ? bytes.startsWith("%PDF-") && bytes.size() > whole / 2
                                            : bytes == reference)
                << "not the new content";
        };

        for (const FileScene* scene : ScenesHere(people)) {
            for (const bool shortOfRoom : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << scene->what << (shortOfRoom ? ", a disk short of 1 byte" : ""));
                const QString here = disk.Path() + u"/%1"_s.arg(++scenes);
                Folder(here);
                const QStringList names = scene->make(here, writer.fileName);
                QMap<QString, NameHolds> before;
                for (const QString& name : names)
                    before.insert(name, HoldsOf(name));
                const QStringList entries = EntriesBeside(names);
                const qint64 needed = scene->intoFile ? 2 * whole : whole;
                if (shortOfRoom) {
                    ASSERT_TRUE(disk.LeaveFree(needed - 1));
                }
                write(names.first());
                const qint64 free = disk.Free();
                disk.Empty();

                EXPECT_EQ(EntriesBeside(names), entries) << "something new beside the file, or gone";
                if (shortOfRoom) {
                    ExpectAllItHad(names, before, [](const QByteArray& bytes) {
                        EXPECT_EQ(bytes.toStdString(), Earlier.toStdString());
                    });
                    const QString folder = QFileInfo(names.first()).absolutePath();
                    EXPECT_EQ(
                        recorder().texts().join(u"\n--\n"_s).toStdString(),
                        writer
                            .Words(names.first(),
                                   u"На диска с папката %1 няма достатъчно свободно място. Необходими са %2, "
                                   u"свободни са %3. Освободете място или изберете друга папка и опитайте "
                                   u"отново."_s.arg(folder, DiskSpace::SizeText(needed),
                                                    DiskSpace::SizeText(free)))
                            .toStdString());
                } else {
                    ExpectAllItHad(names, before, written);
                    EXPECT_FALSE(ToldAnError(recorder())) << recorder().texts().join(u'\n').toStdString();
                }
                QDir(here).removeRecursively();
            }
        }
    }
}

// Every writer above writes through the one writer of whole files (WholeFile) with its usual
// options; it is killed here at its last step, run as the operator in a program of its own.
TEST_F(FileKeepsWhatItHadTest,
       AWriterKilledAtItsLastStepLeavesTheFileAsItWasUnderEveryNameAfterTheNextStart) {
    if (::geteuid() != 0) {
        RunInOwnNamespaces();
        return;
    }
    SmallDisk disk(tempPath() + u"/диск"_s, 16 * 1024 * 1024);
    bool people = false;
    if (!Prepare(disk, &people))
        GTEST_SKIP() << "no small file system can be mounted here (no mount namespace of our own)";
    int scenes = 0;
    for (const FileScene* scene : ScenesHere(people)) {
        SCOPED_TRACE(scene->what);
        const QString here = disk.Path() + u"/%1"_s.arg(++scenes);
        Folder(here);
        const QStringList names = scene->make(here, u"цени.csv"_s);
        QMap<QString, NameHolds> before;
        for (const QString& name : names)
            before.insert(name, HoldsOf(name));
        const QStringList entries = EntriesBeside(names);

        QProcess probe;
        probe.setProgram(QCoreApplication::applicationDirPath() + u"/whole_file_kill_probe"_s);
        // Without other users here, the writer runs as the namespace's superuser, who owns the files.
        QStringList arguments = {appDataFolder(), names.first(), u"last"_s};
        if (people)
            arguments +=
                {QString::number(OperatorUid), QString::number(OperatorGid), QString::number(TeamGid)};
        probe.setArguments(arguments);
        probe.start();
        ASSERT_TRUE(probe.waitForStarted());
        ASSERT_TRUE(WaitUntil([&] {
            probe.waitForReadyRead(10);
            return probe.readAllStandardOutput().contains("ready") || probe.state() == QProcess::NotRunning;
        }));
        ASSERT_EQ(probe.state(), QProcess::Running) << "exit code " << probe.exitCode();
        probe.kill();
        ASSERT_TRUE(probe.waitForFinished());
        if (scene->intoFile) {
            EXPECT_TRUE(ReadAll(names.first()) != Earlier) << "killed before the file itself was written";
        }

        JobLeftovers::TidyAtStart(dataFolder(), tempPath() + u"/archives/"_s);
        EXPECT_EQ(EntriesBeside(names), entries) << "something left beside the file, or gone";
        ExpectAllItHad(names, before, [](const QByteArray& bytes) {
            EXPECT_EQ(bytes.toStdString(), Earlier.toStdString());
        });
        QDir(here).removeRecursively();
    }
}

} // namespace
