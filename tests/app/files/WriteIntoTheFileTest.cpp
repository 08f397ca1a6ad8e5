// A file written into itself (a file of two names, a colleague's file) and the way back after its
// writer was killed: the next start puts the earlier content back only into that very file, only
// while it holds what the writer left, and only from the writer's own copy; whatever came after the
// kill stays, the earlier content is kept and the operator told where. Two writers never mix their
// contents, a file swapped under the writer is told truly, and a disk that gives no figures of its
// room is not a full one.
#include "tests/app/files/TeamOfUsers.h"

#include "app/data/JobLeftovers.h"
#include "platform/WholeFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>
#include <sched.h>
#include <string_view>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using namespace team;

// The killed writer's new content (whole_file_kill_probe writes four pages of 64 KB).
const QByteArray ProbeContent(4 * 64 * 1024, 'x');
const QByteArray SpreadsheetContent = "Код;Име;Цена\r\nA1;Болт;0,50\r\n";
const QByteArray OtherCopyContent(300 * 1024, 'o');

// Two names of one file, the first the one the operator gives.
QStringList TwoNames(const QString& first, const QString& second, uid_t uid = OperatorUid,
                     gid_t gid = OperatorGid, mode_t mode = 0644) {
    File(first, uid, gid, mode);
    ::link(Bytes(first).constData(), Bytes(second).constData());
    return {first, second};
}

// The writer's hidden files beside a name (its new content and the earlier content's copy).
QStringList HiddenBeside(const QString& name) {
    const QString folder = QFileInfo(name).absolutePath();
    QStringList found;
    for (const QString& entry :
         QDir(folder).entryList({u".*.part"_s}, QDir::Files | QDir::Hidden | QDir::System))
        found.append(folder + u'/' + entry);
    return found;
}

// The copy of the earlier content among the hidden files beside a name; empty when there is none.
QString KeptCopyBeside(const QString& name) {
    for (const QString& hidden : HiddenBeside(name)) {
        if (ReadAll(hidden) == Earlier)
            return hidden;
    }
    return {};
}

class WriteIntoTheFileTest : public OperatorWritersFixture {
protected:
    QString records() const { return appDataFolder() + u"Brinvastel/unfinished-files"_s; }
    qsizetype recordCount() const { return QDir(records()).entryList(QDir::Files).size(); }
    void nextStart() { JobLeftovers::TidyAtStart(dataFolder(), tempPath() + u"/archives/"_s); }

    // Starts the probe writing `name` as the operator (where other users are here) and waits until
    // it stopped at `moment`.
    bool startProbe(QProcess& probe, const QString& name, const char* moment) {
        probe.setProgram(QCoreApplication::applicationDirPath() + u"/whole_file_kill_probe"_s);
        QStringList arguments = {appDataFolder(), name, QString::fromLatin1(moment)};
        if (m_people)
            arguments +=
                {QString::number(OperatorUid), QString::number(OperatorGid), QString::number(TeamGid)};
        probe.setArguments(arguments);
        probe.start();
        if (!probe.waitForStarted(Waiting::HangGuardMs))
            return false;
        QByteArray output;
        EXPECT_TRUE(WaitUntil([&] {
            probe.waitForReadyRead(10);
            output += probe.readAllStandardOutput();
            return output.contains("ready") || probe.state() == QProcess::NotRunning;
        }));
        return probe.state() == QProcess::Running;
    }

    // The writer killed at `moment` while it writes `name`.
    bool killWriting(const QString& name, const char* moment) {
        QProcess probe;
        if (!startProbe(probe, name, moment))
            return false;
        probe.kill();
        return probe.waitForFinished(Waiting::HangGuardMs);
    }

    bool prepare(SmallDisk& disk) {
        if (!disk.Mounted())
            return false;
        ::chmod(Bytes(tempPath()).constData(), 0711);
        GiveDataFolderToOperator(appDataFolder());
        m_people = OtherUsersHere(disk.Path() + u"/people"_s);
        if (!m_people)
            std::cout << "[ NOTE     ] no other users here (a user namespace of our own): the writer runs "
                         "as the namespace's superuser, and the cases of a colleague are left out\n";
        return true;
    }

