// Every file the program writes for the operator is whole under the chosen name, or the name holds
// what it held before (an earlier file byte for byte, or nothing), on a real disk that is full or
// that the operator may not write to; the operator is told why, in Bulgarian. And a writer killed
// half way leaves nothing beside the chosen name after the next start.
#include "tests/app/files/OperatorWriters.h"

#include "app/data/JobLeftovers.h"
#include "platform/DiskSpace.h"
#include "platform/FileDialog.h"
#include "platform/WholeFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What a failure is: how the disk is made before the write.
enum class Condition { FullBefore, ShortBy1, ShortBy1K, ShortBy4K, ReadOnlyFolder };

class WholeFileWritersTest : public OperatorWritersFixture {
protected:
    QString backupFolder() const { return tempPath() + u"/archives/"_s; }

    // The operator's words for a failure of the writer on `path`.
    static QString Words(const Writer& writer, Condition condition, const QString& path, qint64 whole,
                         qint64 free) {
        const QString folder = QFileInfo(path).absolutePath();
        if (condition == Condition::ReadOnlyFolder && writer.IsPrintout())
            return writer.lead + u"\n%1\n\nПроверете дали папката съществува и дали имате права за запис в "
                                 u"нея, и опитайте отново."_s.arg(path);
        return writer.Words(
            path,
            condition == Condition::ReadOnlyFolder
                ? u"Нямате права за запис в папката %1."_s.arg(folder)
                : u"На диска с папката %1 няма достатъчно свободно място. Необходими са %2, свободни са %3. "
                  u"Освободете място или изберете друга папка и опитайте отново."_s.arg(
                      folder, DiskSpace::SizeText(whole), DiskSpace::SizeText(free)));
    }
};

TEST_F(WholeFileWritersTest, EveryWriterLeavesTheEarlierFileOrNoneOnAFullOrClosedDiskAndTellsWhy) {
    SmallDisk disk(tempPath() + u"/диск"_s, 1024 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no small file system can be mounted here (no mount namespace of our own)";
    const QString folder = disk.Path() + u"/папка"_s;
    ASSERT_TRUE(QDir().mkpath(folder));

    const struct {
        Condition condition;
        const char* name;
        qint64 shortBy; // of the whole file's size; -1: the disk is full before writing
    } conditions[] = {
        {Condition::FullBefore, "a disk full before writing", -1},
        {Condition::ShortBy1, "a disk short of 1 byte", 1},
        {Condition::ShortBy1K, "a disk short of 1 KB", 1024},
        {Condition::ShortBy4K, "a disk short of 4 KB", 4096},
        {Condition::ReadOnlyFolder, "a folder without the right to write", 0},
    };
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        const QString path = folder + u'/' + writer.fileName;
        // The file dialog answers with the path; in a folder without the right to write, the write
        // that follows runs without that right (what was read before it, with it).
        std::unique_ptr<NoWriteRights> closed;
        bool closeAtAnswer = false;
        ScopedHook answer(FileDialog::SetHook, [&](const QString&, const QString&, const QString&) {
            if (closeAtAnswer)
                closed = std::make_unique<NoWriteRights>(folder);
            return path;
        });
        // The whole file, where nothing fails.
        recorder().clear();
        writer.write(path);
        const qint64 whole = QFileInfo(path).size();
        ASSERT_GT(whole, 3 * SmallDisk::Page) << recorder().texts().join(u'\n').toStdString();
        QFile::remove(path);

        for (const auto& c : conditions) {
            for (const bool earlierThere : {true, false}) {
                SCOPED_TRACE(testing::Message() << c.name << (earlierThere ? ", over an earlier file" : ""));
                disk.Empty();
                QFile::remove(path);
                if (earlierThere)
                    WriteAll(path, Earlier);
                const qint64 free = c.shortBy < 0 ? 0 : whole - c.shortBy;
                if (c.condition != Condition::ReadOnlyFolder) {
                    ASSERT_TRUE(disk.LeaveFree(free));
                }
                recorder().clear();
                closeAtAnswer = c.condition == Condition::ReadOnlyFolder && writer.asks;
                if (c.condition == Condition::ReadOnlyFolder && !writer.asks)
                    closed = std::make_unique<NoWriteRights>(folder);
                writer.write(path);
                closed.reset();
                if (earlierThere)
                    EXPECT_EQ(ReadAll(path), Earlier);
                else
                    EXPECT_FALSE(QFileInfo::exists(path));
                // Nothing of the failed write is left beside the name.
                EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), earlierThere ? 1 : 0);
                EXPECT_EQ(recorder().texts().join(u"\n--\n"_s).toStdString(),
                          Words(writer, c.condition, path, whole, disk.Free()).toStdString());
            }
        }
        QFile::remove(path);
        disk.Empty();
    }
}

