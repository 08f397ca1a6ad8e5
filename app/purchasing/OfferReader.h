#pragma once

#include "app/purchasing/st_offer_header.h"
#include "app/purchasing/st_offer_line.h"

#include <QDateTime>
#include <QList>

class CBrinvastelDoc;

// A stored offer as the offer view shows it again.
struct StoredOffer {
    st_offer_header header;
    QList<st_offer_line> lines; // in the order they were written, keys from 1
};

namespace OfferReader {

// Reads the offer with the number; its date is the one the document browser gave (the stored date
// is not read). Line values are recomputed at the price precision. True only when the header row
// and every line were read; false when no such offer is stored or after a reported failure, and
// then *out is to be discarded (the view starts a new offer instead).
bool Read(CBrinvastelDoc& doc, qint64 number, const QDateTime& date, int pricePrecision, StoredOffer* out);

} // namespace OfferReader
