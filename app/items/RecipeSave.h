#pragma once

#include "app/data/LoadedRecord.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CardMode.h"
#include "app/items/RecipeComponents.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CBrinvastelDoc;
class TransactionGuard;

// Validation and storing of a recipe card: the record filled from the card, the checks in the
// order the operator meets them, and the two saves, each one transaction.
class RecipeSave {
public:
    // What the card's controls hold when it is saved.
    struct CardValues {
        QString code;
        QString name;
        QString units;
        QString location;
        QString barcode;
        QString description;
        double minQuantity = 0.0;
        double price1 = 0.0;
        double price2 = 0.0;
        double workCosts = 0.0;
        double productionCost = 0.0;
        int type = -1; // -1 none chosen, 0 product, 1 service
        int hidden = 0;
        // The stock cost price: as stored (5 decimals) unless the operator changed it.
        double storedCostPrice = 0.0;
        bool costChanged = false;
        double typedCostPrice = 0.0;
    };

    // A stored recipe as its card opened it: the record (its code the code opened, its figures as
    // stored), its components (code, quantity, overage) and
    // its row, which tells it from a newcomer stored under the code since.
    struct Opened {
        st_stock_item item;
        QList<st_recipe_component_entry> components;
        LoadedRecord row;
    };

    // The first field the save cannot do without, in the order they are checked.
    enum class Problem { None, EmptyCode, EmptyName, NoType, NoGroup, NoUnit };

    // The result of storing a new product or service; nothing is stored unless Saved.
    enum class NewResult { Saved, ItemFailed, QuantityFailed, CodeTaken };

    // Fills the record from the card: its own fields from the values; the loaded secondary unit,
    // price-with-VAT flags and group are kept. c is the cost precision.
    static void FillRecord(st_stock_item& record, const CardValues& values, int c);
    // The first missing field of the filled record (type as on the card).
    static Problem MissingField(const st_stock_item& record, int type);
    // 1 when the record's code belongs to another item: always checked for a new or copied item
    // (mode 0 or 2), in edit mode only when the code was changed.
    static int IsCodeTaken(CBrinvastelDoc& doc, CardMode mode, const QString& openedCode,
                           const QString& code);

    // Stores a new (or copied) product or service with its components and, when above 0, its
    // opening quantity in the active store, all in one transaction; its production cost is computed
    // inside it from the components' costs as stored then (c: cost precision). CodeTaken when another item
    // has the code by the time the transaction looks it up (another workstation stored it first).
    static NewResult SaveNew(CBrinvastelDoc& doc, st_stock_item record,
                             const QList<st_recipe_component_entry>& entries, double pendingQuantity,
                             int c = -1);
    // Reads the stored recipe as its card opens it, its figures as stored (every decimal the card
    // may show fewer of), its components as the card lists them: false after a reported failure (an
    // item not stored is read as such: its save is refused as gone).
    static bool Open(CBrinvastelDoc& doc, const QString& code, Opened* opened);
    // Rewrites the stored product or service the card opened: only the fields the operator changed
    // (record against opened.item) and the components the operator added, removed or changed
    // (entries against opened.components, by code) are written, each while it still holds what the
    // card loaded or already the operator's value, else refused naming the field; the recipe must
    // still be the one opened (a newcomer under its code refused). When its code or group changed
    // every table that holds the code follows. Its production cost is computed inside the
    // transaction from the components and costs as stored then, and the recipes that use it are
    // marked stale when it moved. One transaction: 1 committed, 0 rolled back (reported), or 0 with
    // *codeTaken set and no message when a changed code belongs to another item by the time the
    // transaction looks it up.
    static int SaveEdit(CBrinvastelDoc& doc, const st_stock_item& record, const Opened& opened,
                        const QList<st_recipe_component_entry>& entries, int c, int s,
                        bool* codeTaken = nullptr);

    // The statement that stores one component row.
    static QByteArray ComponentInsert(const QString& ownerCode, const QString& componentCode, double quantity,
                                      double randeman);
    // The item's cost price as stored (all 5 decimals); 0.0 for no item. ok false after a reported
    // failure.
    static double StoredCostPrice(CBrinvastelDoc& doc, const QString& code, bool* ok);
};