// The profile (the program's settings) is one of the files: a write that does not reach the disk
// leaves it as it was, and is answered as failed.
TEST_F(WholeFileWritersTest, TheProfileStaysAsItWasWhenItsWriteFails) {
    SmallDisk disk(tempPath() + u"/диск"_s, 1024 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no small file system can be mounted here (no mount namespace of our own)";
    Profile::SetLocation(disk.Path() + u"/профил"_s);
    ASSERT_TRUE(Profile::WriteString(Profile::Settings, u"CsvSep"_s, u";"_s));
    const QString file = Profile::FilePath();
    const QByteArray earlier = ReadAll(file);
    const QString large(20000, u'я');
    for (const qint64 free : {qint64(0), qint64(20000), qint64(40000 - 4096)}) {
        SCOPED_TRACE(free);
        disk.Empty();
        ASSERT_TRUE(disk.LeaveFree(free));
        EXPECT_FALSE(Profile::WriteString(Profile::Settings, u"Large"_s, large));
        EXPECT_EQ(ReadAll(file), earlier);
        EXPECT_EQ(Profile::GetString(Profile::Settings, u"CsvSep"_s), u";"_s);
        EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
    disk.Empty();
    ASSERT_TRUE(Profile::WriteString(Profile::Settings, u"Large"_s, large));
    EXPECT_EQ(Profile::GetString(Profile::Settings, u"Large"_s), large);
    Profile::SetLocation(profileFolder());
}

// A writer killed on a file system without unnamed files: its new file had a name beside the chosen
// one while it was written. The next start removes it; the earlier file stays.
TEST_F(WholeFileWritersTest, AWriterKilledHalfWayLeavesNothingBesideTheNameAfterTheNextStart) {
    const QString folder = tempPath() + u"/папка"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + u"/Справка.pdf"_s;
    for (const bool earlierThere : {true, false}) {
        for (const char* moment : {"writing", "named"}) {
            SCOPED_TRACE(testing::Message() << moment << (earlierThere ? ", over an earlier file" : ""));
            QFile::remove(path);
            if (earlierThere)
                WriteAll(path, Earlier);
            QProcess probe;
            probe.setProgram(QCoreApplication::applicationDirPath() + u"/whole_file_kill_probe"_s);
            probe.setArguments({appDataFolder(), path, QString::fromLatin1(moment)});
            probe.start();
            ASSERT_TRUE(probe.waitForStarted(Waiting::HangGuardMs));
            ASSERT_TRUE(WaitUntil([&] {
                probe.waitForReadyRead(10);
                return probe.readAllStandardOutput().contains("ready") ||
                       probe.state() == QProcess::NotRunning;
            }));
            ASSERT_EQ(probe.state(), QProcess::Running) << probe.readAllStandardError().toStdString();
            probe.kill();
            ASSERT_TRUE(probe.waitForFinished(Waiting::HangGuardMs));
            // The killed writer left its new file beside the name.
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), earlierThere ? 2 : 1);

            JobLeftovers::TidyAtStart(dataFolder(), backupFolder());
            if (earlierThere) {
                EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"Справка.pdf"_s});
                EXPECT_EQ(ReadAll(path), Earlier);
            } else {
                EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
            }
        }
    }
}

} // namespace
