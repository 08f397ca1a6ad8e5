// Every writer of a file the operator names writes the file the name reaches as the kernel resolves
// it, with the rights and owners of the file it replaces, and refuses in words what a write into
// the file would refuse; every other file stays byte for byte, every link a link. A dialog asks
// before the file that will really be written, with the ending the program adds, is replaced.
#include "tests/app/files/OperatorWriters.h"
#include "tests/app/files/TeamOfUsers.h"

#include "platform/FileDialog.h"
#include "platform/WholeFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/SmallDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using namespace team;

void Link(const QString& path, const QString& target) {
    ::symlink(Bytes(target).constData(), Bytes(path).constData());
    ::lchown(Bytes(path).constData(), OperatorUid, OperatorGid);
}

// One entry of a folder tree as it stands: a file's bytes, a link's target, rights and owners.
struct Entry {
    char kind = '?';
    QByteArray bytes;
    int mode = 0;
    uint uid = 0;
    uint gid = 0;
    bool operator==(const Entry&) const = default;
};

void Take(const QString& path, QMap<QString, Entry>* tree) {
    struct stat info {};
    if (::lstat(Bytes(path).constData(), &info) != 0)
        return;
    Entry entry{'f', {}, int(info.st_mode & 07777), info.st_uid, info.st_gid};
    if (S_ISLNK(info.st_mode)) {
        entry.kind = 'l';
        char target[4096];
        const ssize_t length = ::readlink(Bytes(path).constData(), target, sizeof target);
        entry.bytes = QByteArray(target, std::max<ssize_t>(0, length));
    } else if (S_ISDIR(info.st_mode)) {
        entry.kind = 'd';
        for (const QString& name :
             QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            Take(path + u'/' + name, tree);
    } else {
        entry.bytes = ReadAll(path);
    }
    tree->insert(path, entry);
}

QMap<QString, Entry> Tree(const QStringList& roots) {
    QMap<QString, Entry> tree;
    for (const QString& root : roots)
        Take(root, &tree);
    return tree;
}

// What a case makes and what must become of it: the name the operator gives, and the file at its
// end that is written, or the words of the refusal.
struct Scene {
    QString name;
    QString end;
    QString refusal;
    // The operator may give the file's owner (else the file becomes the operator's).
    bool ownerKept = true;
};

// A case builds its scene in `here` (and `elsewhere`, another disk) for a file named `file`.
struct NameCase {
    const char* what;
    std::function<Scene(const QString& here, const QString& elsewhere, const QString& file)> build;
    // The case needs other users than the operator.
    bool needsPeople = false;
};

const NameCase NameCases[] = {
    {"a link",
     [](const QString& here, const QString&, const QString& file) {
         Folder(here + u"/цел"_s);
         File(here + u"/цел/"_s + file);
         Link(here + u'/' + file, u"цел/"_s + file);
         return Scene{here + u'/' + file, here + u"/цел/"_s + file, {}};
     }},
    {"a link to a link",
     [](const QString& here, const QString&, const QString& file) {
         for (const char* folder : {"/a", "/b", "/c"})
             Folder(here + QLatin1String(folder));
         File(here + u"/c/"_s + file);
         Link(here + u"/b/"_s + file, u"../c/"_s + file);
         Link(here + u"/a/"_s + file, here + u"/b/"_s + file);
         return Scene{here + u"/a/"_s + file, here + u"/c/"_s + file, {}};
     }},
    {"a relative link through a folder reached by a link",
     [](const QString& here, const QString& elsewhere, const QString& file) {
         // "docs" is another disk's "docs"; its file points to "../shared" there. A file of the same
         // name in "scratch/shared" is a bystander.
         Folder(here + u"/scratch/shared"_s);
         File(here + u"/scratch/shared/"_s + file);
         Folder(elsewhere + u"/docs"_s);
         Folder(elsewhere + u"/shared"_s);
         File(elsewhere + u"/shared/"_s + file);
         Link(elsewhere + u"/docs/"_s + file, u"../shared/"_s + file);
         Link(here + u"/scratch/docs"_s, elsewhere + u"/docs"_s);
         return Scene{here + u"/scratch/docs/"_s + file, elsewhere + u"/shared/"_s + file, {}};
     }},
    {"a read-only file",
     [](const QString& here, const QString&, const QString& file) {
         File(here + u'/' + file, OperatorUid, OperatorGid, 0444);
         const QString name = here + u'/' + file;
         return Scene{name, {}, u"Файлът %1 е само за четене."_s.arg(name)};
     }},
    {"a colleague's file in a shared folder",
     [](const QString& here, const QString&, const QString& file) {
         Folder(here + u"/екип"_s, ColleagueUid, TeamGid, 0770);
         File(here + u"/екип/"_s + file, ColleagueUid, TeamGid, 0660);
         const QString name = here + u"/екип/"_s + file;
         return Scene{name, name, {}, false};
     },
     true},
    {"a colleague's file the team may only read",
     [](const QString& here, const QString&, const QString& file) {
         Folder(here + u"/екип"_s, ColleagueUid, TeamGid, 0770);
         File(here + u"/екип/"_s + file, ColleagueUid, TeamGid, 0640);
         const QString name = here + u"/екип/"_s + file;
         return Scene{name, {}, u"Файлът %1 е само за четене."_s.arg(name)};
     },
     true},
    {"a folder under the name",
     [](const QString& here, const QString&, const QString& file) {
         const QString name = here + u'/' + file;
         Folder(name);
         File(name + u"/вътре.txt"_s);
         return Scene{
             name,
             {},
             u"Името %1 е на папка, а не на файл. Изберете име на файл и опитайте отново."_s.arg(name)};
     }},
    {"a name too long",
     [](const QString& here, const QString&, const QString& file) {
         const QString name = here + u'/' + QString(130, u'я') + file;
         return Scene{
             name,
             {},
             u"Името %1 е твърде дълго за диска. Изберете по-кратко име и опитайте отново."_s.arg(name)};
     }},
};

using WriterNamesTest = OperatorWritersFixture;

TEST_F(WriterNamesTest, EveryWriterWritesTheFileTheNameReachesOrRefusesInWordsAndTouchesNothingElse) {
    if (::geteuid() != 0) {
        RunInOwnNamespaces();
        return;
    }
    // The operator passes through the test's own folder to the disks.
    ::chmod(Bytes(tempPath()).constData(), 0711);
    GiveDataFolderToOperator(appDataFolder());
    SmallDisk disk(tempPath() + u"/диск"_s, 64 * 1024 * 1024);
    SmallDisk other(tempPath() + u"/друг диск"_s, 16 * 1024 * 1024);
    if (!disk.Mounted() || !other.Mounted())
        GTEST_SKIP() << "no small file system can be mounted here (no mount namespace of our own)";
    std::cout << "[ NOTE     ] no file system without unnamed files is offered here: the writer is "
                 "also run with them refused on the small disk\n";
    // In a user namespace of its own only the user's own ids are mapped: no colleague, no team.
    const bool people = OtherUsersHere(disk.Path() + u"/people"_s);
    if (!people)
        std::cout
            << "[ NOTE     ] no other users here (a user namespace of our own): the colleague's file is "
               "left out and the writers write as the namespace's superuser\n";

    int scenes = 0;
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        WriteAsOperator write(writer, recorder());
        // The file as the writer writes it where nothing stands in the way.
        const QString plain = disk.Path() + u"/plain"_s;
        Folder(plain);
        write(plain + u'/' + writer.fileName);
        const QByteArray reference = ReadAll(plain + u'/' + writer.fileName);
        ASSERT_GT(reference.size(), 1000) << recorder().texts().join(u'\n').toStdString();

        for (const bool unnamed : {true, false}) {
            ScopedHook openFault(WholeFile::SetOpenFault, [unnamed](int flags) {
                return !unnamed && (flags & O_TMPFILE) == O_TMPFILE ? EOPNOTSUPP : 0;
            });
            for (const NameCase& c : NameCases) {
                if (c.needsPeople && !people)
                    continue;
                SCOPED_TRACE(testing::Message() << c.what << (unnamed ? "" : ", new files named"));
                const QString here = disk.Path() + u"/%1"_s.arg(++scenes);
                const QString elsewhere = other.Path() + u"/%1"_s.arg(scenes);
                Folder(here);
                Folder(elsewhere);
                const Scene scene = c.build(here, elsewhere, writer.fileName);
                const QMap<QString, Entry> before = Tree({here, elsewhere});
                write(scene.name);
                const QMap<QString, Entry> after = Tree({here, elsewhere});

                // Nothing new beside the files, nothing gone; every other file as it was.
                EXPECT_EQ(after.keys(), before.keys());
                for (auto entry = before.cbegin(); entry != before.cend(); ++entry) {
                    const Entry now = after.value(entry.key());
                    if (entry.key() != scene.end) {
                        EXPECT_TRUE(now == entry.value()) << "changed: " << entry.key().toStdString();
                        continue;
                    }
                    EXPECT_EQ(now.kind, 'f');
                    EXPECT_EQ(now.mode, entry->mode);
                    EXPECT_EQ(now.gid, entry->gid);
                    EXPECT_TRUE(!scene.ownerKept || now.uid == entry->uid);
                    // A PDF file carries the moment it was made.
                    const bool written = writer.IsPrintout() ? now.bytes.startsWith("%PDF-") &&
                                                                   now.bytes.size() > reference.size() / 2
                                                             : now.bytes == reference;
                    EXPECT_TRUE(written) << "the file at the end was not written";
                }
                if (scene.refusal.isEmpty())
                    EXPECT_FALSE(ToldAnError(recorder())) << recorder().texts().join(u'\n').toStdString();
                else
                    EXPECT_EQ(recorder().texts().join(u"\n--\n"_s).toStdString(),
                              writer.Words(scene.name, scene.refusal).toStdString());
                QDir(here).removeRecursively();
                QDir(elsewhere).removeRecursively();
            }
        }
        QDir(plain).removeRecursively();
    }
}

