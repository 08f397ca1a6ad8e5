#pragma once

#include "app/data/SqlGateway.h"

#include <QByteArray>
#include <QSet>
#include <functional>
#include <memory>

class TransactionGuard;
struct sqlite;

// The one computation of an item's unit cost, shared by the document (on its own connection, for
// the cards, documents and lookups) and by the items register's worker (on a connection of its
// own), so that every screen shows the same figure.
//
// A recipe's cost is its work costs plus the cost of each component line (LineCost), rounded to
// the cost precision (TotalCost); the recipe card sums its lines with the same two rules. A stale recipe
// (`is_dirty` 1) is computed again; its new cost is stored in `last_price`, the recipes above it are marked
// stale when it moved, and its own flag is cleared only when both were written. The walk descends only into
// stale components, and never into a recipe that is already being computed further up, so a stored tree that
// holds a cycle ends too.
class RecipeCostCalculator {
public:
    // How the computation answers; the worker's rules differ from the document's in a few points.
    struct Rules {
        int recompute = 1;                        // compute stale recipes again (the worker always does)
        int precision = 2;                        // decimals of cost prices
        bool workerRules = false;                 // the items register's worker form
        SqlReport report = SqlReport::ShowAndLog; // a worker's failures are only logged
        std::function<bool()> stop;               // the worker gives up with 0.0 once it answers true
    };

    // The rules of a worker on a connection of its own: failures only logged, a stale recipe
    // computed again, the stop asked before every statement.
    static Rules WorkerRules(int precision, std::function<bool()> stop);

    // Works on the connection, which must stay open while the calculator is used.
    RecipeCostCalculator(sqlite* db, const Rules& rules);
    ~RecipeCostCalculator();
    RecipeCostCalculator(const RecipeCostCalculator&) = delete;
    RecipeCostCalculator& operator=(const RecipeCostCalculator&) = delete;

    // The unit cost of the item (code in code page 1251); 0.0 for an unknown item or after a failure.
    // What the computation stores is stored in one transaction (a savepoint inside the caller's).
    double Compute(const QByteArray& code, int preferStockCost);
    // The statements that failed so far (each reported by the rules' report).
    int Failures() const { return m_failures; }

    // The cost of one component line at cost precision c: the quantity with its overage (in per
    // cent) to 5 decimals, times the unit cost to c decimals, the product rounded to c decimals.
    static double LineCost(double quantity, double overage, double unitCost, int c);
    // A recipe's cost from its work costs and the sum of its lines, rounded to c decimals.
    static double TotalCost(double workCosts, double linesSum, int c);

    // Marks stale every recipe that uses the item, directly or through other recipes, provided a
    // current recipe uses it directly; false (reported) when that failed.
    static bool MarkDependentsDirty(sqlite* db, const QByteArray& code, SqlReport report);
    // Clears the item's stale flag; false (reported) when that failed.
    static bool ClearDirty(sqlite* db, const QByteArray& code, SqlReport report);

private:
    // One component row of a recipe, as read with the recipe's components.
    struct Component {
        QByteArray code;
        double costPrice = 0.0;
        double quantity = 0.0;
        double overage = 0.0; // per cent
        bool isDirty = false;
        double lastPrice = 0.0;
        bool isRecipe = false;
    };

    // The cost of one item, at any depth of the walk.
    double Cost(const QByteArray& code, int preferStockCost);
    // Opens the computation's transaction on its first write; false (counted as a failure) when it
    // cannot be opened.
    bool BeginTransaction();
    // Commits (or rolls back) the computation's transaction, when one is open.
    void EndTransaction(bool commit);
    // The busy rule of every statement: waits end at the worker's stop.
    BusyPolicy Busy() const;
    // Computes a stale recipe again from its components and stores the result.
    double Recompute(const QByteArray& code, double workCosts, double oldCost, int preferStockCost);
    // The cost of one unit of a component.
    double ComponentUnitCost(const Component& component, int preferStockCost);
    bool Query(const QByteArray& sql, SqlTable* table);
    // Stores the recipe's new cost and marks the recipes above it, together; a failure is reported
    // and counted, and nothing of the two is stored.
    bool StoreCost(const QByteArray& code, double cost);
    bool Stopped() const;

    sqlite* m_db;
    Rules m_rules;
    // The recipes being computed now, from the first one down to the current one.
    QSet<QByteArray> m_inProgress;
    // Statements that failed so far; a recipe whose components could not all be read is not stored.
    int m_failures = 0;
    // The computation's transaction (a savepoint inside a caller's).
    std::unique_ptr<TransactionGuard> m_guard;
};
