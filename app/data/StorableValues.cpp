#include "app/data/StorableValues.h"

#include "app/data/CBrinvastelDoc.h"
#include "helperfunc/TextConversion.h"

#include <cmath>

using namespace Qt::StringLiterals;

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
        m_refusal = NumberRefusal(number);
    }
    return *this;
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
