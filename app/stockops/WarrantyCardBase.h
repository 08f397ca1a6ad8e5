#pragma once

#include "app/stockops/WarrantyCard.h"

class CBrinvastelDoc;

// The lines a warranty card takes over from the invoice or stock note it is made for.
class WarrantyCardBase {
public:
    // The base document's lines in their order, each following the card's term, without serial
    // number or note; of an invoice-family document, those of its kind `docType` (-1: not known).
    // False after a reported failure (shown and logged), with *lines unchanged.
    static bool LoadLines(CBrinvastelDoc& doc, WarrantyBase kind, qint64 number,
                          QList<WarrantyCardLine>* lines, int docType = -1);

    // Whether the chosen document may be a card's base.
    enum class BaseCheck { Usable, CreditNote, Failed };
    // A card is made for goods sold: an invoice, a debit note or a stock note of a sale, never a
    // credit note or the stock note of the goods it takes back (returned goods), which come as
    // CreditNote. For an invoice, `*docType` is the chosen row's kind (0 invoice, 1 debit note, 2
    // credit note) or -1 when the choice did not tell it (a typed number): then the number's
    // invoice is taken, else its debit note, and *docType becomes that kind; a number held only by
    // a credit note is one. Failed after a reported failure (shown and logged).
    static BaseCheck CheckBase(CBrinvastelDoc& doc, WarrantyBase kind, qint64 number, int* docType);
    // The operator's message when a credit note (or its stock note) is chosen as a card's base.
    static QString CreditNoteRefusal(WarrantyBase kind);
};
