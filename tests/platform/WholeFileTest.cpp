// The one writer of whole files: on a file system with or without unnamed files, a file is put in
// place only whole, keeps the rights of the file it replaces, follows a link to its file, takes a
// name of any length; the next start removes only what a killed writer left.
#include "platform/WholeFile.h"
#include "platform/Folders.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class WholeFileTest : public TestEnvironment {
protected:
    QString folder() {
        const QString path = tempPath() + u"/папка"_s;
        QDir().mkpath(path);
        return path;
    }
    QStringList entries() { return QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    // The record of a file written in place as its writer makes it: the file, its two copies, and
    // what identifies them; `deviceShift` moves the device numbers (the disk mounted again under
    // another number).
    QByteArray restoreRecord(const QString& file, const QString& kept, const QString& fresh,
                             quint64 deviceShift = 0) {
        const auto inode = [](const QString& path) {
            struct stat info {};
            ::stat(QFile::encodeName(path).constData(), &info);
            return info;
        };
        const struct stat folderInfo = inode(QFileInfo(file).absolutePath());
        const struct stat fileInfo = inode(file);
        const QByteArray numbers = QByteArray::number(quint64(folderInfo.st_dev) + deviceShift) + ' ' +
                                   QByteArray::number(quint64(folderInfo.st_ino)) + ' ' +
                                   QByteArray::number(quint64(fileInfo.st_dev) + deviceShift) + ' ' +
                                   QByteArray::number(quint64(fileInfo.st_ino)) + ' ' +
                                   QByteArray::number(quint64(inode(kept).st_ino)) + ' ' +
                                   QByteArray::number(quint64(inode(fresh).st_ino)) + ' ' +
                                   QByteArray::number(inode(kept).st_size) + ' ' +
                                   QByteArray::number(inode(fresh).st_size);
        QByteArray content;
        for (const QByteArray& part :
             {QByteArray("restore"), QFile::encodeName(file), QFile::encodeName(kept),
              QFile::encodeName(fresh), numbers, QByteArray("end")})
            content += part + '\0';
        return content;
    }
};

int ModeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

TEST_F(WholeFileTest, WritesWholeWithAndWithoutUnnamedFiles) {
    const QByteArray content = QByteArray(200 * 1024, 'x') + "край";
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed new file" : "named new file");
        ScopedHook openFault(WholeFile::SetOpenFault, [unnamed](int flags) {
            return !unnamed && (flags & O_TMPFILE) == O_TMPFILE ? EOPNOTSUPP : 0;
        });
        const QString path = folder() + u"/справка.csv"_s;
        WriteAll(path, "earlier");
        ::chmod(QFile::encodeName(path).constData(), 0640);
        ASSERT_TRUE(WholeFile(path).WriteWhole(content));
        EXPECT_EQ(ReadAll(path), content);
        // The replaced file's rights stay, and nothing is left beside it.
        EXPECT_EQ(ModeOf(path), 0640);
        EXPECT_EQ(entries(), QStringList{u"справка.csv"_s});
        // A write that fails half way leaves the file as it was.
        ScopedHook fault(WholeFile::SetWriteFault,
                         [](qint64 offset, qint64 length) { return offset + length > 300 * 1024 ? EIO : 0; });
        WholeFile failing(path);
        EXPECT_FALSE(failing.WriteWhole(content + content));
        EXPECT_EQ(ReadAll(path), content);
        EXPECT_EQ(entries(), QStringList{u"справка.csv"_s});
        EXPECT_EQ(failing.FailureKind(), WholeFile::Failure::Other);
        EXPECT_EQ(failing.FailureMessage(),
                  u"Файлът „%1“ не може да бъде записан.\n\nДискът с папката %2 не прие записа (грешка %3)."_s
                      .arg(path, folder())
                      .arg(EIO));
        QFile::remove(path);
    }
}

// A file of two names is written into: both names show the new content, whole, and nothing of the
// writer's is left beside them.
TEST_F(WholeFileTest, AFileOfTwoNamesShowsTheNewContentUnderBoth) {
    const QByteArray content = QByteArray(200 * 1024, 'x') + "край";
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed new file" : "named new file");
        ScopedHook openFault(WholeFile::SetOpenFault, [unnamed](int flags) {
            return !unnamed && (flags & O_TMPFILE) == O_TMPFILE ? EOPNOTSUPP : 0;
        });
        const QString path = folder() + u"/цени.csv"_s;
        const QString second = folder() + u"/цени за склада.csv"_s;
        WriteAll(path, "earlier");
        ASSERT_TRUE(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()) == 0);
        ASSERT_TRUE(WholeFile(second).WriteWhole(content));
        EXPECT_EQ(ReadAll(path), content);
        EXPECT_EQ(ReadAll(second), content);
        EXPECT_EQ(entries(), (QStringList{u"цени за склада.csv"_s, u"цени.csv"_s}));
        QFile::remove(path);
        QFile::remove(second);
    }
}