    bool m_people = false;
};

// What happens between the kill and the next start.
enum class After {
    Nothing,
    SecondNameClosed,
    Renamed,
    WrittenInPlace,
    Truncated,
    Appended,
    OtherCopy,
    DiskAway,
    FolderSwapped,
    CopyReplaced
};

TEST_F(WriteIntoTheFileTest, TheNextStartPutsTheEarlierContentBackOnlyIntoTheFileAsTheWriterLeftIt) {
    if (::geteuid() != 0) {
        RunInOwnNamespaces();
        return;
    }
    SmallDisk disk(tempPath() + u"/диск"_s, 64 * 1024 * 1024);
    SmallDisk share(tempPath() + u"/дял"_s, 16 * 1024 * 1024);
    if (!prepare(disk) || !share.Mounted())
        GTEST_SKIP() << "no small file system can be mounted here (no mount namespace of our own)";
    ::chmod(Bytes(share.Path()).constData(), 0777);

    const struct {
        After after;
        const char* what;
        bool needsPeople;
    } rows[] = {
        {After::Nothing, "nothing", false},
        {After::SecondNameClosed, "nothing, the file's other name in a folder closed to the operator", true},
        {After::Renamed, "the file replaced by a rename", false},
        {After::WrittenInPlace, "the file written in place by another program", false},
        {After::Truncated, "the file emptied by another program", false},
        {After::Appended, "a line appended to the file by a log writer", false},
        {After::OtherCopy, "the file written whole by another copy", false},
        {After::DiskAway, "the file's disk away at the first start, back at the second", false},
        {After::FolderSwapped, "its folder swapped for a link", true},
        {After::CopyReplaced, "the kept copy replaced", true},
    };
    int scenes = 0;
    for (const char* moment : {"kept", "last", "whole"}) {
        for (const auto& row : rows) {
            if (row.needsPeople && !m_people)
                continue;
            SCOPED_TRACE(testing::Message() << "killed at " << moment << ", then " << row.what);
            const QString here = disk.Path() + u"/%1"_s.arg(++scenes);
            Folder(here, 0, TeamGid, 0775);
            QStringList names;
            QString mountPoint;
            switch (row.after) {
            case After::DiskAway: {
                // The file is on a share, mounted here.
                const QString source = share.Path() + u"/%1"_s.arg(scenes);
                Folder(source);
                Folder(source + u"/desktop"_s);
                mountPoint = here + u"/дял"_s;
                Folder(mountPoint);
                ASSERT_EQ(::mount(Bytes(source).constData(), Bytes(mountPoint).constData(), nullptr, MS_BIND,
                                  nullptr),
                          0);
                names = TwoNames(mountPoint + u"/цени.csv"_s, mountPoint + u"/desktop/цени.csv"_s);
                break;
            }
            case After::FolderSwapped:
                // A colleague's file in his team folder that keeps others' files.
                Folder(here + u"/екип"_s, ColleagueUid, TeamGid, 03775);
                names = {here + u"/екип/цени.csv"_s};
                File(names.first(), ColleagueUid, TeamGid, 0660);
                break;
            case After::CopyReplaced:
                // The operator's file in a team folder that does not keep others' files.
                Folder(here + u"/екип"_s, ColleagueUid, TeamGid, 02775);
                names = TwoNames(here + u"/екип/цени.csv"_s, here + u"/екип/цени за склада.csv"_s);
                break;
            case After::SecondNameClosed:
                // The operator's file, its other name in a colleague's folder the operator may not
                // write in.
                Folder(here + u"/share"_s);
                Folder(here + u"/колега"_s, ColleagueUid, TeamGid, 0755);
                names = TwoNames(here + u"/share/цени.csv"_s, here + u"/колега/цени.csv"_s);
                break;
            default:
                Folder(here + u"/share"_s);
                Folder(here + u"/desktop"_s);
                names = TwoNames(here + u"/share/цени.csv"_s, here + u"/desktop/цени.csv"_s);
                break;
            }
            const QString name = names.first();
            const QStringList hiddenBefore = HiddenBeside(name);
            ASSERT_TRUE(killWriting(name, moment));
            const QString kept = KeptCopyBeside(name);
            ASSERT_FALSE(kept.isEmpty()) << "no copy of the earlier content beside the file";
            const QByteArray left = ReadAll(name);
            recorder().clear();

            // What the others do before the next start, and what each then expects.
            QByteArray newer;        // the content the name shows after the next start
            QString keptTold = kept; // the copy of the earlier content the operator is told of
            QString untouched;       // a file of someone else's that must stay as it is
            QByteArray untouchedBytes;
            switch (row.after) {
            case After::Nothing:
            case After::SecondNameClosed:
                break;
            case After::Renamed: {
                const QString saved = QFileInfo(name).absolutePath() + u"/~цени.tmp"_s;
                WriteAll(saved, SpreadsheetContent);
                ASSERT_EQ(::rename(Bytes(saved).constData(), Bytes(name).constData()), 0);
                newer = SpreadsheetContent;
                break;
            }
            case After::WrittenInPlace: {
                QFile file(name);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(SpreadsheetContent);
                file.close();
                newer = SpreadsheetContent;
                break;
            }
            case After::Truncated: {
                QFile file(name);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.close();
                newer = QByteArray();
                break;
            }
            case After::Appended: {
                QFile file(name);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
                file.write("2026-11-16 08:00 вход\n");
                file.close();
                newer = left + "2026-11-16 08:00 вход\n";
                break;
            }
            case After::OtherCopy: {
                AsOperator identity;
                WholeFile other(names.last());
                EXPECT_TRUE(other.WriteWhole(OtherCopyContent)) << other.FailureReason().toStdString();
                newer = OtherCopyContent;
                break;
            }
            case After::DiskAway:
                ASSERT_EQ(::umount2(Bytes(mountPoint).constData(), MNT_DETACH), 0);
                nextStart();
                EXPECT_EQ(recordCount(), 1) << "the record went while the file's disk was away";
                EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u'\n').toStdString();
                ASSERT_EQ(::mount(Bytes(share.Path() + u"/%1"_s.arg(scenes)).constData(),
                                  Bytes(mountPoint).constData(), nullptr, MS_BIND, nullptr),
                          0);
                EXPECT_EQ(ReadAll(name), left) << "the file was touched while its disk was away";
                break;
            case After::FolderSwapped: {
                // The colleague renames his folder and puts in its place a link to another team
                // folder, where the operator has a file of the same name, and plants a file under
                // the kept copy's name there.
                const QString otherTeam = here + u"/друг екип"_s;
                Folder(otherTeam, ColleagueUid, TeamGid, 03775);
                File(otherTeam + u"/цени.csv"_s, OperatorUid, OperatorGid, 0660);
                ASSERT_EQ(
                    ::rename(Bytes(here + u"/екип"_s).constData(), Bytes(here + u"/екип-стар"_s).constData()),
                    0);
                ASSERT_EQ(::symlink(Bytes(otherTeam).constData(), Bytes(here + u"/екип"_s).constData()), 0);
                untouched = otherTeam + u'/' + QFileInfo(kept).fileName();
                untouchedBytes = "the colleague's planted content";
                WriteAll(untouched, untouchedBytes);
                ::chown(Bytes(untouched).constData(), ColleagueUid, TeamGid);
                keptTold = QFileInfo(kept).fileName();
                newer = Earlier; // the operator's file over there
                break;
            }
            case After::CopyReplaced:
                // The colleague puts a file of his own in the kept copy's place.
                ASSERT_TRUE(QFile::remove(kept));
                untouched = kept;
                untouchedBytes = "the colleague's planted content";
                WriteAll(untouched, untouchedBytes);
                ::chown(Bytes(untouched).constData(), ColleagueUid, TeamGid);
                newer = left;
                break;
            }
            recorder().clear();
            nextStart();

            EXPECT_EQ(recordCount(), 0) << "a record stayed";
            const bool putBack = row.after == After::Nothing || row.after == After::SecondNameClosed ||
                                 row.after == After::DiskAway;
            if (putBack) {
                for (const QString& each : names)
                    EXPECT_EQ(ReadAll(each), Earlier) << each.toStdString();
                EXPECT_EQ(HiddenBeside(name), hiddenBefore) << "something left beside the file";
                EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u'\n').toStdString();
                QDir(here).removeRecursively();
                continue;
            }
            // The newer content stays under the name, and under the file's other name where it
            // still is that file.
            EXPECT_EQ(ReadAll(name), newer);
            if (row.after == After::WrittenInPlace || row.after == After::Truncated ||
                row.after == After::Appended || row.after == After::OtherCopy ||
                row.after == After::CopyReplaced) {
                EXPECT_EQ(ReadAll(names.last()), newer);
            }
            if (!untouched.isEmpty()) {
                EXPECT_EQ(ReadAll(untouched), untouchedBytes) << "a colleague's file was written";
            }
            // The earlier content is kept, and the operator is told where.
            if (row.after != After::CopyReplaced) {
                const QString keptNow =
                    row.after == After::FolderSwapped ? here + u"/екип-стар/"_s + keptTold : kept;
                EXPECT_EQ(ReadAll(keptNow), Earlier) << "the earlier content is gone";
            }
            EXPECT_EQ(recorder().count(), 1) << "the operator is told once";
            if (recorder().count() == 1) {
                const UserMessage told = recorder().last();
                EXPECT_EQ(told.flags, unsigned(mb::Ok | mb::IconWarning));
                EXPECT_TRUE(told.text.startsWith(
                    u"Записът във файла „%1“ беше прекъснат при предишната работа на програмата."_s.arg(
                        name)))
                    << told.text.toStdString();
                EXPECT_TRUE(told.text.contains(keptTold)) << told.text.toStdString();
                QString reason = u"След това файлът е бил променен или заменен от друга програма: новото му "
                                 u"съдържание е оставено, а досегашното е запазено във файла %1."_s.arg(kept);
                if (row.after == After::CopyReplaced)
                    reason = u"затова файлът е оставен такъв, какъвто е."_s;
                else if (row.after == After::FolderSwapped)
                    reason = u"в папката, която е била на това място."_s;
                EXPECT_TRUE(told.text.endsWith(reason)) << told.text.toStdString();
            }
            if (!mountPoint.isEmpty())
                ::umount2(Bytes(mountPoint).constData(), MNT_DETACH);
            QDir(here).removeRecursively();
        }
    }
}

