/*
 * Checks how a database result code becomes a message text, a message box and a line in the day's
 * error log. ReportDBError takes the output string and the result code by pointer, fills the text,
 * resets the code to 0, and, as its flags allow, shows one box through recorder() and appends to a
 * log in the database folder. The log tests read the file back and check its format and order, and
 * that a failed write or a read-only file leaves it unchanged.
 */
#include "app/data/CBrinvastelDoc.h"
#include "platform/LogFile.h"
#include "sqlite2/sqlite.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestEnvironment.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

class ErrorReportTest : public TestEnvironment {
protected:
    // The day's error log of the database folder (the data folder, where a new database goes).
    QString logPath() const {
        // The name is today's date as yyyyMMdd followed by -sqlerr.txt, so each day has its own
        // log.
        return CBrinvastelDoc::GetDBFolder(0) + QDate::currentDate().toString(u"yyyyMMdd"_s) +
               u"-sqlerr.txt"_s;
    }
    QString logText() const {
        QFile log(logPath());
        // A missing or unreadable log reads as an empty string.
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
};

// withSqlText decides, for a plain error, whether the engine text is added to the box text.
struct ReportCase {
    int rc;
    const char* engineText;
    int withSqlText;
    QString outText;
    QString boxText;
    QString caption;
};

} // namespace

TEST_F(ErrorReportTest, EachResultGivesItsTextBoxAndCaption) {
    const QString locked =
        u"Операцията не беше извършена, тъй като базата данни беше недостъпна за прекалено дълъг период от "
        u"време.\r\n\r\n.Сред вероятните причини за този проблем е изврършването на продължителна операция "
        u"върху данните от друг потребител или процес.\r\n\r\nМоля, опитайте отново по-късно."_s;
    const QString corrupt = u"Фатална грешка: Базата данни е повредена!\r\n\r\nМоля, свържете се незабавно с "
                            u"представител на Варниск ЕООД за допълнително съдействие."_s;
    const QString cannotOpen = u"Грешка: Базата данни не може да бъде заредена."_s;
    const QString db = u"Грешка в БД"_s;
    const ReportCase cases[] = {
        {SQLITE_BUSY, "database is locked", 0, locked, locked, u"БД е заключена"_s},
        {SQLITE_CORRUPT, "malformed", 0, corrupt, corrupt, db},
        {SQLITE_CANTOPEN, "cannot open", 1, cannotOpen, cannotOpen, db},
        {SQLITE_ERROR, "no such table: x", 0, u"Грешка: no such table: x"_s,
         u"Възникна грешка в SQL заявката към базата данни."_s, db},
        {SQLITE_ERROR, "no such table: x", 1, u"Грешка: no such table: x"_s,
         u"Възникна грешка в SQL заявката към базата данни\r\n\r\n: no such table: x"_s, db},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.rc);
        recorder().clear();
        QString out;
        int rc = c.rc;
        // Busy, corrupt and cannot-open give fixed texts for both out and the box, and only busy
        // has its own caption; a plain error puts the engine text after the prefix in out, and in
        // the box only when withSqlText is 1.
        CBrinvastelDoc::ReportDBError(&out, &rc, c.engineText, 1, c.withSqlText, 0);
        EXPECT_EQ(out, c.outText);
        EXPECT_EQ(rc, 0);
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, c.boxText);
        EXPECT_EQ(recorder().last().caption, c.caption);
        EXPECT_EQ(recorder().last().flags & mb::IconMask, unsigned(mb::IconError));
    }
    EXPECT_FALSE(QFile::exists(logPath())) << "log 0 writes nothing";
}

