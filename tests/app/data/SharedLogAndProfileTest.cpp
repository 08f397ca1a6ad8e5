// Two copies of the program writing the day's error log and the profile at once: a real second
// process (log_profile_probe) on the same folders. No line and no setting of either copy is lost,
// and a copy that cannot have the profile's lock stores nothing and says so.
#include "app/data/CBrinvastelDoc.h"
#include "platform/Profile.h"
#include "sqlite2/sqlite.h"
#include "tests/app/data/ProfileFixedTime.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class SharedLogAndProfileTest : public TestEnvironment {
protected:
    // The other copy, started on the test's folders; it waits for go() once it printed "ready".
    std::unique_ptr<QProcess> startCopy(const QStringList& mode) {
        auto copy = std::make_unique<QProcess>();
        copy->setProgram(QCoreApplication::applicationDirPath() + u"/log_profile_probe"_s);
        copy->setArguments(QStringList{Profile::Location(), programFolder(), appDataFolder()} + mode);
        copy->start();
        EXPECT_TRUE(copy->waitForStarted(Waiting::HangGuardMs));
        EXPECT_TRUE(awaitLine(*copy, "ready"));
        return copy;
    }
    // Reads the copy's output up to the line.
    static bool awaitLine(QProcess& copy, const QByteArray& line) {
        QByteArray seen;
        for (;;) {
            while (copy.canReadLine()) {
                seen = copy.readLine().trimmed();
                if (seen == line)
                    return true;
            }
            if (!copy.waitForReadyRead(Waiting::HangGuardMs)) {
                ADD_FAILURE() << "no line \"" << line.constData() << "\", last " << seen.constData();
                return false;
            }
        }
    }
    // The line the copy waits for before it begins, or before it goes on from where it stopped.
    static void go(QProcess& copy) {
        copy.write("go\n");
        EXPECT_TRUE(copy.waitForBytesWritten(Waiting::HangGuardMs));
    }
    // Waits for the copy's end; its exit code, its output left.
    static int finish(QProcess& copy, QByteArray* output = nullptr) {
        EXPECT_TRUE(copy.waitForFinished(Waiting::HangGuardMs));
        if (output != nullptr)
            *output = copy.readAllStandardOutput();
        return copy.exitStatus() == QProcess::NormalExit ? copy.exitCode() : -1;
    }

    // Moves the profile onto a disk of the test's own in memory, where a write takes so little time
    // that files written one after the other often have the same time; where the system allows no
    // such disk, it stays in the test's folder.
    void keepProfileInMemory() {
        m_memory = std::make_unique<SmallDisk>(tempPath() + u"/memory"_s, 64 * 1024 * 1024);
        if (m_memory->Mounted())
            Profile::SetLocation(m_memory->Path());
    }

    QString logText() const {
        QFile log(CBrinvastelDoc::GetDBFolder(0) + QDate::currentDate().toString(u"yyyyMMdd"_s) +
                  u"-sqlerr.txt"_s);
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

private:
    std::unique_ptr<SmallDisk> m_memory;
};

const QString Settings = Profile::Settings;

} // namespace

TEST_F(SharedLogAndProfileTest, TwoCopiesLoggingAtOnceKeepEveryLineOfBoth) {
    constexpr int kLines = 200;
    const auto copy = startCopy({u"log"_s, QString::number(kLines)});
    go(*copy);
    for (int i = 0; i < kLines; ++i) {
        QString out;
        int rc = SQLITE_ERROR;
        CBrinvastelDoc::ReportDBError(&out, &rc, QByteArray("test " + QByteArray::number(i)).constData(), 0,
                                      0, 1);
    }
    ASSERT_EQ(finish(*copy), 0);

    QStringList lines = logText().split(u"\r\n"_s);
    ASSERT_EQ(lines.takeLast(), QString()) << "every line ends with CR LF";
    const QRegularExpression form(
        u"^DATE: \\d{2}-\\d{2}-\\d{4} \\d{2}:\\d{2}:\\d{2} \\| SQL ERROR = Грешка: ((probe|test) \\d+)$"_s);
    QSet<QString> kept;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = form.match(line);
        EXPECT_TRUE(match.hasMatch()) << line.toStdString();
        kept.insert(match.captured(1));
    }
    QStringList lost;
    for (int i = 0; i < kLines; ++i)
        for (const QString& copy : {u"probe %1"_s.arg(i), u"test %1"_s.arg(i)})
            if (!kept.contains(copy))
                lost.append(copy);
    EXPECT_EQ(lines.size(), 2 * kLines);
    EXPECT_EQ(lost.size(), 0) << lost.join(u", "_s).toStdString();
}