// Two copies of the program write one file of two names at once, one held after the first part of
// its content went in: the other is told that the file is being written, and the file ends with the
// first one's content whole under both names.
TEST_F(WriteIntoTheFileTest, TwoCopiesWritingOneFileAtOnceLeaveOneWholeContentAndAreToldTruly) {
    if (::geteuid() != 0) {
        RunInOwnNamespaces();
        return;
    }
    SmallDisk disk(tempPath() + u"/диск"_s, 16 * 1024 * 1024);
    if (!prepare(disk))
        GTEST_SKIP() << "no small file system can be mounted here (no mount namespace of our own)";
    Folder(disk.Path() + u"/share"_s);
    Folder(disk.Path() + u"/desktop"_s);
    const QStringList names =
        TwoNames(disk.Path() + u"/share/цени.csv"_s, disk.Path() + u"/desktop/цени.csv"_s);

    QProcess first;
    ASSERT_TRUE(startProbe(first, names.first(), "hold"));
    {
        AsOperator identity;
        WholeFile second(names.last());
        EXPECT_FALSE(second.WriteWhole(OtherCopyContent));
        EXPECT_EQ(
            second.FailureMessage(),
            u"Файлът „%1“ не може да бъде записан.\n\nФайлът %1 се записва в момента от друга програма. "
            u"Опитайте отново, когато тя приключи."_s.arg(names.last()));
    }
    first.write("go\n");
    ASSERT_TRUE(first.waitForFinished(Waiting::HangGuardMs));
    EXPECT_EQ(first.readAllStandardOutput().trimmed(), "written");
    EXPECT_EQ(first.exitCode(), 0);
    for (const QString& name : names)
        EXPECT_TRUE(ReadAll(name) == ProbeContent) << name.toStdString();
    EXPECT_TRUE(HiddenBeside(names.first()).isEmpty());
    EXPECT_TRUE(HiddenBeside(names.last()).isEmpty());
    EXPECT_EQ(recordCount(), 0);
}

