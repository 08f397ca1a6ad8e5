#include "helperfunc/TextConversion.h"

#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QByteArray Bytes(std::initializer_list<unsigned char> values) {
    QByteArray result;
    for (unsigned char value : values)
        result.append(char(value));
    return result;
}

struct Cp1251Case {
    unsigned char byte;
    char16_t character;
};

// Points where a hand-made table goes wrong: the ends of the alphabet, the letters outside it,
// the signs among the Cyrillic letters, and the undefined byte.
constexpr Cp1251Case KnownBytes[] = {
    {0x41, u'A'},   {0x7F, 0x007F}, {0x80, u'Ђ'},   {0x88, u'€'}, {0x98, 0x0098}, {0x99, u'™'},
    {0xA0, 0x00A0}, {0xA8, u'Ё'},   {0xAD, 0x00AD}, {0xB2, u'І'}, {0xB8, u'ё'},   {0xB9, u'№'},
    {0xBF, u'ї'},   {0xC0, u'А'},   {0xDF, u'Я'},   {0xE0, u'а'}, {0xFF, u'я'},
};

} // namespace

TEST(TextConversionTest, Cp1251KnownBytesBothWays) {
    for (const Cp1251Case& c : KnownBytes) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(FromAnsi(Bytes({c.byte})), QString(QChar(c.character)));
        EXPECT_EQ(ToAnsi(QString(QChar(c.character))), Bytes({c.byte}));
    }
}

TEST(TextConversionTest, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int value = 0; value <= 0xFF; ++value)
        all.append(char(value));
    const QString text = FromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToAnsi(text), all);
    // No two bytes may share a character, or one of them would come back as the other.
    for (int value = 0x80; value <= 0xFF; ++value)
        EXPECT_NE(text.at(value), u'?') << value;
}

TEST(TextConversionTest, CyrillicAndLatinTakeOneByteEach) {
    const QString text = u"Захар Sugar 1кг"_s;
    const QByteArray ansi = ToAnsi(text);
    EXPECT_EQ(ansi.size(), text.size());
    EXPECT_EQ(ansi.left(5), Bytes({0xC7, 0xE0, 0xF5, 0xE0, 0xF0}));
    EXPECT_EQ(FromAnsi(ansi), text);
}

TEST(TextConversionTest, CharactersOutsideTheCodePageBecomeOneQuestionMark) {
    struct Case {
        QString text;
        QByteArray expected;
    } const cases[] = {
        {u"中"_s, "?"},
        {u"a中b"_s, "a?b"},
        {u"x\U0001F600y"_s, "x?y"},              // a surrogate pair is one character
        {QString(QChar(0xD800)) + u"z"_s, "?z"}, // a lone surrogate
        {u"ä"_s, "?"},
        {QString(QChar(0x0081)), "?"}, // a C1 control other than the undefined byte's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ToAnsi(c.text), c.expected);
    }
}

TEST(TextConversionTest, UnstorableCharactersAreFoundAndNamed) {
    struct Case {
        QString text;
        qsizetype position;
        QString named; // how the message names the character
    } const cases[] = {
        {u"K\U0001F600"_s, 1, u"„\U0001F600“ (U+1F600)"_s},
        {u"K汉"_s, 1, u"„汉“ (U+6C49)"_s},
        {u"ab"_s + QChar(0) + u"c"_s, 2, u"U+0000"_s}, // NUL would cut the text
        {u"xä"_s, 1, u"„ä“ (U+00E4)"_s},
        {u"я"_s + QChar(0xDC00), 1, u"U+DC00"_s}, // half a surrogate pair
        {u"\u0081"_s, 0, u"U+0081"_s},            // a control character is named by its code only
        // Everything code page 1251 holds is storable, the undefined byte's U+0098 and "?" included.
        {u"Кафе „Арома“ №5 € ?"_s + QChar(0x0098) + u"\t\r\n"_s, -1, QString()},
        {QString(), -1, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ASSERT_EQ(FindUnstorableChar(c.text), c.position);
        if (c.position < 0)
            continue;
        EXPECT_EQ(
            UnstorableCharMessage(c.text, c.position),
            u"Знакът %1 не може да бъде записан в базата данни. Премахнете го или го заменете с друг."_s.arg(
                c.named));
        EXPECT_TRUE(UnstorableCharMessage(c.text, c.position, false).startsWith(u"Знакът U+"_s));
    }
}

TEST(TextConversionTest, EmptyGivesEmpty) {
    EXPECT_TRUE(ToAnsi(QString()).isEmpty());
    EXPECT_TRUE(FromAnsi(QByteArray()).isEmpty());
    EXPECT_TRUE(Utf16ToUtf8(QString()).isEmpty());
    EXPECT_TRUE(Utf8ToUtf16(QByteArray()).isEmpty());
}

TEST(TextConversionTest, UnicodeToAnsiAllocatesUtf8) {
    EXPECT_EQ(UnicodeToAnsi(nullptr), nullptr);

    const std::unique_ptr<char[]> empty(UnicodeToAnsi(u""));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], '\0');

    const std::unique_ptr<char[]> text(UnicodeToAnsi(u"Цена 5€"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(QByteArray(text.get()), u"Цена 5€"_s.toUtf8());
}

TEST(TextConversionTest, Utf8ConversionsKeepEveryCharacterAndAddNoMark) {
    const QString text = u"Цена \U0001F600 €"_s;
    const QByteArray utf8 = Utf16ToUtf8(text);
    EXPECT_FALSE(utf8.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(utf8, QByteArray("\xD0\xA6\xD0\xB5\xD0\xBD\xD0\xB0 \xF0\x9F\x98\x80 \xE2\x82\xAC"));
    EXPECT_EQ(Utf8ToUtf16(utf8), text);
    // A byte-order mark is not expected, so it is not taken away either.
    EXPECT_EQ(Utf8ToUtf16(QByteArray("\xEF\xBB\xBF") + "a"), QString(QChar(0xFEFF)) + u"a"_s);
    // A sequence cut short at the end is marked, not dropped.
    EXPECT_EQ(Utf8ToUtf16("a\xD0"), u"a\uFFFD"_s);
}

TEST(TextConversionTest, CaseConversionCoversCyrillic) {
    EXPECT_EQ(MyMakeUpperW(u"захар ёж Sugar"_s), u"ЗАХАР ЁЖ SUGAR"_s);
    EXPECT_EQ(MyMakeLowerW(u"ЗАХАР ЁЖ Sugar"_s), u"захар ёж sugar"_s);
}

TEST(TextConversionTest, StringsComeFromTheProgramsTable) {
    constexpr unsigned Id = 61001;
    constexpr unsigned MissingId = 61002;
    StringTable::Register(Id, u"Склад"_s);
    EXPECT_EQ(LoadMyString(Id), u"Склад"_s);
    EXPECT_EQ(GetString(Id), u"Склад"_s);
    EXPECT_TRUE(LoadMyString(MissingId).isEmpty());
}

TEST(TextConversionDeathTest, GetStringOfAMissingIdTellsAndEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // The box would wait for an operator; the hook says on stderr what it would have shown.
            SetUserMessageHook([](const UserMessage& message) {
                std::fprintf(stderr, "icon %u: %s\n", message.flags & mb::IconMask,
                             message.text.toUtf8().constData());
                return int(mb::IdOk);
            });
            GetString(61003);
        },
        ::testing::ExitedWithCode(255), "icon 16: Фатална грешка! Несъществуващ ресурсен идентификатор\\.");
}
