#include "helperfunc/AmountInWords.h"

#include <QStringList>

#include <array>
#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using WordTable = std::array<QStringView, 10>;

// Units of the last digit of the leva count agree with "лев".
constexpr WordTable kUnitsMasculine = {u"",    u"един", u"два",   u"три",  u"четири",
                                       u"пет", u"шест", u"седем", u"осем", u"девет"};
// Stotinki and thousands are counted in the feminine.
constexpr WordTable kUnitsFeminine = {u"",    u"една", u"две",   u"три",  u"четири",
                                      u"пет", u"шест", u"седем", u"осем", u"девет"};
constexpr WordTable kTeens = {u"десет",         u"единадесет",  u"дванадесет",  u"тринадесет",
                              u"четиринадесет", u"петнадесет",  u"шестнадесет", u"седемнадесет",
                              u"осемнадесет",   u"деветнадесет"};
constexpr WordTable kTens = {u"",         u"",          u"двадесет",   u"тридесет",  u"четиридесет",
                             u"петдесет", u"шестдесет", u"седемдесет", u"осемдесет", u"деветдесет"};
constexpr WordTable kHundreds = {u"",          u"сто",        u"двеста",      u"триста",     u"четиристотин",
                                 u"петстотин", u"шестстотин", u"седемстотин", u"осемстотин", u"деветстотин"};
constexpr WordTable kThousands = {
    u"",           u"хиляда",      u"две хиляди",   u"три хиляди",  u"четири хиляди",
    u"пет хиляди", u"шест хиляди", u"седем хиляди", u"осем хиляди", u"девет хиляди"};
// Stotinki in words use the spoken forms.
constexpr WordTable kStotinkiTeens = {u"десет",        u"единайсет",  u"дванайсет",  u"тринайсет",
                                      u"четиринайсет", u"петнайсет",  u"шестнайсет", u"седемнайсет",
                                      u"осемнайсет",   u"деветнайсет"};
constexpr WordTable kStotinkiTens = {u"",         u"",       u"двайсет",    u"трийсет",   u"четиридесет",
                                     u"петдесет", u"шейсет", u"седемдесет", u"осемдесет", u"деветдесет"};

// The words of a group below one thousand, without the joining "и".
QStringList groupWords(int group, const WordTable& units) {
    const int hundreds = group / 100;
    const int tens = group / 10 % 10;
    const int unit = group % 10;
    QStringList words;
    if (hundreds > 0)
        words << kHundreds[hundreds].toString();
    if (tens == 1)
        words << kTeens[unit].toString();
    else if (tens >= 2)
        words << kTens[tens].toString();
    if (unit > 0 && tens != 1)
        words << units[unit].toString();
    return words;
}

// "и" stands between the last two words of a group: "сто двадесет и пет".
QString joinGroup(QStringList words) {
    if (words.size() >= 2)
        words.insert(words.size() - 1, u"и"_s);
    return words.join(u' ');
}

QString levaWords(int leva) {
    const int thousands = leva / 1000;
    const QStringList last = groupWords(leva % 1000, kUnitsMasculine);
    QString text;
    if (thousands == 0) {
        text = joinGroup(last);
    } else {
        text = thousands < 10 ? kThousands[thousands].toString()
                              : joinGroup(groupWords(thousands, kUnitsFeminine)) + u" хиляди"_s;
        // A one-word last group is joined by "и"; a longer one brings its own.
        if (last.size() == 1)
            text += u" и "_s + last.first();
        else if (last.size() >= 2)
            text += u' ' + joinGroup(last);
    }
    return text + (leva == 1 ? u" лев"_s : u" лева"_s);
}

QString stotinkiWords(int stotinki) {
    const int tens = stotinki / 10;
    const int unit = stotinki % 10;
    QString text;
    if (tens == 1) {
        text = kStotinkiTeens[unit].toString();
    } else if (tens >= 2) {
        text = kStotinkiTens[tens].toString();
        if (unit != 0)
            text += u" и "_s + kUnitsFeminine[unit].toString();
    } else {
        text = kUnitsFeminine[unit].toString();
    }
    return text + u" стотинки"_s;
}

// Collapses doubled blanks and a doubled "и" between joined parts.
QString cleanUp(QString text) {
    const auto collapseSpaces = [&text] {
        for (int pass = 0; pass < 3; ++pass)
            text.replace(u"  "_s, u" "_s);
    };
    collapseSpaces();
    text.replace(u" и и "_s, u" и "_s);
    collapseSpaces();
    return text;
}

} // namespace

QString MakeWords(double amount) {
    // Words exist only for 0.01 .. 999999.99; an invoice passes its total's absolute value.
    if (!std::isfinite(amount) || std::signbit(amount) || amount >= 1000000.0)
        return {};

    // The rounding of "%.2f" decides the leva and stotinki (999999.996 is 1000000.00); to_chars
    // rounds as printf does but always writes a point, whatever the operator's locale.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed, 2).ptr;
    const QString formatted = QString::fromLatin1(buffer, end - buffer);
    const qsizetype point = formatted.indexOf(u'.');
    const int leva = formatted.left(point).toInt();
    const QString stotinkiDigits = formatted.mid(point + 1, 2);
    const int stotinki = stotinkiDigits.toInt();
    if ((leva == 0 && stotinki == 0) || leva >= 1000000)
        return {};

    QString text;
    if (leva == 0)
        text = stotinkiWords(stotinki);
    else if (stotinki == 0)
        text = levaWords(leva);
    else
        text = levaWords(leva) + u" и "_s + stotinkiDigits + u" ст."_s;
    return cleanUp(text);
}
