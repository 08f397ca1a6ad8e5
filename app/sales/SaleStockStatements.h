#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

class CBrinvastelDoc;

// The stock statements a saved sale line causes, appended to the save's statement list (nothing
// runs here; the list runs in the save's transaction): goods leaving the active store, goods coming
// back at a new average cost price, and the materials a service uses with their `soldmat` rows.
// One builder serves one save: it remembers what the statements built so far will do to each item,
// so that a later line of the same item (another return, a sale, a service's material) reckons
// with them. Every builder answers false after a reported failure of a reading it needs; the caller then
// stops the save before its transaction.
class SaleStockStatements {
public:
    // Builds for the document's active store, cost prices rounded to costPrecision decimals.
    SaleStockStatements(CBrinvastelDoc& doc, int costPrecision);

    // A line of goods: a quantity of 0 or more leaves the stock with the cost price unchanged; a
    // negative one (goods coming back, at the negative lineCost of a credit note) enters it and
    // sets the item's cost price to the average of the stock and the returned goods.
    bool AddStockChange(const QString& code, double quantity, double lineCost, QStringList* statements);
    // A service line: each material of its recipe (overage included) leaves the stock, and a
    // `soldmat` row records it. A service without materials adds nothing.
    bool AddRecipeStockChanges(qint64 docId, const QDate& date, int customerId, const QString& serviceCode,
                               double lineQuantity, QStringList* statements);
    // The `soldmat` row of a material used by a sold service, at the material's cost price.
    bool AddSoldMaterialRow(qint64 docId, const QDate& date, int customerId, const QString& serviceCode,
                            const QString& materialCode, double used, QStringList* statements);

    // Every item whose stock the statements built so far change, each once, in the order first met.
    const QStringList& MovedItems() const { return m_moved; }

    // The cost price after returning `quantity` (negative) goods at `lineCost` (negative) to a
    // stock of `stockQuantity` at `storedCost`.
    static double ReturnedCostPrice(double stockQuantity, double storedCost, double quantity, double lineCost,
                                    int costPrecision);

private:
    // What the statements built so far change in an item: its firm-wide quantity, and the cost
    // price a return sets.
    struct PendingChange {
        double quantity = 0.0;
        bool costSet = false;
        double cost = 0.0;
    };

    bool Subtract(const QString& code, double quantity, double costPrice, QStringList* statements);

    CBrinvastelDoc& m_doc;
    int m_costPrecision;
    int m_storeId;
    QHash<QString, PendingChange> m_pending;
    QStringList m_moved;
};
