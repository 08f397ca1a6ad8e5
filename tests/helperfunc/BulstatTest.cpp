/*
 * Tests IsValidBulstat, which returns 1 or 0 for a code given as text and a form number. Valid
 * codes are not taken from the code under test but built by local helpers that recompute check
 * digits. These cover 9-digit company codes, 13-digit branch codes whose last digit checks digits
 * 9 to 12, and 10-digit personal numbers that begin with a date. The table shows that form 1 needs
 * a "BG" prefix and refuses branch codes, while forms 2 and 7 behave like 0. Spaces are ignored
 * and letters or signs are refused. A final sweep builds about a thousand bodies and checks that
 * each code passes and that its neighbour with a wrong last digit fails.
 */
#include "helperfunc/Bulstat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The published check-digit rules, written out here from the weights so that the valid codes of
// the tests do not come from the code under test.
int weighted(const std::string& digits, size_t from, const std::vector<int>& weights) {
    // Sums digit times weight over weights.size() digits starting at index `from`; at() throws if
    // the text is too short for the weights.
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i)
        sum += (digits.at(from + i) - '0') * weights[i];
    return sum;
}

char companyCheck(const std::string& body8) {
    // Remainder 10 under weights 1 to 8 triggers a second pass with weights 3 to 10, and a second
    // 10 gives check digit 0.
    int r = weighted(body8, 0, {1, 2, 3, 4, 5, 6, 7, 8}) % 11;
    if (r == 10)
        r = weighted(body8, 0, {3, 4, 5, 6, 7, 8, 9, 10}) % 11;
    return char('0' + (r == 10 ? 0 : r));
}

std::string companyCode(const std::string& body8) {
    return body8 + companyCheck(body8);
}

// body12 holds a valid 9-digit code and three more digits.
std::string branchCode(const std::string& body12) {
    // The weights cover indices 8 to 11: the company check digit and the three added digits. So
    // the last digit depends on the ninth, but a wrong ninth digit is caught only by the 9-digit
    // check.
    int r = weighted(body12, 8, {2, 7, 3, 5}) % 11;
    if (r == 10)
        r = weighted(body12, 8, {4, 9, 5, 7}) % 11;
    return body12 + char('0' + (r == 10 ? 0 : r));
}

std::string personalNumber(const std::string& body9) {
    // A single weight set: remainder 10 becomes 0 directly, with no second pass.
    const int r = weighted(body9, 0, {2, 4, 8, 5, 10, 9, 7, 3, 6}) % 11;
    return body9 + char('0' + (r == 10 ? 0 : r));
}

// The same text with its check digit (the last character) one higher.
std::string wrongLast(std::string code) {
    // Adds one modulo 10, so 9 wraps to 0 and the result always differs from the right digit.
    code.back() = char('0' + (code.back() - '0' + 1) % 10);
    return code;
}

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

struct IdCase {
    // The text handed to IsValidBulstat, exactly as a user could enter it.
    QString id;
    // Passed as the second argument; 1 is the form with the "BG" prefix.
    int vatForm;
    // 1 for a code that must pass, 0 for one that must fail.
    int expected;
    // Label printed when a row fails.
    const char* what;
};

} // namespace

TEST(IsValidBulstat, CheckDigitHelperMeetsFixedCodes) {
    // Codes worked out by hand, to keep the helpers above honest.
    EXPECT_EQ(companyCode("83182609"), "831826092");
    EXPECT_EQ(personalNumber("750102001"), "7501020018");
    // 12345673: first sum 1*1+...+3*8 = 197, 197 mod 11 = 10; second sum 252, mod 11 = 6.
    EXPECT_EQ(weighted("12345673", 0, {1, 2, 3, 4, 5, 6, 7, 8}) % 11, 10);
    EXPECT_EQ(companyCode("12345673"), "123456736");
    // 00000281: both sums leave 10, so the check digit is 0.
    EXPECT_EQ(weighted("00000281", 0, {1, 2, 3, 4, 5, 6, 7, 8}) % 11, 10);
    EXPECT_EQ(weighted("00000281", 0, {3, 4, 5, 6, 7, 8, 9, 10}) % 11, 10);
}

