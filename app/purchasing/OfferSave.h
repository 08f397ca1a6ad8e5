#pragma once

#include "app/data/LoadedRecord.h"
#include "app/data/StatementTransaction.h"
#include "app/purchasing/st_offer_header.h"
#include "app/purchasing/st_offer_line.h"

#include <QList>

class CBrinvastelDoc;

// A stored offer as the offer view loaded it (or last saved it): its header and lines as the view
// showed them and its stored row, with its lines, as they stood then. A save again writes only what
// the operator changed since, over this row alone.
struct OfferLoaded {
    st_offer_header header;
    QList<st_offer_line> lines;
    // False: nothing of a window is kept (a save of a stored offer that no window showed): the row
    // as it stands when the save runs is written over, every field.
    bool kept = false;
    LoadedRecord row;

    // Keeps the offer as the view shows it and reads its row as stored now; false after a reported
    // failure (the save again then finds nothing to write over).
    bool Keep(CBrinvastelDoc& doc, const st_offer_header& shown, const QList<st_offer_line>& shownLines);
    // Keeps the offer as the view shows it after its save again committed: the fields and lines the
    // operator changed are read as stored now, the others stay as loaded (LoadedRecord::ReadSaved);
    // false after a reported failure.
    bool KeepSaved(CBrinvastelDoc& doc, const st_offer_header& shown, const QList<st_offer_line>& shownLines,
                   int pricePrecision);
    // The row of the offer `number` as stored now, nothing of a window kept.
    bool ReadNow(CBrinvastelDoc& doc, qint64 number);
    // The stored row of the offer `number` as a window keeps it (to be read).
    static LoadedRecord StoredRow(qint64 number);
};

// Stores an offer (or price list): one `offers` row and one `offers_cmp` row per line, in the
// order of the lines. Offers change no stock.
class OfferSave {
public:
    // The table that numbers offers (DocumentNumbering).
    static constexpr const char* Table = "offers";

    // The statements that write the offer under header.number (code page 1251 text in QStrings). A
    // new offer (`loaded` null) is inserted whole. A stored offer is saved again over the row
    // `loaded` holds: the checks that the row is still the one loaded (not a newcomer under the
    // number: its row tells it) and that each field the operator changed still holds what was
    // loaded, then only those fields. Lines the operator left alone are kept as stored (following
    // the offer's day); lines the operator changed are written again when the stored ones still
    // read as loaded, else the save is refused naming "Артикули".
    static QList<CountedStatement> Statements(const st_offer_header& header,
                                              const QList<st_offer_line>& lines, const OfferLoaded* loaded,
                                              int pricePrecision);

    // Writes the offer in one transaction whose begin, every statement and commit are checked. A new
    // offer whose number is already stored takes the largest stored number + 1 (looked up inside
    // the transaction, so no other writer takes it meanwhile) and *header shows it; a stored offer
    // is written over the row `loaded` holds, without one over the row as stored when the save runs.
    // True once committed; false after a reported failure, with nothing changed in the database and
    // header->number as it was.
    static bool Store(CBrinvastelDoc& doc, st_offer_header* header, const QList<st_offer_line>& lines,
                      bool isNew, int pricePrecision, const OfferLoaded* loaded = nullptr);

    // Remembers a non-empty compiled-by name for the next new offer.
    static void RememberCompiledBy(const QString& name);
};
