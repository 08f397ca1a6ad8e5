/*
 * Tests a file compressor that writes one zlib stream and unpacks it again, covering its progress
 * reports, its refusal of damaged input, its abort paths and its error codes. Each test writes its
 * input into the fixture's temporary folder and calls compress or decompress, passing a level and
 * the fixture's shared abort event. RecordingEngine overrides the progress hook to keep every
 * percent. It can also set that same event from inside the run, which aborts work already under
 * way without a second thread. After each refused or aborted run the tests check that no target
 * file is left behind.
 */
#include "platform/ZlibEngine.h"
#include "platform/Event.h"
#include "tests/support/FileBytes.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Records every percent reported; may set the abort event once a percent is reached.
class RecordingEngine : public ZlibEngine {
public:
    // Every percent passed to OnProgress, in the order the engine reported them.
    QList<int> percents;
    // Event to set once a reported percent reaches abortPercent; while null, this class never
    // stops the engine.
    Event* abortAt = nullptr;
    // With the default of 101, no percent from 0 to 100 sets the event, so the engine only
    // records.
    int abortPercent = 101;

protected:
    // Runs inside compress or decompress, so setting abortAt here aborts a run that is already
    // working, on the same thread.
    void OnProgress(int percent) override {
        percents.append(percent);
        if (abortAt != nullptr && percent >= abortPercent)
            abortAt->Set();
    }
};

// Several megabytes that compress as a database does: repeated text with random runs in between.
QByteArray SampleData() {
    // Each row reads like "INSERT INTO stocks VALUES(0, 'Item abcdefghijkl', 12345);\n": fixed
    // text around twelve random letters and a random number, so the data shrinks well but not to
    // almost nothing.
    QByteArray bytes;
    // The fixed seed 7 gives the same bytes on every run, so archive sizes and percent counts
    // repeat.
    QRandomGenerator random(7);
    // 60000 rows of about 55 to 60 bytes each come to some 3.5 MB, enough for several progress
    // reports.
    for (int row = 0; row < 60000; ++row) {
        bytes += "INSERT INTO stocks VALUES(" + QByteArray::number(row) + ", 'Item ";
        for (int i = 0; i < 12; ++i)
            bytes += char('a' + random.bounded(26));
        bytes += "', " + QByteArray::number(random.bounded(100000)) + ");\n";
    }
    return bytes;
}

class ZlibEngineTest : public ::testing::Test {
protected:
    // Every name resolves inside the temporary folder, which QTemporaryDir removes with the
    // fixture, so each test starts from an empty folder.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    // Passed to every call; a test that sets it calls Reset before its next run, so the abort does
    // not carry over.
    Event m_abort{true};
};

TEST_F(ZlibEngineTest, WritesOneZlibStreamThatAnyZlibReaderUnpacks) {
    const QByteArray original = SampleData();
    WriteAll(path(u"data"_s), original);

    RecordingEngine engine;
    // Level 7 is chosen so the header bytes checked below are those of the top levels.
    ASSERT_EQ(engine.compress(path(u"data"_s), path(u"data.Z"_s), 7, m_abort), ZlibEngine::Ok);
    const QByteArray archive = ReadAll(path(u"data.Z"_s));
    // The zlib header of the levels 7 to 9.
    ASSERT_GE(archive.size(), 2);
    EXPECT_EQ(static_cast<unsigned char>(archive[0]), 0x78);
    EXPECT_EQ(static_cast<unsigned char>(archive[1]), 0xDA);
    // The archive must be less than half the input, so the repeated text really shrank.
    EXPECT_LT(archive.size(), original.size() / 2);
    EXPECT_EQ(engine.percents.first(), 0);
    EXPECT_EQ(engine.percents.last(), 100);
    // Together with the two checks above, the percents must start at 0, end at 100, never go down,
    // and number more than three, so there are reports between start and end.
    EXPECT_TRUE(std::is_sorted(engine.percents.begin(), engine.percents.end()));
    EXPECT_GT(engine.percents.size(), 3);

    // Python's zlib module serves as a reader independent of the engine: the script exits 0 only
    // when the unpacked bytes equal the input, and QProcess::execute returns that exit code, or a
    // negative value if python3 cannot run.
    const int python = QProcess::execute(
        u"python3"_s, {u"-c"_s,
                       u"import sys, zlib\n"
                       u"packed = open(sys.argv[1], 'rb').read()\n"
                       u"sys.exit(0 if zlib.decompress(packed) == open(sys.argv[2], 'rb').read() else 1)"_s,
                       path(u"data.Z"_s), path(u"data"_s)});
    EXPECT_EQ(python, 0);

    // A second engine does the unpacking, so nothing left over from compressing can help
    // decompress.
    RecordingEngine reader;
    ASSERT_EQ(reader.decompress(path(u"data.Z"_s), path(u"back"_s), m_abort), ZlibEngine::Ok);
    EXPECT_EQ(ReadAll(path(u"back"_s)), original);
    EXPECT_EQ(reader.percents.last(), 100);
}

