#pragma once

#include "app/data/StatementTransaction.h"
#include "app/purchasing/st_offer_header.h"
#include "app/purchasing/st_offer_line.h"

#include <QList>

class CBrinvastelDoc;

// Stores an offer (or price list): one `offers` row and one `offers_cmp` row per line, in the
// order of the lines. Offers change no stock.
class OfferSave {
public:
    // The table that numbers offers (DocumentNumbering).
    static constexpr const char* Table = "offers";

    // The statements that write the offer under header.number: for a stored offer first the
    // deletion of its rows (its header's must find it: an offer deleted meanwhile undoes the save),
    // then the header row and the lines. Code page 1251 text in QStrings.
    static QList<CountedStatement> Statements(const st_offer_header& header,
                                              const QList<st_offer_line>& lines, bool replaceStored,
                                              int pricePrecision);

    // Writes the offer in one transaction whose begin, every statement and commit are checked. A new
    // offer whose number is already stored takes the largest stored number + 1 (looked up inside
    // the transaction, so no other writer takes it meanwhile) and *header shows it; a stored offer
    // replaces its rows as a whole. True once committed; false after a reported failure, with
    // nothing changed in the database and header->number as it was.
    static bool Store(CBrinvastelDoc& doc, st_offer_header* header, const QList<st_offer_line>& lines,
                      bool isNew, int pricePrecision);

    // Remembers a non-empty compiled-by name for the next new offer.
    static void RememberCompiledBy(const QString& name);
};
