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
};