// A write into the file itself that fails half way (here the new content's own file is cut short
// under the writer once the first part is in the file) puts the earlier content back under every
// name, leaves nothing beside it, and is told.
TEST_F(WholeFileTest, AWriteIntoTheFileThatFailsHalfWayPutsTheEarlierContentBack) {
    ScopedHook openFault(WholeFile::SetOpenFault,
                         [](int flags) { return (flags & O_TMPFILE) == O_TMPFILE ? EOPNOTSUPP : 0; });
    const QString path = folder() + u"/цени.csv"_s;
    const QString second = folder() + u"/цени за склада.csv"_s;
    WriteAll(path, "earlier");
    ASSERT_TRUE(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()) == 0);
    bool cut = false;
    ScopedHook step(WholeFile::SetStepHook, [&](WholeFile::Step reached) {
        if (reached != WholeFile::Step::IntoFile)
            return;
        for (const QFileInfo& file : QDir(folder()).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (file.fileName().endsWith(u".part"_s) && file.size() > 100 * 1024)
                cut = ::truncate(QFile::encodeName(file.filePath()).constData(), 70 * 1024) == 0;
        }
    });
    WholeFile file(path);
    EXPECT_FALSE(file.WriteWhole(QByteArray(200 * 1024, 'x')));
    EXPECT_TRUE(cut);
    EXPECT_EQ(ReadAll(path), "earlier");
    EXPECT_EQ(ReadAll(second), "earlier");
    EXPECT_EQ(entries(), (QStringList{u"цени за склада.csv"_s, u"цени.csv"_s}));
    EXPECT_EQ(file.FailureReason(),
              u"Дискът с папката %1 не прие записа (грешка %2)."_s.arg(folder()).arg(EIO));
}

