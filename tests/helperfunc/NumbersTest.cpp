/*
 * Checks the number helpers against worked tables and two seeded random sweeps. RoundNumber must
 * match floor(value × 10^places + 0.5) / 10^places to the last bit. The text forms,
 * RoundNumberAsStr and the buffer-writing WriteRoundedNumber, must give the same digits, trim
 * trailing zeros down to a minimum, and show no more than 15 significant digits.
 * RoundedTextThroughPrintf rebuilds the older printf-based text so the new writer can be compared
 * with it wherever printf stayed within 15 digits. Document numbers are checked in both
 * directions, padded and plain.
 */
#include "helperfunc/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace Qt::StringLiterals;

TEST(NumbersTest, RoundNumberRoundsHalvesUpWithoutCorrection) {
    struct Case {
        double value;
        int decimals;
        double expected;
    } const cases[] = {
        {1.005, 2, 1.0}, // 100.4999... + 0.5 stays below 101
        {2.5, 0, 3.0},    {-2.5, 0, -2.0},    {-0.5, 0, 0.0},
        {-0.6, 0, -1.0},  {1.2346, 3, 1.235}, {12.344, 2, 12.34},
        {0.125, 2, 0.13}, {-0.125, 2, -0.12}, {1234.5678, 5, 1234.5678},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        EXPECT_DOUBLE_EQ(RoundNumber(c.value, c.decimals), c.expected);
    }
    // -0.5 rounds to a zero that prints without a sign.
    EXPECT_EQ(RoundNumberAsStr(-0.5, 0, 0), u"0"_s);
    // -0.5 + 0.5 is a positive zero, and flooring and dividing keep it positive.
    EXPECT_FALSE(std::signbit(RoundNumber(-0.5, 0)));
}

// Every number of places rounds as floor(value * 10^places + 0.5) / 10^places with the power
// std::pow gives, to the last bit.
TEST(NumbersTest, RoundNumberIsTheFormulaForEveryNumberOfPlaces) {
    // A fixed seed, so every run checks the same values.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> values(-1e6, 1e6);
    // Negative place counts are included: -3 rounds to thousands.
    for (int decimals = -3; decimals <= 9; ++decimals) {
        for (int run = 0; run < 2000; ++run) {
            // Odd runs use values already cut to three decimals, which makes exact ties common at
            // two places.
            const double value = run % 2 == 0 ? values(random) : std::round(values(random) * 1000) / 1000;
            // The power comes from std::pow here too, so the comparison can be exact (ASSERT_EQ,
            // with no tolerance).
            const double factor = std::pow(10.0, decimals);
            const double expected = std::floor(value * factor + 0.5) / factor;
            ASSERT_EQ(RoundNumber(value, decimals), expected) << value << " to " << decimals;
        }
    }
}

