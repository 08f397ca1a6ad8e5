#pragma once

#include "tests/support/MessageRecorder.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <limits>

// Values no document may store as they stand, each with the message its refusal shows: texts
// outside code page 1251 or holding a NUL, numbers that are not finite, and numbers a
// NUMERIC(13, decimals) column cannot hold. Every document's save is tested with them.
struct UnstorableValue {
    const char* name;
    QString text;        // for a text field
    double number = 0.0; // for a number field
    QString message;
};

inline QList<UnstorableValue> UnstorableTexts() {
    using namespace Qt::StringLiterals;
    const QString tail = u" не може да бъде записан в базата данни. Премахнете го или го заменете с друг."_s;
    return {
        {"emoji", u"Иван 😀"_s, 0.0, u"Знакът „😀“ (U+1F600)"_s + tail},
        {"NUL", QString::fromUtf16(u"Ив\0ан", 5), 0.0, u"Знакът U+0000"_s + tail},
    };
}

// The refusal of a number (as the message shows it) too large for a column of `wholeDigits` digits
// before the decimal point.
inline QString TooLargeNumberMessage(const QString& shown, int wholeDigits) {
    using namespace Qt::StringLiterals;
    return u"Числото %1 е твърде голямо и не може да бъде записано в базата данни: то може да има "
           u"най-много %2 цифри преди десетичната точка."_s.arg(shown)
               .arg(wholeDigits);
}

// Amounts an operator types into a box of a NUMERIC(13, 2) column that the column cannot hold, each
// with the number as its refusal shows it.
struct TypedAmount {
    QString typed;
    QString shown;
};

inline QList<TypedAmount> AmountsTooLargeToType() {
    using namespace Qt::StringLiterals;
    return {{u"100000000000000000000"_s, u"100000000000000000000"_s}, {u"123456789012"_s, u"123456789012"_s}};
}

// The one balloon refusing a typed amount of a NUMERIC(13, 2) column.
inline void ExpectTooLargeAmountBalloon(const MessageRecorder& recorder, const QString& shown) {
    using namespace Qt::StringLiterals;
    ASSERT_EQ(recorder.count(), 1) << recorder.texts().join(u" / "_s).toStdString();
    EXPECT_EQ(recorder.last().kind, UserMessage::Kind::Balloon);
    EXPECT_EQ(recorder.last().caption, u"Недопустима стойност"_s);
    EXPECT_EQ(recorder.last().text, TooLargeNumberMessage(shown, 11));
}

// For a number stored with `decimals` decimals in a NUMERIC(13, decimals) column.
inline QList<UnstorableValue> UnstorableNumbers(int decimals) {
    using namespace Qt::StringLiterals;
    const QString infinite = u"Безкрайна стойност не може да бъде записана в базата данни."_s;
    return {
        {"NaN",
         {},
         std::numeric_limits<double>::quiet_NaN(),
         u"Стойността не е число (NaN) и не може да бъде записана в базата данни."_s},
        {"infinity", {}, std::numeric_limits<double>::infinity(), infinite},
        {"minus infinity", {}, -std::numeric_limits<double>::infinity(), infinite},
        {"1e20", {}, 1e20, TooLargeNumberMessage(u"100000000000000000000"_s, 13 - decimals)},
    };
}

// The same, and the numbers an operator types that overflow every number column, each refused by
// its own value: for a writer that stores the number it is given as it stands.
inline QList<UnstorableValue> UnstorableColumnNumbers(int decimals) {
    using namespace Qt::StringLiterals;
    return UnstorableNumbers(decimals) +
           QList<UnstorableValue>{
               {"-1e20", {}, -1e20, TooLargeNumberMessage(u"-100000000000000000000"_s, 13 - decimals)},
               {"123456789012345",
                {},
                123456789012345.0,
                TooLargeNumberMessage(u"123456789012345"_s, 13 - decimals)},
           };
}

// The save showed exactly its refusal, as a database error; the recorder is cleared for the next.
inline void ExpectRefusal(MessageRecorder& recorder, const QString& message) {
    using namespace Qt::StringLiterals;
    ASSERT_EQ(recorder.count(), 1) << recorder.texts().join(u" / "_s).toStdString();
    EXPECT_EQ(recorder.last().text, message);
    EXPECT_EQ(recorder.last().caption, u"Грешка в БД"_s);
    recorder.clear();
}