TEST_F(WholeFileTest, ALinkKeepsPointingAtTheFileItNames) {
    const QString target = folder() + u"/истински.txt"_s;
    const QString link = folder() + u"/връзка.txt"_s;
    WriteAll(target, "earlier");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(WholeFile(link).WriteWhole("new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(target), "new");
}

// A link to a file not yet there gets its file, as a write through it would; a link into a folder
// that is not there, and links that lead round in a circle, are told in words and stay as they were.
TEST_F(WholeFileTest, ADanglingLinkGetsItsFileAndALoopOfLinksIsTold) {
    const QString dangling = folder() + u"/висяща.txt"_s;
    ASSERT_TRUE(QFile::link(u"нов.txt"_s, dangling));
    ASSERT_TRUE(WholeFile(dangling).WriteWhole("new"));
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    EXPECT_EQ(ReadAll(folder() + u"/нов.txt"_s), "new");

    // A link into a folder that is not there names that folder.
    const QString intoNothing = folder() + u"/за никъде.txt"_s;
    ASSERT_TRUE(QFile::link(u"няма/файл.txt"_s, intoNothing));
    WholeFile nowhere(intoNothing);
    EXPECT_FALSE(nowhere.WriteWhole("x"));
    EXPECT_EQ(nowhere.FailureReason(), u"Папката %1/няма не съществува."_s.arg(folder()));

    const QString first = folder() + u"/първа.txt"_s;
    ASSERT_TRUE(QFile::link(u"втора.txt"_s, first));
    ASSERT_TRUE(QFile::link(u"първа.txt"_s, folder() + u"/втора.txt"_s));
    WholeFile loop(first);
    EXPECT_FALSE(loop.WriteWhole("x"));
    EXPECT_EQ(
        loop.FailureMessage(),
        u"Файлът „%1“ не може да бъде записан.\n\nИмето %1 води през връзки, които сочат една към друга в "
        u"кръг."_s.arg(first));
    EXPECT_EQ(QFileInfo(first).symLinkTarget(), folder() + u"/втора.txt"_s);
    EXPECT_EQ(entries().size(), 5);
}

TEST_F(WholeFileTest, ALongNameGetsANewFileBesideIt) {
    // 120 Cyrillic letters: 240 bytes, near the file system's limit of 255 for a name.
    const QString path = folder() + u'/' + QString(116, u'я') + u".csv"_s;
    ScopedHook openFault(WholeFile::SetOpenFault,
                         [](int flags) { return (flags & O_TMPFILE) == O_TMPFILE ? EOPNOTSUPP : 0; });
    ASSERT_TRUE(WholeFile(path).WriteWhole("content"));
    EXPECT_EQ(ReadAll(path), "content");
}

TEST_F(WholeFileTest, MissingFolderAndFailuresAreToldInTheOperatorsWords) {
    const QString path = folder() + u"/няма/файл.txt"_s;
    WholeFile file(path);
    EXPECT_FALSE(file.WriteWhole("x"));
    EXPECT_EQ(file.FailureKind(), WholeFile::Failure::NoFolder);
    EXPECT_EQ(file.FailureMessage(u"Възникна грешка"_s),
              u"Възникна грешка\n\nПапката %1/няма не съществува."_s.arg(folder()));
}

// The next start removes the new files of writers that died, and only those: a record that names
// any other file, or the file of a writer still running, is passed by.
TEST_F(WholeFileTest, LeftoversAreOnlyTheNewFilesOfWritersThatDied) {
    const QString records = appDataFolder() + u"Brinvastel/unfinished-files/"_s;
    ASSERT_TRUE(QDir().mkpath(records));
    const QString stray = folder() + u"/.справка.csv-abc123.part"_s;
    const QString operatorsFile = folder() + u"/справка.csv"_s;
    WriteAll(stray, "cut short");
    WriteAll(operatorsFile, "the operator's");
    WriteAll(records + u"file-aaaaaa"_s, QFile::encodeName(stray));
    WriteAll(records + u"file-bbbbbb"_s, QFile::encodeName(operatorsFile));

    // A writer that still runs.
    ScopedHook openFault(WholeFile::SetOpenFault,
                         [](int flags) { return (flags & O_TMPFILE) == O_TMPFILE ? EOPNOTSUPP : 0; });
    WholeFile running(folder() + u"/текуща.csv"_s);
    ASSERT_TRUE(running.Open());
    running.Write("half");

    EXPECT_EQ(WholeFile::RemoveLeftovers(), QStringList{stray});
    EXPECT_EQ(ReadAll(operatorsFile), "the operator's");
    EXPECT_EQ(QDir(records).entryList(QDir::Files).size(), 1) << "the running writer's record stays";
    ASSERT_TRUE(running.Commit());
    EXPECT_EQ(ReadAll(folder() + u"/текуща.csv"_s), "half");
    EXPECT_TRUE(QDir(records).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(entries(), (QStringList{u"справка.csv"_s, u"текуща.csv"_s}));
}

// A write into a file itself that was killed half way: the next start puts back, under every name of
// the file, the earlier content its record names, from the copy kept beside it, and only from such a
// copy; a record cut short (the program killed while it wrote the record, before the file was
// touched) puts nothing back.
TEST_F(WholeFileTest, AFileKilledWhileWrittenIntoGetsItsEarlierContentBackAtTheNextStart) {
    const QString records = appDataFolder() + u"Brinvastel/unfinished-files/"_s;
    ASSERT_TRUE(QDir().mkpath(records));
    const auto record = [this](const QString& file, const QString& kept, const QString& fresh) {
        return restoreRecord(file, kept, fresh);
    };
    const QString torn = folder() + u"/цени.csv"_s;
    const QString secondName = folder() + u"/цени за склада.csv"_s;
    const QString kept = folder() + u"/.цени.csv-abc123.part"_s;
    const QString fresh = folder() + u"/.цени.csv-def456.part"_s;
    const QByteArray earlier = "the earlier content, whole";
    const QByteArray newer = "THE NEW CONTENT, WHOLE, LONGER";
    // The first part of the new content over the earlier one.
    WriteAll(torn, newer.left(10) + earlier.mid(10));
    ASSERT_TRUE(::link(QFile::encodeName(torn).constData(), QFile::encodeName(secondName).constData()) == 0);
    WriteAll(kept, earlier);
    WriteAll(fresh, newer);
    WriteAll(records + u"file-aaaaaa"_s, record(torn, kept, fresh));

    // A record naming as the kept copy a file of the operator's.
    const QString other = folder() + u"/наличности.csv"_s;
    const QString operatorsFile = folder() + u"/копие.csv"_s;
    const QString otherFresh = folder() + u"/.наличности.csv-uvw000.part"_s;
    WriteAll(other, "as it is");
    WriteAll(operatorsFile, "the operator's");
    WriteAll(otherFresh, "a new content");
    WriteAll(records + u"file-bbbbbb"_s, record(other, operatorsFile, otherFresh));

    // A record cut short; its kept copy is a new file that its own record removes.
    const QString cutKept = folder() + u"/.наличности.csv-xyz789.part"_s;
    WriteAll(cutKept, "a copy");
    WriteAll(records + u"file-cccccc"_s, record(other, cutKept, otherFresh).chopped(3));
    WriteAll(records + u"file-dddddd"_s, QFile::encodeName(cutKept));
    WriteAll(records + u"file-eeeeee"_s, QFile::encodeName(otherFresh));

    const QStringList removed = WholeFile::RemoveLeftovers();
    EXPECT_EQ(QSet<QString>(removed.begin(), removed.end()),
              (QSet<QString>{kept, fresh, cutKept, otherFresh}));
    EXPECT_EQ(ReadAll(torn), earlier);
    EXPECT_EQ(ReadAll(secondName), earlier);
    EXPECT_EQ(ReadAll(other), "as it is");
    EXPECT_EQ(ReadAll(operatorsFile), "the operator's");
    EXPECT_TRUE(QDir(records).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(entries(),
              (QStringList{u"копие.csv"_s, u"наличности.csv"_s, u"цени за склада.csv"_s, u"цени.csv"_s}));
}

// A file written in place on a disk that was mounted again under another device number (a network
// share, a disk on another port) after its writer was killed: the folder, the file and the writer's
// two copies are the very ones by their inodes, so the next start puts the earlier content back.
// Where the writer's copy is not in the folder now (another disk's folder in its place, the file's
// disk away), nothing is touched and the record stays for a later start. So with a new file a
// killed writer left there.
TEST_F(WholeFileTest, AFileOnADiskMountedAgainUnderAnotherNumberGetsItsEarlierContentBack) {
    const QString records = appDataFolder() + u"Brinvastel/unfinished-files/"_s;
    ASSERT_TRUE(QDir().mkpath(records));
    const QString torn = folder() + u"/цени.csv"_s;
    const QString secondName = folder() + u"/цени за склада.csv"_s;
    const QString kept = folder() + u"/.цени.csv-abc123.part"_s;
    const QString fresh = folder() + u"/.цени.csv-def456.part"_s;
    const QByteArray earlier = "the earlier content, whole";
    const QByteArray newer = "THE NEW CONTENT, WHOLE, LONGER";
    WriteAll(torn, newer.left(10) + earlier.mid(10));
    ASSERT_TRUE(::link(QFile::encodeName(torn).constData(), QFile::encodeName(secondName).constData()) == 0);
    WriteAll(kept, earlier);
    WriteAll(fresh, newer);
    const QByteArray record = restoreRecord(torn, kept, fresh, 1);

    // The writer's copy not there: the disk may be away.
    const QString aside = tempPath() + u"/.цени.csv-abc123.part"_s;
    ASSERT_TRUE(QFile::rename(kept, aside));
    WriteAll(records + u"file-aaaaaa"_s, record);
    EXPECT_TRUE(WholeFile::RemoveLeftovers().isEmpty());
    EXPECT_EQ(QDir(records).entryList(QDir::Files).size(), 1) << "the record went while the disk was away";
    EXPECT_EQ(ReadAll(torn), newer.left(10) + earlier.mid(10));

    // There: the earlier content back under both names, and nothing left.
    ASSERT_TRUE(QFile::rename(aside, kept));
    const QStringList removed = WholeFile::RemoveLeftovers();
    EXPECT_EQ(QSet<QString>(removed.begin(), removed.end()), (QSet<QString>{kept, fresh}));
    EXPECT_EQ(ReadAll(torn), earlier);
    EXPECT_EQ(ReadAll(secondName), earlier);
    EXPECT_TRUE(QDir(records).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(entries(), (QStringList{u"цени за склада.csv"_s, u"цени.csv"_s}));

    const QString leftover = folder() + u"/.справка.pdf-ghi789.part"_s;
    struct stat folderInfo {};
    ASSERT_EQ(::stat(QFile::encodeName(folder()).constData(), &folderInfo), 0);
    QByteArray leftoverRecord;
    for (const QByteArray& part : {QByteArray("leftover"), QFile::encodeName(leftover),
                                   QByteArray::number(quint64(folderInfo.st_dev) + 1) + ' ' +
                                       QByteArray::number(quint64(folderInfo.st_ino)),
                                   QByteArray("end")})
        leftoverRecord += part + '\0';
    WriteAll(records + u"file-bbbbbb"_s, leftoverRecord);
    EXPECT_TRUE(WholeFile::RemoveLeftovers().isEmpty());
    EXPECT_EQ(QDir(records).entryList(QDir::Files).size(), 1) << "the record went while the disk was away";
    WriteAll(leftover, "cut short");
    EXPECT_EQ(WholeFile::RemoveLeftovers(), QStringList{leftover});
    EXPECT_TRUE(QDir(records).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(entries(), (QStringList{u"цени за склада.csv"_s, u"цени.csv"_s}));
}

} // namespace
