#pragma once

#include <QByteArray>
#include <QList>

// The store id that stands for the whole firm.
inline constexpr int kWholeFirm = -1;

// The statement texts of the stock, cost and recipe routines of the document, in one place so that
// the routines and whoever replays their work (the benchmarks beside the engine's own shell) run
// the very same SQL. Item codes and days are code page 1251; store id -1 is the whole firm.
//
// `is_service`, `store_id` and the other flags and ids hold numbers. Where a statement takes a
// column's affinity away with a leading "+" (to keep the engine off that column's index), it
// compares with a number: the text '0' would never equal the number 0 there.
class StockStatements {
public:
    // The item's service flag: "SELECT is_service ..." (no row: an unknown item).
    static QByteArray ServiceFlag(const QByteArray& code);
    // The item's quantity and minimum, rounded to 5 decimals, for the firm or one store; no row
    // for a service.
    static QByteArray Quantity(const QByteArray& code, int storeId);
    // Adds to the firm's quantity; rounded to 5 decimals when `rounded`.
    static QByteArray AddToFirm(const QByteArray& code, double quantity, bool rounded);
    // Takes from the firm's quantity; writes the cost price too unless it is -1.0.
    static QByteArray SubtractFromFirm(const QByteArray& code, double quantity, double costPrice);
    // Adds (sign '+') to or takes (sign '-') from one store's quantity; a store row that is missing
    // counts as 0, so the moved quantity is never lost. A store that does not exist (any more) gets
    // no row: the statement then changes no row. `semicolon` closes the statement.
    static QByteArray MoveInStore(const QByteArray& code, int storeId, char sign, double quantity,
                                  bool semicolon);

    // Writes the cost price of an item that is not a service.
    static QByteArray SetCostPrice(const QByteArray& code, double price);

    // The figures of an item that its cost is computed from.
    static QByteArray CostFigures(const QByteArray& code);
    // A recipe's components with the figures of each component's item (missing items as NULLs).
    static QByteArray RecipeComponents(const QByteArray& recipeCode);
    // Stores a recipe's computed cost.
    static QByteArray StoreRecipeCost(const QByteArray& recipeCode, double cost);
    // Marks stale every recipe above the item, when a current recipe uses it directly. One
    // statement; each recipe is visited once, so a stored cycle ends too.
    static QByteArray MarkDependentRecipes(const QByteArray& code);
    // The same for the recipes of any of the items (codes in code page 1251), in one statement.
    static QByteArray MarkDependentRecipes(const QList<QByteArray>& codes);
    // Clears the item's stale flag.
    static QByteArray ClearDirty(const QByteArray& code);

    // The item's current quantity (type 0) and each kind of movement after the day (types 1 to 8),
    // one row per type that has any, for the firm or one store. `day` is "YYYY-MM-DD".
    static QByteArray QuantityAtDate(const QByteArray& code, const QByteArray& day, int storeId);
    // The number of movement kinds of QuantityAtDate().
    static constexpr int MovementKinds = 8;
    // How a movement kind's sum turned the quantity at the day into the current one: +1 or -1.
    static int MovementSign(int type);
};