// A colleague swaps a link or a pipe everyone may write in for his file of two names between the
// writer's checks and its write: the operator is told that the file changed while it was written,
// the link and the pipe stay, the file the link leads to is not written, and nothing is left.
TEST_F(WriteIntoTheFileTest, ALinkOrAPipeSwappedInForTheFileIsToldAndNothingIsLeft) {
    const QString folder = tempPath() + u"/екип"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString elsewhere = tempPath() + u"/лично.csv"_s;
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link" : "a pipe");
        WriteAll(elsewhere, "the operator's private file");
        const QString name = folder + u"/цени.csv"_s;
        TwoNames(name, folder + u"/цени за склада.csv"_s, ::geteuid(), ::getegid());
        const QStringList before =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        ScopedHook swap(WholeFile::SetStepHook, [&](WholeFile::Step step) {
            if (step != WholeFile::Step::Synced)
                return;
            QFile::remove(name);
            if (link)
                ASSERT_EQ(::symlink(Bytes(elsewhere).constData(), Bytes(name).constData()), 0);
            else
                ASSERT_EQ(::mkfifo(Bytes(name).constData(), 0666), 0);
        });
        WholeFile file(name);
        EXPECT_FALSE(file.WriteWhole(QByteArray(100 * 1024, 'n')));
        EXPECT_EQ(file.FailureMessage(),
                  u"Файлът „%1“ не може да бъде записан.\n\nФайлът %1 беше променен, докато се записваше. "
                  u"Опитайте отново."_s.arg(name));
        EXPECT_EQ(ReadAll(elsewhere), "the operator's private file");
        struct stat info {};
        ASSERT_EQ(::lstat(Bytes(name).constData(), &info), 0);
        EXPECT_TRUE(link ? S_ISLNK(info.st_mode) : S_ISFIFO(info.st_mode));
        EXPECT_EQ(
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            before);
        EXPECT_EQ(recordCount(), 0);
        // The next start finds nothing to do.
        recorder().clear();
        nextStart();
        EXPECT_EQ(
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            before);
        EXPECT_TRUE(recorder().texts().isEmpty());
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
    }
}

