#include "helperfunc/Bulstat.h"

#include <QDate>

#include <utility>
#include <vector>

namespace {

// Remainder of the weighted sum mod 11; a remainder of 10 tries the second weights, and a second
// 10 counts as 0. An empty second set means 10 becomes 0 at once.
int checkDigit(const std::vector<int>& digits, const std::vector<int>& weights,
               const std::vector<int>& secondWeights) {
    const auto remainder = [&digits](const std::vector<int>& w) {
        int sum = 0;
        for (size_t i = 0; i < w.size(); ++i)
            sum += digits[i] * w[i];
        return sum % 11;
    };
    int r = remainder(weights);
    if (r == 10 && !secondWeights.empty())
        r = remainder(secondWeights);
    return r == 10 ? 0 : r;
}

bool isValidCompanyCode(const std::vector<int>& d) {
    return checkDigit(d, {1, 2, 3, 4, 5, 6, 7, 8}, {3, 4, 5, 6, 7, 8, 9, 10}) == d[8];
}

// A branch's 13-digit code: its first nine digits are the company's code, the last is checked over
// digits 9 to 12.
bool isValidBranchCode(const std::vector<int>& d) {
    if (!isValidCompanyCode(d))
        return false;
    const std::vector<int> tail(d.begin() + 8, d.begin() + 12);
    return checkDigit(tail, {2, 7, 3, 5}, {4, 9, 5, 7}) == d[12];
}

// The month carries the century: 1-12 the 1900s, 21-32 the 1800s, 41-52 the 2000s.
bool hasExistingBirthDate(const std::vector<int>& d) {
    const int yy = d[0] * 10 + d[1];
    int month = d[2] * 10 + d[3];
    const int day = d[4] * 10 + d[5];
    int year = 1900 + yy;
    if (month >= 21 && month <= 32) {
        year = 1800 + yy;
        month -= 20;
    } else if (month >= 41 && month <= 52) {
        year = 2000 + yy;
        month -= 40;
    } else if (month < 1 || month > 12) {
        return false;
    }
    return QDate::isValid(year, month, day);
}

bool isValidPersonalNumber(const std::vector<int>& d) {
    return hasExistingBirthDate(d) && checkDigit(d, {2, 4, 8, 5, 10, 9, 7, 3, 6}, {}) == d[9];
}

} // namespace

int IsValidBulstat(QString id, int vatForm) {
    id.remove(u' ');
    const bool vatNumber = vatForm == 1;
    if (vatNumber)
        id.remove(0, 2);

    // Letters or signs inside the number make no valid identifier, even where they would sum as 0.
    std::vector<int> digits;
    digits.reserve(id.size());
    for (const QChar c : std::as_const(id)) {
        if (c < u'0' || c > u'9')
            return 0;
        digits.push_back(c.unicode() - u'0');
    }

    switch (digits.size()) {
    case 9:
        return isValidCompanyCode(digits) ? 1 : 0;
    case 10:
        return isValidPersonalNumber(digits) ? 1 : 0;
    case 13:
        return !vatNumber && isValidBranchCode(digits) ? 1 : 0;
    default:
        return 0;
    }
}
