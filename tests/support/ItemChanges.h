#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/data/KeptLastId.h"
#include "app/data/StorableValues.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/ItemCardSave.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

// What becomes of an item after a document's line was begun with it: renamed, given a new code, or
// both on its card (through the card's own save, as its OK stores them: the new code carried into
// every stored document), deleted, or deleted with a newcomer under its code.
enum class ItemChange { Renamed, CodeChanged, Both, Deleted, Newcomer };

inline const char* ItemChangeName(ItemChange change) {
    static const char* const names[] = {"renamed", "code_changed", "both", "deleted", "newcomer"};
    return names[static_cast<int>(change)];
}

inline constexpr ItemChange kEveryItemChange[] = {ItemChange::Renamed, ItemChange::CodeChanged,
                                                  ItemChange::Both, ItemChange::Deleted,
                                                  ItemChange::Newcomer};

// The simple item of the code edited on its card: given the code and the name, as the card's OK
// stores them.
inline void EditOnItsCard(CBrinvastelDoc& doc, const QString& code, const QString& newCode,
                          const QString& newName) {
    st_stock_item loaded;
    ASSERT_EQ(doc.LoadItem(code, &loaded, 0, 5, 5, -1), 1);
    st_stock_item record = loaded;
    record.code = newCode;
    record.stock_name = newName;
    ASSERT_EQ(ItemCardSave::StoreEdited(doc, record, loaded, 5), 1);
}

// The statements by which the item of the code is deleted with its rows in the stores and its
// recipe; with a newcomer named `name` (group 1, unit "pcs", 50 in `store`) then created under its
// code, as the program creates items: the newcomer's row is one never given before.
inline QByteArray ItemGoneStatements(const QByteArray& code, const QString& newcomerName = {},
                                     int store = 3) {
    QByteArray sql = KeptLastId::KeepLargestStatement(KeptLastId::kItemRows, {"stocks", "rowid"}) +
                     "DELETE FROM stocks WHERE code = '" + code +
                     "'; DELETE FROM stores_qtty WHERE code = '" + code +
                     "'; DELETE FROM stocks_cmp WHERE owner_code = '" + code + "';";
    if (newcomerName.isEmpty())
        return sql;
    st_stock_item newcomer;
    newcomer.code = QString::fromLatin1(code);
    newcomer.stock_name = newcomerName;
    newcomer.stock_group = 1;
    newcomer.units = QStringLiteral("pcs");
    newcomer.quantity = 50;
    StorableValues values;
    return sql + " " + CBrinvastelDoc::NewItemStatement(newcomer, &values) +
           " INSERT INTO stores_qtty (store_id, code, quantity) VALUES (" + QByteArray::number(store) +
           ", '" + code + "', 50);";
}

// The change made to the simple item of the code: its new code is the code with "-N", its new name
// `newName`. Answers the statements that run it where it is made by statements (Deleted, Newcomer);
// empty where it was made on the card.
inline QByteArray ChangeItem(CBrinvastelDoc& doc, ItemChange change, const QString& code,
                             const QString& newName, int store = 3) {
    const QString newCode = code + QStringLiteral("-N");
    st_stock_item item;
    doc.LoadItem(code, &item, 0, 5, 5, -1);
    switch (change) {
    case ItemChange::Renamed:
        EditOnItsCard(doc, code, code, newName);
        return {};
    case ItemChange::CodeChanged:
        EditOnItsCard(doc, code, newCode, item.stock_name);
        return {};
    case ItemChange::Both:
        EditOnItsCard(doc, code, newCode, newName);
        return {};
    case ItemChange::Deleted:
        return ItemGoneStatements(code.toLatin1());
    case ItemChange::Newcomer:
        return ItemGoneStatements(code.toLatin1(), QStringLiteral("Bolt"), store);
    }
    return {};
}