// A disk that gives no figures of its room (a ramfs) and takes no room ahead: a file of two names
// that grows is written, as a file of one name is.
TEST_F(WriteIntoTheFileTest, ADiskWithoutFiguresOfItsRoomIsNotAFullDisk) {
    const QString where = tempPath() + u"/ramfs"_s;
    ASSERT_TRUE(QDir().mkpath(where));
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("ramfs", Bytes(where).constData(), "ramfs", 0, nullptr) != 0)
        GTEST_SKIP() << "no ramfs can be mounted here (no mount namespace of our own)";
    struct statvfs figures {};
    ASSERT_EQ(::statvfs(Bytes(where).constData(), &figures), 0);
    EXPECT_EQ(figures.f_blocks, 0u);
    const QByteArray content(180 * 1024, 'r');
    const QStringList names =
        TwoNames(where + u"/цени.csv"_s, where + u"/цени за склада.csv"_s, ::geteuid(), ::getegid());
    WholeFile twoNames(names.first());
    EXPECT_TRUE(twoNames.WriteWhole(content)) << twoNames.FailureReason().toStdString();
    for (const QString& name : names)
        EXPECT_TRUE(ReadAll(name) == content) << name.toStdString();
    WholeFile oneName(where + u"/наличности.csv"_s);
    EXPECT_TRUE(oneName.WriteWhole(content)) << oneName.FailureReason().toStdString();
    EXPECT_EQ(QDir(where).entryList(QDir::Files | QDir::Hidden).size(), 3);
    ::umount2(Bytes(where).constData(), MNT_DETACH);
}

