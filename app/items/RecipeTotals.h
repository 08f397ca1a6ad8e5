#pragma once

#include "app/items/RecipeComponents.h"

#include <QList>
#include <memory>

struct sqlite;

// The sums of a recipe card: the materials' cost by kind, their value at both sale prices and the
// production cost. The production cost is the data layer's own recipe computation
// (RecipeCostCalculator), run on a scratch in-memory database that holds the card's unsaved
// components, so the card shows and stores exactly what the rest of the program computes.
class RecipeTotals {
public:
    struct Sums {
        double mainMaterials = 0.0;
        double auxiliaryMaterials = 0.0;
        double allMaterials = 0.0;
        double salePrice1 = 0.0;
        double salePrice2 = 0.0;
        double productionCost = 0.0;
    };

    RecipeTotals();
    ~RecipeTotals();
    RecipeTotals(const RecipeTotals&) = delete;
    RecipeTotals& operator=(const RecipeTotals&) = delete;

    // The sums of the entries (all tabs) with the work costs, at cost precision c and sale
    // precision s.
    Sums Compute(const QList<st_recipe_component_entry>& entries, double workCosts, int c, int s);
    // Only the production cost: work costs plus every component's cost, as the data layer rounds it.
    double ProductionCost(const QList<st_recipe_component_entry>& entries, double workCosts, int c);

private:
    // Opens the scratch database with its two tables on first use; null when it cannot be had.
    sqlite* Scratch();

    sqlite* m_scratch = nullptr;
    bool m_scratchFailed = false;
};
