#pragma once

#include "app/data/LoadedRecord.h"
#include "app/sales/SaleSaveStatements.h"

#include <QByteArray>
#include <QList>

class CBrinvastelDoc;

// A stored sale document as the sale view loaded it (or last saved it): the values it showed and
// the stored rows under its number (header, partner copy, firm copy) as they stood then. A save
// again writes only what the operator changed since, over these rows alone.
struct SaleLoadedDocument {
    SaleSaveInput values; // docType and docId name the document
    LoadedRecord header;
    LoadedRecord partnerCopy;
    LoadedRecord firmCopy;

    // Reads the document's stored rows as they stand now; false after a reported failure.
    bool Read(CBrinvastelDoc& doc);
    // Keeps the document as the view shows it after its save committed (`saved`: what the save
    // stored): of a save again, the fields the operator changed are read as stored now, the others
    // stay as loaded (LoadedRecord::ReadSaved); a new document is read whole. False after a reported
    // failure.
    bool KeepSaved(CBrinvastelDoc& doc, const SaleSaveInput& saved);
};

// Builds the statements that save a document that is already stored: its header values, partner
// and firm copies and the dates of its rows are rewritten; its lines, amounts, discount and stock
// stay as the first save left them (the view keeps them locked on a saved document). A saved
// invoice's companion stock note keeps its own date and client: its stock left on that day.
// Of the header and its copies, only the fields whose values differ from those loaded are written;
// inside the transaction the rows must still be those loaded (not a newcomer under the number) and
// each written field must still hold what was loaded, else the save is refused with nothing stored.
class SaleUpdateStatements {
public:
    // The whole list, common tail included. A cancelled invoice with stock note, and a document of
    // the invoice family whose lines cannot be told apart from those of the other kinds of its
    // number, are refused (shown) and answered with ok false; so is a failed read (reported).
    static SaleSaveStatementList Build(CBrinvastelDoc& doc, const SaleSaveInput& input,
                                       const SaleLoadedDocument& loaded);
};
