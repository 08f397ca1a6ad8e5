#include "helperfunc/SystemHelpers.h"
#include "platform/Clipboard.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace Qt::StringLiterals;

namespace {

TEST(SystemHelpersTest, ExecuteCommandLineGivesTheExitCode) {
    struct Case {
        QString commandLine;
        unsigned long exitCode;
    };
    const Case cases[] = {
        {u"sh -c \"exit 3\""_s, 3},
        {u"sh -c 'exit 0'"_s, 0},
        // Quoted arguments reach the program as one argument each: $# counts "a" and "b c".
        {u"sh -c 'exit $#' zero a \"b c\""_s, 2},
    };
    for (const Case& c : cases) {
        unsigned long exitCode = 99;
        int error = 7;
        EXPECT_EQ(executeCommandLine(c.commandLine, exitCode, error), 1) << c.commandLine.toStdString();
        EXPECT_EQ(exitCode, c.exitCode) << c.commandLine.toStdString();
        EXPECT_EQ(error, 0);
    }
}

TEST(SystemHelpersTest, ExecuteCommandLineOfAMissingProgramLeavesTheExitCode) {
    for (const QString& commandLine : {u"/nonexistent/saldrune -x"_s, QString()}) {
        unsigned long exitCode = 99;
        int error = 0;
        EXPECT_EQ(executeCommandLine(commandLine, exitCode, error), 0);
        EXPECT_EQ(error, 2);
        EXPECT_EQ(exitCode, 99u);
    }
}

// A stand-in copy of the program: `sleep 60` under a name of this test's own, so that no other
// process of the user (an operator's open copy of the program above all) can match it. Started
// without QProcess because ending it may reap it, which QProcess does not expect of its children.
pid_t startCopy(const QString& program) {
    const QByteArray path = QFile::encodeName(program);
    char seconds[] = "60";
    char* argv[] = {const_cast<char*>(path.constData()), seconds, nullptr};
    pid_t pid = 0;
    return posix_spawn(&pid, path.constData(), nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

// True once the process has ended: reaped here, or already reaped by whoever ended it.
bool hasEnded(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid || (kill(pid, 0) != 0 && errno == ESRCH);
}

// Ending the "other" copies on behalf of the first copy must end the second and spare the first.
TEST(SystemHelpersTest, KillRogueProcessEndsOtherCopiesOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Within the 15 characters the kernel keeps of a process name.
    const QString name = u"bvkr-"_s + QString::number(getpid());
    const QString program = dir.filePath(name);
    ASSERT_TRUE(QFile::copy(u"/bin/sleep"_s, program));
    const pid_t own = startCopy(program);
    const pid_t other = startCopy(program);
    ASSERT_GT(own, 0);
    ASSERT_GT(other, 0);

    EXPECT_EQ(KillRogueProcess(static_cast<unsigned long>(own), name), 1);

    const bool otherEnded = hasEnded(other);
    const bool ownEnded = hasEnded(own);
    EXPECT_TRUE(otherEnded);
    EXPECT_FALSE(ownEnded);
    for (const auto& [pid, ended] : {std::pair(own, ownEnded), std::pair(other, otherEnded)}) {
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
}

TEST(SystemHelpersTest, FileExistsCountsFoldersOnlyWhenAsked) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(u"файл.txt"_s);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    struct Case {
        QString path;
        int directoryCounts;
        int expected;
    };
    const Case cases[] = {
        {file, 0, 1},
        {file, 1, 1},
        {dir.path(), 0, 0},
        {dir.path(), 1, 1},
        {dir.path(), 2, 0},
        {dir.filePath(u"missing"_s), 0, 0},
        {dir.filePath(u"missing"_s), 1, 0},
        {QString(), 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileExists(c.path, c.directoryCounts), c.expected)
            << c.path.toStdString() << " " << c.directoryCounts;
}

TEST(SystemHelpersTest, CopyToClipboardPutsTheTextEvenWhenEmpty) {
    CopyToClipboard(u"Кафе\t12,50 ✔"_s);
    EXPECT_EQ(Clipboard::Text(), u"Кафе\t12,50 ✔"_s);
    CopyToClipboard(QString());
    EXPECT_EQ(Clipboard::Text(), QString());
}

quint32 u32(const QByteArray& dib, int offset) {
    return qFromLittleEndian<quint32>(dib.constData() + offset);
}
quint16 u16(const QByteArray& dib, int offset) {
    return qFromLittleEndian<quint16>(dib.constData() + offset);
}

TEST(SystemHelpersTest, DDBToDIBPacksA24BitImageBottomUp) {
    QImage image(3, 2, QImage::Format_RGB888);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(10 * x + 1, 100 + y, 200 + x));

    const QByteArray dib = DDBToDIB(image, 0, nullptr);
    ASSERT_EQ(dib.size(), 40 + 24);
    EXPECT_EQ(u32(dib, 0), 40u);  // header size
    EXPECT_EQ(u32(dib, 4), 3u);   // width
    EXPECT_EQ(u32(dib, 8), 2u);   // height: positive, rows bottom-up
    EXPECT_EQ(u16(dib, 12), 1u);  // planes
    EXPECT_EQ(u16(dib, 14), 24u); // bits per pixel
    EXPECT_EQ(u32(dib, 16), 0u);  // compression
    EXPECT_EQ(u32(dib, 20), 24u); // image size: 12-byte rows (9 bytes padded) x 2
    for (int offset = 24; offset < 40; offset += 4)
        EXPECT_EQ(u32(dib, offset), 0u);

    // The first row stored is the image's bottom row (y = 1), pixels as B, G, R, then padding.
    const QByteArray bottom("\xC8\x65\x01\xC9\x65\x0B\xCA\x65\x15\0\0\0", 12);
    const QByteArray top("\xC8\x64\x01\xC9\x64\x0B\xCA\x64\x15\0\0\0", 12);
    EXPECT_EQ(dib.mid(40, 12), bottom);
    EXPECT_EQ(dib.mid(52, 12), top);
}

TEST(SystemHelpersTest, DDBToDIBGivesIndexedImagesTheirColourTable) {
    QImage image(2, 1, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    image.setPixel(0, 0, 0);
    image.setPixel(1, 0, 1);

    const QByteArray own = DDBToDIB(image, 0, nullptr);
    ASSERT_EQ(own.size(), 40 + 256 * 4 + 4);
    EXPECT_EQ(u16(own, 14), 8u);
    EXPECT_EQ(u32(own, 20), 4u);
    EXPECT_EQ(own.mid(40, 8), QByteArray("\0\0\xFF\0\xFF\0\0\0", 8));
    EXPECT_EQ(u32(own, 48), 0u);
    EXPECT_EQ(own.mid(40 + 1024, 4), QByteArray("\x00\x01\0\0", 4));

    // A given palette becomes the table, and each pixel keeps its colour through it.
    const QList<QRgb> palette{qRgb(0, 0, 255), qRgb(255, 0, 0)};
    const QByteArray mapped = DDBToDIB(image, 0, &palette);
    ASSERT_EQ(mapped.size(), 40 + 256 * 4 + 4);
    EXPECT_EQ(mapped.mid(40, 8), QByteArray("\xFF\0\0\0\0\0\xFF\0", 8));
    EXPECT_EQ(mapped.mid(40 + 1024, 4), QByteArray("\x01\x00\0\0", 4));
}

TEST(SystemHelpersTest, DDBToDIBRefusesCompressionAndNullImages) {
    const QImage image(3, 2, QImage::Format_RGB32);
    for (unsigned long compression : {1ul, 2ul, 3ul})
        EXPECT_TRUE(DDBToDIB(image, compression, nullptr).isEmpty()) << compression;
    EXPECT_TRUE(DDBToDIB(QImage(), 0, nullptr).isEmpty());
    EXPECT_EQ(DDBToDIB(image, 0, nullptr).size(), 40 + 24);
}

} // namespace