// An empty input still gives a valid archive, and unpacking that archive must create the target as
// an empty file rather than leave it absent.
TEST_F(ZlibEngineTest, EmptyFileMakesAnArchiveOfNothing) {
    WriteAll(path(u"empty"_s), {});
    ZlibEngine engine;
    ASSERT_EQ(engine.compress(path(u"empty"_s), path(u"empty.Z"_s), 7, m_abort), ZlibEngine::Ok);
    ASSERT_EQ(engine.decompress(path(u"empty.Z"_s), path(u"back"_s), m_abort), ZlibEngine::Ok);
    EXPECT_TRUE(QFile::exists(path(u"back"_s)));
    EXPECT_TRUE(ReadAll(path(u"back"_s)).isEmpty());
}

TEST_F(ZlibEngineTest, DamagedArchivesAreRefusedAndLeaveNoTarget) {
    const QByteArray original = SampleData();
    WriteAll(path(u"data"_s), original);
    ZlibEngine engine;
    ASSERT_EQ(engine.compress(path(u"data"_s), path(u"data.Z"_s), 7, m_abort), ZlibEngine::Ok);
    const QByteArray archive = ReadAll(path(u"data.Z"_s));

    QByteArray flipped = archive;
    // One byte in the middle of the stream has some of its bits changed, which the stream's checks
    // must catch.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut in half", archive.left(archive.size() / 2)},
        {"cut before its check", archive.left(archive.size() - 2)},
        {"followed by other bytes", archive + "garbage"},
        {"a byte changed", flipped},
        {"not compressed at all", original.left(5000)},
        {"empty", QByteArray()},
    };
    // The same target name serves every case, and it must be absent after each refused one.
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        WriteAll(path(u"damaged.Z"_s), damaged.bytes);
        // Truncation, trailing bytes, a changed byte, plain data and an empty file all answer
        // DataError rather than SourceError: the file opened, but its contents were wrong.
        EXPECT_EQ(engine.decompress(path(u"damaged.Z"_s), path(u"out"_s), m_abort), ZlibEngine::DataError);
        EXPECT_FALSE(QFile::exists(path(u"out"_s)));
    }
}

TEST_F(ZlibEngineTest, AbortStopsEitherWayAndLeavesNoTarget) {
    WriteAll(path(u"data"_s), SampleData());
    ZlibEngine packer;
    // A valid archive for the unpacking half of the test.
    ASSERT_EQ(packer.compress(path(u"data"_s), path(u"data.Z"_s), 7, m_abort), ZlibEngine::Ok);

    // Set while the work runs.
    RecordingEngine compressing;
    // The hook sets the event at the first report of 10 or more, while compress is already
    // working.
    compressing.abortAt = &m_abort;
    compressing.abortPercent = 10;
    EXPECT_EQ(compressing.compress(path(u"data"_s), path(u"out.Z"_s), 7, m_abort), ZlibEngine::Aborted);
    EXPECT_FALSE(QFile::exists(path(u"out.Z"_s)));
    // The run stopped before its final report.
    EXPECT_LT(compressing.percents.last(), 100);
    // Clears the event so the next run does not start already aborted.
    m_abort.Reset();

    RecordingEngine unpacking;
    unpacking.abortAt = &m_abort;
    unpacking.abortPercent = 10;
    EXPECT_EQ(unpacking.decompress(path(u"data.Z"_s), path(u"out"_s), m_abort), ZlibEngine::Aborted);
    EXPECT_FALSE(QFile::exists(path(u"out"_s)));
    m_abort.Reset();

    // The engine's own flag.
    ZlibEngine aborted;
    // Abort on the engine itself, called before any work, stops compress even though the shared
    // event is clear.
    aborted.Abort();
    EXPECT_EQ(aborted.compress(path(u"data"_s), path(u"out.Z"_s), 7, m_abort), ZlibEngine::Aborted);
    EXPECT_FALSE(QFile::exists(path(u"out.Z"_s)));
}

TEST_F(ZlibEngineTest, UnreadableSourceAndUnwritableTargetAreTold) {
    WriteAll(path(u"data"_s), "some bytes");
    ZlibEngine engine;
    // A missing source answers SourceError in both directions.
    EXPECT_EQ(engine.compress(path(u"missing"_s), path(u"out.Z"_s), 7, m_abort), ZlibEngine::SourceError);
    EXPECT_EQ(engine.decompress(path(u"missing.Z"_s), path(u"out"_s), m_abort), ZlibEngine::SourceError);
    // A target inside a folder that does not exist cannot be opened, which is a TargetError.
    EXPECT_EQ(engine.compress(path(u"data"_s), path(u"no/such/folder/out.Z"_s), 7, m_abort),
              ZlibEngine::TargetError);
    // The reason of a target failure is kept, for a full disk to be told as one.
    EXPECT_EQ(engine.TargetErrno(), ENOENT);
    EXPECT_FALSE(QFile::exists(path(u"out.Z"_s)));
    EXPECT_EQ(engine.decompress(path(u"missing.Z"_s), path(u"out"_s), m_abort), ZlibEngine::SourceError);
    // A later call that fails on its source resets TargetErrno to 0, so the value never belongs to
    // an earlier call.
    EXPECT_EQ(engine.TargetErrno(), 0);
}

} // namespace
