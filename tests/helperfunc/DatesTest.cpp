#include "helperfunc/Dates.h"

#include "tests/support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

const QDateTime FifthOfMarch(QDate(2024, 3, 5), QTime(14, 7, 9));

QDateTime AtOneSecond(int year, int month, int day) {
    return QDateTime(QDate(year, month, day), QTime(0, 0, 1));
}

// True when the date is "now", i.e. within a minute of the test's own clock.
bool IsNow(const QDateTime& date) {
    return date.isValid() && std::abs(date.secsTo(QDateTime::currentDateTime())) < 60;
}

} // namespace

TEST(DatesTest, DatesAsText) {
    EXPECT_EQ(GetDateStringWithZeros(FifthOfMarch, 0), u"05.03.2024"_s);
    EXPECT_EQ(GetDateStringWithZeros(FifthOfMarch, 1), u"20240305140709"_s);
    EXPECT_EQ(GetDateAsSQLString(FifthOfMarch), u"2024-03-05"_s);
    EXPECT_EQ(ParseSQLDateString(u"2024-03-05"_s), u"05.03.2024"_s);
    EXPECT_EQ(GetDateStringWithZeros(QDateTime(QDate(987, 12, 31), QTime(23, 59, 59)), 0), u"31.12.0987"_s);
    EXPECT_EQ(GetDateAsSQLString(QDateTime(QDate(987, 12, 31), QTime(0, 0))), u"0987-12-31"_s);
    // An invalid date prints its parts as -1, as ever.
    EXPECT_EQ(GetDateStringWithZeros(QDateTime(), 0), u"-01.-01.-0001"_s);
    // No checks: short texts come out short, without a fault.
    EXPECT_EQ(ParseSQLDateString(u"24"_s), u"24..24"_s);
}

// The loaders' form writes the same text as the string form, short and odd texts included.
TEST(DatesTest, SQLDateWrittenAsBytesAsTheStringFormShowsIt) {
    for (const char* text : {"2024-03-05", "2024-03-05 14:07:09", "24", "", "2024-", "2024-0", "2024-03"}) {
        SCOPED_TRACE(text);
        char out[SQLDateShownMaxChars];
        const int length = WriteSQLDateAsShown(text, out);
        EXPECT_EQ(QString::fromLatin1(out, length), ParseSQLDateString(QString::fromLatin1(text)));
    }
}

TEST(DatesTest, GetDateStrAsOleDate) {
    struct Case {
        QString text;
        QDateTime expected; // invalid: no such day
    } const cases[] = {
        {u"29.02.2024"_s, AtOneSecond(2024, 2, 29)},
        {u"29.02.2023"_s, QDateTime()},
        {u"31.02.2024"_s, QDateTime()},
        {u"05.03.2024"_s, AtOneSecond(2024, 3, 5)},
        {u"5.3.2024"_s, QDateTime()}, // not the form: the month reads as ".2"
        {u"00.03.2024"_s, QDateTime()},
        {u"05.13.2024"_s, QDateTime()},
        {u"05.03.0024"_s, QDateTime()}, // before the first year a date can hold
        {u"05.03.24"_s, QDateTime()},
        {u"5"_s, QDateTime()},
        {u""_s, QDateTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QDateTime date = GetDateStrAsOleDate(c.text);
        EXPECT_EQ(date.isValid(), c.expected.isValid());
        if (c.expected.isValid()) {
            EXPECT_EQ(date, c.expected);
        }
    }
}

TEST(DatesTest, GetSqlDateStrAsOleDateStrict) {
    struct Case {
        QString text;
        QDateTime expected; // invalid: the current time is expected
        bool ok;
        bool message;
    } const cases[] = {
        {u"2024-03-05"_s, AtOneSecond(2024, 3, 5), true, false},
        {u"2024/03/05"_s, QDateTime(), false, false},
        {u"2024-03/05"_s, QDateTime(), false, false}, // one dash is not the form
        {u"2024/03-05"_s, QDateTime(), false, false},
        {u"0000-03-05"_s, QDateTime(), false, false},
        {u"2024-00-05"_s, QDateTime(), false, false},
        {u"2024-03-00"_s, QDateTime(), false, false},
        {u"2024-02-30"_s, QDateTime(), false, true}, // the form holds, the day does not exist
        {u"2024-"_s, QDateTime(), false, false},
        {u""_s, QDateTime(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        MessageRecorder recorder;
        bool ok = !c.ok;
        const QDateTime date = GetSqlDateStrAsOleDate(c.text, 1, &ok);
        EXPECT_EQ(ok, c.ok);
        if (c.expected.isValid())
            EXPECT_EQ(date, c.expected);
        else
            EXPECT_TRUE(IsNow(date));
        if (c.message) {
            ASSERT_EQ(recorder.count(), 1);
            EXPECT_EQ(recorder.last().text, u"invalid date conversion: "_s + c.text);
            EXPECT_EQ(recorder.last().flags, unsigned(mb::Ok));
        } else {
            EXPECT_EQ(recorder.count(), 0);
        }
    }
}

TEST(DatesTest, GetSqlDateStrAsOleDateLenient) {
    struct Case {
        QString text;
        QDateTime expected; // invalid: the current time and a message are expected
    } const cases[] = {
        {u"2024-03-05"_s, AtOneSecond(2024, 3, 5)},
        {u"2024/03/05"_s, AtOneSecond(2024, 3, 5)}, // the form is not checked
        {u"2024-02-30"_s, QDateTime()},
        {u"0000-03-05"_s, QDateTime()},
        {u"24-3-5"_s, QDateTime()},
        {u"x"_s, QDateTime()},
        {u""_s, QDateTime()},
    };
    for (const int strict : {0, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.text.toStdString() << " strict " << strict);
            MessageRecorder recorder;
            for (const bool before : {true, false}) {
                bool ok = before;
                const QDateTime date = GetSqlDateStrAsOleDate(c.text, strict, &ok);
                EXPECT_EQ(ok, before);
                if (c.expected.isValid())
                    EXPECT_EQ(date, c.expected);
                else
                    EXPECT_TRUE(IsNow(date));
            }
            EXPECT_EQ(recorder.count(), c.expected.isValid() ? 0 : 2);
        }
    }
    // Without a flag to fill, nothing is written through it.
    EXPECT_EQ(GetSqlDateStrAsOleDate(u"2024-03-05"_s, 1, nullptr), AtOneSecond(2024, 3, 5));
}

// Where the clocks jump forward at midnight, 00:00:01 of that day does not exist on the clock,
// but the day does: a stored document date must not turn into today's date.
TEST(DatesTest, ADayWhoseMidnightIsSkippedStillExists) {
    const QByteArray savedTz = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "America/Santiago"); // clocks jumped from 00:00 to 01:00 on 8 September 2024
    tzset();

    const QDateTime shown = GetDateStrAsOleDate(u"08.09.2024"_s);
    bool ok = false;
    MessageRecorder recorder;
    const QDateTime stored = GetSqlDateStrAsOleDate(u"2024-09-08"_s, 1, &ok);

    if (hadTz)
        qputenv("TZ", savedTz);
    else
        qunsetenv("TZ");
    tzset();

    ASSERT_TRUE(shown.isValid());
    EXPECT_EQ(shown.date(), QDate(2024, 9, 8));
    EXPECT_TRUE(ok);
    EXPECT_EQ(stored.date(), QDate(2024, 9, 8));
    EXPECT_EQ(recorder.count(), 0);
}
