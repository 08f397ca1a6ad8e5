/*
 * Tests the small helpers: joining search tokens, substring matching with optional case folding,
 * reading a permission digit, breaking long text to fit a rectangle's width, and the operation
 * timer. The BreakLongString tests measure text through a PrintDC whose painter draws on an image.
 * FixedPitchDC makes break points exact, while the real PrintDC shows that every piece fits. The
 * OpTimer tests drive one st_mytime record through operation 0 (start), 1 (stop) and 2 (report),
 * moving startTicks back to fake elapsed time. A MessageRecorder counts the messages shown.
 */
#include "helperfunc/SmallHelpers.h"

#include "platform/PrintDC.h"
#include "tests/support/MessageRecorder.h"

#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every character ten units wide, so the break points can be stated exactly.
class FixedPitchDC : public PrintDC {
public:
    explicit FixedPitchDC(QPainter* painter) : PrintDC(painter) {}
    // A string of n characters measures n times ten, so "ABCD" is 40 wide and a width of 45 holds
    // four characters.
    QSize GetTextExtent(const QString& text) const override { return {int(text.size()) * 10, 10}; }
};

// A painter on an image stands in for the printer.
class PaintedDC {
public:
    PaintedDC() : m_image(400, 400, QImage::Format_RGB32), m_painter(&m_image) {
        m_painter.setFont(QFont(u"DejaVu Sans"_s, 10));
    }
    QPainter* painter() { return &m_painter; }

private:
    // Must stay declared before m_painter: members are built in declaration order, and the painter
    // opens on this image.
    QImage m_image;
    QPainter m_painter;
};

} // namespace

TEST(SmallHelpersTest, SearchTokensJoinColumnsForMatching) {
    const QString row = AddSearchToken(u"Захар"_s) + AddSearchToken(u"1234"_s);
    EXPECT_EQ(row, u"Захар\n\t1234\n\t"_s);
    // Each token ends in "\n\t", so a column's value can be found inside the joined row.
    EXPECT_EQ(FindStringMatch(u"1234"_s, row, 0), 1);
}

// A nonzero caseSensitive compares exactly; zero folds Cyrillic and Latin case alike, and an empty
// needle matches any haystack, even an empty one.
TEST(SmallHelpersTest, FindStringMatch) {
    struct Case {
        QString needle;
        QString haystack;
        int caseSensitive;
        int expected;
    } const cases[] = {
        {u"ЗАХАР"_s, u"бяла захар 1кг"_s, 0, 1}, {u"ЗАХАР"_s, u"бяла захар 1кг"_s, 1, 0},
        {u"захар"_s, u"бяла захар 1кг"_s, 1, 1}, {u"Sugar"_s, u"white SUGAR"_s, 0, 1},
        {u"брашно"_s, u"бяла захар"_s, 0, 0},    {u""_s, u""_s, 1, 1},
        {u""_s, u"каквото и да е"_s, 0, 1},      {u"а"_s, u""_s, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.needle + u" in "_s + c.haystack).toStdString());
        EXPECT_EQ(FindStringMatch(c.needle, c.haystack, c.caseSensitive), c.expected);
    }
}

// Positions count from 1: in "101", position 2 is the '0'.
TEST(SmallHelpersTest, ExtractUserPermissionPos) {
    struct Case {
        QString permissions;
        int position;
        int expected;
    } const cases[] = {
        {u""_s, 5, 1}, // no permissions text: every right
        {u"101"_s, 1, 1},
        {u"101"_s, 2, 0},
        {u"101"_s, 3, 1},
        // Only "1" grants: other digits and other characters deny.
        {u"1x7"_s, 2, 0},
        {u"1x7"_s, 3, 0},
        {u"1 2"_s, 2, 0},
        {u"1 2"_s, 3, 0},
        {u"019"_s, 3, 0},
        // Past the end and before the first: no right.
        {u"101"_s, 4, 0},
        {u"101"_s, 0, 0},
        {u"101"_s, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.permissions.toStdString() << " @" << c.position);
        EXPECT_EQ(ExtractUserPermissionPos(c.permissions, c.position), c.expected);
    }
}

// Trace for width 45: four characters fit (40), so pieces keep three. "GHIJ" remains, fits, and is
// left whole. Pieces never drop below one character, however narrow the width.
TEST(SmallHelpersTest, BreakLongStringKeepsOneCharacterFewerThanFits) {
    PaintedDC surface;
    FixedPitchDC dc(surface.painter());
    struct Case {
        QString text;
        int width;
        QString expected;
    } const cases[] = {
        {u"ABCDEFGHIJ"_s, 100, u"ABCDEFGHIJ"_s},   // fits exactly
        {u"ABCDEFGHIJ"_s, 45, u"ABC DEF GHIJ"_s},  // four fit, three stay on each line
        {u"ABCDEFGHIJ"_s, -45, u"ABC DEF GHIJ"_s}, // a rectangle drawn right to left
        {u"ABCDEFG"_s, 15, u"A B C D E F G"_s},    // one character fits
        {u"ABCD"_s, 5, u"A B C D"_s},              // not even one fits: still one per piece
        {u"ABCDEFGHIJ"_s, 0, u"ABCDEFGHIJ"_s},     // no width: nothing to do
        {u""_s, 10, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.toStdString() << " in " << c.width);
        QString text = c.text;
        QRect rect(0, 0, c.width, 100);
        EXPECT_EQ(BreakLongString(text, &dc, rect), c.expected);
        // The input string is not changed; only the returned copy carries the spaces.
        EXPECT_EQ(text, c.text);
    }
    QString text = u"ABCDEFGHIJ"_s;
    QRect rect(0, 0, 10, 10);
    // Without a device nothing can be measured, so the text comes back as given.
    EXPECT_EQ(BreakLongString(text, nullptr, rect), text);
}

