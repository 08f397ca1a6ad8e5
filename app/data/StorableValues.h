#pragma once

#include "app/data/SqlGateway.h"

#include <QByteArray>
#include <QString>
#include <initializer_list>

struct st_firm_data;
struct st_partner;

// The values one writing routine puts into its statements, checked on their way there. A text
// that holds a character code page 1251 cannot carry (it would be stored as "?", so that "K😀"
// and "K汉" become the same "K?") or a NUL (which would cut it short), and a number that is NaN or
// infinite (stored as the text "nan" or "inf"), refuse the whole write. The routine builds its
// statements with Ansi() and Number() (or notes its values with Texts() and Numbers()) and asks
// Check() before it runs any of them, so a refused write leaves the database as it was.
class StorableValues {
public:
    // The text as code page 1251 bytes; a text that cannot be stored as it stands is noted.
    QByteArray Ansi(const QString& text);
    // The number as it is; NaN and infinity are noted.
    double Number(double value);
    // Notes the texts and the numbers without converting them.
    StorableValues& Texts(std::initializer_list<QString> texts);
    StorableValues& Numbers(std::initializer_list<double> numbers);
    // Notes numbers stored in NUMERIC(13, decimals) columns: besides NaN and infinity, a number
    // that needs more than 13 - decimals digits before the point (once rounded to the decimals)
    // is refused, as the column cannot hold it.
    StorableValues& Column(int decimals, std::initializer_list<double> numbers);
    // The texts of a partner and of the firm that a document keeps as its copies of them, and the
    // firm's VAT rate.
    StorableValues& Partner(const st_partner& partner);
    StorableValues& Firm(const st_firm_data& firm);

    // True while no value has been refused.
    bool IsStorable() const { return m_refusal.isEmpty(); }
    // The message about the first refused value ("Знакът „😀“ (U+1F600) не може да бъде записан в
    // базата данни. ..."); empty while none.
    const QString& Refusal() const { return m_refusal; }
    // True when every value may be stored; otherwise the refusal is reported in the mode, as a
    // database error, and the answer is false.
    bool Check(SqlReport report = SqlReport::ShowAndLog) const;

    // The message about a number that is not finite; empty for a finite number.
    static QString NumberRefusal(double value);
    // The message about a number a NUMERIC(13, decimals) column cannot hold; empty for one it can.
    static QString ColumnRefusal(double value, int decimals);
    // The message about a finite number too large for a NUMERIC(13, decimals) column: the number
    // as the program writes it (a point, at most the column's decimals) and the column's limit.
    static QString TooLargeRefusal(double value, int decimals);
    // A finite number as such a message writes it: with a point, a double's 15 significant digits
    // at most (zeros after them), never in exponent form.
    static QString ShownNumber(double value);
    // The digits a NUMERIC(13, decimals) column holds before the point.
    static int WholeDigits(int decimals) { return 13 - decimals; }
    // The smallest magnitude such a column cannot hold: what rounds to 10^WholeDigits at its decimals.
    static double ColumnLimit(int decimals);
    // The widest figure such a column holds as the program shows it, the sign included
    // ("-99999999999.99" for 2 decimals): 13 digits, and a point when it has decimals.
    static QString WidestFigure(int decimals);

private:
    QString m_refusal;
};