// A logout (SIGTERM), a closed terminal (SIGHUP) or Ctrl+C in the program's terminal (SIGINT)
// reaches the program while it writes a file of two names into itself, once or twice: the write
// finishes (or puts the earlier content back) and the program ends, by the signal, before it tells
// anything; the file is whole under both names as soon as the program has ended, before any next
// start, with nothing beside it. Before the write into the file begins, the signal ends the program
// at once, and the file is as it was. A program started with the signal ignored ("nohup", a
// background job) goes on ignoring it: the write ends as written.
TEST_F(WriteIntoTheFileTest,
       AnEndingSignalDuringAWriteIntoTheFileLeavesItWholeUnderEveryNameWhenTheProgramHasEnded) {
    const QString folder = tempPath() + u"/папка"_s;
    const struct {
        std::vector<int> sent;
        int ignoredAtStart;
        const char* what;
    } rows[] = {
        {{SIGTERM}, 0, "SIGTERM"},
        {{SIGHUP}, 0, "SIGHUP"},
        {{SIGINT}, 0, "SIGINT"},
        {{SIGTERM, SIGHUP}, 0, "SIGTERM, then SIGHUP"},
        {{SIGHUP, SIGHUP}, 0, "SIGHUP twice"},
        {{SIGHUP}, SIGHUP, "SIGHUP to a program started with it ignored"},
        {{SIGINT}, SIGINT, "SIGINT to a program started with it ignored"},
    };
    int scenes = 0;
    for (const auto& row : rows) {
        for (const char* step : {"hold-synced", "hold-kept", "hold-last", "hold-whole"}) {
            SCOPED_TRACE(testing::Message() << row.what << " at " << step);
            const QString here = folder + u"/%1"_s.arg(++scenes);
            ASSERT_TRUE(QDir().mkpath(here + u"/desktop"_s));
            const QStringList names =
                TwoNames(here + u"/цени.csv"_s, here + u"/desktop/цени.csv"_s, ::geteuid(), ::getegid());
            QProcess probe;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(u"BV_PROBE_IGNORED"_s, QString::number(row.ignoredAtStart));
            probe.setProcessEnvironment(environment);
            ASSERT_TRUE(startProbe(probe, names.first(), step));
            for (const int signal : row.sent)
                ASSERT_EQ(::kill(pid_t(probe.processId()), signal), 0);
            probe.write("go\n");
            ASSERT_TRUE(probe.waitForFinished(Waiting::HangGuardMs));
            if (row.ignoredAtStart != 0) {
                EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
                EXPECT_EQ(probe.readAllStandardOutput().trimmed(), "written");
            } else {
                EXPECT_EQ(probe.exitStatus(), QProcess::CrashExit) << "the program did not end by the signal";
                EXPECT_TRUE(std::find(row.sent.begin(), row.sent.end(), probe.exitCode()) != row.sent.end())
                    << "ended by signal " << probe.exitCode();
                EXPECT_FALSE(probe.readAllStandardOutput().contains("written"))
                    << "it went on after the write";
            }
            const QByteArray whole =
                std::string_view(step) == "hold-synced" && row.ignoredAtStart == 0 ? Earlier : ProbeContent;
            for (const QString& name : names)
                EXPECT_TRUE(ReadAll(name) == whole) << name.toStdString();
            EXPECT_TRUE(HiddenBeside(names.first()).isEmpty())
                << HiddenBeside(names.first()).join(u' ').toStdString();
            EXPECT_EQ(recordCount(), 0);
        }
    }
}