TEST_F(SharedLogAndProfileTest, TwoCopiesWritingTheirOwnSettingsAtOnceKeepThemAll) {
    constexpr int kSettings = 150;
    keepProfileInMemory();
    const auto copy = startCopy({u"settings"_s, QString::number(kSettings)});
    go(*copy);
    for (int i = 0; i < kSettings; ++i)
        EXPECT_TRUE(Profile::WriteInt(Settings, u"Test%1"_s.arg(i), i));
    ASSERT_EQ(finish(*copy), 0);
    QStringList lost;
    for (int i = 0; i < kSettings; ++i)
        for (const QString& key : {u"Test%1"_s.arg(i), u"Probe%1"_s.arg(i)})
            if (Profile::GetInt(Settings, key, -1) != i)
                lost.append(key);
    EXPECT_EQ(lost.size(), 0) << lost.join(u", "_s).toStdString();
    EXPECT_EQ(recorder().count(), 0);
}

// Each copy changes its own setting 400 times; the values have one length, so every file has one
// size, and each copy gives the profile one fixed time after its write, so every file has one time
// too. After its write each copy reads its own value back, and the other's never goes back.
TEST_F(SharedLogAndProfileTest, TwoCopiesChangingOneSettingEachUndoNoChangeOfTheOther) {
    constexpr int kRounds = 400;
    keepProfileInMemory();
    ASSERT_TRUE(Profile::WriteInt(Settings, u"Test"_s, 1000));
    ASSERT_TRUE(Profile::WriteInt(Settings, u"Probe"_s, 1000));
    GiveProfileTheFixedTime();
    const auto copy = startCopy({u"change"_s, QString::number(kRounds)});
    go(*copy);
    int undone = 0;
    int other = 0;
    for (int i = 1; i <= kRounds; ++i) {
        EXPECT_TRUE(Profile::WriteInt(Settings, u"Test"_s, 1000 + i));
        GiveProfileTheFixedTime();
        if (Profile::GetInt(Settings, u"Test"_s, 0) != 1000 + i)
            ++undone;
        const int now = Profile::GetInt(Settings, u"Probe"_s, 0);
        if (now < other)
            ++undone;
        other = now;
    }
    QByteArray output;
    ASSERT_EQ(finish(*copy, &output), 0) << output.constData();
    EXPECT_EQ(undone, 0);
    EXPECT_TRUE(output.contains("undone 0\n")) << output.constData();
    EXPECT_EQ(Profile::GetInt(Settings, u"Test"_s, 0), 1000 + kRounds);
    EXPECT_EQ(Profile::GetInt(Settings, u"Probe"_s, 0), 1000 + kRounds);
}

// The other copy holds the profile's lock in the middle of its own write (it read the profile and is
// about to write it). A write waits for it: stored beside the other's when the lock comes free
// within the wait; otherwise not stored, and told.
TEST_F(SharedLogAndProfileTest, AWriteWaitsForTheLockOrStoresNothingAndTellsIt) {
    const struct {
        const char* what;
        bool letGoWhileWaiting;
    } cases[] = {{"the other copy lets the lock go while this one waits", true},
                 {"the other copy keeps the lock past the wait", false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString own = u"Own%1"_s.arg(++n);
        const QString held = u"Held%1"_s.arg(n);
        const auto copy = startCopy({u"hold"_s, held, u"7"_s});
        go(*copy);
        ASSERT_TRUE(awaitLine(*copy, "holding"));
        bool letGo = false;
        ScopedHook waiting(Profile::SetStepHook, [&](Profile::Step step) {
            if (step == Profile::Step::Waiting && c.letGoWhileWaiting && !letGo) {
                go(*copy);
                letGo = true;
            }
        });
        recorder().clear();
        const bool stored = Profile::WriteInt(Settings, own, 5);
        if (!letGo)
            go(*copy);
        ASSERT_EQ(finish(*copy), 0);
        EXPECT_EQ(stored, c.letGoWhileWaiting);
        EXPECT_EQ(Profile::GetInt(Settings, own, -1), c.letGoWhileWaiting ? 5 : -1);
        EXPECT_EQ(Profile::GetInt(Settings, held, -1), 7);
        ASSERT_EQ(recorder().count(), c.letGoWhileWaiting ? 0 : 1);
        if (!c.letGoWhileWaiting) {
            EXPECT_EQ(recorder().last().flags & mb::IconMask, unsigned(mb::IconError));
        }
    }
}
