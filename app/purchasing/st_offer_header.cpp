/*
 * Converts the offer's validity choice to and from its single stored text: a date, a free text or
 * nothing.
 */
#include "app/purchasing/st_offer_header.h"

#include "helperfunc/Dates.h"

QString st_offer_header::ValidityText() const {
    switch (validity) {
    case UntilDate:
        return GetDateAsSQLString(validUntil);
    case OtherTerm:
        return otherValidity;
    // NoTerm, and any value outside the enum, stores as empty text.
    default:
        return QString();
    }
}

void st_offer_header::SetValidityText(const QString& text) {
    validUntil = date;
    otherValidity.clear();
    if (text.isEmpty()) {
        validity = NoTerm;
        return;
    }
    bool ok = false;
    const QDateTime parsed = GetSqlDateStrAsOleDate(text, 1, &ok);
    // The text counts as a date only when the parse reports success and also gives a valid value.
    if (ok && parsed.isValid()) {
        validity = UntilDate;
        validUntil = parsed;
        return;
    }
    validity = OtherTerm;
    otherValidity = text;
}
