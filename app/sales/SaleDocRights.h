#pragma once

#include "app/data/UserRight.h"

#include <QList>

class CBrinvastelDoc;

// The rights of the sale documents: which positions guard saving a document of a kind, and which
// the three new-document commands need. A refusal is one error box with the program's refusal text.

// The positions a document of the kind needs to be saved, in the order they are tested: isNew 1
// for a new document, 0 for a saved one. Empty when nothing is tested.
QList<UserRight> SaleDocumentRights(int kind, int isNew);

// True when the current user holds every right SaleDocumentRights names; nothing is shown.
bool HasSaleDocumentRights(CBrinvastelDoc& doc, int kind, int isNew);

// 1 when the current user may save the document of the kind in its state; otherwise the first
// missing right is refused with the error box and the answer is 0.
int CheckSaleDocumentPermission(CBrinvastelDoc& doc, int kind, int isNew);

// Tests the rights in turn: 1 when all are held, else 0 after the first missing one is refused.
int CheckSaleRights(CBrinvastelDoc& doc, const QList<UserRight>& rights);

// The three commands that start a new sale document.
enum class NewSaleCommand {
    StockNote, // Ctrl+F7: kind 1
    Invoice,   // Alt+F7: kind 2
    Proforma,  // Shift+F7: kind 5
};

// The kind a command starts.
int NewSaleCommandKind(NewSaleCommand command);

// The positions a command needs, in the order they are tested.
QList<UserRight> NewSaleCommandRights(NewSaleCommand command);
