/*
 * Tests MakeWords, which turns an amount of leva into Bulgarian words. Whole amounts read as leva.
 * A fractional part is added as two digits and "ст.", while amounts under one lev are written in
 * stotinki words. The empty string stands for any amount that is not positive, is too large or is
 * not a number. Tables of exact expected texts go through expectWords. An exhaustive sweep runs
 * every cent up to 2000 and every whole lev up to 999999 through wellFormed, which checks only the
 * spacing and joining of the words.
 */
#include "helperfunc/AmountInWords.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One row of a table: the amount given to MakeWords and the exact text it must return.
struct WordsCase {
    double amount;
    QString words;
};

// Uses EXPECT, so every wrong row of a table is reported, each tagged with its amount, rather than
// stopping at the first.
void expectWords(const std::vector<WordsCase>& cases) {
    for (const WordsCase& c : cases)
        EXPECT_EQ(MakeWords(c.amount), c.words) << "amount " << c.amount;
}

// Words must be one-spaced, without a doubled "и", and never empty inside the range.
::testing::AssertionResult wellFormed(double amount) {
    // Returning an AssertionResult lets a failure print the offending words next to the amount.
    const QString words = MakeWords(amount);
    if (words.isEmpty() || words.contains(u"  "_s) || words.contains(u" и и "_s) || words.startsWith(u' ') ||
        words.endsWith(u' '))
        return ::testing::AssertionFailure() << "amount " << amount << ": \"" << words.toStdString() << '"';
    return ::testing::AssertionSuccess();
}

} // namespace

// Whole leva are written out in words, but stotinki next to leva are written as two digits and
// "ст.". An amount below one lev is written only in stotinki words.
TEST(MakeWords, PublishedExamples) {
    expectWords({
        {1, u"един лев"_s},
        {2, u"два лева"_s},
        {1.50, u"един лев и 50 ст."_s},
        {0.50, u"петдесет стотинки"_s},
        {0.05, u"пет стотинки"_s},
        {11, u"единадесет лева"_s},
        {100, u"сто лева"_s},
        {1000, u"хиляда лева"_s},
        {1001, u"хиляда и един лева"_s},
        {2000, u"две хиляди лева"_s},
        {11000, u"единадесет хиляди лева"_s},
        {20000, u"двадесет хиляди лева"_s},
        {21000, u"двадесет и една хиляди лева"_s},
        {100000, u"сто хиляди лева"_s},
        {101000, u"сто и една хиляди лева"_s},
        {102000, u"сто и две хиляди лева"_s},
        {115000, u"сто и петнадесет хиляди лева"_s},
        {120000, u"сто и двадесет хиляди лева"_s},
        {125000, u"сто двадесет и пет хиляди лева"_s},
        {1020, u"хиляда и двадесет лева"_s},
        {1205, u"хиляда двеста и пет лева"_s},
        {1234, u"хиляда двеста тридесет и четири лева"_s},
        {21005, u"двадесет и една хиляди и пет лева"_s},
        {100200, u"сто хиляди и двеста лева"_s},
        {12345.67, u"дванадесет хиляди триста четиридесет и пет лева и 67 ст."_s},
        {999999.99, u"деветстотин деветдесет и девет хиляди деветстотин деветдесет и девет лева и 99 ст."_s},
        {0.01, u"една стотинки"_s},
        {0.12, u"дванайсет стотинки"_s},
        {0.25, u"двайсет и пет стотинки"_s},
    });
}

TEST(MakeWords, FurtherAmountsFollowTheWordRules) {
    expectWords({
        {1.01, u"един лев и 01 ст."_s},
        {2.00, u"два лева"_s},
        {5.07, u"пет лева и 07 ст."_s},
        {10, u"десет лева"_s},
        {19, u"деветнадесет лева"_s},
        {21, u"двадесет и един лева"_s},
        {110, u"сто и десет лева"_s},
        {105, u"сто и пет лева"_s},
        {999, u"деветстотин деветдесет и девет лева"_s},
        {5000, u"пет хиляди лева"_s},
        {10001, u"десет хиляди и един лева"_s},
        {1000.50, u"хиляда лева и 50 ст."_s},
        {0.10, u"десет стотинки"_s},
        {0.11, u"единайсет стотинки"_s},
        {0.20, u"двайсет стотинки"_s},
        {0.31, u"трийсет и една стотинки"_s},
        {0.42, u"четиридесет и две стотинки"_s},
        {0.60, u"шейсет стотинки"_s},
        {0.99, u"деветдесет и девет стотинки"_s},
        // The two-decimal rounding decides: 0.999 is one lev.
        {0.999, u"един лев"_s},
    });
}

TEST(MakeWords, EmptyOutsideTheRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double amount :
         {0.0, -0.0, 0.004, 1000000.0, 999999.996, 1e300, -0.01, -5.0, -1234.56, nan, inf, -inf})
        EXPECT_TRUE(MakeWords(amount).isEmpty()) << "amount " << amount;
}

// ASSERT stops the sweep at the first bad amount instead of flooding the log with up to a million
// failures.
TEST(MakeWords, EveryAmountIsWellFormed) {
    for (int cents = 1; cents <= 200000; ++cents)
        ASSERT_TRUE(wellFormed(cents / 100.0));
    for (int leva = 1; leva <= 999999; ++leva)
        ASSERT_TRUE(wellFormed(leva));
}