// The operator types a name without its ending where the name with it is taken: the dialog saw a
// name that does not exist, so the program asks before it replaces the file it will write. No asks
// for the file again (here cancelled: nothing is written); Yes replaces it.
TEST_F(WriterNamesTest, ADialogAsksBeforeReplacingTheFileItsEndingNames) {
    int folders = 0;
    for (const Writer& writer : Writers()) {
        if (writer.ending.isEmpty())
            continue;
        SCOPED_TRACE(writer.name);
        const QString folder = tempPath() + u"/папка-%1"_s.arg(++folders);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString typed = folder + u"/наличност"_s;
        const QString file = typed + writer.ending;
        WriteAll(file, Earlier);
        const QString question =
            u"наличност%1 вече съществува.\nИскате ли да го замените?"_s.arg(writer.ending);

        recorder().clear();
        recorder().pushAnswer(mb::IdNo);
        fileDialogs().push(typed);
        fileDialogs().push(QString());
        const qsizetype asked = fileDialogs().requests().size();
        writer.write(file);
        ASSERT_FALSE(recorder().messages().isEmpty());
        EXPECT_EQ(recorder().messages().first().text, question);
        EXPECT_EQ(recorder().messages().first().flags,
                  unsigned(mb::YesNo | mb::IconWarning | mb::DefButton2));
        ASSERT_EQ(fileDialogs().requests().size(), asked + 2);
        EXPECT_EQ(fileDialogs().requests().last().defaultPath, typed);
        EXPECT_EQ(ReadAll(file), Earlier);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{file.section(u'/', -1)});

        recorder().clear();
        recorder().pushAnswer(mb::IdYes);
        fileDialogs().push(typed);
        writer.write(file);
        ASSERT_FALSE(recorder().messages().isEmpty());
        EXPECT_EQ(recorder().messages().first().text, question);
        EXPECT_NE(ReadAll(file), Earlier);
        EXPECT_GT(ReadAll(file).size(), 1000);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{file.section(u'/', -1)});
    }
    EXPECT_EQ(folders, 3);
}

} // namespace
