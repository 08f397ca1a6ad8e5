#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class CBrinvastelDoc;

// The statements behind the items register's changes to the selected items: a new group (carried
// into every document table that remembers an item's group), a new minimum quantity, a material
// kind, and the change of one item between a simple item and a recipe. Each change runs on the
// document's connection through the gateway's busy and error rules; a failure is reported there
// and leaves the database as it was.
class ItemMassChanges {
public:
    // What the kind changes need to know of one stored item.
    struct ItemKind {
        int isRecipe = 0;
        int isService = 0;
        int isMaterial = 0;
        // 1 when the item holds stock in the firm or in any store (a quantity other than 0).
        int hasStock = 0;
        // Recipes that hold the item as a component.
        int usedInRecipes = 0;
        // The item's own recipe components.
        int componentCount = 0;
        double minQuantity = 0.0;
    };

    enum class KindChange { ToProduct, ToService, ToGoods };
    enum class KindResult { Changed, Unchanged, Failed };

    // The codes quoted for an IN (...) list: "'a','b''c'" in code page 1251.
    static QByteArray CodeList(const QStringList& codes);
    // The nine statements that give the items the group, in the order they run.
    static QList<QByteArray> GroupStatements(int groupId, const QStringList& codes);

    // Gives the items the group in the item table and in the eight document tables, all in one
    // transaction; true when committed.
    static bool ChangeGroup(CBrinvastelDoc& doc, const QStringList& codes, int groupId);
    // Sets the minimum quantity (rounded to five decimals) of the items that are not services;
    // true when stored. A number the column cannot hold is refused (reported) and nothing changes.
    static bool ChangeMinQuantity(CBrinvastelDoc& doc, const QStringList& codes, double value);
    // Gives every item, by its code and the name the list showed it with, the client's trade discount
    // (stock_discounts) in one transaction: an item's first record for the client changes, or one is
    // added. False after a reported failure (nothing changed).
    static bool SetClientDiscount(CBrinvastelDoc& doc, const QList<std::pair<QString, QString>>& items,
                                  int partnerId, double discount);
    // Marks the items that are not recipes as base (1) or auxiliary (2) material; true when stored.
    static bool SetMaterialKind(CBrinvastelDoc& doc, const QStringList& codes, int kind);

    // Reads the stored kind of the item into *out: 1 read, 0 when no item has the code, -1 after a
    // reported failure.
    static int ReadItemKind(CBrinvastelDoc& doc, const QString& code, ItemKind* out);
    // Turns a simple item into a product or service recipe without components, or a recipe back
    // into a simple item without its components; the recipes that use the item are marked for a
    // new cost. Unchanged when the stored item no longer allows the change (it is, or is no
    // longer, a recipe; a future service holds stock or is a component).
    static KindResult ChangeKind(CBrinvastelDoc& doc, const QString& code, KindChange change);
};