TEST(NumbersTest, RoundOffUsesTheThirdDecimalOnly) {
    struct Case {
        double value;
        double expected;
    } const cases[] = {
        {0.125, 0.13},
        {1.124, 1.12},
        {1.1249, 1.12},
        {3.996, 4.0},
        {2.0, 2.0},
        {0.005, 0.01},
        // Negative values are cut at the third decimal.
        {-1.125, -1.12},
        {-1.129, -1.12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Compared within a tolerance because the result is a double with binary rounding noise.
        EXPECT_NEAR(RoundOff(c.value), c.expected, 1e-12);
    }
}

TEST(NumbersTest, RoundNumberAsStrFormatsAndTrims) {
    struct Case {
        double value;
        int decimals;
        int minDecimals;
        // The arguments are the value, the decimals to round to and the fewest decimals to keep.
        // Trailing zeros beyond that minimum are dropped, and the point goes once no decimals are
        // left. With 0 decimals nothing follows the point, whatever the minimum.
        QString expected;
    } const cases[] = {
        {12.5, 5, 2, u"12.50"_s},
        {12.0, 2, 0, u"12"_s},
        {12.0, 2, 1, u"12.0"_s},
        {3.14159, 3, 3, u"3.142"_s},
        {7.0, 6, 0, u"7"_s},   // six decimals print as two
        {10.0, 2, 0, u"10"_s}, // trimming stops at the point: the integer's zero stays
        {1.5, 2, 2, u"1.50"_s},
        {1.5, 0, 2, u"2"_s},
        {1.5, 1, 3, u"1.5"_s}, // a minimum above the decimals removes nothing
        {2.25, 1, 0, u"2.3"_s},
        {0.1, 4, 1, u"0.1"_s},
        {100.0, 5, 0, u"100"_s},
        {-3.10, 2, 0, u"-3.1"_s},
        {1234.56789, 4, 4, u"1234.5679"_s},
        {12.5, -1, 0, u"10.00"_s}, // negative decimals: two decimals, nothing trimmed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << ", " << c.decimals << ", " << c.minDecimals);
        EXPECT_EQ(RoundNumberAsStr(c.value, c.decimals, c.minDecimals), c.expected);
    }
}

// A figure shows the number as the database keeps it, 15 significant digits, rounded to the
// decimals asked; the binary form's noise beyond them never shows, at the largest amounts a number
// column stores (13 digits) as at ordinary ones.
TEST(NumbersTest, RoundedFiguresShowNoDigitBeyondTheStoredOnes) {
    struct Case {
        double value;
        int decimals;
        int minDecimals;
        // The text that must appear exactly. For 99999999999.99 at 0 decimals the rounding carries
        // into a twelfth digit: "100000000000".
        const char* expected;
    } const cases[] = {
        {99999999999.99, 5, 0, "99999999999.99"},
        {99999999999.99, 5, 5, "99999999999.99000"},
        {-99999999999.99, 5, 0, "-99999999999.99"},
        {-99999999999.99, 5, 5, "-99999999999.99000"},
        {99999999999.99, 4, 4, "99999999999.9900"},
        {99999999999.99, 3, 3, "99999999999.990"},
        {-99999999999.99, 3, 0, "-99999999999.99"},
        {99999999999.99, 2, 2, "99999999999.99"},
        {-99999999999.99, 2, 2, "-99999999999.99"},
        {99999999999.99, 0, 0, "100000000000"},
        {-99999999999.99, 0, 0, "-100000000000"},
        {99999999999.98, 5, 0, "99999999999.98"},
        {12345678901.23, 5, 5, "12345678901.23000"},
        {9999999999.999, 5, 0, "9999999999.999"},
        {-9999999999.999, 5, 5, "-9999999999.99900"},
        {9999999999.999, 3, 3, "9999999999.999"},
        {9999999999.999, 2, 2, "10000000000.00"},
        {9999999999.999, 0, 0, "10000000000"},
        {999999999.9999, 5, 5, "999999999.99990"},
        {-999999999.9999, 5, 0, "-999999999.9999"},
        {999999999.9999, 3, 3, "1000000000.000"},
        {999999999.9999, 2, 0, "1000000000"},
        {999999999.9999, 0, 0, "1000000000"},
        {99999999.99999, 5, 5, "99999999.99999"},
        {-99999999.99999, 5, 0, "-99999999.99999"},
        {99999999.99999, 3, 3, "100000000.000"},
        {99999999.99999, 2, 2, "100000000.00"},
        {99999999.99999, 0, 0, "100000000"},
        // Ordinary figures, the binary form's rounding included, as RoundNumber rounds them.
        {0.145, 2, 2, "0.14"},
        {2.675, 2, 2, "2.68"},
        {-2.675, 2, 2, "-2.67"},
        {1.005, 2, 0, "1"},
        {1.005, 2, 2, "1.00"},
        {20.0, 5, 0, "20"},
        {20.0, 2, 2, "20.00"},
        {0.0, 5, 0, "0"},
        {0.0, 2, 2, "0.00"},
        {2.5, 0, 0, "3"},
        {-2.5, 0, 0, "-2"},
        {1234567.123455, 5, 5, "1234567.12346"},
        {0.1 + 0.2, 5, 0, "0.3"},
        // Beyond what a column stores, the 15 significant digits still hold.
        {4503599627370495.5, 1, 1, "4503599627370500.0"},
    };
    // Each row is checked twice: as a QString, and through WriteRoundedNumber into a buffer of
    // RoundedNumberMaxChars whose returned length marks the end of the text.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << ", " << c.decimals << ", " << c.minDecimals);
        EXPECT_EQ(RoundNumberAsStr(c.value, c.decimals, c.minDecimals).toStdString(), c.expected);
        char text[RoundedNumberMaxChars];
        const int length = WriteRoundedNumber(c.value, c.decimals, c.minDecimals, text);
        EXPECT_EQ(std::string(text, size_t(length)), c.expected);
    }
    // The largest double shows its 15 significant digits, then 294 zeros, 309 digits in all with
    // no point.
    EXPECT_EQ(RoundNumberAsStr(1.7976931348623157e308, 0, 0), u"179769313486232"_s + QString(294, u'0'));
}

