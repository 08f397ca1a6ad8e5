#include "helperfunc/TextConversion.h"

#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Characters of the bytes 0x80..0xFF in code page 1251. 0x98 is undefined in the code page and
// kept as U+0098, so that every byte survives a round trip.
constexpr std::array<char16_t, 128> Cp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // 0xC0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // 0xC8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // 0xD8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // 0xE0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // 0xE8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // 0xF8
};

constexpr char Unrepresentable = '?';

// The code page 1251 byte of one UTF-16 unit that is not a surrogate.
char Cp1251Byte(char16_t unit) {
    if (unit < 0x80)
        return char(unit);
    // The Cyrillic alphabet А..я fills 0xC0..0xFF in order: the common case, without a search.
    if (unit >= 0x0410 && unit <= 0x044F)
        return char(0xC0 + (unit - 0x0410));
    const auto found = std::find(Cp1251High.begin(), Cp1251High.begin() + 0x40, unit);
    if (found != Cp1251High.begin() + 0x40)
        return char(0x80 + (found - Cp1251High.begin()));
    return Unrepresentable;
}

} // namespace

qsizetype FindUnstorableChar(const QString& text) {
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit == 0 || QChar::isSurrogate(unit) || (unit != u'?' && Cp1251Byte(unit) == Unrepresentable))
            return i;
    }
    return -1;
}

QString UnstorableCharMessage(const QString& text, qsizetype position, bool showCharacter) {
    char32_t character = 0;
    QString shown;
    if (position >= 0 && position < text.size()) {
        const char16_t unit = text.at(position).unicode();
        character = unit;
        shown = text.mid(position, 1);
        if (QChar::isHighSurrogate(unit) && position + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(position + 1).unicode())) {
            character = QChar::surrogateToUcs4(unit, text.at(position + 1).unicode());
            shown = text.mid(position, 2);
        } else if (QChar::isSurrogate(unit)) {
            shown.clear(); // half a character cannot be shown
        }
    }
    const QString code = u"U+%1"_s.arg(uint(character), 4, 16, QChar(u'0')).toUpper();
    const bool printable =
        showCharacter && !shown.isEmpty() && QChar::isPrint(character) && !QChar::isSpace(character);
    const QString name = printable ? u"„%1“ (%2)"_s.arg(shown, code) : code;
    return u"Знакът %1 не може да бъде записан в базата данни. Премахнете го или го заменете с друг."_s.arg(
        name);
}

QByteArray ToAnsi(QString text) {
    QByteArray result;
    result.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            // One character outside the code page, however many units it takes: one "?".
            result.append(Unrepresentable);
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            result.append(Unrepresentable);
        } else {
            result.append(Cp1251Byte(unit));
        }
    }
    return result;
}

QString FromAnsi(QByteArray text) {
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (const char byte : std::as_const(text)) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = QChar(value < 0x80 ? char16_t(value) : Cp1251High[value - 0x80]);
    }
    return result;
}

void AppendFromAnsi(QString* out, const char* bytes, qsizetype length) {
    const qsizetype start = out->size();
    out->resize(start + length);
    QChar* to = out->data() + start;
    for (qsizetype i = 0; i < length; ++i) {
        const auto value = static_cast<unsigned char>(bytes[i]);
        to[i] = QChar(value < 0x80 ? char16_t(value) : Cp1251High[value - 0x80]);
    }
}

char* UnicodeToAnsi(const char16_t* text) {
    if (!text)
        return nullptr;
    const QByteArray bytes = QString::fromUtf16(text).toUtf8();
    auto* result = new char[bytes.size() + 1];
    std::memcpy(result, bytes.constData(), bytes.size());
    result[bytes.size()] = '\0';
    return result;
}

QByteArray Utf16ToUtf8(const QString& text) {
    return text.toUtf8();
}

QString Utf8ToUtf16(const QByteArray& text) {
    // QString::fromUtf8 would drop a leading byte-order mark; stateless, so that a sequence cut
    // short at the end becomes a replacement character instead of vanishing.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(text);
}

QString MyMakeUpperW(QString text) {
    return text.toUpper();
}

QString MyMakeLowerW(QString text) {
    return text.toLower();
}

QString LoadMyString(unsigned id) {
    QString text;
    StringTable::Lookup(id, &text);
    return text;
}

QString GetString(unsigned id) {
    QString text;
    if (!StringTable::Lookup(id, &text)) {
        // A missing id is a fault of the program itself; going on would show or store an empty text.
        ShowMessageBox(u"Фатална грешка! Несъществуващ ресурсен идентификатор."_s, mb::IconError);
        std::_Exit(-1);
    }
    return text;
}
