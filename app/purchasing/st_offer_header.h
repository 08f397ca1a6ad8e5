#pragma once

#include <QDateTime>
#include <QString>

// The stored fields of an offer (or price list) besides its lines, as the offer view holds them.
struct st_offer_header {
    enum Validity : int {
        NoTerm = 0,    // "Без срок на валидност"
        UntilDate = 1, // valid until `validUntil`
        OtherTerm = 2, // the free text `otherValidity`
    };

    qint64 number = 0;
    QDateTime date;        // the offer date
    QString toPerson;      // to the attention of
    QString subtitle;      // the introductory text
    QString note;          // the closing note
    int validity = NoTerm; // the validity choice
    QDateTime validUntil;  // used by UntilDate
    QString otherValidity; // used by OtherTerm
    QString signedBy;      // compiled by
    int vatUsed = 0;       // 1: VAT is charged on the tax base
    double discount = 0.0; // the document discount in percent
    int customerId = 0;    // the customer's partner_id, 0 = none
    QString customerName;

    // The validity as stored: empty, the date as YYYY-MM-DD, or the free text.
    QString ValidityText() const;
    // Takes the stored validity text back: empty gives NoTerm, a strict YYYY-MM-DD date UntilDate
    // with that date, anything else OtherTerm with the text. `validUntil` becomes the offer date
    // first, so that it keeps a sensible value when the text is not a date.
    void SetValidityText(const QString& text);
};