// The text the list cells showed while every number went through printf: the yardstick for the
// digit-by-digit writing that replaced it.
QString RoundedTextThroughPrintf(double value, int decimals, int minDecimals) {
    const char* const formats[] = {"%.0f", "%.1f", "%.2f", "%.3f", "%.4f", "%.5f"};
    // Decimals outside 0 to 5 fall back to "%.2f", which is why six decimals print as two.
    const char* format = decimals >= 0 && decimals <= 5 ? formats[decimals] : "%.2f";
    QString text = QString::asprintf(format, RoundNumber(value, decimals));
    // When the minimum equals the decimals, or there are no decimals, the printf text is final.
    if (minDecimals == decimals || decimals <= 0)
        return text;
    // Drops at most (decimals − minDecimals) trailing zeros. When the point becomes the last
    // character it goes too and trimming stops, so "10.00" with minimum 0 becomes "10", never "1".
    // A minimum above the decimals drops nothing.
    for (int removed = 0; removed < decimals - minDecimals && text.endsWith(u'0'); ++removed) {
        text.chop(1);
        if (text.endsWith(u'.')) {
            text.chop(1);
            break;
        }
    }
    return text;
}

TEST(NumbersTest, RoundNumberAsStrWritesWhatPrintfWrote) {
    // Zeros of both signs, exact and near halves, large integers near the limit of a double's
    // exact integers, the largest and smallest magnitudes, infinities and NaN.
    const double values[] = {0.0,
                             -0.0,
                             0.5,
                             -0.5,
                             1.5,
                             -1.5,
                             2.5,
                             1.005,
                             2.675,
                             -2.675,
                             0.125,
                             0.0625,
                             1.00005,
                             9.999995,
                             -9.999995,
                             0.000004,
                             -0.000004,
                             0.000005,
                             -0.000005,
                             12.345,
                             99999.999995,
                             1e9 + 0.5,
                             123456789.123456,
                             -123456789.123456,
                             4503599627370495.5,
                             4503599627370496.5,
                             9007199254740991.0,
                             9007199254740993.0,
                             70368744177664.015625,
                             -70368744177664.015625,
                             900719.925474,
                             900719.925475,
                             90071992547.4099,
                             1e15,
                             1e16,
                             1e17,
                             -1e17,
                             1e20,
                             1.7976931348623157e308,
                             -1.7976931348623157e308,
                             5e-324,
                             0.1 + 0.2,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    // Where printf wrote more significant digits than the 15 a stored number keeps, the figure
    // now ends with zeros instead (RoundedFiguresShowNoDigitBeyondTheStoredOnes).
    auto expectSame = [](double value, int decimals, int minDecimals) {
        // Counts significant digits in the printf text, not counting leading zeros, so 0.000005 at
        // six decimals counts one.
        const QString printed = RoundedTextThroughPrintf(value, decimals, minDecimals);
        int significant = 0;
        for (const QChar c : printed)
            if (c.isDigit() && (significant > 0 || c != u'0'))
                ++significant;
        // Skipped only when printf's text would show more than 15 significant digits.
        if (significant > 15)
            return;
        EXPECT_EQ(RoundNumberAsStr(value, decimals, minDecimals), printed)
            << value << " " << decimals << " " << minDecimals;
    };
    // decimals from -1 to 7 and minimums from -1 to 6 cover the printf fallback and minimums both
    // above and below the decimals.
    for (const double value : values)
        for (int decimals = -1; decimals <= 7; ++decimals)
            for (int minDecimals = -1; minDecimals <= 6; ++minDecimals)
                expectSame(value, decimals, minDecimals);
    // Halves and near-halves at every precision, of every size a price or a quantity takes.
    std::mt19937_64 random(20261214);
    // Whole numbers up to a hundred million in size, signed, so the halves cover prices and
    // quantities of every ordinary magnitude.
    std::uniform_int_distribution<long long> whole(-100000000, 100000000);
    for (int i = 0; i < 20000; ++i) {
        const int decimals = i % 6;
        // (n + 0.5) / 10^d is a half at the d-th place, up to the binary error of the division.
        const double half = (double(whole(random)) + 0.5) / std::pow(10.0, decimals);
        expectSame(half, decimals, i % 3);
        // The next double toward zero: just below a positive half, just above a negative one.
        expectSame(std::nextafter(half, 0.0), decimals, 0);
        // The next double toward plus infinity, on the other side of the half.
        expectSame(std::nextafter(half, 1e300), decimals, 2);
        // Dividing by 997 gives values with no short decimal form.
        expectSame(double(whole(random)) / 997.0, decimals, decimals);
    }
}

// plain 0 pads to ten digits, with the minus placed before the padding. Any other value of plain
// prints the bare number. A number longer than ten digits is never cut.
TEST(NumbersTest, DocumentNumbersAsText) {
    struct Case {
        qint64 number;
        int plain;
        QString expected;
    } const cases[] = {
        {42, 0, u"0000000042"_s},
        {42, 1, u"42"_s},
        {42, 7, u"42"_s},
        {-5, 0, u"-0000000005"_s},
        {0, 0, u"0000000000"_s},
        {12345678901, 0, u"12345678901"_s},
        {std::numeric_limits<qint64>::max(), 1, u"9223372036854775807"_s},
        {std::numeric_limits<qint64>::min(), 0, u"-9223372036854775808"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(GetDocIDAsString(c.number, c.plain), c.expected);
    }
}

// The text is read as a decimal number, truncated toward zero and clamped to the qint64 range.
// Reading stops at the first character that does not fit, leading spaces are skipped, and text
// with no number gives 0. Integers beyond a double's exact range still come back exactly.
TEST(NumbersTest, ParseDocIDReadsPaddedAndPlainNumbers) {
    struct Case {
        QString text;
        qint64 expected;
    } const cases[] = {
        {u"0000000042"_s, 42},
        {u"-0000000007"_s, -7},
        {u""_s, 0},
        {u"000"_s, 0},
        {u"-"_s, 0},
        {u"42abc"_s, 42},
        {u"abc"_s, 0},
        {u"  17"_s, 17},
        {u"12.9"_s, 12}, // read as a decimal number, then truncated
        {u"-12.9"_s, -12},
        {u"1e3"_s, 1000},
        {u"+5"_s, 5},
        {u"--5"_s, 5}, // the sign of the text and the sign of the number
        {u"0000000042x"_s, 42},
        {u"9007199254740993"_s, 9007199254740993}, // beyond a double's exact integers
        {u"9223372036854775807"_s, std::numeric_limits<qint64>::max()},
        {u"99999999999999999999"_s, std::numeric_limits<qint64>::max()},
        {u"-99999999999999999999"_s, std::numeric_limits<qint64>::min()},
        {u"1e400"_s, std::numeric_limits<qint64>::max()},
        {u"1e-400"_s, 0},
        {u"nan"_s, 0},
        {u"7Ж"_s, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ParseDocID(c.text), c.expected);
    }
}

// Both the padded and the plain form parse back to the same number, negatives included.
TEST(NumbersTest, DocumentNumbersSurviveARoundTrip) {
    for (qint64 number :
         {qint64(0), qint64(1), qint64(-1), qint64(42), qint64(-9999999999), qint64(1234567890123)}) {
        EXPECT_EQ(ParseDocID(GetDocIDAsString(number, 0)), number);
        EXPECT_EQ(ParseDocID(GetDocIDAsString(number, 1)), number);
    }
}

// In all three cases the result equals the first argument times the second, plus the third.
TEST(NumbersTest, GetPosSkipsTheRowOfColumnNames) {
    EXPECT_EQ(GetPos(3, 0, 2), 2);
    EXPECT_EQ(GetPos(3, 1, 0), 3);
    EXPECT_EQ(GetPos(4, 2, 3), 11);
}
