/*
 * Turns sale kinds and new-document commands into ordered lists of user rights and tests them.
 * Each kind row holds two right slots, one pair for new and one for saved documents. The lists are
 * checked either silently with HasRight or with a refusal box through RefuseWithoutRight.
 */
#include "app/sales/SaleDocRights.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/sales/SaleDocKinds.h"

namespace {

// Keeps each slot that is not UserRight{}, first before second, so a kind with no rights gives an
// empty list that passes every check.
QList<UserRight> RightsList(const SaleKindRights& rights) {
    QList<UserRight> list;
    for (UserRight right : {rights.first, rights.second})
        if (right != UserRight{})
            list.append(right);
    return list;
}

} // namespace

int CheckSaleRights(CBrinvastelDoc& doc, const QList<UserRight>& rights) {
    // Stops at the first refused right, so at most one refusal box is shown; an empty list answers
    // 1.
    for (UserRight right : rights)
        if (RefuseWithoutRight(doc, right))
            return 0;
    return 1;
}

QList<UserRight> SaleDocumentRights(int kind, int isNew) {
    const SaleKindInfo& info = SaleKindOf(kind);
    return RightsList(isNew ? info.newRights : info.savedRights);
}

bool HasSaleDocumentRights(CBrinvastelDoc& doc, int kind, int isNew) {
    for (UserRight right : SaleDocumentRights(kind, isNew))
        if (!HasRight(doc, right))
            return false;
    return true;
}

int CheckSaleDocumentPermission(CBrinvastelDoc& doc, int kind, int isNew) {
    return CheckSaleRights(doc, SaleDocumentRights(kind, isNew));
}

int NewSaleCommandKind(NewSaleCommand command) {
    switch (command) {
    case NewSaleCommand::Invoice:
        return SaleKind::Invoice;
    case NewSaleCommand::Proforma:
        return SaleKind::Proforma;
    case NewSaleCommand::StockNote:
        break;
    }
    // StockNote and any value outside the switch start kind 1.
    return SaleKind::StockNote;
}

QList<UserRight> NewSaleCommandRights(NewSaleCommand command) {
    switch (command) {
    case NewSaleCommand::Invoice:
        // Kind 2 also writes a stock note, so this command tests the stock-note right before the
        // invoice right.
        return {UserRight::CreateStockNotes, UserRight::CreateInvoices};
    case NewSaleCommand::Proforma:
        return {UserRight::CreateProformas};
    case NewSaleCommand::StockNote:
        break;
    }
    return {UserRight::CreateStockNotes};
}