// An ending signal reaches the next start while it puts the earlier content back into a file a
// killed writer left torn: the put-back finishes and the program ends by the signal, the file whole
// with its earlier content under both names, nothing beside it and no record left.
TEST_F(WriteIntoTheFileTest,
       AnEndingSignalDuringThePutBackAtTheStartLeavesTheFileWholeWhenTheProgramHasEnded) {
    const QString folder = tempPath() + u"/папка"_s;
    int scenes = 0;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(testing::Message() << "signal " << signal);
        const QString here = folder + u"/%1"_s.arg(++scenes);
        ASSERT_TRUE(QDir().mkpath(here + u"/desktop"_s));
        const QStringList names =
            TwoNames(here + u"/цени.csv"_s, here + u"/desktop/цени.csv"_s, ::geteuid(), ::getegid());
        ASSERT_TRUE(killWriting(names.first(), "last"));
        ASSERT_NE(ReadAll(names.first()), Earlier);
        QProcess start;
        ASSERT_TRUE(startProbe(start, names.first(), "putback-hold"));
        ASSERT_EQ(::kill(pid_t(start.processId()), signal), 0);
        start.write("go\n");
        ASSERT_TRUE(start.waitForFinished(Waiting::HangGuardMs));
        EXPECT_EQ(start.exitStatus(), QProcess::CrashExit) << "the program did not end by the signal";
        EXPECT_FALSE(start.readAllStandardOutput().contains("done")) << "it went on after the put-back";
        for (const QString& name : names)
            EXPECT_EQ(ReadAll(name), Earlier) << name.toStdString();
        EXPECT_TRUE(HiddenBeside(names.first()).isEmpty())
            << HiddenBeside(names.first()).join(u' ').toStdString();
        EXPECT_EQ(recordCount(), 0);
    }
}

// A record left by the program's earlier version, which kept only the file's name and its copy's:
// nothing identifies the file as its writer left it, so nothing is put back. Where the copy of the
// earlier content is there, it stays, and the operator is told where; where it is gone and the file
// is there, the earlier writer had finished. Where neither is there (the file's disk away), the
// record stays for a later start.
TEST_F(WriteIntoTheFileTest, ARecordOfTheEarlierVersionKeepsTheEarlierContentAndTellsWhere) {
    if (::geteuid() != 0) {
        RunInOwnNamespaces();
        return;
    }
    SmallDisk disk(tempPath() + u"/диск"_s, 16 * 1024 * 1024);
    if (!prepare(disk))
        GTEST_SKIP() << "no small file system can be mounted here (no mount namespace of our own)";
    const QString source = disk.Path() + u"/дял"_s;
    const QString here = disk.Path() + u"/работа"_s;
    Folder(source);
    Folder(here);
    ASSERT_EQ(::mount(Bytes(source).constData(), Bytes(here).constData(), nullptr, MS_BIND, nullptr), 0);
    const QStringList names = TwoNames(here + u"/цени.csv"_s, here + u"/цени за склада.csv"_s);
    const QString name = names.first();
    const QString kept = here + u"/.цени.csv-abc123.part"_s;
    const QByteArray torn = ProbeContent.left(64 * 1024);
    WriteAll(name, torn);
    File(kept, OperatorUid, OperatorGid, 0600);
    const auto oldRecord = [&] {
        QByteArray content;
        for (const QByteArray& part : {QByteArray("restore"), Bytes(name), Bytes(kept), QByteArray("end")})
            content += part + '\0';
        WriteAll(records() + u"/file-oldver"_s, content);
        ::chown(Bytes(records() + u"/file-oldver"_s).constData(), OperatorUid, OperatorGid);
    };

    // The file's disk away at the start: the record stays, nothing is told.
    oldRecord();
    ASSERT_EQ(::umount2(Bytes(here).constData(), MNT_DETACH), 0);
    recorder().clear();
    nextStart();
    EXPECT_EQ(recordCount(), 1) << "the record went while the file's disk was away";
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u'\n').toStdString();
    ASSERT_EQ(::mount(Bytes(source).constData(), Bytes(here).constData(), nullptr, MS_BIND, nullptr), 0);

    // Back: the file stays as it is, its earlier content in the copy, and the operator is told where.
    recorder().clear();
    nextStart();
    EXPECT_EQ(recordCount(), 0);
    for (const QString& each : names)
        EXPECT_EQ(ReadAll(each), torn) << each.toStdString();
    EXPECT_EQ(ReadAll(kept), Earlier) << "the earlier content is gone";
    ASSERT_EQ(recorder().count(), 1) << "the operator is told once";
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconWarning));
    EXPECT_EQ(
        recorder().last().text,
        u"Записът във файла „%1“ беше прекъснат при предишната работа на програмата.\n\nФайлът е "
        u"оставен такъв, какъвто е, а досегашното му съдържание е запазено във файла %2."_s.arg(name, kept));

    // The copy gone, the file there: the earlier writer had finished; nothing is told.
    QFile::remove(kept);
    oldRecord();
    recorder().clear();
    nextStart();
    EXPECT_EQ(recordCount(), 0);
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u'\n').toStdString();
    EXPECT_EQ(ReadAll(name), torn);
    ::umount2(Bytes(here).constData(), MNT_DETACH);
}