TEST(IsValidBulstat, CaseTable) {
    // All codes built from this one body share it, so the table's variants differ from each other
    // only where a row says.
    const std::string company = companyCode("20457915");
    const std::string branch = branchCode(company + "004");
    // A branch code whose ninth digit is wrong, with its last digit computed right for digits 9-12.
    const std::string badNinth = branchCode(wrongLast(company) + "004");
    // With the letter summed as 0 the code would pass like its all-digit twin.
    const std::string twin = companyCode("83182009");
    // The twin's sixth character is '0', so replacing it with 'A' would leave the weighted sum
    // unchanged if the letter counted as digit 0.
    const std::string withLetter = twin.substr(0, 5) + 'A' + twin.substr(6);

    // In the personal number rows the month carries the century: 41 to 52 mean the 2000s, 21 to 32
    // the 1800s and 1 to 12 the 1900s. The table checks 29 February against the leap-year rule of
    // each century.
    const std::vector<IdCase> cases = {
        {u"831826092"_s, 0, 1, "fixed valid company code"},
        {u"831826093"_s, 0, 0, "fixed company code, wrong check digit"},
        {q(company), 0, 1, "company code"},
        {q(wrongLast(company)), 0, 0, "company code, wrong check digit"},
        {u"123456736"_s, 0, 1, "first remainder 10, second weights give 6"},
        {u"123456730"_s, 0, 0, "first remainder 10 must not be taken as 0"},
        {u"000002810"_s, 0, 1, "remainder 10 twice counts as 0"},
        {q(branch), 0, 1, "branch code"},
        {q(wrongLast(branch)), 0, 0, "branch code, wrong last digit"},
        {q(badNinth), 0, 0, "branch code, wrong ninth digit, right last four"},
        {u"7501020018"_s, 0, 1, "fixed valid personal number, 2 Jan 1975"},
        {u"7501020019"_s, 0, 0, "fixed personal number, wrong check digit"},
        {q(personalNumber("014515123")), 0, 1, "month 45: 15 May 2001"},
        {q(personalNumber("012515123")), 0, 1, "month 25: 15 May 1801"},
        {q(personalNumber("011515123")), 0, 0, "month 15 is refused"},
        {q(personalNumber("013515123")), 0, 0, "month 35 is refused"},
        {q(personalNumber("015315123")), 0, 0, "month 53 is refused"},
        {q(personalNumber("010015123")), 0, 0, "month 00 is refused"},
        {q(personalNumber("010100123")), 0, 0, "day 00 is refused"},
        {q(personalNumber("010431123")), 0, 0, "31 April does not exist"},
        {q(personalNumber("030229123")), 0, 0, "29 Feb 1903 is not a leap day"},
        {q(personalNumber("040229123")), 0, 1, "29 Feb 1904"},
        {q(personalNumber("034229123")), 0, 0, "29 Feb 2003 is not a leap day"},
        {q(personalNumber("044229123")), 0, 1, "29 Feb 2004"},
        {q(personalNumber("004229123")), 0, 1, "29 Feb 2000 (divisible by 400)"},
        {q(personalNumber("002229123")), 0, 0, "29 Feb 1800 (century, not leap)"},
        {u"BG831826092"_s, 1, 1, "VAT form, company code"},
        {u"BG7501020018"_s, 1, 1, "VAT form, personal number"},
        {u"BG831826093"_s, 1, 0, "VAT form, wrong check digit"},
        {q("BG" + branch), 1, 0, "VAT form refuses a branch code"},
        {u"831826092"_s, 1, 0, "VAT form without its prefix"},
        {u" 831 826 092 "_s, 0, 1, "spaces ignored"},
        {u"BG 831 826 092"_s, 1, 1, "spaces ignored in VAT form"},
        {q(branch).insert(4, u' '), 0, 1, "spaces ignored in branch code"},
        {u""_s, 0, 0, "empty"},
        {u"   "_s, 0, 0, "blanks only"},
        {u""_s, 1, 0, "empty, VAT form"},
        {u"BG"_s, 1, 0, "prefix only"},
        {u"83182609"_s, 0, 0, "8 digits"},
        {u"83182609200"_s, 0, 0, "11 digits"},
        {u"831826092"_s, 7, 1, "another form acts as 0"},
        {q(branch), 2, 1, "another form accepts a branch code"},
        {q(twin), 0, 1, "all-digit twin of the next case"},
        {q(withLetter), 0, 0, "a letter inside is refused"},
        {u"83182609A"_s, 0, 0, "a letter as check digit is refused"},
        {u"-31826092"_s, 0, 0, "a sign is refused"},
    };
    // EXPECT rather than ASSERT, so each failing row is listed with its label, text and form.
    for (const IdCase& c : cases)
        EXPECT_EQ(IsValidBulstat(c.id, c.vatForm), c.expected)
            << c.what << ": \"" << c.id.toStdString() << "\" form " << c.vatForm;
}

TEST(IsValidBulstat, AnyBodyWithItsCheckDigitPasses) {
    // A spread of bodies, so that both weight sets and every remainder are met.
    for (int n = 10000000; n < 100000000; n += 89989) {
        const std::string body = std::to_string(n);
        const std::string code = companyCode(body);
        ASSERT_EQ(IsValidBulstat(q(code), 0), 1) << code;
        ASSERT_EQ(IsValidBulstat(q(wrongLast(code)), 0), 0) << code;
        // The three extra digits are taken from the body itself, so they vary with n like the
        // rest.
        const std::string branch = branchCode(code + body.substr(0, 3));
        ASSERT_EQ(IsValidBulstat(q(branch), 0), 1) << branch;
        ASSERT_EQ(IsValidBulstat(q(wrongLast(branch)), 0), 0) << branch;
    }
}
