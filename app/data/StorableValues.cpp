/*
 * Gathers the values a writing routine puts into its SQL and keeps the message about the first one
 * that cannot be stored. Every noting method stops once a message is kept, so a later value never
 * replaces it. Ansi and Number check one value and hand it back for the statement. Texts, Numbers
 * and Column check lists and return the object so calls chain, and Partner and Firm pass a
 * record's fields through them. Check reads the kept message after every value is noted. The
 * static helpers build the messages: ColumnRefusal tries NumberRefusal first, then compares the
 * magnitude with ColumnLimit.
 */
#include "app/data/StorableValues.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_partner.h"
#include "helperfunc/FigureText.h"
#include "helperfunc/TextConversion.h"

#include <cmath>

using namespace Qt::StringLiterals;

// The bytes come back even for a refused text, so the caller must still ask Check before running
// any statement built from them.
QByteArray StorableValues::Ansi(const QString& text) {
    Texts({text});
    return ToAnsi(text);
}

double StorableValues::Number(double value) {
    Numbers({value});
    return value;
}

StorableValues& StorableValues::Texts(std::initializer_list<QString> texts) {
    for (const QString& text : texts) {
        if (!m_refusal.isEmpty())
            break;
        // A negative position means every character can be stored; any other position is handed on
        // so the message can name the character there.
        const qsizetype position = FindUnstorableChar(text);
        if (position >= 0)
            m_refusal = UnstorableCharMessage(text, position);
    }
    return *this;
}

StorableValues& StorableValues::Numbers(std::initializer_list<double> numbers) {
    for (const double number : numbers) {
        if (!m_refusal.isEmpty())
            break;
        // NumberRefusal answers empty for a finite number, so m_refusal stays empty until the
        // first NaN or infinity.
        m_refusal = NumberRefusal(number);
    }
    return *this;
}

StorableValues& StorableValues::Column(int decimals, std::initializer_list<double> numbers) {
    for (const double number : numbers) {
        if (!m_refusal.isEmpty())
            break;
        m_refusal = ColumnRefusal(number, decimals);
    }
    return *this;
}

StorableValues& StorableValues::Partner(const st_partner& p) {
    return Texts({p.partner_name, p.partner_city, p.partner_address, p.partner_mol, p.partner_tax_id,
                  p.partner_bulstat, p.partner_bank_name, p.partner_bank_branch, p.partner_bank_code,
                  p.partner_bank_acc});
}

StorableValues& StorableValues::Firm(const st_firm_data& f) {
    Texts({f.firm_name, f.city, f.address, f.mol, f.tax_id, f.bulstat});
    // The VAT rate is checked as a 2-decimal column, so its magnitude must stay below about
    // 99999999999.995.
    return Column(2, {f.vat_value});
}

bool StorableValues::Check(SqlReport report) const {
    if (m_refusal.isEmpty())
        return true;
    if (report != SqlReport::None)
        CBrinvastelDoc::ReportRefusedValue(m_refusal, report == SqlReport::ShowAndLog ? 1 : 0);
    return false;
}

QString StorableValues::NumberRefusal(double value) {
    if (std::isnan(value))
        return u"Стойността не е число (NaN) и не може да бъде записана в базата данни."_s;
    if (std::isinf(value))
        return u"Безкрайна стойност не може да бъде записана в базата данни."_s;
    return {};
}

QString StorableValues::ColumnRefusal(double value, int decimals) {
    const QString notFinite = NumberRefusal(value);
    if (!notFinite.isEmpty())
        return notFinite;
    // With 2 decimals the limit is 10^11 − 0.005. Then 99999999999.994 passes, while
    // 99999999999.995 is refused because it would round to 100000000000.00.
    if (std::fabs(value) < ColumnLimit(decimals))
        return {};
    return TooLargeRefusal(value, decimals);
}

QString StorableValues::TooLargeRefusal(double value, int decimals) {
    return u"Числото %1 е твърде голямо и не може да бъде записано в базата данни: то може да има "
           u"най-много %2 цифри преди десетичната точка."_s.arg(ShownNumber(value))
               .arg(WholeDigits(decimals));
}

QString StorableValues::ShownNumber(double value) {
    // A double holds 15 significant digits: they are written, and zeros for the places after them
    // (1e20 is 100000000000000000000, not 1e+20 nor the digits of its binary form).
    const QString text = QString::number(value, 'g', 15);
    if (!text.contains(u'e'))
        return text;
    // A negative exponent (a tiny number) gets MaxFigurePlaces places and a positive one gets 0.
    // For example, 1e20 gives "1e+20" here and so takes 0 places.
    return FigureText(value, text.contains(u"e-") ? MaxFigurePlaces : 0);
}

QString StorableValues::WidestFigure(int decimals) {
    const QString whole(WholeDigits(decimals), u'9');
    // With 0 decimals this is "-" and 13 nines; with 2 decimals it is "-", 11 nines, ".99".
    return u'-' + (decimals > 0 ? whole + u'.' + QString(decimals, u'9') : whole);
}

double StorableValues::ColumnLimit(int decimals) {
    // What rounds to 10^WholeDigits at the column's decimals no longer fits.
    return std::pow(10.0, WholeDigits(decimals)) - 0.5 * std::pow(10.0, -decimals);
}