// A writer killed while its new file had a name beside a file of one name, on a share; the next
// start runs while the share is not mounted: the record stays, and the start after the share is
// back removes the new file. The file keeps its earlier content throughout.
TEST_F(WriteIntoTheFileTest, ANewFileLeftOnAShareAwayAtTheNextStartGoesWhenTheShareIsBack) {
    if (::geteuid() != 0) {
        RunInOwnNamespaces();
        return;
    }
    SmallDisk disk(tempPath() + u"/диск"_s, 16 * 1024 * 1024);
    SmallDisk share(tempPath() + u"/дял"_s, 16 * 1024 * 1024);
    if (!prepare(disk) || !share.Mounted())
        GTEST_SKIP() << "no small file system can be mounted here (no mount namespace of our own)";
    ::chmod(Bytes(share.Path()).constData(), 0777);
    int scenes = 0;
    for (const char* moment : {"writing", "named"}) {
        SCOPED_TRACE(moment);
        const QString source = share.Path() + u"/%1"_s.arg(++scenes);
        const QString mountPoint = disk.Path() + u"/%1"_s.arg(scenes);
        Folder(source);
        Folder(mountPoint);
        ASSERT_EQ(
            ::mount(Bytes(source).constData(), Bytes(mountPoint).constData(), nullptr, MS_BIND, nullptr), 0);
        const QString name = mountPoint + u"/Справка.pdf"_s;
        File(name);
        ASSERT_TRUE(killWriting(name, moment));
        ASSERT_EQ(HiddenBeside(name).size(), 1) << "the killed writer left no new file";

        ASSERT_EQ(::umount2(Bytes(mountPoint).constData(), MNT_DETACH), 0);
        recorder().clear();
        nextStart();
        EXPECT_EQ(recordCount(), 1) << "the record went while the share was away";
        ASSERT_EQ(
            ::mount(Bytes(source).constData(), Bytes(mountPoint).constData(), nullptr, MS_BIND, nullptr), 0);
        EXPECT_EQ(HiddenBeside(name).size(), 1);

        nextStart();
        EXPECT_TRUE(HiddenBeside(name).isEmpty()) << HiddenBeside(name).join(u' ').toStdString();
        EXPECT_EQ(ReadAll(name), Earlier);
        EXPECT_EQ(recordCount(), 0);
        EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u'\n').toStdString();
        ::umount2(Bytes(mountPoint).constData(), MNT_DETACH);
    }
}

} // namespace