TEST_F(ErrorReportTest, SuccessReportsNothing) {
    QString out = u"old"_s;
    int rc = SQLITE_OK;
    // A success clears out and neither shows a box nor logs, even with every flag set.
    CBrinvastelDoc::ReportDBError(&out, &rc, "ignored", 1, 1, 1);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(ErrorReportTest, FailuresOfTheDayAreLoggedInOrder) {
    QString out;
    int rc = SQLITE_ERROR;
    CBrinvastelDoc::ReportDBError(&out, &rc, "first \xe3\xf0\xe5\xf8\xea\xe0", 0, 0, 1); // "грешка" in 1251
    rc = SQLITE_BUSY;
    // A null engine text is accepted for a busy result.
    CBrinvastelDoc::ReportDBError(&out, &rc, nullptr, 0, 0, 1);
    EXPECT_EQ(recorder().count(), 0) << "show 0 shows nothing";

    const QString log = logText();
    const QStringList lines = log.split(u"\r\n"_s);
    const QRegularExpression firstLine(
        u"^DATE: \\d{2}-\\d{2}-\\d{4} \\d{2}:\\d{2}:\\d{2} \\| SQL ERROR = Грешка: first грешка$"_s);
    EXPECT_TRUE(firstLine.match(lines.value(0)).hasMatch()) << lines.value(0).toStdString();
    EXPECT_TRUE(lines.value(1).contains(u"SQL ERROR = Операцията не беше извършена"_s));
    EXPECT_TRUE(log.endsWith(u"\r\n"_s));
    EXPECT_EQ(log.count(u"DATE: "_s), 2);
}

// A line that does not reach a full disk whole is taken back: the day's log is as it was, and keeps
// being the user's own.
TEST_F(ErrorReportTest, ALineThatDoesNotReachTheDiskLeavesTheLogAsItWas) {
    QString out;
    int rc = SQLITE_ERROR;
    CBrinvastelDoc::ReportDBError(&out, &rc, "first", 0, 0, 1);
    const QByteArray earlier = logText().toUtf8();
    ASSERT_FALSE(earlier.isEmpty());
    {
        // While the hook lives every write reports a full disk, so the second entry cannot be
        // written.
        ScopedHook full(LogFile::SetWriteFault, [](qint64, qint64) { return ENOSPC; });
        rc = SQLITE_ERROR;
        CBrinvastelDoc::ReportDBError(&out, &rc, "second", 0, 0, 1);
    }
    EXPECT_EQ(logText().toUtf8(), earlier);
    // Exactly one file matching sqlerr, hidden ones included, means no partial copy is left beside
    // the log.
    EXPECT_EQ(
        QDir(CBrinvastelDoc::GetDBFolder(0)).entryList({u"*sqlerr*"_s}, QDir::Files | QDir::Hidden).size(),
        1);
    rc = SQLITE_ERROR;
    // Once the hook is gone logging resumes, and the log stays unreadable to group and others.
    CBrinvastelDoc::ReportDBError(&out, &rc, "third", 0, 0, 1);
    EXPECT_EQ(logText().count(u"DATE: "_s), 2);
    EXPECT_EQ(QFileInfo(logPath()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());
}

// A line goes into the log itself: the log stays the same file with the rights the operator gave it,
// and a log made read-only is left as it is.
TEST_F(ErrorReportTest, ALineGoesIntoTheLogItselfWhichKeepsItsRights) {
    const struct {
        QFile::Permissions rights;
        int lines;
    } cases[] = {{QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup, 2},
                 {QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.rights));
        QFile::remove(logPath());
        QString out;
        int rc = SQLITE_ERROR;
        CBrinvastelDoc::ReportDBError(&out, &rc, "first", 0, 0, 1);
        ASSERT_TRUE(QFile::setPermissions(logPath(), c.rights));
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(logPath()).constData(), &before), 0);
        rc = SQLITE_ERROR;
        CBrinvastelDoc::ReportDBError(&out, &rc, "second", 0, 0, 1);
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(logPath()).constData(), &after), 0);
        // The same inode and mode show the line was appended to the existing file rather than
        // through a replacement; the read-only case keeps its single line.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(logText().count(u"DATE: "_s), c.lines);
    }
}