TEST(SmallHelpersTest, BreakLongStringFitsEveryPieceOnARealSurface) {
    PaintedDC surface;
    PrintDC dc(surface.painter());
    QString text = u"Кодове1234567890АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ"_s;
    const int textWidth = dc.GetTextExtent(text).width();
    ASSERT_GT(textWidth, 0);

    // One unit more than the measured width, so the whole text fits and no break is made.
    QRect wide(0, 0, textWidth + 1, 100);
    EXPECT_EQ(BreakLongString(text, &dc, wide), text);

    // Eight Latin characters wide forces several breaks in the longer text. The text itself has no
    // spaces, so removing them must restore it.
    QRect narrow(0, 0, dc.GetTextExtent(u"ABCDEFGH"_s).width(), 100);
    const QString broken = BreakLongString(text, &dc, narrow);
    EXPECT_GT(broken.count(u' '), 2);
    EXPECT_EQ(QString(broken).remove(u' '), text);
    for (const QString& piece : broken.split(u' '))
        EXPECT_LE(dc.GetTextExtent(piece).width(), narrow.width()) << piece.toStdString();

    // At width 1 no character fits, so each stands alone: n characters plus n - 1 spaces.
    QRect tiny(0, 0, 1, 100);
    const QString single = BreakLongString(text, &dc, tiny);
    EXPECT_EQ(single.size(), text.size() * 2 - 1);
    EXPECT_EQ(QString(single).remove(u' '), text);
}

TEST(SmallHelpersTest, OpTimerMeasuresAndReports) {
    MessageRecorder recorder;
    st_mytime timer;
    timer.seconds = 9.0;
    // The test's own clock bounds what the timer may measure, however slow the machine.
    QElapsedTimer clock;
    clock.start();
    // Starting returns 0 and sets lastTicks equal to startTicks.
    EXPECT_EQ(OpTimer(timer, 0, 1), 0.0);
    EXPECT_EQ(timer.lastTicks, timer.startTicks);

    timer.startTicks -= 1200; // as if started 1.2 seconds earlier
    const double seconds = OpTimer(timer, 1, 1);
    EXPECT_GE(seconds, 1.2);
    // The two extra milliseconds cover rounding between the two clocks.
    EXPECT_LE(seconds, 1.2 + double(clock.elapsed() + 2) / 1000.0);
    EXPECT_EQ(timer.seconds, seconds);
    // Ticks are milliseconds, so the stored seconds times 1000 gives back their difference.
    EXPECT_EQ(timer.lastTicks - timer.startTicks, int(std::lround(seconds * 1000)));
    EXPECT_EQ(recorder.count(), 0);

    // Reporting returns the stored seconds and shows the message only when the last argument is
    // nonzero.
    EXPECT_EQ(OpTimer(timer, 2, 0), seconds);
    EXPECT_EQ(recorder.count(), 0);
    EXPECT_EQ(OpTimer(timer, 2, 1), seconds);
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().text, u"тази операция продължи %1 секунди."_s.arg(seconds, 0, 'f', 2));
    EXPECT_EQ(recorder.last().flags, unsigned(mb::Ok));

    // Any other operation leaves the record as it is.
    const st_mytime before = timer;
    EXPECT_EQ(OpTimer(timer, 7, 1), seconds);
    EXPECT_EQ(timer.startTicks, before.startTicks);
    EXPECT_EQ(timer.lastTicks, before.lastTicks);
    EXPECT_EQ(recorder.count(), 1);
}

TEST(SmallHelpersTest, OpTimerStopMeasuresFromWhatTheRecordHolds) {
    st_mytime timer;
    QElapsedTimer clock;
    clock.start();
    // A last argument of 0 shows nothing, so no recorder is needed here.
    OpTimer(timer, 0, 0);
    timer.startTicks -= 2500; // as if started two and a half seconds earlier
    EXPECT_GE(OpTimer(timer, 1, 0), 2.5);
    EXPECT_LE(timer.seconds, 2.5 + double(clock.elapsed() + 2) / 1000.0);
}

TEST(SmallHelpersTest, OpTimerStopWithoutAStartMeasuresFromZero) {
    st_mytime never;
    // A fresh record has startTicks 0, so stopping measures the whole of lastTicks.
    const double seconds = OpTimer(never, 1, 0);
    EXPECT_EQ(never.startTicks, 0);
    EXPECT_DOUBLE_EQ(seconds, never.lastTicks / 1000.0);
}
